// Replacing a file in one step: what lands on disk for each kind of thing
// found under the target's name, the permission bits carried over, a new
// file never put over another, and nothing left beside the target.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/file_replace.h"

namespace fs = std::filesystem;

namespace {

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

struct FileReplaceTest : testing::Test {
    fs::path Dir;
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "grapplex-replace-XXXXXX").string();
        Dir = mkdtemp(pattern.data());
    }
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(Dir, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(Dir, ignored);
    }
    size_t Entries() const { return static_cast<size_t>(std::distance(fs::directory_iterator(Dir), {})); }
    ReplaceResult Replace(const std::string& name, const std::string& bytes, ReplaceOptions options = {}) {
        return ReplaceFile((Dir / name).string(), {bytes}, options);
    }
};

TEST_F(FileReplaceTest, TheReplacedFileKeepsItsPermissionBitsAndANewOneTakesTheUmask) {
    for (unsigned mode : {0600u, 0640u, 0604u, 0660u, 0755u}) {
        SCOPED_TRACE(mode);
        Write(Dir / "1.GX1", "old");
        fs::permissions(Dir / "1.GX1", fs::perms(mode));
        ASSERT_TRUE(Replace("1.GX1", "new").Ok());
        EXPECT_EQ(Contents(Dir / "1.GX1"), "new");
        EXPECT_EQ(static_cast<unsigned>(fs::status(Dir / "1.GX1").permissions()), mode);
    }
    mode_t mask = umask(027);
    ASSERT_TRUE(Replace("NEW.GX1", "x").Ok());
    umask(mask);
    EXPECT_EQ(static_cast<unsigned>(fs::status(Dir / "NEW.GX1").permissions()), 0640u);
    EXPECT_EQ(Entries(), 2u) << "no temporary file left";
}

// Only a plain file the owner may write is replaced; whatever else stands
// under the name is left exactly as it is, and no temporary file stays.
// The team's data files also replace a link (never what it names) or a FIFO
// left under their names.
TEST_F(FileReplaceTest, OnlyAPlainWritableFileIsReplaced) {
    struct Case {
        const char* Kind;
        ReplaceFault Plain;     // an output's replace
        ReplaceFault DataFile;  // a data file's replace (LeftoverToo)
    };
    const Case cases[] = {
        {"fifo", ReplaceFault::NotPlainFile, ReplaceFault::None},
        {"link", ReplaceFault::NotPlainFile, ReplaceFault::None},
        {"dangling link", ReplaceFault::NotPlainFile, ReplaceFault::None},
        {"directory", ReplaceFault::NotPlainFile, ReplaceFault::NotPlainFile},
        {"read-only file", ReplaceFault::ReadOnly, ReplaceFault::ReadOnly},
    };
    Write(Dir / "outside", "outside");
    for (const Case& c : cases) {
        for (bool dataFile : {false, true}) {
            SCOPED_TRACE(std::string(c.Kind) + (dataFile ? " (data file)" : ""));
            fs::path target = Dir / "T.GX1";
            std::string kind = c.Kind;
            if (kind == "fifo") {
                ASSERT_EQ(mkfifo(target.c_str(), 0644), 0);
            }
            if (kind == "link") fs::create_symlink(Dir / "outside", target);
            if (kind == "dangling link") fs::create_symlink(Dir / "nowhere", target);
            if (kind == "directory") fs::create_directory(target);
            if (kind == "read-only file") {
                Write(target, "kept");
                fs::permissions(target, fs::perms(0444));
            }
            ReplaceOptions options;
            options.LeftoverToo = dataFile;
            ReplaceResult result = Replace("T.GX1", "new", options);
            ReplaceFault expected = dataFile ? c.DataFile : c.Plain;
            EXPECT_EQ(static_cast<int>(result.Fault), static_cast<int>(expected)) << ReplaceFaultText(result);
            fs::file_status after = fs::symlink_status(target);
            if (expected == ReplaceFault::None) {
                EXPECT_TRUE(fs::is_regular_file(after));
                EXPECT_EQ(Contents(target), "new");
            } else if (kind == "fifo") {
                EXPECT_TRUE(fs::is_fifo(after));
            } else if (kind == "directory") {
                EXPECT_TRUE(fs::is_directory(after));
            } else if (kind == "read-only file") {
                EXPECT_EQ(Contents(target), "kept");
                EXPECT_EQ(fs::status(target).permissions(), fs::perms(0444));
            } else {
                EXPECT_TRUE(fs::is_symlink(after));
            }
            EXPECT_EQ(Contents(Dir / "outside"), "outside") << "what a link names is never written";
            EXPECT_EQ(Entries(), 2u) << "the target and the outside file, no temporary file";
            fs::remove_all(target);
        }
    }
}

TEST_F(FileReplaceTest, TheFaultsReadAsALine) {
    EXPECT_EQ(ReplaceFaultText({ReplaceFault::NotPlainFile, 0}), "it is not a plain file");
    EXPECT_EQ(ReplaceFaultText({ReplaceFault::ReadOnly, 0}), "it is read-only");
    EXPECT_EQ(ReplaceFaultText({ReplaceFault::Write, ENOSPC}), "No space left on device");
    EXPECT_NE(ReplaceFaultText({ReplaceFault::DirectorySync, EIO}).find("could not be flushed"), std::string::npos);
}

// A new file (a PDF job) never goes over another one, not even a link.
TEST_F(FileReplaceTest, ANewFileNeverGoesOverAnother) {
    ReplaceOptions newOnly;
    newOnly.NewOnly = true;
    newOnly.Temp = (Dir / "job.pdf.part").string();
    ASSERT_TRUE(Replace("job.pdf", "first", newOnly).Ok());
    EXPECT_EQ(Replace("job.pdf", "second", newOnly).Fault, ReplaceFault::Exists);
    EXPECT_EQ(Contents(Dir / "job.pdf"), "first");
    fs::create_symlink(Dir / "nowhere", Dir / "link.pdf");
    EXPECT_EQ(Replace("link.pdf", "third", newOnly).Fault, ReplaceFault::Exists);
    EXPECT_FALSE(fs::exists(Dir / "nowhere"));
    EXPECT_EQ(Entries(), 2u);
}

// A temporary name already taken (a link planted there) is never written
// through: the replace fails and the target stays.
TEST_F(FileReplaceTest, APlantedTemporaryNameIsNeverWrittenThrough) {
    Write(Dir / "outside", "outside");
    Write(Dir / "ID.GX1", "roster");
    fs::create_symlink(Dir / "outside", Dir / "ID.XXX");
    ReplaceOptions options;
    options.Temp = (Dir / "ID.XXX").string();
    EXPECT_EQ(Replace("ID.GX1", "new", options).Fault, ReplaceFault::Create);
    EXPECT_EQ(Contents(Dir / "outside"), "outside");
    EXPECT_EQ(Contents(Dir / "ID.GX1"), "roster");
}

// The bytes land whole, pieces one after the other, and a file flushed
// counts: the data, then the directory.
TEST_F(FileReplaceTest, PiecesLandWholeAndTheFileAndItsDirectoryAreFlushed) {
    std::string big(3 << 20, 'b');
    unsigned long long before = FileSyncCount();
    ASSERT_TRUE(ReplaceFile((Dir / "out.csv").string(), {"head\r\n", big, ""}).Ok());
    EXPECT_EQ(FileSyncCount() - before, 2u);
    EXPECT_EQ(Contents(Dir / "out.csv"), "head\r\n" + big);
    ReplaceOptions batch;
    batch.SyncDirectory = false;
    before = FileSyncCount();
    ASSERT_TRUE(ReplaceFile((Dir / "out.csv").string(), {"x"}, batch).Ok());
    EXPECT_EQ(FileSyncCount() - before, 1u) << "the directory is left to the batch";
}

}  // namespace

// A batch of files is all or nothing up to its first rename: a target that
// may not be replaced, wherever it stands in the batch, leaves every file as
// it was and no temporary file beside them; a batch that can be replaced
// lands whole, each file keeping its permission bits, with one flush of the
// file system and one of the directory.
TEST_F(FileReplaceTest, ABatchLandsWholeOrLeavesEveryFileAsItWas) {
    auto batch = [&](const std::string& bytes) {
        std::vector<ReplaceItem> items;
        for (const char* name : {"a.html", "b.html", "c.html"}) items.push_back({(Dir / name).string(), {bytes}});
        return items;
    };
    for (const char* blocked : {"a.html", "c.html"}) {
        SCOPED_TRACE(blocked);
        for (const char* name : {"a.html", "b.html", "c.html"}) Write(Dir / name, "old");
        fs::permissions(Dir / blocked, fs::perms(0444));
        size_t failedAt = 99;
        ReplaceResult result = ReplaceFiles(batch("new"), failedAt);
        EXPECT_EQ(result.Fault, ReplaceFault::ReadOnly);
        EXPECT_EQ((Dir / blocked).string(), batch("")[failedAt].Target);
        for (const char* name : {"a.html", "b.html", "c.html"}) EXPECT_EQ(Contents(Dir / name), "old") << name;
        EXPECT_EQ(Entries(), 3u) << "no temporary file left";
        fs::permissions(Dir / blocked, fs::perms(0644));
    }
    fs::permissions(Dir / "b.html", fs::perms(0600));
    unsigned long long syncsBefore = FileSyncCount();
    size_t failedAt = 99;
    ASSERT_TRUE(ReplaceFiles(batch("new"), failedAt).Ok());
    EXPECT_EQ(FileSyncCount() - syncsBefore, 2u);
    for (const char* name : {"a.html", "b.html", "c.html"}) EXPECT_EQ(Contents(Dir / name), "new") << name;
    EXPECT_EQ(static_cast<unsigned>(fs::status(Dir / "b.html").permissions()), 0600u);
    EXPECT_EQ(Entries(), 3u);
}
