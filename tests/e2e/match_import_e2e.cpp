// GXDATA IMPORT MATCHES end to end: the real program in a team directory.
// A 16-man bracket with two wrestlers of ours, as result lines and as a
// results sheet, gives the same wrestler files; a bout already on file is
// passed over, bouts of other teams are counted; one bad line is named with
// its number and nothing is written. The sample team's matches.csv, imported
// into an empty copy of its roster, gives back its wrestler files byte for
// byte. EXPORT SQLITE is read back by Python's sqlite3 (sqlite_read.py) and
// its views give the numbers of the CSV files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "e2e_team.h"
#include "support/meets_team.h"

#ifndef GX_E2E_SOURCE_DIR
#error "GX_E2E_SOURCE_DIR names the folder of the end-to-end tests"
#endif

namespace fs = std::filesystem;

namespace {

// A team directory with the fresh data files, the school "Grapplex" and the
// current season 26-27.
struct Team : ScratchDir {
    // The setup file is patched before a test starts the program: byte 1 holds the season, and a
    // counted string of at most 30 characters at offset 25 holds the school. The replaced span is
    // 31 bytes, the length byte and its 30 characters, so the file keeps its 1024 bytes. The
    // school decides which bouts count as ours, and the season matches the 26 that MatchBytes
    // writes.
    Team() : ScratchDir("grapplex-import") {
        CopyFreshTeam(Path);
        std::string setup = Bytes("SETUP.GX1");
        setup.resize(1024, '\0');
        setup[1] = 26;
        setup.replace(25, 31, Counted("Grapplex", 30));
        WriteFile(*this / "SETUP.GX1", setup);
    }
};

// A match record with the fields the bracket tests look at.
std::string MatchBytes(const std::string& school, const std::string& opponent, const std::string& date,
                       uint8_t result, uint8_t decision, uint8_t scored, uint8_t allowed, int16_t time) {
    // The four counted strings take 16 + 16 + 9 + 4 = 45 bytes, the counters 18, the time and
    // season 3 and the comment 36, together the 102 bytes of a record. So counts[10] lands at
    // offset 55 and counts[13] at 58. The weight is fixed at 106, that of the bracket.
    std::string r = Counted(school, 15) + Counted(opponent, 15) + Counted(date, 8) + Counted("106", 3);
    std::string counts(18, '\0');
    counts[10] = static_cast<char>(scored);
    counts[11] = static_cast<char>(allowed);
    counts[12] = static_cast<char>(result);
    counts[13] = static_cast<char>(decision);
    std::string tail(3, '\0');
    // The time is the clock's digits read as one number, low byte first: 3:34 is 334, stored as
    // 0x4E, 0x01.
    tail[0] = static_cast<char>(time & 0xFF);
    tail[1] = static_cast<char>(time >> 8);
    tail[2] = 26;
    return r + counts + tail + Counted("", 35);
}

// A wrestler's file opens with a record that holds only his weight, at offset 41: 41 + 4 + 57 =
// 102 bytes. Matches follow from offset 102, which is why the tests below count one record more
// than the matches.
std::string FirstRecord() { return std::string(41, '\0') + Counted("106", 3) + std::string(57, '\0'); }

// Tyler Brennan already has his first bout of the day on file, typed with
// other blanks and case.
void WriteRoster(const Team& team) {
    WriteFile(team / "ID.GX1", RosterEntryBytes("1", "Tyler Brennan") + RosterEntryBytes("2", "Marcus Delgado"));
    // This is the bracket's first bout, a won fall (result 1, decision 5) at 3:34 on the day that
    // Import passes. The school in lower case and the two blanks in the opponent's name must not
    // keep the import from recognizing it.
    WriteFile(team / "1.GX1", FirstRecord() + MatchBytes("union", "SETH  WEBER", "01/16/27", 1, 5, 0, 0, 334));
    WriteFile(team / "2.GX1", FirstRecord());
    // Delgado stands in the roster as Marcus, so without this alias his bouts could not be tied to
    // number 2.
    WriteFile(team / "aliases.csv", "name,id\r\nMarc Delgado,2\r\n");
}

// Result is empty for a bout won without a score or time, as in the FF and Def rows. Both writers
// below build their text from the same rows, so a change to the bracket reaches both formats.
struct Bout {
    const char *Round, *Winner, *WinnerSchool, *Loser, *LoserSchool, *Type, *Result;
};

// A 16-man bracket at 106: Tyler Brennan as "Brennan, Tyler", Marcus
// Delgado by his alias "Marc Delgado".
const Bout Bracket[] = {
    {"Champ. Round 1", "Brennan, Tyler", "Grapplex", "Seth Weber", "Union", "Fall", "3:34"},
    {"Champ. Round 1", "Max Keller", "Jefferson", "Drew Pierce", "Kingston", "Dec", "7-1"},
    {"Champ. Round 1", "Marc Delgado", "Grapplex", "Cole Reed", "Lakeview", "MD", "12-3"},
    {"Champ. Round 1", "Ian Ward", "Franklin", "Luke Hill", "Fairview", "TF", "17-2 4:30"},
    {"Champ. Round 1", "Evan Moran", "Harrison", "Jake Kim", "Glenbrook", "Dec", "3-2"},
    {"Champ. Round 1", "Noah Dunn", "Bay City", "Owen Sato", "Ridgeway", "Fall", "1:05"},
    {"Champ. Round 1", "Trey Yoder", "Hillcrest", "Alex Grant", "Brookside", "SV-1", "5-3"},
    {"Champ. Round 1", "Sean Burke", "Kingston", "Kyle Novak", "Fairview", "FF", ""},
    {"Quarterfinals", "Brennan, Tyler", "Grapplex", "Max Keller", "Jefferson", "Dec", "4-2"},
    {"Quarterfinals", "Ian Ward", "Franklin", "Marc Delgado", "Grapplex", "Fall", "2:11"},
    {"Quarterfinals", "Evan Moran", "Harrison", "Noah Dunn", "Bay City", "MD", "10-2"},
    {"Quarterfinals", "Trey Yoder", "Hillcrest", "Sean Burke", "Kingston", "Dec", "6-4"},
    {"Semifinals", "Ian Ward", "Franklin", "Brennan, Tyler", "Grapplex", "Dec", "3-1"},
    {"Semifinals", "Evan Moran", "Harrison", "Trey Yoder", "Hillcrest", "UTB", "2-1"},
    {"Cons. Round 1", "Marc Delgado", "Grapplex", "Drew Pierce", "Kingston", "Def", ""},
    {"1st Place Match", "Ian Ward", "Franklin", "Evan Moran", "Harrison", "Dec", "5-4"},
};

// The bracket as tournament software prints it: a title-less weight heading,
// then one line a bout (line n + 1 for Bracket[n - 1]).
std::string ResultLines() {
    std::string text = "106 lbs\r\n";
    // The blank before the result is written only when there is one: "(Fall 3:34)", but "(FF)".
    for (const Bout& b : Bracket)
        text += std::string(b.Round) + " - " + b.Winner + " (" + b.WinnerSchool + ") over " + b.Loser + " (" +
                b.LoserSchool + ") (" + b.Type + (*b.Result ? " " : "") + b.Result + ")\r\n";
    return text;
}

// The same bouts as a comma-separated sheet. The names are quoted because "Brennan, Tyler" holds a
// comma itself, and each row brings its own weight and date, so no heading and no --date are
// needed.
std::string ResultSheet() {
    std::string text = "weight,round,winner,winner_school,loser,loser_school,win_type,result,date\n";
    for (const Bout& b : Bracket)
        text += std::string("106,") + b.Round + ",\"" + b.Winner + "\"," + b.WinnerSchool + ",\"" + b.Loser + "\"," +
                b.LoserSchool + "," + b.Type + "," + b.Result + ",2027-01-16\n";
    return text;
}

// What the import lists, in the order of the lines.
const std::string Listing =
    "  line 4: 2 Marcus Delgado  W Major 12-3  Cole Reed (Lakeview)  01/16/27  106  26-27\n"
    "  line 10: 1 Tyler Brennan  W Decision 4-2  Max Keller (Jefferson)  01/16/27  106  26-27\n"
    "  line 11: 2 Marcus Delgado  L Fall 2:11  Ian Ward (Franklin)  01/16/27  106  26-27\n"
    "  line 14: 1 Tyler Brennan  L Decision 1-3  Ian Ward (Franklin)  01/16/27  106  26-27\n"
    "  line 16: 2 Marcus Delgado  W Default  Drew Pierce (Kingston)  01/16/27  106  26-27\n"
    "  meet: tournament \"County\" of 01/16/27, 5 bouts\n";

// Counts line ends, so a sheet with a header and n one-line rows gives n + 1; callers take one off
// for the header.
size_t LineCount(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

// The result lines carry no date, so --date supplies it. The event name goes into the comment of
// each added match and, with the kind, into the listing's meet line.
const std::string Import =
    "IMPORT MATCHES bracket.txt --date 01/16/27 --event County --kind tournament --aliases aliases.csv";

}  // namespace

// Three runs over one directory: a dry run that must leave Tyler's file alone, the import itself,
// and a repeat that must find nothing new. The order matters, since each run is judged by what the
// one before left.
TEST(MatchImportE2E, BracketLinesAddOurBoutsPassOverTheKnownOneAndCountTheRest) {
    Team team;
    WriteRoster(team);
    WriteFile(team / "bracket.txt", ResultLines());
    std::string tyler = team.Bytes("1.GX1"), ytd = team.Bytes("YTD.GX1");

    Ran dry = Gxdata(team, Import + " --dry-run");
    ASSERT_EQ(dry.Code, 0) << dry.Err;
    // The 16 bouts split into 5 new ones, the one WriteRoster put on file and 10 between other
    // schools.
    const std::string totals = "5 matches for 2 wrestlers, 1 already there, 10 bouts of other teams left out";
    EXPECT_EQ(dry.Out, Listing + totals + "; nothing was written (--dry-run)\n");
    EXPECT_EQ(team.Bytes("1.GX1"), tyler);

    Ran run = Gxdata(team, Import);
    ASSERT_EQ(run.Code, 0) << run.Err;
    EXPECT_EQ(run.Out, Listing + totals + "; added, the record books rebuilt\n");
    std::string file = team.Bytes("2.GX1");
    // The weight record and Delgado's three bouts.
    ASSERT_EQ(file.size(), 4 * 102u);
    EXPECT_EQ(file.substr(2 * 102, 66), MatchBytes("Franklin", "Ian Ward", "01/16/27", 2, 5, 0, 0, 211).substr(0, 66));
    // The comment is put together from --event and the round of the line.
    EXPECT_EQ(file.substr(2 * 102 + 66, 36), Counted("County - Quarterfinals", 35));
    // The old record keeps its own spelling, and the two new bouts are appended behind it: weight
    // record, known bout and two more make four.
    EXPECT_EQ(team.Bytes("1.GX1").substr(0, 2 * 102), tyler);  // the known bout stays, once
    EXPECT_EQ(team.Bytes("1.GX1").size(), 4 * 102u);
    // The year's book must differ from the fresh one and name a wrestler who had no matches
    // before, which shows that the rebuild took in the new bouts.
    EXPECT_NE(team.Bytes("YTD.GX1"), ytd);
    EXPECT_NE(team.Bytes("YTD.GX1").find("Marcus Delgado"), std::string::npos);

    Ran again = Gxdata(team, Import);
    ASSERT_EQ(again.Code, 0) << again.Err;
    // Now all six of our bouts are on file, the five just added and the one from the start, so the
    // count of known ones rises from 1 to 6.
    EXPECT_EQ(again.Out,
              "0 matches for 0 wrestlers, 6 already there, 10 bouts of other teams left out; nothing to add\n");
    EXPECT_EQ(team.Bytes("2.GX1"), file);
}

TEST(MatchImportE2E, AResultsSheetOfTheBracketGivesTheSameFiles) {
    Team lines, sheet;
    // The teams are listed by address, since a braced list of the objects themselves would copy
    // them.
    for (Team* team : {&lines, &sheet}) WriteRoster(*team);
    WriteFile(lines / "bracket.txt", ResultLines());
    ASSERT_EQ(Gxdata(lines, Import).Code, 0);
    WriteFile(sheet / "bracket.csv", ResultSheet());
    // No --date here: the date column gives the day as 2027-01-16, which must end up as the same
    // bytes as 01/16/27 in the other run.
    Ran run = Gxdata(sheet, "IMPORT MATCHES bracket.csv --event County --kind tournament --aliases aliases.csv");
    ASSERT_EQ(run.Code, 0) << run.Err;
    for (const char* file : {"1.GX1", "2.GX1", "YTD.GX1", "LIFE.GX1"})
        EXPECT_EQ(sheet.Bytes(file), lines.Bytes(file)) << file;
}

// Two wrestlers of the roster of one name; a file with 174 matches.
void TwoTylers(const Team& team) {
    // Both numbers now carry one name, so each of Brennan's three bouts is ambiguous. Delgado's
    // alias still leads to number 2 directly, so his lines raise no problem.
    WriteFile(team / "ID.GX1", RosterEntryBytes("1", "Tyler Brennan") + RosterEntryBytes("2", "Tyler Brennan"));
}
void FullFile(const Team& team) {
    std::string file = team.Bytes("1.GX1");
    for (int m = 0; m < 173; ++m) file += MatchBytes("Filler", "Opponent", "12/01/26", 1, 1, 5, 0, 0);
    WriteFile(team / "1.GX1", file);
}

// Each case spoils a fresh team's bracket in one way, by a replaced line or by a prepared roster
// or file, and expects the exact error text, exit code 1, an empty standard output and unchanged
// files.
TEST(MatchImportE2E, EveryBadLineIsNamedAndNothingIsWritten) {
    struct Case {
        size_t Bout;       // the bout of the bracket replaced (its line is Bout + 2)
        const char* Line;  // nullptr: the bracket's own
        std::vector<std::string> Says;
        // Runs after WriteRoster and before the import, so it can overwrite or extend the roster's
        // files; cases that only replace a line leave it null.
        void (*Prepare)(const Team&) = nullptr;
    };
    const std::string twice = "\"Brennan, Tyler\" could be 1 Tyler Brennan or 2 Tyler Brennan: name him in --aliases";
    const Case cases[] = {
        {8, "Quarterfinals - Tyler Brennan (Grapplex) beat Max Keller (Jefferson) (Dec 4-2)",
         {"line 10: neither a bout (\"... over ...\") nor a weight heading"}},
        {8, "Quarterfinals - Tyler Brennan (Grapplex) over Max Keller (Jefferson) (Dec 4-4)",
         {"line 10: 1 Tyler Brennan: Must have more points than your opponent to WIN."}},
        {9, "Quarterfinals - Ian Ward (Franklin) over Marc Delgado (Grapplex) (Fall 2:75)",
         {"line 11: 2 Marcus Delgado: Incorrect time entered - Seconds must be under 60"}},
        {8, "Quarterfinals - Tyler Brennan (Grapplex) over Max Keller (Jefferson) (Pinned 3:34)",
         {"line 10: \"Pinned\" is not a way to win"}},
        {2, "Champ. Round 1 - Tim Nobody (Grapplex) over Cole Reed (Lakeview) (MD 12-3)",
         {"line 4: no wrestler of the roster is named \"Tim Nobody\" (an alias in --aliases can name him)"}},
        {2, "Champ. Round 1 - Marc Delgado (Grapplex) over \u65E5\u672C Reed (Lakeview) (MD 12-3)",
         {"line 4: \"\u65E5\u672C Reed\" holds a character a match cannot hold"}},
        {12, "Semifinals - Ian Ward (Franklin) over Tyler Brennan (Grapplex)",
         {"line 14: the result in parentheses is missing at the end of the line"}},
        {0, nullptr, {"line 2: " + twice, "line 10: " + twice, "line 14: " + twice}, &TwoTylers},
        {0, nullptr, {"line 10: 1.GX1 (1 Tyler Brennan) would hold more than 174 matches"}, &FullFile},
    };
    for (const Case& c : cases) {
        Team team;
        WriteRoster(team);
        if (c.Prepare) c.Prepare(team);
        std::string text = ResultLines();
        size_t at = 0;
        for (size_t n = 0; n <= c.Bout; ++n) at = text.find("\r\n", at) + 2;
        // Only the text up to the line end is replaced, so the numbers of the later lines stay as
        // they are.
        if (c.Line) text.replace(at, text.find("\r\n", at) - at, c.Line);
        WriteFile(team / "bracket.txt", text);
        // Taken after the bracket file and the preparation are in place, so that only the import's
        // own changes can show up as differences.
        std::map<std::string, std::string> before;
        for (const auto& e : fs::directory_iterator(team.Path)) before[e.path().filename()] = ReadFile(e.path());
        Ran run = Gxdata(team, Import);
        EXPECT_EQ(run.Code, 1) << c.Says[0];
        std::string says;
        // Problems are expected in the order of the lines, each with the program's and the file's
        // name in front; the two Tylers give three of them in one run, so the import must not stop
        // at the first.
        for (const std::string& line : c.Says) says += "GXDATA: bracket.txt: " + line + "\n";
        std::string count = std::to_string(c.Says.size()) + (c.Says.size() == 1 ? " problem" : " problems");
        EXPECT_EQ(run.Err, says + "GXDATA: " + count + ": nothing was written\n");
        EXPECT_EQ(run.Out, "");
        // Goes through the files present after the run. One that was not there before is compared
        // with an empty string, because the map's operator[] creates a missing entry, so a new
        // file with content fails here.
        for (const auto& e : fs::directory_iterator(team.Path)) {
            // The lock file is no team data, so it is left out of the comparison.
            if (e.path().extension() == ".LCK") continue;
            EXPECT_EQ(ReadFile(e.path()), before[e.path().filename()]) << e.path() << " after " << c.Says[0];
        }
    }
}

// Dry runs suffice here, as the listing shows how each line was understood.
TEST(MatchImportE2E, HeadingsDatesAndByesAsResultsWriteThem) {
    Team team;
    WriteRoster(team);
    WriteFile(team / "lines.txt",
              "Weight: 113\nRound 1 - Tyler Brennan (GRAPPLEX) over Seth Weber (Union) (SV-1 5-3)\n"
              "Round 2 - Tyler Brennan (Grapplex) received a bye\n\n"
              "HWT\nFinal - Ian Ward (Franklin) over Marc Delgado ( Grapplex ) (Fall 0:45)\n");
    Ran lines = Gxdata(team, "IMPORT MATCHES lines.txt --date 1/17/2027 --aliases aliases.csv --dry-run");
    EXPECT_EQ(lines.Out,
              "  line 2: 1 Tyler Brennan  W Decision 5-3  Seth Weber (Union)  01/17/27  113  26-27\n"
              "  line 6: 2 Marcus Delgado  L Fall 0:45  Ian Ward (Franklin)  01/17/27  HWT  26-27\n"
              "2 matches for 2 wrestlers, 0 already there, 0 bouts of other teams left out, 1 bye; "
              "nothing was written (--dry-run)\n") << lines.Err;
    // Semicolons separate the cells, the column names have capitals, and the three rows write
    // their dates in three ways. "120 lbs" must be read as 120 and a Medical Forfeit as a Forfeit;
    // the Technical Fall is listed with its time, 4:10, and not its score.
    WriteFile(team / "sheet.csv",
              "Weight;Winner;Winner_School;Loser;Loser_School;Win_Type;Result;Date\r\n"
              "120;Tyler Brennan;Grapplex;Seth Weber;Union;Major Decision;12-2;2027-01-18\r\n"
              "120 lbs;Tyler Brennan;Grapplex;Max Keller;Jefferson;Technical Fall;18-3 4:10;1/19/2027\r\n"
              "120;Tyler Brennan;Grapplex;Luke Hill;Fairview;Medical Forfeit;;01/20/27\r\n");
    Ran sheet = Gxdata(team, "IMPORT MATCHES sheet.csv --dry-run");
    EXPECT_EQ(sheet.Out,
              "  line 2: 1 Tyler Brennan  W Major 12-2  Seth Weber (Union)  01/18/27  120  26-27\n"
              "  line 3: 1 Tyler Brennan  W Tech Fall 4:10  Max Keller (Jefferson)  01/19/27  120  26-27\n"
              "  line 4: 1 Tyler Brennan  W Forfeit  Luke Hill (Fairview)  01/20/27  120  26-27\n"
              "3 matches for 1 wrestler, 0 already there, 0 bouts of other teams left out; "
              "nothing was written (--dry-run)\n") << sheet.Err;
}

// A round trip: the sample team is exported, its matches are imported into a copy that has only
// the roster, the setup and the weight records, and the files must come out equal.
TEST(MatchImportE2E, TheSampleTeamsMatchesComeBackByteForByte) {
    ScratchDir sample("grapplex-sample"), copy("grapplex-copy");
    CopyFreshTeam(sample.Path);
    ASSERT_EQ(Shell(sample.Path, "'" + Dist + "/INITIAL.EXE' /S /Q").Code, 0);
    // Texts a spreadsheet would read as formulas, which the export guards.
    std::string first = sample.Bytes("1.GX1");
    // The comment of the first match, then the opponents of the second and the third. Each counted
    // string has the length of the field it replaces, so no later record shifts.
    first.replace(102 + 66, 36, Counted("=1+2 pinned", 35));
    first.replace(2 * 102 + 16, 16, Counted("-Max Keller", 15));
    first.replace(3 * 102 + 16, 16, Counted("@Jake", 15));
    WriteFile(sample / "1.GX1", first);
    ASSERT_EQ(Gxdata(sample, "EXPORT CSV out").Code, 0);

    CopyFreshTeam(copy.Path);
    // The import needs the roster to find the wrestlers, and the setup file brings the sample
    // team's school and season along.
    for (const char* file : {"ID.GX1", "SETUP.GX1"}) WriteFile(copy / file, sample.Bytes(file));
    std::vector<std::string> wrestlers;
    for (const auto& e : fs::directory_iterator(sample.Path)) {
        std::string name = e.path().filename();
        // Wrestler files are named by number, which keeps YTD.GX1 and LIFE.GX1 out. The length is
        // tested first because size() - 4 would wrap around for a shorter name, and the cast is
        // there because isdigit is undefined for negative values.
        bool wrestlerFile = name.size() > 4 && name.substr(name.size() - 4) == ".GX1" &&
                            std::isdigit(static_cast<unsigned char>(name[0]));
        if (wrestlerFile) {
            wrestlers.push_back(name);
            // Only the weight record is copied, so every match found later must have come from the
            // import.
            WriteFile(copy / name, sample.Bytes(name).substr(0, 102));
        }
    }
    // Without this count the comparison below would pass on an empty list.
    ASSERT_EQ(wrestlers.size(), 15u);
    Ran run = Gxdata(copy, "IMPORT MATCHES '" + sample.Path + "/out/matches.csv'");
    ASSERT_EQ(run.Code, 0) << run.Err;
    for (const std::string& name : wrestlers) EXPECT_EQ(copy.Bytes(name), sample.Bytes(name)) << name;
    for (const char* book : {"YTD.GX1", "LIFE.GX1"}) EXPECT_EQ(copy.Bytes(book), sample.Bytes(book)) << book;
    // The search starts before the final line end, so it finds the one that closes the line above
    // and last + 1 is where the summary begins. Started at the very end, it would find the final
    // line end and leave an empty string.
    size_t rows = LineCount(sample.Bytes("out/matches.csv")) - 1, last = run.Out.rfind('\n', run.Out.size() - 2);
    EXPECT_EQ(run.Out.substr(last + 1), std::to_string(rows) + " matches for 15 wrestlers, 0 already there, 0 bouts of "
                                        "other teams left out; added, the record books rebuilt\n");
    // The guarded texts must also be recognized when they are read again: were one taken in with
    // its guard, its match would count as new.
    Ran again = Gxdata(copy, "IMPORT MATCHES '" + sample.Path + "/out/matches.csv'");
    EXPECT_EQ(again.Out, "0 matches for 0 wrestlers, " + std::to_string(rows) +
                             " already there, 0 bouts of other teams left out; nothing to add\n");
}

// The apostrophe in front of @home, =Max and -2 for stalling is the guard of the export; it must
// not reach the wrestler's file.
TEST(MatchImportE2E, AGuardedCellOfMatchesCsvReadsBackAsTyped) {
    Team team;
    WriteRoster(team);
    WriteFile(team / "m.csv",
              "id_number,wrestler,season,date,school,opponent,weight,result,decision,points_scored,points_allowed,"
              "comment\n"
              "2,Marcus Delgado,26-27,2027-01-16,'@home,'=Max,106,Won,Decision,3,1,'-2 for stalling\n");
    Ran run = Gxdata(team, "IMPORT MATCHES m.csv");
    ASSERT_EQ(run.Code, 0) << run.Err;
    // Skips the weight record, so m starts with the imported match.
    std::string m = team.Bytes("2.GX1").substr(102);
    EXPECT_EQ(m.substr(0, 32), Counted("@home", 15) + Counted("=Max", 15));
    // Taken to the end of the file, so this also shows that exactly one match was added.
    EXPECT_EQ(m.substr(66), Counted("-2 for stalling", 35));
}

TEST(SqliteExportE2E, TheViewsGiveTheNumbersOfTheCsvFiles) {
    // The sample team, and the hand-made team of dual meets and opponents
    // met under two spellings.
    for (bool sample : {true, false}) {
        // Made anew for each pass, so the second team does not meet the first one's files or
        // database.
        ScratchDir team("grapplex-sqlite");
        CopyFreshTeam(team.Path);
        if (sample) ASSERT_EQ(Shell(team.Path, "'" + Dist + "/INITIAL.EXE' /S /Q").Code, 0);
        else
            for (const auto& [name, bytes] : meets_team::Files(team.Bytes("SETUP.GX1").at(1)))
                WriteFile(team / name, bytes);
        // The CSV files come first because both the row counts and the Python script read them as
        // the expected side.
        ASSERT_EQ(Gxdata(team, "EXPORT CSV out").Code, 0);
        Ran run = Gxdata(team, "EXPORT SQLITE team.db");
        ASSERT_EQ(run.Code, 0) << run.Err;
        // Rows of an exported sheet without its header, as text for the expected messages. The
        // number is taken from the files and not written here, so the test fits both teams.
        auto rows = [&](const char* file) {
            return std::to_string(LineCount(team.Bytes(std::string("out/") + file)) - 1);
        };
        EXPECT_EQ(run.Out, rows("roster.csv") + " wrestlers, " + rows("matches.csv") + " matches, " +
                               rows("meets.csv") + " meets written to team.db\n");
        // The script gets the database and the CSV folder and compares them; it runs in the team's
        // directory, so both names are relative to that.
        Ran read = Shell(team.Path, "python3 '" + std::string(GX_E2E_SOURCE_DIR) + "/sqlite_read.py' team.db out");
        EXPECT_EQ(read.Code, 0) << read.Err;
        // The full output is compared, so a view that the script left out or reported with another
        // number of rows fails even if it ended with code 0.
        EXPECT_EQ(read.Out, "season_stats: " + rows("season-stats.csv") + " rows equal\ndual_meets: " +
                                rows("dual-meets.csv") + " rows equal\nopponents: " + rows("opponents.csv") +
                                " rows equal\nmatches: " + rows("matches.csv") + " rows equal\nmeets: " +
                                rows("meets.csv") + " rows equal\nrecord_books: " +
                                rows("record-books.csv") + " rows equal\nforeign keys: none broken\n");
    }
}
