// Configuration > Color Palettes: the chooser and the redraw that follows it.
#include <gtest/gtest.h>

#include <vector>

#include "database/setup_file.h"
#include "screen/menus.h"
#include "screen/palettes.h"
#include "screen/windows.h"
#include "shell_fixture.h"

namespace {

// From the banner to the open palette chooser.
void KeysToTheChooser() {
    // The helper only queues keys, and nothing runs until RunProgram. The main menu opens on item
    // 1, so three Downs reach item 4, and two more in the Configuration menu reach its item 3.
    Keys(" ");
    for (int i = 0; i < 3; ++i) Key(ScanDown);
    PressEnter();  // Configuration
    Key(ScanDown);
    Key(ScanDown);
    PressEnter();  // Color Palettes
}

// The Configuration menu at (12,4)-(41,14), drawn in the menu attribute given.
void ExpectConfigurationMenu(uint8_t menuAttr) {
    // 201 and 188 are the double-line top left and bottom right corners of code page 437. Checking
    // two opposite corners pins both position and size: five items put the bottom border on row 4
    // + 5 + 5 = 14.
    EXPECT_EQ(CharAt(12, 4), 201) << ScreenDump();
    EXPECT_EQ(CharAt(41, 14), 188);
    EXPECT_EQ(ScreenText(15, 5, 13), "CONFIGURATION");
    EXPECT_EQ(AttrAt(15, 5), menuAttr);
    EXPECT_EQ(AttrAt(12, 4), menuAttr);
}

}  // namespace

TEST_F(ShellTest, TheChooserShowsTheElevenPalettesOnTwoPages) {
    WriteDataFiles();
    KeysToTheChooser();
    ASSERT_FALSE(RunProgram().Halted);
    // cascading from the Configuration menu: 9 columns right, 1 row down, 15 rows high
    EXPECT_EQ(CharAt(21, 5), 201) << ScreenDump();
    // The bottom left corner: a window 15 rows high from row 5 ends on row 5 + 15 - 1 = 19.
    EXPECT_EQ(CharAt(21, 19), 200);
    EXPECT_EQ(ScreenText(24, 6, 14), "COLOR PALETTES");
    const char* firstPage[] = {"Default", "Ocean", "Red Alert", "Plum", "Arizona", "Purple Haze",
                               "USA", "Midnight Blue", "Emerald"};
    // Page 1 holds nine names on rows 8 to 16, which leaves palettes 10 and 11 for page 2.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(ScreenText(24, 8 + i, static_cast<int>(std::string(firstPage[i]).size())), firstPage[i]);
    EXPECT_NE(ScreenRow(18).find("Enter  Esc=Exit"), std::string::npos);
    EXPECT_NE(ScreenRow(18).find("PgDn"), std::string::npos);

    // The first run has used up its keys, so page 2 is reached by a new run from the banner. The
    // data files written above are still in the directory.
    StartHeadless();
    KeysToTheChooser();
    Key(ScanPgDn);
    ASSERT_FALSE(RunProgram().Halted);
    EXPECT_EQ(ScreenText(24, 8, 12), "Planet Earth") << ScreenDump();
    EXPECT_EQ(ScreenText(24, 9, 13), "Black & White");
    EXPECT_NE(ScreenRow(18).find("PgUp"), std::string::npos);
}

TEST_F(ShellTest, AChosenPaletteIsSavedAndTheMenusAreDrawnAgainInItsColours) {
    WriteDataFiles();
    std::vector<uint8_t> before = ReadFileBytes("SETUP.GX1");
    KeysToTheChooser();
    Key(ScanDown);
    PressEnter();  // Ocean
    HaltResult result = RunProgram();
    ASSERT_FALSE(result.Halted) << result.Message;
    // ColourPalettes counts from 0 while the setup file counts from 1: Ocean is index 1 here and
    // is stored as 2.
    const uint8_t* ocean = ColourPalettes[1];
    std::vector<uint8_t> after = ReadFileBytes("SETUP.GX1");
    // The size is asserted, not just expected, because the next lines index byte 14.
    ASSERT_EQ(after.size(), 1024u);
    EXPECT_EQ(after[14], 2);
    // Putting the old palette number back lets one comparison cover the other 1023 bytes.
    after[14] = before[14];
    EXPECT_EQ(after, before) << "only the palette number changes";
    EXPECT_EQ(TextAttrAt(1, 1, 80), ocean[DesktopAttrIx]);
    EXPECT_EQ(AttrAt(60, 20), ocean[DesktopAttrIx]);
    EXPECT_EQ(AttrAt(6, 4), ocean[MenuAttrIx]);  // the main menu
    ExpectConfigurationMenu(ocean[MenuAttrIx]);
    // Row 17 lies within the chooser's rows 5 to 19 but below the Configuration menu, which ends
    // on row 14, so the desktop pattern shows here only once the chooser has gone.
    EXPECT_EQ(CharAt(30, 17), 176) << "the chooser is closed";
    EXPECT_EQ(AttrAt(30, 17), ocean[DesktopAttrIx]);
    EXPECT_EQ(CurrentWindow, 2) << "the Configuration menu is current";
}

TEST_F(ShellTest, AfterAPaletteChoiceEscLeavesTheConfigurationMenuForTheMainMenu) {
    WriteDataFiles();
    KeysToTheChooser();
    Key(ScanPgDn);
    PressEnter();  // Planet Earth, the first item of page 2
    PressEsc();
    ASSERT_FALSE(RunProgram().Halted);
    // Planet Earth follows the nine palettes of page 1, so it is number 10 in the file and index 9
    // in the table.
    const uint8_t* earth = ColourPalettes[9];
    EXPECT_EQ(ReadFileBytes("SETUP.GX1")[14], 10);
    EXPECT_EQ(CurrentWindow, 1);
    // Column 36 is inside the Configuration menu's columns 12 to 41 but right of the main menu's
    // frame, which ends at column 32. The desktop here shows that the sub-menu was removed.
    EXPECT_EQ(CharAt(36, 8), 176);
    EXPECT_EQ(AttrAt(36, 8), earth[DesktopAttrIx]);
    EXPECT_EQ(AttrAt(6, 4), earth[MenuAttrIx]);
}

TEST_F(ShellTest, AChosenPaletteSurvivesARestart) {
    WriteDataFiles();
    KeysToTheChooser();
    Keys("r");  // Red Alert by its hot letter
    ASSERT_FALSE(RunProgram().Halted);

    // WriteDataFiles is not called again, as that would replace the setup file whose saved palette
    // this run has to read.
    StartHeadless();
    Keys(" ");
    ASSERT_FALSE(RunProgram().Halted);
    EXPECT_EQ(PaletteNumber, 3);
    EXPECT_EQ(TextAttrAt(1, 1, 80), ColourPalettes[2][DesktopAttrIx]);
}

TEST_F(ShellTest, EscInTheChooserChangesNothing) {
    WriteDataFiles();
    WriteSetupFile(4, 0x10);
    std::vector<uint8_t> before = ReadFileBytes("SETUP.GX1");
    KeysToTheChooser();
    // The highlight is moved before Esc so that the test also shows that moving alone neither
    // saves nor recolours.
    Key(ScanDown);
    PressEsc();
    ASSERT_FALSE(RunProgram().Halted);
    EXPECT_EQ(ReadFileBytes("SETUP.GX1"), before);
    const uint8_t* plum = ColourPalettes[3];
    for (int i = 0; i < PaletteSize; ++i) EXPECT_EQ(Palette[i], plum[i]);
    ExpectConfigurationMenu(plum[MenuAttrIx]);
    // back in the Configuration menu with "Color Palettes" still highlighted
    EXPECT_EQ(AttrAt(20, 9), plum[MenuBarAttrIx]);
    EXPECT_EQ(CurrentWindow, 2);
}

TEST_F(ShellTest, InMonochromeModeTheChoiceIsSavedButTheMonochromePaletteStays) {
    WriteDataFiles();
    WriteSetupFile(1, 0x11);
    KeysToTheChooser();
    Key(ScanDown);
    PressEnter();  // Ocean
    ASSERT_FALSE(RunProgram().Halted);
    EXPECT_EQ(ReadFileBytes("SETUP.GX1")[14], 2);
    // The stored number and the palette in force part ways here: the file says 2, yet every entry
    // is still the monochrome one.
    for (int i = 0; i < PaletteSize; ++i) EXPECT_EQ(Palette[i], MonoPalette[i]);
    ExpectConfigurationMenu(MonoPalette[MenuAttrIx]);

    StartHeadless();
    // The run above stored palette 2, so the setup file is put back to palette 1 before the Esc
    // path is tried.
    WriteSetupFile(1, 0x11);
    KeysToTheChooser();
    PressEsc();
    ASSERT_FALSE(RunProgram().Halted);
    for (int i = 0; i < PaletteSize; ++i) EXPECT_EQ(Palette[i], MonoPalette[i]);
}
