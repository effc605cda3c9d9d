// The items of the sub-menus: each runs its operation and comes back to its
// menu with the item still highlighted.
#include <gtest/gtest.h>

#include <string>

#include "screen/windows.h"
#include "shell_fixture.h"

namespace {

// From the banner into sub-menu `menu` with item `item` selected.
void KeysToItem(int menu, int item) {
    Keys(" ");
    for (int i = 1; i < menu; ++i) Key(ScanDown);
    PressEnter();
    for (int i = 1; i < item; ++i) Key(ScanDown);
}

// The sub-menu's item row (screen row 6 + item) shows the highlight bar
// (two cells clear of any hot letter).
bool SubItemHighlighted(int item) { return AttrAt(14, 6 + item) == 0x0E && AttrAt(20, 6 + item) == 0x0E; }

}  // namespace

struct ItemCase {
    int Menu, Item;
    const char* Shows;  // a text the operation's screen shows
};

void PrintTo(const ItemCase& c, std::ostream* os) { *os << "menu " << c.Menu << " item " << c.Item; }

class MenuItemTest : public ShellTest, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(MenuItemTest, RunsItsOperationAndReturnsToTheMenu) {
    const ItemCase& c = GetParam();
    WriteDataFiles();
    KeysToItem(c.Menu, c.Item);
    PressEnter();
    HaltResult shown = RunProgram();
    ASSERT_FALSE(shown.Halted) << shown.Message;
    EXPECT_NE(ScreenDump().find(c.Shows), std::string::npos) << ScreenDump();

    StartHeadless();
    KeysToItem(c.Menu, c.Item);
    HaltResult before = RunProgram();
    ASSERT_FALSE(before.Halted);
    std::string menu = ScreenDump();

    StartHeadless();
    KeysToItem(c.Menu, c.Item);
    PressEnter();
    PressEsc();
    HaltResult back = RunProgram();
    ASSERT_FALSE(back.Halted);
    EXPECT_EQ(ScreenDump(), menu);
    EXPECT_TRUE(SubItemHighlighted(c.Item));
    EXPECT_EQ(CurrentWindow, 2);
}

INSTANTIATE_TEST_SUITE_P(Items, MenuItemTest,
                         ::testing::Values(ItemCase{1, 2, "There are no wrestlers on the roster"}, ItemCase{1, 5, "ROSTER"}, ItemCase{2, 1, "YEAR-TO-DATE RECORDS"},
                                           ItemCase{2, 2, "LIFETIME RECORDS"},
                                           ItemCase{4, 1, "Enter Season Number:"},
                                           ItemCase{4, 2, "Configuration Options"}));
