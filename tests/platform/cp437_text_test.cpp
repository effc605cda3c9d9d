// The code page 437 table against an independent source, and the UTF-8
// conversions of the terminal backend.
#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <set>
#include <string>

#include "platform/cp437_text.h"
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
        // overlong forms, surrogates and values past U+10FFFF are refused whole
        {"\xC0\xAF", 2, 0xFFFD},          // "/" in two bytes
        {"\xC1\xBF", 2, 0xFFFD},
        {"\xE0\x80\xAF", 3, 0xFFFD},      // "/" in three
        {"\xE0\x9F\xBF", 3, 0xFFFD},      // U+07FF in three
        {"\xF0\x80\x80\xAF", 4, 0xFFFD},  // "/" in four
        {"\xF0\x8F\xBF\xBF", 4, 0xFFFD},  // U+FFFF in four
        {"\xED\xA0\x80", 3, 0xFFFD},      // U+D800, a high surrogate
        {"\xED\xBF\xBF", 3, 0xFFFD},      // U+DFFF, a low surrogate
        {"\xF4\x90\x80\x80", 4, 0xFFFD},  // U+110000
        {"\xF8\x88\x80\x80", 1, 0xFFFD},  // a five-byte lead
        // the edges that are characters
        {"\xC2\x80", 2, 0x80},
        {"\xE0\xA0\x80", 3, 0x800},
        {"\xED\x9F\xBF", 3, 0xD7FF},
        {"\xEE\x80\x80", 3, 0xE000},
        {"\xF0\x90\x80\x80", 4, 0x10000},
        {"\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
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

// A whole text: valid, another code page's (bytes that cannot be UTF-8), or
// the shape of UTF-8 with a forbidden form; only valid text is stored.
TEST(Utf8, TextsAreValidNotUtf8OrForbidden) {
    struct Case {
        std::string Text;
        Utf8Check Check;
        bool Stored;  // Utf8ToCp437 takes it
    };
    const Case cases[] = {
        {"Jos\xC3\xA9 N\xC3\xBA\xC3\xB1" "ez", Utf8Check::Valid, true},
        {"", Utf8Check::Valid, true},
        {"Jos\xE9", Utf8Check::NotUtf8, false},             // Windows-1252
        {"caf\xC3", Utf8Check::NotUtf8, false},             // cut short
        {"a\xC0\xAF" "b", Utf8Check::Forbidden, false},      // overlong
        {"\xE9 and \xC0\xAF", Utf8Check::Forbidden, false},  // forbidden wins
        {"x\xED\xA0\x80", Utf8Check::Forbidden, false},      // surrogate
        {"\xF4\x90\x80\x80", Utf8Check::Forbidden, false},
        {"\xE6\x97\xA5", Utf8Check::Valid, false},          // valid, not in the code page
        {"tab\there", Utf8Check::Valid, false},             // a control character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(static_cast<int>(CheckUtf8(c.Text)), static_cast<int>(c.Check));
        EXPECT_EQ(ValidUtf8(c.Text), c.Check == Utf8Check::Valid);
        std::string stored;
        EXPECT_EQ(Utf8ToCp437(c.Text, stored), c.Stored);
    }
    std::string stored;
    ASSERT_TRUE(Utf8ToCp437("Jos\xC3\xA9 \xE2\x95\x94", stored));
    EXPECT_EQ(stored, "Jos\x82 \xC9");
}

// Stored text taken out as text: every control byte a blank, every other
// byte its glyph; on the screen the same bytes are pictures.
TEST(Cp437Text, ControlBytesAreBlanksInTextAndGlyphsOnTheScreen) {
    std::string stored("A\x01\x09\x0A\x1B\x7F\x82\xC9\xFF", 9);
    EXPECT_EQ(Cp437TextToUtf8(stored), "A     \xC3\xA9\xE2\x95\x94\xC2\xA0");
    EXPECT_EQ(Cp437TextToUtf8(std::string(1, '\0')), " ");
    for (int b = 0; b < 256; ++b) {
        const Utf8Glyph& g = Cp437TextGlyphs()[static_cast<size_t>(b)];
        std::string expected;
        AppendUtf8(expected, b < 0x20 || b == 0x7F ? U' ' : Cp437ToUnicode[b]);
        EXPECT_EQ(std::string(g.Bytes, g.Size), expected) << b;
    }
    EXPECT_EQ(Cp437PictureToUtf8(stored), "A\u263A\u25CB\u25D9\u2190\u2302\u00E9\u2554\u00A0")
        << "a picture of the screen or page shows the glyphs";
}

}  // namespace

// The width of a text is its characters, however many bytes each takes.
TEST(Utf8, WidthCountsCharacters) {
    const std::pair<const char*, size_t> table[] = {
        {"", 0}, {"Al", 2}, {"N\xC3\xBA\xC3\xB1" "ez", 5}, {"\xE2\x82\xAC", 1}, {"\xF0\x9F\x99\x82!", 2}};
    for (auto [text, width] : table) EXPECT_EQ(Utf8Width(text), width) << text;
}
