// Attribute bytes as the terminal shows them: colour numbers, pairs, and the
// attributes of terminals with 16, 8 or no colours.
#include <gtest/gtest.h>

#include <set>

#include "platform/terminal.h"

namespace {

// curses colour numbers: 0 black, 1 red, 2 green, 3 yellow, 4 blue,
// 5 magenta, 6 cyan, 7 white; +8 bright.
TEST(TerminalColours, DosOrderBecomesAnsiOrder) {
    const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int dos = 0; dos < 16; ++dos) EXPECT_EQ(DosToAnsiColour(dos), ansi[dos]) << dos;
}

struct StyleCase {
    uint8_t Attr;
    int Fg, Bg;
    bool Bold, Blink, Reverse, Underline, Invisible;
};

void ExpectStyles(ColourDepth depth, std::initializer_list<StyleCase> cases) {
    for (const StyleCase& c : cases) {
        TerminalStyle s = StyleForAttr(c.Attr, depth);
        SCOPED_TRACE(testing::Message() << "attribute 0x" << std::hex << int(c.Attr));
        EXPECT_EQ(s.Fg, c.Fg);
        EXPECT_EQ(s.Bg, c.Bg);
        EXPECT_EQ(s.Bold, c.Bold);
        EXPECT_EQ(s.Blink, c.Blink);
        EXPECT_EQ(s.Reverse, c.Reverse);
        EXPECT_EQ(s.Underline, c.Underline);
        EXPECT_EQ(s.Invisible, c.Invisible);
    }
}

TEST(TerminalColours, SixteenColoursShowBrightForegroundsAsColours) {
    ExpectStyles(ColourDepth::Sixteen, {
        {0x07, 7, 0, false, false, false, false, false},
        {0x1F, 15, 4, false, false, false, false, false},   // white on blue
        {0x4E, 11, 1, false, false, false, false, false},   // yellow on red
        {0x30, 0, 6, false, false, false, false, false},    // black on cyan
        {0x6C, 9, 3, false, false, false, false, false},    // light red on brown
        {0xBB, 14, 14, false, false, false, false, false},  // blinking light cyan on cyan:
                                                            // a bright background, no blinking
        {0x00, 0, 0, false, false, false, false, false},
    });
}

// The blink bit on a terminal of 16 colours is the PC's with blinking
// switched off: the same text on the bright background, no blink attribute
// (many terminals do not blink); every cell without the bit keeps its colours.
TEST(TerminalColours, SixteenColoursShowTheBlinkBitAsABrightBackground) {
    for (int a = 0; a < 128; ++a) {
        SCOPED_TRACE(testing::Message() << "attribute 0x" << std::hex << a);
        TerminalStyle plain = StyleForAttr(static_cast<uint8_t>(a), ColourDepth::Sixteen);
        TerminalStyle blinking = StyleForAttr(static_cast<uint8_t>(a | 0x80), ColourDepth::Sixteen);
        EXPECT_EQ(plain.Fg, DosToAnsiColour(a & 15));
        EXPECT_EQ(plain.Bg, DosToAnsiColour(a >> 4));
        EXPECT_EQ(blinking.Fg, plain.Fg);
        EXPECT_EQ(blinking.Bg, DosToAnsiColour((a >> 4) | 8));
        EXPECT_FALSE(plain.Blink);
        EXPECT_FALSE(blinking.Blink);
    }
}

TEST(TerminalColours, EightColoursShowBrightForegroundsBold) {
    ExpectStyles(ColourDepth::Eight, {
        {0x07, 7, 0, false, false, false, false, false},
        {0x1F, 7, 4, true, false, false, false, false},
        {0x4E, 3, 1, true, false, false, false, false},
        {0x08, 0, 0, true, false, false, false, false},     // dark grey
        {0xF1, 4, 7, false, true, false, false, false},
    });
}

TEST(TerminalColours, MonochromeUsesReverseBoldAndUnderline) {
    ExpectStyles(ColourDepth::Mono, {
        {0x07, -1, -1, false, false, false, false, false},
        {0x0F, -1, -1, true, false, false, false, false},
        {0x70, -1, -1, false, false, true, false, false},
        {0x01, -1, -1, false, false, false, true, false},   // the underline attribute
        {0x00, -1, -1, false, false, false, false, true},
        {0x77, -1, -1, false, false, true, false, true},    // a light bar
        {0x1F, -1, -1, true, false, false, false, false},   // bright text on a dark colour
        {0x30, -1, -1, false, false, true, false, false},   // dark text on a light colour
        {0x87, -1, -1, false, true, false, false, false},
    });
}

// Every attribute has a pair of its own within what the terminal offers:
// with 16 colours pairs 1..128 (pair 0 stays the terminal's default colours),
// with 8 colours 0..63 with light grey on black as pair 0, the pair ncurses
// starts from.
TEST(TerminalColours, PairsAreDistinctAndWithinTheTerminal) {
    EXPECT_EQ(PairForAttr(0x07, ColourDepth::Eight), 0);
    EXPECT_EQ(PairForAttr(0x8F, ColourDepth::Eight), PairForAttr(0x07, ColourDepth::Eight))
        << "8 colours: bright and blink are attributes, not colours";
    std::set<int> sixteen, eight;
    for (int a = 0; a < 128; ++a) {
        int p16 = PairForAttr(static_cast<uint8_t>(a), ColourDepth::Sixteen);
        EXPECT_GE(p16, 1);
        EXPECT_LE(p16, 128);
        sixteen.insert(p16);
        EXPECT_EQ(PairForAttr(static_cast<uint8_t>(a | 0x80), ColourDepth::Sixteen), p16);
        if ((a & 0x08) == 0) {
            int p8 = PairForAttr(static_cast<uint8_t>(a), ColourDepth::Eight);
            EXPECT_GE(p8, 0);
            EXPECT_LT(p8, 64);
            eight.insert(p8);
        }
    }
    EXPECT_EQ(sixteen.size(), 128u);
    EXPECT_EQ(eight.size(), 64u);
}

TEST(TerminalColours, SgrOfTheScreenLeftBehind) {
    EXPECT_EQ(SgrForStyle(StyleForAttr(0x1F, ColourDepth::Sixteen), ColourDepth::Sixteen),
              "\033[0;97;44m");
    EXPECT_EQ(SgrForStyle(StyleForAttr(0x1F, ColourDepth::Eight), ColourDepth::Eight),
              "\033[0;37;44;1m");
    EXPECT_EQ(SgrForStyle(StyleForAttr(0xCE, ColourDepth::Sixteen), ColourDepth::Sixteen),
              "\033[0;93;101m");
    EXPECT_EQ(SgrForStyle(StyleForAttr(0x70, ColourDepth::Mono), ColourDepth::Mono), "\033[0;7m");
    EXPECT_EQ(SgrForStyle(StyleForAttr(0x01, ColourDepth::Mono), ColourDepth::Mono), "\033[0;4m");
}

}  // namespace
