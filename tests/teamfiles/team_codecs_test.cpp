// The team's files as data: each codec gives back the bytes it was given
// (the sample team INITIAL writes, the seed corpora of the fuzz targets), and
// names what is wrong with a file; the snapshot tells a missing file from one
// that is there but cannot be read, and how.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "database/data_files.h"
#include "database/record_books.h"
#include "database/sample_team.h"
#include "errors/io_errors.h"
#include "initial/initial_files.h"
#include "support/test_support.h"
#include "teamfiles/help_codec.h"
#include "teamfiles/team_snapshot.h"

#ifndef GX_SOURCE_DIR
#error "GX_SOURCE_DIR names the source tree"
#endif

namespace {

namespace fs = std::filesystem;

// Gives each test its own temporary directory and the data file names, with I/O prompts off. The
// bare names used in the tests, such as "ID.GX1", are relative to the working directory, so a test
// sees just the files it makes there.
struct TeamCodecsTest : HeadlessTest {
    void SetUp() override {
        HeadlessTest::SetUp();
        TempDir();
        SetDataNames();
        // A global that outlives the fixture, so TearDown has to turn it on again for whatever
        // test runs next in this process.
        IoPromptEnabled = false;
    }
    void TearDown() override {
        IoPromptEnabled = true;
        // The books are closed while the base fixture is still up, before its own TearDown runs.
        CloseRecordBooks();
        HeadlessTest::TearDown();
    }
};

// The bytes a codec gives back after reading bytes.
std::string RosterAgain(const std::string& bytes) {
    RosterFile f;
    // The returned problem is ignored here and in the two helpers below. Corpus entries may be
    // malformed, and the bytes have to come back whatever the decoder reports, including a tail
    // that fills no record.
    DecodeRosterFile(bytes, f);
    return EncodeRosterFile(f);
}
std::string WrestlerAgain(const std::string& bytes) {
    WrestlerRecords f;
    DecodeWrestlerFile(bytes, f);
    return EncodeWrestlerFile(f);
}
std::string SetupAgain(const std::string& bytes) {
    SetupFile f;
    DecodeSetupFile(bytes, f);
    return EncodeSetupFile(f);
}

std::vector<std::string> CorpusFiles(const std::string& target) {
    std::vector<std::string> files;
    // The iterator throws if the directory does not exist, and its order is unspecified, so
    // callers must not depend on which entry comes first.
    for (const auto& e : fs::directory_iterator(std::string(GX_SOURCE_DIR) + "/fuzz/corpus/" + target))
        files.push_back(ReadFile(e.path().string()));
    // Without this check an empty corpus would let the callers' loops run zero times and pass.
    EXPECT_FALSE(files.empty()) << target;
    return files;
}

std::string Record(size_t size, size_t count, char fill = '\0') { return std::string(size * count, fill); }

}  // namespace

TEST_F(TeamCodecsTest, TheSampleTeamReadsWholeAndComesBackByteForByte) {
    // The setup file and the sample team are asserted, not just expected, because everything after
    // them reads the files they write.
    ASSERT_EQ(WriteFreshSetupFile(26), 0);
    ASSERT_EQ(WriteSampleTeam(26).Outcome, SampleOutcome::Written);
    TeamSnapshot team = ReadTeamSnapshot();
    for (const FileStatus* status : DataFileStatuses(team))
        EXPECT_EQ(status->Problem, FileProblem::None) << StatusLine(*status);
    EXPECT_EQ(FirstUnreadable(team), nullptr);
    // Asserted before the loop below: with no wrestlers the loop would compare nothing.
    ASSERT_EQ(team.Wrestlers.size(), 15u);
    EXPECT_EQ(EncodeRosterFile(team.Roster), ReadFile("ID.GX1"));
    EXPECT_EQ(EncodeSetupFile(team.Setup), ReadFile("SETUP.GX1"));
    EXPECT_EQ(EncodeRecordBook(team.Ytd), ReadFile("YTD.GX1"));
    EXPECT_EQ(EncodeRecordBook(team.Life), ReadFile("LIFE.GX1"));
    // An empty wrestler file also comes back unchanged, so byte equality alone does not show that
    // matches were read. The total over the team does.
    size_t matches = 0;
    for (const WrestlerSnapshot& w : team.Wrestlers) {
        EXPECT_EQ(EncodeWrestlerFile(w.File), ReadFile(w.FileName)) << w.FileName;
        matches += SnapshotMatches(w).size();
    }
    EXPECT_GT(matches, 100u);
    EXPECT_EQ(team.OtherDataFiles.size(), 15u);
}

TEST(TeamCodecs, TheFuzzCorporaComeBackByteForByte) {
    for (const std::string& bytes : CorpusFiles("fuzz_wrestler_file")) EXPECT_EQ(WrestlerAgain(bytes), bytes);
    for (const std::string& bytes : CorpusFiles("fuzz_report_matches")) EXPECT_EQ(WrestlerAgain(bytes), bytes);
    for (const std::string& input : CorpusFiles("fuzz_roster_file")) {
        // The roster bytes start after the first 0xFF. With a prefix of two bytes, find gives 2
        // and the copy starts at 3. If there is no 0xFF, find gives npos, npos + 1 wraps to 0 and
        // the whole input is taken.
        std::string bytes = input.substr(input.find('\xFF') + 1);
        EXPECT_EQ(RosterAgain(bytes), bytes);
    }
    for (const std::string& bytes : CorpusFiles("fuzz_setup_file")) EXPECT_EQ(SetupAgain(bytes), bytes);
    for (const std::string& input : CorpusFiles("record_books_fuzz")) {
        // Both books, whole: the target gets past its length check.
        ASSERT_EQ(input.size(), YtdBookBytes + LifeBookBytes);
        // The year-to-date book comes first and the life book fills the rest. The asserted size is
        // what makes the two substr calls give exactly one book each.
        RecordBook ytd, life;
        EXPECT_EQ(DecodeRecordBook(YtdBookKind, input.substr(0, YtdBookBytes), ytd), FileProblem::None);
        EXPECT_EQ(DecodeRecordBook(LifeBookKind, input.substr(YtdBookBytes), life), FileProblem::None);
        EXPECT_EQ(EncodeRecordBook(ytd) + EncodeRecordBook(life), input);
    }
    for (const char* target : {"help_file_fuzz", "fuzz_field_help"})
        for (const std::string& input : CorpusFiles(target)) {
            // An input of exactly 5 bytes gives an empty help file; a shorter one makes substr
            // throw std::out_of_range and fails the test.
            std::string bytes = input.substr(5);  // after the page and the keys
            HelpFile help;
            EXPECT_EQ(DecodeHelpFile(bytes, help), FileProblem::None);
            EXPECT_EQ(EncodeHelpFile(help), bytes);
        }
    for (const std::string& bytes : CorpusFiles("fuzz_printer_codes")) {
        PrinterCodeSet codes;
        EXPECT_EQ(DecodePrinterFile(bytes, codes), FileProblem::None);
        EXPECT_EQ(EncodePrinterFile(codes), bytes);
    }
}

TEST(TeamCodecs, TheHelpFileOfTheDistributionComesBackByteForByte) {
    std::string bytes = ReadFile(GX_HELP_FILE);
    HelpFile help;
    ASSERT_EQ(DecodeHelpFile(bytes, help), FileProblem::None);
    EXPECT_GT(help.Pages.size(), 40u);
    EXPECT_EQ(EncodeHelpFile(help), bytes);
    // Cut short by half a page: the whole pages are read, the rest is its tail.
    std::string cut = bytes.substr(0, bytes.size() - sizeof(HelpPageRecord) / 2);
    // The same HelpFile is decoded into again. The encoded result can equal the shortened bytes
    // only if decoding replaces the pages left from the first call instead of adding to them.
    ASSERT_EQ(DecodeHelpFile(cut, help), FileProblem::PartialRecord);
    EXPECT_EQ(EncodeHelpFile(help), cut);
    EXPECT_EQ(DecodeHelpFile("GXHELP\r", help), FileProblem::FieldOutOfRange);
}

TEST(TeamCodecs, WhatIsWrongWithAFilesBytes) {
    // One whole 32-byte record, so the length of the file is in order and the problem has to come
    // from the field. The first byte of the record is the length of the number.
    std::string longId = Record(32, 1);
    longId[0] = 5;  // a number of 5 characters in a field of 4
    // Exactly one setup block of 1024 bytes, so here too the answer depends on the values and not
    // on the size.
    std::string lateSeason(1024, '\0');
    lateSeason[1] = 100;
    lateSeason[14] = 1;
    std::string longName = Record(1, YtdBookBytes, ' ');
    longName[75] = 26;  // a name of 26 characters in a field of 25
    std::string fresh;
    {
        // One fresh book serves three cases below: as it is, with one byte added, and doubled.
        RecordBook book;
        InitRecordBook(book, YtdBookKind);
        fresh = EncodeRecordBook(book);
    }
    struct Case {
        const char* What;
        // A std::function lets one table drive codecs that fill different types; the lambdas below
        // drop the decoded value and return just the problem.
        std::function<FileProblem(const std::string&)> Decode;
        std::string Bytes;
        FileProblem Problem;
        size_t TailBytes;
    };
    auto roster = [](const std::string& b) { RosterFile f; return DecodeRosterFile(b, f); };
    auto wrestler = [](const std::string& b) { WrestlerRecords f; return DecodeWrestlerFile(b, f); };
    auto setup = [](const std::string& b) { SetupFile f; return DecodeSetupFile(b, f); };
    auto ytd = [](const std::string& b) { RecordBook k; return DecodeRecordBook(YtdBookKind, b, k); };
    auto printer = [](const std::string& b) { PrinterCodeSet c; return DecodePrinterFile(b, c); };
    // The cases sit on both sides of each size. For the roster, 31 bytes fall short of a record,
    // while 151 records make 4832 bytes, one record more than the 150 that are kept. Empty input
    // is accepted for the roster, wrestler and setup files, but a record book must be there whole,
    // so an empty one is a partial record.
    const Case cases[] = {
        {"an empty roster", roster, "", FileProblem::None, 0},
        {"a roster of 31 bytes", roster, Record(31, 1), FileProblem::PartialRecord, 31},
        {"a roster of 151 wrestlers", roster, Record(32, 151), FileProblem::OverLimit, 32},
        {"a number longer than its field", roster, longId, FileProblem::FieldOutOfRange, 0},
        {"a wrestler file of 0 bytes", wrestler, "", FileProblem::None, 0},
        {"two records and a byte", wrestler, Record(102, 2) + "x", FileProblem::PartialRecord, 1},
        {"176 records", wrestler, Record(102, 176), FileProblem::OverLimit, 102},
        {"an empty setup file", setup, "", FileProblem::None, 0},
        {"a setup file of 1000 bytes", setup, Record(1000, 1), FileProblem::PartialRecord, 0},
        {"two setup blocks", setup, Record(1024, 2), FileProblem::OverLimit, 1024},
        {"season 100", setup, lateSeason, FileProblem::FieldOutOfRange, 0},
        {"a fresh book", ytd, fresh, FileProblem::None, 0},
        {"an empty book", ytd, "", FileProblem::PartialRecord, 0},
        {"a book and a byte", ytd, fresh + "x", FileProblem::PartialRecord, 1},
        {"two books", ytd, fresh + fresh, FileProblem::OverLimit, YtdBookBytes},
        {"a name longer than its field", ytd, longName, FileProblem::FieldOutOfRange, 0},
        {"47 printer bytes", printer, Record(47, 1), FileProblem::PartialRecord, 0},
        {"48 printer bytes", printer, Record(48, 1), FileProblem::None, 0},
        {"49 printer bytes", printer, Record(49, 1), FileProblem::OverLimit, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(c.Decode(c.Bytes), c.Problem);
    }
    // The tail is every byte after the records the table holds.
    RosterFile full;
    // 150 * 32 + 32 + 2 = 4834 bytes, of which 4800 become records and 34 stay in the tail. The
    // letter 'a' as a length byte means 97, far over the 4 characters a number may have, yet the
    // records are still expected to be kept.
    std::string entries = Record(32, 150, 'a') + Record(32, 1, 'b') + "cd";
    DecodeRosterFile(entries, full);
    EXPECT_EQ(full.Records.size(), 150u);
    EXPECT_EQ(full.Tail, Record(32, 1, 'b') + "cd");
    WrestlerRecords matches;
    // 3 * 102 + 2 = 308 bytes: three records and a tail of two.
    DecodeWrestlerFile(Record(102, 3, 'm') + "xy", matches);
    EXPECT_EQ(matches.Records.size(), 3u);
    EXPECT_EQ(matches.Tail, "xy");
}

// A name that is there but is no plain file, or whose bytes are not whole
// records, is unreadable (the quiet programs stop on it); a missing file is not.
TEST_F(TeamCodecsTest, TheSnapshotNamesEveryFileThatCannotBeRead) {
    // Make runs in a fresh directory and creates at most one entry. Line is the expected status
    // line, or empty when the status has no problem text.
    struct Case {
        const char* What;
        std::function<void()> Make;  // the file ID.GX1
        FileProblem Problem;
        bool Unreadable;
        std::string Line;
    } cases[] = {
        {"missing", [] {}, FileProblem::Missing, false, "ID.GX1 is missing"},
        {"a FIFO", [] { ASSERT_EQ(mkfifo("ID.GX1", 0644), 0); }, FileProblem::NotPlainFile, true,
         "ID.GX1 is a FIFO, not a plain file"},
        {"a directory", [] { fs::create_directory("ID.GX1"); }, FileProblem::NotPlainFile, true,
         "ID.GX1 is a directory, not a plain file"},
        {"a link to a device", [] { fs::create_symlink("/dev/zero", "ID.GX1"); }, FileProblem::NotPlainFile, true,
         "ID.GX1 is a device, not a plain file"},
        {"a link to nothing", [] { fs::create_symlink("NOWHERE", "ID.GX1"); }, FileProblem::NotPlainFile, true,
         "ID.GX1 is a link to nothing, not a plain file"},
        {"40 bytes", [] { WriteFile("ID.GX1", std::string(40, '\0')); }, FileProblem::PartialRecord, true,
         "ID.GX1 holds 40 bytes, not whole records of 32 bytes"},
        {"in lower case", [] { WriteFile("id.gx1", std::string(32, '\0')); }, FileProblem::None, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // A new directory for each case, because mkfifo and create_symlink fail on a name that
        // already exists.
        TempDir();
        // An ASSERT that fails inside one of these lambdas returns from the lambda alone; the
        // checks below still run for that case.
        c.Make();
        // Opening a FIFO for reading normally waits for a writer, and /dev/zero never ends. A
        // snapshot that read before checking what kind of file it has would hang here instead of
        // failing.
        TeamSnapshot team = ReadTeamSnapshot();
        EXPECT_EQ(team.RosterStatus.Problem, c.Problem);
        EXPECT_EQ(Unreadable(team.RosterStatus), c.Unreadable);
        EXPECT_EQ(ProblemText(team.RosterStatus).empty() ? "" : StatusLine(team.RosterStatus), c.Line);
        // Compares addresses, not contents: the result points into this same team. The other files
        // are missing in these directories, which does not count as unreadable, so only the roster
        // can be the first.
        EXPECT_EQ(FirstUnreadable(team) == &team.RosterStatus, c.Unreadable);
    }
}

// A number that cannot name a file is read as a wrestler without a file,
// and a file that cannot be opened for want of permission says so.
TEST_F(TeamCodecsTest, WrestlersWithoutAFileAndAFileWithoutPermission) {
    // Zeroed first, then written out as raw memory, which relies on RosterEntry having the same
    // layout as a record in the file.
    RosterEntry entries[2] = {};
    // With the extension added, this number would name ID.GX1, the roster itself, so the wrestler
    // gets an empty file name. "7" gives 7.GX1.
    entries[0].IdNumber.Set("ID");
    entries[1].IdNumber.Set("7");
    WriteFile("ID.GX1", std::string(reinterpret_cast<const char*>(entries), sizeof entries));
    WriteFile("7.GX1", std::string(102, '\0'));
    TeamSnapshot team = ReadTeamSnapshot();
    ASSERT_EQ(team.Wrestlers.size(), 2u);
    EXPECT_EQ(team.Wrestlers[0].FileName, "");
    EXPECT_EQ(team.Wrestlers[1].FileName, "7.GX1");
    EXPECT_EQ(team.Wrestlers[1].Status.Problem, FileProblem::None);
    // The wrestler "ID" has no file and adds no status, which is why two wrestlers contribute one
    // entry.
    EXPECT_EQ(DataFileStatuses(team).size(), 6u);  // setup, roster, 7.GX1, both books, the store

    // The child may run as another user, who needs to get into the directory; otherwise the
    // failure would come from the directory and not from 7.GX1.
    chmod(".", 0755);
    chmod("7.GX1", 0);
    // Giving up root cannot be undone, so it happens in a child process and the test process keeps
    // its rights.
    int code = InChild([] {
        // Root can read a file of mode 0, so it has to become another user first. The group is
        // changed before the user, since after setuid the process may no longer change its group.
        if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return CannotTry;
        // Read again in the child, because permission is checked for the user who opens the file.
        TeamSnapshot t = ReadTeamSnapshot();
        return StatusLine(t.Wrestlers[1].Status) == "7.GX1 cannot be read (permission denied)" ? 0 : 1;
    });
    // Skips only the permission check; the expectations above have already been evaluated.
    if (code == CannotTry) GTEST_SKIP() << "no user without the rights to the file here";
    EXPECT_EQ(code, 0);
}
