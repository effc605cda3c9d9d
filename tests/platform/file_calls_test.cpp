// The file layer's table of calls: a test's own function in place of an
// entry, the Nth call of a kind failed, and what the one replace leaves on
// disk when each of its calls fails in turn.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "fault_sweep.h"
#include "platform/file_calls.h"
#include "platform/dos_files.h"
#include "platform/file_replace.h"
#include "platform/printer_pdf.h"
#include "platform/plain_files.h"

namespace stdfs = std::filesystem;

namespace {

std::string Contents(const stdfs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(const stdfs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

std::vector<std::string> Names(const stdfs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : stdfs::directory_iterator(dir)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

struct FileCallsTest : testing::Test {
    stdfs::path Dir;
    void SetUp() override {
        ResetFileCalls();
        std::string pattern = (stdfs::temp_directory_path() / "grapplex-calls-XXXXXX").string();
        Dir = mkdtemp(pattern.data());
    }
    void TearDown() override {
        ResetFileCalls();
        std::error_code ignored;
        stdfs::remove_all(Dir, ignored);
    }
};

mode_t ModeAsked = 0;
int OpenRecordingMode(const char* path, int flags, mode_t mode) {
    if (flags & O_CREAT) ModeAsked = mode;
    return SystemFileCalls().Open(path, flags, mode);
}

TEST_F(FileCallsTest, AFaultFailsTheCallItNamesAndNoOther) {
    struct Case {
        const char* What;
        FileFault Fault;
        std::vector<bool> Fails;  // of five opens of "a", "b", "a", "b", "a"
    };
    const Case cases[] = {
        {"the second open", {FileCall::Open, 2, ENOSPC, false, ""}, {false, true, false, false, false}},
        {"the fourth and every later", {FileCall::Open, 4, ENOSPC, true, ""}, {false, false, false, true, true}},
        {"the second of a's", {FileCall::Open, 2, ENOSPC, false, "/a"}, {false, false, true, false, false}},
        {"a write fault, no open fails", {FileCall::Write, 1, ENOSPC, false, ""}, {false, false, false, false, false}},
    };
    Write(Dir / "a", "a");
    Write(Dir / "b", "b");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ResetFileCalls();
        AddFileFault(c.Fault);
        for (size_t i = 0; i < c.Fails.size(); ++i) {
            errno = 0;
            int fd = sys::Open((Dir / (i % 2 ? "b" : "a")).c_str(), O_RDONLY);
            EXPECT_EQ(fd < 0, c.Fails[i]) << "open " << i + 1;
            if (fd < 0) EXPECT_EQ(errno, ENOSPC);
            else sys::Close(fd);
        }
        EXPECT_EQ(FileCallCount(FileCall::Open), 5u);
    }
}

TEST_F(FileCallsTest, ATestsOwnFunctionTakesTheCallsUntilTheReset) {
    FileCallTable table = SystemFileCalls();
    table.Open = OpenRecordingMode;
    SetFileCallTable(table);
    Write(Dir / "OLD.GX1", "old");
    stdfs::permissions(Dir / "OLD.GX1", stdfs::perms(0600));
    ModeAsked = 0;
    ASSERT_TRUE(ReplaceFile((Dir / "OLD.GX1").string(), {"new"}).Ok());
    EXPECT_EQ(ModeAsked, 0600u) << "the temporary file is private from its creation";
    EXPECT_EQ(static_cast<unsigned>(stdfs::status(Dir / "OLD.GX1").permissions()), 0600u);
    ResetFileCalls();
    ModeAsked = 0;
    ASSERT_TRUE(ReplaceFile((Dir / "OLD.GX1").string(), {"again"}).Ok());
    EXPECT_EQ(ModeAsked, 0u) << "the system's table is back";
}

// Each call of a replace failed in turn: the target is old or new, the
// failure is reported whenever the old file stayed, and nothing is left
// beside it.
TEST_F(FileCallsTest, EveryCallOfAReplaceFailedInTurnLeavesTheOldFileOrTheNew) {
    stdfs::path target = Dir / "out.csv";
    unsigned runs = SweepFileFaults([&] { Write(target, "old"); },
                                    [&] { return ReplaceFile(target.string(), {"new"}).Ok(); },
                                    [&](const FaultStep&, bool succeeded) {
                                        std::string now = Contents(target);
                                        EXPECT_TRUE(now == "old" || now == "new") << now;
                                        if (now == "old") {
                                            EXPECT_FALSE(succeeded);
                                        }
                                        EXPECT_EQ(Names(Dir), std::vector<std::string>{"out.csv"});
                                    });
    EXPECT_GT(runs, 8u);
}

// A set with a manifest: whenever the manifest is there, every file of the
// set is new and the manifest names them; a set cut short has none.
TEST_F(FileCallsTest, ASetCutShortHasNoManifest) {
    const std::vector<std::string> names = {"a.csv", "b.csv", "c.csv"};
    std::string manifest = (Dir / "manifest.txt").string();
    auto prepare = [&] {
        for (const std::string& n : names) Write(Dir / n, "old");
        Write(manifest, "old manifest");
    };
    auto command = [&] {
        std::vector<ReplaceItem> items;
        for (const std::string& n : names) items.push_back({(Dir / n).string(), {"new"}});
        size_t failedAt = 0;
        return ReplaceFiles(items, failedAt, manifest).Ok();
    };
    SweepFileFaults(prepare, command, [&](const FaultStep&, bool succeeded) {
        std::vector<std::string> left = Names(Dir);
        bool hasManifest = stdfs::exists(manifest);
        left.erase(std::remove(left.begin(), left.end(), "manifest.txt"), left.end());
        EXPECT_EQ(left, names) << "no temporary file stays";
        int fresh = 0;
        for (const std::string& n : names) fresh += Contents(Dir / n) == "new";
        if (!succeeded && fresh == 0) return;
        if (hasManifest && Contents(manifest) != "old manifest") {
            EXPECT_EQ(fresh, 3);
            EXPECT_EQ(Contents(manifest), "Grapplex export, 3 files, complete\na.csv 3\nb.csv 3\nc.csv 3\n");
        } else {
            EXPECT_FALSE(hasManifest) << "an old manifest never stands beside new files";
            EXPECT_FALSE(succeeded);
        }
    });
}

// The temporary files of a killed run go at the next replace of the same
// target; those of a process still running stay.
TEST_F(FileCallsTest, ATemporaryFileOfAKilledRunGoesAtTheNextReplace) {
    pid_t child = fork();
    if (child == 0) _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    std::string dead = "out.csv.tmp" + std::to_string(child);
    std::string alive = "out.csv.tmp" + std::to_string(getppid());
    Write(Dir / dead, "half");
    Write(Dir / alive, "busy");
    Write(Dir / "other.csv.tmp1", "not ours");
    stdfs::create_directory(Dir / ("out.csv.tmpdir" + std::to_string(child)));
    ASSERT_TRUE(ReplaceFile((Dir / "out.csv").string(), {"new"}).Ok());
    std::vector<std::string> expected = {alive, "other.csv.tmp1", "out.csv"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(Dir), expected);
}

// A batch flushes each file system it writes on, once.
TEST_F(FileCallsTest, ABatchFlushesEachFileSystemItTouchesOnce) {
    std::vector<stdfs::path> dirs = {Dir / "one", Dir / "two", "/dev/shm"};
    std::vector<dev_t> devices;
    std::vector<ReplaceItem> items;
    for (const stdfs::path& d : dirs) {
        struct stat st{};
        stdfs::create_directories(d);
        if (stat(d.c_str(), &st) != 0) continue;
        if (std::find(devices.begin(), devices.end(), st.st_dev) == devices.end()) devices.push_back(st.st_dev);
        items.push_back({(d / ("grapplex-batch-" + std::to_string(getpid()))).string(), {"x"}});
    }
    size_t failedAt = 0;
    ResetFileCalls();
    ASSERT_TRUE(ReplaceFiles(items, failedAt).Ok());
    EXPECT_EQ(FileCallCount(FileCall::Syncfs), devices.size());
    EXPECT_EQ(FileCallCount(FileCall::DirectorySync), dirs.size());
    for (const ReplaceItem& item : items) stdfs::remove(item.Target);
}

// The copy of INSTALL, Backup and Restore with each call failed in turn:
// the copy under the target's name is the old file or the whole new one
// with the source's time, a failure is said, and nothing stays beside it.
TEST_F(FileCallsTest, EveryCallOfACopyFailedInTurnLeavesTheOldFileOrTheWholeCopy) {
    Write(Dir / "SOURCE.GX1", std::string(100000, 's'));
    stdfs::last_write_time(Dir / "SOURCE.GX1", stdfs::file_time_type::clock::now() - std::chrono::hours(48));
    const auto sourceTime = stdfs::last_write_time(Dir / "SOURCE.GX1");
    stdfs::path target = Dir / "COPY.GX1";
    SweepFileFaults([&] { Write(target, "old"); },
                    [&] { return DosCopyFile((Dir / "SOURCE.GX1").string(), target.string()) == 0; },
                    [&](const FaultStep&, bool copied) {
                        std::string now = Contents(target);
                        bool whole = now == Contents(Dir / "SOURCE.GX1") && stdfs::last_write_time(target) == sourceTime;
                        EXPECT_TRUE(now == "old" || whole);
                        if (copied) {
                            EXPECT_TRUE(whole);
                        }
                        EXPECT_EQ(Names(Dir), (std::vector<std::string>{"COPY.GX1", "SOURCE.GX1"}));
                    });
}

bool FixedPdf(const std::string&, const std::string&, std::string& pdf, std::string& name) {
    pdf = "%PDF-1.4 the job";
    name = "roster";
    return true;
}

// A print job saved as a PDF with each call failed in turn: a job file is
// there whole or not at all, and nothing else beside it (a job whose folder
// could not be flushed is there and said to have failed).
TEST_F(FileCallsTest, EveryCallOfAPdfJobFailedInTurnLeavesAWholeJobOrNone) {
    SetPrintJobPdfMaker({nullptr, FixedPdf});
    stdfs::path jobs = Dir / "jobs";
    SweepFileFaults([&] { stdfs::remove_all(jobs); },
                    [&] { return SavePdfJob(jobs.string(), "job bytes", "Roster"); },
                    [&](const FaultStep&, bool saved) {
                        std::vector<std::string> names = stdfs::exists(jobs) ? Names(jobs) : std::vector<std::string>{};
                        EXPECT_LE(names.size(), 1u);
                        for (const std::string& n : names) {
                            EXPECT_EQ(stdfs::path(n).extension(), ".pdf") << n;
                            EXPECT_EQ(Contents(jobs / n), "%PDF-1.4 the job");
                        }
                        if (saved) {
                            EXPECT_EQ(names.size(), 1u);
                        }
                    });
    SetPrintJobPdfMaker({});
}

TEST_F(FileCallsTest, FoldersAreMadeAsMkdirPDoesAndATakenNameIsSaid) {
    EXPECT_EQ(MakeFolders((Dir / "a/b/c").string()), "");
    EXPECT_TRUE(stdfs::is_directory(Dir / "a/b/c"));
    EXPECT_EQ(MakeFolders((Dir / "a/b/c/").string()), "") << "already there";
    Write(Dir / "file", "x");
    EXPECT_EQ(MakeFolders((Dir / "file/d").string()), (Dir / "file").string() + " is not a folder");
    AddFileFault({FileCall::MakeDir, 1, EACCES, false, ""});
    EXPECT_EQ(MakeFolders((Dir / "e").string()), "Permission denied");
}

}  // namespace
