// The field types: for every type code, what a stored value loads and shows
// as, the prompt and input of its edit, and the bytes a typed entry stores;
// the load-time repairs, the read-only test, the prompt line and the bounds
// of the value buffer.
#include "forms/form_fields.h"

#include <cstring>

#include "forms_fixture.h"

using namespace forms_test;

namespace {

// The value sits in column 33 of row 4. Cases that expect a different column say so in ShowColumn:
// money starts at 32 so that its "$" stands before the digits.
const int ValueCol = 33, ValueRow = 4;
const size_t BufferSize = 64;

using Bytes = std::vector<uint8_t>;

// The bytes of a literal, embedded NULs included.
template <size_t N>
Bytes Str(const char (&s)[N]) {
    // N counts the terminating NUL, so N - 1 leaves just that one out. Str("Hi   \0") therefore
    // gives six bytes, the last of them the NUL that was written out.
    return Bytes(s, s + N - 1);
}
// For text built at run time, such as forty 'x' characters; the template takes literals only.
Bytes Str(const std::string& s) { return Bytes(s.begin(), s.end()); }
// The first argument is taken by value, so the caller's bytes stay as they were. Mostly used to
// put a length byte before text: Cat({5}, Str("Hello")) gives 5, 'H', 'e', 'l', 'l', 'o'.
Bytes Cat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Points the form globals at a private value buffer and a one-entry field table. A test calls
// Define and Store, then Load, then EditAndStore. The phases share EditText: the load leaves it,
// the edit changes it and the store turns it back into bytes.
struct FieldsTest : FormsTest {
    // 80 bytes in all, of which the form is told about the first 64.
    uint8_t Buffer[BufferSize + 16];  // guard bytes after the form's buffer
    FieldDef Fields[2];

    // The base set-up must run first: it resets the forms state and sets TextAttr itself, so the
    // globals are assigned after it.
    void SetUp() override {
        FormsTest::SetUp();
        // The guard value goes over the whole array first and the zeros over the first 64 bytes
        // second; the other way round the zeros would be lost.
        std::memset(Buffer, 0xEE, sizeof Buffer);
        std::memset(Buffer, 0, BufferSize);
        FieldTable = Fields;
        FieldCount = 1;
        ValueBuffer = Buffer;
        ValueBufferSize = BufferSize;
        ValueX = ValueCol;
        ValueY = ValueRow;
        TextAttr = Desktop;
    }

    // Describes the field under test without touching the buffer. What size means depends on the
    // type: the highest value for Number, the digit count for Digits, the bit number for YesNo.
    void Define(uint16_t type, uint16_t size, uint16_t offset = 0, uint8_t flags = 0) {
        Fields[0] = FieldDef{1, "Field", offset, type, size, 1, 1, 0, flags};
        Fields[1] = FieldDef{};
    }
    // Writes straight into the buffer, past the form code, and checks no bounds: offset plus
    // length must stay within the array. Bytes that are not given keep their earlier value.
    void Store(const Bytes& bytes, size_t offset = 0) { std::memcpy(Buffer + offset, bytes.data(), bytes.size()); }
    Bytes Stored(size_t n, size_t offset = 0) const { return Bytes(Buffer + offset, Buffer + offset + n); }
    // Runs the load and show phases only, so no key is needed. Repairs made by the load are
    // already in the buffer when this returns.
    void Load() { FieldAction(Buffer, Fields, 1, true, true, false, false); }
    // The keys are queued before the edit starts, because the edit takes its input from that
    // queue. They must include the key that ends the edit. There is no new load, so the edit works
    // on the EditText left by the last one.
    void EditAndStore(const std::string& keys) {
        Type(keys);
        FieldAction(Buffer, Fields, 1, false, false, true, true);
    }
    bool GuardIntact() const {
        for (size_t i = BufferSize; i < sizeof Buffer; ++i)
            if (Buffer[i] != 0xEE) return false;
        return true;
    }
};

// ---- one row per type ------------------------------------------------------------------

struct TypeCase {
    // Printed with each failed check, since all rows share one test body.
    const char* Name;
    uint16_t Type;
    // For YesNo this is a bit number: in 0x19 bit 3 is set, which loads "YES", and bit 1 is clear,
    // which loads "NO ". For Routing it is the lowest bit of a two-bit value: 0x89 with size 2
    // holds 2 in bits 2 and 3.
    uint16_t Size;
    // Bytes not listed are zero from SetUp. Word values have the low byte first: 0x28, 0x0A is
    // 0x0A28 = 2600, which is 130 times 20 for Weight20.
    Bytes Before;       // stored at offset 0
    // A std::string and not a char pointer, because PaddedText loads its NULs too and a pointer
    // would end at the first one.
    std::string Loaded;  // EditText after the load
    // Mostly ValueCol, but 32 for money, 70 for MacroCodes and 74 for KeypadChars.
    int ShowColumn;      // where the show phase writes
    // Its length decides how many cells are compared, so trailing blanks count: "34  " also checks
    // the two unused digit places.
    const char* Shown;
    const char* Prompt;
    // In the notation of Type. Some rows enter a refused value first: NumberFrom1 types 0 and
    // Enter, stays in the edit, and then takes 3.
    const char* Keys;
    // Checksum types list the sum as the last byte: CheckedDigits gives 3 + 4 + 5 + 6 = 18, and
    // CountedDigitChars adds the characters, 3 + 52 + 53 + 54 = 162. An empty CheckedFixedDigits,
    // whose sum is 0, stores 1.
    Bytes After;         // the first bytes after the store (as many as listed)
};

class EveryType : public FieldsTest, public ::testing::WithParamInterface<TypeCase> {};

// The loaded text and the display are checked before the edit, which changes both. The prompt is
// checked after it, because the edit phase writes it and leaves it on row 25.
TEST_P(EveryType, LoadsShowsEditsAndStores) {
    const TypeCase& c = GetParam();
    Define(c.Type, c.Size);
    Store(c.Before);
    Load();
    EXPECT_EQ(EditText, c.Loaded) << c.Name;
    EXPECT_EQ(Text(c.ShowColumn, ValueRow, static_cast<int>(std::strlen(c.Shown))), c.Shown) << c.Name;
    EditAndStore(c.Keys);
    EXPECT_EQ(Text(40, 25, static_cast<int>(std::strlen(c.Prompt))), c.Prompt) << c.Name;
    EXPECT_EQ(AttrAt(40, 25), KeyLabel) << c.Name;
    EXPECT_EQ(Stored(c.After.size()), c.After) << c.Name;
    // Keys left over would mean that the edit ended before the row's last key.
    EXPECT_EQ(HeadlessPendingKeys(), 0u) << c.Name;
    EXPECT_TRUE(GuardIntact()) << c.Name;
}

// Money is kept in steps of five cents: 69 loads as 3.45, and typing 125 stores 25. MoneyCapped
// also uses 255 for 9.95, in both directions. DialDigits keeps '*' as 11 and '#' as 12. AreaCode
// keeps a number that stands for the code: 0 is 200 and 12 is 302, so clearing the entry stores 0.
// In BcdDigits a nibble of F ends the digits and D shows as a blank, so 0x1D, 0x2F reads "1 2".
INSTANTIATE_TEST_SUITE_P(
    TypeCodes, EveryType,
    ::testing::Values(
        TypeCase{"Number", FieldTypes::Number, 30, {7}, "7", 33, "7", "0-30", "{Home}25{Enter}", {25}},
        TypeCase{"Digits", FieldTypes::Digits, 4, {2, 3, 4, 0, 0}, "34", 33, "34  ", "Up to 4 digit(s) 0-9",
                 "{End}5{Enter}", {3, 3, 4, 5, 0}},
        TypeCase{"DialDigits", FieldTypes::DialDigits, 3, {2, 11, 5, 0}, "*5", 33, "*5 ",
                 "Up to 3 digit(s) 0-9,*,#", "{End}#{Enter}", {3, 11, 5, 12}},
        TypeCase{"FixedDigits", FieldTypes::FixedDigits, 3, {3, 1, 2, 3}, "123", 33, "123",
                 "Up to 3 digit(s) 0-9", "{Del}9{Enter}", {3, 9, 2, 3}},
        TypeCase{"Money", FieldTypes::Money, 0, {69}, "3.45", 32, "$3.45", "0.00-9.95", "{Home}125{Enter}", {25}},
        TypeCase{"Money from 0", FieldTypes::Money, 0, {0}, "0.00", 32, "$0.00", "0.00-9.95", "345{Enter}", {69}},
        TypeCase{"Weight20", FieldTypes::Weight20, 0, {0x28, 0x0A}, "130", 33, "130", "0-200",
                 "{CtrlL}145{Enter}", {0x54, 0x0B}},
        TypeCase{"AreaCode", FieldTypes::AreaCode, 0, {0}, "200", 33, "200", "Enter an NPA", "302{Enter}", {12}},
        TypeCase{"AreaCode empty", FieldTypes::AreaCode, 0, {12}, "302", 33, "302", "Enter an NPA",
                 "{CtrlL}{Enter}", {0}},
        TypeCase{"YesNo", FieldTypes::YesNo, 3, {0x19}, "YES", 33, "YES", "Press <Space> to Toggle",
                 "{Space}{Enter}", {0x11}},
        TypeCase{"YesNo on", FieldTypes::YesNo, 1, {0x19}, "NO ", 33, "NO ", "Press <Space> to Toggle",
                 "{Space}{Down}", {0x1B}},
        TypeCase{"Hour", FieldTypes::Hour, 23, {7}, "07", 33, "07:00", "00-23", "{Home}15{Enter}", {15}},
        TypeCase{"MacroCodes", FieldTypes::MacroCodes, 3, {1, 23, 99}, "01 23 99", 70, "01 23 99",
                 "Up to 3 Macro Codes", "{Home}45{Enter}", {45, 23, 99}},
        TypeCase{"DigitArray", FieldTypes::DigitArray, 3, {1, 2, 3}, "123", 33, "123", "3 digit(s) 0-9",
                 "{Right}7{Enter}", {1, 7, 3}},
        TypeCase{"HalfHour", FieldTypes::HalfHour, 0, {1, 2, 3, 0}, "12:30", 33, "12:30",
                 "00:00 - 23:30 (1/2 Hrs Only)", "08{Enter}", {0, 8, 3, 0}},
        TypeCase{"MoneyCapped 255", FieldTypes::MoneyCapped, 0, {255}, "9.95", 32, "$9.95", "0.00-9.95",
                 "{Enter}", {255}},
        TypeCase{"MoneyCapped 9.95", FieldTypes::MoneyCapped, 0, {0}, "0.00", 32, "$0.00", "0.00-9.95",
                 "995{Enter}", {255}},
        TypeCase{"MoneyCapped 201", FieldTypes::MoneyCapped, 0, {201}, "0.05", 32, "$0.05", "0.00-9.95",
                 "{Enter}", {1}},
        TypeCase{"FilePath", FieldTypes::FilePath, 10, Cat({5}, Str("/tmp/")), "/tmp/", 33, "/tmp/",
                 "File Path", "{End}{Bksp}{Bksp}{Bksp}{Bksp}{Enter}", Cat({1}, Str("/\0\0\0\0\0\0\0\0\0"))},
        TypeCase{"Text", FieldTypes::Text, 10, Cat({5}, Str("Hello")), "Hello", 33, "Hello", "Text",
                 "{End}!{Enter}", Cat({6}, Str("Hello!\0\0\0\0"))},
        TypeCase{"PaddedText", FieldTypes::PaddedText, 4, Str("ab\0\0"), std::string("ab\0\0", 4), 33, "ab",
                 "Text", "{Home}x{Enter}", Str("xb\0\0")},
        TypeCase{"DateTime", FieldTypes::DateTime, 0, {80, 1, 1, 12, 0}, "01/01/80 12:00", 33, "01/01/80 12:00",
                 "Date and Time", "{Home}02{Enter}", {80, 2, 1, 12, 0}},
        TypeCase{"BlankDigits", FieldTypes::BlankDigits, 4, {1, 2, 32, 32}, "12", 33, "12",
                 "Up to 4 digit(s) 0-9", "{End}3{Enter}", {1, 2, 3, 32}},
        TypeCase{"AlnumName", FieldTypes::AlnumName, 6, Str("Bob   "), "Bob", 33, "Bob", "Text",
                 "{End}-3{Enter}", Str("Bob3  ")},
        TypeCase{"AnyName", FieldTypes::AnyName, 6, Str("Al    "), "Al", 33, "Al", "Text", "{End}-x{Enter}",
                 Str("Al-x  ")},
        TypeCase{"CheckedDigits", FieldTypes::CheckedDigits, 3, {2, 4, 5, 0, 0}, "45", 33, "45 ",
                 "Up to 3 digit(s) 0-9", "{End}6{Enter}", {3, 4, 5, 6, 18}},
        TypeCase{"CheckedFixedDigits", FieldTypes::CheckedFixedDigits, 2, {0, 0, 0, 0}, "", 33, "  ",
                 "Up to 2 digit(s) 0-9", "{Enter}", {0, 0, 0, 1}},
        TypeCase{"DigitChars", FieldTypes::DigitChars, 4, Str("12\0\0\0"), "12", 33, "12  ",
                 "Up to 4 digit(s) 0-9", "{End}3{Enter}", Str("123\0\0")},
        TypeCase{"FileName", FieldTypes::FileName, 0, Str("REPORT  "), "REPORT", 33, "REPORT",
                 "Filename  F5=Files", "{End}1{Enter}", Str("REPORT1 ")},
        TypeCase{"AreaCodeText", FieldTypes::AreaCodeText, 3, Cat({3}, Str("302")), "302", 33, "302",
                 "Enter an NPA", "{CtrlL}{Enter}", {0, 0, 0, 0}},
        TypeCase{"NumberFrom1", FieldTypes::NumberFrom1, 9, {5}, "5", 33, "5", "1-9", "0{Enter}3{Enter}", {3}},
        TypeCase{"NumberWord", FieldTypes::NumberWord, 1000, {0xE8, 0x03}, "1000", 33, "1000", "0-1000",
                 "{CtrlL}77{Enter}", {77, 0}},
        TypeCase{"DialPattern", FieldTypes::DialPattern, 0, {2}, "10 digits  ", 33, "10 digits  ",
                 "Press <Space> to Toggle", "{Space}{Enter}", {3}},
        TypeCase{"Amount", FieldTypes::Amount, 0, {0x12, 0x34, 0x56}, "1234.56", 33, "1234.56",
                 "0000.00-9999.99", "{Home}9{Enter}", {0x92, 0x34, 0x56}},
        TypeCase{"BcdTime hh:mm", FieldTypes::BcdTime, 2, {0x13, 0x05}, "13:05", 33, "13:05", "00:00 - 23:59",
                 "{Home}2{Enter}", {0x23, 0x05}},
        TypeCase{"BcdTime hh:mm:ss", FieldTypes::BcdTime, 3, {0x13, 0x05, 0x59}, "13:05:59", 33, "13:05:59",
                 "00:00:00 - 23:59:59", "{End}8{Enter}", {0x13, 0x05, 0x58}},
        TypeCase{"BcdDigits", FieldTypes::BcdDigits, 2, {0x12, 0x3F}, "123", 33, "123", "Up to 4 digit(s) 0-9",
                 "{End}4{Enter}", {0x12, 0x34}},
        TypeCase{"BcdDigits blank", FieldTypes::BcdDigits, 3, {0x1D, 0x2F, 0xFF}, "1 2", 33, "1 2",
                 "Up to 6 digit(s) 0-9", "{Enter}", {0x1D, 0x2F, 0xFF}},
        TypeCase{"ClockTime", FieldTypes::ClockTime, 0, {13, 5, 9}, "13:05:09", 33, "13:05:09",
                 "00:00:00 - 23:59:59", "{Home}0{Enter}", {3, 5, 9}},
        TypeCase{"MonthDay", FieldTypes::MonthDay, 0, {0x12, 0x25}, "12/25", 33, "12/25", "01/01 - 12/31",
                 "{Home}01{Enter}", {0x01, 0x25}},
        TypeCase{"BcdHourMinute", FieldTypes::BcdHourMinute, 2, {0x09, 0x30}, "09:30", 33, "09:30",
                 "00:00 - 23:59", "{Home}1{Enter}", {0x19, 0x30}},
        TypeCase{"CountedDigitChars", FieldTypes::CountedDigitChars, 3, Cat({2}, Str("45\0\0")), "45", 33, "45",
                 "Up to 3 digit(s) 0-9", "{End}6{Enter}", {3, '4', '5', '6', 162}},
        TypeCase{"Routing", FieldTypes::Routing, 2, {0x89}, "PAOF (2)", 33, "PAOF (2)",
                 "Press <Space> to Select Routing", "{Space}{Enter}", {0x81}},
        TypeCase{"Exchange", FieldTypes::Exchange, 3, Str("555\0"), "555", 33, "555", "Enter an Exchange Number",
                 "{Home}1{Enter}{Home}2{Enter}", Str("255\0")},
        TypeCase{"KeypadChars", FieldTypes::KeypadChars, 4, Str("1A\0\0\0"), "1A", 74, "1A  ",
                 "Up to 4 digit(s) 0-9,A-D", "{End}d{Enter}", Str("1AD\0\0")},
        TypeCase{"TerminatedText", FieldTypes::TerminatedText, 5, Str("Hi   \0"), "Hi", 33, "Hi", "Text",
                 "{End}!{Enter}", Str("Hi!  \0")}));

// ---- repairs and special values -----------------------------------------------------------

TEST_F(FieldsTest, ANumberAboveItsMaximumLoadsAsZero) {
    Define(FieldTypes::Number, 30);
    // One above the maximum of 30, the smallest value that needs the repair.
    Store({31});
    Load();
    EXPECT_EQ(EditText, "0");
    EXPECT_TRUE(RangeReset);
    // No store phase has run yet: the load itself wrote the zero back.
    EXPECT_EQ(Stored(1), Bytes({0}));
    EditAndStore("{Enter}");
    EXPECT_EQ(Stored(1), Bytes({0}));
}

TEST_F(FieldsTest, MoneyCappedRepairSetsDataChanged) {
    Define(FieldTypes::MoneyCapped, 0);
    // 201 is repaired to 1, which is five cents, and not to zero as an out-of-range Number is.
    Store({201});
    Load();
    EXPECT_EQ(Stored(1), Bytes({1}));
    EXPECT_TRUE(DataChanged);
    EXPECT_TRUE(RangeReset);
}

// 80, 1, 1, 12, 0 is the value that counts as not set. All 14 cells of "01/01/80 12:00" must carry
// attribute 0xF0, in which the high bit is the blink bit of text mode.
TEST_F(FieldsTest, DateTimeNotYetSetBlinks) {
    Define(FieldTypes::DateTime, 0);
    Store({80, 1, 1, 12, 0});
    Load();
    for (int x = ValueCol; x < ValueCol + 14; ++x) EXPECT_EQ(AttrAt(x, ValueRow), 0xF0) << x;
    // An ordinary date drawn over the blinking one must bring back the normal attribute. The bytes
    // are year, month, day, hour, minute, while the screen shows the month first.
    Store({93, 1, 4, 9, 5});
    Load();
    EXPECT_EQ(Text(ValueCol, ValueRow, 14), "01/04/93 09:05");
    EXPECT_EQ(AttrAt(ValueCol, ValueRow), Desktop);
}

TEST_F(FieldsTest, TextWithAnOverlongLengthLoadsEmptyAndStoresClean) {
    Define(FieldTypes::Text, 30);
    // The length byte says 40 where the field allows 30. The field owns 31 bytes, the length and
    // 30 characters, so the last ten of these 41 bytes lie outside it.
    Bytes before = Cat({40}, Str(std::string(40, 'x')));
    Store(before);
    Load();
    EXPECT_EQ(EditText, "");
    EXPECT_TRUE(RangeReset);
    EditAndStore("{Enter}");
    // The store clears the whole field and not just the length byte, so none of the old characters
    // remain.
    EXPECT_EQ(Stored(31), Bytes(31, 0));
    EXPECT_EQ(Stored(10, 31), Bytes(10, 'x'));  // beyond the field: untouched
}

// A broken stored value, the bytes the load leaves in its place and the text it then offers for
// editing.
struct RepairCase {
    const char* Name;
    uint16_t Type;
    uint16_t Size;
    Bytes Before;
    Bytes Repaired;
    const char* Loaded;
};

class LoadRepairs : public FieldsTest, public ::testing::WithParamInterface<RepairCase> {};

// Only Load runs here, so the repaired bytes can come from no other phase.
TEST_P(LoadRepairs, ResetBrokenValuesAndSetRangeReset) {
    const RepairCase& c = GetParam();
    Define(c.Type, c.Size);
    Store(c.Before);
    Load();
    EXPECT_EQ(Stored(c.Repaired.size()), c.Repaired) << c.Name;
    EXPECT_EQ(EditText, c.Loaded) << c.Name;
    EXPECT_TRUE(RangeReset) << c.Name;
}

// How much is reset depends on the type. A bad count or length in Digits, FilePath or
// CountedDigitChars zeroes that byte and leaves the rest. BlankDigits and MacroCodes replace just
// the bad element, so 150, 7 becomes 0, 7. AreaCodeText clears all four bytes, for a bad length as
// for an unknown code. NumberWord gets 0xE9, 0x03, which is 1001 against a maximum of 1000.
INSTANTIATE_TEST_SUITE_P(
    Repairs, LoadRepairs,
    ::testing::Values(
        RepairCase{"Digits count", FieldTypes::Digits, 3, {4, 1, 2, 3, 4}, {0, 1, 2, 3, 4}, ""},
        RepairCase{"AreaCode", FieldTypes::AreaCode, 0, {250}, {0}, "200"},
        RepairCase{"FilePath length", FieldTypes::FilePath, 5, Cat({9}, Str("/tmp/")), Cat({0}, Str("/tmp/")), ""},
        RepairCase{"BlankDigits", FieldTypes::BlankDigits, 3, {1, 77, 32}, {1, 32, 32}, "1"},
        RepairCase{"AreaCodeText", FieldTypes::AreaCodeText, 3, Cat({3}, Str("345")), {0, 0, 0, 0}, ""},
        RepairCase{"AreaCodeText length", FieldTypes::AreaCodeText, 3, Cat({9}, Str("302")), {0, 0, 0, 0}, ""},
        RepairCase{"NumberWord", FieldTypes::NumberWord, 1000, {0xE9, 0x03}, {0, 0}, "0"},
        RepairCase{"NumberFrom1", FieldTypes::NumberFrom1, 9, {10}, {0}, "0"},
        RepairCase{"CountedDigitChars", FieldTypes::CountedDigitChars, 2, {3, '1', '2', '3'}, {0, '1', '2', '3'}, ""},
        RepairCase{"MacroCodes over 99", FieldTypes::MacroCodes, 2, {150, 7}, {0, 7}, "00 07"}));

// The load shows "Invalid" for the unknown byte 7. Entering the edit replaces it with the first
// choice, so a single Enter is enough to store 0.
TEST_F(FieldsTest, AnInvalidDialPatternChoosesTheFirstValue) {
    Define(FieldTypes::DialPattern, 0);
    Store({7});
    Load();
    EXPECT_EQ(EditText, "Invalid    ");
    EditAndStore("{Enter}");
    EXPECT_TRUE(RangeReset);
    EXPECT_EQ(EditText, "7 digits   ");
    EXPECT_EQ(Stored(1), Bytes({0}));
}

// The message boxes are looked at while they wait for their key.
TEST_F(FieldsTest, AnUnknownDialPatternTextKeepsTheByte) {
    Define(FieldTypes::DialPattern, 0);
    Store({7});
    Load();
    // Only the store phase runs, with "Invalid" still in EditText, so no edit can choose a valid
    // text first. No key is queued, so the run halts inside the box while it is on the screen.
    HaltResult r = RunUntilHalt([&] { FieldAction(Buffer, Fields, 1, false, false, false, true); });
    EXPECT_FALSE(r.Message.empty());
    EXPECT_EQ(Text(25, 6, 23), "Unknown dialing pattern") << ScreenDump();
    EXPECT_EQ(Stored(1), Bytes({7}));
}

TEST_F(FieldsTest, AnUnknownRoutingTextKeepsTheByte) {
    Define(FieldTypes::Routing, 0);
    Store({0x03});
    // Set by hand instead of by a load, to give the store a text that matches no routing.
    EditText = "PAOF (9)";
    HaltResult r = RunUntilHalt([&] { FieldAction(Buffer, Fields, 1, false, false, false, true); });
    EXPECT_FALSE(r.Message.empty());
    EXPECT_EQ(Text(25, 6, 15), "Unknown Routing") << ScreenDump();
    EXPECT_EQ(Stored(1), Bytes({0x03}));
}

TEST_F(FieldsTest, RoutingOfThreeChoosesAmongTheFirstThree) {
    Define(FieldTypes::Routing, 4);
    Store({0x30});  // bits 4 and 5: 3
    // Size 4 puts the value at bits 4 and 5, and 0x30 shifted right by four is 3.
    Load();
    EXPECT_EQ(EditText, "PAOF (3)");
    EditAndStore("{Enter}");  // the cycler knows three values: 3 becomes 0
    EXPECT_EQ(Stored(1), Bytes({0x00}));
}

// All four phases run with no key queued, so returning at all shows that a caption waits for none.
// EditText is still cleared, so text from an earlier field does not linger.
TEST_F(FieldsTest, ACaptionHasNoTextAndIsNeverEditedOrStored) {
    Define(FieldTypes::Caption, 0);
    Store({9, 9, 9});
    EditText = "left over";
    FieldAction(Buffer, Fields, 1, true, true, true, true);
    EXPECT_EQ(EditText, "");
    EXPECT_EQ(Stored(3), Bytes({9, 9, 9}));
    EXPECT_EQ(Line(25), "");
    EXPECT_EQ(Line(ValueRow), "");
}

// The parameter is the type code itself.
class UnknownTokens : public FieldsTest, public ::testing::WithParamInterface<uint16_t> {};

TEST_P(UnknownTokens, SayUnknownTokenAndDoNothingElse) {
    Define(GetParam(), 5);
    Store({1, 2, 3, 4, 5, 6});
    // The box comes up with no key to answer it, so the halt is expected and the screen is read
    // afterwards.
    HaltResult r = RunUntilHalt([&] { FieldAction(Buffer, Fields, 1, true, true, true, true); });
    EXPECT_FALSE(r.Message.empty());  // the box waits for its key
    const std::string message = "Unknown Token " + std::to_string(GetParam());
    EXPECT_EQ(Text(25, 6, static_cast<int>(message.size())), message) << ScreenDump();
    EXPECT_EQ(Stored(6), Bytes({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Line(ValueRow), "");
}

// Codes from the gaps between the known types, with 0 below them and 999 far above.
INSTANTIATE_TEST_SUITE_P(CodesWithoutMeaning, UnknownTokens,
                         ::testing::Values(0, 11, 14, 16, 17, 18, 19, 20, 25, 40, 42, 43, 49, 53, 999));

// ---- read-only fields ----------------------------------------------------------------------

TEST_F(FieldsTest, AReadOnlyFieldReadsOneKeyAndStillStoresItsRepairedValue) {
    Define(FieldTypes::Number, 30, 0, FieldReadOnly);
    // Out of range on purpose: the zero at the end shows that load repair and store still work
    // when editing is refused.
    Store({31});
    // Set beforehand so that the final false can only come from the call.
    FieldChanged = true;
    Type("x");
    FieldAction(Buffer, Fields, 1, true, true, true, true);
    EXPECT_EQ(Text(40, 25, 15), "Read-Only Field");
    EXPECT_EQ(KeyCode, 'x');
    EXPECT_FALSE(FieldChanged);
    EXPECT_EQ(Stored(1), Bytes({0}));
}

TEST_F(FieldsTest, CheckReadOnlyLetsAnEditableFieldThrough) {
    Define(FieldTypes::Number, 30);
    // A load alone makes this the current field, which CheckReadOnly then tests. No key is queued,
    // so it must answer without reading one.
    FieldAction(Buffer, Fields, 1, true, false, false, false);
    EXPECT_TRUE(CheckReadOnly());
    EXPECT_EQ(HeadlessPendingKeys(), 0u);
}

// Unlike the Number field above, FieldChanged stays true here. The value is still shown and the
// cursor waits on its first column.
TEST_F(FieldsTest, HourMakesItsOwnReadOnlyTestAndKeepsFieldChanged) {
    Define(FieldTypes::Hour, 23, 0, FieldReadOnly);
    Store({9});
    FieldChanged = true;
    Type("{Down}");
    FieldAction(Buffer, Fields, 1, true, true, true, true);
    EXPECT_EQ(Text(40, 25, 15), "Read-Only Field");
    EXPECT_EQ(Text(ValueCol, ValueRow, 5), "09:00");
    // Down is an extended key, so KeyCode holds its scan code, 80, and ExtendedKey tells it from
    // the character with that code.
    EXPECT_EQ(KeyCode, 80);
    EXPECT_TRUE(ExtendedKey);
    EXPECT_TRUE(FieldChanged);
    EXPECT_EQ(CursorScreenX(), ValueCol);
    EXPECT_EQ(Stored(1), Bytes({9}));
}

// ---- the prompt line ---------------------------------------------------------------------

TEST_F(FieldsTest, ShowPromptPadsToColumn67InKeyLabelAttr) {
    // The marks show where the prompt starts and stops: columns 40 to 67 are 28 cells, here "Text"
    // and 24 blanks, and the marks at 39 and 68 must survive.
    WriteAt(1, 25, std::string(79, '#'));
    ShowPrompt("Text");
    EXPECT_EQ(Text(40, 25, 28), "Text" + std::string(24, ' '));
    EXPECT_EQ(Text(68, 25, 1), "#");
    EXPECT_EQ(Text(39, 25, 1), "#");
    for (int x = 40; x <= 67; ++x) EXPECT_EQ(AttrAt(x, 25), KeyLabel) << x;
    EXPECT_EQ(TextAttr, Desktop);
}

TEST_F(FieldsTest, ALongPromptStaysOnTheStatusLine) {
    // A full row 24 would show a scroll at once, since its marks would move up.
    WriteAt(1, 24, std::string(80, '#'));
    // From column 40, 76 characters would run far past column 80, so the text has to be cut.
    ShowPrompt(std::string(76, 'p'));
    EXPECT_EQ(Text(1, 24, 80), std::string(80, '#'));  // nothing scrolled
    EXPECT_EQ(Text(40, 25, 39), std::string(39, 'p'));
}

TEST_F(FieldsTest, ShowPromptWritesInTheFormWindowAndComesBack) {
    TextAttr = Desktop;
    OpenFramedWindow(1, 1, 80, 25, FrameBlank);
    FormWindow = CurrentWindow;
    // The inner window is now current and does not reach row 25. The prompt must go through
    // FormWindow and then make the inner window current again.
    OpenFramedWindow(20, 5, 40, 10, FrameSingle);
    const int inner = CurrentWindow;
    ShowPrompt("Enter an NPA");
    EXPECT_EQ(Text(40, 25, 12), "Enter an NPA");
    EXPECT_EQ(CurrentWindow, inner);
}

TEST_F(FieldsTest, NoPromptWhilePromptsAreOff) {
    PromptsOn = false;
    ShowPrompt("Text");
    EXPECT_EQ(Line(25), "");
}

// ---- the value buffer's bounds ----------------------------------------------------------

TEST_F(FieldsTest, AFieldBeyondTheBufferReadsAndWritesNothing) {
    // 54 + 31 = 85, beyond the 64 bytes of the buffer. Such a field is treated as read-only:
    // EditText stays empty and not even the ten bytes that would fit are written.
    Define(FieldTypes::Text, 30, BufferSize - 10);  // 31 bytes from 54 of 64
    Type("abc{Enter}");
    FieldAction(Buffer, Fields, 1, true, true, true, true);
    EXPECT_EQ(EditText, "");
    EXPECT_EQ(Text(40, 25, 15), "Read-Only Field");
    EXPECT_TRUE(GuardIntact());
    EXPECT_EQ(Stored(10, BufferSize - 10), Bytes(10, 0));
}

// The 64 stored characters fill the whole buffer, so the 60 that load show the limit at work and
// not the end of the data.
TEST_F(FieldsTest, ATextSizeBeyondSixtyIsHeldToSixty) {
    Define(FieldTypes::AnyName, 200);
    Store(Str(std::string(64, 'z')));
    Load();
    EXPECT_EQ(EditText, std::string(60, 'z'));
    EXPECT_TRUE(GuardIntact());
}

// Bit 12 would be bit 4 of the next byte. Held to bit 7, the field reads 0x80 as "YES", and the
// toggle clears that bit and leaves the second byte alone.
TEST_F(FieldsTest, AYesNoBitBeyondTheByteIsHeldToBit7) {
    Define(FieldTypes::YesNo, 12);
    Store({0x80});
    Load();
    EXPECT_EQ(EditText, "YES");
    EditAndStore("{Space}{Enter}");
    EXPECT_EQ(Stored(2), Bytes({0x00, 0x00}));
}

TEST_F(FieldsTest, InsInATextFieldUpdatesTheHeadersIndicator) {
    // InsertMode is a global, so the test sets its starting value here and puts it back at the
    // end.
    InsertMode = false;
    Define(FieldTypes::Text, 30);
    Load();
    EditAndStore("{Ins}x{Enter}");
    EXPECT_TRUE(InsertMode);
    EXPECT_EQ(Text(57, 1, 6), "Insert");
    EXPECT_EQ(AttrAt(57, 1), KeyLabel);
    EXPECT_EQ(Text(48, 1, 6), Text(48, 2, 6));  // nothing of its own at column 48
    EXPECT_EQ(Stored(2), Bytes({1, 'x'}));
    InsertMode = false;
}

}  // namespace
