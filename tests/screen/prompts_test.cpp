// Message boxes, questions, notices, the banner, the fatal stop, the two
// entry routines and the writing helpers.
#include "screen/prompts.h"

#include <gtest/gtest.h>


#include "platform/headless.h"
#include "screen/formatting.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/windows.h"
#include "support/system_state.h"
#include "support/test_support.h"

namespace {

// An extended key is a zero byte followed by a scan code. The length 2 is passed because a string
// built from a plain literal would end at that zero and come out empty.
const std::string F1 = std::string("\0;", 2), Left = std::string("\0K", 2), Enter = "\r", Esc = "\x1B";

// Shared helpers for the prompt tests. They read the headless tone log and screen cells, and
// columns and rows count from 1.
struct PromptsTest : ToolkitTest {

    // Counts log entries of exactly this pitch. The log grows until it is cleared or reset, so
    // loops that expect an exact count empty it at the start of a case.
    static int Tones(int hz) {
        int n = 0;
        for (const ToneRecord& t : HeadlessTones()) n += t.Hz == hz;
        return n;
    }

    // The buzz of a refused key sweeps from 50 Hz twenty times.
    static int Buzzes() { return Tones(50) / 20; }

    // Checks the four corner cells against the code page 437 single-line characters. The edges
    // between them are not looked at, so a test that cares about an edge reads it itself.
    static void ExpectSingleFrame(int left, int top, int right, int bottom) {
        EXPECT_EQ(CharAt(left, top), 218);
        EXPECT_EQ(CharAt(right, top), 191);
        EXPECT_EQ(CharAt(left, bottom), 192);
        EXPECT_EQ(CharAt(right, bottom), 217);
    }
};

// ---- PressAnyKey ------------------------------------------------------------

TEST_F(PromptsTest, PressAnyKeyBoxGrowsWithItsText) {
    struct Case {
        int Length, Left, Top, Right, Bottom;
    };
    // From 28 characters on, the expected columns are 36 minus and 43 plus half the length: 50
    // characters give 36 - 25 = 11 and 43 + 25 = 68. Shorter texts keep the width of the
    // 28-character box but sit one row higher.
    const Case cases[] = {
        {5, 22, 5, 57, 9},
        {27, 22, 5, 57, 9},
        {28, 22, 6, 57, 10},
        {29, 21, 6, 58, 10},  // half of 29 rounds up to 15
        {50, 11, 6, 68, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Length);
        // A case ends with its box still open and its beep still logged. Without a fresh start the
        // next box would be opened on top of it and the count of one tone below would fail.
        HeadlessReset();
        StartHeadless();
        InitWindows();
        std::string text(static_cast<size_t>(c.Length), 'm');
        // With no key queued the call is cut off at its wait, so the box can be examined before it
        // would be closed.
        UntilKeysRunOut([&] { PressAnyKey(text); });
        ExpectSingleFrame(c.Left, c.Top, c.Right, c.Bottom);
        EXPECT_EQ(ScreenText(c.Left + 3, c.Top + 1, c.Length), text);
        EXPECT_EQ(ScreenText(c.Left + 3, c.Top + 3, 28), "Press any key to continue...");
        EXPECT_EQ(AttrAt(c.Left + 3, c.Top + 1), 0x4F);
        EXPECT_EQ(AttrAt(c.Left, c.Top), 0x4F);
        EXPECT_EQ(CurrentCursorShape(), CursorShape::Hidden);
        // This one is an ASSERT because the next line indexes the log, which must not be empty
        // there.
        ASSERT_EQ(HeadlessTones().size(), 1u);
        EXPECT_EQ(HeadlessTones()[0].Hz, 800);
    }
}

TEST_F(PromptsTest, PressAnyKeyTakesOneKeyAndPutsTheScreenBack) {
    FillDesktop(0x1F, 176);
    std::string before = ScreenDump();
    // Two keys are queued so that the one left over proves PressAnyKey took a single key and did
    // not flush the rest.
    KeyStream("xy");
    PressAnyKey("Roster is full");
    EXPECT_EQ(ScreenDump(), before);
    EXPECT_EQ(HeadlessPendingKeys(), 1u);
    EXPECT_EQ(CurrentWindow, 0);
}

TEST_F(PromptsTest, AVeryLongMessageStaysOnTheScreen) {
    std::string text(80, 'w');
    UntilKeysRunOut([&] { PressAnyKey(text); });
    // Half of 80 is 40, which would put the frame at columns -4 and 83. It is held to 1 and 80,
    // and the text, starting at column 4, is cut to the 76 characters that fit before the right
    // edge.
    ExpectSingleFrame(1, 6, 80, 10);
    EXPECT_EQ(ScreenText(4, 7, 76), std::string(76, 'w'));
    EXPECT_EQ(CharAt(80, 7), 179);
    // The row under the text must be blank between its borders: the four characters cut off may
    // not wrap into it.
    EXPECT_EQ(ScreenText(1, 8, 80), "\xB3" + std::string(78, ' ') + "\xB3");
}

// ---- AskYesNo ---------------------------------------------------------------

TEST_F(PromptsTest, AskYesNoAnswers) {
    struct Case {
        std::string Keys;
        uint8_t Answer;
        int WrongKeyBeeps;
    };
    const Case cases[] = {
        {"y", 'Y', 0}, {"Y", 'Y', 0}, {"n", 'N', 0}, {"N", 'N', 0},
        {Esc, 27, 0},
        {F1 + "y", 'Y', 1},       // F1 only beeps
        {"x" + Enter + "n", 'N', 2},
        {Left + "q" + Esc, 27, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Keys));
        // These cases do not reset the toolkit, so the log is emptied by hand to count this case's
        // beeps alone.
        HeadlessTones().clear();
        std::string before = ScreenDump();
        KeyStream(c.Keys);
        // The answer is read from KeyChar, KeyCode and EscapePressed. Letters arrive there in
        // upper case, so callers need not compare both cases.
        AskYesNo("Save changes");
        EXPECT_EQ(KeyChar, c.Answer);
        EXPECT_EQ(KeyCode, c.Answer);
        EXPECT_EQ(EscapePressed, c.Answer == 27);
        EXPECT_EQ(Tones(1000), c.WrongKeyBeeps);
        EXPECT_EQ(HeadlessPendingKeys(), 0u);
        // Each answer, Esc included, must remove the box and put back the screen saved before the
        // call.
        EXPECT_EQ(ScreenDump(), before);
    }
}

TEST_F(PromptsTest, AskYesNoBoxAndItsCursor) {
    UntilKeysRunOut([] { AskYesNo("Save changes"); });
    // "Save changes (Y/N)? " is 20 characters: the fixed box.
    EXPECT_EQ(CharAt(20, 10), 201);
    EXPECT_EQ(CharAt(59, 14), 188);
    EXPECT_EQ(ScreenText(23, 11, 20), "Save changes (Y/N)? ");
    EXPECT_EQ(ScreenText(23, 13, 31), "Press \"Y\" or \"N\" to continue...");
    EXPECT_EQ(AttrAt(23, 11), 0x1E);
    // The question fills columns 23 to 42, so the cursor waits at 43, directly behind its last
    // blank.
    EXPECT_EQ(CursorScreenX(), 43);
    EXPECT_EQ(CursorScreenY(), 11);
    EXPECT_NE(CurrentCursorShape(), CursorShape::Hidden);
}

TEST_F(PromptsTest, AskYesNoWidensForALongQuestion) {
    std::string text(40, 'q');  // the question is 48 characters
    UntilKeysRunOut([&] { AskYesNo(text); });
    // Half of 48 is 24, which gives 36 - 24 = 12 on the left and 43 + 24 = 67 on the right, the
    // same sum as for a long PressAnyKey text.
    EXPECT_EQ(CharAt(12, 10), 201);
    EXPECT_EQ(CharAt(67, 14), 188);
    EXPECT_EQ(ScreenText(15, 11, 48), text + " (Y/N)? ");
}

// ---- notices ----------------------------------------------------------------

TEST_F(PromptsTest, NoticesStandCentredAroundColumn40) {
    struct Case {
        std::string Text;
        int Left, Right, TextX;
    };
    // The frame is eight columns wider than the text: 14 characters give 22 columns, 30 to 51, and
    // 11 give 19 columns, 31 to 49. For 76 characters that would be 84, so the frame stops at
    // columns 1 and 80.
    const Case cases[] = {
        {"Saving Data...", 30, 51, 33},  // even length
        {"Saving Data", 31, 49, 34},     // odd length
        {std::string(76, 'n'), 1, 80, 4},  // the longest notice is cut at the screen's edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        FlashNotice(c.Text, 0x30);
        ExpectSingleFrame(c.Left, 12, c.Right, 14);
        EXPECT_EQ(ScreenText(c.TextX, 13, static_cast<int>(c.Text.size())), c.Text);
        EXPECT_EQ(AttrAt(c.TextX, 13), 0x30);
        EXPECT_EQ(CurrentWindow, 1);  // the caller closes it
        EXPECT_EQ(CurrentCursorShape(), CursorShape::Hidden);
        // FlashNotice leaves its window open. Without this call the next case would find
        // CurrentWindow at 2 instead of 1.
        CloseWindow();
    }
    // The clock runs on through the loop, so this is the total for the three notices, an average
    // of at least 500 ms.
    EXPECT_GE(HeadlessElapsedMs(), 1500u);
}

TEST_F(PromptsTest, ShowNoticeOnAnyRowInAnyStyle) {
    // ShowNotice has no colour argument, so the attribute is set beforehand.
    TextAttr = 0x4F;
    // The row given is that of the text; the frame takes the rows above and below it, here 19 and
    // 21. Unlike FlashNotice, it returns without letting time pass.
    ShowNotice(20, "Printing", FrameDouble);
    EXPECT_EQ(CharAt(33, 19), 201);
    EXPECT_EQ(CharAt(48, 21), 188);
    EXPECT_EQ(ScreenText(36, 20, 8), "Printing");
    EXPECT_EQ(HeadlessElapsedMs(), 0u);
}

// ---- title line and banner --------------------------------------------------

TEST_F(PromptsTest, TitleBarOverTheDesktop) {
    // The first argument must not appear anywhere on the line, which the comparison of the whole
    // row below confirms: 37 blanks, 9 characters of title, 29 blanks, then the version and a
    // closing blank make 80.
    DrawTitleBar("notice is not shown", " Grapplex", "4.0");
    EXPECT_EQ(ScreenText(38, 1, 9), " Grapplex");
    EXPECT_EQ(ScreenText(76, 1, 4), "v4.0");
    EXPECT_EQ(ScreenRow(1), std::string(37, ' ') + " Grapplex" + std::string(29, ' ') + "v4.0 ");
    for (int x = 1; x <= 80; ++x) EXPECT_EQ(AttrAt(x, 1), 0x1F);
    EXPECT_EQ(ScreenRow(2), std::string(80, '\xB0'));
    EXPECT_EQ(ScreenRow(25), std::string(80, '\xB0'));
    EXPECT_EQ(AttrAt(40, 25), 0x1F);
}

TEST_F(PromptsTest, MonochromeDesktopUsesItsOwnPattern) {
    ColourDisplay = false;
    DrawTitleBar("", " Grapplex", "4.0");
    // Without colour the desktop changes both its character, 177 instead of 176, and its
    // attribute, 0x0F. The title line keeps 0x1F.
    EXPECT_EQ(ScreenRow(2), std::string(80, '\xB1'));
    EXPECT_EQ(AttrAt(1, 2), 0x0F);
    EXPECT_EQ(AttrAt(1, 1), 0x1F);
}

TEST_F(PromptsTest, BannerRowsWithAndWithoutSubtitle) {
    const std::string notice = "Copyright 1993 J. Smith";  // 23 characters: the box is 29 wide
    struct Case {
        std::string Subtitle;
        int Bottom;          // the box is (26, 8) to (54, Bottom)
        int VersionRow, NoticeRow;
    };
    // A subtitle adds one row to the box and pushes the version and the notice down by one; the
    // top stays on row 8.
    const Case cases[] = {
        {"", 16, 11, 13},          // 9 rows, the version on the box's row 4
        {"Wrestling", 17, 12, 14}, // 10 rows, the version on row 5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Subtitle);
        DrawBanner(" Grapplex", c.Subtitle, notice, "4.0");
        for (int y = 8; y <= c.Bottom; ++y) {
            EXPECT_EQ(AttrAt(26, y), 0x4F) << y;
            EXPECT_EQ(AttrAt(54, y), 0x4F) << y;
        }
        EXPECT_EQ(AttrAt(40, 7), 0x1F);
        // The shadow changes the attribute of a cell and keeps its character, so the desktop
        // pattern still shows through it.
        EXPECT_EQ(CharAt(40, c.Bottom + 1), 176);
        EXPECT_EQ(AttrAt(40, c.Bottom + 1), 0x07);  // the shadow under the box
        // On the right the shadow is checked at row 9, one row below the top of the box, in the
        // column just past its edge.
        EXPECT_EQ(AttrAt(55, 9), 0x07);
        // The banner has no frame: its corner is a blank in the box's colour.
        EXPECT_EQ(CharAt(26, 8), ' ');
        EXPECT_EQ(ScreenText(37, 9, 9), " Grapplex");
        if (!c.Subtitle.empty()) {
            EXPECT_EQ(ScreenText(37, 10, 9), "Wrestling");
        }
        EXPECT_EQ(ScreenText(27, c.VersionRow, 27), "         Version 4.0       ");
        EXPECT_EQ(ScreenText(27, c.VersionRow + 1, 27), std::string(27, ' '));
        EXPECT_EQ(ScreenText(30, c.NoticeRow, 23), notice);
        EXPECT_EQ(ScreenText(27, c.NoticeRow + 1, 27), std::string(27, ' '));
        EXPECT_EQ(ScreenText(27, c.NoticeRow + 2, 27), std::string(27, ' '));
        EXPECT_EQ(CurrentCursorShape(), CursorShape::Hidden);
        CloseWindow();
    }
}

TEST_F(PromptsTest, BannerEditionLine) {
    struct Case {
        std::string Version, Edition;
    };
    // The edition is chosen by a marker byte in the version, 0xE1 for beta and 0xE0 for alpha. The
    // last case holds both, and beta wins. Its literal is split after \xE0 because the 4 that
    // follows would otherwise be read as part of the hex escape.
    const Case cases[] = {
        {"4.0", ""},
        {"4.0\xE1", "Limited BETA Release"},
        {"4.0\xE0", "ALPHA Development Version"},
        {"\xE0" "4.0\xE1", "Limited BETA Release"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Version);
        DrawBanner(" Grapplex", "", "Copyright 1993 J. Smith", c.Version);
        // The box has no subtitle here, so the version stands on row 11 and the edition on the row
        // below it.
        std::string row = ScreenText(27, 12, 27);
        if (c.Edition.empty()) {
            EXPECT_EQ(row, std::string(27, ' '));
        } else {
            EXPECT_NE(row.find(c.Edition), std::string::npos) << row;
        }
        CloseWindow();
    }
}

TEST_F(PromptsTest, BannerWaitsForAKeyAndTakesIt) {
    // The first key ends the wait and is left in KeyChar; the second must still be queued
    // afterwards.
    KeyStream("xz");
    ShowBanner(true, " Grapplex", "", "Copyright 1993 J. Smith", "4.0");
    EXPECT_LT(HeadlessElapsedMs(), 100u) << "the key ends the wait at once";
    EXPECT_EQ(HeadlessPendingKeys(), 1u);
    EXPECT_EQ(KeyChar, 'x');
    EXPECT_EQ(CurrentWindow, 0);
    EXPECT_EQ(ScreenRow(12), std::string(80, '\xB0'));  // the box is gone
    EXPECT_EQ(CurrentCursorShape(), CursorShape::Normal);
}

// 100 ticks of the PC's timer, 18.2 a second: about 5.5 s, in which the
// wait sleeps from tick to tick and wakes once a tick, whenever in a tick it
// begins.
TEST_F(PromptsTest, BannerWithoutAKeyEndsAfterOneHundredClockTicksWakingOnceATick) {
    // A timer tick lasts about 55 ms, so these starts fall at the beginning of a tick, just after
    // it, in its middle and near its end.
    for (uint64_t start : {0, 1, 27, 54}) {
        SCOPED_TRACE(start);
        HeadlessReset();
        HeadlessAdvanceMs(start);
        ShowBanner(true, " Grapplex", "", "Copyright 1993 J. Smith", "4.0");
        uint64_t waited = HeadlessElapsedMs() - start;
        EXPECT_GE(waited, 5435u);  // 99 whole ticks and part of the first
        EXPECT_LE(waited, 5495u);  // 100 whole ticks
        // A loop that polled for a key would ask far more often than once a tick; this bound shows
        // that the wait sleeps.
        EXPECT_LE(HeadlessKeyWaits(), 100u);
        EXPECT_EQ(CurrentWindow, 0);
    }
}

TEST_F(PromptsTest, BannerWithoutWaitingLeavesTheKeys) {
    KeyStream("x");
    // With waiting off, the banner is drawn and closed again without reading the queue.
    ShowBanner(false, " Grapplex", "", "Copyright 1993 J. Smith", "4.0");
    EXPECT_EQ(HeadlessPendingKeys(), 1u);
    EXPECT_EQ(CurrentWindow, 0);
}

// ---- FatalError -------------------------------------------------------------

bool ExitStepRan = false;
// Raises a flag that the test lowers first, so a value left from an earlier run cannot pass for a
// call.
void NoteExitStep() { ExitStepRan = true; }

TEST_F(PromptsTest, FatalErrorStopsWithCodeZero) {
    ExitStepRan = false;
    AddExitStep(NoteExitStep);
    // The open window confines output to a small region. The message must still start at column 1
    // of row 22, so FatalError has to return to the whole screen before it writes.
    OpenFramedWindow(10, 5, 30, 12, FrameSingle);
    HaltResult r = RunUntilHalt([] { FatalError("Cannot open ID.GX1"); });
    ASSERT_TRUE(r.Halted);
    // Even a fatal stop hands exit code 0 to the caller, so the code alone does not tell it from a
    // normal end.
    EXPECT_EQ(r.Code, 0);
    EXPECT_TRUE(ExitStepRan);
    EXPECT_EQ(ScreenText(1, 22, 31), "FATAL ERROR: Cannot open ID.GX1");
    EXPECT_EQ(AttrAt(1, 22), 0x1F);
    EXPECT_EQ(ScreenText(1, 23, 15), "Program Aborted");
    EXPECT_EQ(AttrAt(15, 23), 0x1F);
    // The bell is logged as a tone of 0 Hz, which is why zero is the pitch counted.
    EXPECT_EQ(Tones(0), 1);  // the bell
}

TEST_F(PromptsTest, FatalErrorLeavesTheCursorVisibleUnderItsLines) {
    // The cursor is hidden first, so the normal shape found at the end must come from FatalError.
    HideCursor();
    try {
        FatalError("x");
    } catch (const HaltSignal& h) {
        EXPECT_EQ(h.Code, 0);
    }
    // The two lines stand on rows 22 and 23, which leaves the cursor at the start of row 24.
    EXPECT_EQ(CursorScreenX(), 1);
    EXPECT_EQ(CursorScreenY(), 24);
    EXPECT_EQ(CurrentCursorShape(), CursorShape::Normal);
}

// ---- ReadNumber -------------------------------------------------------------

TEST_F(PromptsTest, ReadNumberCases) {
    struct Case {
        std::string Keys;
        int MaxDigits, Value, Buzzes;
        std::string Echo;  // what stands at the entry afterwards
    };
    // Esc gives -1, which keeps it apart from a bare Enter, which gives 0. In the first case two
    // Backspaces leave 1 and the 4 makes 14; the blank in its echo shows that the 3 was wiped from
    // the screen.
    const Case cases[] = {
        {"123\b\b4\r", 3, 14, 0, "14 "},
        {"1234\r", 3, 123, 1, "123 "},     // a digit beyond maxDigits buzzes and is not taken:
                                            // what was typed before it stays
        {"0150\r", 3, 15, 1, "015 "},      // leading zeros do not make room for a digit
        {"12" + Esc, 3, -1, 0, "12"},
        {"\r", 3, 0, 0, " "},
        {"\b5\r", 2, 5, 1, "5"},          // nothing to take back
        {"a1.\r", 2, 1, 2, "1 "},
        {F1 + "7\r", 2, 7, 1, "7"},
        {"32767\r", 5, 32767, 0, "32767"},
        {"40000\r\b\b\b\b\b7\r", 5, 7, 1, "7    "}, // the value stays a 16-bit integer:
                                                    // Enter buzzes and the digits stay
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Keys));
        HeadlessTones().clear();
        SetRegion(1, 1, 80, 25);
        TextAttr = 0x07;
        ClearRegion();
        GotoXY(10, 5);
        KeyStream(c.Keys);
        EXPECT_EQ(ReadNumber(c.MaxDigits), c.Value);
        EXPECT_EQ(Buzzes(), c.Buzzes);
        // Buzzes divides by 20 and drops the remainder, so this line catches a sweep that was
        // broken off or logged in part.
        EXPECT_EQ(Tones(50), 20 * c.Buzzes);
        EXPECT_EQ(ScreenText(10, 5, static_cast<int>(c.Echo.size())), c.Echo);
        EXPECT_EQ(HeadlessPendingKeys(), 0u);
    }
}

TEST_F(PromptsTest, ReadNumberShowsTheCursorWhileTyping) {
    UntilKeysRunOut([] { ReadNumber(3); });
    EXPECT_EQ(CurrentCursorShape(), CursorShape::Normal);
    KeyStream("4\r");
    // The cursor is visible while the entry waits, as seen above, and hidden once Enter has
    // finished it.
    EXPECT_EQ(ReadNumber(3), 4);
    EXPECT_EQ(CurrentCursorShape(), CursorShape::Hidden);
}

// ---- ReadPlainText ----------------------------------------------------------

TEST_F(PromptsTest, ReadPlainTextCases) {
    struct Case {
        int Length;
        std::string Keys, Text;
        size_t KeysLeft;
        size_t Beeps;  // refused characters beep
    };
    const std::string foreign(std::string("\0\0", 2));  // a character code page 437 lacks
    // In these cases the length decides the kind of entry: length 4 takes digits and fills with
    // leading zeros, the others take letters and some punctuation and fill with trailing blanks.
    // Refused characters beep, but an arrow key or a Backspace with nothing typed is silent. Some
    // literals are split so that a following e or b is not read as a hex digit.
    const Case cases[] = {
        {4, "12\r", "0012", 0, 0},         // untyped places of a number become leading zeros
        {4, "1234", "1234", 0, 0},         // the last place ends the entry
        {4, "1a2\r", "0012", 0, 1},        // a number takes digits only
        {4, "\r", "0000", 0, 0},
        {4, "1" + Esc, "1   ", 0, 0},      // Esc keeps what was typed, unfilled
        {10, "Jo's, Mr.\r", "Jo's, Mr. ", 0, 0},
        {5, "ab\bc\r", "ac   ", 0, 0},
        {5, "a1-b\r", "a-b  ", 0, 1},      // a digit is refused, a hyphen taken
        {10, "Jos\x82 N\xa3\xa4" "ez", "Jos\x82 N\xa3\xa4" "ez", 0, 0},  // José Núñez
        {8, "\x80\x9a\xa5\xe1\x87\x91\x86\r", "\x80\x9a\xa5\xe1\x87\x91\x86 ", 0, 0},  // ÇÜÑßçæå
        {5, "a" + foreign + "\xab\xdb" "b\r", "ab   ", 0, 3},  // ½ and a block are no letters
        {5, Left + "x\r", "x    ", 0, 0},
        {3, "abcd", "abc", 1, 0},
        {3, "\b\ba\r", "a  ", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Keys));
        HeadlessTones().clear();
        SetRegion(1, 1, 80, 25);
        TextAttr = 0x1E;
        GotoXY(10, 5);
        KeyStream(c.Keys);
        // The old content must be replaced, even when the entry is empty or ended by Esc.
        std::string text = "old";
        ReadPlainText(text, c.Length);
        EXPECT_EQ(text, c.Text);
        EXPECT_EQ(HeadlessPendingKeys(), c.KeysLeft);
        EXPECT_EQ(TextAttr, 0x1E);
        EXPECT_EQ(HeadlessTones().size(), c.Beeps);
        EXPECT_EQ(CurrentCursorShape(), CursorShape::Hidden);
        while (HeadlessPendingKeys() > 0) ReadKeyEx();
    }
}

TEST_F(PromptsTest, ReadPlainTextEchoesInTheBodyColour) {
    SetRegion(1, 1, 80, 25);
    TextAttr = 0x1E;
    GotoXY(10, 5);
    // Two Backspaces take back the m and the i, so yle continues from the K.
    KeyStream("Kim\b\byle\r");
    std::string text;
    ReadPlainText(text, 8);
    EXPECT_EQ(text, "Kyle    ");
    EXPECT_EQ(ScreenText(10, 5, 5), "Kyle ");
    // The echo is in 0x70 although TextAttr was 0x1E when the call was made.
    EXPECT_EQ(AttrAt(10, 5), 0x70);
    EXPECT_EQ(AttrAt(13, 5), 0x70);
    EXPECT_EQ(ScreenRow(2), std::string(80, ' '));  // no clock unless it is switched on
}

TEST_F(PromptsTest, ReadPlainTextKeepsTheClockGoingWhileItWaits) {
    HeadlessSetDateTime(DosDateTime{1993, 1, 4, 1, 9, 5, 0, 0});
    ResetClock();
    ClockEnabled = true;
    TextAttr = 0x1E;
    std::string text;
    UntilKeysRunOut([&] { ReadPlainText(text, 5); });
    // Switched off again at once, because the clock would otherwise go on writing to row 2 during
    // later waits.
    ClockEnabled = false;
    EXPECT_EQ(ScreenText(45, 2, 24), " Monday, January 4, 1993");  // ends at column 68
    EXPECT_NE(ScreenText(71, 2, 9), std::string(9, ' '));  // and the time of day
    // The call was cut off while waiting, before it could restore the attribute, so its own entry
    // colour is still set.
    EXPECT_EQ(TextAttr, 0x70);
}

// ---- writing helpers --------------------------------------------------------

TEST_F(PromptsTest, WriteCentredColumns) {
    struct Case {
        int Left, Right;  // the output region's columns
        std::string Text;
        int Column;  // on the screen
    };
    // The middle used is half the width plus one, raised to an even number: 80 columns give 41,
    // then 42. The text starts half its length, rounded down, to the left of it, so nine
    // characters start at 42 - 4 = 38.
    const Case cases[] = {
        {1, 80, "123456789", 38},
        {1, 80, "1234567890", 37},
        {1, 80, "x", 42},
        {11, 31, "abcd", 20},  // 21 wide: column 12 - 2 of the region
        {11, 32, "abcd", 20},  // 22 wide: column 12 - 2
        {11, 30, "abc", 21},   // 20 wide: 11 is odd, so 12 - 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text + " in " + std::to_string(c.Right - c.Left + 1));
        SetRegion(1, 1, 80, 25);
        TextAttr = 0x07;
        ClearRegion();
        SetRegion(c.Left, 1, c.Right, 25);
        WriteCentred(3, c.Text);
        EXPECT_EQ(ScreenText(c.Column, 3, static_cast<int>(c.Text.size())), c.Text);
        EXPECT_EQ(CharAt(c.Column - 1, 3), ' ');
    }
}

TEST_F(PromptsTest, WriteCentredOffsetMovesTheText) {
    // The offset counts from column 40, not from the 42 of WriteCentred: 40 - 3 - 20 = 17 for six
    // characters, and 40 - 5 + 10 = 45 for ten.
    WriteCentredOffset(4, "Verify", -20);
    EXPECT_EQ(ScreenText(17, 4, 6), "Verify");
    WriteCentredOffset(5, "1234567890", 10);
    EXPECT_EQ(ScreenText(45, 5, 10), "1234567890");
}

TEST_F(PromptsTest, WriteAtAndWriteAtColour) {
    SetRegion(11, 3, 40, 12);
    // Positions are relative to the region: column 2 of a region starting at 11 is screen column
    // 12, and row 3 from row 3 is row 5. The colour stays in TextAttr afterwards.
    WriteAtColour(2, 3, "abc", 0x4E);
    EXPECT_EQ(ScreenText(12, 5, 3), "abc");
    EXPECT_EQ(AttrAt(12, 5), 0x4E);
    EXPECT_EQ(TextAttr, 0x4E);
    WriteAt(1, 1, "z");
    EXPECT_EQ(CharAt(11, 3), 'z');
}

TEST_F(PromptsTest, WriteDirectNeverMovesTheCursorOrScrolls) {
    // A marker in the top left cell: if writing to the last cell scrolled the screen, the T would
    // be gone.
    ScreenCell(1, 1) = Cell{'T', 0x07};
    GotoXY(5, 5);
    TextAttr = 0x1E;
    WriteDirect(79, 25, "AB");
    EXPECT_EQ(ScreenText(79, 25, 2), "AB");
    EXPECT_EQ(AttrAt(80, 25), 0x1E);
    EXPECT_EQ(CharAt(1, 1), 'T');
    EXPECT_EQ(CursorScreenX(), 5);
    EXPECT_EQ(CursorScreenY(), 5);
    WriteDirect(80, 3, "XY");  // screen memory runs on into the next row
    EXPECT_EQ(CharAt(80, 3), 'X');
    EXPECT_EQ(CharAt(1, 4), 'Y');
    WriteDirect(1, 6, std::string(100, 'q'));  // at most 80 characters
    EXPECT_EQ(ScreenRow(6), std::string(80, 'q'));
    EXPECT_EQ(CharAt(1, 7), ' ');
}

TEST_F(PromptsTest, ClearAreaThenTheWholeScreen) {
    FillDesktop(0x1F, 176);
    TextAttr = 0x30;
    ClearArea(10, 5, 20, 8);
    EXPECT_EQ(ScreenText(10, 5, 11), std::string(11, ' '));
    // The area includes its last column and row. The two cells checked next lie just outside it
    // and must keep the desktop pattern.
    EXPECT_EQ(AttrAt(20, 8), 0x30);
    EXPECT_EQ(CharAt(21, 8), 176);
    EXPECT_EQ(CharAt(10, 9), 176);
    // ClearArea must leave the whole screen as the output region, or later writes would land
    // inside the small area.
    Region r = CurrentRegion();
    EXPECT_EQ(r.Left, 1);
    EXPECT_EQ(r.Right, 80);
    EXPECT_EQ(r.Bottom, 25);
}

TEST_F(PromptsTest, FillDesktopCoversAllOfScreenMemory) {
    FillDesktop(0x71, 176);
    EXPECT_EQ(CharAt(1, 1), 176);
    // Row 50 lies beyond the 25 visible rows, so the fill has to reach the rest of screen memory
    // too.
    EXPECT_EQ(AttrAt(80, 50), 0x71);
    ColourDisplay = false;
    FillDesktop(0x71, 176);
    // Without colour both arguments are overridden: 177 is drawn for 176, and 0x0F replaces the
    // attribute passed.
    EXPECT_EQ(CharAt(80, 50), 177);
    EXPECT_EQ(AttrAt(1, 1), 0x0F);
}

TEST_F(PromptsTest, DrawBoxStyles) {
    struct Case {
        int Style;
        uint8_t H, V, TL, TR, BL, BR;
    };
    const Case cases[] = {{0, 205, 186, 201, 187, 200, 188}, {1, 196, 179, 218, 191, 192, 217}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Style);
        SetRegion(1, 1, 80, 25);
        TextAttr = 0x07;
        ClearRegion();
        SetRegion(11, 3, 40, 12);
        TextAttr = 0x1E;
        // The arguments run left, right, top, bottom, relative to the region. Columns 2 and 20
        // from 11 become 12 and 30, and rows 2 and 6 from 3 become 4 and 8.
        DrawBox(2, 20, 2, 6, c.Style);
        EXPECT_EQ(CharAt(12, 4), c.TL);
        EXPECT_EQ(CharAt(30, 4), c.TR);
        EXPECT_EQ(CharAt(12, 8), c.BL);
        EXPECT_EQ(CharAt(30, 8), c.BR);
        EXPECT_EQ(ScreenText(13, 4, 17), std::string(17, static_cast<char>(c.H)));
        EXPECT_EQ(ScreenText(13, 8, 17), std::string(17, static_cast<char>(c.H)));
        EXPECT_EQ(CharAt(12, 6), c.V);
        EXPECT_EQ(CharAt(30, 6), c.V);
        EXPECT_EQ(CharAt(13, 6), ' ');
        EXPECT_EQ(AttrAt(30, 8), 0x1E);
    }
    SetRegion(1, 1, 80, 25);
    TextAttr = 0x07;
    ClearRegion();
    DrawBox(2, 20, 2, 6, 2);  // no such style: nothing drawn
    EXPECT_EQ(ScreenText(1, 2, 80), std::string(80, ' '));
}

TEST_F(PromptsTest, ABoxAtTheRegionsLastCellDoesNotScroll) {
    ScreenCell(11, 3) = Cell{'T', 0x07};
    SetRegion(11, 3, 40, 12);
    // Column 30 and row 10 are the region's last cell, screen position (40, 12). Ordinary output
    // there would move the cursor on and scroll the region, taking the T away.
    DrawBox(2, 30, 2, 10, 1);
    EXPECT_EQ(CharAt(11, 3), 'T');
    EXPECT_EQ(CharAt(40, 12), 217);
    EXPECT_EQ(CharAt(12, 12), 192);
}

TEST_F(PromptsTest, ClearFieldAtUsesTheBodyColourAndComesBack) {
    FillDesktop(0x1F, 176);
    TextAttr = 0x1E;
    // The attribute and the cursor both come back to where they were, so typing can start at the
    // field's first column.
    ClearFieldAt(5, 5, 10);
    EXPECT_EQ(ScreenText(5, 5, 10), std::string(10, ' '));
    EXPECT_EQ(AttrAt(5, 5), 0x70);
    EXPECT_EQ(AttrAt(14, 5), 0x70);
    EXPECT_EQ(CharAt(15, 5), 176);
    EXPECT_EQ(TextAttr, 0x1E);
    EXPECT_EQ(WhereX(), 5);
    EXPECT_EQ(WhereY(), 5);
    // ClearField, by contrast, leaves the cursor behind the blanks: 5 + 3 = 8.
    ClearField(3);
    EXPECT_EQ(WhereX(), 8);
}

TEST_F(PromptsTest, SetAttrByteAndCursorBack) {
    SetAttrByte(0x4F);
    EXPECT_EQ(TextAttr, 0x4F);
    SetAttrByte(0x1E);
    EXPECT_EQ(TextAttr, 0x1E);
    GotoXY(10, 5);
    CursorBack(3);
    EXPECT_EQ(WhereX(), 7);
    EXPECT_EQ(WhereY(), 5);
}

TEST_F(PromptsTest, ScrollListLineMovesTheListOneLine) {
    // Six rows, filled by the six lines below, so that a scroll by one pushes a line out at one
    // end and opens a blank row at the other.
    SetRegion(1, 5, 80, 10);
    TextAttr = 0x07;
    for (int y = 1; y <= 6; ++y) WriteAt(1, y, "line " + std::to_string(y));
    int counter = 5;
    ScrollListLine(ScanUp, counter);
    EXPECT_EQ(counter, 4);
    EXPECT_EQ(ScreenText(1, 5, 6), "      ");
    EXPECT_EQ(ScreenText(1, 6, 6), "line 1");
    EXPECT_EQ(ScreenText(1, 10, 6), "line 5");
    ScrollListLine(ScanDown, counter);
    ScrollListLine(ScanDown, counter);
    EXPECT_EQ(counter, 6);
    EXPECT_EQ(ScreenText(1, 5, 6), "line 2");
    EXPECT_EQ(ScreenText(1, 10, 6), "      ");
    EXPECT_EQ(CharAt(1, 11), ' ');
}

}  // namespace

// ---- ReadTypedAnswer --------------------------------------------------------

bool IsLetter(uint8_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The one typed-answer loop of the prompt boxes: what it takes, what
// Backspace takes back, and the wrong-key beeps.
TEST_F(PromptsTest, ATypedAnswerTakesWhatItAcceptsUpToItsLength) {
    struct Case {
        std::string Keys;
        bool BeepOnEmptyBackspace;
        bool Ended;
        std::string Answer;
        int Beeps;
    };
    // Unlike ReadPlainText, a full entry waits for Enter: in abcdx the x is refused with a beep
    // and Enter then ends it. A Backspace on an empty entry beeps only when the flag asks for it.
    const Case cases[] = {
        {"ab\r", false, true, "ab", 0},
        {"ab1c\r", false, true, "abc", 1},       // a key it does not take
        {"abcdx\r", false, true, "abcd", 1},     // one beyond its length
        {"ab\bc\r", false, true, "ac", 0},
        {"\b\r", false, true, "", 0},            // nothing to take back
        {"\b\r", true, true, "", 1},
        {"ab" + Esc, false, false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Keys);
        HeadlessReset();
        StartHeadless();
        InitWindows();
        HeadlessQueueText(c.Keys);
        std::string answer = "old";
        // The answer is read at column 5 of row 3, with at most 4 characters. The result is false
        // after Esc, and the answer is then empty rather than what was typed or the old text.
        EXPECT_EQ(ReadTypedAnswer(5, 3, 4, IsLetter, answer, c.BeepOnEmptyBackspace), c.Ended);
        EXPECT_EQ(answer, c.Answer);
        // Esc leaves the typed ab on the screen although the answer is dropped, so wiping the
        // field is up to the caller.
        EXPECT_EQ(ScreenText(5, 3, 4), c.Ended ? (c.Answer + std::string(4 - c.Answer.size(), ' ')) : "ab  ");
        int beeps = 0;
        // Entries of 0 Hz are left out, so the sum holds sounding tones alone.
        for (const ToneRecord& t : HeadlessTones()) beeps += t.Hz != 0;
        EXPECT_EQ(beeps, c.Beeps);
    }
}
