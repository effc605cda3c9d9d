// INITIAL: the fresh data files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "errors/io_errors.h"
#include "initial/initial_files.h"
#include "shell_fixture.h"

namespace {

// The bytes of one empty category: 15 numbers "0000", 15 names of 25
// blanks, 15 zero values and, in the lifetime book, 15 seasons "  -  ".
std::vector<uint8_t> EmptyCategory(bool lifetime) {
    // One category takes 15 * 5 + 15 * 26 + 30 = 495 bytes, and the seasons add 15 * 6 = 90 for
    // 585 in the lifetime book. Every text is preceded by its length byte, which explains the 4,
    // 25 and 5.
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 15; ++i) bytes.insert(bytes.end(), {4, '0', '0', '0', '0'});
    for (int i = 0; i < 15; ++i) {
        bytes.push_back(25);
        bytes.insert(bytes.end(), 25, ' ');
    }
    // Fifteen values of two bytes each.
    bytes.insert(bytes.end(), 30, 0);
    if (lifetime)
        for (int i = 0; i < 15; ++i) bytes.insert(bytes.end(), {5, ' ', ' ', '-', ' ', ' '});
    return bytes;
}

// Puts the given number of equal categories one after another, with no header or separator. 13 *
// 495 gives the 6435 bytes and 20 * 585 the 11700 bytes checked further down.
std::vector<uint8_t> EmptyBook(bool lifetime, int categories) {
    std::vector<uint8_t> book;
    for (int c = 0; c < categories; ++c) {
        std::vector<uint8_t> category = EmptyCategory(lifetime);
        book.insert(book.end(), category.begin(), category.end());
    }
    return book;
}

}  // namespace

// A date and the season it falls in, given as the last two digits of the year in which that season
// began.
struct SeasonCase {
    int Year, Month, Day;
    int Season;
};

void PrintTo(const SeasonCase& c, std::ostream* os) { *os << c.Year << "-" << c.Month << "-" << c.Day; }

class SeasonForDateTest : public ::testing::TestWithParam<SeasonCase> {};

TEST_P(SeasonForDateTest, ASeasonRunsFromJulyToJune) {
    const SeasonCase& c = GetParam();
    DosDateTime when{c.Year, c.Month, c.Day, 0, 12, 0, 0, 0};
    EXPECT_EQ(SeasonForDate(when), c.Season);
}

// January to June count to the year before: 2025-6-30 gives 24, and 2025-7-1 gives 25. The dates
// around 2000 and 2100 check the two digits at a century: January 2000 belongs to 1999 and gives
// 99, December 2000 gives 0.
INSTANTIATE_TEST_SUITE_P(Dates, SeasonForDateTest,
                         ::testing::Values(SeasonCase{2024, 11, 15, 24}, SeasonCase{2025, 3, 1, 24},
                                           SeasonCase{2025, 6, 30, 24}, SeasonCase{2025, 7, 1, 25},
                                           SeasonCase{1995, 9, 15, 95}, SeasonCase{2000, 1, 10, 99},
                                           SeasonCase{2000, 12, 31, 0}, SeasonCase{2100, 1, 1, 99}));

TEST_F(ShellTest, InitialWritesAFreshSetOfDataFiles) {
    // The clock is fixed because the setup file takes its season from the date: January 2025 still
    // belongs to the season that began in 2024.
    HeadlessSetDateTime(DosDateTime{2025, 1, 20, 1, 9, 30, 0, 0});
    WriteDataFiles();
    std::vector<uint8_t> setup(1024, 0);
    setup[1] = 24;    // the 24-25 season
    setup[3] = 0x10;  // beep on
    setup[14] = 1;    // palette 1
    EXPECT_EQ(ReadFileBytes("SETUP.GX1"), setup);
    EXPECT_EQ(ReadFileBytes("YTD.GX1"), EmptyBook(false, 13));
    EXPECT_EQ(ReadFileBytes("LIFE.GX1"), EmptyBook(true, 20));
    EXPECT_EQ(ReadFileBytes("YTD.GX1").size(), 6435u);
    EXPECT_EQ(ReadFileBytes("LIFE.GX1").size(), 11700u);
    // The fresh roster is a file of zero bytes, so its presence is checked apart from its size.
    EXPECT_TRUE(FileThere("ID.GX1"));
    EXPECT_EQ(ReadFileBytes("ID.GX1").size(), 0u);
    EXPECT_EQ(ReadFileBytes("PRT.FDF"), std::vector<uint8_t>(48, 254));
    // Files are built under a temporary .XXX name, and none of these may remain after a successful
    // run.
    for (const auto& entry : std::filesystem::directory_iterator("."))
        EXPECT_NE(entry.path().extension(), ".XXX") << entry.path();
}

TEST_F(ShellTest, InitialKeepsTheFilesThatAreThere) {
    // The sizes and contents differ from those of fresh files: the book has 100 bytes, not 6435. A
    // file is kept because it exists, not because it looks valid.
    std::vector<uint8_t> setup(1024, 7), book(100, 9), fdf(48, 27);
    WriteFileBytes("setup.gx1", setup);
    WriteFileBytes("YTD.GX1", book);
    WriteFileBytes("PRT.FDF", fdf);
    // With prompting off, the function can run to its end without a user to answer a question
    // about an I/O error.
    IoPromptEnabled = false;
    std::vector<InitialFileResult> results = WriteInitialFiles();
    // The results come in a fixed order: setup, year book, lifetime book, roster, printer file.
    // The checks below go by that position.
    ASSERT_EQ(results.size(), 5u);
    EXPECT_EQ(results[0].Outcome, InitialOutcome::Kept);
    EXPECT_EQ(results[1].Outcome, InitialOutcome::Kept);
    EXPECT_EQ(results[2].Outcome, InitialOutcome::Written);
    EXPECT_EQ(results[3].Outcome, InitialOutcome::Written);
    EXPECT_EQ(results[4].Outcome, InitialOutcome::Kept);
    EXPECT_EQ(ReadFileBytes("setup.gx1"), setup);
    // The setup file was made with a lower-case name. On a file system that tells case apart, a
    // careless existence test would create SETUP.GX1 next to it.
    int setupFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        if (entry.path().filename() == "setup.gx1" || entry.path().filename() == "SETUP.GX1") ++setupFiles;
    EXPECT_EQ(setupFiles, 1) << "no second setup file beside the one that is there";
    EXPECT_EQ(ReadFileBytes("YTD.GX1"), book);
    EXPECT_EQ(ReadFileBytes("PRT.FDF"), fdf);
    EXPECT_EQ(ReadFileBytes("LIFE.GX1").size(), 11700u);
}

TEST_F(ShellTest, InitialReportsAFileItCannotWrite) {
    std::filesystem::create_directory("ID.XXX");  // the roster's temporary file cannot be made
    IoPromptEnabled = false;
    std::vector<InitialFileResult> results = WriteInitialFiles();
    // One failure does not stop the run: there are still five results, and the setup file, which
    // comes earlier, was written.
    ASSERT_EQ(results.size(), 5u);
    EXPECT_EQ(results[3].Name, "ID.GX1");
    EXPECT_EQ(results[3].Outcome, InitialOutcome::Failed);
    EXPECT_NE(results[3].Error, 0);
    EXPECT_FALSE(FileThere("ID.GX1"));
    EXPECT_EQ(results[0].Outcome, InitialOutcome::Written);
}
