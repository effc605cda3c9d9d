// Configuration > Options: the form over the setup block, the options put
// into effect, the menus redrawn for a new display kind, and the save.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "database/data_files.h"
#include "database/setup_file.h"
#include "forms/help_file.h"
#include "forms/picture_input.h"
#include "platform/screen_memory.h"
#include "screen/menus.h"
#include "screen/palettes.h"
#include "screen/windows.h"
#include "shell/darovov.h"
#include "shell/options_dialog.h"
#include "shell_fixture.h"
#include "support/system_state.h"

// The key and sound globals (screen/keyboard.h shares names with the test helpers).
extern bool BeepEnabled;
void Beep(int frequency);

namespace {

using Block = std::vector<uint8_t>;

// Keys as text: plain characters and {Name} for the keys the form uses.
void Type(const std::string& keys) {
    // The first number is the character code and the second the scan code. A character code of 0
    // marks an extended key, for which only the scan code counts.
    static const std::map<std::string, std::pair<uint8_t, uint8_t>> named = {
        {"Up", {0, 72}}, {"Down", {0, 80}}, {"PgUp", {0, 73}}, {"PgDn", {0, 81}}, {"F1", {0, 59}},
        {"Home", {0, 71}}, {"End", {0, 79}}, {"Enter", {13, 0}}, {"Esc", {27, 0}}, {"Space", {32, 0}},
        {"CtrlL", {12, 0}}, {"Bksp", {8, 0}}};
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == '{') {
            // For "{Up}" at position 0 the brace closes at 3, and the two characters between are
            // looked up. A name not in the table makes at() throw, so a misspelt key fails the
            // test instead of being typed as text.
            size_t close = keys.find('}', i);
            auto key = named.at(keys.substr(i + 1, close - i - 1));
            if (key.first == 0)
                HeadlessQueueExtended(key.second);
            else
                HeadlessQueueKey(key.first, 0);
            // Moves to the closing brace; the loop's own step then goes on to the character after
            // it.
            i = close;
        } else {
            HeadlessQueueKey(static_cast<uint8_t>(keys[i]), 0);
        }
    }
}

// Copies the 80 by 25 screen into 2000 values, character in the low byte and attribute in the high
// byte, so a single comparison finds a change in either. An 'A' in attribute 0x31 becomes 0x3141.
std::vector<uint16_t> Snapshot() {
    std::vector<uint16_t> cells;
    for (int y = 1; y <= 25; ++y)
        for (int x = 1; x <= 80; ++x) cells.push_back(static_cast<uint16_t>(CharAt(x, y) | AttrAt(x, y) << 8));
    return cells;
}

// A setup block whose every byte outside the five fields is distinct from
// its neighbours, so that a byte moved or lost shows.
Block PatternBlock(uint8_t options, uint8_t palette = 2) {
    Block b(SetupSize);
    // Steps of 37, cut to a byte, do not repeat within 256 bytes, so two neighbours are never
    // equal: 11, 48, 85 and so on.
    for (int i = 0; i < SetupSize; ++i) b[static_cast<size_t>(i)] = static_cast<uint8_t>(i * 37 + 11);
    b[1] = 5;   // season
    b[3] = options;
    b[14] = palette;
    // The school name takes bytes 25 to 55, a length byte and 30 characters; the backup directory
    // takes 57 to 97, a length byte and 40. Byte 56 between them keeps its pattern value and shows
    // a write that runs over.
    std::memset(&b[25], 0, 31);
    b[25] = 11;
    std::memcpy(&b[26], "North Ridge", 11);
    std::memset(&b[57], 0, 41);
    return b;
}

// Takes the setup block as it stands in memory. The tests compare it apart from the file, because
// a field can change the one without the other being saved.
Block Current() {
    Block b(SetupSize);
    std::memcpy(b.data(), &SetupBuffer, SetupSize);
    return b;
}

// Start builds the situation from which the form is opened, and Run queues the keys and opens it.
// An empty Message in the result means the form was left by its own keys; otherwise it was still
// waiting when they ran out.
struct OptionsTest : ShellTest {
    // Start as the program does: the setup file loaded and applied, the
    // palette in force, the desktop, the main menu and the Configuration menu
    // with their items under the bars.
    void Start(const Block& block, bool colourDisplay = true) {
        // Some tests call Start several times, one of them 256 times, so each call begins by
        // clearing what the last one left.
        ResetReportsState();
        // The file must be in place before ApplySetup, which loads it.
        WriteFileBytes("SETUP.GX1", block);
        VideoAdapter = colourDisplay ? 6 : 5;
        ColourDisplay = colourDisplay;
        ApplySetup();
        // Colours need both a colour display and the colour option in the setup block; if either
        // is missing the monochrome palette is used.
        if (ColourDisplay && ColourMode)
            ApplyPalette(PaletteNumber);
        else
            ApplyMonoPalette();
        DrawDesktop();
        OpenMainMenu();
        ShowMenuChoice(4);
        PlaceSubMenu(ConfigurationMenu);
        SetMenu(ConfigurationMenu, MenuAttr(), FrameDoubleSingle);
        ShowMenuChoice(2);
        // Sounds from the preparation are dropped, so a test counts only those the form makes.
        HeadlessTones().clear();
    }
    HaltResult Run(const std::string& keys) {
        Type(keys);
        return RunUntilHalt([] { OptionsDialog(); });
    }
    // Start itself writes the setup file, so this tells of a save only if ForgetFile was called
    // after Start.
    bool Saved() { return FileThere("SETUP.GX1"); }
    void ForgetFile() { std::filesystem::remove("SETUP.GX1"); }
};

// ---- the form --------------------------------------------------------------------------

TEST_F(OptionsTest, TheFiveFieldsStandAtValueColumn33) {
    // 0x18 is bit 3 for the extended lines and bit 4 for the beep, hence YES, YES and, with bit 0
    // clear, NO for monochrome.
    Block b = PatternBlock(0x18);
    std::memcpy(&b[57], "\x05/tmp/", 6);
    Start(b);
    HaltResult r = Run("");
    ASSERT_FALSE(r.Message.empty());  // waiting in the first field
    EXPECT_EQ(ScreenText(5, 1, 21), "Configuration Options");
    EXPECT_EQ(ScreenText(65, 1, 13), "Page  1 of  1");
    EXPECT_EQ(ScreenText(1, 4, 43), "    Your School Name  . . . . . North Ridge");
    EXPECT_EQ(ScreenText(1, 5, 36), "    Use 43/50 Line Display  . . YES ");
    EXPECT_EQ(ScreenText(1, 6, 36), "    Beep on Errors  . . . . . . YES ");
    EXPECT_EQ(ScreenText(1, 7, 36), "    Use Monochrome Display  . . NO  ");
    EXPECT_EQ(ScreenText(1, 8, 38), "    Backup Directory  . . . . . /tmp/ ");
    EXPECT_EQ(ScreenText(5, 25, 17), "Esc=Exit  F1=Help");
    EXPECT_EQ(ScreenText(40, 25, 4), "Text");
    EXPECT_EQ(CursorScreenX(), 33);
    EXPECT_EQ(CursorScreenY(), 4);
}

TEST_F(OptionsTest, F1OnBeepOnErrorsShowsPageThreeOfFive) {
#ifndef GX_HELP_FILE
    GTEST_SKIP() << "the build did not name the help file";
#else
    // The help file has to lie in the working directory under the name the program opens.
    std::filesystem::copy_file(GX_HELP_FILE, "DAROVOV.SOS");
    Start(PatternBlock(0x10));
    // Two Downs lead from the first field to the third. No key follows F1, so the help window is
    // still open when the screen is read.
    Run("{Down}{Down}{F1}");
    EXPECT_EQ(ScreenText(33, 3, 40), "Help" + std::string(25, ' ') + "Page 3 of 5") << ScreenDump();
    EXPECT_EQ(ScreenText(33, 5, 14), "Beep on Errors");
#endif
}

// ---- leaving without a change --------------------------------------------------------

TEST_F(OptionsTest, EscWithoutAChangeWritesNothing) {
    const Block b = PatternBlock(0x10);
    Start(b);
    ForgetFile();
    const std::vector<uint16_t> before = Snapshot();
    uint64_t start = HeadlessElapsedMs();
    // Moving between fields is not a change, so leaving must write no file, show no notice and put
    // back every cell the form covered.
    EXPECT_TRUE(Run("{Down}{Down}{Up}{Esc}").Message.empty());
    EXPECT_FALSE(Saved());
    EXPECT_LT(HeadlessElapsedMs() - start, 500u);  // no "Saving Data..." notice
    EXPECT_EQ(Current(), b);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(CurrentWindow, 2);  // the Configuration menu
}

TEST_F(OptionsTest, EveryCombinationOfOptionBitsComesBackAndTakesEffect) {
    for (int options = 0; options < 256; ++options) {
        // All 256 values are tried because the form shows only three of the bits; the other five
        // must pass through unharmed. Bit 0 works in reverse: ColourMode is on when it is clear.
        const Block b = PatternBlock(static_cast<uint8_t>(options));
        Start(b);
        ForgetFile();
        ASSERT_TRUE(Run("{Esc}").Message.empty()) << options;
        EXPECT_EQ(Current(), b) << options;
        EXPECT_EQ(BeepEnabled, (options & 0x10) != 0) << options;
        EXPECT_EQ(ExtendedLines, (options & 0x08) != 0) << options;
        EXPECT_EQ(ColourMode, (options & 0x01) == 0) << options;
        EXPECT_EQ(Options, options);
        EXPECT_FALSE(Saved()) << options;
    }
}

// ---- changes --------------------------------------------------------------------------------

TEST_F(OptionsTest, BeepOnErrorsTakesEffectAtOnceAndRedrawsNothing) {
    // Bit 6 belongs to no field of the form. It is set here to show that saving changes bit 4
    // alone.
    const Block b = PatternBlock(0x10 | 0x40);
    Start(b);
    const std::vector<uint16_t> before = Snapshot();
    uint64_t start = HeadlessElapsedMs();
    EXPECT_TRUE(Run("{Down}{Down}{Space}{Esc}").Message.empty());
    EXPECT_FALSE(BeepEnabled);
    EXPECT_GE(HeadlessElapsedMs() - start, 500u);  // "Saving Data..." was shown
    EXPECT_EQ(Snapshot(), before);
    // Empties the list, so only the direct call to Beep is judged.
    HeadlessTones().clear();
    Beep(1000);
    EXPECT_TRUE(HeadlessTones().empty());  // the next error sound is silent
    Block want = b;
    want[3] = 0x40;  // bit 4 off, bit 6 carried
    EXPECT_EQ(ReadFileBytes("SETUP.GX1"), want);
    EXPECT_EQ(Current(), want);
}

TEST_F(OptionsTest, BeepAndExtendedLinesChangeTogether) {
    const Block b = PatternBlock(0xA6);  // bits 1, 2, 5 and 7 set, the three options off
    Start(b);
    EXPECT_TRUE(Run("{Down}{Space}{Down}{Space}{Esc}").Message.empty());
    EXPECT_TRUE(BeepEnabled);
    EXPECT_TRUE(ExtendedLines);
    EXPECT_TRUE(ColourMode);
    Block want = b;
    // 0xA6 with bits 3 and 4 added (0x08 + 0x10) gives 0xBE; bits 1, 2, 5 and 7 are carried over.
    want[3] = 0xBE;
    EXPECT_EQ(ReadFileBytes("SETUP.GX1"), want);
}

TEST_F(OptionsTest, MonochromeRedrawsTheTitleBarAndBothMenus) {
    Start(PatternBlock(0x00));
    EXPECT_EQ(AttrAt(6, 4), 0x31);  // the main menu in the Ocean palette
    EXPECT_TRUE(Run("{Down}{Down}{Down}{Space}{Esc}").Message.empty());
    EXPECT_FALSE(ColourMode);
    EXPECT_EQ(std::memcmp(Palette, MonoPalette, PaletteSize), 0);
    EXPECT_EQ(ScreenText(38, 1, 9), " Grapplex") << ScreenDump();
    EXPECT_EQ(AttrAt(38, 1), MonoPalette[DesktopAttrIx]);
    // The Configuration menu starts at column 12, so only columns 6 to 11 of the main menu's title
    // can be seen.
    EXPECT_EQ(ScreenText(6, 4, 6), "MAIN M");  // the Configuration menu covers the rest
    EXPECT_EQ(AttrAt(6, 4), MonoPalette[MenuAttrIx]);
    EXPECT_NE(ScreenDump().find("CONFIGURATION"), std::string::npos);
    EXPECT_EQ(CurrentWindow, 2);
    EXPECT_EQ(WindowTable[2].Menu.Selected, 2) << "Options still under the bar";
    EXPECT_EQ(AttrAt(5, 9), MonoPalette[MenuBarAttrIx]) << "Configuration on the main menu";
    EXPECT_EQ(AttrAt(5, 8), MonoPalette[MenuAttrIx]);
    EXPECT_EQ(ReadFileBytes("SETUP.GX1")[3], 0x01);
}

TEST_F(OptionsTest, ColourComesBackWithTheSavedPaletteEvenOnAMonochromeDisplay) {
    // The block asks for monochrome with palette 3 saved. Palette numbers count from 1 and the
    // table from 0, so turning monochrome off must bring in ColourPalettes[2].
    Start(PatternBlock(0x01, 3), false);
    EXPECT_EQ(std::memcmp(Palette, MonoPalette, PaletteSize), 0);
    EXPECT_TRUE(Run("{Down}{Down}{Down}{Space}{Esc}").Message.empty());
    EXPECT_TRUE(ColourMode);
    EXPECT_EQ(std::memcmp(Palette, ColourPalettes[2], PaletteSize), 0);  // Red Alert
    EXPECT_EQ(AttrAt(6, 4), ColourPalettes[2][MenuAttrIx]);
    EXPECT_EQ(ReadFileBytes("SETUP.GX1")[3], 0x00);
}

TEST_F(OptionsTest, TheSchoolNameIsStoredAsACountedString) {
    const Block b = PatternBlock(0x10);
    Start(b);
    // Esc straight after typing still stores the name: in this field leaving counts as accepting.
    EXPECT_TRUE(Run("{CtrlL}Central High{Esc}").Message.empty());
    Block want = b;
    // The whole field is cleared first, because the bytes behind a shorter name are expected to be
    // zero and not remains of an older one.
    std::memset(&want[25], 0, 31);
    want[25] = 12;
    std::memcpy(&want[26], "Central High", 12);
    EXPECT_EQ(ReadFileBytes("SETUP.GX1"), want);
    EXPECT_EQ(GetSchoolName(), "Central High");
}

TEST_F(OptionsTest, TheBackupDirectoryMustExistAndGetsATrailingSlash) {
    std::filesystem::create_directory(Dir + "backup");
    const Block b = PatternBlock(0x10);
    Start(b);
    // The first path does not exist, so Enter sounds one 800 Hz tone and stays in the field. CtrlL
    // then clears the text, and the second path is accepted and gets its slash.
    EXPECT_TRUE(Run("{Down}{Down}{Down}{Down}/no/such/place{Enter}{CtrlL}" + Dir + "backup{Enter}{Esc}").Message.empty());
    EXPECT_EQ(HeadlessTones().size(), 1u);
    EXPECT_EQ(HeadlessTones()[0].Hz, 800);
    const std::string stored = Dir + "backup/";
    Block want = b;
    // The path with its slash must fit the field's 40 characters; a longer test directory would
    // make this copy run past the field.
    want[57] = static_cast<uint8_t>(stored.size());
    std::memcpy(&want[58], stored.data(), stored.size());
    EXPECT_EQ(ReadFileBytes("SETUP.GX1"), want);
    EXPECT_EQ(GetBackupDirectory(), stored);
}

TEST_F(OptionsTest, EscInTheBackupDirectoryKeepsTheOldOne) {
    Block b = PatternBlock(0x10);
    std::memcpy(&b[57], "\x05/tmp/", 6);
    Start(b);
    ForgetFile();
    // Here Esc discards the typed text, unlike in the school name: a directory is taken only
    // through Enter, which checks that it exists.
    EXPECT_TRUE(Run("{Down}{Down}{Down}{Down}{CtrlL}/elsewhere{Esc}").Message.empty());
    EXPECT_FALSE(Saved());
    EXPECT_EQ(Current(), b);
}

// ---- hostile setup blocks --------------------------------------------------------------

TEST_F(OptionsTest, OverlongCountedStringsAreShownEmptyAndNothingBeyondThemIsTouched) {
    Block b = PatternBlock(0x10);
    // Taken at its word, a length of 200 would reach to byte 225, right across the backup
    // directory, so the form has to check it against the field's size.
    b[25] = 200;  // school name longer than its 30 characters
    std::memset(&b[26], 'S', 30);
    b[57] = 99;  // backup directory longer than its 40
    std::memset(&b[58], 'B', 40);
    Start(b);
    ForgetFile();
    Run("");
    EXPECT_EQ(ScreenText(33, 4, 30), std::string(30, ' '));
    EXPECT_EQ(ScreenText(33, 8, 40), std::string(40, ' '));
    // The first run was left waiting inside the form, so the block is loaded afresh before trying
    // how it is left.
    Start(b);
    ForgetFile();
    EXPECT_TRUE(Run("{Esc}").Message.empty());
    EXPECT_FALSE(Saved());  // a repair is no change of the user's
    Block want = b;
    std::memset(&want[25], 0, 31);  // the field left (the first) is stored empty
    want[57] = 0;                   // the other only loses its length
    EXPECT_EQ(Current(), want);
}

}  // namespace
