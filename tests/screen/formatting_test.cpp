// Text, number and date formatting, and the clock line.
#include "screen/formatting.h"
#include "teamfiles/counted_string.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/headless.h"
#include "platform/screen_memory.h"
#include "screen/palettes.h"
#include "support/system_state.h"
#include "support/test_support.h"

namespace {

using Bytes = std::string;

// Each value is appended on its own, so a 0 stays inside the string, where a plain literal
// converted to a string would end at it.
Bytes B(std::initializer_list<int> values) {
    Bytes b;
    for (int v : values) b += static_cast<char>(v);
    return b;
}

// ---- seasons and numbers to text ------------------------------------------------------

TEST(Formatting, SeasonLabelsRunFromYearToNextYear) {
    EXPECT_EQ(SeasonLabel(0), "00-01");
    EXPECT_EQ(SeasonLabel(9), "09-10");
    EXPECT_EQ(SeasonLabel(92), "92-93");
    EXPECT_EQ(SeasonLabel(99), "99-00");
    // Every code is read back out of its own label: 9 gives "09-10", whose halves parse to 9 and
    // 10, and 99 wraps to "99-00". The size is asserted first because the cuts below rely on five
    // characters.
    for (int k = 0; k < 100; ++k) {
        std::string label = SeasonLabels[k];
        ASSERT_EQ(label.size(), 5u) << k;
        EXPECT_EQ(StrToInt(label.substr(0, 2)), k);
        EXPECT_EQ(label[2], '-');
        EXPECT_EQ(StrToInt(label.substr(3, 2)), (k + 1) % 100);
    }
}

// The table covers codes 0 to 99; a code on either side of it gives an empty text instead of
// reading past the table.
TEST(Formatting, SeasonCodeOutsideTheTableHasNoLabel) {
    EXPECT_EQ(SeasonLabel(100), "");
    EXPECT_EQ(SeasonLabel(-1), "");
    EXPECT_EQ(SeasonLabel(255), "");
}

TEST(Formatting, FormatIntRightAlignsWithoutCutting) {
    EXPECT_EQ(FormatInt(5, 2), " 5");
    EXPECT_EQ(FormatInt(123, 2), "123");
    EXPECT_EQ(FormatInt(-5, 4), "  -5");
    EXPECT_EQ(FormatInt(0, 0), "0");
    // The value is taken as a signed 16-bit number: 40000 - 65536 = -25536.
    EXPECT_EQ(FormatInt(40000, 0), "-25536") << "a 16-bit value";
}

TEST(Formatting, IntToTextKeepsAtMostTenCharacters) {
    EXPECT_EQ(IntToText(2147483647), "2147483647");
    // The lowest 32-bit value needs eleven characters with its sign, so the final 8 is lost. It is
    // written as a subtraction because 2147483648 does not fit an int literal.
    EXPECT_EQ(IntToText(-2147483647 - 1), "-214748364");
    EXPECT_EQ(IntToText(-7), "-7");
}

// The blanks go behind the number: 7 in width 3 leaves a gap of 2 and gets 3 blanks, 12 in width 2
// still gets one, and 1234 is already one over width 3, so it gets none.
TEST(Formatting, FormatIntPaddedAddsOneBlankMoreThanTheGap) {
    EXPECT_EQ(FormatIntPadded(7, 3), "7   ");
    EXPECT_EQ(FormatIntPadded(12, 2), "12 ");
    EXPECT_EQ(FormatIntPadded(1234, 3), "1234");
}

TEST(Formatting, RealToTextRoundsHalvesAwayFromZero) {
    struct Case {
        double R;
        int Width, Decimals;
        const char* Text;
    };
    // The doubles nearest 2.675, 1.005 and 0.15 lie slightly below the half, so rounding their
    // exact binary value would give 2.67, 1.00 and 0.1; the expected texts round the decimal value
    // as written. 2.5 gives 3, not the even neighbour 2, and -0.4 rounds to 0 without a minus
    // sign.
    const Case cases[] = {
        {6.25, 0, 1, "6.3"},         {100.0 / 16, 5, 1, "  6.3"},    {-6.25, 0, 1, "-6.3"},
        {200.0 / 3, 5, 1, " 66.7"},  {2.675, 0, 2, "2.68"},          {1.005, 0, 2, "1.01"},
        {0.15, 0, 1, "0.2"},         {0.004, 0, 2, "0.00"},          {0.5, 0, 0, "1"},
        {2.5, 3, 0, "  3"},          {-0.4, 0, 0, "0"},              {0.05, 0, 1, "0.1"},
        {3.0, 6, 3, " 3.000"},       {1234567.891, 0, 2, "1234567.89"},
        {123456789.0, 0, 2, "123456789."},  // at most 10 characters kept
    };
    for (const Case& c : cases)
        EXPECT_EQ(RealToText(c.R, c.Width, c.Decimals), c.Text) << c.R << ":" << c.Width << ":" << c.Decimals;
}

// ---- filling and cutting ---------------------------------------------------------------

TEST(Formatting, ReplicateStaysWithin255Characters) {
    EXPECT_EQ(Replicate("*", 5), "*****");
    EXPECT_EQ(Replicate("*", 300).size(), 255u);
    // Only whole copies are added: 127 pairs make 254 characters, and one more pair would pass
    // 255.
    EXPECT_EQ(Replicate("ab", 200).size(), 254u);
    EXPECT_EQ(Replicate("ab", 3), "ababab");
    EXPECT_EQ(Replicate("abc", 0), "");
    EXPECT_EQ(Replicate("", 9), "");
    EXPECT_EQ(Replicate("x", -3), "");
}

// A text longer than the width loses its end, not its front. Widths above 80 count as 80, for
// cutting as well as for filling.
TEST(Formatting, PadLeftFillsInFrontOrCuts) {
    EXPECT_EQ(PadLeft("abcdef", 3), "abc");
    EXPECT_EQ(PadLeft("7", 3, '0'), "007");
    EXPECT_EQ(PadLeft("ab", 2), "ab");
    EXPECT_EQ(PadLeft(std::string(90, 'z'), 85).size(), 80u);
    EXPECT_EQ(PadLeft("q", 100).size(), 80u);
}

// Unlike PadLeft, a text longer than the width stays whole; it is cut only at the limit of 80,
// which also caps the width asked for.
TEST(Formatting, PadRightFillsBehindAndNeverCutsBelow80) {
    EXPECT_EQ(PadRight("ab", 5, '.'), "ab...");
    EXPECT_EQ(PadRight("abcdef", 3), "abcdef");
    EXPECT_EQ(PadRight(std::string(100, 'z'), 90), std::string(80, 'z'));
    EXPECT_EQ(PadRight("", 200).size(), 80u);
}

// The characters just outside the letter ranges, the backquote and brace for a to z and the at
// sign and bracket for A to Z, catch a range check that is off by one.
TEST(Formatting, UpperAndLowerCaseOnlyChangeAsciiLetters) {
    EXPECT_EQ(UpperCase("abz{`AZ1"), "ABZ{`AZ1");
    EXPECT_EQ(UpperCase(B({0x81, 'e'})), B({0x81, 'E'}));
    EXPECT_EQ(LowerCase("ABZ[@az1"), "abz[@az1");
    EXPECT_EQ(LowerCase(B({0x9A, 'E'})), B({0x9A, 'e'}));
    EXPECT_EQ(LowerCase("\xC3\x89"), "\xC3\x89");  // UTF-8 bytes stay as they are
}

TEST(Formatting, ConcatLimitedCutsTheSecondText) {
    EXPECT_EQ(ConcatLimited("ab", "cd"), "abcd");
    // 250 characters leave room for 5 of the 9 that follow, up to the limit of 255.
    std::string joined = ConcatLimited(std::string(250, 'a'), "bcdefghij");
    EXPECT_EQ(joined, std::string(250, 'a') + "bcdef");
    EXPECT_EQ(ConcatLimited(std::string(300, 'a'), "b").size(), 255u);
}

// The one trim: TrimText, the stored fields, the exports and the imported
// sheets' cells all take the same bytes away.
TEST(Formatting, TrimTextRemovesBlanksTabsAndNuls) {
    // Blanks inside the text stay, and so do line ends and 0xFF bytes at its edges.
    const std::pair<std::string, std::string> table[] = {
        {B({' ', ' ', 'x', 9, 0}), "x"}, {B({0, 'a', ' ', 'b', 9}), "a b"}, {B({' ', 9, 0}), ""}, {"", ""},
        {"\r\nx\n", "\r\nx\n"}, {B({0xFF, 'x', 0xFF}), B({0xFF, 'x', 0xFF})}};
    for (const auto& [text, trimmed] : table) {
        EXPECT_EQ(TrimText(text), trimmed);
        EXPECT_EQ(TrimmedField(text), trimmed);
        EXPECT_EQ(TrimmedView(text), trimmed);
    }
}

// ---- text to numbers -------------------------------------------------------------------

TEST(Formatting, StrToIntSetsTheFirstBadPosition) {
    struct Case {
        const char* Text;
        int32_t Value;
        int Error;
    };
    // Error positions count from 1, and 0 means the whole text was read. A text that ends too
    // early reports the place after its end, so "-" gives 2. Leading blanks are skipped but a
    // trailing one is an error, and 2147483648 fails at its tenth digit, where it overflows. A
    // failed text has the value 0.
    const Case cases[] = {
        {"123", 123, 0},         {"  -45", -45, 0},        {"+7", 7, 0},
        {"12a", 0, 3},           {"", 0, 1},               {"-", 0, 2},
        {" 5 ", 0, 3},           {"2147483647", 2147483647, 0},
        {"-2147483648", -2147483647 - 1, 0},              {"2147483648", 0, 10},
        {"1.5", 0, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StrToInt(c.Text), c.Value) << '"' << c.Text << '"';
        // ValError belongs to the latest conversion, and a good one sets it back to 0, so it has
        // to be read before the next call.
        EXPECT_EQ(ValError, c.Error) << '"' << c.Text << '"';
    }
}

TEST(Formatting, StrToRealTakesFixedAndExponentForms) {
    struct Case {
        const char* Text;
        double Value;
        int Error;
    };
    // Digits may be missing on one side of the point, but not after an exponent letter: "1e" fails
    // at position 3, just behind its end. A bad tail drops the whole value, so "2.5x" gives 0 and
    // not 2.5.
    const Case cases[] = {
        {"3.5", 3.5, 0}, {" -1.25e2", -125.0, 0}, {"+2E-1", 0.2, 0}, {"7", 7.0, 0},
        {".5", 0.5, 0},  {"4.", 4.0, 0},          {"1e", 0.0, 3},    {"x", 0.0, 1},
        {"2.5x", 0.0, 4}, {"", 0.0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(StrToReal(c.Text), c.Value) << '"' << c.Text << '"';
        EXPECT_EQ(ValError, c.Error) << '"' << c.Text << '"';
    }
}

TEST(Formatting, ParseNumberFieldReadsDigitsFlagsAndPrefixes) {
    struct Case {
        const char* Text;
        int Pos, Len, Value;
    };
    // Pos counts from 1 and Len is an upper limit: "12345" from 2 for 3 gives 234, and "99" for 5
    // gives 99. Reading stops at the first character that does not fit, so "12a4" gives 12. A
    // start at 0 or behind the end gives 0.
    const Case cases[] = {
        {"12FE", 3, 2, 254}, {"x5", 1, 1, 0},    {"12a4", 1, 4, 12}, {"7", 1, 1, 7},
        {"0", 1, 1, 0},      {"12345", 2, 3, 234}, {"12", 5, 2, 0},  {"a12", 1, 3, 0},
        {"99", 1, 5, 99},    {"12", 0, 2, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseNumberField(c.Text, c.Pos, c.Len), c.Value)
            << '"' << c.Text << "\" " << c.Pos << "," << c.Len;
}

// ---- bits, hex, sums ---------------------------------------------------------------------

TEST(Formatting, HexAndBits) {
    EXPECT_EQ(HexByte(0x0A), "0A");
    EXPECT_EQ(HexByte(0xFF), "FF");
    EXPECT_EQ(HexByte(0x3C), "3C");
    EXPECT_TRUE(TestBit(0x10, 4));
    EXPECT_FALSE(TestBit(0x10, 3));
    // A byte has bits 0 to 7; a higher number tests as false, and setting it below changes
    // nothing, so b ends as 0x01 + 0x80 = 0x81.
    EXPECT_FALSE(TestBit(0xFF, 8));
    uint8_t b = 0x01;
    SetBit(b, 7);
    SetBit(b, 9);
    EXPECT_EQ(b, 0x81);
    EXPECT_EQ(SelectNibble(0xA7, true), 0x07);
    EXPECT_EQ(SelectNibble(0xA7, false), 0x0A);
}

// The sum is kept modulo 256: 0x80 + 0x80 = 256 gives 0, which the flag turns into 1. The count
// limits what is added, so the 9 is left out of 253, and an empty sum also becomes 1 with the
// flag.
TEST(Formatting, ByteSumWrapsAndCanBeKeptFromZero) {
    const uint8_t wrap[] = {0x80, 0x80};
    EXPECT_EQ(ByteSum(wrap, 2, false), 0);
    EXPECT_EQ(ByteSum(wrap, 2, true), 1);
    const uint8_t some[] = {1, 2, 250, 9};
    EXPECT_EQ(ByteSum(some, 3, false), 253);
    EXPECT_EQ(ByteSum(some, 0, true), 1);
}

// ---- packed digits and area codes -----------------------------------------------------------

TEST(Formatting, PackedDigitsBothWays) {
    // The second argument is the size in bytes, two digits to each. Digits are aligned to the
    // right, so three digits in two bytes get a leading 0, which unpacking keeps, as the five
    // digits in three bytes show.
    EXPECT_EQ(PackBcd(B({1, 2, 3}), 2), B({0x01, 0x23}));
    EXPECT_EQ(UnpackBcd(B({0x12, 0x3F})), B({1, 2, 3}));
    EXPECT_EQ(UnpackBcd(B({0x12, 0xFF})), B({1, 2}));
    EXPECT_EQ(UnpackBcd(B({0xF1, 0x23})), B({15, 1, 2, 3})) << "only trailing fillers drop";
    EXPECT_EQ(UnpackBcd(PackBcd(B({9, 8, 7, 6, 5}), 3)), B({0, 9, 8, 7, 6, 5}));
    // Both directions stop at 32 digits: 20 bytes would hold 40, and packing into 20 bytes yields
    // only 16.
    EXPECT_EQ(UnpackBcd(Bytes(20, 0x11)).size(), 32u);
    EXPECT_EQ(PackBcd(B({1}), 20).size(), 16u);
}

TEST(Formatting, DigitValuesAndDigitTexts) {
    EXPECT_EQ(DigitsToText(B({0, 4, 9})), "049");
    EXPECT_EQ(TextToDigits("5170"), B({5, 1, 7, 0}));
    EXPECT_EQ(DigitsToText(TextToDigits("8675309")), "8675309");
    EXPECT_EQ(DigitsToText(Bytes(40, 1)).size(), 32u);
    EXPECT_EQ(TextToDigits(std::string(40, '1')).size(), 32u);
}

// A code needs a first digit from 2 to 9 and a middle digit of 0 or 1, which is why 425 and 555
// are refused. A 0 does not survive the round trip: it packs to 0 and unpacks as 200.
TEST(Formatting, AreaCodes) {
    EXPECT_EQ(PackAreaCode(415), 125);
    EXPECT_EQ(UnpackAreaCode(125), 415);
    EXPECT_EQ(PackAreaCode(0), 0);
    EXPECT_EQ(UnpackAreaCode(0), 200);
    for (int n : {199, 920, 425, 555, 0}) EXPECT_FALSE(IsAreaCode(n)) << n;
    for (int n : {200, 201, 415, 510, 919, 812}) EXPECT_TRUE(IsAreaCode(n)) << n;
    // Every area code fits in a byte of 0..199 and comes back unchanged.
    for (int n = 200; n < 920; ++n) {
        if (!IsAreaCode(n)) continue;
        int packed = PackAreaCode(n);
        EXPECT_GE(packed, 0) << n;
        EXPECT_LT(packed, 200) << n;
        EXPECT_EQ(UnpackAreaCode(packed), n);
    }
}

// ---- writing at the cursor and the clock line -------------------------------------------------

struct ClockTest : ToolkitTest {
    // The clock line remembers what it last showed. Two tests here start at the same date and
    // second, so without the reset the later one could find its line left unwritten.
    void TearDown() override {
        ResetClock();
        HeadlessTest::TearDown();
    }
    static void At(int year, int month, int day, int hour, int minute, int second) {
        int dow = 0;  // worked out by the headless clock
        HeadlessSetDateTime(DosDateTime{year, month, day, dow, hour, minute, second, 0});
    }
};

TEST_F(ClockTest, HexByteAndLeadingZeroAreWrittenAtTheCursor) {
    TextAttr = 0x1E;
    GotoXY(3, 4);
    WriteHexByte(0xB7);
    WriteLeadingZero(7);
    WriteLeadingZero(12);
    EXPECT_EQ(ScreenText(3, 4, 6), "B70712");
    EXPECT_EQ(AttrAt(3, 4), 0x1E);
}

TEST_F(ClockTest, DateEndsAtColumn68AndTheTimeStartsAtColumn71) {
    At(1993, 1, 4, 9, 5, 0);
    TextAttr = 0x30;
    // A region and a cursor away from the clock line show that ShowClock writes by screen position
    // and puts both back afterwards.
    SetRegion(10, 10, 40, 20);
    GotoXY(5, 3);
    ShowClock();
    std::string date = "Monday, January 4, 1993";
    // The date is 23 characters long, so it starts at column 69 - 23 = 46 and ends at 68.
    EXPECT_EQ(ScreenText(69 - static_cast<int>(date.size()), 2, static_cast<int>(date.size())), date);
    EXPECT_EQ(ScreenText(71, 2, 9), " 9:05 am ");
    EXPECT_EQ(AttrAt(46, 2), DesktopAttr());
    EXPECT_EQ(AttrAt(75, 2), DesktopAttr());
    EXPECT_EQ(AttrAt(40, 2), DesktopAttr()) << "the cleared columns";
    EXPECT_EQ(AttrAt(69, 2), 0x07) << "columns 69 and 70 are not written";
    Region r = CurrentRegion();
    EXPECT_EQ(r.Left, 10);
    EXPECT_EQ(r.Top, 10);
    EXPECT_EQ(r.Right, 40);
    EXPECT_EQ(r.Bottom, 20);
    EXPECT_EQ(WhereX(), 5);
    EXPECT_EQ(WhereY(), 3);
    // The colour is not put back to the 0x30 set above, so a caller has to set TextAttr again
    // after ShowClock.
    EXPECT_EQ(TextAttr, BodyAttr());
}

TEST_F(ClockTest, ColonBlinksAndTheLineChangesAtMostOnceASecond) {
    At(1993, 1, 4, 9, 5, 0);
    ShowClock();
    EXPECT_EQ(ScreenText(71, 2, 9), " 9:05 am ");
    // Marks over the whole line reveal every write: a cell that still holds its mark was not
    // touched.
    for (int x = 40; x <= 80; ++x) ScreenCell(x, 2) = Cell{'#', 0x07};
    ShowClock();
    EXPECT_EQ(ScreenText(40, 2, 41), std::string(41, '#')) << "the same second";
    // An advance of 1000 ms would reach only 18 ticks, about 989 ms, and still be within the same
    // second.
    HeadlessAdvanceMs(1050);  // the clock moves with the timer's ticks: 19 of them, 1043.6 ms
    ShowClock();
    EXPECT_EQ(ScreenText(71, 2, 9), " 9 05 am ");
    EXPECT_EQ(ScreenText(40, 2, 29), std::string(29, '#')) << "the date only on a new day";
    HeadlessAdvanceMs(1000);
    ShowClock();
    EXPECT_EQ(ScreenText(71, 2, 9), " 9:05 am ");
}

TEST_F(ClockTest, TwelveHourForm) {
    struct Case {
        int Hour, Minute;
        const char* Text;
    };
    const Case cases[] = {
        {0, 0, "12:00 am "}, {0, 30, "12:30 am "}, {12, 30, "12:30 pm "}, {11, 59, "11:59 am "},
        {13, 45, " 1:45 pm "}, {23, 9, "11:09 pm "},
    };
    for (const Case& c : cases) {
        // The reset forces a full redraw with the colon showing, although the seconds are 10 in
        // every case.
        ResetClock();
        At(1995, 9, 15, c.Hour, c.Minute, 10);
        ShowClock();
        EXPECT_EQ(ScreenText(71, 2, 9), c.Text) << c.Hour << ":" << c.Minute;
    }
}

TEST_F(ClockTest, ANewDayRewritesTheDateAndClearsTheLongerOne) {
    At(1993, 9, 29, 23, 59, 59);
    ShowClock();
    // This date fills columns 40 to 68 exactly. The next day's is one character shorter, so column
    // 40 has to turn blank or the old W would remain.
    std::string longDate = "Wednesday, September 29, 1993";
    EXPECT_EQ(ScreenText(40, 2, 29), longDate);
    HeadlessAdvanceMs(1050);  // midnight, on the 19th tick of the timer
    ShowClock();
    EXPECT_EQ(ScreenText(40, 2, 29), " Thursday, September 30, 1993");
    // The colon changes with each redraw and does not follow the seconds: here second 0 is the
    // second drawing and has a blank, while a first drawing at second 0 shows the colon.
    EXPECT_EQ(ScreenText(71, 2, 9), "12 00 am ");
}

}  // namespace
