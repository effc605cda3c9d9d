// Picture-mask input: the mask language, the editing keys, the keys that end
// an edit, the flags, and the validating wrappers.
#include "forms/picture_input.h"

#include <cstdlib>
#include <filesystem>

#include "forms_fixture.h"

using namespace forms_test;

namespace {

const int Col = 10, Row = 5;

// Runs one edit and returns its text. The keys must include one that ends the edit, or the call
// would wait for a key that never comes; tests that look at an unfinished edit use RunUntilHalt
// instead. An indicator of 0 means no column for the "Insert" sign.
std::string Edit(const std::string& mask, const std::string& initial, const std::string& keys,
                 bool noDelete = false, bool autoExit = false, int indicator = 0) {
    Type(keys);
    std::string result;
    PictureInput(result, initial, mask, Col, Row, indicator, noDelete, autoExit);
    return result;
}

// Counts the tones of one pitch. A key that is refused sounds 1000 Hz and an entry that a wrapper
// refuses sounds 800 Hz, so the two can be told apart.
int Count(const std::vector<int>& tones, int hz) {
    int n = 0;
    for (int t : tones) n += t == hz;
    return n;
}

struct PictureInputTest : FormsTest {};

// ---- the mask language ---------------------------------------------------------

struct MaskCase {
    const char* Mask;
    const char* Keys;  // typed into an empty text, then Enter
    const char* Want;
    int Refused;       // 1000 Hz beeps
};

// Joins the screen set-up of FormsTest to the cases below; each case runs as a test of its own
// with a fresh list of tones.
class MaskTable : public FormsTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(MaskTable, TypedCharactersAreTakenOrRefusedAsTheMaskSays) {
    const MaskCase& c = GetParam();
    EXPECT_EQ(Edit(c.Mask, "", std::string(c.Keys) + "{Enter}"), c.Want) << "mask " << c.Mask;
    EXPECT_EQ(Count(Tones(), 1000), c.Refused) << "mask " << c.Mask;
    // PictureInput judges single keys and not whole entries, so the 800 Hz tone must not be heard
    // here.
    EXPECT_EQ(Count(Tones(), 800), 0);
}

// A refused key leaves the cursor where it is: under "AAA", "b1C" puts B at position 1, refuses 1,
// and C still goes to position 2. Under "PPPPPP", "1*2*" loses its second star, while in "1*,*"
// the comma allows one more. The mask written as six backslashes is three characters long, one for
// each position.
INSTANTIATE_TEST_SUITE_P(
    EveryMaskCharacter, MaskTable,
    ::testing::Values(
        MaskCase{"****", "a~ \x01", "a~ ", 1},        // blank to "~"; a control code is refused
        MaskCase{"*****", "\x82\xa4\x80\xe1\xff", "\x82\xa4\x80\xe1\xff", 0},  // é ñ Ç ß and the no-break space
        MaskCase{"****", "\x7f\xb0\xab", "\xb0\xab", 1},  // lines and signs too; 127 is no character
        MaskCase{"AAA", "b1C", "BC", 1},              // letters, upper-cased
        MaskCase{"aaa", "b1-", "b1", 1},              // letters of either case and digits
        MaskCase{"999", "1x2", "12", 1},              // digits
        MaskCase{"$$$", " 5a", " 5", 1},              // blank or digit
        MaskCase{"555", "053", "05", 1},              // "0" or "5"
        MaskCase{"333", "035", "03", 1},              // "0" or "3"
        MaskCase{"000", "01", "0", 1},                // "0" only
        MaskCase{"FFF", "a9g", "A9", 1},              // hex digits, upper-cased
        MaskCase{"ZZZ", "a9-", "A9", 1},              // digits and letters, upper-cased
        MaskCase{"DDDD", "d*#e", "D*#", 1},           // digits, A-D, * and #
        MaskCase{"###", "1*a", "1*", 1},              // digits, * and #
        MaskCase{"zzzzzzz", "12345-6", "12345-6", 0},  // "-" only at position 6
        MaskCase{"zzzzzz", "123456", "12345", 1},      // a digit at position 6 is refused
        MaskCase{"zzz", "-1", "1", 1},                 // "-" elsewhere is refused
        MaskCase{"\\\\\\", "a*?b", "AB", 2},           // anything but * and ?, upper-cased
        MaskCase{"RRR", "12r", "R", 0},                // R replaces the whole text
        MaskCase{"RRR", "1u", "U", 0},                 // and so does U
        MaskCase{"RRR", "1x", "1", 1},
        MaskCase{"!!!", "12!", "!", 0},                // "!" replaces the whole text
        MaskCase{"PPPP", "@@1", "@1", 1},              // one "@" at position 1 or 2
        MaskCase{"PPPP", "12@", "12", 1},              // "@" at position 3 is refused
        MaskCase{"PPPP", "1$2", "12", 0},              // "$" away from position 1: ignored silently
        MaskCase{"SSSS", "$1", "$1", 0},               // "$" at position 1
        MaskCase{"PPPPPP", "1*2*", "1*2", 1},          // a second "*" before any ","
        MaskCase{"PPPPPP", "1*,*", "1*,*", 0},         // one more "*" after the ","
        MaskCase{"PPPP", "1,,", "1,", 1},              // one "," only
        MaskCase{"PPPP", "1x?", "1?", 0}));            // other characters: ignored silently

TEST_F(PictureInputTest, AFaultyMaskSaysSoAtTheCursorWithoutABeep) {
    // X has no meaning in a mask, so the typed "a" is dropped and the result stays empty.
    EXPECT_EQ(Edit("XX", "", "a{Enter}"), "");
    // The field (two positions) is drawn again over the start of the message.
    EXPECT_EQ(Text(Col, Row, 22), "  ROR, INVALID PICTURE");
    EXPECT_TRUE(Tones().empty());
}

// ---- literal positions -------------------------------------------------------------

TEST_F(PictureInputTest, TheCursorStepsOverLiteralPositions) {
    // There is no Enter, so the edit is stopped while still open. After the 8 at position 2 the
    // cursor passes the ":" at position 3 and rests on 4, which is column Col + 3.
    Type("08");
    RunUntilHalt([] {
        std::string r;
        PictureInput(r, "12:30", "99:30", Col, Row, 0, false, false);
    });
    EXPECT_EQ(Text(Col, Row, 5), "08:30");
    EXPECT_EQ(CursorScreenX(), Col + 3);  // on position 4
    EXPECT_EQ(CursorScreenY(), Row);
}

TEST_F(PictureInputTest, APositionOfMask3TakesOnlyZeroOrThree) {
    // In "99:30" only the ":" is a literal; the 3 and the 0 are mask characters. After "08" the
    // cursor is on the 3, which takes 0 or 3, so the 5 is refused and the old "30" remains.
    EXPECT_EQ(Edit("99:30", "12:30", "085{Enter}"), "08:30");
    EXPECT_EQ(Count(Tones(), 1000), 1);
    EXPECT_EQ(Edit("99:30", "12:30", "080{Enter}"), "08:00");
    EXPECT_EQ(Edit("99:30", "12:30", "083{Enter}"), "08:30");
    // Tones() goes back to the start of the test, so a count still at 1 shows that the last two
    // edits refused nothing.
    EXPECT_EQ(Count(Tones(), 1000), 1);
}

TEST_F(PictureInputTest, LeftStepsBackOverLiteralPositions) {
    // On a full text End goes to its last character, position 5. The first Left goes to 4, the
    // second passes the ":" and reaches 2, where 9 replaces the 2.
    EXPECT_EQ(Edit("99:99", "12:34", "{End}{Left}{Left}9{Enter}"), "19:34");
}

// After "12" the text has two characters while the cursor is already on position 4. The gap has to
// be filled from the mask before the 3 is stored, or the digits would close up and the ":" be
// lost.
TEST_F(PictureInputTest, ATypedCharacterBeyondAShortTextKeepsTheLiteralsInPlace) {
    // The text ends before the ":" the cursor stepped over.
    EXPECT_EQ(Edit("99:99", "", "1234{Enter}"), "12:34");
}

// ---- editing keys ----------------------------------------------------------------

struct KeyCase {
    const char* Mask;
    const char* Initial;
    const char* Keys;
    const char* Want;
    int Refused;
};

// Like MaskTable, but each case starts from a text, and its keys must bring their own Enter.
class EditingKeys : public FormsTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(EditingKeys, MoveAndDeleteAsTheyShould) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(Edit(c.Mask, c.Initial, c.Keys), c.Want) << c.Keys;
    EXPECT_EQ(Count(Tones(), 1000), c.Refused) << c.Keys;
}

// In the case with two Right, a Left and a Del the cursor goes 1, 2, 3, 2, so "b" is deleted and
// "ac" remains. In "9.95" a single Right passes the "." to position 3, where Backspace would have
// to delete the literal and is refused. Left at position 1 does nothing and makes no sound, unlike
// Backspace there.
INSTANTIATE_TEST_SUITE_P(
    HomeEndLeftRightDelBackspaceCtrlL, EditingKeys,
    ::testing::Values(
        KeyCase{"*****", "abc", "x{Enter}", "xbc", 0},                   // overwrite at the start
        KeyCase{"*****", "abc", "{End}d{Enter}", "abcd", 0},             // End: after the text
        KeyCase{"*****", "", "{End}q{Enter}", "q", 0},                   // End on an empty text: position 1
        KeyCase{"***", "abc", "{End}q{Enter}", "abq", 0},                // End on a full text: its last character
        KeyCase{"*****", "abc", "{Home}{Del}{Enter}", "bc", 0},
        KeyCase{"*****", "abc", "{End}{Bksp}{Enter}", "ab", 0},
        KeyCase{"*****", "abc", "{Right}{Right}{Left}{Del}{Enter}", "ac", 0},
        KeyCase{"*****", "abc", "{Right}{Right}{Right}{Right}z{Enter}", "abz", 0},  // Right stops on the last character
        KeyCase{"*****", "abc", "{CtrlL}x{Enter}", "x", 0},
        KeyCase{"*****", "abc", "{Bksp}{Enter}", "abc", 1},              // nothing left of the cursor
        KeyCase{"9.95", "3.45", "{Right}{Bksp}{Enter}", "3.45", 1},      // Backspace after "." is refused
        KeyCase{"*****", "abc", "{Home}{Left}a{Enter}", "abc", 0}));

TEST_F(PictureInputTest, AnExtendedKeyWithoutAMeaningBeeps) {
    // Type has no name for this key, so it is queued directly. It comes before the Enter that Edit
    // adds behind it.
    HeadlessQueueExtended(0x85);  // F11
    EXPECT_EQ(Edit("***", "ab", "{Enter}"), "ab");
    EXPECT_EQ(Count(Tones(), 1000), 1);
}

TEST_F(PictureInputTest, ACharacterTheCodePageLacksBeepsAndChangesNothing) {
    HeadlessQueueExtended(ScanForeignChar);
    EXPECT_EQ(Edit("***", "ab", "{Enter}"), "ab");
    EXPECT_EQ(Count(Tones(), 1000), 1);
    EXPECT_FALSE(FieldChanged);
}

TEST_F(PictureInputTest, InsertModePushesTheRestOfTheTextRight) {
    InsertMode = true;
    EXPECT_EQ(Edit("*****", "abc", "{Right}x{Enter}"), "axbc");
    // The mode is a global that outlives an edit, so this second call is still inserting.
    EXPECT_EQ(Edit("*****", "abc", "{End}x{Enter}"), "abcx");
}

TEST_F(PictureInputTest, InsertModeOnAFullTextBeepsForEveryPrintableKey) {
    InsertMode = true;
    // The text already fills its three positions, so inserting would push a character out. Each of
    // the three keys is refused for itself, and nothing is overwritten.
    EXPECT_EQ(Edit("***", "abc", "xyz{Enter}"), "abc");
    EXPECT_EQ(Count(Tones(), 1000), 3);
}

TEST_F(PictureInputTest, NoDeleteRefusesDelBackspaceAndCtrlL) {
    // The three deleting keys are refused with one beep each, and Enter still ends the edit.
    EXPECT_EQ(Edit("*****", "abc", "{End}{Del}{Bksp}{CtrlL}{Enter}", true), "abc");
    EXPECT_EQ(Count(Tones(), 1000), 3);
    EXPECT_EQ(Edit("*****", "abc", "{Home}z{Enter}", true), "zbc");  // typing still works
}

TEST_F(PictureInputTest, AutoExitEndsTheEditOnTheLastPosition) {
    Type("123");
    std::string r;
    // The 2 fills the last of the two positions and ends the edit, so KeyCode holds a typed
    // character and not an ending key. A caller that uses autoExit has to expect that.
    PictureInput(r, "", "99", Col, Row, 0, false, true);
    EXPECT_EQ(r, "12");
    EXPECT_EQ(KeyCode, '2');
    EXPECT_EQ(HeadlessPendingKeys(), 1u);  // the 3 is left for the caller
}

// ---- the keys that end an edit ---------------------------------------------------------

struct EndCase {
    const char* Keys;
    uint8_t Code;
    bool Extended;
};

class EndingKeys : public FormsTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndingKeys, EndTheEditAndStayInTheKeyGlobals) {
    const EndCase& c = GetParam();
    // The "x" typed first shows that what was typed before the ending key is kept, whichever key
    // it is.
    EXPECT_EQ(Edit("*****", "ab", std::string("x") + c.Keys), "xb");
    EXPECT_EQ(KeyCode, c.Code) << c.Keys;
    EXPECT_EQ(ExtendedKey, c.Extended) << c.Keys;
    EXPECT_EQ(HeadlessPendingKeys(), 0u);
    EXPECT_TRUE(Tones().empty());
}

// Code and flag have to be read together, because scan codes and characters share the same
// numbers: 72 with the flag is the Up key, without it the letter H.
INSTANTIATE_TEST_SUITE_P(
    NavigationKeys, EndingKeys,
    ::testing::Values(EndCase{"{Up}", 72, true}, EndCase{"{Down}", 80, true}, EndCase{"{PgUp}", 73, true},
                      EndCase{"{PgDn}", 81, true}, EndCase{"{F1}", 59, true}, EndCase{"{F5}", 63, true},
                      EndCase{"{F10}", 68, true}, EndCase{"{ShiftTab}", 15, true},
                      EndCase{"{AltR}", 19, true}, EndCase{"{Tab}", 9, false},
                      EndCase{"{Enter}", 13, false}, EndCase{"{CtrlT}", 20, false},
                      EndCase{"{CtrlU}", 21, false}, EndCase{"{Esc}", 27, false}));

TEST_F(PictureInputTest, EscEndsTheEditWithEscapePressed) {
    // PictureInput keeps the changed text on Esc and only reports the key. Putting the old text
    // back is up to the caller, as PathInput does.
    EXPECT_EQ(Edit("***", "ab", "c{Esc}"), "cb");
    EXPECT_TRUE(EscapePressed);
}

// ---- what the user sees ---------------------------------------------------------------

TEST_F(PictureInputTest, TheTextIsEditedInBodyAttrAndLeftInTheCallersColour) {
    TextAttr = Desktop;
    Type("x");
    RunUntilHalt([] {
        std::string r;
        PictureInput(r, "ab", "*****", Col, Row, 0, false, false);
    });
    // "x" overwrites the "a", and the rest of the five positions is blank. The edit colour covers
    // the whole mask, not only the text, and is checked while the edit is still open.
    EXPECT_EQ(Text(Col, Row, 6), "xb    ");
    for (int x = Col; x < Col + 5; ++x) EXPECT_EQ(AttrAt(x, Row), Body) << x;
    EXPECT_EQ(AttrAt(Col + 5, Row), 0x07);  // beyond the mask: untouched

    TextAttr = Desktop;
    EXPECT_EQ(Edit("*****", "ab", "x{Enter}"), "xb");
    for (int x = Col; x < Col + 5; ++x) EXPECT_EQ(AttrAt(x, Row), Desktop) << x;
    EXPECT_EQ(TextAttr, Desktop);
    // On leaving, the field is drawn again in the caller's colour and the cursor returns to its
    // first column.
    EXPECT_EQ(CursorScreenX(), Col);
}

TEST_F(PictureInputTest, InsSwitchesTheModeTheCursorAndTheIndicator) {
    Type("{Ins}");
    RunUntilHalt([] {
        std::string r;
        PictureInput(r, "ab", "*****", Col, Row, 57, false, false);
    });
    EXPECT_TRUE(InsertMode);
    EXPECT_EQ(Text(57, 1, 6), "Insert");
    for (int x = 57; x < 63; ++x) EXPECT_EQ(AttrAt(x, 1), KeyLabel);
    EXPECT_EQ(CurrentCursorShape(), CursorShape::Insert);

    // Insert mode is still on from the stopped edit, so the same key now switches it off and
    // blanks the six columns of the sign.
    EXPECT_EQ(Edit("*****", "ab", "{Ins}{Enter}", false, false, 57), "ab");
    EXPECT_FALSE(InsertMode);
    EXPECT_EQ(Text(57, 1, 6), "      ");
    EXPECT_EQ(AttrAt(57, 1), KeyLabel);
}

TEST_F(PictureInputTest, WithoutAnIndicatorColumnInsWritesNothing) {
    EXPECT_EQ(Edit("*****", "ab", "{Ins}{Enter}"), "ab");
    EXPECT_TRUE(InsertMode);
    EXPECT_EQ(Line(1), "");
}

TEST_F(PictureInputTest, TheChangedFlagsCompareWithTheStartingText) {
    Edit("*****", "ab", "{Enter}");
    EXPECT_FALSE(FieldChanged);
    EXPECT_FALSE(DataChanged);
    // The flags come from comparing the final text with the first one, not from counting keys, so
    // adding a "c" and deleting it again is no change.
    Edit("*****", "ab", "{End}c{Bksp}{Enter}");  // changed and changed back
    EXPECT_FALSE(FieldChanged);
    EXPECT_FALSE(DataChanged);
    // FieldChanged is set anew by each edit, while DataChanged only collects: the unchanged edit
    // that follows clears the first and leaves the second.
    Edit("*****", "ab", "x{Enter}");
    EXPECT_TRUE(FieldChanged);
    EXPECT_TRUE(DataChanged);
    Edit("*****", "ab", "{Enter}");
    EXPECT_FALSE(FieldChanged);
    EXPECT_TRUE(DataChanged);  // stays until the caller clears it
}

TEST_F(PictureInputTest, StartUpResetsTheModeAndTheFlags) {
    InsertMode = DataChanged = FieldChanged = true;
    ResetPictureInput();
    EXPECT_FALSE(InsertMode);
    EXPECT_FALSE(DataChanged);
    EXPECT_FALSE(FieldChanged);
    // Overwriting proves that insert mode is off; with it on, the full text would have refused the
    // "x".
    EXPECT_EQ(Edit("***", "abc", "x{Enter}"), "xbc");  // typing overwrites
}

TEST_F(PictureInputTest, AnOverlongStartingTextIsCutTo80Characters) {
    // Both the mask and the text are longer than the limit, so the result shows that 80 positions
    // are the most an edit handles.
    std::string r = Edit(std::string(90, '*'), std::string(100, 'q'), "{Enter}");
    EXPECT_EQ(r, std::string(80, 'q'));
}

// ---- the validating wrappers ----------------------------------------------------------

TEST_F(PictureInputTest, RangeInputNormalisesAndRefusesOutOfRange) {
    std::string r;
    // Leading zeros are removed from the result and from the text on the screen, where a blank
    // replaces the second digit.
    Type("007{Enter}");
    RangeInput(r, "", Col, Row, 0, "0", "30", false);
    EXPECT_EQ(r, "7");
    EXPECT_EQ(Text(Col, Row, 2), "7 ");

    // 31 is above the maximum and sounds 800 Hz. The edit then starts again at position 1, so "07"
    // types over the refused text.
    Type("31{Enter}07{Enter}");
    RangeInput(r, "", Col, Row, 0, "0", "30", false);
    EXPECT_EQ(r, "7");
    EXPECT_EQ(NewTones(), std::vector<int>({800}));

    Type("{CtrlL}{Enter}");
    RangeInput(r, "12", Col, Row, 0, "0", "30", false);
    EXPECT_EQ(r, "0");  // an empty text is 0
}

// The last argument keeps the text as typed, so "07" stays, and it also forbids deleting: Del
// sounds the 1000 Hz of a refused key and "12" comes back whole.
TEST_F(PictureInputTest, RangeInputWithKeepLeavesTheLeadingZero) {
    std::string r;
    Type("07{Enter}");
    RangeInput(r, "", Col, Row, 0, "0", "30", true);
    EXPECT_EQ(r, "07");
    Type("{Del}{Enter}");
    RangeInput(r, "12", Col, Row, 0, "0", "30", true);
    EXPECT_EQ(r, "12");
    EXPECT_EQ(NewTones(), std::vector<int>({1000}));  // keep refuses Del
}

TEST_F(PictureInputTest, EscDoesNotLeaveAWrapperUntilItsTestPasses) {
    std::string r;
    // Esc ends the inner edit, but 31 fails the test, so the field is opened again. Home and 2
    // then make it 21, and it is the Enter that finally gets out, as KeyCode shows.
    Type("31{Esc}{Home}2{Enter}");
    RangeInput(r, "", Col, Row, 0, "1", "30", false);
    EXPECT_EQ(r, "21");
    EXPECT_EQ(Tones(), std::vector<int>({800}));
    EXPECT_EQ(KeyCode, 13);
}

TEST_F(PictureInputTest, RangeInputRespectsTheMinimum) {
    std::string r;
    // 0 is below the minimum of 1 and is refused in the same way as a value above the maximum.
    Type("0{Enter}3{Enter}");
    RangeInput(r, "5", Col, Row, 0, "1", "9", false);
    EXPECT_EQ(r, "3");
    EXPECT_EQ(Tones(), std::vector<int>({800}));
}

struct WrapperCase {
    const char* Name;
    const char* Initial;
    const char* Keys;
    const char* Want;
    int Refusals;  // 800 Hz beeps
};

// The wrappers differ in their parameters, so a name in the table picks the call. A name that fits
// none calls nothing and leaves its keys queued, which the last check of the test catches.
void RunWrapper(const std::string& name, std::string& r, const std::string& initial) {
    if (name == "Money") MoneyInput(r, initial, Col, Row, 0, "5.00");
    if (name == "Amount") AmountInput(r, initial, Col, Row, 0, "1000.00");
    if (name == "AreaCode") AreaCodeInput(r, initial, Col, Row, 0);
    if (name == "Exchange") ExchangeInput(r, initial, Col, Row, 0);
    if (name == "HalfHour") HalfHourInput(r, initial, Col, Row, 0);
    if (name == "Time") TimeInput(r, initial, Col, Row, 0);
    if (name == "DateTime") DateTimeInput(r, initial, Col, Row, 0);
    if (name == "MonthDay") MonthDayInput(r, initial, Col, Row, 0);
}

class Wrappers : public FormsTest, public ::testing::WithParamInterface<WrapperCase> {};

TEST_P(Wrappers, CannotBeLeftUntilTheirTestPasses) {
    const WrapperCase& c = GetParam();
    Type(c.Keys);
    std::string r;
    RunWrapper(c.Name, r, c.Initial);
    EXPECT_EQ(r, c.Want) << c.Name << " " << c.Keys;
    // Only refused entries are counted. A key refused with 1000 Hz, such as Backspace in an amount
    // of fixed length, does not show up in Refusals.
    EXPECT_EQ(Count(Tones(), 800), c.Refusals) << c.Name << " " << c.Keys;
    EXPECT_EQ(HeadlessPendingKeys(), 0u);
}

// Limits are inclusive: 6.00 is refused against 5.00, and 5.00 passes. In the Time case with two
// refusals 24:60 fails, 23:60 fails too, and 5 at position 4 makes 23:50. The six Right keys of
// the DateTime case pass the literals and stop at positions 2, 4, 5, 7, 8 and 10, the first digit
// of the hour, once for the 24 and again for the 23.
INSTANTIATE_TEST_SUITE_P(
    EveryWrapper, Wrappers,
    ::testing::Values(
        WrapperCase{"Money", "0.00", "495{Enter}", "4.95", 0},
        WrapperCase{"Money", "0.00", "6{Enter}5{Enter}", "5.00", 1},
        WrapperCase{"Money", "3.45", "{End}{Bksp}{Enter}", "3.45", 0},  // keeps its length
        WrapperCase{"Amount", "0999.99", "{Enter}", "0999.99", 0},
        WrapperCase{"Amount", "1234.56", "{Enter}0{Enter}", "0234.56", 1},
        WrapperCase{"AreaCode", "", "{Enter}", "", 0},
        WrapperCase{"AreaCode", "", "345{Enter}302{Enter}", "302", 1},  // middle digit 4: no area code
        WrapperCase{"AreaCode", "", "920{Enter}{CtrlL}{Enter}", "", 1},
        WrapperCase{"Exchange", "", "199{Enter}200{Enter}", "200", 1},
        WrapperCase{"Exchange", "", "{Enter}", "", 0},
        WrapperCase{"HalfHour", "12:30", "24{Enter}23{Enter}", "23:30", 1},
        WrapperCase{"HalfHour", "12:30", "{End}{Bksp}{Enter}", "12:30", 0},
        WrapperCase{"Time", "12:00", "2359{Enter}", "23:59", 0},              // five characters: no seconds
        WrapperCase{"Time", "12:00", "2460{Enter}23{Enter}{End}{Left}5{Enter}", "23:50", 2},
        WrapperCase{"Time", "12:00:00", "{End}{Left}6{Enter}{End}{Left}5{Enter}", "12:00:50", 1},
        WrapperCase{"DateTime", "01/01/80 12:00", "13{Enter}12{Enter}", "12/01/80 12:00", 1},
        WrapperCase{"DateTime", "01/01/80 12:00", "0132{Enter}0131{Enter}", "01/31/80 12:00", 1},
        WrapperCase{"DateTime", "01/01/80 12:00",
                    "{Right}{Right}{Right}{Right}{Right}{Right}24{Enter}"
                    "{Right}{Right}{Right}{Right}{Right}{Right}23{Enter}",
                    "01/01/80 23:00", 1},
        WrapperCase{"DateTime", "01/01/80 12:00", "{End}{Left}60{Enter}{End}{Left}59{Enter}",
                    "01/01/80 12:59", 1},
        WrapperCase{"MonthDay", "01/01", "13{Enter}12{Enter}", "12/01", 1},
        WrapperCase{"MonthDay", "01/01", "00{Enter}01{Enter}", "01/01", 1},
        WrapperCase{"MonthDay", "01/01", "{End}0{Enter}{End}1{Enter}", "01/01", 1},
        WrapperCase{"MonthDay", "01/01", "1231{Enter}", "12/31", 0}));

// ---- PathInput ------------------------------------------------------------------------

TEST_F(PictureInputTest, PathInputTakesAnExistingDirectoryWithATrailingSlash) {
    std::string dir = TempDir();
    std::filesystem::create_directory(dir + "data");
    std::string r;
    // TempDir returns its path with a slash at the end, so the name can be added directly. The
    // whole path has to fit the 40 positions of the field.
    Type(dir + "data{Enter}");
    PathInput(r, "", 40, Col, Row, 0, true);
    EXPECT_EQ(r, dir + "data/");
    EXPECT_TRUE(Tones().empty());
    EXPECT_EQ(std::filesystem::current_path().string() + "/", dir);  // the current directory is kept
    EXPECT_EQ(Text(Col, Row, static_cast<int>(r.size())), r);
}

TEST_F(PictureInputTest, PathInputRefusesAMissingOrRelativeDirectory) {
    std::string dir = TempDir();
    std::filesystem::create_directory(dir + "data");
    std::string r;
    // The first entry does not exist. The second does exist in the current directory but is
    // relative, and is refused all the same. Ctrl-L empties the field each time, as the refused
    // text stays in it.
    Type("/no/such/grapplex/dir{Enter}{CtrlL}data{Enter}{CtrlL}/tmp{Enter}");
    PathInput(r, "", 40, Col, Row, 0, true);
    EXPECT_EQ(r, "/tmp/");
    EXPECT_EQ(Tones(), std::vector<int>({800, 800}));
}

TEST_F(PictureInputTest, PathInputReadsATildeAsTheHomeDirectory) {
    std::string dir = TempDir();
    std::filesystem::create_directory(dir + "backup");
    const char* oldHome = std::getenv("HOME");
    // The value is copied because changing HOME can invalidate the pointer from getenv; later only
    // whether it was null is used.
    std::string saved = oldHome ? oldHome : "";
    setenv("HOME", dir.c_str(), 1);
    std::string r;
    Type("~/backup{Enter}");
    PathInput(r, "", 40, Col, Row, 0, true);
    // HOME is put back before the checks, and removed if it was not set before, so that later
    // tests in the same process find what they started with.
    if (oldHome)
        setenv("HOME", saved.c_str(), 1);
    else
        unsetenv("HOME");
    // The tilde is resolved only to look for the directory; the text keeps it and gets its slash.
    EXPECT_EQ(r, "~/backup/");
    EXPECT_TRUE(Tones().empty());
}

TEST_F(PictureInputTest, PathInputEscReturnsTheStartingText) {
    std::string r;
    // Esc skips the directory check, so the missing directory causes no beep. The old text is
    // drawn again, with blanks over the rest of the longer one.
    Type("{CtrlL}/elsewhere{Esc}");
    PathInput(r, "/tmp/", 40, Col, Row, 0, true);
    EXPECT_EQ(r, "/tmp/");
    EXPECT_FALSE(FieldChanged);
    EXPECT_FALSE(DataChanged);
    EXPECT_EQ(Text(Col, Row, 10), "/tmp/     ");
}

TEST_F(PictureInputTest, PathInputTakesAnEmptyText) {
    std::string r;
    // An empty text passes although the check is on, and it gets no slash; it counts as a change
    // from "/tmp/".
    Type("{CtrlL}{Enter}");
    PathInput(r, "/tmp/", 40, Col, Row, 0, true);
    EXPECT_EQ(r, "");
    EXPECT_TRUE(FieldChanged);
    EXPECT_TRUE(DataChanged);
}

TEST_F(PictureInputTest, PathInputWithoutTheCheckTakesAnyText) {
    std::string r;
    Type("no/such/place{Enter}");
    // With the check off a relative path that does not exist is taken, and no slash is added.
    PathInput(r, "", 20, Col, Row, 0, false);
    EXPECT_EQ(r, "no/such/place");
}

TEST_F(PictureInputTest, PathInputAddsNoSlashToAFullLengthText) {
    std::string r;
    Type("{Enter}");
    // The field has four positions and "/tmp" fills them, so there is no room for the slash and
    // the text is accepted without it.
    PathInput(r, "/tmp", 4, Col, Row, 0, true);
    EXPECT_EQ(r, "/tmp");
}

// ---- ChoiceInput -------------------------------------------------------------------------

TEST_F(PictureInputTest, ChoiceInputCyclesWithSpace) {
    TextAttr = Desktop;
    Type("{Space}");
    // Choices count from 0, so 1 is "YES". The empty texts are no options: Space goes from "YES"
    // straight back to "NO ".
    uint8_t choice = 1;
    RunUntilHalt([&] { ChoiceInput(choice, "NO ", "YES", "", "", "", Col, Row, true, true); });
    EXPECT_EQ(Text(Col, Row, 3), "NO ");
    EXPECT_EQ(AttrAt(Col, Row), Body);
    EXPECT_EQ(CursorScreenX(), Col);

    choice = 1;
    TextAttr = Desktop;
    // Two Space keys go once round the two options and back to 1, so the field counts as
    // unchanged.
    Type("{Space}{Space}{Enter}");
    ChoiceInput(choice, "NO ", "YES", "", "", "", Col, Row, false, true);
    EXPECT_EQ(choice, 1);
    EXPECT_EQ(Text(Col, Row, 3), "YES");
    EXPECT_EQ(AttrAt(Col, Row), Desktop);
    EXPECT_FALSE(FieldChanged);

    // One Space makes it 0, and Down ends the input with the new choice kept and its key left in
    // the globals for the caller.
    Type("{Space}{Down}");
    ChoiceInput(choice, "NO ", "YES", "", "", "", Col, Row, false, true);
    EXPECT_EQ(choice, 0);
    EXPECT_TRUE(FieldChanged);
    EXPECT_TRUE(DataChanged);
    EXPECT_EQ(KeyCode, 80);
    EXPECT_TRUE(ExtendedKey);
}

TEST_F(PictureInputTest, ChoiceInputBeepsAtOtherKeys) {
    uint8_t choice = 0;
    // Neither "x" nor Home has a meaning here, so each sounds 1000 Hz and the choice stays; Tab
    // ends the input.
    Type("x{Home}{Tab}");
    ChoiceInput(choice, "A", "B", "C", "", "", Col, Row, false, true);
    EXPECT_EQ(choice, 0);
    EXPECT_EQ(Tones(), std::vector<int>({1000, 1000}));
    EXPECT_EQ(KeyCode, 9);
}

TEST_F(PictureInputTest, ChoiceInputResetsAChoiceBeyondItsOptions) {
    uint8_t choice = 7;
    Type("{Enter}");
    // There are two options, so 7 is out of range. It becomes 0 before anything is shown, and
    // RangeReset tells the caller that the stored value was replaced.
    ChoiceInput(choice, "7 Digits", "1+7 Digits", "", "", "", Col, Row, true, true);
    EXPECT_EQ(choice, 0);
    EXPECT_TRUE(RangeReset);
    EXPECT_EQ(Text(Col, Row, 8), "7 Digits");
}

TEST_F(PictureInputTest, ChoiceInputWithoutEditOnlyShows) {
    uint8_t choice = 2;
    // The last argument switches editing off. No key is queued and the call is not wrapped in
    // RunUntilHalt, so it has to return without waiting for one.
    ChoiceInput(choice, "a", "b", "c", "d", "e", Col, Row, true, false);
    EXPECT_EQ(Text(Col, Row, 1), "c");
    EXPECT_EQ(HeadlessPendingKeys(), 0u);
}

TEST_F(PictureInputTest, ChoiceInputWrapsFromTheLastOption) {
    uint8_t choice = 4;
    Type("{Space}{Esc}");
    // All five texts are in use, so 4 is the last option and Space goes round to 0. Esc ends the
    // input but does not bring the 4 back.
    ChoiceInput(choice, "a", "b", "c", "d", "e", Col, Row, false, true);
    EXPECT_EQ(choice, 0);
    EXPECT_TRUE(EscapePressed);
}

}  // namespace
