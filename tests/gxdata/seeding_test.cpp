// GXDATA SEED's reading of an export and its seeding, on documents made here
// in the layout GXDATA EXPORT JSON writes (the whole command on real exports
// is tested end to end).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "gxdata/json_export.h"
#include "gxdata/seed_input.h"
#include "gxdata/seeding.h"

namespace {

// The tests fill this by position, so the order of the fields matters. Date, school and opponent
// alone give a won decision at 119 in season 26-27; a fourth value changes the result, a fifth the
// decision, then the weight and the season.
struct Match {
    std::string Date, School, Opponent;
    std::string Result = "Won";
    std::string Decision = "Decision";
    std::string Weight = "119";
    std::string Season = "26-27";
};

struct Wrestler {
    std::string Name;
    std::vector<Match> Matches;
};

// Returns the export as a JSON value, so that a test can change one field before it becomes text.
// The two lists are tied by roster_number, the index plus one: all matches of the second wrestler
// carry 2. Match numbers start again at 1 for each wrestler.
nlohmann::ordered_json Document(const std::string& school, const std::vector<Wrestler>& roster) {
    nlohmann::ordered_json doc;
    doc["format"] = "grapplex-team";
    doc["version"] = JsonFormatVersion;
    doc["school"] = school;
    doc["current_season"] = "26-27";
    doc["roster"] = nlohmann::ordered_json::array();
    doc["matches"] = nlohmann::ordered_json::array();
    for (size_t i = 0; i < roster.size(); ++i) {
        doc["roster"].push_back({{"roster_number", i + 1}, {"id_number", std::to_string(i + 1)},
                                 {"name", roster[i].Name}, {"active", true}});
        int slot = 0;
        for (const Match& m : roster[i].Matches)
            doc["matches"].push_back({{"roster_number", i + 1}, {"id_number", std::to_string(i + 1)},
                                      {"wrestler", roster[i].Name}, {"match_number", ++slot}, {"season", m.Season},
                                      {"date", m.Date}, {"school", m.School}, {"opponent", m.Opponent},
                                      {"weight", m.Weight}, {"result", m.Result}, {"decision", m.Decision},
                                      {"points_scored", 5}, {"comment", nullptr}});
    }
    doc["season_stats"] = nlohmann::ordered_json::array();
    doc["meets"] = nlohmann::ordered_json::array();
    return doc;
}

// Passes the document through its text form, so each seeding test also runs ReadSeedTeam. The file
// name is set because warnings and refusals cite it, as in East.json. A failed read is reported
// with EXPECT, since ASSERT cannot be used in a function that returns a value.
SeedTeam Team(const std::string& school, const std::vector<Wrestler>& roster) {
    SeedTeam team;
    team.File = school + ".json";
    std::string problem = ReadSeedTeam(Document(school, roster).dump(2), team);
    EXPECT_EQ(problem, "");
    return team;
}

// n matches against wrestlers of Xenia whom no one else meets.
std::vector<Match> Others(const std::string& who, int wins, int losses, int draws = 0) {
    std::vector<Match> all;
    // Wins come first, then losses, then draws: 1, 1 and 2 with the prefix G give G0 won, G1 lost,
    // G2 and G3 tied. Two wrestlers need different prefixes, or they would share opponents and be
    // compared on those before win percentage.
    for (int i = 0; i < wins + losses + draws; ++i)
        all.push_back({"2026-12-" + std::to_string(10 + i % 20), "Xenia", who + std::to_string(i),
                       i < wins ? "Won" : i < wins + losses ? "Lost" : "Tied", i < wins + losses ? "Decision" : "Draw"});
    return all;
}

std::vector<Match> Joined(std::vector<Match> a, const std::vector<Match>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Expects success, so a test of a refusal calls SeedWeightClass itself. The defaults are the
// weight and season that Match uses, with forfeits counted.
Seeding Seed(const std::vector<SeedTeam>& teams, const SeedOptions& options = {"119", "26-27", 0, ForfeitRule::Count},
             const std::vector<SeedAlias>& aliases = {}) {
    Seeding s;
    EXPECT_EQ(SeedWeightClass(teams, aliases, "aliases.csv", options, s), "");
    return s;
}

// One line for each place, in seeding order. The part after the bar says what put this wrestler
// above the next one, so it is empty for the last.
std::vector<std::string> Places(const Seeding& s) {
    std::vector<std::string> lines;
    for (const SeedPlace& p : s.Seeds) lines.push_back(p.Name + " | " + p.DecidedBy);
    return lines;
}

}  // namespace

// The text with the first occurrence of what replaced by by.
std::string Dup(std::string text, const std::string& what, const std::string& by) {
    // The edit is made on the text because the JSON value cannot hold the same key twice, nor a
    // number such as 1e400. If the text to replace is missing, the test fails and the text is
    // returned unchanged, since replace at npos would throw.
    size_t at = text.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    return at == std::string::npos ? text : text.replace(at, what.size(), by);
}

TEST(SeedInput, ADocumentThatIsNotAnExportOfThisVersionIsRefusedWithItsReason) {
    auto with = [](auto change) {
        nlohmann::ordered_json doc = Document("East", {{"Al Adams", {{"2026-12-01", "West", "Bo Brown"}}}});
        change(doc);
        return doc.dump();
    };
    using J = nlohmann::ordered_json;
    // Refused as not JSON at the first occurrence of what (from skip on).
    auto At = [](const std::string& bytes, const std::string& what, const std::string& why, size_t skip = 0) {
        return "not JSON (line 1, column " + std::to_string(bytes.find(what) + skip + 1) + ": " + why + ")";
    };
    // The document's own object is level 1, so bracket k of this list opens level k + 1 and the
    // 1024th is the first too deep. That is a skip of 1023 from the first bracket. In the bare
    // list of 2000 brackets below it is the 1025th.
    std::string deep = with([](J& d) { d["season_stats"] = J::parse(std::string(1100, '[') + std::string(1100, ']')); });
    // The overflow is put in a match's points here and in a roster number on the next line, and
    // both are refused. The second edit hits the roster and not the match, because Document writes
    // the roster first.
    std::string huge = Dup(with([](J&) {}), "\"points_scored\":5", "\"points_scored\":-1e400");
    std::string hugeKept = Dup(with([](J&) {}), "\"roster_number\":1,", "\"roster_number\":1e400,");
    struct Case {
        std::string Bytes, Problem;
    };
    // Columns count from 1: in {"a": [1,,2]} the second comma is the tenth character. The version
    // message is built from the constants, so it follows a new format version. A roster number
    // must also be written as a whole number: 1.0 is refused just as 1.5 is.
    const Case cases[] = {
        {"[1, 2]", "it is not a GXDATA export (no JSON object)"},
        {"{\"a\": \"\xC3\"}", "not JSON (line 1, column 8: ill-formed UTF-8)"},
        {"", "not JSON (no value in it)"},
        {"roster,matches\n", "not JSON (line 1, column 1: a comma, colon, brace or bracket missing or out of place)"},
        {"{\"a\": [1,,2]}", "not JSON (line 1, column 10: a comma, colon, brace or bracket missing or out of place)"},
        {"{\"a\":\n  tru}", "not JSON (line 2, column 3: an invalid literal)"},
        {"{\"a\": \"b\\q\"}", "not JSON (line 1, column 7: a text with a bad escape)"},
        {"{\"a\": \"b\tc\"}", "not JSON (a control character inside a text)"},
        {"{\"a\": \"bc}", "not JSON (a text with no closing quote)"},
        {"{} x", "not JSON (line 1, column 1: its braces or brackets do not match)"},
        {"{}}", "not JSON (line 1, column 3: text after the end of the document)"},
        {"{\"a\": 1e400}", "not JSON (line 1, column 7: the number 1e400 is out of range)"},
        {"{\"a\": 01}", "not JSON (line 1, column 7: a malformed number)"},
        {std::string(2000, '[') + std::string(2000, ']'), "not JSON (line 1, column 1025: it nests deeper than 1024 levels)"},
        {deep, At(deep, "[[[[", "it nests deeper than 1024 levels", 1023)},
        {with([](J& d) { d["format"] = "grapplex-teams"; }), "it is not a GXDATA export (no \"format\": \"grapplex-team\")"},
        {with([](J& d) { d["version"] = "2"; }), "it is not a GXDATA export (no version number)"},
        {with([](J& d) { d["version"] = JsonFormatVersion + 1; }),
         "it is an export of version " + std::to_string(JsonFormatVersion + 1) + ": SEED reads versions " +
             std::to_string(JsonFormatOldestRead) + " to " + std::to_string(JsonFormatVersion) +
             " (export the team again with this GXDATA)"},
        {with([](J& d) { d["school"] = 7; }), "\"school\" is not a text or null"},
        {with([](J& d) { d.erase("current_season"); }), "it has no \"current_season\""},
        {with([](J& d) { d.erase("roster"); }), "it has no list \"roster\""},
        {with([](J& d) { d["matches"] = J::object(); }), "it has no list \"matches\""},
        {with([](J& d) { d["roster"][0]["name"] = nullptr; }), "roster[0].name is not a text"},
        {with([](J& d) { d["roster"][0]["roster_number"] = 2; }), "roster[0].roster_number is not 1"},
        {with([](J& d) { d["roster"][0]["roster_number"] = 1.5; }), "roster[0].roster_number is not a whole number"},
        {with([](J& d) { d["matches"][0]["result"] = 1; }), "matches[0].result is not a text or null"},
        {with([](J& d) { d["matches"][0].erase("season"); }), "matches[0] has no \"season\""},
        {with([](J& d) { d["matches"][0]["season"] = nullptr; }), "matches[0].season is not a text"},
        {with([](J& d) { d["matches"][0]["roster_number"] = 2; }), "matches[0].roster_number 2 is on no line of the roster"},
        {with([](J& d) { d["matches"][0] = J::array(); }), "matches[0] is not an object"},
        {with([](J& d) { d["matches"][0]["roster_number"] = 1.0; }), "matches[0].roster_number is not a whole number"},
        {Dup(with([](J&) {}), "\"roster\":", "\"roster\":[],\"roster\":"), "it has \"roster\" twice"},
        {Dup(with([](J&) {}), "\"season\":", "\"season\":\"25-26\",\"season\":"), "matches[0] has \"season\" twice"},
        {huge, At(huge, "-1e400", "the number -1e400 is out of range")},
        {hugeKept, At(hugeKept, "1e400", "the number 1e400 is out of range")},
    };
    for (const Case& c : cases) {
        SeedTeam team;
        EXPECT_EQ(ReadSeedTeam(c.Bytes, team), c.Problem) << c.Bytes;
    }
}

TEST(SeedInput, AnExportGivesTheRosterWithEachWrestlersMatches) {
    // Al has no matches, so both entries of the matches list are Bo's and index 1 below is his
    // second. Team is not used here because three fields must first be made null.
    nlohmann::ordered_json doc = Document(
        "East", {{"Al Adams", {}},
                 {"Bo Brown", {{"2026-12-01", "West", "Cy Clark", "Won", "Forfeit"}, {"2027-01-02", "", "", "Lost"}}}});
    doc["matches"][1]["school"] = nullptr;
    doc["matches"][1]["opponent"] = nullptr;
    doc["matches"][1]["date"] = nullptr;
    SeedTeam team;
    ASSERT_EQ(ReadSeedTeam(doc.dump(), team), "");
    EXPECT_EQ(team.School, "East");
    EXPECT_EQ(team.CurrentSeason, "26-27");
    ASSERT_EQ(team.Roster.size(), 2u);
    EXPECT_EQ(team.Roster[0].Name, "Al Adams");
    EXPECT_TRUE(team.Roster[0].Matches.empty());
    ASSERT_EQ(team.Roster[1].Matches.size(), 2u);
    const SeedMatch& first = team.Roster[1].Matches[0];
    EXPECT_EQ(first.Date + "|" + first.School + "|" + first.Opponent + "|" + first.Weight + "|" + first.Season,
              "2026-12-01|West|Cy Clark|119|26-27");
    EXPECT_TRUE(first.Result == SeedResult::Won && first.Forfeit);
    const SeedMatch& second = team.Roster[1].Matches[1];
    // A null date, school or opponent is read as an empty text, whereas a null name or season is
    // refused in the test above.
    EXPECT_EQ(second.Date + second.School + second.Opponent, "");
    EXPECT_TRUE(second.Result == SeedResult::Lost && !second.Forfeit);
    EXPECT_EQ(second.MatchNumber, 2);
}

// Another writer's document: the lists in another order, a key written with
// an escape, a whole number too long for 64 bits in a field not read, and
// control characters in the texts, which come out as blanks.
TEST(SeedInput, AnyOrderOfTheListsIsReadAndControlCharactersInTheTextsBecomeBlanks) {
    std::string text = R"({"matches": [{"roster_number": 1, "match_number": 1, "season": "26-27", "date": null,
      "school": "We\u001bst", "opponent": "Cy\u0007 Clark\u009b", "weight": "119", "result": "Won",
      "decision": "Decision", "points": 123456789012345678901234567890}],
      "format": "grapplex-team", "version": )" + std::to_string(JsonFormatVersion) + R"(,
      "school": "Ea\u001b[2Jst", "current_season": "26-27",
      "roster": [{"roster_number": 1, "n\u0061me": "Al\tAdams"}]})";
    SeedTeam team;
    ASSERT_EQ(ReadSeedTeam(text, team), "");
    EXPECT_EQ(team.School, "Ea [2Jst");
    ASSERT_EQ(team.Roster.size(), 1u);
    EXPECT_EQ(team.Roster[0].Name, "Al Adams");
    ASSERT_EQ(team.Roster[0].Matches.size(), 1u);
    // Each control character gives one blank, and nothing is trimmed or merged: the one beside an
    // existing blank makes two, and the one at the end leaves a trailing blank.
    EXPECT_EQ(team.Roster[0].Matches[0].School + "|" + team.Roster[0].Matches[0].Opponent, "We st|Cy  Clark ");
    EXPECT_TRUE(team.Roster[0].Matches[0].Result == SeedResult::Won);

    std::vector<SeedAlias> aliases;
    // The aliases get the same replacement, but their ends are trimmed, so Bob followed by a
    // control character is read as Bob.
    ASSERT_EQ(ReadSeedAliases("school,name,same_school,same_name\nWest,Bo\x1b[5mBrown,West,Bob\x07\n", aliases), "");
    EXPECT_EQ(aliases[0].Name + "|" + aliases[0].SameName, "Bo [5mBrown|Bob");
}

TEST(SeedInput, TheAliasesFileNamesItsColumnsInAnyOrder) {
    std::vector<SeedAlias> aliases;
    // The header is matched whatever its case and after a byte order mark, and the extra column
    // note is ignored. The comma inside the quoted field belongs to the name.
    ASSERT_EQ(ReadSeedAliases("\xEF\xBB\xBF" "Same_Name,school,note,NAME,same_school\r\n"
                              "Bo Brown,West,typo,\"Browne, Bob\",West\r\n,,,,\r\nCy Clark,North,,C. Clark,Central\r\n",
                              aliases),
              "");
    ASSERT_EQ(aliases.size(), 2u);
    EXPECT_EQ(aliases[0].Line, 2);
    EXPECT_EQ(aliases[0].School + "|" + aliases[0].Name + "|" + aliases[0].SameSchool + "|" + aliases[0].SameName,
              "West|Browne, Bob|West|Bo Brown");
    EXPECT_EQ(aliases[1].Line, 4);
    EXPECT_EQ(ReadSeedAliases("school,name,same_school\nA,B,C\n", aliases),
              "line 1: the header row must name the columns school, name, same_school and same_name");
    EXPECT_EQ(ReadSeedAliases("school,name,same_school,same_name\nA,B,,D\n", aliases), "line 2: same_school is empty");
    EXPECT_EQ(ReadSeedAliases("", aliases), "the file is empty");
}

// Al Adams of East beat an opponent of West written as the case says; West's
// Target has no match with him. Linked, Al is over Target head to head;
// otherwise Target's better win % puts him first.
TEST(Seeding, AnOpponentIsLinkedByHisNameKeyOrHisOnlyLastNameOnTheRoster) {
    struct Case {
        std::string Target, School, Opponent;
        bool Linked;
    };
    const Case cases[] = {
        {"Bo Brown", "West", "Bo Brown", true},
        {"Bo Brown", "  WEST ", "brown,   BO", true},
        {"José Núñez", "West", "núñez, josé", true},         // É and é are one letter
        {"José Núñez", "West", "JOSÉ NúÑEZ", true},
        {"José Núñez", "West", "Jose Nunez", false},         // accents kept
        {"Dan Van Dyke", "West", "Dyke", true},              // the only DYKE of West
        {"Tom Smith", "West", "T. Smith", false},            // Tim Smith is of West too
        {"Tom Smith", "West", "Tom  Smith", true},
        {"Bo Brown", "West High", "Bo Brown", false},        // a school without an export
        {"Lu Lee", "Lincoln Southeast", "Lu Lee", true},
        {"Lu Lee", "Lincoln Southea", "Lu Lee", true},       // the 15 characters of a match's school
        {"Lu Lee", "Lincoln South", "Lu Lee", false},
    };
    for (const Case& c : cases) {
        // Lincoln Southea is exactly the first 15 characters of this longer name and is linked.
        // Lincoln South has only 13, so it is not taken for a cut name.
        std::string westName = c.Target == "Lu Lee" ? "Lincoln Southeast" : "West";
        // Al is 1-3 and the target 3-1, so win percentage favours the target, 0.750 against 0.250,
        // and a link alone can put Al first. West's file need not list the match for it to count.
        SeedTeam east = Team("East", {{"Al Adams", Joined({{"2026-12-01", c.School, c.Opponent}}, Others("E", 0, 3))}});
        SeedTeam west = Team(westName, {{"Tim Smith", {}}, {"Ed Evans", {}}, {c.Target, Others("W", 3, 1)}});
        Seeding s = Seed({east, west});
        ASSERT_EQ(s.Seeds.size(), 2u) << c.Opponent;
        EXPECT_EQ(Places(s)[0], c.Linked ? "Al Adams | head-to-head 1-0" : c.Target + " | win % 0.750 vs 0.250")
            << c.Opponent << " of " << c.School;
        bool warned = !s.Warnings.empty();
        // A warning is due when the school has an export but the name finds nobody on its roster.
        // West High and Lincoln South match no export, so their wrestlers are outside opponents
        // and raise none.
        bool sameSchool = c.School.find("West High") == std::string::npos && c.School != "Lincoln South";
        EXPECT_EQ(warned, !c.Linked && sameSchool) << c.Opponent;
        if (warned) {
            EXPECT_EQ(s.Warnings[0], "East.json: the opponent \"" + c.Opponent + "\" of " + c.School +
                                         " is no wrestler of " + westName + ".json");
        }
    }
}

TEST(Seeding, AnAliasLinksAnOpponentToAWrestlerOrTwoSpellingsOfAnOutsideOpponent) {
    // East's Al and West's Bo both beat Xavier Young of a school without an
    // export, written two ways; Bo lost to him once as well.
    SeedTeam east = Team("East", {{"Al Adams", Joined({{"2026-12-01", "York", "Xavier Young"}}, Others("E", 1, 3))}});
    // Bo is 6-1 in all, or 0.857, and Al 2-3, or 0.400. Against the opponent they share, Al is 1-0
    // and Bo 1-1. The two measures disagree, so the first place shows which one was used.
    SeedTeam west = Team("West", {{"Bo Brown", Joined({{"2026-12-02", "York", "X. Young"},
                                                        {"2026-12-09", "York", "X. Young", "Lost"}},
                                                       Others("W", 5, 0))}});
    // Without the alias the two spellings are two people, so there is no common opponent and win
    // percentage decides.
    EXPECT_EQ(Places(Seed({east, west}))[0], "Bo Brown | win % 0.857 vs 0.400");
    Seeding s = Seed({east, west}, {"119", "26-27", 0, ForfeitRule::Count},
                     {{2, "york", "x. young", "York", "Xavier Young"}});
    EXPECT_EQ(Places(s)[0], "Al Adams | common opponents 1-0 vs 1-1");

    // The alias of a wrestler of an export must name him on its roster.
    Seeding none;
    // York has no export, so the alias above needs no roster to confirm it. West has one, and it
    // holds Bo Brown but no Bob Brown, so the whole seeding is refused with the alias's line
    // number.
    EXPECT_EQ(SeedWeightClass({east, west}, {{3, "York", "X. Young", "West", "Bob Brown"}}, "aliases.csv",
                              {"119", "26-27", 0, ForfeitRule::Count}, none),
              "aliases.csv: line 3: \"Bob Brown\" is not on the roster of West.json");
}

TEST(Seeding, HeadToHeadCountsEachMatchOnceAndFollowsTheFirstFileWhereTheyDisagree) {
    // Al's file: a win and a draw over Bo; Bo's file: the same, then on
    // 2027-01-05 a win over Al that Al's file says Al won.
    SeedTeam east = Team("East", {{"Al Adams", Joined({{"2026-12-01", "West", "Bo Brown"},
                                                       {"2026-12-08", "West", "Bo Brown", "Tied", "Draw"},
                                                       {"2027-01-05", "West", "Bo Brown"}},
                                                      Others("E", 0, 5))}});
    // By their own files Al is 2-5-1 and Bo 7-1-1. A draw counts as half a win, which gives 2.5 of
    // 8, or 0.313, and 7.5 of 9, or 0.833.
    SeedTeam west = Team("West", {{"Bo Brown", Joined({{"2026-12-01", "East", "Al Adams", "Lost"},
                                                       {"2026-12-08", "East", "Al Adams", "Tied", "Draw"},
                                                       {"2027-01-05", "East", "Al Adams", "Won"}},
                                                      Others("W", 6, 0))}});
    // The order of the teams decides whose version of a disputed match counts. With West first the
    // head-to-head is 1-1-1, which settles nothing, and win percentage takes over.
    Seeding s = Seed({east, west});
    // Six entries describe three matches. Each is counted once, the disputed one as East has it:
    // two wins and a draw.
    EXPECT_EQ(Places(s)[0], "Al Adams | head-to-head 2-0-1");
    ASSERT_EQ(s.Pairs.size(), 1u);
    EXPECT_EQ(s.Pairs[0].Result, "2-0-1");
    EXPECT_EQ(s.Warnings, std::vector<std::string>{"East.json and West.json do not agree on the matches of Al Adams "
                                                   "and Bo Brown on 2027-01-05: those of East.json are counted"});
    // Given the other way round, West's file is the first.
    EXPECT_EQ(Places(Seed({west, east}))[0], "Bo Brown | win % 0.833 vs 0.313");
}

TEST(Seeding, SkippedForfeitsLeaveTheRecordsAndTheHeadToHead) {
    SeedTeam east = Team("East", {{"Al Adams", Joined({{"2026-12-01", "West", "Bo Brown", "Won", "Forfeit"},
                                                       {"2026-12-02", "Xenia", "Xf", "Won", "Forfeit"}},
                                                      Others("E", 2, 2))}});
    // With forfeits counted Al is 4-2 and Bo 3-1, and the forfeit between them settles the order
    // before win percentage is looked at.
    SeedTeam west = Team("West", {{"Bo Brown", Joined({{"2026-12-01", "East", "Al Adams", "Lost", "Forfeit"}},
                                                      Others("W", 3, 0))}});
    Seeding counted = Seed({east, west});
    EXPECT_EQ(Places(counted)[0], "Al Adams | head-to-head 1-0");
    EXPECT_EQ(counted.Seeds[0].Wins, 4);
    // Skipping removes both of Al's forfeit wins and leaves him 2-2. It also empties the
    // head-to-head, so win percentage decides.
    Seeding skipped = Seed({east, west}, {"119", "26-27", 0, ForfeitRule::Skip});
    EXPECT_EQ(Places(skipped)[0], "Bo Brown | win % 0.750 vs 0.500");  // his forfeit loss stays in his record
    EXPECT_EQ(skipped.Seeds[1].Wins, 2);
    EXPECT_EQ(skipped.Seeds[1].Matches, 4);
    EXPECT_EQ(skipped.Seeds[1].WinPct, "0.500");
}

TEST(Seeding, WinPercentagesAreWrittenWithTheDecimalsThatTellThemApart) {
    // Al's 7 of 36 is 0.19444 and Bo's 6 of 31 is 0.19355: equal at three decimals, different at
    // four. Cy's two draws count as one win, giving him 2 of 4, and Di has 1.5 of 4.
    SeedTeam east = Team("East", {{"Al Adams", Others("E", 7, 29)}, {"Bo Brown", Others("F", 6, 25)},
                                  {"Cy Clark", Others("G", 1, 1, 2)}, {"Di Dunn", Others("H", 1, 2, 1)}});
    Seeding s = Seed({east});
    EXPECT_EQ(Places(s), (std::vector<std::string>{"Cy Clark | win % 0.500 vs 0.375", "Di Dunn | win % 0.375 vs 0.194",
                                                   "Al Adams | win % 0.1944 vs 0.1935", "Bo Brown | "}));
    // The record itself keeps three decimals even where two wrestlers then look alike; the extra
    // decimal goes into the reason for the place.
    EXPECT_EQ(s.Seeds[0].WinPct, "0.500");
    EXPECT_EQ(s.Seeds[2].WinPct, "0.194");
    EXPECT_EQ(s.Seeds[3].WinPct, "0.194");
}

TEST(Seeding, PlacesThatThePairsCannotOrderAreLeftToTheMeeting) {
    // Ann, Bea and Cat beat one another in a ring; Dot loses to each; Eve
    // and Fay are tied; Gus, Hal and Ian all tied with one another.
    auto beat = [](const std::string& who) { return Match{"2026-12-01", "East", who}; };
    struct Case {
        std::string What;
        std::vector<Wrestler> Roster;
        std::vector<std::string> Places;
    };
    // In a group that cannot be ordered, each line but the last gives the group's places; the last
    // says what sets him above the place below. A bout between teammates is listed by its winner
    // alone, so Ann's record lacks her loss to Cat and she has 2 of 3, or 0.667. The three tied
    // reach 0.500 by 1-1, 2-2 and two draws.
    const Case cases[] = {
        {"a cycle over one below",
         {{"Ann", Joined({beat("Bea")}, Others("A", 1, 1))},
          {"Bea", Joined({beat("Cat")}, Others("B", 1, 1))},
          {"Cat", Joined({beat("Ann")}, Others("C", 1, 1))},
          {"Dot", Others("D", 0, 4)}},
         {"Ann | cycle: the meeting decides places 1-3", "Bea | cycle: the meeting decides places 1-3", "Cat | win % 0.667 vs 0.000",
          "Dot | "}},
        {"a tie between two",
         {{"Eve", Others("E", 2, 1)}, {"Fay", Others("F", 2, 1)}, {"Dot", Others("D", 0, 4)}},
         {"Eve | tie: the meeting decides places 1-2", "Fay | win % 0.667 vs 0.000", "Dot | "}},
        {"three tied",
         {{"Gus", Others("G", 1, 1)}, {"Hal", Others("H", 2, 2)}, {"Ian", Others("I", 0, 0, 2)}},
         {"Gus | tie: the meeting decides places 1-3", "Hal | tie: the meeting decides places 1-3", "Ian | "}},
        {"a clear order",
         {{"Dot", Others("D", 0, 4)}, {"Eve", Joined({beat("Fay")}, Others("E", 0, 3))}, {"Fay", Others("F", 3, 0)}},
         {"Eve | head-to-head 1-0", "Fay | win % 1.000 vs 0.000", "Dot | "}},
    };
    // In the last case Eve, with 1 win in 4, is above the unbeaten Fay because she beat her, and
    // Dot ends last though she is first on the roster.
    for (const Case& c : cases) {
        Seeding s = Seed({Team("East", c.Roster)});
        EXPECT_EQ(Places(s), c.Places) << c.What;
        // Every two wrestlers of the class make one pair: 6 for four wrestlers, 3 for three.
        EXPECT_EQ(s.Pairs.size(), c.Roster.size() * (c.Roster.size() - 1) / 2) << c.What;
    }
}

TEST(Seeding, TheClassIsWhoseLatestMatchOfTheSeasonIsAtTheWeight) {
    // The match at 119 is eight days after the one at 125. Out By Date has his 119 match in
    // December, before the one at 125, so having wrestled at the weight earlier in the season is
    // not enough.
    Match at119{"2027-01-10", "Xenia", "X1"}, at125{"2027-01-02", "Xenia", "X2", "Won", "Decision", "125"};
    // This one is at 119 but a season earlier, so for 26-27 his match at 125 decides and he is
    // out. When the options ask for 25-26 he is the only one with a match, and he is in.
    Match lastSeason{"2026-02-01", "Xenia", "X3", "Won", "Decision", "119", "25-26"};
    SeedTeam east = Team("East", {{"In By Date", {at119, at125}},        // the later date, not the later slot
                                  {"Out By Date", {at125, {"2026-12-20", "Xenia", "X4"}}},
                                  {"Out Last Season", {lastSeason, at125}},
                                  {"In With Blanks", {{"2027-01-10", "Xenia", "X5", "Won", "Decision", " 119"}}},
                                  {"No Matches", {}}});
    Seeding s = Seed({east});
    ASSERT_EQ(s.Seeds.size(), 2u);
    EXPECT_EQ(s.Seeds[0].Name + "," + s.Seeds[1].Name, "In By Date,In With Blanks");
    EXPECT_EQ(s.Seeds[0].Matches, 2);  // his record is every match of the season
    Seeding past = Seed({east}, {"119", "25-26", 0, ForfeitRule::Count});
    ASSERT_EQ(past.Seeds.size(), 1u);
    EXPECT_EQ(past.Seeds[0].Name, "Out Last Season");
}

TEST(Seeding, TheSeasonIsTheOneTheExportsShare) {
    // Empty rosters will do, since the seasons compared are those of the teams and not of their
    // matches.
    SeedTeam east = Team("East", {}), west = Team("West", {});
    std::string season;
    EXPECT_EQ(CommonSeason({east, west}, season), "");
    EXPECT_EQ(season, "26-27");
    west.CurrentSeason = "25-26";
    EXPECT_EQ(CommonSeason({east, west}, season),
              "West.json is of the season 25-26, East.json of 26-27: name the season with --season");
}

TEST(Seeding, TheCsvFilesQuoteWhatNeedsIt) {
    // The school has a comma and quotes, and one name has a comma. In a quoted field each quote is
    // doubled, while Bo needs no quoting and stays bare.
    SeedTeam east = Team("St. Mary's, \"Central\"", {{"O'Neil, Al", Others("A", 1, 0)}, {"Bo", Others("B", 0, 1)}});
    Seeding s = Seed({east});
    EXPECT_EQ(SeedsCsv(s), "seed,name,school,wins,losses,draws,win_pct,matches,decided_by\r\n"
                           "1,\"O'Neil, Al\",\"St. Mary's, \"\"Central\"\"\",1,0,0,1.000,1,win % 1.000 vs 0.000\r\n"
                           "2,Bo,\"St. Mary's, \"\"Central\"\"\",0,1,0,0.000,1,\r\n");
    // The criterion and the result, which decided_by joins in one text, are separate columns here.
    EXPECT_EQ(PairsCsv(s), "name_a,school_a,name_b,school_b,criterion,result,winner\r\n"
                           "\"O'Neil, Al\",\"St. Mary's, \"\"Central\"\"\",Bo,\"St. Mary's, \"\"Central\"\"\",win %,"
                           "1.000 vs 0.000,\"O'Neil, Al\"\r\n");
}
