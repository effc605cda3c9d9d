// The wrestler's match file and the roster file: loading hostile files, the
// safe save through ".XXX", the full disk, the 175-record limit, the memory
// check and the fatal file-error stop.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "database/data_files.h"
#include "database/match_records.h"
#include "database/roster.h"
#include "errors/io_errors.h"
#include "platform/headless.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/windows.h"
#include "support/system_state.h"
#include "support/team_records.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// The length is passed in, so zero bytes inside a record stay in the string. Records can then be
// cut with substr and compared byte for byte with what is on disk.
std::string Bytes(const void* p, size_t n) { return std::string(static_cast<const char*>(p), n); }

// A match whose bytes name it: Takedowns = n, Opponent "Opp n".
MatchRecord NumberedMatch(int n) {
    MatchRecord m;
    // Clears every byte before the fields are set, so two records built from the same n are equal
    // as raw bytes. The file comparisons below depend on that.
    std::memset(static_cast<void*>(&m), 0, sizeof m);
    // The field is one byte, so numbers above 255 wrap: match 300 would hold 44.
    m.TakedownsScored = static_cast<uint8_t>(n);
    m.Opponent.Set("Opp " + std::to_string(n));
    m.Result = ResultWon;
    m.Decision = DecisionPoints;
    return m;
}

// A wrestler file of a first record (weight "112") and count matches.
std::string WrestlerFileBytes(int count) {
    // Slot 0 of a wrestler file is not a match; of its fields only the weight is set here. The
    // matches start one record later, at byte 102.
    MatchRecord first;
    std::memset(static_cast<void*>(&first), 0, sizeof first);
    first.Weight.Set("112");
    std::string bytes = Bytes(&first, sizeof first);
    // Counting from 1 puts match i at offset i * 102, and a load brings it to MatchTable[i]. A
    // file of count matches is therefore count + 1 records long.
    for (int i = 1; i <= count; ++i) {
        MatchRecord m = NumberedMatch(i);
        bytes += Bytes(&m, sizeof m);
    }
    return bytes;
}

// Set-up starts the headless screen, then the directory, then cleared database state; the
// tear-down releases the file and both tables before the base class shuts down. The tests name
// files relatively, such as "7.GX1".
struct DataFilesTest : HeadlessTest {
    void SetUp() override {
        HeadlessTest::SetUp();
        TempDir();
        ResetDatabaseState();
    }
    void TearDown() override {
        WrestlerFile = DosFile{};  // closed when still open
        FreeRoster();
        FreeMatchTable();
        HeadlessTest::TearDown();
    }
    // A roster of one wrestler, number id, who is the current wrestler, and
    // his file opened as a report or the data sheet opens it.
    void OpenWrestler(const std::string& id, const std::string& fileBytes) {
        RosterEntry e = Entry(id, "Kowalski, Adam");
        WriteFile("ID.GX1", Bytes(&e, sizeof e));
        LoadRoster();
        CurrentWrestler = 1;
        WriteFile(id + ".GX1", fileBytes);
        ASSERT_EQ(DosReset(WrestlerFile, id + ".GX1", 1, true), 0);
    }
    uint16_t Load() {
        // No test expects 999, so a load that never sets its count cannot pass by chance.
        uint16_t count = 999;
        LoadWrestlerFile(count);
        return count;
    }
};

TEST_F(DataFilesTest, LoadReadsWholeRecordsUpTo175) {
    // Only whole records count, and the first one is not a match. 102 * 4 + 60 bytes hold four
    // records and a piece of a fifth, giving 3 matches. At 175 records the table is full with 174
    // matches, and a file of 400 records gives no more.
    struct Case {
        size_t Size;
        int Matches;
    } cases[] = {{0, 0}, {50, 0}, {102, 0}, {102 * 4, 3}, {102 * 4 + 60, 3}, {102 * 175, 174}, {102 * 400 + 7, 174}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "file of " << c.Size << " bytes");
        // 400 matches and the first record make 40902 bytes, enough for the largest case of 40807,
        // so substr returns the full size asked for.
        std::string bytes = WrestlerFileBytes(400).substr(0, c.Size);
        OpenWrestler("7", bytes);
        EXPECT_EQ(Load(), c.Matches);
        EXPECT_EQ(MatchCount, c.Matches);
        EXPECT_EQ(WrestlerName, "Kowalski, Adam");
        // A file shorter than one record has no weight to bring in.
        if (c.Size >= 102) {
            EXPECT_EQ(MatchTable[0].Weight.Text(), "112");
        }
        if (c.Matches > 0) {
            EXPECT_EQ(MatchTable[c.Matches].TakedownsScored, c.Matches % 256);
        }
        // Slots past the file hold nothing of an earlier wrestler.
        EXPECT_EQ(MatchTable[c.Matches + 1].TakedownsScored, 0);
        // The next round writes and opens the same name again, so this round must let go of the
        // file.
        DosClose(WrestlerFile);
    }
}

TEST_F(DataFilesTest, LoadKeepsOverlongTextsInsideTheirFields) {
    std::string bytes = WrestlerFileBytes(1);
    // Texts are stored as a length byte followed by their characters, and these offsets hit length
    // bytes of match 1, which starts at byte 102. Comment begins at 66 and has room for 35
    // characters, so it ends exactly with the record; a length of 36 would reach into the next
    // one.
    bytes[102 + 0] = static_cast<char>(255);   // School
    bytes[102 + 41] = static_cast<char>(200);  // Weight
    bytes[102 + 66] = static_cast<char>(36);   // Comment, one too long
    OpenWrestler("7", bytes);
    Load();
    // Each length is cut to the capacity of its own field, while the undamaged Opponent comes
    // through as it was.
    EXPECT_EQ(MatchTable[1].School.Length, 15);
    EXPECT_EQ(MatchTable[1].Weight.Length, 3);
    EXPECT_EQ(MatchTable[1].Comment.Length, 35);
    EXPECT_EQ(MatchTable[1].Opponent.Text(), "Opp 1");
}

TEST_F(DataFilesTest, SaveWritesTheRecordsItIsGivenThroughATemporaryFile) {
    OpenWrestler("7", WrestlerFileBytes(3));
    Load();
    MatchTable[2].PointsScored = 9;
    MatchTable[4] = NumberedMatch(44);  // a new match, not to be written
    // The count includes the first record, so 4 means slots 0 to 3 and the match in slot 4 stays
    // out.
    ASSERT_EQ(SaveWrestlerFile(MatchTable, 4), SaveOutcome::Saved);
    std::string onDisk = ReadFile("7.GX1");
    ASSERT_EQ(onDisk.size(), 4u * 102);
    // The comparison is with the table and not with the old file, so the changed points in slot 2
    // must have reached the disk.
    EXPECT_EQ(onDisk, Bytes(MatchTable, 4 * 102));
    EXPECT_FALSE(fs::exists("7.XXX"));
    EXPECT_FALSE(DosIsOpen(WrestlerFile));

    // A save leaves the file closed, so it has to be opened again before the next save.
    ASSERT_EQ(DosReset(WrestlerFile, "7.GX1", 1, true), 0);
    ASSERT_EQ(SaveWrestlerFile(MatchTable, 5), SaveOutcome::Saved) << "the new match too";
    onDisk = ReadFile("7.GX1");
    ASSERT_EQ(onDisk.size(), 5u * 102);
    EXPECT_EQ(onDisk.substr(4 * 102), Bytes(&MatchTable[4], 102));
}

// A save gives the new file the permission bits of the one it replaces: a
// team kept private (chmod 600) stays private.
TEST_F(DataFilesTest, ASaveKeepsTheFilesPermissionBits) {
    for (fs::perms mode : {fs::perms(0600), fs::perms(0640), fs::perms(0604), fs::perms(0664)}) {
        SCOPED_TRACE(static_cast<int>(mode));
        OpenWrestler("7", WrestlerFileBytes(2));
        fs::permissions("7.GX1", mode);
        fs::permissions("ID.GX1", mode);
        Load();
        ASSERT_EQ(SaveWrestlerFile(MatchTable, 3), SaveOutcome::Saved);
        ASSERT_TRUE(SaveRoster());
        EXPECT_EQ(fs::status("7.GX1").permissions(), mode);
        EXPECT_EQ(fs::status("ID.GX1").permissions(), mode);
        EXPECT_EQ(ReadFile("7.GX1").size(), 3u * 102);
    }
}

// A file the user made read-only is not written: the save stops in the box
// of a file that cannot be written, as for a directory that takes no file,
// and the file stays as it was (root included, who could write it).
TEST_F(DataFilesTest, AReadOnlyFileIsNotReplacedAndTheSaveStopsInTheFileErrorBox) {
    OpenWrestler("7", WrestlerFileBytes(2));
    fs::permissions("7.GX1", fs::perms(0444));
    Load();
    MatchTable[1].PointsScored = 9;
    HaltResult waiting = RunUntilHalt([] { SaveWrestlerFile(MatchTable, 3); });
    ASSERT_FALSE(waiting.Halted) << "waits for a key first";
    EXPECT_NE(ScreenDump().find("File access denied"), std::string::npos) << ScreenDump();
    EXPECT_EQ(ReadFile("7.GX1"), WrestlerFileBytes(2));
    EXPECT_EQ(fs::status("7.GX1").permissions(), fs::perms(0444));
    EXPECT_FALSE(fs::exists("7.XXX"));
}

TEST_F(DataFilesTest, NumberWithLeadingZeroNamesAnotherFile) {
    OpenWrestler("07", WrestlerFileBytes(2));
    Load();
    // A second file lies ready to be overwritten: if "07" were treated as the number 7, the save
    // would replace this text.
    WriteFile("7.GX1", "seven");
    ASSERT_EQ(SaveWrestlerFile(MatchTable, 3), SaveOutcome::Saved);
    EXPECT_EQ(ReadFile("07.GX1").size(), 3u * 102);
    EXPECT_EQ(ReadFile("7.GX1"), "seven");
    EXPECT_EQ(WrestlerFileName("7"), "7.GX1");
    EXPECT_EQ(WrestlerFileName("07"), "07.GX1");
}

TEST_F(DataFilesTest, TheSaveOfThe175thRecordSaysTheFileIsFullAndWaitsForNoKey) {
    // 173 matches and the first record are 174 records, which leaves room for exactly one more, in
    // slot 174.
    OpenWrestler("7", WrestlerFileBytes(173));
    Load();
    MatchTable[174] = NumberedMatch(174);
    // FileFull does not mean that the save failed: all 175 records are written, and the result
    // tells the caller that no further match fits.
    ASSERT_EQ(SaveWrestlerFile(MatchTable, 175), SaveOutcome::FileFull);
    std::string onDisk = ReadFile("7.GX1");
    ASSERT_EQ(onDisk.size(), 175u * 102);
    EXPECT_EQ(onDisk.substr(174 * 102), Bytes(&MatchTable[174], 102));
    EXPECT_FALSE(fs::exists("7.XXX"));
    EXPECT_EQ(CurrentWindow, 0) << "no notice of its own";

    // Never more than 175 records, whatever the caller asks.
    ASSERT_EQ(DosReset(WrestlerFile, "7.GX1", 1, true), 0);
    ASSERT_EQ(SaveWrestlerFile(MatchTable, 176), SaveOutcome::FileFull);
    EXPECT_EQ(ReadFile("7.GX1").size(), 175u * 102);
}

TEST_F(DataFilesTest, FullDiskLeavesFileAndTableAsTheyWere) {
    // Five matches and the first record take 6 * 102 = 612 bytes. The limit set below is 611, one
    // byte short.
    std::string before = WrestlerFileBytes(5);
    OpenWrestler("7", before);
    Load();
    MatchTable[3].PointsScored = 77;
    // All 176 slots are copied, the unused ones too, so any change the failed save makes to the
    // table will show.
    std::string table = Bytes(MatchTable, 176 * 102);
    HeadlessSetDiskFree(6 * 102 - 1);
    // No key is queued, so the run stops inside the notice's wait. A non-empty Message tells this
    // stop from a normal return, and the notice is still on the screen to be read.
    HaltResult waiting = RunUntilHalt([] { SaveWrestlerFile(MatchTable, 6); });
    ASSERT_FALSE(waiting.Message.empty());
    const std::string text = "Disk Full!  Cannot save data, press a key";
    size_t at = ScreenRow(13).find(text);
    ASSERT_NE(at, std::string::npos) << ScreenDump();
    // find counts from 0 but screen columns count from 1, hence the + 1.
    EXPECT_EQ(AttrAt(int(at) + 1, 13), NoticeAttr());
    ASSERT_FALSE(HeadlessTones().empty());
    EXPECT_EQ(HeadlessTones().back().Hz, 1200);
    EXPECT_EQ(HeadlessTones().back().Ms, 50);

    // The first run was broken off in the middle of a wait, so the screen, the windows, the disk
    // limit and the file are all set up again before the same save is tried with a key ready.
    StartHeadless();
    InitWindows();
    HeadlessSetDiskFree(6 * 102 - 1);
    ASSERT_EQ(DosReset(WrestlerFile, "7.GX1", 1, true), 0);
    Keys(" ");
    EXPECT_EQ(SaveWrestlerFile(MatchTable, 6), SaveOutcome::NotSaved);
    EXPECT_EQ(LastIoError, 1);
    EXPECT_EQ(ReadFile("7.GX1"), before);
    // The unsaved edit, 77 points in slot 3, survives the failure, which is why the later save
    // with enough room can still write it.
    EXPECT_EQ(Bytes(MatchTable, 176 * 102), table);
    EXPECT_FALSE(fs::exists("7.XXX"));

    // Exactly enough room: the save goes through.
    HeadlessSetDiskFree(6 * 102);
    ASSERT_EQ(DosReset(WrestlerFile, "7.GX1", 1, true), 0);
    EXPECT_EQ(SaveWrestlerFile(MatchTable, 6), SaveOutcome::Saved);
    EXPECT_EQ(ReadFile("7.GX1"), table.substr(0, 6 * 102));
}

TEST_F(DataFilesTest, SaveOfAFileThatIsNotOpenEndsInTheRunTimeErrorScreen) {
    OpenWrestler("7", WrestlerFileBytes(2));
    Load();
    // SaveWrestlerFile expects its caller to have the file open. Closing it here breaks that
    // precondition while the loaded table stays intact.
    DosClose(WrestlerFile);
    HaltResult r = RunUntilHalt([] { SaveWrestlerFile(MatchTable, 3); });
    EXPECT_TRUE(r.Halted);
    EXPECT_NE(RunErrorCode, 0);
    EXPECT_EQ(ReadFile("7.GX1"), WrestlerFileBytes(2));
}

TEST_F(DataFilesTest, SaveRosterWritesTheEntriesExactly) {
    RosterEntry entries[3] = {Entry("12", "Able, Bo"), Entry("7", "Cole, Dan", 0), Entry("A1", "Eames, Fred")};
    WriteFile("ID.GX1", Bytes(entries, sizeof entries));
    LoadRoster();
    ASSERT_EQ(RosterCount, 3);
    // Swapping the outer entries makes the right result differ from the file on disk, so a save
    // that wrote nothing would be caught.
    std::swap(Roster[1], Roster[3]);
    ASSERT_TRUE(SaveRoster());
    std::string expected = Bytes(&entries[2], 32) + Bytes(&entries[1], 32) + Bytes(&entries[0], 32);
    EXPECT_EQ(ReadFile("ID.GX1"), expected);
    EXPECT_FALSE(fs::exists("ID.XXX"));
}

TEST_F(DataFilesTest, EmptyRosterNeedsNoSpaceAndSavesAnEmptyFile) {
    LoadRoster();  // no ID.GX1 at all
    ASSERT_EQ(RosterCount, 0);
    // No entries need 0 bytes, so even a disk with nothing free is enough.
    HeadlessSetDiskFree(0);
    ASSERT_TRUE(SaveRoster());
    ASSERT_TRUE(fs::exists("ID.GX1"));
    EXPECT_EQ(fs::file_size("ID.GX1"), 0u);
}

TEST_F(DataFilesTest, RosterSaveOnAFullDiskKeepsTheOldFile) {
    RosterEntry entries[2] = {Entry("1", "One"), Entry("2", "Two")};
    WriteFile("ID.GX1", Bytes(entries, sizeof entries));
    LoadRoster();
    Roster[1].Name.Set("Changed");
    // Two entries of 32 bytes need 64, so 63 free is one byte too few.
    HeadlessSetDiskFree(63);
    Keys(" ");
    EXPECT_FALSE(SaveRoster());
    EXPECT_EQ(ReadFile("ID.GX1"), Bytes(entries, sizeof entries));
    EXPECT_FALSE(fs::exists("ID.XXX"));
}

TEST_F(DataFilesTest, CreateWrestlerFileHoldsOnlyTheFirstRecord) {
    ASSERT_EQ(CreateWrestlerFile("31", "145"), 0);
    std::string onDisk = ReadFile("31.GX1");
    ASSERT_EQ(onDisk.size(), 102u);
    MatchRecord first;
    std::memcpy(static_cast<void*>(&first), onDisk.data(), 102);
    EXPECT_EQ(first.Weight.Text(), "145");
    // Weight takes bytes 41 to 44, its length and three characters. The 41 bytes before it and the
    // 57 after it must all be zero, which accounts for the full 102.
    EXPECT_EQ(onDisk.substr(0, 41), std::string(41, '\0'));
    EXPECT_EQ(onDisk.substr(45), std::string(57, '\0'));
    EXPECT_FALSE(fs::exists("31.XXX"));
}

TEST_F(DataFilesTest, FatalFileErrorShowsItsTextThenEndsWithCodeZero) {
    struct Case {
        int Code;
        const char* Text;
    } cases[] = {{2, "File not found"}, {101, "Disk write error"}, {152, "Drive not ready"}, {201, "Range-check error"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Code);
        StartHeadless();
        InitWindows();
        // The first run has no key and must stop at the message without halting; the second run,
        // after a fresh start, has one and must go on to the halt.
        HaltResult waiting = RunUntilHalt([&] { FatalFileError(c.Code); });
        ASSERT_FALSE(waiting.Halted) << "waits for a key first";
        EXPECT_NE(ScreenDump().find(c.Text), std::string::npos) << ScreenDump();
        StartHeadless();
        InitWindows();
        Keys(" ");
        HaltResult r = RunUntilHalt([&] { FatalFileError(c.Code); });
        EXPECT_TRUE(r.Halted);
        // The program ends with code 0 whichever error was shown; the error number is not passed
        // on as the exit code.
        EXPECT_EQ(r.Code, 0);
    }
}

TEST_F(DataFilesTest, FatalFileErrorOfAnUnknownCodeEndsAtOnce) {
    // No key is queued, so the halt can only be reached if nothing waits for one.
    HaltResult r = RunUntilHalt([] { FatalFileError(7); });
    EXPECT_TRUE(r.Halted);
    EXPECT_EQ(r.Code, 0);
    EXPECT_EQ(HeadlessTones().size(), 0u) << "no message box, so no notice beep";
}

TEST_F(DataFilesTest, EnoughMemoryKeepsAThousandAndTwentyFourBytesSpare) {
    // The limit is inclusive: a budget of 7459 bytes passes for a request of 6435, and 7458 does
    // not.
    HeapBudget = 6435 + 1024;
    EXPECT_TRUE(EnoughMemory(6435));
    HeapBudget = 6435 + 1023;
    HaltResult waiting = RunUntilHalt([] { EnoughMemory(6435); });
    ASSERT_FALSE(waiting.Message.empty());
    EXPECT_NE(ScreenDump().find("Not enough memory...press any key"), std::string::npos) << ScreenDump();
    StartHeadless();
    InitWindows();
    Keys(" ");
    EXPECT_FALSE(EnoughMemory(6435));
}

TEST_F(DataFilesTest, IdNumbersNameOnlyFilesOfTheDataDirectory) {
    // The refused ones are an empty number, one of five characters, those with path signs, a dot,
    // a blank or a wildcard, the system's own names and DOS device names. The last two groups are
    // refused in small letters as well.
    struct Case {
        const char* Id;
        bool Valid;
    } cases[] = {{"7", true},     {"0012", true}, {"A1", true},   {"b-2", true},  {"", false},
                 {"12345", false}, {"../x", false}, {"a/b", false}, {"a\\b", false}, {"1.2", false},
                 {"a b", false},  {"*", false},   {"ID", false},  {"ytd", false}, {"Life", false},
                 {"con", false},  {"LPT1", false}};
    // A number read from a damaged or crafted roster names a file only when
    // it could have been typed: never one of the system's files, never a
    // file outside the directory.
    for (const Case& c : cases) {
        EXPECT_EQ(ValidIdNumber(c.Id), c.Valid) << '"' << c.Id << '"';
        // A refused number gives an empty file name, so callers can test for that before opening
        // anything.
        EXPECT_EQ(WrestlerFileName(c.Id), c.Valid ? std::string(c.Id) + ".GX1" : "") << '"' << c.Id << '"';
    }
    EXPECT_EQ(WrestlerFileName("\x01\x02"), "");
}

// A file of more records than the table holds: a save writes the table and
// then the records it did not load, as they were.
TEST_F(DataFilesTest, ASaveKeepsTheRecordsBeyondTheTable) {
    // 199 matches and the first record make 200 records, and "part" is an incomplete record at the
    // end. The table takes 175 records, so 25 records and these 4 bytes lie beyond it.
    std::string file = WrestlerFileBytes(199) + "part";
    OpenWrestler("7", file);
    EXPECT_EQ(Load(), MaxMatches);
    MatchTable[3].PointsScored = 55;
    ASSERT_EQ(SaveWrestlerFile(MatchTable, 175), SaveOutcome::FileFull);
    std::string onDisk = ReadFile("7.GX1");
    ASSERT_EQ(onDisk.size(), file.size());
    // Comparing inside EXPECT_TRUE keeps a failure from printing some 20000 bytes of record data.
    EXPECT_TRUE(onDisk.substr(0, 175 * 102) == Bytes(MatchTable, 175 * 102));
    EXPECT_TRUE(onDisk.substr(175 * 102) == file.substr(175 * 102));

    // One match fewer in the table (a deletion): the rest follows it.
    ASSERT_EQ(DosReset(WrestlerFile, "7.GX1", 1, true), 0);
    Load();
    ASSERT_EQ(SaveWrestlerFile(MatchTable, 174), SaveOutcome::Saved);
    // The table gives slots 0 to 173 and the tail still starts at old record 175, so record 174 is
    // the one that drops out. The new file has 20404 - 102 = 20302 bytes.
    const std::string deleted = onDisk.substr(0, 174 * 102) + file.substr(175 * 102);
    EXPECT_TRUE(ReadFile("7.GX1") == deleted);

    // The room asked for counts them, and what the rest of the save writes.
    ASSERT_EQ(DosReset(WrestlerFile, "7.GX1", 1, true), 0);
    Load();
    // The load fills 175 slots again and the save writes 174, so the new file needs 20302 - 102 =
    // 20200 bytes. With the 1000 extra passed to the save that is 21200, and 21199 is one short.
    HeadlessSetDiskFree(static_cast<int64_t>(deleted.size()) - 102 + 1000 - 1);
    Keys(" ");
    EXPECT_EQ(SaveWrestlerFile(MatchTable, 174, 1000), SaveOutcome::NotSaved);
    EXPECT_TRUE(ReadFile("7.GX1") == deleted);
    HeadlessSetDiskFree(-1);
}

}  // namespace
