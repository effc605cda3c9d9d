// Match records: the record layout, the counters of one match and their sums,
// the weight carried to a new match.
#include <gtest/gtest.h>

#include <cstring>

#include "database/data_files.h"
#include "database/match_records.h"
#include "support/system_state.h"
#include "support/test_support.h"

namespace {

// Tests the table of match records in memory: how a record lies in bytes, which counters it gives,
// and what a new record takes from the one before. SetUp resets the database globals and then
// allocates the table, and TearDown frees it before the base fixture finishes. The tests write
// fields straight into a slot, then read them back as raw bytes, as counters through
// BuildMatchStats, or as text after CarryWeight and InitMatchRecord. The slots and defaults are
// globals, so each test sets the ones it depends on.
struct MatchRecordsTest : HeadlessTest {
    void SetUp() override {
        HeadlessTest::SetUp();
        ResetDatabaseState();
        AllocateMatchTable();
    }
    void TearDown() override {
        FreeMatchTable();
        HeadlessTest::TearDown();
    }
};

MatchRecord& Slot(int n) { return MatchTable[n]; }

TEST_F(MatchRecordsTest, RecordFieldsLieAtTheirFileOffsets) {
    MatchRecord& m = Slot(1);
    m.School.Set("Central");
    m.TakedownsScored = 7;
    m.PenaltyAllowed = 3;
    m.Result = ResultWon;
    m.Decision = DecisionFall;
    m.RidingAllowed = 1;
    m.FallTime = 123;
    m.Season = 24;
    m.Comment.Set("pinned");
    const uint8_t* b = reinterpret_cast<const uint8_t*>(&m);
    // A text field is a length byte followed by its characters, so School starts with 7 and
    // "Central" begins one byte later.
    EXPECT_EQ(b[0], 7);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b + 1), 7), "Central");
    EXPECT_EQ(b[45], 7);
    EXPECT_EQ(b[54], 3);
    EXPECT_EQ(b[57], 1);
    EXPECT_EQ(b[58], 5);
    EXPECT_EQ(b[62], 1);
    EXPECT_EQ(b[63], 123);  // 123 = 0x007B, little-endian
    EXPECT_EQ(b[64], 0);
    EXPECT_EQ(b[65], 24);
    EXPECT_EQ(b[66], 6);
    EXPECT_EQ(b[67], 'p');
    // The distance between two slots is the size of one record. FallTime starts at the odd offset
    // 63, so the layout has to stay packed; alignment padding would move the fields after it.
    EXPECT_EQ(reinterpret_cast<uint8_t*>(&MatchTable[2]) - reinterpret_cast<uint8_t*>(&MatchTable[1]), 102);
}

struct ResultCase {
    uint8_t Result, Decision;
    int Wins, Losses, Ties, Falls, TechFalls, FallsAgainst, TechFallsAgainst;
};

TEST_F(MatchRecordsTest, ResultAndDecisionSetTheWinLossAndFallCounters) {
    // A fall or technical fall counts for the winner and against the loser, and not at all in a
    // tie. Results 0 and 200 count nothing, whatever the decision.
    const ResultCase cases[] = {
        {ResultWon, DecisionFall, 1, 0, 0, 1, 0, 0, 0},
        {ResultWon, DecisionTechFall, 1, 0, 0, 0, 1, 0, 0},
        {ResultWon, DecisionMajor, 1, 0, 0, 0, 0, 0, 0},
        {ResultLost, DecisionTechFall, 0, 1, 0, 0, 0, 0, 1},
        {ResultLost, DecisionFall, 0, 1, 0, 0, 0, 1, 0},
        {ResultTied, DecisionFall, 0, 0, 1, 0, 0, 0, 0},
        {ResultTied, DecisionTechFall, 0, 0, 1, 0, 0, 0, 0},
        {ResultNone, DecisionFall, 0, 0, 0, 0, 0, 0, 0},
        {200, DecisionFall, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "Result " << int(c.Result) << " Decision " << int(c.Decision));
        Slot(3).Result = c.Result;
        Slot(3).Decision = c.Decision;
        MatchStats s;
        std::memset(&s, 0x55, sizeof s);  // BuildMatchStats clears what it does not set
        BuildMatchStats(3, s);
        EXPECT_EQ(s[Wins], c.Wins);
        EXPECT_EQ(s[Losses], c.Losses);
        EXPECT_EQ(s[Ties], c.Ties);
        EXPECT_EQ(s[Falls], c.Falls);
        EXPECT_EQ(s[TechFalls], c.TechFalls);
        EXPECT_EQ(s[FallsAgainst], c.FallsAgainst);
        EXPECT_EQ(s[TechFallsAgainst], c.TechFallsAgainst);
        EXPECT_EQ(s[Takedowns], 0);
    }
}

TEST_F(MatchRecordsTest, EveryByteCounterGoesToItsOwnCounter) {
    MatchRecord& m = Slot(5);
    // The two arrays are paired by index, so a field added to one needs its counter at the same
    // place in the other.
    uint8_t MatchRecord::*fields[] = {
        &MatchRecord::TakedownsScored,  &MatchRecord::ReversalsScored,  &MatchRecord::EscapesScored,
        &MatchRecord::NearFall2Scored,  &MatchRecord::NearFall3Scored,  &MatchRecord::PenaltyScored,
        &MatchRecord::PointsScored,     &MatchRecord::RidingScored,     &MatchRecord::TakedownsAllowed,
        &MatchRecord::ReversalsAllowed, &MatchRecord::EscapesAllowed,   &MatchRecord::NearFall2Allowed,
        &MatchRecord::NearFall3Allowed, &MatchRecord::PenaltyAllowed,   &MatchRecord::PointsAllowed,
        &MatchRecord::RidingAllowed};
    const int counters[] = {Takedowns,         Reversals,         Escapes,        NearFalls2,
                            NearFalls3,        PenaltyPoints,     Points,         RidingPoints,
                            TakedownsAgainst,  ReversalsAgainst,  EscapesAgainst, NearFalls2Against,
                            NearFalls3Against, PenaltyPointsAgainst, PointsAgainst, RidingPointsAgainst};
    // The values 10 to 25 all differ, so two swapped counters would show.
    for (int i = 0; i < 16; ++i) m.*fields[i] = static_cast<uint8_t>(10 + i);
    m.TakedownsScored = 250;  // zero-extended, not negative
    MatchStats s;
    BuildMatchStats(5, s);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(s[counters[i]], i == 0 ? 250 : 10 + i) << "counter " << counters[i];
    EXPECT_EQ(s[Wins] + s[Losses] + s[Ties] + s[Falls] + s[TechFalls] + s[FallsAgainst] + s[TechFallsAgainst], 0)
        << "a record whose Result is 0 counts no result";
}

TEST_F(MatchRecordsTest, AddMatchStatsCountsResultsOnlyWhenExactlyOne) {
    MatchStats totals, one;
    ClearMatchStats(totals);
    ClearMatchStats(one);
    one[Wins] = 1;
    one[Losses] = 2;   // not exactly 1: adds nothing
    one[Ties] = -1;
    one[Takedowns] = 12;
    // 300 does not fit in a byte: the sums are wider than the record's own counters.
    one[PointsAgainst] = 300;
    AddMatchStats(one, totals);
    AddMatchStats(one, totals);
    EXPECT_EQ(totals[Wins], 2);
    EXPECT_EQ(totals[Losses], 0);
    EXPECT_EQ(totals[Ties], 0);
    EXPECT_EQ(totals[Takedowns], 24);
    EXPECT_EQ(totals[PointsAgainst], 600);
}

TEST_F(MatchRecordsTest, AddMatchStatsWrapsAsSixteenBitCounters) {
    MatchStats totals, one;
    ClearMatchStats(totals);
    ClearMatchStats(one);
    totals[Points] = 32767;
    one[Points] = 1;
    // 32767 + 1 does not fit in 16 signed bits and wraps to -32768; the sum is not held at the
    // maximum.
    AddMatchStats(one, totals);
    EXPECT_EQ(totals[Points], -32768);
}

TEST_F(MatchRecordsTest, NewMatchTakesTheWeightOfTheSlotBefore) {
    Slot(0).Weight.Set("119");
    ActiveSeason = 90;
    DefaultSchool = "A School Name Too Long";
    DefaultDate = "12/01/90";
    // The slot is filled with a pattern first, so a field that InitMatchRecord left alone would
    // not read as zero or as its default.
    std::memset(static_cast<void*>(&Slot(1)), 0xAA, sizeof(MatchRecord));
    InitMatchRecord(1);
    EXPECT_EQ(Slot(1).Weight.Text(), "119");
    EXPECT_EQ(Slot(1).Season, 90);
    // The school name is cut to the 15 characters its field holds.
    EXPECT_EQ(Slot(1).School.Text(), "A School Name T");
    EXPECT_EQ(Slot(1).MatchDate.Text(), "12/01/90");
    EXPECT_EQ(Slot(1).Result, 0);
    // EXPECT_EQ takes its arguments by reference, and FallTime lies at an odd offset, so a copy is
    // compared.
    EXPECT_EQ(int16_t{Slot(1).FallTime}, 0);
    EXPECT_EQ(Slot(1).Comment.Length, 0);
    // Comment's characters start at byte 67, so index 34 is byte 101, the last of the 102-byte
    // record.
    EXPECT_EQ(Slot(1).Comment.Chars[34], 0);

    Slot(1).Weight.Set("125");
    InitMatchRecord(2);
    EXPECT_EQ(Slot(2).Weight.Text(), "125");
}

TEST_F(MatchRecordsTest, CarryWeightOfTheFirstRecordIsThreeBlanks) {
    Slot(0).Weight.Set("140");
    // Slot 0 has no slot before it to take a weight from, so even the 140 already there is
    // replaced by blanks.
    CarryWeight(0);
    EXPECT_EQ(Slot(0).Weight.Text(), "   ");
}

TEST_F(MatchRecordsTest, FallTimeShowsMinutesAndTwoDigitSeconds) {
    // A fall time is minutes times 100 plus seconds: 123 is 1:23, and 600 is six minutes, not ten.
    EXPECT_EQ(FallTimeText(123), "1:23");
    EXPECT_EQ(FallTimeText(105), "1:05");
    EXPECT_EQ(FallTimeText(45), "0:45");
    EXPECT_EQ(FallTimeText(600), "6:00");
}

TEST_F(MatchRecordsTest, CodesOutOfRangeHaveNoName) {
    EXPECT_EQ(MatchResultName(2), "Lost");
    EXPECT_EQ(MatchResultAbbrev(3), " T ");
    // 9 is the last decision with a name; 10 and -1 lie just outside the range on either side.
    EXPECT_EQ(DecisionName(9), "Superior");
    EXPECT_EQ(MatchResultName(4), "");
    EXPECT_EQ(MatchResultAbbrev(255), "");
    EXPECT_EQ(DecisionName(10), "");
    EXPECT_EQ(DecisionName(-1), "");
}

TEST_F(MatchRecordsTest, OverlongCountedStringReadsOnlyItsField) {
    // The length byte claims 200 characters in a field of three, so both reading and carrying the
    // weight must stop at the field's end.
    Slot(4).Weight.Length = 200;
    std::memcpy(Slot(4).Weight.Chars, "135", 3);
    EXPECT_EQ(Slot(4).Weight.Text(), "135");
    CarryWeight(5);
    EXPECT_EQ(Slot(5).Weight.Text(), "135");
}

}  // namespace
