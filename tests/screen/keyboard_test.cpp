// The key reader and the sound cues.
#include "screen/keyboard.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/headless.h"
#include "support/system_state.h"
#include "support/test_support.h"

namespace {

// The tests queue input in the headless keyboard or in TypeAhead, call a reader, and then compare
// the globals it leaves behind: KeyChar, KeyCode, ExtendedKey and EscapePressed. Sound tests read
// the headless tone log and clock instead, so nothing is heard and no real time passes.
struct KeyboardTest : ToolkitTest {};

// Fields stand in the order the braces of the tests use: character, code, extended flag, Esc flag.
struct KeyState {
    uint8_t Char, Code;
    bool Extended, Escape;
};

// Checks the four globals separately, so a failure names the one that differs, with the text in
// what to tell which read it followed.
void ExpectKey(const KeyState& want, const char* what) {
    EXPECT_EQ(KeyChar, want.Char) << what;
    EXPECT_EQ(KeyCode, want.Code) << what;
    EXPECT_EQ(ExtendedKey, want.Extended) << what;
    EXPECT_EQ(EscapePressed, want.Escape) << what;
}

// Reduces the tone log to (Hz, ms) pairs so that one comparison covers the number, order, pitch
// and length of the tones.
std::vector<std::pair<int, int>> Tones() {
    std::vector<std::pair<int, int>> tones;
    for (const ToneRecord& t : HeadlessTones()) tones.emplace_back(t.Hz, t.Ms);
    return tones;
}

// ---- reading keys -------------------------------------------------------------

TEST_F(KeyboardTest, TypeAheadComesFirstThenTheKeyboard) {
    // Three bytes but two keys: a 0 announces an extended key and the byte after it is its scan
    // code. The string is joined from parts because a literal with a 0 inside would be cut there.
    TypeAhead = std::string("A") + '\0' + char(59);
    HeadlessQueueKey('z', 44);
    ReadKeyEx();
    ExpectKey({'A', 'A', false, false}, "first from TypeAhead");
    ReadKeyEx();
    ExpectKey({59, 59, true, false}, "F1 from TypeAhead");
    EXPECT_TRUE(TypeAhead.empty());
    EXPECT_EQ(HeadlessPendingKeys(), 1u) << "the keyboard is not read while TypeAhead holds keys";
    ReadKeyEx();
    ExpectKey({'z', 'z', false, false}, "then the keyboard");
    // Nothing is left to read, so the blocking read ends in a halt with a message instead of
    // hanging the test.
    HaltResult waited = RunUntilHalt([] { ReadKeyEx(); });
    EXPECT_FALSE(waited.Message.empty()) << "with both empty the reader waits for the keyboard";
}

TEST_F(KeyboardTest, AZeroAtTheEndOfTypeAheadIsDeliveredAsAnExtendedZero) {
    // The count constructor is needed: built from the literal "\0" the string would be empty.
    TypeAhead = std::string(1, '\0');
    ReadKeyEx();
    ExpectKey({0, 0, true, false}, "lone 0");
    EXPECT_TRUE(TypeAhead.empty());
}

// Pairs with the KeyCheck test below: after ReadKeyEx KeyChar holds the scan code too, so only
// ExtendedKey tells such a key from an ordinary character.
TEST_F(KeyboardTest, ExtendedKeyReadByReadKeyExLeavesTheScanCodeInBoth) {
    HeadlessQueueExtended(ScanPgDn);
    ReadKeyEx();
    ExpectKey({ScanPgDn, ScanPgDn, true, false}, "ReadKeyEx");
}

TEST_F(KeyboardTest, ExtendedKeyReadByKeyCheckLeavesZeroInKeyChar) {
    HeadlessQueueExtended(ScanF10);
    EXPECT_TRUE(KeyCheck());
    ExpectKey({0, ScanF10, true, false}, "KeyCheck");
}

TEST_F(KeyboardTest, OrdinaryKeyReadByKeyCheckGivesTheCharacterInBoth) {
    HeadlessQueueKey('q', 16);
    EXPECT_TRUE(KeyCheck());
    ExpectKey({'q', 'q', false, false}, "KeyCheck");
}

TEST_F(KeyboardTest, KeyCheckWithNothingWaitingTakesNothingAndClearsOnlyExtended) {
    // An extended key is read first so that all three values are non-zero; the empty poll then has
    // something it could wrongly clear.
    HeadlessQueueExtended(ScanUp);
    ReadKeyEx();
    EXPECT_FALSE(KeyCheck());
    ExpectKey({ScanUp, ScanUp, false, false}, "after an empty poll");
}

TEST_F(KeyboardTest, KeyCheckDoesNotLookAtTypeAhead) {
    TypeAhead = "x";
    EXPECT_FALSE(KeyCheck());
    EXPECT_EQ(TypeAhead, "x");
}

// The two readers treat the flag differently. ReadKeyEx sets or clears it with each key, while
// KeyCheck can only set it, so a caller that polls must clear it itself.
TEST_F(KeyboardTest, EscapeFlagSetByEscClearedByTheNextReadKeptByAnEmptyPoll) {
    PressEsc();
    ReadKeyEx();
    EXPECT_TRUE(EscapePressed);
    EXPECT_FALSE(KeyCheck());
    EXPECT_TRUE(EscapePressed) << "an empty poll keeps the flag";
    Keys("x");
    ReadKeyEx();
    EXPECT_FALSE(EscapePressed);
    PressEsc();
    EXPECT_TRUE(KeyCheck());
    EXPECT_TRUE(EscapePressed) << "KeyCheck sets it for an Esc";
    Keys("y");
    EXPECT_TRUE(KeyCheck());
    EXPECT_TRUE(EscapePressed) << "KeyCheck never clears it";
}

TEST_F(KeyboardTest, EmptyPollAfterAnEscDoesNotBringBackAFlagTheCallerCleared) {
    PressEsc();
    ReadKeyEx();
    // KeyCode still holds 27 from the read. The poll must not work the flag out again from that
    // stale code.
    EscapePressed = false;
    EXPECT_FALSE(KeyCheck());
    EXPECT_FALSE(EscapePressed);
}

TEST_F(KeyboardTest, ExtendedKeyWithTheScanCodeOfEscIsNotEsc) {
    // 27 is the character code of Esc, but here it arrives as a scan code. Both readers must look
    // at ExtendedKey before they compare with 27.
    HeadlessQueueExtended(27);
    ReadKeyEx();
    EXPECT_FALSE(EscapePressed);
    HeadlessQueueExtended(27);
    EXPECT_TRUE(KeyCheck());
    EXPECT_FALSE(EscapePressed);
}

TEST_F(KeyboardTest, WaitForYesNoSkipsOtherKeysAndUpperCases) {
    struct Case {
        const char* Typed;
        uint8_t Want;
    };
    // The accepted key is the last one in each string, so an empty queue afterwards shows that the
    // reader went exactly that far: "1n" drops the 1 and returns 'N'.
    for (const Case& c : {Case{"xy", 'Y'}, Case{"1n", 'N'}, Case{"Y", 'Y'}, Case{"q\x1b", 27}}) {
        Keys(c.Typed);
        WaitForYesNo();
        EXPECT_EQ(KeyChar, c.Want) << c.Typed;
        EXPECT_EQ(KeyCode, c.Want) << c.Typed;
        EXPECT_EQ(HeadlessPendingKeys(), 0u) << c.Typed;
    }
    EXPECT_TRUE(HeadlessTones().empty()) << "no sound for the wrong keys";
}

TEST_F(KeyboardTest, WaitForYesNoIgnoresExtendedKeysWithALettersCode) {
    // A test of the code alone would stop at this first key and answer 'Y'. The expected 'N' can
    // only come from the ordinary n queued last.
    HeadlessQueueExtended('Y');
    HeadlessQueueExtended('n');
    Keys("n");
    WaitForYesNo();
    EXPECT_EQ(KeyChar, 'N');
    EXPECT_FALSE(ExtendedKey);
    EXPECT_EQ(HeadlessPendingKeys(), 0u);
}

// ---- sounds -------------------------------------------------------------------

TEST_F(KeyboardTest, BeepIsOneFiftyMillisecondTone) {
    Beep(800);
    EXPECT_EQ(Tones(), (std::vector<std::pair<int, int>>{{800, 50}}));
    EXPECT_EQ(HeadlessElapsedMs(), 50u);
}

TEST_F(KeyboardTest, DoubleBeepSweepSoundsTwoTonesTwiceWithPauses) {
    // The arguments are start, end, step, tone length, repeats and pause. The sweep goes one step
    // beyond its end, so each round sounds 440 and 441 Hz.
    SoundSweep(440, 440, 1, 25, 2, 75);
    EXPECT_EQ(Tones(), (std::vector<std::pair<int, int>>{{440, 25}, {441, 25}, {440, 25}, {441, 25}}));
    // The pause follows every round, the last included: 100 ms of tones and 150 ms of pauses.
    EXPECT_EQ(HeadlessElapsedMs(), 4u * 25 + 2 * 75);
}

// A sweep stops after the first tone strictly past its end. 660 to 700 by 10 therefore still
// sounds 710, and 150 down to 50 by 40 ends on 30. The step is given as a positive number in both
// directions, and a repeat count of 0 or less sounds nothing.
TEST_F(KeyboardTest, SweepsRunPastTheEndByTheLastStep) {
    struct Case {
        int Start, End, Step, Tone, Repeats;
        std::vector<int> Hz;
    };
    const Case cases[] = {
        {660, 700, 10, 1, 1, {660, 670, 680, 690, 700, 710}},
        {660, 705, 10, 1, 1, {660, 670, 680, 690, 700, 710}},
        {150, 50, 40, 3, 1, {150, 110, 70, 30}},
        {10, 12, 0, 5, 1, {10, 11, 12, 13}},          // a step of 0 counts as 1
        {50, 150, 500, 2, 3, {50, 550, 50, 550, 50, 550}},  // the buzz, shortened
        {300, 300, 5, 4, 0, {}},
        {300, 300, 5, 4, -2, {}},
    };
    for (const Case& c : cases) {
        // The log grows over the whole test, so each case starts by emptying it.
        HeadlessTones().clear();
        SoundSweep(c.Start, c.End, c.Step, c.Tone, c.Repeats, 0);
        std::vector<int> hz;
        for (const ToneRecord& t : HeadlessTones()) {
            hz.push_back(t.Hz);
            EXPECT_EQ(t.Ms, c.Tone);
        }
        EXPECT_EQ(hz, c.Hz) << c.Start << ".." << c.End << " step " << c.Step;
    }
}

TEST_F(KeyboardTest, ChimeSoundsThreeTonesWithGaps) {
    Chime();
    EXPECT_EQ(Tones(), (std::vector<std::pair<int, int>>{{950, 330}, {1400, 330}, {1800, 330}}));
    // There is a 30 ms gap after the third tone as well, which gives 1080 ms.
    EXPECT_EQ(HeadlessElapsedMs(), 3u * (330 + 30));
}

TEST_F(KeyboardTest, NoSoundAndNoPausesWhileBeepIsOff) {
    BeepEnabled = false;
    Beep(1000);
    SoundSweep(440, 440, 1, 25, 2, 75);
    SoundSweep(50, 150, 500, 2, 20, 0);
    Chime();
    EXPECT_TRUE(HeadlessTones().empty());
    // The pauses must be skipped along with the tones: the first sweep alone would otherwise take
    // 250 ms.
    EXPECT_EQ(HeadlessElapsedMs(), 0u);
}

}  // namespace
