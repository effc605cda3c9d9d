// Menus: the window of a menu, hot letters, the selection keys and paging.
#include "screen/menus.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/headless.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/prompts.h"
#include "screen/windows.h"
#include "support/system_state.h"
#include "support/test_support.h"

namespace {

// In the Default palette: menu 0x4F, bar 0x0E, hot letters 0xBB.
struct MenusTest : ToolkitTest {

    static int Select(const std::string& keys) {
        KeyStream(keys);
        return MenuSelect();
    }

    static int Tones(int hz) {
        int n = 0;
        for (const ToneRecord& t : HeadlessTones()) n += t.Hz == hz;
        return n;
    }
};

const std::string Up = std::string("\0H", 2), Down = std::string("\0P", 2), Home = std::string("\0G", 2),
                  End = std::string("\0O", 2), PgUp = std::string("\0I", 2), PgDn = std::string("\0Q", 2),
                  F1 = std::string("\0;", 2), Right = std::string("\0M", 2), Enter = "\r", Esc = "\x1B";

std::string Times(const std::string& key, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += key;
    return s;
}

TEST_F(MenusTest, FitMenuComputesTheRectangle) {
    struct Case {
        const char* Name;
        MenuDef Def;
        int Left, Top, Right, Bottom;
    };
    std::vector<std::string> ten(10, "Item");
    Case cases[] = {
        {"main menu", MainMenu, 3, 3, 32, 13},
        {"palette menu: two pages, 15 rows, room for the page marks", PaletteMenu, 4, 4, 36, 18},
        {"database menu: its longest item", DatabaseMenu, 3, 3, 38, 14},
        {"near the right edge: shifted left",
         MenuDef{75, 3, 0, 0, "T", "F", {"abc"}}, 69, 3, 80, 9},
        {"near the bottom: shifted up",
         MenuDef{3, 20, 0, 0, "T", "F", {"a", "b", "c", "d", "e"}}, 3, 15, 12, 25},
        {"nine items: 15 rows", MenuDef{3, 3, 0, 0, "T", "F", std::vector<std::string>(9, "x")}, 3, 3, 12, 17},
        {"eight items: 14 rows", MenuDef{3, 3, 0, 0, "T", "F", std::vector<std::string>(8, "x")}, 3, 3, 12, 16},
        {"ten items: page marks beside the footer", MenuDef{3, 3, 0, 0, "T", MainMenu.Footer, ten}, 3, 3, 44, 17},
        {"a long title", MenuDef{3, 3, 0, 0, std::string(40, 'T'), "F", {"x"}}, 3, 3, 48, 9},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.Name);
        FitMenu(c.Def);
        EXPECT_EQ(c.Def.Left, c.Left);
        EXPECT_EQ(c.Def.Top, c.Top);
        EXPECT_EQ(c.Def.Right, c.Right);
        EXPECT_EQ(c.Def.Bottom, c.Bottom);
    }
}

TEST_F(MenusTest, SetMenuDrawsTheMainMenu) {
    SetMenu(MainMenu, MenuAttr(), FrameDoubleSingle);
    EXPECT_EQ(CurrentWindow, 1);
    EXPECT_EQ(CharAt(3, 3), 201);
    EXPECT_EQ(CharAt(32, 3), 187);
    EXPECT_EQ(CharAt(3, 5), 199);
    EXPECT_EQ(CharAt(32, 11), 182);
    EXPECT_EQ(CharAt(32, 13), 188);
    EXPECT_EQ(ScreenText(4, 4, 28), "  MAIN MENU                 ");
    EXPECT_EQ(ScreenText(4, 12, 28), "  Enter  Esc=Exit  F1=Help  ");
    const char* items[] = {"Database", "View Reports", "Print Reports", "Configuration", "About..."};
    for (int i = 0; i < 5; ++i) {
        std::string row = std::string("  ") + items[i];
        row.resize(28, ' ');
        EXPECT_EQ(ScreenText(4, 6 + i, 28), row);
        EXPECT_EQ(AttrAt(4, 6 + i), 0x4F);
        EXPECT_EQ(AttrAt(31, 6 + i), 0x4F);
    }
    // The shadow of the menu window.
    EXPECT_EQ(AttrAt(33, 3), 0x07);
    EXPECT_EQ(AttrAt(33, 4), 0x08);
    EXPECT_EQ(AttrAt(34, 14), 0x08);
    EXPECT_EQ(AttrAt(4, 14), 0x07);
}

TEST_F(MenusTest, HotLettersOfTheSystemMenus) {
    struct Case {
        MenuDef* Def;
        const char* Letters;
        const char* Positions;  // from 1, per item
    };
    const Case cases[] = {
        {&MainMenu, "DVPCA", "11111"},
        {&DatabaseMenu, "ENADVB", "121111"},
        {&ViewMenu, "YLIS", "1111"},
        {&PrintMenu, "YLIMSR", "111111"},
        {&ConfigurationMenu, "SOCP", "1111"},
        // Plum took P and Ocean O: Purple Haze takes its u, USA its S.
        {&PaletteMenu, "DORPAUSME", "111112211"},
        {&AboutMenu, "SAP", "111"},
        {&OutputDeviceMenu, "SP", "11"},
        {&SaveAndReturnMenu, "SR", "11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Def->Title);
        SetMenu(*c.Def, MenuAttr(), FrameDoubleSingle);
        const WindowSlot& w = WindowTable[CurrentWindow];
        for (size_t i = 0; i < std::strlen(c.Letters); ++i) {
            EXPECT_EQ(HotLetters[i + 1], c.Letters[i]) << "item " << i + 1;
            int p = c.Positions[i] - '0';
            int x = w.Left + p + 2, y = w.Top + 3 + static_cast<int>(i);
            EXPECT_EQ(AttrAt(x, y), 0x4B) << "item " << i + 1;
            EXPECT_EQ(AttrAt(x + 1, y), 0x4F) << "item " << i + 1;
            EXPECT_EQ(std::toupper(CharAt(x, y)), c.Letters[i]);
        }
        CloseWindow();
    }
}

TEST_F(MenusTest, ASecondItemWithTheSameLetterTakesItsNextFreeLetter) {
    MenuDef def{3, 3, 0, 0, "T", "F", {"Save", "Sort", "S. Tap", "sat", "So"}};
    SetMenu(def, MenuAttr(), FrameSingle);
    // Items on rows 6..10; the hot letter of position p in column p + 5.
    EXPECT_EQ(std::string(HotLetters + 1, 4), "SOTA");
    EXPECT_EQ(AttrAt(7, 7), 0x4B);  // the o of "Sort"
    EXPECT_EQ(AttrAt(6, 7), 0x4F);
    EXPECT_EQ(AttrAt(9, 8), 0x4B);  // "S. Tap" skips the full stop and the blank
    EXPECT_EQ(CharAt(9, 8), 'T');
    EXPECT_EQ(CharAt(7, 9), 'a');   // "sat" shows its letter in its own case
    EXPECT_EQ(AttrAt(7, 9), 0x4B);
    // "So" finds both its letters taken: it has no hot letter.
    EXPECT_EQ(HotLetters[5], '\0');
    for (int x = 4; x <= 13; ++x) EXPECT_EQ(AttrAt(x, 10), 0x4F) << x;
    EXPECT_EQ(Select("t"), 3);
    EXPECT_EQ(Select("A"), 4);
}

TEST_F(MenusTest, TheBarAndItsHotLetterWhileTheMenuWaits) {
    SetMenu(MainMenu, MenuAttr(), FrameDoubleSingle);
    UntilKeysRunOut([] { MenuSelect(); });
    EXPECT_EQ(AttrAt(4, 6), 0x0E);
    EXPECT_EQ(AttrAt(6, 6), 0x0B);  // light cyan on black under the bar
    EXPECT_EQ(AttrAt(7, 6), 0x0E);
    EXPECT_EQ(AttrAt(31, 6), 0x0E);
    EXPECT_EQ(AttrAt(6, 7), 0x4B);  // light cyan on red on a plain row
    EXPECT_EQ(AttrAt(7, 7), 0x4F);
    EXPECT_EQ(CurrentCursorShape(), CursorShape::Hidden);
}

TEST_F(MenusTest, SelectionKeys) {
    struct Case {
        std::string Keys;
        int Result;
        bool Plain;
    };
    const Case cases[] = {
        {Enter, 1, true},
        {Down + Down + Enter, 3, true},
        {Times(Down, 9) + Enter, 5, true},      // stops at the last item
        {Up + Enter, 1, true},                  // no wrap
        {Down + Up + Enter, 1, true},
        {End + Enter, 5, true},
        {End + Home + Enter, 1, true},
        {"p", 3, true},                          // a hot letter picks at once
        {"P", 3, true},
        {"c", 4, true},
        {"a", 5, true},
        {"x" + Enter, 1, true},                  // no item's letter: ignored
        {"7" + Down + Enter, 2, true},
        {Right + Enter, 1, true},
        {Down + Down + Esc, 0, true},
        {Down + F1, MenuHelpChoice, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Keys));
        SetMenu(MainMenu, MenuAttr(), FrameDoubleSingle);
        EXPECT_EQ(Select(c.Keys), c.Result);
        EXPECT_EQ(MenuKeyWasPlain, c.Plain);
        EXPECT_EQ(HeadlessPendingKeys(), 0u);
        EXPECT_EQ(CurrentCursorShape(), CursorShape::Normal);
        CloseWindow();
    }
}

TEST_F(MenusTest, HelpKeepsTheSelectionForTheNextRound) {
    SetMenu(MainMenu, MenuAttr(), FrameDoubleSingle);
    EXPECT_EQ(Select(Down + Down + F1), MenuHelpChoice);
    EXPECT_EQ(WindowTable[CurrentWindow].Menu.Selected, 3);
    EXPECT_EQ(AttrAt(4, 8), 0x0E);  // the selection stays highlighted
    EXPECT_EQ(Select(Enter), 3);
    EXPECT_EQ(Select(Down + Esc), 0);
    EXPECT_EQ(Select(Enter), 4);  // Esc left the selection where it was
}

TEST_F(MenusTest, OnePageMenusBeepOnPaging) {
    SetMenu(MainMenu, MenuAttr(), FrameDoubleSingle);
    EXPECT_EQ(Select(PgDn + PgUp + Down + Enter), 2);
    EXPECT_EQ(Tones(1000), 2);
    // No page marks on a menu of one page.
    EXPECT_EQ(ScreenText(4, 12, 28), "  Enter  Esc=Exit  F1=Help  ");
}

TEST_F(MenusTest, ThePaletteMenuHasTwoPages) {
    SetMenu(PaletteMenu, MenuAttr(), FrameDoubleSingle);
    // (4,4)-(36,18): items on rows 7..15, footer and page marks on row 17.
    EXPECT_EQ(ScreenText(7, 17, 15), "Enter  Esc=Exit");
    EXPECT_EQ(ScreenText(24, 17, 10), "      PgDn");
    EXPECT_EQ(ScreenText(7, 15, 9), "Emerald  ");

    EXPECT_EQ(Select(Times(Down, 12) + Enter), 9);  // Down stops at the page's last item
    EXPECT_EQ(Select(PgDn + Enter), 10);
    EXPECT_EQ(ScreenText(24, 17, 10), "PgUp      ");
    EXPECT_EQ(ScreenText(7, 7, 12), "Planet Earth");
    EXPECT_EQ(ScreenText(7, 8, 13), "Black & White");
    for (int y = 9; y <= 15; ++y) EXPECT_EQ(ScreenText(5, y, 31), std::string(31, ' ')) << "row " << y;
    EXPECT_EQ(HotLetters[10], 'P');  // page 1's P is forgotten on page 2
    EXPECT_EQ(HotLetters[11], 'B');

    EXPECT_EQ(Select(Times(Down, 4) + Enter), 11);
    EXPECT_EQ(Select(Home + End + Enter), 11);
    EXPECT_EQ(Select(Home + Up + Enter), 10);
    EXPECT_EQ(Select("d" + Enter), 10);  // D is on the other page
    EXPECT_EQ(Select("b"), 11);

    HeadlessTones().clear();
    EXPECT_EQ(Select(PgDn + Enter), 11);  // last page: only a beep
    EXPECT_EQ(Tones(1000), 1);
    EXPECT_EQ(Select(PgUp + Enter), 1);
    EXPECT_EQ(ScreenText(24, 17, 10), "      PgDn");
    EXPECT_EQ(Select(PgUp + End + Enter), 9);
    EXPECT_EQ(Tones(1000), 2);
}

TEST_F(MenusTest, ReenteringShowsThePageOfTheSelection) {
    SetMenu(PaletteMenu, MenuAttr(), FrameDoubleSingle);
    EXPECT_EQ(Select(PgDn + Down + Enter), 11);
    // An operation draws over the menu and goes away again.
    OpenFramedWindow(1, 1, 80, 25, FrameBlank);
    CloseWindow();
    UntilKeysRunOut([] { MenuSelect(); });
    EXPECT_EQ(ScreenText(7, 7, 12), "Planet Earth");
    EXPECT_EQ(ScreenText(7, 8, 13), "Black & White");
    EXPECT_EQ(AttrAt(7, 8), 0x0B);  // under the bar
    EXPECT_EQ(AttrAt(8, 8), 0x0E);
    EXPECT_EQ(AttrAt(7, 7), 0x4B);
    EXPECT_EQ(ScreenText(24, 17, 10), "PgUp      ");
}

TEST_F(MenusTest, SubMenusCascadeAndEachKeepsItsSelection) {
    SetMenu(MainMenu, MenuAttr(), FrameDoubleSingle);
    EXPECT_EQ(Select(Times(Down, 3) + Enter), 4);
    PlaceSubMenu(ConfigurationMenu);
    EXPECT_EQ(ConfigurationMenu.Left, 12);
    EXPECT_EQ(ConfigurationMenu.Top, 4);
    SetMenu(ConfigurationMenu, MenuAttr(), FrameDoubleSingle);
    EXPECT_EQ(CurrentWindow, 2);
    EXPECT_EQ(ScreenText(15, 5, 13), "CONFIGURATION");
    EXPECT_EQ(Select(Down + Enter), 2);
    EXPECT_EQ(Select(Enter), 2);
    CloseWindow();
    EXPECT_EQ(CurrentWindow, 1);
    EXPECT_EQ(AttrAt(10, 9), 0x0E);  // "Configuration" still under the bar
    EXPECT_EQ(Select(Enter), 4);
    // Opened again, a menu starts at its first item.
    PlaceSubMenu(ConfigurationMenu);
    SetMenu(ConfigurationMenu, MenuAttr(), FrameDoubleSingle);
    EXPECT_EQ(Select(Enter), 1);
}

TEST_F(MenusTest, NoFreeSlotStopsSetMenu) {
    HaltResult r = RunUntilHalt([] {
        for (int i = 1; i <= 9; ++i) OpenPlainWindow(1, 1, 80, 25);
        GotoXY(1, 20);
        SetMenu(MainMenu, MenuAttr(), FrameDoubleSingle);
    });
    ASSERT_TRUE(r.Halted);
    EXPECT_EQ(r.Code, 1);
    EXPECT_EQ(ScreenText(1, 20, 46), "SetMenu - All Windows used up, can't draw Menu");
    EXPECT_GE(HeadlessElapsedMs(), 3000u);
}

}  // namespace
