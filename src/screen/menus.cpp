// Menus: vertical pick lists in a divided window.
//
// Inside a menu window: row 1 frame, row 2 the title at column 4, row 3 a
// divider, rows 4..12 up to nine items of the visible page, row Height - 2 a
// divider, row Height - 1 the footer (and the page marks), the last row frame.
// Each item shows two blanks, its text and blanks up to the right frame; one
// letter of it, its hot letter, picks it with one key.
#include "screen/menus.h"

#include <algorithm>

#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/prompts.h"
#include "screen/windows.h"

// Sizes, draws and runs pick lists. SetMenu claims a free window slot, fits the definition to the
// screen, copies it into the slot's MenuState and draws the first page; MenuSelect then moves the
// bar until Enter, Esc, F1 or a hot letter ends the loop. Drawing works on the menu of
// CurrentWindow in the colour TextAttr holds. It also fills HotLetters, indexed by item number
// from 1, which the key handling reads, so a page must be drawn before its letters can pick.
char HotLetters[47];
uint8_t LastMenuChoice = 0;
bool MenuKeyWasPlain = false;

namespace {

constexpr size_t MaxTitle = 60, MaxFooter = 25, MaxItem = 60, MaxItems = 36;
constexpr int ItemsPerPage = 9;
// The menu definitions below copy these strings while the program starts, in the order of the
// file, so both must stay above them.
const std::string MenuFooter = "Enter  Esc=Exit  F1=Help";
const std::string ShortFooter = "Enter  Esc=Exit";

int ItemCount(const MenuDef& def) { return static_cast<int>(std::min(def.Items.size(), MaxItems)); }

int TextLength(const std::string& text, size_t max) { return static_cast<int>(std::min(text.size(), max)); }

char AsciiUpper(uint8_t c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c); }

bool IsLetterOrDigit(uint8_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

MenuState& CurrentMenu() { return WindowTable[CurrentWindow].Menu; }

// Item n is the palette that ApplyPalette(n) loads, as both follow the order of PaletteNames.
std::vector<std::string> PaletteItems() {
    return std::vector<std::string>(PaletteNames, PaletteNames + PaletteCount);
}

// The first letter of the item's text that no earlier item of the visible
// page took, skipping blanks and full stops; item 1 of the menu takes its
// first character. Returns the position from 1, or 0 when none is free.
int HotLetterPosition(const std::string& text, int item) {
    if (text.empty()) return 0;
    if (item == 1) return 1;
    for (size_t p = 0; p < text.size(); ++p) {
        char up = AsciiUpper(static_cast<uint8_t>(text[p]));
        if (up == ' ' || up == '.') continue;
        // Searches entries 1 to item - 1 only, so redrawing an item finds the same letter again.
        // In DatabaseMenu item 1 takes E, so "Enter Dual Meet" gets N and the result is 2.
        if (std::find(HotLetters + 1, HotLetters + item, up) == HotLetters + item)
            return static_cast<int>(p) + 1;
    }
    return 0;
}

void DrawPageMarks(const MenuState& m) {
    if (m.Count <= ItemsPerPage) return;
    // The blanks wipe a mark left by the page shown before. The ten characters end two columns
    // short of the right frame.
    WriteAt(m.Right - m.Left - 11, m.Bottom - m.Top, m.PageTop > 1 ? "PgUp  " : "      ");
    WriteText(m.PageTop + 8 < m.Count ? "PgDn" : "    ");
}

void DrawSelection(bool plain) {
    TextAttr = plain ? MenuAttr() : MenuBarAttr();
    DrawMenuItem(CurrentMenu().Selected, plain);
}

// A letter or digit picks the item of the visible page whose hot letter it is.
bool PickByHotLetter(MenuState& m, uint8_t key) {
    if (!IsLetterOrDigit(key)) return false;
    char up = AsciiUpper(key);
    // The last page may be short: with 11 items and PageTop 10, only items 10 and 11 are searched.
    int last = std::min(m.PageTop + ItemsPerPage - 1, static_cast<int>(m.Count));
    for (int i = m.PageTop; i <= last; ++i)
        if (HotLetters[i] == up) {
            m.Selected = i;
            return true;
        }
    return false;
}

// Callers check first that the page exists. The page is drawn in the current TextAttr, which
// DrawSelection(true) has just set to the menu colour.
void TurnPage(MenuState& m, int delta) {
    m.PageTop += delta;
    m.Selected = m.PageTop;
    DrawMenuPage();
}

// One key of the selection loop; true when the selection is done.
bool ActOnKey(MenuState& m) {
    // Extended keys are handled apart because their scan codes share KeyCode with plain
    // characters. Up and Down stop at the ends of the visible page; only PgUp and PgDn change it.
    if (ExtendedKey) {
        switch (KeyCode) {
            case ScanUp:
                if (m.Selected > m.PageTop) --m.Selected;
                return false;
            case ScanDown:
                if (m.Selected < m.Count && m.Selected < m.PageTop + 8) ++m.Selected;
                return false;
            case ScanHome:
                m.Selected = m.PageTop;
                return false;
            case ScanEnd:
                // A short last page ends at Count: with 11 items and PageTop 10, 18 is too far and
                // item 11 is taken.
                m.Selected = m.PageTop + 8 <= m.Count ? m.PageTop + 8 : m.Count;
                return false;
            case ScanPgUp:
                if (m.PageTop > 1) TurnPage(m, -ItemsPerPage);
                else WrongKeyBeep();
                return false;
            case ScanPgDn:
                if (m.PageTop + 8 < m.Count) TurnPage(m, ItemsPerPage);
                else WrongKeyBeep();
                return false;
            case ScanF1:
                return true;
            default:
                return false;
        }
    }
    if (KeyCode == KeyEnter || KeyCode == KeyEsc) return true;
    return PickByHotLetter(m, KeyCode);
}

}  // namespace

MenuDef MainMenu{3, 3, 0, 0, "MAIN MENU", MenuFooter,
                 {"Database", "View Reports", "Print Reports", "Configuration", "About..."}};
MenuDef DatabaseMenu{3, 3, 0, 0, "DATABASE", MenuFooter,
                     {"Enter Match Statistics", "Enter Dual Meet", "Add Wrestler to Roster",
                      "Delete Wrestler from Roster", "View Roster", "Backup and Restore"}};
MenuDef ViewMenu{15, 9, 0, 0, "VIEW REPORTS", MenuFooter,
                 {"Year-to-Date Records", "Lifetime Records", "Individual Statistics", "Season Summary", "Dual Meets",
                  "Opponents"}};
MenuDef PrintMenu{15, 9, 0, 0, "PRINT REPORTS", MenuFooter,
                  {"Year-to-Date Records", "Lifetime Records", "Individual Statistics", "Match Histories",
                   "Season Summary", "Roster", "Dual Meets", "Opponents"}};
MenuDef ConfigurationMenu{15, 8, 0, 0, "CONFIGURATION", MenuFooter,
                          {"Set Current Season", "Options", "Color Palettes", "Printer Selections",
                           "Scoring Rules"}};
MenuDef AboutMenu{3, 3, 0, 0, "ABOUT THE...", ShortFooter, {"Shareware Concept", "Author", "Program"}};
MenuDef OutputDeviceMenu{23, 8, 0, 0, "SELECT OUTPUT DEVICE", MenuFooter, {"Screen", "Printer"}};
MenuDef PaletteMenu{4, 4, 0, 0, "COLOR PALETTES", ShortFooter, PaletteItems()};
MenuDef BackupMenu{1, 2, 0, 0, "BACKUP AND RESTORE", ShortFooter,
                   {"Backup Database Files", "Restore Database Files"}};
MenuDef PrintHistoryMenu{30, 11, 0, 0, "PRINT HISTORY", MenuFooter,
                         {"Entire Career History", "Current Season History Only"}};
MenuDef SaveAndReturnMenu{25, 7, 0, 0, "SAVE AND RETURN", MenuFooter,
                          {"Save Changes and Return", "Return Without Saving Changes"}};

// Works out Right and Bottom from the texts, then shifts the whole box left or up until it fits
// the screen. MainMenu at 3, 3 needs column 24 for its items, 17 for its title and 32 for its
// footer, so Right is 32; five items give Bottom 13. The result is written into def, so a shifted
// Left or Top is the starting point of the next call.
void FitMenu(MenuDef& def) {
    int left = def.Left, top = def.Top;
    int right = left + 5;
    int count = ItemCount(def);
    for (int i = 0; i < count; ++i) right = std::max(right, left + 8 + TextLength(def.Items[i], MaxItem));
    right = std::max(right, left + 5 + TextLength(def.Title, MaxTitle));
    int footer = TextLength(def.Footer, MaxFooter);
    right = std::max(right, left + 5 + footer);
    // Room for the page marks: they start at column footer + 6 of the window, two blanks after the
    // footer, which begins at column 4.
    if (count > ItemsPerPage) right = std::max(right, left + 17 + footer);
    while (right > ScreenCols) --left, --right;
    // Nine items or more take the full page of nine rows; a shorter list gets a lower box.
    int bottom = count >= ItemsPerPage ? top + 14 : top + 5 + count;
    while (bottom > ScreenRows) --top, --bottom;
    def.Left = static_cast<uint8_t>(std::max(left, 1));
    def.Top = static_cast<uint8_t>(std::max(top, 1));
    def.Right = static_cast<uint8_t>(right);
    def.Bottom = static_cast<uint8_t>(bottom);
}

// Must run while the parent menu is still the current window, thus before SetMenu moves
// CurrentWindow to the new slot.
void PlaceSubMenu(MenuDef& def) {
    const WindowSlot& slot = WindowTable[CurrentWindow];
    // The limit keeps the sum from wrapping round in the byte; FitMenu then pulls the box back
    // onto the screen.
    def.Left = static_cast<uint8_t>(std::min(slot.Left + 9, 255));
    def.Top = static_cast<uint8_t>(slot.Top + 1);
    FitMenu(def);
}

void SetMenu(MenuDef& def, uint8_t attr, int style) {
    // Must come before CurrentWindow changes, while the window being left is still the current
    // one.
    SaveWindowCursor();
    int slot = 1;
    while (slot < WindowSlots && WindowTable[slot].Kind != WindowFree) ++slot;
    if (slot == WindowSlots) ToolkitStop("SetMenu - All Windows used up, can't draw Menu");
    CurrentWindow = slot;
    FitMenu(def);
    TextAttr = attr;

    MenuState& m = WindowTable[slot].Menu;
    // Clears what an earlier menu left in this slot.
    m = MenuState{};
    // Only the address is kept, so def must outlive the menu's use of the slot.
    m.Def = &def;
    m.Left = def.Left;
    m.Top = def.Top;
    m.Right = def.Right;
    m.Bottom = def.Bottom;
    m.Count = static_cast<uint8_t>(ItemCount(def));
    for (int i = 0; i < m.Count; ++i) m.Items[i] = def.Items[i].substr(0, MaxItem);
    m.Selected = 1;
    m.PageTop = 1;

    OpenDividedWindow(def.Left, def.Top, def.Right, def.Bottom, style);
    TextAttr = attr;
    WriteAt(4, 2, def.Title.substr(0, MaxTitle));
    WriteAt(4, WindowTable[slot].Height - 1, def.Footer.substr(0, MaxFooter));
    DrawMenuPage();
}

void DrawMenuPage() {
    // Letters of the page shown before must go, or they would count as taken in HotLetterPosition.
    std::fill(std::begin(HotLetters), std::end(HotLetters), '\0');
    const MenuState& m = CurrentMenu();
    // Runs past Count on a short page, so that DrawMenuItem blanks the rows the previous page
    // filled.
    for (int i = m.PageTop; i <= m.PageTop + 8; ++i) DrawMenuItem(i, true);
    DrawPageMarks(m);
}

// Draws in the current TextAttr and leaves it unchanged; plain chooses only the colour of the hot
// letter.
void DrawMenuItem(int item, bool plain) {
    const MenuState& m = CurrentMenu();
    const WindowSlot& slot = WindowTable[CurrentWindow];
    if (item < 1 || item >= static_cast<int>(sizeof HotLetters)) return;
    // Items 1, 10, 19 and 28 all fall on row 4, the first of their page.
    int row = (item - 1) % ItemsPerPage + 4;
    if (row > slot.Height - 3) return;
    int width = m.Right - m.Left + 1;
    if (item > m.Count) {
        WriteAt(2, row, std::string(std::max(width - 2, 0), ' '));
        return;
    }
    const std::string& text = m.Items[item - 1];
    WriteAt(2, row, "  " + text);
    // Fills up to the column before the right frame, so the bar spans the full width.
    WriteText(std::string(std::max(width - WhereX(), 0), ' '));

    int p = HotLetterPosition(text, item);
    if (p == 0) {
        HotLetters[item] = '\0';
        return;
    }
    char ch = text[p - 1];
    HotLetters[item] = AsciiUpper(static_cast<uint8_t>(ch));
    uint8_t rowAttr = TextAttr;
    // The low half of the attribute is the letter's colour on a plain row, the high half its
    // colour on the bar. With 0xBB, a plain row of 0x4F gives 0x4B and a bar of 0x0E gives 0x0B.
    uint8_t hot = plain ? (HotLetterAttr() & 0x0F) : (HotLetterAttr() >> 4);
    // The text starts at column 4, so position 1 is column 4.
    WriteAtColour(p + 3, row, std::string(1, ch), static_cast<uint8_t>((rowAttr & 0xF0) | hot));
    TextAttr = rowAttr;
}

void ShowMenuChoice(int item) {
    MenuState& m = CurrentMenu();
    m.Selected = item;
    // Integer division gives the first item of the page: item 11 gives 10 / 9 * 9 + 1 = 10.
    int pageTop = (item - 1) / ItemsPerPage * ItemsPerPage + 1;
    if (pageTop != m.PageTop) {
        m.PageTop = pageTop;
        DrawMenuPage();
    }
    uint8_t attr = TextAttr;
    DrawSelection(false);
    TextAttr = attr;
}

// Returns the item number, 0 for Esc or MenuHelpChoice for F1; 99 cannot be an item, as a menu
// holds at most 36. The bar starts on the item selected last, so a menu shown again keeps its
// place.
uint8_t MenuSelect() {
    HideCursor();
    TextAttr = MenuAttr();
    MenuState& m = CurrentMenu();
    if (m.Count > 0) m.Selected = std::clamp(m.Selected, 1, static_cast<int>(m.Count));
    m.PageTop = (m.Selected - 1) / ItemsPerPage * ItemsPerPage + 1;
    DrawMenuPage();
    for (;;) {
        DrawSelection(false);
        ReadKeyEx();
        // The bar is taken off before ActOnKey moves Selected, since DrawSelection knows only the
        // present item.
        DrawSelection(true);
        if (ActOnKey(m)) break;
    }
    // Leaves the bar on the chosen item after the loop has wiped it.
    DrawSelection(false);
    uint8_t result = static_cast<uint8_t>(m.Selected);
    if (!ExtendedKey && KeyCode == KeyEsc) result = 0;
    if (ExtendedKey && KeyCode == ScanF1) result = MenuHelpChoice;
    // False only after F1, the one extended key that ends the loop.
    MenuKeyWasPlain = !ExtendedKey;
    LastMenuChoice = result;
    ShowCursor();
    return result;
}
