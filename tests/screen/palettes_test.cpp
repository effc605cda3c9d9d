// Colour palettes, the display set-up and the screen utilities' start and end.
#include "screen/palettes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/headless.h"
#include "platform/screen_memory.h"
#include "support/system_state.h"
#include "support/test_support.h"

namespace {

// The tests set the kind and size of the headless terminal first, then run the code and read back
// Palette, TextAttr, VideoAdapter and the row counts. Start stands for the program's start; the
// matching end is reached through Halt.
struct PalettesTest : ToolkitTest {
    // InitScreen with the given command-line parameters.
    static void Start(std::vector<std::string> params) {
        // The first word fills the place of the program name, so the given parameters begin at
        // index 1 as on a real command line.
        std::vector<std::string> words = {"DAROVOV"};
        words.insert(words.end(), params.begin(), params.end());
        std::vector<char*> argv;
        // The pointers lead into the strings of words, so they are taken only once that vector is
        // complete; growing it afterwards could leave them dangling. They are valid until Start
        // returns.
        for (std::string& w : words) argv.push_back(w.data());
        // argv ends with a null pointer by convention, and the count passed on does not include
        // it.
        argv.push_back(nullptr);
        InitScreen(static_cast<int>(words.size()), argv.data());
    }
};

// Returns a copy, so a palette can be kept and compared after a later call has changed the global
// one.
std::vector<uint8_t> PaletteNow() { return std::vector<uint8_t>(Palette, Palette + PaletteSize); }

// ---- palettes -------------------------------------------------------------------

TEST_F(PalettesTest, DefaultPaletteGivesTheMenuItsHotLetterNibbles) {
    ApplyPalette(1);
    EXPECT_EQ(MenuAttr(), 0x4F);
    EXPECT_EQ(MenuBarAttr(), 0x0E);
    // light cyan on red on a plain item, light cyan on black under the bar
    EXPECT_EQ((MenuAttr() & 0xF0) | (HotLetterAttr() & 0x0F), 0x4B);
    // One byte holds two hot-letter colours: the low nibble for a plain item, the high one for the
    // item under the bar. Each is joined to the background of its row, so 0x0E gives 0x00 | 0x0B =
    // 0x0B here.
    EXPECT_EQ((MenuBarAttr() & 0xF0) | (HotLetterAttr() >> 4), 0x0B);
}

TEST_F(PalettesTest, EveryNumberedPaletteLoadsItsRowAndOthersChangeNothing) {
    for (int n = 1; n <= PaletteCount; ++n) {
        // Loading the monochrome row first makes sure that a number which loads nothing is
        // noticed, rather than passing on the colours of the round before.
        ApplyMonoPalette();
        ApplyPalette(n);
        // Palettes are numbered from 1, the table rows from 0.
        EXPECT_EQ(0, std::memcmp(Palette, ColourPalettes[n - 1], PaletteSize)) << n;
    }
    ApplyPalette(8);
    std::vector<uint8_t> before = PaletteNow();
    // 0 and 12 lie just outside the valid range of 1 to 11. A number out of range is ignored and
    // leaves the palette as it was.
    for (int n : {0, -1, 12, 255}) {
        ApplyPalette(n);
        EXPECT_EQ(PaletteNow(), before) << n;
    }
}

TEST_F(PalettesTest, PalettesKnowTheirMenuNamesAndDesktops) {
    struct Case {
        int N;
        const char* Name;
        uint8_t Desktop, Error;
    };
    for (const Case& c : {Case{1, "Default", 0x1F, 0x4F}, Case{3, "Red Alert", 0x4F, 0x4F},
                          Case{10, "Planet Earth", 0x60, 0x4F}, Case{11, "Black & White", 0x07, 0x0F}}) {
        ApplyPalette(c.N);
        // PaletteNames must stay in the same order as the rows of ColourPalettes, since one number
        // selects from both.
        EXPECT_STREQ(PaletteNames[c.N - 1], c.Name);
        EXPECT_EQ(DesktopAttr(), c.Desktop) << c.Name;
        EXPECT_EQ(ErrorAttr(), c.Error) << c.Name;
    }
}

TEST_F(PalettesTest, MonochromeRowReplacesAnyColourPalette) {
    ApplyPalette(4);
    ApplyMonoPalette();
    // The comparison covers all entries, so nothing of palette 4 may remain.
    EXPECT_EQ(PaletteNow(), (std::vector<uint8_t>{0x07, 0x0F, 0x07, 0x07, 0x70, 0x0F, 0x70, 0x07,
                                                  0x07, 0x70, 0x0F, 0x70, 0x70, 0x70}));
}

// ---- adapter and rows -------------------------------------------------------------

TEST_F(PalettesTest, ColourTerminalIsAVgaColourDisplayAndAPlainOneVgaMono) {
    HeadlessSetColour(true);
    // DetectAdapter both returns the number and stores it in VideoAdapter.
    EXPECT_EQ(DetectAdapter(), 6);
    EXPECT_EQ(VideoAdapter, 6);
    HeadlessSetColour(false);
    EXPECT_EQ(DetectAdapter(), 5);
    EXPECT_EQ(VideoAdapter, 5);
}

// Adapters 5 and 6 switch to 50 rows and adapters 3 and 4 to 43, but only when asked and when the
// terminal has at least that many. A terminal of 60 rows still gives 50, and one of 42 leaves
// adapter 4 at 25. The other adapters here stay at 25.
TEST_F(PalettesTest, ExtendedLinesFollowTheAdapterAndTheTerminalsRows) {
    struct Case {
        int Adapter;
        bool Asked;
        int TerminalRows, Rows;
    };
    const Case cases[] = {
        {6, true, 50, 50}, {5, true, 60, 50}, {6, true, 49, 25}, {4, true, 43, 43},
        {3, true, 50, 43}, {4, true, 42, 25}, {8, true, 50, 25}, {7, true, 50, 25},
        {2, true, 50, 25}, {1, true, 50, 25}, {6, false, 50, 25},
    };
    for (const Case& c : cases) {
        // Rows and cursor are put back for each case, because a case that switched would otherwise
        // affect the next one.
        SetDisplayRows(25);
        SetCursorShape(CursorShape::Normal);
        HeadlessSetTerminalRows(c.TerminalRows);
        VideoAdapter = c.Adapter;
        ExtendedLines = c.Asked;
        SetExtendedLines();
        EXPECT_EQ(ScreenRows, c.Rows) << "adapter " << c.Adapter << ", terminal " << c.TerminalRows;
        EXPECT_EQ(DisplayRows(), c.Rows) << "adapter " << c.Adapter;
        // Switching the rows leaves the cursor hidden; when nothing is switched its shape is not
        // touched.
        EXPECT_EQ(CurrentCursorShape(), c.Rows == 25 ? CursorShape::Normal : CursorShape::Hidden)
            << "adapter " << c.Adapter;
    }
}

TEST_F(PalettesTest, CursorShapes) {
    ShowInsertCursor();
    EXPECT_EQ(CurrentCursorShape(), CursorShape::Insert);
    HideCursor();
    EXPECT_EQ(CurrentCursorShape(), CursorShape::Hidden);
    ShowCursor();
    EXPECT_EQ(CurrentCursorShape(), CursorShape::Normal);
}

// ---- colours of the current attribute ------------------------------------------------

TEST_F(PalettesTest, TextColorAndBackgroundChangeTheirOwnBits) {
    // The attribute byte has the foreground in bits 0 to 3, the background in bits 4 to 6 and
    // blink in bit 7. A foreground of 16 or more sets blink: 20 is 16 + 4, so 0x1E becomes 0x94. A
    // background is cut to three bits, 12 becoming 4, and leaves blink alone: 0x9E with 3 gives
    // 0xBE.
    struct Case {
        uint8_t Before;
        bool Foreground;
        uint8_t Value, After;
    };
    const Case cases[] = {
        {0x1E, true, 4, 0x14},  {0x9E, true, 4, 0x14},  // blink goes with a plain colour
        {0x1E, true, 20, 0x94}, {0x1E, true, 15, 0x1F},
        {0x9E, false, 3, 0xBE}, {0x1E, false, 12, 0x4E},  // background 0..7 only
        {0x1E, false, 0, 0x0E},
    };
    for (const Case& c : cases) {
        TextAttr = c.Before;
        if (c.Foreground)
            SetTextColor(c.Value);
        else
            SetTextBackground(c.Value);
        EXPECT_EQ(TextAttr, c.After) << std::hex << int(c.Before) << " " << int(c.Value);
    }
}

TEST_F(PalettesTest, PickedColoursFollowTheDisplay) {
    TextAttr = 0x00;
    ColourDisplay = true;
    // The first argument is used on a colour display, the second on a monochrome one.
    PickTextColor(14, 7);
    PickBackground(1, 0);
    EXPECT_EQ(TextAttr, 0x1E);
    ColourDisplay = false;
    PickTextColor(14, 7);
    PickBackground(1, 0);
    EXPECT_EQ(TextAttr, 0x07);
}

// Colour is used only when both ColourDisplay and ColourMode are set. Otherwise the foreground
// alone decides: 0 gives 0x70 and the other foregrounds here give 0x0F, whatever the background.
TEST_F(PalettesTest, FieldColoursAreWhiteOnBlackOrBlackOnGreyWithoutColour) {
    struct Case {
        bool Display, Mode;
        uint8_t Fg, Bg, Attr;
    };
    const Case cases[] = {
        {true, true, 14, 1, 0x1E},  {true, true, 0, 7, 0x70},  {true, false, 14, 1, 0x0F},
        {false, true, 14, 1, 0x0F}, {true, false, 0, 3, 0x70}, {false, false, 9, 4, 0x0F},
    };
    for (const Case& c : cases) {
        ColourDisplay = c.Display;
        ColourMode = c.Mode;
        // A starting value that no case expects, so a call that changes only part of the byte is
        // caught.
        TextAttr = 0x55;
        SetFieldColours(c.Fg, c.Bg);
        EXPECT_EQ(TextAttr, c.Attr) << c.Display << c.Mode << " " << int(c.Fg);
    }
}

// ---- start and end ---------------------------------------------------------------

TEST_F(PalettesTest, LoadingIsWrittenAtTheCursorAndWipedOut) {
    // The row is filled with x to show exactly which cells are touched: columns 5 to 14 end up
    // blank and the cells on both sides keep their x.
    for (int x = 1; x <= 80; ++x) ScreenCell(x, 3) = Cell{'x', 0x07};
    TextAttr = 0x1E;
    GotoXY(5, 3);
    uint64_t before = HeadlessElapsedMs();
    Start({});
    EXPECT_EQ(ScreenText(1, 3, 16), "xxxx          xx");
    EXPECT_EQ(AttrAt(5, 3), 0x1E);
    EXPECT_EQ(CursorScreenX(), 5);
    EXPECT_EQ(CursorScreenY(), 3);
    // The word stays up for at least a quarter of a second of headless time.
    EXPECT_GE(HeadlessElapsedMs() - before, 250u);
}

TEST_F(PalettesTest, StartOnAColourTerminal) {
    HeadlessSetColour(true);
    // Hidden beforehand, so the Normal shape checked below must come from InitScreen.
    SetCursorShape(CursorShape::Hidden);
    Start({});
    EXPECT_EQ(VideoAdapter, 6);
    EXPECT_TRUE(ColourDisplay);
    EXPECT_TRUE(ColourMode);
    EXPECT_EQ(MessageAttr, 0x4F);
    EXPECT_EQ(ScreenRows, 25);
    EXPECT_FALSE(ExtendedLines);
    EXPECT_EQ(CurrentCursorShape(), CursorShape::Normal);
    EXPECT_FALSE(BreakEnabled());
}

TEST_F(PalettesTest, StartOnAMonochromeTerminal) {
    HeadlessSetColour(false);
    Start({});
    EXPECT_EQ(VideoAdapter, 5);
    EXPECT_FALSE(ColourDisplay);
    EXPECT_FALSE(ColourMode);
    EXPECT_EQ(MessageAttr, 0x70);
}

// The switch is the single letter A in either case, alone in its parameter, and only the first two
// parameters are looked at. "/A" and "AA" do not count, nor does an A in third place.
TEST_F(PalettesTest, TheASwitchAsFirstOrSecondParameter) {
    struct Case {
        std::vector<std::string> Params;
        int Rows;
    };
    const Case cases[] = {
        {{"A"}, 50}, {{"a"}, 50}, {{"M", "A"}, 50}, {{"x", "a"}, 50},
        {{"/A"}, 25}, {{"AA"}, 25}, {{"x", "y", "A"}, 25}, {{}, 25},
    };
    for (const Case& c : cases) {
        HeadlessReset();
        ResetScreenState();
        // Set after the two resets so that they cannot undo it.
        HeadlessSetTerminalRows(50);
        Start(c.Params);
        std::string shown;
        for (const std::string& p : c.Params) shown += p + " ";
        EXPECT_EQ(ScreenRows, c.Rows) << shown;
        EXPECT_EQ(DisplayRows(), c.Rows) << shown;
        EXPECT_EQ(ExtendedLines, c.Rows == 50) << shown;
    }
}

TEST_F(PalettesTest, TheASwitchOnATerminalTooSmallStaysAt25Rows) {
    // 30 rows are more than 25 but fewer than the 50 asked for; there is no size in between.
    HeadlessSetTerminalRows(30);
    Start({"A"});
    EXPECT_EQ(ScreenRows, 25);
    EXPECT_EQ(DisplayRows(), 25);
}

TEST_F(PalettesTest, ShutdownGoesBackToTheStartRowsAndPutsTheCursorOnRow24) {
    HeadlessSetTerminalRows(50);
    for (int x = 1; x <= 80; ++x) ScreenCell(x, 10) = Cell{'k', 0x1E};
    Start({"A"});
    ASSERT_EQ(DisplayRows(), 50);
    // A small output region is left active to show that the final cursor position is counted from
    // the screen's corner and not from the region's.
    SetRegion(10, 5, 30, 12);
    // The shutdown is not called directly: it runs as part of Halt.
    HaltResult end = RunUntilHalt([] { Halt(0); });
    EXPECT_TRUE(end.Halted);
    EXPECT_EQ(DisplayRows(), 25);
    EXPECT_EQ(CursorScreenX(), 1);
    EXPECT_EQ(CursorScreenY(), 24);
    EXPECT_EQ(ScreenText(1, 10, 3), "kkk") << "the screen stays as it was";
}

TEST_F(PalettesTest, ShutdownClearsTheScreenWhenAskedTo) {
    for (int x = 1; x <= 80; ++x) ScreenCell(x, 10) = Cell{'k', 0x1E};
    Start({});
    // The flag is looked at when the program ends, so it can still be set after the start.
    ClearOnExit = true;
    RunUntilHalt([] { Halt(0); });
    EXPECT_EQ(ScreenRow(10), std::string(80, ' '));
    EXPECT_EQ(AttrAt(40, 10), 0x07);
    EXPECT_EQ(TextAttr, 0x07);
}

}  // namespace
