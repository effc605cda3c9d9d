// Whole files written in one step: a file already there is replaced as a
// whole (a reader holding the old one keeps it whole), nothing is left beside
// it, and a directory, pipe or link in the way is refused and left alone.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <fstream>

#include "gxdata/output_files.h"

namespace fs = std::filesystem;

namespace {

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct ScratchDir {
    fs::path Path;
    ScratchDir() {
        std::string pattern = (fs::temp_directory_path() / "grapplex-output-XXXXXX").string();
        Path = mkdtemp(pattern.data());
    }
    ~ScratchDir() {
        std::error_code ignored;
        fs::remove_all(Path, ignored);
    }
};

}  // namespace

TEST(OutputFiles, AFileThereIsReplacedWholeAndNothingIsLeftBesideIt) {
    ScratchDir dir;
    fs::path file = dir.Path / "matches.csv";
    ASSERT_EQ(WriteWholeFile(file.string(), std::string(100000, 'o')), "");
    // A reader of the old file: a second name for it.
    fs::create_hard_link(file, dir.Path / "reader");
    ASSERT_EQ(WriteWholeFile(file.string(), std::vector<std::string_view>{"new,", "rows\r\n"}), "");
    EXPECT_EQ(Contents(file), "new,rows\r\n");
    EXPECT_EQ(Contents(dir.Path / "reader"), std::string(100000, 'o'));
    EXPECT_EQ(fs::hard_link_count(dir.Path / "reader"), 1u);
    auto names = std::distance(fs::directory_iterator(dir.Path), fs::directory_iterator());
    EXPECT_EQ(names, 2);  // the file and the reader's name, no temporary file

    ASSERT_EQ(WriteWholeFile(file.string(), ""), "");
    EXPECT_EQ(Contents(file), "");
}

TEST(OutputFiles, ADirectoryInTheWayIsRefusedAndLeftAlone) {
    ScratchDir dir;
    fs::create_directory(dir.Path / "team.json");
    std::ofstream(dir.Path / "team.json" / "kept") << "kept";
    std::string problem = WriteWholeFile((dir.Path / "team.json").string(), "{}\n");
    EXPECT_NE(problem.find("cannot replace"), std::string::npos) << problem;
    EXPECT_EQ(Contents(dir.Path / "team.json" / "kept"), "kept");
    auto names = std::distance(fs::directory_iterator(dir.Path), fs::directory_iterator());
    EXPECT_EQ(names, 1);  // the directory alone, no temporary file
}

TEST(OutputFiles, APipeOrALinkInTheWayIsRefusedAndLeftAlone) {
    ScratchDir dir;
    ASSERT_EQ(mkfifo((dir.Path / "meets.csv").c_str(), 0644), 0);
    std::ofstream(dir.Path / "kept") << "kept";
    fs::create_symlink(dir.Path / "kept", dir.Path / "team.json");
    for (const char* name : {"meets.csv", "team.json"}) {
        std::string problem = WriteWholeFile((dir.Path / name).string(), "{}\n");
        EXPECT_NE(problem.find("is not a plain file"), std::string::npos) << name << ": " << problem;
    }
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(dir.Path / "meets.csv")));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir.Path / "team.json")));
    EXPECT_EQ(Contents(dir.Path / "kept"), "kept");
    auto names = std::distance(fs::directory_iterator(dir.Path), fs::directory_iterator());
    EXPECT_EQ(names, 3);  // no temporary file
}
