// The code page 437 table against an independent source, and the UTF-8
// conversions of the terminal backend.
#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <set>
#include <string>

#include "platform/terminal_cp437.h"
#include "support/iconv_cp437.h"

namespace {

// The glyphs a PC shows for 0x01-0x1F, and the house at 0x7F.
const char32_t LowGlyphs[] = U"☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";

TEST(Cp437Table, PrintableHalvesMatchIconv) {
    ASSERT_EQ(IconvCp437('A'), U'A') << "iconv has no CP437";
    for (int b = 0x20; b <= 0xFF; ++b) {
        if (b == 0x7F) continue;
        EXPECT_EQ(Cp437ToUnicode[b], IconvCp437(static_cast<unsigned char>(b))) << "byte " << b;
    }
}

TEST(Cp437Table, ControlPositionsAreTheirGlyphs) {
    EXPECT_EQ(Cp437ToUnicode[0], U' ');
    for (int b = 1; b < 0x20; ++b) EXPECT_EQ(Cp437ToUnicode[b], LowGlyphs[b - 1]) << "byte " << b;
    EXPECT_EQ(Cp437ToUnicode[0x7F], U'⌂');
    EXPECT_EQ(Cp437ToUnicode[0xFF], U'\u00A0');
}

// No cell can send a control character, and every glyph takes one column.
TEST(Cp437Table, EveryGlyphIsOnePrintableColumn) {
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    std::set<char32_t> seen;
    for (int b = 0; b < 256; ++b) {
        char32_t u = Cp437ToUnicode[b];
        EXPECT_FALSE(u < 0x20 || (u >= 0x7F && u < 0xA0)) << "byte " << b;
        EXPECT_EQ(wcwidth(static_cast<wchar_t>(u)), 1) << "byte " << b;
        if (b != 0) {
            EXPECT_TRUE(seen.insert(u).second) << "byte " << b << " repeats a glyph";
        }
    }
}

TEST(Cp437Table, TypedCharactersComeBack) {
    for (int b = 0x80; b <= 0xFF; ++b) EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode[b]), b) << b;
    struct Case {
        char32_t Typed;
        int Byte;
    };
    const Case cases[] = {
        {U'a', 'a'}, {U' ', ' '}, {U'~', '~'}, {U'é', 0x82}, {U'½', 0xAB}, {U'ß', 0xE1},
        {U'\u00A0', 0xFF},
        // not in the code page, or glyphs of the control positions (which
        // would read as Ctrl keys), or controls
        {U'€', -1}, {U'☺', -1}, {U'⌂', -1}, {U'\x7F', -1}, {U'\x1B', -1}, {U'\u0085', -1},
        {U'日', -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UnicodeToCp437(c.Typed), c.Byte) << static_cast<uint32_t>(c.Typed);
}

TEST(Cp437Line, ControlsMoveGlyphsShowTheBellIsLeftOut) {
    const std::string text("A\r\n\b\x07\x01\x1B\x00\xC9\xCD\xBB", 11);
    EXPECT_EQ(Cp437LineToUtf8(text.data(), static_cast<int>(text.size())),
              "A\r\n\b☺← ╔═╗");
}

TEST(Utf8, DecodesAndRejects) {
    struct Case {
        std::string Bytes;
        int Used;
        char32_t Char;
    };
    const Case cases[] = {
        {"a", 1, U'a'},
        {"\xC3\xA9", 2, U'é'},
        {"\xE2\x94\x80", 3, U'─'},
        {"\xF0\x9F\x98\x80", 4, U'\U0001F600'},
        {"\xC3", 0, 0},          // more bytes needed
        {"\xE2\x94", 0, 0},
        {"\x80", 1, 0xFFFD},     // a continuation byte alone
        {"\xC3" "a", 1, 0xFFFD},  // a lead byte without its continuation
    };
    for (const Case& c : cases) {
        char32_t ch = 0;
        int used = DecodeUtf8(reinterpret_cast<const unsigned char*>(c.Bytes.data()),
                              static_cast<int>(c.Bytes.size()), &ch);
        EXPECT_EQ(used, c.Used) << c.Bytes;
        if (c.Used > 0) {
            EXPECT_EQ(ch, c.Char) << c.Bytes;
        }
    }
    std::string out;
    for (char32_t ch : {U'a', U'é', U'─', U'\U0001F600'}) AppendUtf8(out, ch);
    EXPECT_EQ(out, "aé─\U0001F600");
}

}  // namespace
