// The terminal backend end to end: the toolkit demo on a pseudo-terminal,
// read back through a terminal emulator, for each kind of terminal.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "pty_harness.h"
#include "support/iconv_cp437.h"

namespace {

const char* const Demo = GX_TOOLKIT_DEMO;
const char* const Terms[] = {"xterm-256color", "xterm", "linux", "tmux-256color"};

// The glyphs of 0x00-0x1F and 0x7F as a PC shows them (0x00 is a blank).
const char32_t LowGlyphs[] = U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
const char32_t House = U'⌂';

char32_t ExpectedGlyph(int byte) {
    if (byte < 0x20) return LowGlyphs[byte];
    if (byte == 0x7F) return House;
    return IconvCp437(static_cast<unsigned char>(byte));
}

PtyOptions DemoOptions(const std::string& mode, const std::string& term, int cols = 80,
                       int rows = 25) {
    PtyOptions o;
    o.Program = Demo;
    o.Args = {mode};
    o.Term = term;
    o.Cols = cols;
    o.Rows = rows;
    o.Unset = {"NO_COLOR", "ESCDELAY"};
    return o;
}

bool Cooked(const termios& t) { return (t.c_lflag & ICANON) && (t.c_lflag & ECHO); }
bool Raw(const termios& t) { return !(t.c_lflag & ICANON) && !(t.c_lflag & ECHO); }

// The grid of the demo: byte b at (3 + 2 * (b % 16), top + b / 16); the
// attribute fg | bg << 4 at (44 + 2 * fg, attrTop + bg); blinking on row
// attrTop + 9.
void ExpectGrid(const PtySession& s, int top) {
    for (int b = 0; b < 256; ++b) {
        int x = 3 + 2 * (b % 16), y = top + b / 16;
        EXPECT_EQ(PtyCellChar(s, x, y), ExpectedGlyph(b)) << "byte " << b;
        EXPECT_EQ(PtyCellDosAttr(s, x, y), 0x07) << "byte " << b;
    }
    for (int bg = 0; bg < 8; ++bg)
        for (int fg = 0; fg < 16; ++fg) {
            int attr = fg | bg << 4;
            EXPECT_EQ(PtyCellDosAttr(s, 44 + 2 * fg, top + bg), attr) << "attribute " << attr;
            EXPECT_EQ(PtyCellDosAttr(s, 45 + 2 * fg, top + bg), attr) << "attribute " << attr;
            EXPECT_EQ(PtyCellChar(s, 44 + 2 * fg, top + bg), U"0123456789ABCDEF"[fg]);
        }
    for (int fg = 0; fg < 16; ++fg)
        EXPECT_EQ(PtyCellDosAttr(s, 44 + 2 * fg, top + 9), 0x80 | fg) << "blinking " << fg;
}

struct PerTerm : ::testing::TestWithParam<const char*> {};

// ---- glyphs and colours

TEST_P(PerTerm, EveryCharacterAndAttributeShowsAsOnThePc) {
    PtySession s;
    ASSERT_TRUE(PtyStart(s, DemoOptions("grid", GetParam())));
    ASSERT_TRUE(PtyWaitForTextAt(s, 75, 25, "READY")) << PtyScreenText(s);
    ExpectGrid(s, 3);
    EXPECT_FALSE(s.CursorVisible);
    // The control characters of the grid are glyphs, not bells.
    EXPECT_EQ(s.Bells, 0);
}

// The blink bit shows on every terminal, blinking or not: with 16 colours
// as the bright background of a PC with blinking switched off (the text does
// not blink), with 8 as the blink attribute (the Linux console shows it as a
// bright background too); the cells without it keep their dark backgrounds.
TEST_P(PerTerm, TheBlinkBitShowsOnATerminalThatDoesNotBlink) {
    PtySession s;
    ASSERT_TRUE(PtyStart(s, DemoOptions("grid", GetParam())));
    ASSERT_TRUE(PtyWaitForTextAt(s, 75, 25, "READY")) << PtyScreenText(s);
    const bool sixteen = std::string(GetParam()).find("256color") != std::string::npos;
    for (int fg = 0; fg < 16; ++fg) {
        SCOPED_TRACE(fg);
        PtyCellStyle blinking = PtyCellStyleAt(s, 44 + 2 * fg, 3 + 9);
        PtyCellStyle plain = PtyCellStyleAt(s, 44 + 2 * fg, 3);
        if (sixteen) {
            EXPECT_FALSE(blinking.Blink);
            EXPECT_EQ(blinking.Bg, 8) << "the bright background of black";
            EXPECT_EQ(blinking.Fg, plain.Fg);
        } else {
            EXPECT_TRUE(blinking.Blink);
        }
        for (int bg = 0; bg < 8; ++bg) {
            PtyCellStyle cell = PtyCellStyleAt(s, 44 + 2 * fg, 3 + bg);
            EXPECT_LT(cell.Bg, 8) << "background " << bg;
            EXPECT_FALSE(cell.Blink) << "background " << bg;
        }
    }
}

// ---- keys

struct KeyCase {
    std::string Capability;  // a terminfo key, or empty for Bytes
    std::string Bytes;
    int Char, Scan;
};

const std::vector<KeyCase>& KeyCases() {
    static const std::vector<KeyCase> cases = {
        {"kf1", "", 0, 59},   {"kf2", "", 0, 60},   {"kf3", "", 0, 61},   {"kf4", "", 0, 62},
        {"kf5", "", 0, 63},   {"kf6", "", 0, 64},   {"kf7", "", 0, 65},   {"kf8", "", 0, 66},
        {"kf9", "", 0, 67},   {"kf10", "", 0, 68},  {"khome", "", 0, 71}, {"kend", "", 0, 79},
        {"kcuu1", "", 0, 72}, {"kcud1", "", 0, 80}, {"kcub1", "", 0, 75}, {"kcuf1", "", 0, 77},
        {"kpp", "", 0, 73},   {"knp", "", 0, 81},   {"kich1", "", 0, 82}, {"kdch1", "", 0, 83},
        {"kcbt", "", 0, 15},  {"ka1", "", 0, 71},   {"kc1", "", 0, 79},   {"ka3", "", 0, 73},
        {"kc3", "", 0, 81},   {"kbs", "", 8, 0},    {"kent", "", 13, 0},
        // the sequences other terminals send for the same keys
        {"", "\033[1~", 0, 71}, {"", "\033[7~", 0, 71}, {"", "\033[4~", 0, 79},
        {"", "\033[8~", 0, 79}, {"", "\033[H", 0, 71}, {"", "\033OH", 0, 71},
        {"", "\033[F", 0, 79}, {"", "\033OF", 0, 79}, {"", "\033[5~", 0, 73},
        {"", "\033[6~", 0, 81}, {"", "\033[2~", 0, 82}, {"", "\033[3~", 0, 83},
        {"", "\033[11~", 0, 59}, {"", "\033[12~", 0, 60},
        {"", "\033[13~", 0, 61}, {"", "\033[14~", 0, 62}, {"", "\033[15~", 0, 63},
        // ordinary keys
        {"", "\r", 13, 0}, {"", "\n", 13, 0}, {"", "\x7f", 8, 0}, {"", "\b", 8, 0},
        {"", "\t", 9, 0}, {"", "\033", 27, 0}, {"", "\033r", 0, 19}, {"", "\033R", 0, 19},
        {"", "\x01", 1, 0}, {"", "\x03", 3, 0}, {"", "\x0c", 12, 0}, {"", "\x13", 19, 0},
        {"", "\x1a", 26, 0}, {"", "a", 97, 0}, {"", "Z", 90, 0}, {"", " ", 32, 0},
        {"", "~", 126, 0},
        // typed as UTF-8: the code page 437 character
        {"", "\xc3\xa9", 130, 0}, {"", "\xc2\xbd", 171, 0}, {"", "\xc3\x91", 165, 0},
        {"", "\xc3\x9f", 225, 0},
        // a character code page 437 lacks: the foreign-character key (0, 0),
        // which every field refuses with its sound
        {"", "\xe2\x82\xac", 0, 0}, {"", "\xc3\xb8", 0, 0}, {"", "\xf0\x9f\x98\x80", 0, 0},
    };
    return cases;
}

// Keys the table does not know are dropped: the next key is the next read.
const std::vector<std::string>& DroppedKeys() {
    static const std::vector<std::string> keys = {
        "\033[25~",   // F13
        "\033[1;5A",  // Ctrl-Up
        "\033[24~",   // F12
        "\033x",      // Alt-X
        "\x1c",       // Ctrl-backslash
    };
    return keys;
}

struct KeyEcho {
    PtySession S;
    int Count = 0;

    bool Start(const std::string& term, const std::string& mode = "keys") {
        return PtyStart(S, DemoOptions(mode, term)) && PtyWaitForText(S, "Key echo");
    }
    // Send, then wait for the echo "#n c,s;".
    bool Expect(const std::string& bytes, int ch, int scan) {
        PtySend(S, bytes);
        return PtyWaitForText(S, "#" + std::to_string(++Count) + " " + std::to_string(ch) + "," +
                                     std::to_string(scan) + ";");
    }
};

TEST_P(PerTerm, KeysArriveAsBiosPairs) {
    KeyEcho k;
    ASSERT_TRUE(k.Start(GetParam()));
    int tried = 0;
    for (const KeyCase& c : KeyCases()) {
        std::string bytes = c.Capability.empty() ? c.Bytes : TerminfoString(GetParam(), c.Capability);
        if (bytes.empty()) continue;  // this terminal has no such key
        ++tried;
        ASSERT_TRUE(k.Expect(bytes, c.Char, c.Scan))
            << (c.Capability.empty() ? "bytes" : c.Capability) << "\n" << PtyScreenText(k.S);
    }
    EXPECT_GT(tried, 40);
}

// A terminal whose entry names no editing keys (vt100's names none of
// Home, End, PgUp, PgDn, Insert and Delete) still has them in the standard
// sequences terminals send, its own keys as the entry names them.
TEST(EditingKeys, StandardSequencesArriveWhateverTheEntryLacks) {
    KeyEcho k;
    ASSERT_TRUE(k.Start("vt100"));
    ASSERT_EQ(TerminfoString("vt100", "knp"), "") << "vt100 names no PgDn";
    const KeyCase cases[] = {
        {"", "\033[H", 0, 71},  {"", "\033OH", 0, 71},  {"", "\033[1~", 0, 71}, {"", "\033[7~", 0, 71},
        {"", "\033[F", 0, 79},  {"", "\033OF", 0, 79},  {"", "\033[4~", 0, 79}, {"", "\033[8~", 0, 79},
        {"", "\033[5~", 0, 73}, {"", "\033[6~", 0, 81}, {"", "\033[2~", 0, 82}, {"", "\033[3~", 0, 83},
        {"kf1", "", 0, 59},    {"kf10", "", 0, 68},   {"kcuu1", "", 0, 72},  {"kcub1", "", 0, 75},
        {"ka1", "", 0, 71},    {"kc3", "", 0, 81},
    };
    for (const KeyCase& c : cases) {
        std::string bytes = c.Capability.empty() ? c.Bytes : TerminfoString("vt100", c.Capability);
        ASSERT_FALSE(bytes.empty()) << c.Capability;
        ASSERT_TRUE(k.Expect(bytes, c.Char, c.Scan))
            << (c.Capability.empty() ? bytes.substr(1) : c.Capability) << "\n" << PtyScreenText(k.S);
    }
}

TEST_P(PerTerm, UnknownKeysAreDropped) {
    KeyEcho k;
    ASSERT_TRUE(k.Start(GetParam()));
    for (const std::string& key : DroppedKeys()) {
        PtySend(k.S, key);
        ASSERT_TRUE(k.Expect("q", 'q', 0)) << "after " << key.substr(1) << "\n" << PtyScreenText(k.S);
    }
}

// ---- a list scrolled and covered

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Rows 1..25 of the scroll demo with the list's first line first.
std::vector<std::string> ScrollRows(int first, bool box) {
    const std::string shade = "\u2591";
    std::vector<std::string> rows(26);
    rows[1] = std::string(29, ' ') + "Scroll demo" + std::string(40, ' ');
    for (int y = 2; y <= 25; ++y) rows[y] = Repeat(shade, 80);
    rows[3] = Repeat(shade, 2) + "\u2554" + Repeat("\u2550", 36) + "\u2557" + Repeat(shade, 40);
    rows[22] = Repeat(shade, 2) + "\u255A" + Repeat("\u2550", 36) + "\u255D" + Repeat(shade, 40);
    for (int y = 4; y <= 21; ++y) {
        char line[24];
        std::snprintf(line, sizeof line, "Line %02d", first + y - 3);
        std::string inside = " " + std::string(line) + std::string(28, ' ');
        if (box && y >= 8 && y <= 12) inside.replace(6, 20, y == 10 ? " A box              " : std::string(20, ' '));
        std::string right = y == 6 ? Repeat(shade, 4) + "F1 Help" + Repeat(shade, 29) : Repeat(shade, 40);
        rows[y] = Repeat(shade, 2) + "\u2551" + inside + "\u2551" + right;
    }
    return rows;
}

bool ShowsScrollRows(const PtySession& s, int first, bool box) {
    std::vector<std::string> rows = ScrollRows(first, box);
    for (int y = 1; y <= 25; ++y)
        if (PtyRowText(s, y) != rows[y]) return false;
    return true;
}

// Lines scrolled up and down (the terminal's scrolling of a band of rows),
// a box opened over them and closed: the terminal shows every cell as
// screen memory holds it, colours too where the terminal has them.
void ExpectScrolledAndCoveredList(const std::string& term, bool colours) {
    PtySession s;
    ASSERT_TRUE(PtyStart(s, DemoOptions("scroll", term)));
    ASSERT_TRUE(PtyWaitFor(s, [&] { return ShowsScrollRows(s, 0, false); })) << PtyScreenText(s);
    struct Step {
        char Key;
        int First;
        bool Box;
    };
    const Step steps[] = {{'d', 1, false}, {'d', 2, false}, {'d', 3, false}, {'u', 2, false},
                          {'b', 2, true},  {'d', 3, true},  {'b', 3, false}, {'u', 2, false},
                          {'u', 1, false}, {'d', 2, false}};
    for (const Step& step : steps) {
        PtySend(s, std::string(1, step.Key));
        ASSERT_TRUE(PtyWaitFor(s, [&] { return ShowsScrollRows(s, step.First, step.Box); }))
            << "after " << step.Key << "\n" << PtyScreenText(s);
        if (!colours) continue;
        for (int y = 4; y <= 21; ++y) {
            EXPECT_EQ(PtyCellDosAttr(s, 5, y), y == 6 ? 0x4F : 0x1E) << "row " << y;
            EXPECT_EQ(PtyCellDosAttr(s, 3, y), 0x1F) << "row " << y;
            EXPECT_EQ(PtyCellDosAttr(s, 60, y), 0x1F) << "row " << y;
        }
        EXPECT_EQ(PtyCellDosAttr(s, 45, 6), 0x1B);
        if (step.Box) {
            EXPECT_EQ(PtyCellDosAttr(s, 12, 10), 0x3F);
        }
    }
    PtySend(s, "q");
    EXPECT_TRUE(PtyWaitForExit(s));
}

TEST_P(PerTerm, AScrolledAndCoveredListShowsAsScreenMemory) {
    ExpectScrolledAndCoveredList(GetParam(), true);
}

// A terminal of old whose capabilities carry padding ("$<5>"): the padding
// is never written as text.
TEST(PaddedTerminal, AScrolledAndCoveredListShowsAsScreenMemory) {
    ExpectScrolledAndCoveredList("vt100", false);
}

INSTANTIATE_TEST_SUITE_P(Terminals, PerTerm, ::testing::ValuesIn(Terms),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

// ---- size

TEST(TerminalSize, ResizeRepaintsEverything) {
    PtySession s;
    ASSERT_TRUE(PtyStart(s, DemoOptions("grid", "xterm-256color")));
    ASSERT_TRUE(PtyWaitForTextAt(s, 75, 25, "READY"));
    PtyResize(s, 100, 30);
    PtyWipeScreen(s);
    ASSERT_TRUE(PtyWaitForTextAt(s, 75, 25, "READY")) << PtyScreenText(s);
    ExpectGrid(s, 3);
}

TEST(TerminalSize, TooSmallAsksToBeEnlargedAndCarriesOn) {
    PtySession s;
    ASSERT_TRUE(PtyStart(s, DemoOptions("grid", "xterm-256color", 80, 24)));
    EXPECT_TRUE(PtyWaitForOutput(s, "\033[8;25;80t"));
    ASSERT_TRUE(PtyWaitForText(
        s, "Grapplex needs a terminal of at least 80 × 25 — this one is 80 × 24"))
        << PtyScreenText(s);
    // Keys typed meanwhile go nowhere; a resize that is still too small
    // updates the figures.
    PtySend(s, "x");
    PtyResize(s, 60, 24);
    ASSERT_TRUE(PtyWaitForText(s, "this one is 60 × 24")) << PtyScreenText(s);
    EXPECT_TRUE(PtyScreenHas(s, "Grapplex needs a terminal of at least 80 × 25 —"));
    PtyResize(s, 80, 25);
    ASSERT_TRUE(PtyWaitForTextAt(s, 75, 25, "READY")) << PtyScreenText(s);
    ExpectGrid(s, 3);
    EXPECT_FALSE(PtyScreenHas(s, "Keys:")) << "a key typed while too small was delivered";
}

TEST(TerminalSize, CtrlLRepaintsEverything) {
    PtySession s;
    ASSERT_TRUE(PtyStart(s, DemoOptions("grid", "xterm-256color")));
    ASSERT_TRUE(PtyWaitForTextAt(s, 75, 25, "READY"));
    PtyWipeScreen(s);
    PtySend(s, "\x0c");
    ASSERT_TRUE(PtyWaitForTextAt(s, 75, 25, "READY")) << PtyScreenText(s);
    ExpectGrid(s, 3);
    EXPECT_TRUE(PtyScreenHas(s, "Keys: 1")) << "Ctrl-L is also the key 12";
}

// Stale LINES and COLUMNS in the environment do not hide the real size.
TEST(TerminalSize, TheTerminalsOwnSizeCounts) {
    PtyOptions o = DemoOptions("grid", "xterm-256color");
    o.Env = {{"LINES", "10"}, {"COLUMNS", "40"}};
    PtySession s;
    ASSERT_TRUE(PtyStart(s, o));
    ASSERT_TRUE(PtyWaitForTextAt(s, 75, 25, "READY")) << PtyScreenText(s);
    EXPECT_FALSE(PtyScreenHas(s, "Grapplex needs"));
}

TEST(TerminalType, AnUnknownTypeIsNamedAndXtermServes) {
    PtySession s;
    ASSERT_TRUE(PtyStart(s, DemoOptions("grid", "no-such-terminal")));
    ASSERT_TRUE(PtyWaitForTextAt(s, 75, 25, "READY")) << PtyScreenText(s);
    EXPECT_NE(s.Output.find(
                  "The terminal type \"no-such-terminal\" is unknown; using xterm-256color."),
              std::string::npos);
    ExpectGrid(s, 3);
}

TEST(TerminalType, WithoutTermXtermServes) {
    PtyOptions o = DemoOptions("grid", "xterm-256color");
    o.Unset.push_back("TERM");
    PtySession s;
    ASSERT_TRUE(PtyStart(s, o));
    ASSERT_TRUE(PtyWaitForTextAt(s, 75, 25, "READY")) << PtyScreenText(s);
    EXPECT_NE(s.Output.find("TERM is not set; using xterm-256color."), std::string::npos);
}

// ---- the way out

TEST(TerminalRestore, SigtermPutsTheTerminalBack) {
    PtySession s;
    ASSERT_TRUE(PtyStart(s, DemoOptions("grid", "xterm-256color")));
    ASSERT_TRUE(PtyWaitForTextAt(s, 75, 25, "READY"));
    ASSERT_TRUE(Raw(PtyModes(s)));
    ASSERT_TRUE(s.AltScreen);
    ASSERT_FALSE(s.CursorVisible);
    PtySignal(s, SIGTERM);
    ASSERT_TRUE(PtyWaitForExit(s));
    EXPECT_EQ(PtyExitSignal(s), SIGTERM);
    EXPECT_TRUE(Cooked(PtyModes(s)));
    EXPECT_FALSE(s.AltScreen);
    EXPECT_TRUE(s.CursorVisible);
    EXPECT_EQ(s.Output.find("\033[?1049l"), s.Output.rfind("\033[?1049l"));
    EXPECT_NE(s.Output.find("\033[?1036l"), std::string::npos) << "Alt mode left on";
}

TEST(TerminalRestore, CtrlCEndsTheProgramOnlyWhenBreakIsOn) {
    KeyEcho plain;
    ASSERT_TRUE(plain.Start("xterm-256color"));
    ASSERT_TRUE(plain.Expect("\x03", 3, 0));

    KeyEcho breaking;
    ASSERT_TRUE(breaking.Start("xterm-256color", "keys-break"));
    PtySend(breaking.S, "\x03");
    ASSERT_TRUE(PtyWaitForExit(breaking.S));
    EXPECT_EQ(PtyExitSignal(breaking.S), SIGINT);
    EXPECT_TRUE(Cooked(PtyModes(breaking.S)));
    EXPECT_TRUE(breaking.S.CursorVisible);
    EXPECT_FALSE(breaking.S.AltScreen);
}

// A stop gives the terminal back to the shell and a continuation takes it
// again and repaints. (Under the harness the program's process group has no
// shell, so the kernel does not actually stop it: the handler goes straight
// on to the continuation.)
TEST(TerminalRestore, StopAndContinueRepaint) {
    PtySession s;
    ASSERT_TRUE(PtyStart(s, DemoOptions("grid", "xterm-256color")));
    ASSERT_TRUE(PtyWaitForTextAt(s, 75, 25, "READY"));
    size_t before = s.Output.size();
    PtyWipeScreen(s);
    PtySignal(s, SIGTSTP);
    ASSERT_TRUE(PtyWaitForOutput(s, "\033[?1049l", before));
    ASSERT_TRUE(PtyWaitForOutput(s, "\033[?1049h", s.Output.find("\033[?1049l", before)));
    PtySend(s, "k");  // the repaint comes at the next flush point
    ASSERT_TRUE(PtyWaitForTextAt(s, 75, 25, "READY")) << PtyScreenText(s);
    ExpectGrid(s, 3);
    EXPECT_TRUE(Raw(PtyModes(s)));
    EXPECT_TRUE(s.AltScreen);
}

// xterm draws on its alternate screen and the last screen is written to the
// normal one at the end; the Linux console has no alternate screen and gets
// it written over the last frame. Either way the shell goes on below it.
struct LastScreen : ::testing::TestWithParam<const char*> {};

TEST_P(LastScreen, StaysAfterTheEnd) {
    PtySession s;
    ASSERT_TRUE(PtyStart(s, DemoOptions("grid", GetParam())));
    ASSERT_TRUE(PtyWaitForTextAt(s, 75, 25, "READY"));
    PtySend(s, "\033");
    ASSERT_TRUE(PtyWaitForExit(s));
    EXPECT_EQ(PtyExitCode(s), 0);
    EXPECT_FALSE(s.AltScreen);
    EXPECT_TRUE(s.CursorVisible);
    EXPECT_TRUE(Cooked(PtyModes(s)));
    // The 25 rows are there, and the line after them for the shell pushed
    // the first row up.
    int last = 0;
    for (int y = 1; y <= 25; ++y)
        if (PtyRowText(s, y).find("The grid stays on the screen after the end.") == 0) last = y;
    ASSERT_EQ(last, 24) << PtyScreenText(s);
    ExpectGrid(s, 2);
    EXPECT_EQ(s.CursorY, 25);
    EXPECT_EQ(s.CursorX, 1);
}

INSTANTIATE_TEST_SUITE_P(Terminals, LastScreen, ::testing::Values("xterm-256color", "linux"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

// ---- line mode

TEST(LineMode, TextAsItComesKeysWithoutEcho) {
    PtySession s;
    ASSERT_TRUE(PtyStart(s, DemoOptions("lines", "xterm-256color")));
    ASSERT_TRUE(PtyWaitForText(s, "Press a key: "));
    EXPECT_EQ(PtyRowText(s, 1).substr(0, 28), "Line mode: text as it comes.");
    EXPECT_EQ(PtyRowText(s, 2).find("Frame ╔══╗ café ☺ ►◄ end"), 0u) << PtyScreenText(s);
    EXPECT_FALSE(s.AltScreen);
    ASSERT_TRUE(Raw(PtyModes(s)));
    PtySend(s, "x");
    ASSERT_TRUE(PtyWaitForText(s, "Press a key: got 120,0")) << PtyScreenText(s);
    PtySend(s, "\033[A");
    ASSERT_TRUE(PtyWaitForText(s, "normally: got 0,72")) << PtyScreenText(s);
    ASSERT_TRUE(PtyWaitForExit(s));
    EXPECT_EQ(PtyExitCode(s), 0);
    EXPECT_TRUE(Cooked(PtyModes(s)));
}

TEST(LineMode, CtrlCEndsTheProgramOnceBreakIsOn) {
    PtySession s;
    ASSERT_TRUE(PtyStart(s, DemoOptions("lines", "xterm-256color")));
    ASSERT_TRUE(PtyWaitForText(s, "Press a key: "));
    PtySend(s, "\x03");  // Ctrl-Break is off here: the key 3
    ASSERT_TRUE(PtyWaitForText(s, "got 3,0")) << PtyScreenText(s);
    ASSERT_TRUE(PtyWaitForText(s, "normally: "));
    PtySend(s, "\x03");
    ASSERT_TRUE(PtyWaitForExit(s));
    EXPECT_EQ(PtyExitSignal(s), SIGINT);
    EXPECT_TRUE(Cooked(PtyModes(s)));
}

// ---- sound

TEST(Tones, OneBellForEachCueOnAnOrdinaryTerminal) {
    PtySession s;
    ASSERT_TRUE(PtyStart(s, DemoOptions("tones", "xterm-256color")));
    ASSERT_TRUE(PtyWaitForText(s, "Tones:"));
    PtySend(s, "a");
    ASSERT_TRUE(PtyWaitForText(s, "Played 1."));
    EXPECT_EQ(s.Bells, 1);
    PtySend(s, "b");
    ASSERT_TRUE(PtyWaitForText(s, "Played 2."));
    EXPECT_EQ(s.Bells, 2);
}

// A loaded machine hands the screen that the program wrote at once to the
// emulator in pieces, cut anywhere: a character whose bytes come in two
// reads shows whole.
TEST(Harness, ACharacterWhoseBytesComeInTwoReadsShowsWhole) {
    PtySession s;
    PtyOptions o;
    o.Program = "/bin/sh";
    o.Args = {"-c", "stty -echo; printf 'A \\342\\230'; read x; printf '\\272 B \\303'; read x; printf '\\251 READY'; "
                    "read x"};
    ASSERT_TRUE(PtyStart(s, o));
    ASSERT_TRUE(PtyWaitForOutput(s, "A \xE2\x98"));
    PtySend(s, "\n");
    ASSERT_TRUE(PtyWaitForOutput(s, "B \xC3"));
    PtySend(s, "\n");
    ASSERT_TRUE(PtyWaitForText(s, "READY")) << PtyScreenText(s);
    EXPECT_EQ(PtyCellsText(s, 1, 1, 13), "A \u263A B \u00E9 READY");
}

TEST(Tones, TheLinuxConsoleOverSshPlaysThePitch) {
    PtySession s;
    ASSERT_TRUE(PtyStart(s, DemoOptions("tones", "linux")));
    ASSERT_TRUE(PtyWaitForText(s, "Tones:"));
    PtySend(s, "a");
    ASSERT_TRUE(PtyWaitForText(s, "Played 1."));
    for (int hz : {440, 480, 520})
        EXPECT_NE(s.Output.find("\033[10;" + std::to_string(hz) + "]\033[11;20]\a\033[10]\033[11]"),
                  std::string::npos)
            << hz;
    EXPECT_EQ(s.Bells, 3);
}

}  // namespace
