// Database > Enter Dual Meet: the rows' codes and the matches they make, the
// screen driven by keys, seen on the screen and in the files and the store it
// writes, and a bout on the full data sheet.
#include <cstring>
#include <string>
#include <vector>

#include "database/match_records.h"
#include "database/record_books.h"
#include "database/roster.h"
#include "database/setup_file.h"
#include "platform/screen_memory.h"
#include "reports/dual_meet_entry.h"
#include "reports/dual_meet_rows.h"
#include "reports/match_check.h"
#include "reports/match_entry.h"
#include "screen/formatting.h"
#include "screen/palettes.h"
#include "screen/windows.h"
#include "teamfiles/meet_store.h"
#include "teamfiles/team_batch.h"
#include "database/rules_store.h"
#include "report_fixture.h"
#include "support/test_support.h"

namespace {

// The record's raw memory. Comparing it is stricter than comparing fields: two strings that read
// alike but differ in padding or stored length count as different, as they would in the file.
std::string Bytes(const MatchRecord& m) { return std::string(reinterpret_cast<const char*>(&m), sizeof m); }

// ---- the rows ---------------------------------------------------------------------

TEST(DualMeetRows, EachCodeMeansOneOutcomeResultAndDecision) {
    struct Case {
        const char* Code;
        RowOutcome Outcome;
        uint8_t Result, Decision;
        ScoreKind Score;
    };
    // Case and surrounding blanks do not matter. A bout's code needs both a result and a decision,
    // apart from DRAW, which holds both: "W" and "TD" each lack one half, and "WDRAW" states the
    // result twice.
    const Case cases[] = {
        {"WF", RowOutcome::Bout, ResultWon, DecisionFall, ScoreKind::Time},
        {"ltf", RowOutcome::Bout, ResultLost, DecisionTechFall, ScoreKind::Time},
        {"WSD", RowOutcome::Bout, ResultWon, DecisionSuperior, ScoreKind::Points},
        {"LMD", RowOutcome::Bout, ResultLost, DecisionMajor, ScoreKind::Points},
        {" WD ", RowOutcome::Bout, ResultWon, DecisionPoints, ScoreKind::Points},
        {"Draw", RowOutcome::Bout, ResultTied, DecisionDraw, ScoreKind::Points},
        {"WFF", RowOutcome::Bout, ResultWon, DecisionForfeit, ScoreKind::None},
        {"LDEF", RowOutcome::Bout, ResultLost, DecisionDefault, ScoreKind::None},
        {"WDQ", RowOutcome::Bout, ResultWon, DecisionDisq, ScoreKind::None},
        {"OFF", RowOutcome::ForfeitedByUs, 0, 0, ScoreKind::None},
        {"dff", RowOutcome::DoubleForfeit, 0, 0, ScoreKind::None},
        {"NW", RowOutcome::NotWrestled, 0, 0, ScoreKind::None},
        {"", RowOutcome::Empty, 0, 0, ScoreKind::None},
        {"W", RowOutcome::Unknown, 0, 0, ScoreKind::None},
        {"TD", RowOutcome::Unknown, 0, 0, ScoreKind::None},
        {"WDRAW", RowOutcome::Unknown, 0, 0, ScoreKind::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Code);
        RowCode code = ParseRowCode(c.Code);
        EXPECT_EQ(code.Outcome, c.Outcome);
        EXPECT_EQ(code.Result, c.Result);
        EXPECT_EQ(code.Decision, c.Decision);
        // Rows that are no bout have decision 0, which must ask for no score.
        EXPECT_EQ(ScoreKindOf(code.Decision), c.Score);
        if (c.Outcome == RowOutcome::Bout) {
            // The reverse direction gives the plain upper-case form: " WD " returns as "WD" and
            // "Draw" as "DRAW". Other outcomes have no result and decision to turn back into a
            // code.
            EXPECT_EQ(BoutCodeText(code.Result, code.Decision), UpperCase(TrimText(c.Code))) << "read back";
        }
    }
}

TEST(DualMeetRows, ScoresAndTimesAreReadAsTyped) {
    int s = -1, a = -1;
    ParseScoreText("12-10", s, a);
    // Both numbers in one comparison: 12 and 10 make 1210. In the next case the 10 left from this
    // one must be overwritten with 0, since "7" alone gives 700.
    EXPECT_EQ(s * 100 + a, 1210);
    ParseScoreText("7", s, a);
    EXPECT_EQ(s * 100 + a, 700);
    // Minutes times 100 plus seconds, so the colon may be left out: "1:35" and "135" are both 135,
    // which is not a count of seconds.
    EXPECT_EQ(ParseTimeText("1:35"), 135);
    EXPECT_EQ(ParseTimeText("135"), 135);
    EXPECT_EQ(ParseTimeText("0:05"), 5);
    EXPECT_EQ(ParseTimeText(""), 0);
}

// A row as if typed by hand, with no stored match behind it; RowMatch must then build the record
// from the row and the header alone.
DualRow Typed(const std::string& weight, const std::string& opponent, const std::string& code,
              const std::string& score) {
    DualRow row;
    row.Weight = weight;
    row.Number = "12";
    row.Opponent = opponent;
    row.Code = code;
    row.Score = score;
    return row;
}

const DualHeader Header{"01/15/93", "Central", 92};

TEST(DualMeetRows, ANewBoutIsTheRecordTheDataSheetHoldsForTheSameFields) {
    // Built field by field from a blank match, with school and opponent filled to 15 characters.
    // Leaving out the blanks would make different bytes for the same visible text.
    MatchRecord sheet = BlankMatch();
    sheet.School.Set(Pad("Central", 15));
    sheet.Opponent.Set(Pad("Lee", 15));
    sheet.MatchDate.Set("01/15/93");
    sheet.Weight.Set("106");
    sheet.PointsScored = 3;
    sheet.PointsAllowed = 7;
    sheet.Result = ResultLost;
    sheet.Decision = DecisionPoints;
    sheet.Season = 92;
    // Our points come first even in a loss: "LD" with "3-7" is 3 scored and 7 allowed.
    EXPECT_EQ(Bytes(RowMatch(Typed("106", "Lee", "LD", "3-7"), Header)), Bytes(sheet));

    MatchRecord fall = RowMatch(Typed("285", "Kim", "WF", "1:35"), Header);
    EXPECT_EQ(static_cast<int>(fall.FallTime), 135);
    EXPECT_EQ(fall.Result, ResultWon);
    EXPECT_EQ(fall.Decision, DecisionFall);
    EXPECT_EQ(fall.Weight.Text(), "285");
}

TEST(DualMeetRows, ABoutReadFromAMatchKeepsItsMovesAndChangesOnlyWhatWasTyped) {
    MatchRecord stored = Bout("Lee", ResultWon, DecisionPoints, 6, 2);
    // Without the padding a typed name would have, so that writing the name back unasked would
    // show up in the bytes.
    stored.Opponent.Set("Lee");  // stored short, by another program
    stored.TakedownsScored = 3;
    stored.Comment.Set("close one");
    DualRow row;
    FillRowFromMatch(row, "12", "Adams, Tom", 4, stored);
    EXPECT_EQ(row.Code, "WD");
    EXPECT_EQ(row.Score, "6-2");
    EXPECT_EQ(row.Opponent, "Lee");
    // Header does not override a match read from the files, whose own date stays. Opening and
    // saving a meet must not alter matches nobody touched.
    EXPECT_EQ(Bytes(RowMatch(row, Header)), Bytes(stored)) << "unchanged: the same bytes";

    // One cell changed: the new points go into a copy of the stored record, so its takedowns and
    // comment, which the row does not show, survive.
    row.Score = "8-2";
    MatchRecord changed = RowMatch(row, Header);
    EXPECT_EQ(changed.PointsScored, 8);
    EXPECT_EQ(changed.TakedownsScored, 3);
    EXPECT_EQ(changed.Comment.Text(), "close one");
    EXPECT_EQ(changed.Opponent.Text(), "Lee") << "the name was not typed again";
    EXPECT_EQ(changed.MatchDate.Text(), stored.MatchDate.Text());
}

TEST(DualMeetRows, BoutOrderStartsAtTheWeightDrawn) {
    // The start is an index from 0: 2 is "120". The weights before it are wrestled after the last
    // one, in their usual order.
    EXPECT_EQ(BoutOrder({"106", "113", "120", "126"}, 2), (std::vector<std::string>{"120", "126", "106", "113"}));
}

// ---- the screen ------------------------------------------------------------------

struct DualMeetTest : ReportTest {
    void SetUp() override {
        ReportTest::SetUp();
        // Gives each palette entry a value of its own, so that two kinds of text on the screen
        // cannot look alike by chance when their attributes are compared.
        for (int i = 0; i < PaletteSize; ++i) Palette[i] = static_cast<uint8_t>(0x21 + i);
        SetupLoaded = true;
        ActiveSeason = 92;
        WriteSetupAndBooks("", 92);
    }
    void TearDown() override {
        // Closes what a run cut short left open and resets the shared variables before the base
        // class takes its own setup down.
        Forget();
        CurrentMatch = 0;
        ErrorBoxShown = false;
        ReportTest::TearDown();
    }
    // Seven bouts against Central on 01/15/93, one a wrestler, at the first
    // seven weights; wrestler 8 met Central's Lee on another date.
    void SevenBouts() {
        // Team points by row: 6+3+0+5+2+6+0 = 22 for us and 0+0+4+0+2+0+3 = 9 for Central, the
        // 22-9 that the screen tests start from.
        const struct {
            const char* Id;
            MatchRecord Match;
        } bouts[] = {
            {"1", Timed(Bout("Ames", ResultWon, DecisionFall, 0, 0), 135)},
            {"2", Bout("Baker", ResultWon, DecisionPoints, 7, 3)},
            {"3", Bout("Cole", ResultLost, DecisionMajor, 2, 12)},
            {"4", Timed(Bout("Dunn", ResultWon, DecisionTechFall, 0, 0), 410)},
            {"5", Bout("Egan", ResultTied, DecisionDraw, 3, 3)},
            {"6", Bout("Ford", ResultWon, DecisionForfeit, 0, 0)},
            {"7", Bout("Gray", ResultLost, DecisionPoints, 3, 5)},
        };
        const char* weights[] = {"106", "113", "120", "126", "132", "138", "144"};
        std::vector<RosterEntry> roster;
        for (size_t i = 0; i < 7; ++i) {
            MatchRecord m = bouts[i].Match;
            m.MatchDate.Set("01/15/93");
            // The weight puts a match in its row when the meet is opened from the files, and the
            // date set above makes it part of that meet.
            m.Weight.Set(weights[i]);
            roster.push_back(Entry(bouts[i].Id, std::string("Wrestler ") + bouts[i].Id));
            WriteMatches(bouts[i].Id, {m});
        }
        roster.push_back(Entry("8", "Wrestler 8"));
        // Keeps the date Bout gives it, so it stays out of the meet of 01/15/93 but supplies an
        // opponent's name for Central.
        MatchRecord earlier = Bout("Leeds, Sam", ResultWon, DecisionPoints, 4, 1);
        WriteMatches("8", {earlier});
        WriteRoster(roster);
    }
    // The opening box answered (after what an earlier run left open was
    // closed).
    void Open(const std::string& date, const std::string& school) {
        // Several tests open the screen more than once, so each opening first clears the last run.
        // The date is typed as digits alone; the field puts in the slashes.
        Forget();
        Keys(date);
        PressEnter();
        Keys(school);
        PressEnter();
    }
    void RunToEnd() {
        // The run stops when the screen asks for a key and none is left. The screen is then still
        // open and can be read, and the message must say so, unlike in RunToMenu, where an empty
        // message proves that the screen closed by itself.
        HaltResult r = RunUntilHalt([] { EnterDualMeet(); });
        EXPECT_FALSE(r.Halted);
        EXPECT_FALSE(r.Message.empty()) << "the screen ended before its keys did";
    }
    // Run until the screen goes back to the menu.
    void RunToMenu() {
        HaltResult r = RunUntilHalt([] { EnterDualMeet(); });
        EXPECT_FALSE(r.Halted);
        EXPECT_TRUE(r.Message.empty()) << "still waiting for a key" << ScreenDump();
    }
};

// The row of the screen's rows at position i (rows 8 on).
std::string RowText(int i) { return ScreenText(2, 8 + i, 77); }

TEST_F(DualMeetTest, AMeetOfTheFilesOpensWithItsBoutsInTheRowsOfTheirWeights) {
    SevenBouts();
    // Typed in small letters, it still finds the matches stored under "Central", and the header
    // shows it as typed.
    Open("011593", "central");
    RunToEnd();
    EXPECT_EQ(ScreenText(3, 2, 22), "Date 01/15/93  School ") << ScreenDump();
    EXPECT_EQ(ScreenText(25, 2, 7), "central");
    EXPECT_EQ(ScreenText(49, 2, 5), "92-93");
    EXPECT_EQ(ScreenText(57, 2, 16), "Score 22-9 Won  ");
    const char* rows[] = {
        "106 1    Wrestler 1           Ames            WF   1:35    6       on file   ",
        "113 2    Wrestler 2           Baker           WD   7-3     3       on file   ",
        "120 3    Wrestler 3           Cole            LMD  2-12         4  on file   ",
        "126 4    Wrestler 4           Dunn            WTF  4:10    5       on file   ",
        "132 5    Wrestler 5           Egan            DRAW 3-3     2    2  on file   ",
        "138 6    Wrestler 6           Ford            WFF          6       on file   ",
        "144 7    Wrestler 7           Gray            LD   3-5          3  on file   ",
        "150                                                                          ",
    };
    for (int i = 0; i < 8; ++i) EXPECT_EQ(RowText(i), rows[i]) << i;
    // Row 8 holds the first weight, so row 21 is the fourteenth.
    EXPECT_EQ(ScreenText(2, 21, 3), "285") << "all 14 weights";
}

TEST_F(DualMeetTest, AForfeitTypedAtAnEmptyWeightCountsSixForThemAtOnce) {
    SevenBouts();
    Open("011593", "Central");
    // From the first row seven steps down reach 150, the first weight without a bout.
    for (int i = 0; i < 7; ++i) Key(ScanDown);
    PressEnter();  // no wrestler of ours: on to the code
    Keys("off");
    PressEnter();
    RunToEnd();
    // Their 9 points and 6 for the forfeit make 15, counted before anything is saved.
    EXPECT_EQ(ScreenText(57, 2, 16), "Score 22-15 Won ") << ScreenDump();
    EXPECT_EQ(RowText(7), "150                                           OFF               6            ");
    // Column and row in one number: 616 is column 6, row 16, one below the row of 150.
    EXPECT_EQ(CursorScreenX() * 100 + CursorScreenY(), 616) << "on to the number of the next row";
}

TEST_F(DualMeetTest, ATiedScoreNamesTheCriterionThatBrokeIt) {
    SevenBouts();
    // A date without matches in the files, so both bouts are typed. The score follows the code
    // without Enter between them, and one decision each way makes 3-3.
    auto twoBouts = [this] {
        Open("012993", "Central");
        for (const char* cell : {"1", "Ames", "WD7-3", "2", "Baker", "LD3-7"}) {
            Keys(cell);
            PressEnter();
        }
    };
    // First without deductions, to show that the tie stays a tie when no criterion separates the
    // teams.
    twoBouts();
    RunToEnd();
    EXPECT_EQ(ScreenText(57, 2, 16), "Score 3-3 Tied  ") << ScreenDump();

    twoBouts();
    KeyF(6);
    // Match points do not change the team score: it stays 3-3, and their one point against none of
    // ours makes us the winner.
    for (int i = 0; i < 5; ++i) Key(ScanDown);  // their unsportsmanlike match points
    Keys("1");
    PressEsc();
    RunToEnd();
    EXPECT_EQ(ScreenText(57, 2, 16), "Score 3-3 Won   ") << ScreenDump();
    EXPECT_EQ(ScreenText(3, 5, 76), PadRight("Deducted: them 1 match pts", 35) +
                                        "tie broken by fewest conduct match points");
}

TEST_F(DualMeetTest, TheNamesOfTheSchoolsWrestlersMetBeforeAreOffered) {
    SevenBouts();
    Open("012293", "Central");
    // The wrestler's number is entered first, which moves on to the opponent's name where the
    // offer appears.
    Keys("8");
    PressEnter();
    Keys("le");
    RunToEnd();
    EXPECT_EQ(ScreenText(32, 8, 15), "leeds, Sam     ") << ScreenDump();
    // Column 34 is the third letter, just behind the typed "le". Its colour tells the offered rest
    // from what was typed.
    EXPECT_NE(AttrAt(34, 8), AttrAt(32, 8)) << "the rest offered, not typed";

    Open("012293", "Central");
    Keys("8");
    PressEnter();
    Keys("le");
    // Taking the offer also replaces the typed letters with the stored spelling, "Leeds" for
    // "leeds", and the code typed next is shown in capitals.
    PressTab();
    Keys("wd");
    RunToEnd();
    EXPECT_EQ(ScreenText(32, 8, 20), "Leeds, Sam      WD  ") << "Tab took the name and went on to the code";
    EXPECT_EQ(AttrAt(34, 8), AttrAt(32, 8));
}

// ---- saving, reopening, correcting, deleting ---------------------------------------

std::vector<MatchRecord> MatchesOf(const std::string& id) {
    std::string bytes = ReadFile(id + ".GX1");
    std::vector<MatchRecord> records(bytes.size() / sizeof(MatchRecord));
    std::memcpy(static_cast<void*>(records.data()), bytes.data(), records.size() * sizeof(MatchRecord));
    // The first record of a match file is no match, so it is left out. An empty file gives an
    // empty list, which must not be erased from.
    if (!records.empty()) records.erase(records.begin());
    return records;
}

std::vector<StoredMeet> StoredMeets() {
    MeetStoreContents store;
    // Read from the disk at each call, so the tests see what was saved and not what the screen
    // still holds.
    ReadMeetStore("", store);
    return store.Meets;
}

struct SavedDualTest : DualMeetTest {
    // Counted from 0: wrestler 2's file is Files[1].
    std::vector<std::string> Files;  // the wrestlers' files before
    void SetUp() override {
        DualMeetTest::SetUp();
        SevenBouts();
        for (int i = 1; i <= 8; ++i) Files.push_back(ReadFile(std::to_string(i) + ".GX1"));
    }
    // The meet of the files opened, a forfeit by us typed at 150, F3.
    void SaveWithAForfeit() {
        Open("011593", "Central");
        for (int i = 0; i < 7; ++i) Key(ScanDown);
        PressEnter();
        Keys("OFF");
        PressEnter();
        // F3 saves and the screen stays open, so the run ends on the wait for the next key.
        KeyF(3);
        RunToEnd();
    }
};

TEST_F(SavedDualTest, AMeetOfTheFilesSavedWithItsForfeitIsStoredAndItsMatchesStayAsTheyWere) {
    SaveWithAForfeit();
    std::vector<StoredMeet> meets = StoredMeets();
    ASSERT_EQ(meets.size(), 1u) << ScreenDump();
    const StoredMeet& m = meets[0];
    EXPECT_EQ(m.Date, "01/15/93");
    EXPECT_EQ(m.Kind, MeetKind::Dual);
    EXPECT_EQ(m.Season, 92);
    // The meet holds a bout for all 14 weights, also for those nobody wrestled, so the index of a
    // bout is its place in the order.
    ASSERT_EQ(m.Bouts.size(), 14u);
    EXPECT_EQ(m.Bouts[0].Weight, "106");
    ASSERT_TRUE(m.Bouts[0].Match.has_value());
    EXPECT_EQ(m.Bouts[0].Match->WrestlerId, "1");
    // Our win by forfeit, WFF in the row, is stored as their forfeit, while OFF at index 7 is
    // ours. An empty row becomes NotWrestled.
    EXPECT_EQ(m.Bouts[5].Outcome, BoutOutcome::ForfeitedByThem);
    EXPECT_EQ(m.Bouts[7].Outcome, BoutOutcome::ForfeitedByUs);
    EXPECT_EQ(m.Bouts[8].Outcome, BoutOutcome::NotWrestled);
    // The store refers to the matches already in the files, so saving leaves the files byte for
    // byte as they were.
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(ReadFile(std::to_string(i) + ".GX1"), Files[static_cast<size_t>(i) - 1]) << i;
    EXPECT_EQ(ScreenText(69, 8, 7), "       ") << "saved: no longer marked as found in the files" << ScreenDump();
}

TEST_F(SavedDualTest, ASavedDualReopensAndACorrectedScoreReplacesItsMatchInPlace) {
    SaveWithAForfeit();
    // Another case and a trailing blank must still find the stored meet, or a second one would be
    // made beside it.
    Open("011593", "CENTRAL ");
    Key(ScanDown);
    // From the number past opponent and code to the score.
    for (int i = 0; i < 3; ++i) Key(ScanRight);
    Keys("9-3");
    PressEnter();
    KeyF(3);
    RunToEnd();
    EXPECT_EQ(ScreenText(57, 2, 16), "Score 22-15 Won ") << "the forfeit came back with the meet";
    EXPECT_EQ(RowText(7).substr(46, 3), "OFF");
    std::vector<MatchRecord> two = MatchesOf("2");
    ASSERT_EQ(two.size(), 1u) << "replaced, not added";
    MatchRecord expected;
    // The match follows the file's first record, hence the offset of one record. The score is then
    // changed in this copy, so any other byte altered by the save shows up.
    std::memcpy(static_cast<void*>(&expected), Files[1].data() + sizeof expected, sizeof expected);
    expected.PointsScored = 9;
    EXPECT_EQ(Bytes(two[0]), Bytes(expected)) << "the score alone changed";
    EXPECT_EQ(ReadFile("1.GX1"), Files[0]) << "an unchanged bout is not written";
    ASSERT_EQ(StoredMeets().size(), 1u);
    ASSERT_TRUE(StoredMeets()[0].Bouts[1].Match.has_value());
    // The fingerprint comes from the match itself, so the corrected score gives a new one. The
    // stored bout must be given it too, or the meet would no longer find its match.
    EXPECT_EQ(StoredMeets()[0].Bouts[1].Match->Fingerprint, MatchFingerprint(two[0])) << "the bout names the new match";
}

TEST_F(SavedDualTest, DeletingASavedDualKeepsOrDeletesItsMatchesAsAnswered) {
    SaveWithAForfeit();
    Open("011593", "Central");
    KeyF(4);
    // The first answer confirms the deletion and the second decides about the matches. With "n"
    // the files stay as they were, which lets the second half save the same meet again.
    Keys("y");
    Keys("n");
    RunToMenu();
    EXPECT_TRUE(StoredMeets().empty());
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(ReadFile(std::to_string(i) + ".GX1"), Files[static_cast<size_t>(i) - 1]) << i;

    SaveWithAForfeit();
    Open("011593", "Central");
    KeyF(4);
    Keys("y");
    Keys("y");
    RunToMenu();
    EXPECT_TRUE(StoredMeets().empty());
    for (int i = 1; i <= 7; ++i) EXPECT_TRUE(MatchesOf(std::to_string(i)).empty()) << i;
    EXPECT_EQ(MatchesOf("8").size(), 1u) << "a match of another meet stays";
}

TEST_F(SavedDualTest, ABoutThatFailsTheCheckStopsTheSaveWithTheSheetsMessage) {
    Open("011593", "Central");
    Key(ScanDown);
    for (int i = 0; i < 3; ++i) Key(ScanRight);
    // The code stays WD, so the row now claims a win with fewer points.
    Keys("3-7");  // won 3-7
    PressEnter();
    KeyF(3);
    RunToEnd();
    EXPECT_TRUE(ScreenShows("Must have more points than your opponent to WIN.")) << ScreenDump();
    EXPECT_EQ(ScreenText(3, 22, 26), "The 113 bout is not saved:");
    // The check comes before any writing: one bad bout keeps the whole meet out of the store and
    // leaves the file alone.
    EXPECT_TRUE(StoredMeets().empty());
    EXPECT_EQ(ReadFile("2.GX1"), Files[1]);
}

TEST_F(SavedDualTest, ABoutWhoseMatchLeftTheFileShowsAsGone) {
    SaveWithAForfeit();
    // Empties wrestler 3's file behind the store's back. The bout still names its wrestler and
    // keeps its row, but opponent, code and score came from the match and are blank.
    WriteMatches("3", {});
    Open("011593", "Central");
    RunToEnd();
    EXPECT_EQ(RowText(2), "120 3    Wrestler 3" + std::string(48, ' ') + "gone      ") << ScreenDump();
    EXPECT_EQ(RowText(3).substr(0, 12), "126 4    Wre") << "the others found";
}

TEST_F(SavedDualTest, ABoutGivenToAnotherWrestlerMovesToHisFileAndTheDrawnWeightWrestlesFirst) {
    SaveWithAForfeit();
    Open("011593", "Central");
    // The cursor starts on the number of the first row. Giving the bout to wrestler 8 means
    // deleting the match from one file and adding it to another.
    Keys("8");  // the 106 bout was wrestler 1's
    PressEnter();
    Key(ScanDown);
    Key(ScanDown);
    KeyF(7);  // 120 first
    KeyF(3);
    RunToEnd();
    EXPECT_TRUE(MatchesOf("1").empty()) << ScreenDump();
    std::vector<MatchRecord> eight = MatchesOf("8");
    ASSERT_EQ(eight.size(), 2u);
    // Behind the match he already had comes the record that was in wrestler 1's file, byte for
    // byte, so nothing was made anew from the row.
    EXPECT_EQ(Bytes(eight[1]), Files[0].substr(sizeof(MatchRecord), sizeof(MatchRecord))) << "the same match, moved";
    std::vector<StoredMeet> meets = StoredMeets();
    ASSERT_EQ(meets.size(), 1u);
    ASSERT_EQ(meets[0].Bouts.size(), 14u);
    EXPECT_EQ(meets[0].Bouts[0].Weight, "120");
    // Starting at 120, the 12 weights up to 285 take places 0 to 11, so 106 comes at 12 and 113
    // last.
    EXPECT_EQ(meets[0].Bouts[12].Weight, "106");
    ASSERT_TRUE(meets[0].Bouts[12].Match.has_value());
    EXPECT_EQ(meets[0].Bouts[12].Match->WrestlerId, "8");
    EXPECT_EQ(RowText(0).substr(0, 3), "120");
}

TEST_F(SavedDualTest, TeamPointsDeductedComeOffTheScoreAndAreStoredWithTheirReason) {
    Open("011593", "Central");
    KeyF(6);
    // The deductions open on our team points, with the reason as the next field: 22 - 2 = 20. Esc
    // closes them and keeps what was typed.
    Keys("2");
    PressEnter();
    Keys("taunting");
    PressEsc();
    KeyF(3);
    RunToEnd();
    EXPECT_EQ(ScreenText(57, 2, 16), "Score 20-9 Won  ") << ScreenDump();
    EXPECT_EQ(ScreenText(3, 5, 26), "Deducted: us 2 team pts   ");
    std::vector<StoredMeet> meets = StoredMeets();
    ASSERT_EQ(meets.size(), 1u);
    ASSERT_EQ(meets[0].Deductions.size(), 1u);
    EXPECT_TRUE(meets[0].Deductions[0].Ours);
    EXPECT_EQ(meets[0].Deductions[0].Kind, DeductionKind::Conduct);
    EXPECT_EQ(meets[0].Deductions[0].Points, 2);
    EXPECT_EQ(meets[0].Deductions[0].Reason, "taunting");
}

TEST_F(SavedDualTest, ACorrectedBoutKeepsItsFourPointNearFallsInTheStore) {
    std::vector<MatchRecord> two = MatchesOf("2");
    TeamBatch batch;
    // Extra near falls are kept in the store and tied to a match by its reference, since the match
    // record has no field for them.
    batch.Store.PutExtras.push_back({RefOf("2", two.data(), 1), ValuesOf(ExtraNearFalls{1, 0, 0, 0})});
    ASSERT_TRUE(RunTeamBatch("", batch).Ok());
    // Loads the program's copy from the store just written; the last check of this test compares
    // that copy.
    LoadStoreRules();
    Open("011593", "Central");
    Key(ScanDown);
    for (int i = 0; i < 3; ++i) Key(ScanRight);
    Keys("9-3");
    PressEnter();
    KeyF(3);
    RunToEnd();
    // Read again because the corrected score changed the record and with it the fingerprint the
    // stored values must now carry.
    two = MatchesOf("2");
    ASSERT_EQ(two.size(), 1u);
    ASSERT_EQ(two[0].PointsScored, 9) << ScreenDump();
    MeetStoreContents store;
    ReadMeetStore("", store);
    ASSERT_EQ(store.Extras.size(), 1u);
    EXPECT_EQ(store.Extras[0].Match.Fingerprint, MatchFingerprint(two[0])) << "the values follow the corrected match";
    EXPECT_EQ(NearFallsOf(store.Extras[0].Values), (ExtraNearFalls{1, 0, 0, 0}));
    EXPECT_EQ(KeptExtrasOfMatch("2", two[0]), (ExtraNearFalls{1, 0, 0, 0})) << "and the program's copy";
}

// ---- a bout on the full data sheet ------------------------------------------------

struct BoutSheetTest : DualMeetTest {
    MatchRecord Given = Bout("Lee", ResultWon, DecisionPoints, 7, 3);
    // Starts as a copy of Given, which has to be declared before it. The sheet works on Back, and
    // Given stays as the measure of what changed.
    MatchRecord Back = Given;
    ExtraNearFalls Extras;
    bool Taken = false;
    std::string File;
    void SetUp() override {
        DualMeetTest::SetUp();
        WriteRoster({Entry("12", "Adams, Tom"), Entry("14", "Baker, Jim")});
        WriteMatches("12", {Bout("Kim", ResultLost, DecisionFall, 0, 0)});
        WriteMatches("14", {});
        // Taken after the files are written, to show later that the sheet itself saved nothing.
        File = ReadFile("12.GX1");
    }
    // The bout shown after the wrestler's match, with the queued keys.
    HaltResult Run() {
        // The keys must be queued before this. Taken is set when the sheet returns; a run that
        // ends waiting for a key leaves it false.
        LoadRoster();
        return RunUntilHalt([this] { Taken = EditMatchOnSheet(1, 0, Back, Extras); });
    }
};

TEST_F(BoutSheetTest, F3TakesTheChangedBoutBackAfterItsCheckAndWritesNothing) {
    for (int i = 0; i < 4; ++i) PressEnter();  // to the takedowns
    Keys("4");
    KeyF(3);
    HaltResult r = Run();
    ASSERT_TRUE(r.Message.empty()) << ScreenDump();
    EXPECT_TRUE(Taken);
    EXPECT_EQ(Back.TakedownsScored, 4);
    EXPECT_EQ(Back.Opponent.Text(), Given.Opponent.Text());
    EXPECT_EQ(Back.PointsScored, 7);
    // The changed bout goes back to the caller in Back; writing it to a file is not the sheet's
    // part.
    EXPECT_EQ(ReadFile("12.GX1"), File) << "nothing written";
    EXPECT_EQ(CurrentWindow, 0) << "the sheet closed";
}

TEST_F(BoutSheetTest, TheSheetShowsTheBoutAfterHisMatchesAndRefusesTheKeysOfOtherMatches) {
    // If either key were obeyed, the screen would show another wrestler or a question for a match
    // number; both are checked below.
    KeyF(5);
    KeyF(8);
    HaltResult r = Run();
    EXPECT_FALSE(r.Message.empty());
    // The bout is not in his file, so it is numbered as the next one: one match on file makes it
    // the second.
    EXPECT_EQ(ScreenText(76, 6, 3), "  2") << "after his one match" << ScreenDump();
    EXPECT_EQ(ScreenText(38, 9, 3), "Lee");
    EXPECT_EQ(ScreenText(15, 24, 6), "Done  ");
    EXPECT_EQ(ScreenText(22, 24, 6), std::string(6, '\xB0')) << "no Delete key";
    EXPECT_EQ(ScreenText(8, 6, 10), "Adams, Tom") << "F5 did not go to the next wrestler";
    EXPECT_FALSE(ScreenShows("Enter match number:")) << "F8 asked for no match";
}

TEST_F(BoutSheetTest, ABoutThatFailsTheCheckStaysOnTheSheetWithTheSheetsMessage) {
    Given.PointsScored = 2;  // won 2-3
    // Back was copied before the score was changed, so it must be copied again. Two points against
    // three contradict the win.
    Back = Given;
    KeyF(3);
    HaltResult r = Run();
    EXPECT_FALSE(r.Message.empty()) << "still on the sheet";
    EXPECT_TRUE(ScreenShows("Must have more points than your opponent to WIN.")) << ScreenDump();
}

TEST_F(BoutSheetTest, EscWithoutSavingGivesTheBoutBackUnchanged) {
    for (int i = 0; i < 4; ++i) PressEnter();
    Keys("4");
    PressEsc();
    // Answers the question about saving that Esc brings up after a change. The 4 takedowns typed
    // above must then leave no trace in Back.
    Keys("n");
    HaltResult r = Run();
    ASSERT_TRUE(r.Message.empty()) << ScreenDump();
    EXPECT_FALSE(Taken);
    EXPECT_EQ(Bytes(Back), Bytes(Given));
}

}  // namespace
