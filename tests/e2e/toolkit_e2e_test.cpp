// The window toolkit on a real terminal: nested windows, a menu and a
// question box of the toolkit demo, as a person sees them.
#include <gtest/gtest.h>

#include <string>

#include "pty_harness.h"

namespace {

// The Default palette: desktop 0x1F, dialog 0x1E, prompt 0x1B, menu 0x4F,
// bar 0x0E; a hot letter is light cyan on the row's background.
constexpr uint8_t Desktop = 0x1F, Dialog = 0x1E, Prompt = 0x1B, Menu = 0x4F, Bar = 0x0E,
                  HotOnMenu = 0x4B, HotOnBar = 0x0B;

PtyOptions WindowsDemo(const std::string& term) {
    PtyOptions o;
    o.Program = GX_TOOLKIT_DEMO;
    o.Args = {"windows"};
    o.Term = term;
    o.Unset = {"NO_COLOR", "ESCDELAY"};
    return o;
}

// The menu's items are on rows 7..10 from column 49 (their hot letter).
constexpr int ItemColumn = 49, FirstItemRow = 7;

bool BarIsOn(const PtySession& s, int item) {
    for (int i = 1; i <= 4; ++i)
        if (PtyCellDosAttr(s, ItemColumn + 1, FirstItemRow + i - 1) != (i == item ? Bar : Menu))
            return false;
    return true;
}

void ExpectBarOn(const PtySession& s, int item) {
    for (int i = 1; i <= 4; ++i) {
        int y = FirstItemRow + i - 1;
        SCOPED_TRACE(testing::Message() << "item " << i);
        EXPECT_EQ(PtyCellDosAttr(s, ItemColumn + 1, y), i == item ? Bar : Menu);
        EXPECT_EQ(PtyCellDosAttr(s, ItemColumn, y), i == item ? HotOnBar : HotOnMenu);
    }
}

void ExpectWindowsOnScreen(const PtySession& s) {
    // The desktop of light shade, the outer window double-framed, the inner
    // one single-framed, each in its colours.
    EXPECT_EQ(PtyCellChar(s, 1, 2), U'░');
    EXPECT_EQ(PtyCellDosAttr(s, 1, 2), Desktop);
    EXPECT_EQ(PtyCellChar(s, 3, 3), U'╔');
    EXPECT_EQ(PtyCellChar(s, 40, 3), U'╗');
    EXPECT_EQ(PtyCellChar(s, 3, 12), U'╚');
    EXPECT_EQ(PtyRowText(s, 4).substr(0, 22), "░░║ Outer window");
    EXPECT_EQ(PtyCellDosAttr(s, 5, 4), Dialog);
    EXPECT_EQ(PtyCellChar(s, 10, 8), U'┌');
    EXPECT_EQ(PtyCellChar(s, 50, 18), U'┘');
    EXPECT_EQ(PtyCellChar(s, 12, 9), U'I');
    EXPECT_EQ(PtyCellDosAttr(s, 12, 9), Prompt);
}

TEST(ToolkitOnTerminal, WindowsMenuAndQuestionBox) {
    PtySession s;
    ASSERT_TRUE(PtyStart(s, WindowsDemo("xterm-256color")));
    // The frame is complete when its last cell is there.
    ASSERT_TRUE(PtyWaitFor(s, [&] {
        return PtyScreenHas(s, "Esc-Exit") && PtyCellChar(s, 80, 25) == U'░';
    })) << PtyScreenText(s);
    ExpectWindowsOnScreen(s);
    EXPECT_EQ(PtyCellChar(s, 46, 4), U'╔');
    EXPECT_EQ(PtyCellChar(s, 46, 6), U'╟');
    EXPECT_EQ(PtyCellDosAttr(s, 46, 4), Menu);
    ExpectBarOn(s, 1);

    ASSERT_TRUE(PtySendKey(s, "kcud1"));
    ASSERT_TRUE(PtyWaitFor(s, [&] { return BarIsOn(s, 2); }));
    ExpectBarOn(s, 2);
    ASSERT_TRUE(PtySendKey(s, "kcuu1"));
    ASSERT_TRUE(PtyWaitFor(s, [&] { return BarIsOn(s, 1); }));
    ExpectBarOn(s, 1);

    PtySend(s, "\r");
    ASSERT_TRUE(PtyWaitForText(s, "Press \"Y\" or \"N\" to continue...")) << PtyScreenText(s);
    EXPECT_TRUE(PtyScreenHas(s, "Close both windows (Y/N)?"));
    EXPECT_FALSE(PtyScreenHas(s, "DEMO MENU")) << "the menu closed before the question";
    EXPECT_EQ(PtyCellChar(s, 20, 10), U'╔');
    EXPECT_EQ(PtyCellDosAttr(s, 20, 10), Dialog);

    PtySend(s, "n");
    ASSERT_TRUE(PtyWaitFor(s, [&] {
        return PtyScreenHas(s, "Item 1, answer N") && !PtyScreenHas(s, "Close both windows") &&
               PtyCellDosAttr(s, 30, 14) == Prompt;
    })) << PtyScreenText(s);
    // What the question box covered is back.
    EXPECT_EQ(PtyCellChar(s, 10, 12), U'│');
    EXPECT_EQ(PtyCellDosAttr(s, 30, 14), Prompt);

    PtySend(s, " ");
    ASSERT_TRUE(PtyWaitForExit(s));
    EXPECT_EQ(PtyExitCode(s), 0);
    EXPECT_FALSE(s.AltScreen);
    EXPECT_TRUE(s.CursorVisible);
    // The last screen stays in the terminal, one row up for the shell's
    // line: the toolkit's exit step closed the outer window (and with it
    // what the inner one drew over it); the rest of the inner window stays.
    EXPECT_FALSE(PtyScreenHas(s, "Item 1, answer N"));
    EXPECT_FALSE(PtyScreenHas(s, "Outer window"));
    EXPECT_EQ(PtyCellChar(s, 3, 2), U'░');
    EXPECT_EQ(PtyCellDosAttr(s, 3, 2), Desktop);
    EXPECT_EQ(PtyCellChar(s, 10, 17), U'└');
    EXPECT_EQ(PtyCellChar(s, 50, 17), U'┘');
    EXPECT_EQ(PtyCellChar(s, 50, 13), U'│');
    EXPECT_EQ(PtyCellDosAttr(s, 30, 17), Prompt);
    EXPECT_EQ(s.CursorY, 25);
}

// The "A" switch: 50 rows when the terminal has them, else 25.
TEST(ToolkitOnTerminal, FiftyRowsWhenAskedAndTheTerminalHasThem) {
    PtyOptions o = WindowsDemo("xterm-256color");
    o.Args = {"windows", "A"};
    o.Rows = 50;
    PtySession s;
    ASSERT_TRUE(PtyStart(s, o));
    ASSERT_TRUE(PtyWaitFor(s, [&] {
        return PtyScreenHas(s, "Esc-Exit") && PtyCellChar(s, 80, 50) == U'░';
    })) << PtyScreenText(s);
    EXPECT_EQ(PtyCellDosAttr(s, 1, 50), Desktop);

    PtyOptions small = o;
    small.Rows = 30;
    PtySession t;
    ASSERT_TRUE(PtyStart(t, small));
    ASSERT_TRUE(PtyWaitFor(t, [&] {
        return PtyScreenHas(t, "Esc-Exit") && PtyCellChar(t, 80, 25) == U'░';
    })) << PtyScreenText(t);
    EXPECT_EQ(PtyCellChar(t, 1, 26), U' ') << "only 25 rows are used";
    EXPECT_FALSE(PtyScreenHas(t, "Grapplex needs"));
}

// Without colours (NO_COLOR) the monochrome palette shows in reverse and
// bold, and no colour is sent.
TEST(ToolkitOnTerminal, NoColourShowsTheMonochromePalette) {
    PtyOptions o = WindowsDemo("xterm-256color");
    o.Unset = {"ESCDELAY"};
    o.Env = {{"NO_COLOR", "1"}};
    PtySession s;
    ASSERT_TRUE(PtyStart(s, o));
    ASSERT_TRUE(PtyWaitFor(s, [&] {
        return PtyScreenHas(s, "Esc-Exit") && PtyCellChar(s, 80, 25) != U' ';
    })) << PtyScreenText(s);
    for (int y = 1; y <= 25; ++y)
        for (int x = 1; x <= 80; ++x) {
            PtyCellStyle style = PtyCellStyleAt(s, x, y);
            ASSERT_TRUE(style.Fg == -1 && style.Bg == -1) << "colour at " << x << "," << y;
        }
    EXPECT_TRUE(PtyCellStyleAt(s, ItemColumn + 1, FirstItemRow).Reverse) << "the bar";
    EXPECT_FALSE(PtyCellStyleAt(s, ItemColumn + 1, FirstItemRow + 1).Reverse);
    EXPECT_TRUE(PtyCellStyleAt(s, ItemColumn, FirstItemRow + 1).Bold) << "a hot letter";
    EXPECT_TRUE(PtyScreenHas(s, "DEMO MENU"));
    PtySend(s, "\033");
    ASSERT_TRUE(PtyWaitForExit(s));
    EXPECT_EQ(PtyExitCode(s), 0);
}

}  // namespace
