// The About pages and the closing screen.
#include "reports/about_pages.h"

#include "platform/screen_memory.h"
#include "screen/formatting.h"
#include "screen/keyboard.h"
#include "screen/menus.h"
#include "screen/palettes.h"
#include "screen/prompts.h"
#include "screen/windows.h"

namespace {

// Shows three text pages behind a small menu, and the last screen of the program. DrawAboutSheet
// opens a saved window and draws the sheet; a page writes its text on it and ends in WaitAndClose,
// which waits for a key and closes that window. ShowAboutMenu loops over the menu and passes the
// product texts through to the program page. ShowExitScreen stands apart: it opens no window and
// draws after the start mode is restored.
const char* const ConceptLines[] = {
    "Shareware is a way of handing software from one user to the",
    "next: you get the whole program, try it on your own work, and",
    "decide for yourself whether it earns a place on your computer.",
    "Grapplex keeps that spirit. There is no registration number,",
    "no trial period and no locked feature: every screen, report",
    "and record book works from the first time you start it.",
    "",
    "If Grapplex serves your team well, tell other coaches about",
    "it. If something goes wrong or could work better, tell the",
    "people who look after it, so that next season's copy is a",
    "better one. And keep a backup of your data files: they hold",
    "every match your wrestlers have fought.",
};

struct AuthorLine {
    const char* Caption;
    const char* Detail;
};

const AuthorLine AuthorLines[] = {
    {"Written by", "the Grapplex developers"},
    {"Language", "C++20, for Linux terminals of 80 x 25 or more"},
    {"Data", "fixed-record .GX1 files in the team directory"},
    {"Help", "F1 on every menu and form"},
};

const int SheetRingLeft = 5;
const int SheetRingRight = 74;

// Each page calls this last. Its CloseWindow pairs with the OpenSavedWindow in DrawAboutSheet, so
// a page that returned without it would leave the sheet's window open.
void WaitAndClose() {
    ReadKeyEx();
    CloseWindow();
}

}  // namespace

void DrawAboutSheet() {
    OpenSavedWindow(1, 1, ScreenCols, ScreenRows);
    HideCursor();
    FillDesktop(DesktopAttr(), 176);
    TextAttr = BodyAttr();
    // The sheet covers columns 4 to 77; the ring strips at 5 to 7 and 74 to 76 leave one blank
    // column at either edge.
    ClearArea(4, 2, 77, ScreenRows - 1);
    for (int y = 2; y <= ScreenRows - 1; ++y) {
        bool even = y % 2 == 0;
        WriteAt(SheetRingLeft, y, even ? "O |" : "  |");
        WriteAt(SheetRingRight, y, even ? "| O" : "|  ");
    }
    TextAttr = KeyLabelAttr();
}

void ShowConceptPage() {
    DrawAboutSheet();
    WriteCentred(3, "The Shareware Concept");
    // Positions now count from this region's corner: column 1, row 1 of the text is screen column
    // 10, row 5.
    SetRegion(10, 5, 75, ScreenRows - 2);
    TextAttr = BodyAttr();
    int row = 1;
    for (const char* line : ConceptLines) WriteAt(1, row++, line);
    WaitAndClose();
}

void ShowAuthorPage() {
    DrawAboutSheet();
    WriteCentred(3, "The Author");
    int row = 5;
    for (const AuthorLine& line : AuthorLines) {
        TextAttr = KeyLabelAttr();
        // Captions fill columns 10 to 20, which keeps column 21 blank before the detail at 22.
        WriteAt(10, row, PadLeft(line.Caption, 11));
        TextAttr = BodyAttr();
        WriteAt(22, row, line.Detail);
        ++row;
    }
    WaitAndClose();
}

void ShowProgramPage(const std::string& title, const std::string& subtitle,
                     const std::string& notice, const std::string& version) {
    DrawAboutSheet();
    WriteCentred(3, "The Program");
    TextAttr = BodyAttr();
    // With 25 rows mid is 12, and the texts land on rows 9, 11, 14 and 15.
    int mid = ScreenRows / 2;
    WriteCentred(mid - 3, title + " " + subtitle);
    WriteCentred(mid - 1, "Version " + version);
    WriteCentred(mid + 2, notice);
    WriteCentred(mid + 3, MakerRightsLine);
    WaitAndClose();
}

void ShowAboutMenu(const std::string& title, const std::string& subtitle,
                   const std::string& notice, const std::string& version) {
    PlaceSubMenu(AboutMenu);
    SetMenu(AboutMenu, MenuAttr(), FrameDoubleSingle);
    for (;;) {
        uint8_t choice = MenuSelect();
        // Only choice 0 leaves the loop; after a page the menu asks again.
        if (choice == 0) break;
        if (choice == 1) ShowConceptPage();
        if (choice == 2) ShowAuthorPage();
        if (choice == 3) ShowProgramPage(title, subtitle, notice, version);
    }
    CloseWindow();
}

void ShowExitScreen(const std::string& title, const std::string& subtitle,
                    const std::string& notice, const std::string& version, uint8_t attr) {
    RestoreStartMode();
    TextAttr = attr;
    // The height is asked for after RestoreStartMode, so the region follows the display as it is
    // then, not ScreenRows.
    SetRegion(1, 1, ScreenCols, DisplayRows());
    ClearRegion();
    WriteCentred(2, title + " " + subtitle);
    WriteCentred(3, "Version " + version);
    WriteCentred(4, notice);
    WriteLineEnd();
    WriteLineEnd();
    ShowCursor();
}
