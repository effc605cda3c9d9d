// Meets and opponents: team points, the tie-break criteria in their order,
// a season's dual-meet record, and the opponent keys and groups.
#include <gtest/gtest.h>

#include <cstdlib>

#include "reports/meets.h"
#include "reports/report_fixture.h"

namespace {

MatchRecord Won(uint8_t decision) { return Bout("X", ResultWon, decision, 0, 0); }
MatchRecord Lost(uint8_t decision) { return Bout("X", ResultLost, decision, 0, 0); }
MatchRecord Drawn() { return Bout("X", ResultTied, DecisionDraw, 2, 2); }

MatchRecord Moves(MatchRecord m, int nf2, int nf3, int td, int rev, int esc, bool allowed) {
    (allowed ? m.NearFall2Allowed : m.NearFall2Scored) = static_cast<uint8_t>(nf2);
    (allowed ? m.NearFall3Allowed : m.NearFall3Scored) = static_cast<uint8_t>(nf3);
    (allowed ? m.TakedownsAllowed : m.TakedownsScored) = static_cast<uint8_t>(td);
    (allowed ? m.ReversalsAllowed : m.ReversalsScored) = static_cast<uint8_t>(rev);
    (allowed ? m.EscapesAllowed : m.EscapesScored) = static_cast<uint8_t>(esc);
    return m;
}

MatchRecord On(MatchRecord m, const std::string& date, const std::string& school, int season = 92) {
    m.MatchDate.Set(date);
    m.School.Set(school);
    m.Season = static_cast<uint8_t>(season);
    return m;
}

MatchRecord Against(MatchRecord m, const std::string& school, const std::string& name) {
    m.School.Set(school);
    m.Opponent.Set(name);
    return m;
}

// The one meet of these bouts (all of one date and school).
Meet MeetOf(const std::vector<MatchRecord>& bouts) {
    MeetList list;
    for (const MatchRecord& m : bouts) AddMeetMatch(list, m);
    std::vector<Meet> meets = SortedMeets(list);
    EXPECT_EQ(meets.size(), 1u);
    return meets.empty() ? Meet{} : meets[0];
}

}  // namespace

TEST(DualMeetScore, NearFallPointsOfFourAndFiveCountWhereTheSeasonsRulesScoreThem) {
    // A tied dual of one decision each way, equal in everything but near
    // falls: two of 4 points and a 2-point one ours (the 4-point ones kept
    // beside the record), three of 3 points theirs: 10 to 9 by the
    // high-school rules of 2024-25, 2 to 9 by the original rules (which
    // score no 4-point near fall).
    MatchRecord ours = Moves(Won(DecisionPoints), 1, 0, 0, 0, 0, false);
    MatchRecord theirs = Moves(Lost(DecisionPoints), 0, 3, 0, 0, 0, true);
    ExtraNearFalls kept;
    kept.NearFall4Scored = 2;
    struct Case {
        RuleSet Rules;
        char Result;
        int Ours;
    } cases[] = {{RuleSet::HighSchoolFrom2024, 'W', 10}, {RuleSet::CollegeFrom2023, 'W', 10},
                 {RuleSet::HighSchoolTo2024, 'L', 2}};
    for (const Case& c : cases) {
        MeetList list;
        AddMeetMatch(list, ours, CountedExtras(kept, RulesOf(c.Rules)));
        AddMeetMatch(list, theirs);
        Meet meet = SortedMeets(list).at(0);
        DualMeetScore score = ScoreDualMeet(meet);
        EXPECT_EQ(meet.Team.NearFallPoints, c.Ours) << RulesOf(c.Rules).Name;
        EXPECT_EQ(meet.Opponents.NearFallPoints, 9) << RulesOf(c.Rules).Name;
        EXPECT_EQ(score.Result, c.Result) << RulesOf(c.Rules).Name;
        EXPECT_EQ(score.DecidedBy, TieBreak::NearFallPoints) << RulesOf(c.Rules).Name;
    }
    // A 5-point near fall is worth 5 where it is scored.
    ExtraNearFalls five;
    five.NearFall5Allowed = 1;
    MeetList list;
    AddMeetMatch(list, Won(DecisionPoints), CountedExtras(five, RulesOf(RuleSet::HighSchoolFrom2024)));
    EXPECT_EQ(SortedMeets(list).at(0).Opponents.NearFallPoints, 5);
}

TEST(TeamScore, ValuesOfEachDecision) {
    const std::pair<uint8_t, int> table[] = {
        {DecisionFall, 6},     {DecisionForfeit, 6}, {DecisionDefault, 6}, {DecisionDisq, 6},
        {DecisionTechFall, 5}, {DecisionSuperior, 5}, {DecisionMajor, 4},  {DecisionPoints, 3},
        {DecisionDraw, 2},     {DecisionNone, 0}};
    for (auto [decision, points] : table) EXPECT_EQ(TeamPointsFor(decision), points) << int(decision);
}

// The words of a win, one definition for every output: how it was won and
// whether it is a bonus win.
TEST(WinWords, EachResultAndDecision) {
    struct Case {
        uint8_t Result, Decision;
        WinKind Kind;
        bool Bonus;
    };
    const Case table[] = {
        {ResultWon, DecisionFall, WinKind::Fall, true},
        {ResultWon, DecisionTechFall, WinKind::TechnicalFall, true},
        {ResultWon, DecisionSuperior, WinKind::TechnicalFall, true},
        {ResultWon, DecisionMajor, WinKind::Major, true},
        {ResultWon, DecisionPoints, WinKind::Decision, false},
        {ResultWon, DecisionForfeit, WinKind::Other, true},
        {ResultWon, DecisionDefault, WinKind::Other, true},
        {ResultWon, DecisionDisq, WinKind::Other, true},
        {ResultWon, DecisionNone, WinKind::Other, false},
        {ResultWon, 200, WinKind::Other, false},
        {ResultLost, DecisionFall, WinKind::NotAWin, false},
        {ResultLost, DecisionSuperior, WinKind::NotAWin, false},
        {ResultTied, DecisionDraw, WinKind::NotAWin, false},
        {ResultNone, DecisionMajor, WinKind::NotAWin, false},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(std::to_string(c.Result) + "/" + std::to_string(c.Decision));
        EXPECT_EQ(WinKindOf(c.Result, c.Decision), c.Kind);
        EXPECT_EQ(IsBonusWin(c.Result, c.Decision), c.Bonus);
    }
}

TEST(DualMeetScore, TeamScoreThenEachCriterionTheRecordsCanTell) {
    struct Case {
        const char* What;
        std::vector<MatchRecord> Bouts;
        char Result;
        TieBreak DecidedBy;
        int Ours, Theirs;
    };
    MatchRecord plain = Won(DecisionPoints), beaten = Lost(DecisionPoints);
    const Case cases[] = {
        {"won on points", {Won(DecisionFall), Won(DecisionMajor), beaten, Drawn()}, 'W', TieBreak::TeamScore, 12, 5},
        {"lost on points", {Lost(DecisionForfeit), plain}, 'L', TieBreak::TeamScore, 3, 6},
        // 3 + 3 against a fall: two bouts won to one.
        {"bouts won", {plain, plain, Lost(DecisionFall)}, 'W', TieBreak::BoutsWon, 6, 6},
        {"bouts lost", {Won(DecisionDefault), beaten, beaten}, 'L', TieBreak::BoutsWon, 6, 6},
        // 6 + 3 against 5 + 4, two bouts each.
        {"six-point wins", {Won(DecisionFall), plain, Lost(DecisionTechFall), Lost(DecisionMajor)}, 'W',
         TieBreak::SixPointWins, 9, 9},
        {"a disqualification is a six-point win", {Lost(DecisionDisq), beaten, Won(DecisionSuperior),
         Won(DecisionMajor)}, 'L', TieBreak::SixPointWins, 9, 9},
        // 5 + 3 + 3 against 4 + 4 + 3.
        {"five-point wins", {Won(DecisionTechFall), plain, plain, Lost(DecisionMajor), Lost(DecisionMajor), beaten},
         'W', TieBreak::FivePointWins, 11, 11},
        // The same bouts each way; then the moves of all bouts, won or lost.
        {"near-fall points", {Moves(plain, 0, 1, 0, 0, 0, false), Moves(beaten, 1, 0, 0, 0, 0, true)}, 'W',
         TieBreak::NearFallPoints, 3, 3},
        {"near-fall points lost", {Moves(plain, 3, 0, 0, 0, 0, false), Moves(beaten, 0, 3, 0, 0, 0, true)}, 'L',
         TieBreak::NearFallPoints, 3, 3},
        {"takedowns", {Moves(plain, 0, 0, 2, 0, 0, false), Moves(beaten, 0, 0, 1, 0, 0, true)}, 'W',
         TieBreak::Takedowns, 3, 3},
        {"reversals", {Moves(plain, 0, 0, 1, 0, 0, false), Moves(beaten, 0, 0, 1, 1, 0, true)}, 'L',
         TieBreak::Reversals, 3, 3},
        {"escapes", {Moves(plain, 0, 0, 0, 0, 2, false), Moves(beaten, 0, 0, 0, 0, 1, true)}, 'W',
         TieBreak::Escapes, 3, 3},
        {"not broken", {plain, beaten, Drawn()}, 'T', TieBreak::NotBroken, 5, 5},
    };
    for (const Case& c : cases) {
        Meet meet = MeetOf(c.Bouts);
        DualMeetScore score = ScoreDualMeet(meet);
        EXPECT_EQ(meet.Team.TeamPoints, c.Ours) << c.What;
        EXPECT_EQ(meet.Opponents.TeamPoints, c.Theirs) << c.What;
        EXPECT_EQ(score.Result, c.Result) << c.What;
        EXPECT_EQ(TieBreakText(score.DecidedBy), std::string(TieBreakText(c.DecidedBy))) << c.What;
    }
}

// Each criterion alone decides a meet whose team score and earlier criteria
// are equal, either way; and an earlier criterion decides before a later one
// that says the opposite.
TEST(DualMeetScore, EachCriterionDecidesAloneInItsTurn) {
    struct Criterion {
        int MeetSide::*Count;
        TieBreak Kind;
    };
    const Criterion criteria[] = {
        {&MeetSide::MatchesWon, TieBreak::BoutsWon},         {&MeetSide::SixPointWins, TieBreak::SixPointWins},
        {&MeetSide::FivePointWins, TieBreak::FivePointWins}, {&MeetSide::FourPointWins, TieBreak::FourPointWins},
        {&MeetSide::NearFallPoints, TieBreak::NearFallPoints}, {&MeetSide::Takedowns, TieBreak::Takedowns},
        {&MeetSide::Reversals, TieBreak::Reversals},         {&MeetSide::Escapes, TieBreak::Escapes}};
    for (size_t i = 0; i < std::size(criteria); ++i) {
        for (bool ours : {true, false}) {
            Meet meet;
            meet.Team.TeamPoints = meet.Opponents.TeamPoints = 20;
            MeetSide& ahead = ours ? meet.Team : meet.Opponents;
            MeetSide& behind = ours ? meet.Opponents : meet.Team;
            ahead.*criteria[i].Count = 1;
            // Every later criterion says the opposite.
            for (size_t later = i + 1; later < std::size(criteria); ++later) behind.*criteria[later].Count = 5;
            DualMeetScore score = ScoreDualMeet(meet);
            EXPECT_EQ(score.Result, ours ? 'W' : 'L') << TieBreakText(criteria[i].Kind);
            EXPECT_EQ(score.DecidedBy, criteria[i].Kind) << TieBreakText(criteria[i].Kind);
        }
    }
    // Match points are no criterion: a meet equal in every one stays a tie.
    Meet level;
    level.Team.MatchPoints = 40;
    EXPECT_EQ(ScoreDualMeet(level).Result, 'T');
    EXPECT_EQ(ScoreDualMeet(level).DecidedBy, TieBreak::NotBroken);
}

TEST(DualMeetScore, CriteriaAreNamedAsTheReportsWriteThem) {
    const std::pair<TieBreak, const char*> names[] = {
        {TieBreak::TeamScore, "team score"},         {TieBreak::BoutsWon, "most bouts won"},
        {TieBreak::SixPointWins, "most 6-point wins"}, {TieBreak::FivePointWins, "most 5-point wins"},
        {TieBreak::FourPointWins, "most 4-point wins"}, {TieBreak::NearFallPoints, "most near-fall points"},
        {TieBreak::Takedowns, "most takedowns"},     {TieBreak::Reversals, "most reversals"},
        {TieBreak::Escapes, "most escapes"},         {TieBreak::NotBroken, ""}};
    for (auto [criterion, text] : names) EXPECT_STREQ(TieBreakText(criterion), text);
}

TEST(SeasonMeetRecord, SevenBoutsMakeADualMeetAndTheRestCountBouts) {
    // 01/10/93 Central: seven bouts, won 15-6. 01/12/93 East: seven bouts,
    // tied 15-15 and not broken. 01/16/93 Valley: six bouts (not a dual
    // meet, whatever its score). 01/20/93: a tournament day of three bouts
    // against three schools.
    MeetList list;
    for (int i = 0; i < 5; ++i) AddMeetMatch(list, On(Won(DecisionPoints), "01/10/93", "Central"));
    for (int i = 0; i < 2; ++i) AddMeetMatch(list, On(Lost(DecisionPoints), "01/10/93", "CENTRAL "));
    for (int i = 0; i < 3; ++i) AddMeetMatch(list, On(Won(DecisionPoints), "01/12/93", "East"));
    for (int i = 0; i < 3; ++i) AddMeetMatch(list, On(Lost(DecisionPoints), "01/12/93", "East"));
    AddMeetMatch(list, On(Drawn(), "01/12/93", "East"));
    for (int i = 0; i < 6; ++i) AddMeetMatch(list, On(Lost(DecisionFall), "01/16/93", "Valley"));
    AddMeetMatch(list, On(Won(DecisionFall), "01/20/93", "North"));
    AddMeetMatch(list, On(Drawn(), "01/20/93", "South"));
    AddMeetMatch(list, On(Lost(DecisionFall), "01/20/93", "West"));
    std::vector<Meet> meets = SortedMeets(list);
    ASSERT_EQ(meets.size(), 6u);
    EXPECT_TRUE(IsDualMeet(meets[0]));
    EXPECT_TRUE(IsDualMeet(meets[1]));
    EXPECT_FALSE(IsDualMeet(meets[2]));
    SeasonMeetRecord r = MeetRecordOf(meets);
    EXPECT_EQ(MeetRecordText(r), "Dual meets: 1-0-1");
    EXPECT_EQ(r.DualMeets, 2);
    EXPECT_EQ(r.OtherMeets, 4);
    EXPECT_EQ(std::to_string(r.OtherWins) + "-" + std::to_string(r.OtherLosses) + "-" + std::to_string(r.OtherDraws),
              "1-7-1");
}

TEST(SeasonMeetRecord, MeetsStandInTheOrderOfTheSeason) {
    // Season 92-93: December 1992 comes before January 1993, whatever the
    // order the matches were entered in; two schools of one day by name.
    MeetList list;
    AddMeetMatch(list, On(Won(DecisionPoints), "01/05/93", "Zion"));
    AddMeetMatch(list, On(Won(DecisionPoints), "12/12/92", "West"));
    AddMeetMatch(list, On(Won(DecisionPoints), "01/05/93", "apex"));
    AddMeetMatch(list, On(Won(DecisionPoints), "11/30/93", "Next Season", 93));
    std::vector<std::string> order;
    for (const Meet& m : SortedMeets(list)) order.push_back(m.Date + " " + m.School);
    EXPECT_EQ(order, (std::vector<std::string>{"12/12/92 West", "01/05/93 apex", "01/05/93 Zion",
                                               "11/30/93 Next Season"}));
}

TEST(OpponentKey, CaseBlanksAndNameOrder) {
    // Pairs that name the same opponent, and pairs that do not.
    const std::tuple<const char*, const char*, bool> table[] = {
        {"SMITH, JOHN", "John Smith", true},
        {"  john   smith ", "JOHN SMITH", true},
        {"Smith,John", "john smith", true},
        {"van Dyke, Jan", "Jan VAN DYKE", true},
        {"Smith ,  John", "John\tSmith", true},
        {"Smith,", "SMITH", true},
        {"Jos\x82", "JOS\x90", true},           // é and É
        {"M\x81ller", "M\x9Aller", true},       // ü and Ü
        {"Pe\xA4" "a", "PE\xA5" "A", true},     // ñ and Ñ
        {"Jos\x82", "Jose", false},             // accents kept
        {"M\x81ller", "Muller", false},
        {"John Smith", "Jon Smith", false},
        {"Smith John", "John Smith", false},    // no comma: the order counts
        {"Lee, Ann Marie", "Ann Lee Marie", false},
    };
    for (auto [a, b, same] : table)
        EXPECT_EQ(OpponentNameKey(a) == OpponentNameKey(b), same) << a << " / " << b;
    EXPECT_EQ(OpponentNameKey("  smith,   john  "), "JOHN SMITH");
    EXPECT_EQ(OpponentSchoolKey("  central   high "), "CENTRAL HIGH");
    EXPECT_EQ(OpponentSchoolKey("Smith, John"), "SMITH, JOHN");  // schools keep their order
}

TEST(Opponents, GroupedBySchoolThenNameWithTheirMatchesInDateOrder) {
    // Three bouts with one opponent under two spellings (one of them in the
    // next season but entered first), the same name at another school, and
    // one other opponent at Central.
    std::vector<MatchRecord> m = {
        On(Against(Lost(DecisionPoints), "Central", "SMITH, JOHN"), "12/04/93", "Central", 93),
        On(Against(Won(DecisionFall), "Central", "John Smith"), "01/10/93", "Central"),
        Against(Won(DecisionPoints), "Valley", "John Smith"),
        On(Against(Drawn(), "CENTRAL  ", "john  smith"), "02/01/93", "CENTRAL  "),
        Against(Won(DecisionMajor), "Central", "Al Adams"),
    };
    std::vector<Opponent> all = OpponentsOf(m.data(), m.size());
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].Name, "Al Adams");
    EXPECT_EQ(all[1].School, "Central");
    EXPECT_EQ(all[1].Name, "John Smith");  // as first met, in date order
    EXPECT_EQ(std::to_string(all[1].Bouts) + " " + std::to_string(all[1].Wins) + "-" + std::to_string(all[1].Losses) +
                  "-" + std::to_string(all[1].Draws),
              "3 1-1-1");
    EXPECT_EQ(all[1].Matches, (std::vector<size_t>{1, 3, 0}));
    EXPECT_EQ(all[2].School, "Valley");
    EXPECT_EQ(OpponentsLine(CountOpponents(all)), "Opponents: 3, met more than once: 1");
    EXPECT_EQ(OpponentsLine(CountOpponents(OpponentsOf(m.data(), 0))), "Opponents: 0, met more than once: 0");
}

TEST(Opponents, FullFieldsPrefixesAndHighBytesGroupAsTheirKeysOrder) {
    // Fields of all 15 characters, keys that are prefixes of others, a
    // comma turn that fills the field, bytes above 0x7F (after every ASCII
    // letter) and control bytes inside a field.
    std::vector<MatchRecord> m = {
        Against(Won(DecisionPoints), "Lee High School", "Abcdefg, Hijklm"),
        Against(Won(DecisionPoints), "Lee", "Hijklm Abcdefg"),
        Against(Lost(DecisionPoints), "Lee High", "Hijklm Abcdefg"),
        Against(Won(DecisionPoints), "lee high school", "hijklm  abcdefg"),
        Against(Won(DecisionPoints), "\x90" "cole", "Ann"),
        Against(Drawn(), "Zion", "Ann"),
        Against(Won(DecisionPoints), "\x82" "COLE", "ann"),
        Against(Won(DecisionPoints), "Lee\tHigh", "Ann\x01Lee"),
        Against(Won(DecisionPoints), "Lee High", "Ann Lee"),
    };
    std::vector<Opponent> all = OpponentsOf(m.data(), m.size());
    std::vector<std::string> seen;
    for (const Opponent& o : all)
        seen.push_back(o.SchoolKey + "|" + o.NameKey + "|" + std::to_string(o.Bouts) + "|" + o.School);
    EXPECT_EQ(seen, (std::vector<std::string>{"LEE|HIJKLM ABCDEFG|1|Lee", "LEE HIGH|ANN LEE|2|Lee\tHigh",
                                              "LEE HIGH|HIJKLM ABCDEFG|1|Lee High",
                                              "LEE HIGH SCHOOL|HIJKLM ABCDEFG|2|Lee High School",
                                              "ZION|ANN|1|Zion", "\x90" "COLE|ANN|2|\x90" "cole"}));
    // The keys are those the key functions give.
    for (const Opponent& o : all) {
        EXPECT_EQ(o.SchoolKey, OpponentSchoolKey(o.School));
        EXPECT_EQ(o.NameKey, OpponentNameKey(o.Name));
    }
}

TEST(SeasonMeetRecord, DateNumbersAreReadAsAtoiReadsThem) {
    // Damaged dates keep the order they always had: each two-character
    // number is what atoi makes of it.
    const char chars[] = {' ', '\t', '+', '-', '0', '5', '9', '/', 'x', '\0'};
    for (char a : chars)
        for (char b : chars) {
            const char two[3] = {a, b, 0};
            std::string date = std::string{a, b} + "/" + std::string{b, a} + "/" + std::string{a, b};
            auto [season, intoSeason, month, day] = DateOrder(7, date);
            EXPECT_EQ(season, 7);
            EXPECT_EQ(month, std::atoi(two)) << int(a) << " " << int(b);
            const char owt[3] = {b, a, 0};
            EXPECT_EQ(day, std::atoi(owt)) << int(a) << " " << int(b);
            EXPECT_EQ(intoSeason, std::atoi(two) == 7 ? 0 : 1);
        }
    EXPECT_EQ(DateOrder(92, "01/09/93"), std::make_tuple(92, 1, 1, 9));
    EXPECT_EQ(DateOrder(92, "1/9"), std::make_tuple(92, 1, 1, 0));  // too short for a day and a year
}
