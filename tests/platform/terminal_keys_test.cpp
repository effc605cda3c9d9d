// The key tables of the terminal backend: ncurses keys and characters to
// BIOS pairs, and line mode's escape sequences.
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/terminal.h"

namespace {

// One expected decoding. IsKeyCode belongs to the input because curses key codes and wide
// characters share a number range: KEY_F(1) as a key is F1, while the same number as a character
// is a letter.
struct KeyCase {
    unsigned Code;
    bool IsKeyCode;
    int Char, Scan;  // -1: dropped
};

// A key without a character comes back as Char 0 and its scan code, so F1, F5 and F10 give 59, 63
// and 68. A key with a character comes back as that character and Scan 0. Several inputs may mean
// one key: KEY_BACKSPACE, 127 and 8 all give 8, while KEY_ENTER, 13 and 10 all give 13.
TEST(TerminalKeys, CursesKeysBecomeBiosPairs) {
    const KeyCase cases[] = {
        {static_cast<unsigned>(KEY_F(1)), true, 0, 59},
        {static_cast<unsigned>(KEY_F(5)), true, 0, 63},
        {static_cast<unsigned>(KEY_F(10)), true, 0, 68},
        {KEY_HOME, true, 0, 71},  {KEY_A1, true, 0, 71},   {KEY_END, true, 0, 79},
        {KEY_C1, true, 0, 79},    {KEY_UP, true, 0, 72},   {KEY_DOWN, true, 0, 80},
        {KEY_LEFT, true, 0, 75},  {KEY_RIGHT, true, 0, 77}, {KEY_PPAGE, true, 0, 73},
        {KEY_A3, true, 0, 73},    {KEY_NPAGE, true, 0, 81}, {KEY_C3, true, 0, 81},
        {KEY_IC, true, 0, 82},    {KEY_DC, true, 0, 83},   {KEY_BTAB, true, 0, 15},
        {KEY_BACKSPACE, true, 8, 0}, {KEY_ENTER, true, 13, 0}, {KEY_SUSPEND, true, 26, 0},
        // keys the system has no use for
        {static_cast<unsigned>(KEY_F(11)), true, -1, -1},
        {static_cast<unsigned>(KEY_F(13)), true, -1, -1},
        {KEY_B2, true, -1, -1},   {KEY_SLEFT, true, -1, -1}, {KEY_MOUSE, true, -1, -1},
        // characters
        {127, false, 8, 0},  {8, false, 8, 0},    {13, false, 13, 0},  {10, false, 13, 0},
        {27, false, 27, 0},  {1, false, 1, 0},    {9, false, 9, 0},    {26, false, 26, 0},
        {'a', false, 'a', 0}, {' ', false, ' ', 0}, {'~', false, '~', 0},
        {0xE9, false, 0x82, 0},    // é
        {0x2591, false, 0xB0, 0},  // ░
        {0, false, -1, -1},   {28, false, -1, -1}, {31, false, -1, -1},
        {0xDF, false, 0xE1, 0},    // ß
        {0xD1, false, 0xA5, 0},    // Ñ
        {0xA0, false, 0xFF, 0},    // no-break space
        // characters code page 437 lacks: the foreign-character key, which
        // every field refuses with its sound
        {0x20AC, false, 0, 0},     // €
        {0xF8, false, 0, 0},       // ø
        {0x263A, false, 0, 0},     // ☺ would read as Ctrl-A
        {0x1F600, false, 0, 0},    // an emoji
        // control characters without a key
        {0x85, false, -1, -1},     {0x9F, false, -1, -1},
    };
    for (const KeyCase& c : cases) {
        // 0xEE is a value no row expects. Many rows expect 0, so a key starting from zeros would
        // hide a decoder that returns true without filling in both fields.
        KeyPair key{0xEE, 0xEE};
        bool known = DecodeCursesKey(c.Code, c.IsKeyCode, key);
        SCOPED_TRACE(testing::Message() << "code " << c.Code << (c.IsKeyCode ? " (key)" : ""));
        // A pair of two zeros still counts as known: the euro sign must be delivered as a key, not
        // dropped. A refused key's contents are not compared.
        EXPECT_EQ(known, c.Char >= 0);
        if (known) {
            EXPECT_EQ(key.Char, c.Char);
            EXPECT_EQ(key.Scan, c.Scan);
        }
    }
}

// The sequences are given without their leading ESC. Terminals name one key differently, so "[H",
// "OH", "[1~" and "[7~" must all give 71. A sequence with a modifier, such as "[1;5A", is refused
// and not read as the plain arrow.
TEST(TerminalKeys, LineModeEscapeSequences) {
    struct SeqCase {
        const char* Seq;
        int Scan;  // -1: unknown
    };
    const SeqCase cases[] = {
        {"[A", 72}, {"[B", 80}, {"[C", 77}, {"[D", 75}, {"OA", 72}, {"OD", 75},
        {"[H", 71}, {"[F", 79}, {"OH", 71}, {"OF", 79}, {"[1~", 71}, {"[7~", 71},
        {"[4~", 79}, {"[8~", 79}, {"[2~", 82}, {"[3~", 83}, {"[5~", 73}, {"[6~", 81},
        {"[Z", 15}, {"OP", 59}, {"OS", 62}, {"[11~", 59}, {"[15~", 63}, {"[17~", 64},
        {"[21~", 68}, {"[[A", 59}, {"[[E", 63},
        {"[23~", -1}, {"[1;5A", -1}, {"[M", -1}, {"Ox", -1},
    };
    for (const SeqCase& c : cases) {
        KeyPair key{0xEE, 0xEE};
        bool known = DecodeEscapeSequence(c.Seq, key);
        EXPECT_EQ(known, c.Scan >= 0) << c.Seq;
        if (known) {
            EXPECT_EQ(key.Char, 0) << c.Seq;
            EXPECT_EQ(key.Scan, c.Scan) << c.Seq;
        }
    }
}

// Completeness is separate from meaning: "[1;5A" is complete although the table above has it
// unknown, so that it can be removed as a whole. The second bracket of "[[A" does not end the
// sequence; one more byte must follow it.
TEST(TerminalKeys, LineModeSequenceEnds) {
    struct EndCase {
        const char* Seq;
        bool Complete;
    };
    const EndCase cases[] = {
        {"[", false}, {"[1", false}, {"[15", false}, {"[15~", true}, {"[A", true},
        {"[[", false}, {"[[A", true}, {"[1;5", false}, {"[1;5A", true},
        {"O", false}, {"OP", true},
    };
    for (const EndCase& c : cases) EXPECT_EQ(EscapeSequenceComplete(c.Seq), c.Complete) << c.Seq;
}

// What one read of the terminal brought, key by key: a whole key is taken,
// the beginning of one waits for its rest (or is decided as it stands once
// the wait is over), bytes of no key are dropped.
TEST(TerminalKeys, KeysFromTheBytesOfOneRead) {
    struct BytesCase {
        // A std::string, since the last row holds a zero byte that a C string would lose.
        std::string Bytes;
        bool TimedOut;
        KeyBytes Got;
        // Bytes taken from the front. After Key or Dropped the caller goes on behind them; in the
        // NeedMore rows the count covers all the bytes present.
        size_t Used;
        KeyPair Key;
    };
    // Used decides what the next call sees. ESC ESC O A gives Esc with 1 byte used, which leaves
    // ESC O A to be read as Up. C3 followed by x drops the lead byte alone, so the x survives as a
    // key, whereas ESC x is dropped as a pair. The same bytes can appear twice with TimedOut
    // changed: a lone ESC first waits, then becomes the Esc key.
    const BytesCase cases[] = {
        {"\x1bOBx", false, KeyBytes::Key, 3, {0, 80}},
        {"\x1b[15~\x1b[A", false, KeyBytes::Key, 5, {0, 63}},
        {"\x1b[[A", false, KeyBytes::Key, 4, {0, 59}},
        {"\x1bOM", false, KeyBytes::Key, 3, {13, 0}},
        {"\x1b", false, KeyBytes::NeedMore, 1, {}},
        {"\x1b", true, KeyBytes::Key, 1, {27, 0}},
        {"\x1b\x1bOA", false, KeyBytes::Key, 1, {27, 0}},
        {"\x1br", false, KeyBytes::Key, 2, {0, 19}},
        {"\x1b[1", false, KeyBytes::NeedMore, 3, {}},
        {"\x1b[1", true, KeyBytes::Dropped, 3, {}},
        {"\x1b[1;5Ax", false, KeyBytes::Dropped, 6, {}},
        {"\x1bx", false, KeyBytes::Dropped, 2, {}},
        {"ab", false, KeyBytes::Key, 1, {'a', 0}},
        {"\x7f", false, KeyBytes::Key, 1, {8, 0}},
        {"\xC3", false, KeyBytes::NeedMore, 1, {}},
        {"\xC3", true, KeyBytes::Dropped, 1, {}},
        {"\xC3\xA9s", false, KeyBytes::Key, 2, {0x82, 0}},
        {"\xE2\x82", false, KeyBytes::NeedMore, 2, {}},
        {"\xE2\x82\xAC", false, KeyBytes::Key, 3, {0, ScanForeignChar}},
        {"\xC3x", false, KeyBytes::Dropped, 1, {}},
        {"\x01", false, KeyBytes::Key, 1, {1, 0}},
        {std::string(1, '\0'), false, KeyBytes::Dropped, 1, {}},
    };
    for (const BytesCase& c : cases) {
        KeyPair key{0xEE, 0xEE};
        size_t used = 0;
        // Starts negative so that the NeedMore rows prove the decoder set a wait of its own; a
        // caller needs a positive time to wait for the rest.
        int waitMs = -1;
        KeyBytes got = DecodeKeyBytes(c.Bytes, c.TimedOut, key, used, waitMs);
        EXPECT_EQ(got, c.Got) << c.Bytes;
        EXPECT_EQ(used, c.Used) << c.Bytes;
        if (got == KeyBytes::Key) {
            EXPECT_EQ(key.Char, c.Key.Char) << c.Bytes;
            EXPECT_EQ(key.Scan, c.Key.Scan) << c.Bytes;
        }
        if (got == KeyBytes::NeedMore) {
            EXPECT_GT(waitMs, 0) << c.Bytes;
        }
    }
}

// A sequence the terminal's terminfo entry names is known from then on.
TEST(TerminalKeys, ASequenceOfTheTerminfoEntryIsLearnt) {
    KeyPair key{};
    size_t used = 0;
    int waitMs = 0;
    // Refused before it is learnt, or the later success would prove nothing about
    // LearnKeySequence. The sequence is taught without its ESC but decoded with it, which is why 3
    // bytes are used.
    EXPECT_EQ(DecodeKeyBytes("\x1bOw", false, key, used, waitMs), KeyBytes::Dropped);
    LearnKeySequence("Ow", KeyPair{0, ScanHome});
    ASSERT_EQ(DecodeKeyBytes("\x1bOw", false, key, used, waitMs), KeyBytes::Key);
    EXPECT_EQ(key.Scan, ScanHome);
    EXPECT_EQ(used, 3u);
}

}  // namespace
