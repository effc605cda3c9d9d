// Rosters from a sheet: the CSV a spreadsheet writes, every row checked by the
// rules of Add Wrestler before anything is written, one bad row refusing the
// whole sheet.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "database/data_files.h"
#include "database/roster.h"
#include "fault_sweep.h"
#include "gxdata/roster_import.h"
#include "platform/dos_files.h"
#include "platform/headless.h"
#include "reports/report_fixture.h"

namespace {

namespace fs = std::filesystem;

using RosterImportTest = ReportTest;

// The entries of the current directory: a plain file's bytes, "<dir>" for a directory.
std::map<std::string, std::string> Listing() {
    std::map<std::string, std::string> entries;
    for (const auto& e : fs::directory_iterator("."))
        entries[e.path().filename()] = e.is_directory() ? "<dir>" : ReadFile(e.path());
    return entries;
}

// Drops the line numbers so a test can compare field text alone. A parse that fails marks the test
// failed but does not stop it, and whatever rows were filled in are still returned.
std::vector<std::vector<std::string>> Fields(const std::string& text, char separator = ',') {
    std::vector<SheetRow> rows;
    std::string error;
    EXPECT_TRUE(ParseCsv(text, separator, rows, error)) << error;
    std::vector<std::vector<std::string>> fields;
    for (const SheetRow& r : rows) fields.push_back(r.Fields);
    return fields;
}

// Joining the messages lets a test compare with "" for a sheet that passed, and a mismatch then
// prints every problem found.
std::string Problems(const ImportCheck& check) {
    std::string text;
    for (const std::string& p : check.Problems) text += p + "\n";
    return text;
}

}  // namespace

TEST(SheetCsv, QuotedFieldsLineEndsAndLineNumbers) {
    using V = std::vector<std::vector<std::string>>;
    // Inside quotes a comma is plain text and a doubled quote stands for one.
    EXPECT_EQ(Fields("id,name\r\n1,\"O'Brien, \"\"Bud\"\"\"\r\n"),
              (V{{"id", "name"}, {"1", "O'Brien, \"Bud\""}}));
    // A line end inside quotes stays in the field. The last row counts without a line end of its
    // own, and its trailing comma gives an empty second field.
    EXPECT_EQ(Fields("a,b\n\"two\nlines\",x\ny,"), (V{{"a", "b"}, {"two\nlines", "x"}, {"y", ""}}));
    EXPECT_EQ(Fields("a;b\r\n1;x,y\r\n", ';'), (V{{"a", "b"}, {"1", "x,y"}}));
    std::vector<SheetRow> rows;
    std::string error;
    ASSERT_TRUE(ParseCsv("h\n\"a\nb\"\nc\n", ',', rows, error));
    ASSERT_EQ(rows.size(), 3u);
    // Line counts the lines of the text, not the rows: h is on 1, the quoted field takes 2 and 3,
    // so the third row is on 4.
    EXPECT_EQ(rows[2].Line, 4);
    EXPECT_FALSE(ParseCsv("h\n\"never closed\n", ',', rows, error));
    EXPECT_EQ(error, "line 2: a quote is never closed");
}

TEST(SheetCsv, SpreadsheetEncodings) {
    std::string cp437;
    EXPECT_EQ(SheetToUtf8("\xEF\xBB\xBFid"), "id");
    // \xE9 followed by a blank is not valid UTF-8, so the bytes are read as the one-byte Windows
    // encoding instead.
    EXPECT_EQ(SheetToUtf8("Jos\xE9 \x93Q\x94"), "José “Q”");  // Windows-1252
    ASSERT_TRUE(Utf8ToCp437("José Núñez", cp437));
    // The literal is split before "ez" because a hex escape would otherwise take the e as another
    // digit.
    EXPECT_EQ(cp437, "Jos\x82 N\xA3\xA4" "ez");
    EXPECT_FALSE(Utf8ToCp437("日本", cp437));
    // A tab is refused too, although it is plain ASCII.
    EXPECT_FALSE(Utf8ToCp437("tab\there", cp437));
}

TEST_F(RosterImportTest, OneBadRowAndNothingIsWritten) {
    WriteRoster({Entry("1", "On Roster")});
    WriteMatches("1", {});
    WriteFile("5.GX1", "left over");
    std::string rosterBefore = ReadFile("ID.GX1");
    const std::string sheet =
        "Name,ID,Active\r\n"
        "Good One,20,yes\r\n"        // line 2: passes
        "Reserved,id,\r\n"           // 3: a name of the system
        "Slash,1/2,\r\n"             // 4: not a file name
        "Twice,20,\r\n"              // 5: given on line 2
        "Already,1,\r\n"             // 6: on the roster
        "File There,5,\r\n"          // 7: 5.GX1 is there
        ",30,\r\n"                   // 8: no name
        "Far Too Long A Name For Us,31,\r\n"  // 9: 26 characters
        "Kanji 日本,32,\r\n"         // 10: not in code page 437
        "Maybe,33,perhaps\r\n"       // 11: active?
        "No Number,,\r\n"            // 12
        "Long Number,12345,\r\n";    // 13: five characters
    LoadRoster();
    ImportCheck check = CheckRosterSheet(sheet);
    ASSERT_EQ(check.Problems.size(), 11u) << Problems(check);
    const char* expected[] = {"line 3: \"id\" names a file of the system",
                              "line 4: An ID number may hold only",
                              "line 5: ID number 20 is given on line 2 already",
                              "line 6: Wrestler number 1 is already on the roster",
                              "line 7: A file 5.GX1 is already there",
                              "line 8: no name",
                              "line 9: the name is longer than 25 characters",
                              "line 10: the name holds a character that cannot be stored",
                              "line 11: active is \"perhaps\"",
                              "line 12: no ID number",
                              "line 13: the ID number \"12345\" is longer than 4 characters"};
    // rfind from position 0 matches only at the start, so the rest of a message may change without
    // failing here.
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(check.Problems[i].rfind(expected[i], 0), 0u) << check.Problems[i];
    FreeRoster();
    // The check alone has run, so even the good row 20 must have left no file and the roster file
    // must be unchanged.
    EXPECT_EQ(ReadFile("ID.GX1"), rosterBefore);
    EXPECT_FALSE(FileThere("20.GX1"));
}

// A sheet with the shape of UTF-8 and an overlong form or a surrogate in a
// name is refused whole, not read as another code page.
TEST_F(RosterImportTest, AnOverlongFormOrASurrogateRefusesTheSheet) {
    for (const char* name : {"Jos\xC3\x81\xC0\xA9", "Ann\xED\xA0\x80", "Bo\xE0\x81\x81", "Cy\xF0\x80\x81\x81"}) {
        SCOPED_TRACE(name);
        WriteRoster({});
        LoadRoster();
        ImportCheck check = CheckRosterSheet(std::string("id,name\n7,") + name + "\n");
        ASSERT_EQ(check.Problems.size(), 1u) << Problems(check);
        EXPECT_EQ(check.Problems[0], "the sheet is not valid UTF-8: it holds an overlong form or a surrogate");
        EXPECT_TRUE(check.Wrestlers.empty());
        FreeRoster();
    }
}

TEST_F(RosterImportTest, WrestlersAddedWithTheirFiles) {
    WriteRoster({Entry("1", "On Roster")});
    LoadRoster();
    // The separator is not passed in: the semicolons have to be recognised from the sheet itself,
    // past a byte order mark and with headings in mixed case. The comma in "O'Brien, Bud" then
    // belongs to the name, and the blanks around it are trimmed.
    ImportCheck check = CheckRosterSheet("\xEF\xBB\xBF" "ID;NAME;active;weight;grade\r\n"
                                         "12;José Núñez;;125;11\r\n\r\n"
                                         "7; O'Brien, Bud ;no;;9\r\n");
    ASSERT_EQ(Problems(check), "");
    ASSERT_EQ(check.Wrestlers.size(), 2u);
    // The blank line is skipped as a row but still counted: header 1, first wrestler 2, blank 3,
    // second wrestler 4.
    EXPECT_EQ(check.Wrestlers[1].Line, 4);
    ASSERT_EQ(AddRosterWrestlers(check.Wrestlers), "");
    // Freeing and loading again makes the checks below see what was stored on disk, not what was
    // left in memory.
    FreeRoster();
    LoadRoster();
    ASSERT_EQ(RosterCount, 3);
    // Roster entries are numbered from 1, so the two added ones are 2 and 3, after the one already
    // there.
    EXPECT_EQ(Roster[2].IdNumber.Text() + "|" + Roster[2].Name.Text(), "12|Jos\x82 N\xA3\xA4" "ez");
    // An empty active field means active; only the "no" of the other row clears it.
    EXPECT_NE(Roster[2].Active, 0);
    EXPECT_EQ(Roster[3].Name.Text(), "O'Brien, Bud");
    EXPECT_EQ(Roster[3].Active, 0);
    std::string first = ReadFile("12.GX1");
    // The size must be asserted before the cast: the new file holds exactly one record, which
    // carries the weight from the sheet.
    ASSERT_EQ(first.size(), sizeof(MatchRecord));
    EXPECT_EQ(reinterpret_cast<const MatchRecord*>(first.data())->Weight.Text(), "125");
    // A weight left empty is stored as three blanks.
    EXPECT_EQ(reinterpret_cast<const MatchRecord*>(ReadFile("7.GX1").data())->Weight.Text(), "   ");
}

TEST_F(RosterImportTest, TheRosterHoldsAtMost150) {
    std::vector<RosterEntry> entries;
    for (int i = 1; i <= 149; ++i) entries.push_back(Entry(std::to_string(i), "W"));
    WriteRoster(entries);
    LoadRoster();
    EXPECT_EQ(Problems(CheckRosterSheet("id,name\n200,A\n")), "");
    EXPECT_EQ(Problems(CheckRosterSheet("id,name\n200,A\n201,B\n")),
              "the roster holds at most 150 wrestlers: it has 149 and the sheet adds 2\n");
    EXPECT_EQ(Problems(CheckRosterSheet("number,name\n200,A\n")),
              "line 1: the header row must name the columns id and name\n");
    // A column named twice would leave one of the two unread.
    const std::pair<const char*, const char*> twice[] = {{"id,name,id\n200,A,201\n", "id"},
                                                         {"ID_number,name,id\n200,A,201\n", "id"},
                                                         {"id,Name,weight, name \n200,A,,B\n", "name"},
                                                         {"id,name,weight,Weight\n200,A,1,2\n", "weight"}};
    for (auto [sheet, column] : twice)
        EXPECT_EQ(Problems(CheckRosterSheet(sheet)), "line 1: the header row names the column " + std::string(column) +
                                                         " twice\n")
            << sheet;
}

// Every failure of an import takes back all of it: no wrestler file of the
// sheet stays, no temporary roster is left, the roster file and the table in
// memory are as they were, and nothing waits for a key.
TEST_F(RosterImportTest, AnImportIsAllOrNothingOnEveryFailure) {
    const int64_t block = DosDiskBlockSize(".");
    struct Case {
        const char* What;
        std::function<void()> Spoil;  // after the roster is loaded
        int64_t DiskFree;             // -1: the disk's own figure
        uint64_t FileLimit;           // 0: none
        const char* Problem;          // what the import says ("" when it is done)
    } cases[] = {
        // Two files, the roster and the directory: four blocks, far more than their bytes.
        {"one block short", [] {}, 4 * block - 1, 0, "the disk is too full to add the wrestlers: nothing was written"},
        {"just the room", [] {}, 4 * block, 0, ""},
        {"a wrestler file cannot be written", [] {}, -1, 50, "cannot write 20.GX1 ("},
        {"the roster cannot be written", [] {}, -1, 150, "cannot write ID.GX1 ("},
        {"the temporary roster is in the way", [] { fs::create_directory("ID.XXX"); }, -1, 0,
         "cannot write ID.GX1 ("},
        {"the roster cannot be put in place",
         [] {
             fs::remove("ID.GX1");
             fs::create_directory("ID.GX1");
         },
         -1, 0, "cannot save the roster ID.GX1 ("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TempDir();
        WriteRoster({Entry("1", "One"), Entry("2", "Two"), Entry("3", "Three"), Entry("4", "Four")});
        LoadRoster();
        ImportCheck check = CheckRosterSheet("id,name\n20,New One\n21,New Two\n");
        ASSERT_EQ(Problems(check), "");
        c.Spoil();
        std::map<std::string, std::string> before = Listing();
        HeadlessSetDiskFree(c.DiskFree);
        std::string problem;
        {
            std::optional<FileSizeLimit> limit;
            if (c.FileLimit) limit.emplace(c.FileLimit);
            problem = AddRosterWrestlers(check.Wrestlers);
        }
        HeadlessSetDiskFree(-1);
        std::map<std::string, std::string> after = Listing();
        if (*c.Problem == '\0') {
            EXPECT_EQ(problem, "");
            EXPECT_EQ(RosterCount, 6);
            EXPECT_TRUE(FileThere("20.GX1") && FileThere("21.GX1"));
        } else {
            EXPECT_EQ(problem.rfind(c.Problem, 0), 0u) << problem;
            EXPECT_EQ(RosterCount, 4);
            EXPECT_EQ(after, before);
        }
        FreeRoster();
    }
}


// Each file call of an import failed in turn (a full disk, an I/O error):
// the import says so, and once the next program has taken the team's lock
// the team is the old one (4 wrestlers, no new file) or the new one (6, both
// files), never between; a failure that leaves the new team says that the
// import was recorded.
TEST_F(RosterImportTest, EachFileCallOfAnImportFailedInTurnLeavesTheOldTeamOrTheNew) {
    const std::vector<RosterEntry> old = {Entry("1", "One"), Entry("2", "Two"), Entry("3", "Three"), Entry("4", "Four")};
    TempDir();
    std::string problem;
    auto prepare = [&] {
        for (const auto& e : fs::directory_iterator(".")) fs::remove_all(e.path());
        WriteRoster(old);
        WriteMatches("1", {});
        LoadRoster();
    };
    auto command = [&] {
        ImportCheck check = CheckRosterSheet("id,name\n20,New One\n21,New Two\n");
        problem = check.Problems.empty() ? AddRosterWrestlers(check.Wrestlers) : "the sheet";
        FreeRoster();
        return problem.empty();
    };
    unsigned runs = SweepFileFaults(prepare, command, [&](const FaultStep&, bool succeeded) {
        SettleTeamDirectory("");
        size_t entries = ReadFile("ID.GX1").size() / sizeof(RosterEntry);
        bool files = FileThere("20.GX1") && FileThere("21.GX1");
        EXPECT_TRUE((entries == 4 && !FileThere("20.GX1") && !FileThere("21.GX1")) || (entries == 6 && files))
            << entries << " entries; " << problem;
        std::string said = succeeded ? "done" : entries == 6 ? "the import is recorded" : "nothing was written";
        EXPECT_TRUE(succeeded ? entries == 6 : problem.find(said) != std::string::npos) << problem;
        for (const auto& [name, bytes] : Listing()) EXPECT_EQ(name.find(".XXX"), std::string::npos) << name;
    });
    EXPECT_GT(runs, 10u);
}

// On a real disk with 8 KB left (two blocks), two new wrestlers and the
// roster would take four blocks though their bytes are far fewer: the import
// is refused before it writes, and the disk holds what it held.
TEST_F(RosterImportTest, OnANearlyFullDiskTheImportIsRefusedBeforeItWrites) {
    fs::create_directory("DISK");
    int code = InChild([] {
        if (!MountTmpfs("DISK", "size=64k")) return CannotTry;
        fs::current_path("DISK");
        WriteRoster({Entry("1", "One"), Entry("2", "Two"), Entry("3", "Three"), Entry("4", "Four")});
        int64_t free = DosDiskFree(".");
        WriteFile("FILLER", std::string(static_cast<size_t>(free - 10 * 1024), 'f'));
        if (DosDiskFree(".") != 8 * 1024) return 1;
        LoadRoster();
        ImportCheck check = CheckRosterSheet("id,name\n20,New One\n21,New Two\n");
        if (!check.Problems.empty()) return 2;
        std::map<std::string, std::string> before = Listing();
        if (AddRosterWrestlers(check.Wrestlers) != "the disk is too full to add the wrestlers: nothing was written") return 3;
        if (Listing() != before || RosterCount != 4) return 4;
        return 0;
    });
    if (code == CannotTry) GTEST_SKIP() << "no mount namespace here";
    EXPECT_EQ(code, 0);
}
