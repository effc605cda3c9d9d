// Guarded file operations and the "(A)bort, (R)etry?" prompt.
#include "errors/io_errors.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/headless.h"
#include "platform/screen_memory.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/windows.h"
#include "support/system_state.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// The base set-up runs first, then the temporary directory is made, then the error state is reset.
// The tests name files without a directory, so MakeFile, FileBytes and the guarded operations have
// to agree on the same current directory.
struct IoErrorsTest : HeadlessTest {
    std::string Dir;
    void SetUp() override {
        HeadlessTest::SetUp();
        Dir = TempDir();
        ResetErrorsState();
    }
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before a test opens the file.
    static void MakeFile(const std::string& name, const std::string& bytes) {
        std::ofstream(name, std::ios::binary) << bytes;
    }
    // Binary mode keeps CR LF pairs as they are for byte-for-byte comparison. A file that cannot
    // be opened reads as an empty string, and a file still open for writing may not show all its
    // bytes yet, so the tests close it first.
    static std::string FileBytes(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

// The text is 44 characters long with its trailing blank, so the echoed answer stands in column 45
// when the prompt starts in column 1.
const std::string NotFoundPrompt = "Error 2, File not found:  (A)bort, (R)etry? ";

// ---- the prompt -------------------------------------------------------------------

TEST_F(IoErrorsTest, PromptOnThePlainScreenGoesOnTheNextLineAndEchoesTheAnswer) {
    // The cursor starts in mid-line to show that the prompt moves to column 1 of row 6 and leaves
    // the cell at column 7, row 5 blank.
    GotoXY(7, 5);
    DosFile f;
    TypeAhead = "a";
    EXPECT_EQ(CheckedReset(f, "MISSING.GX1", 0), 2);
    EXPECT_EQ(LastIoError, 2);
    EXPECT_FALSE(RetryRequested);
    // 46 columns take in the 44 of the prompt, the answer and one blank after it. The typed "a" is
    // echoed as a capital.
    EXPECT_EQ(ScreenText(1, 6, 46), NotFoundPrompt + "A ");
    EXPECT_EQ(ScreenText(7, 5, 1), " ");
}

// AskAbortRetry is called directly, without a failing file operation. Code 4 gets the general
// "Disk error" here because the prompt has no text of its own for it, just like the unknown code
// 999.
TEST_F(IoErrorsTest, PromptTextsOfTheErrorCodes) {
    struct Case {
        int Code;
        const char* Line;
    };
    const Case cases[] = {
        {152, "Error 152, Drive not ready:  (A)bort, (R)etry? "},
        {4, "Error 4, Disk error:  (A)bort, (R)etry? "},
        {101, "Error 101, Disk write error:  (A)bort, (R)etry? "},
        {159, "Error 159, Printer out of paper:  (A)bort, (R)etry? "},
        {155, "Error 155, Bad drive request structure length:  (A)bort, (R)etry? "},
        {999, "Error 999, Disk error:  (A)bort, (R)etry? "},
    };
    // Each prompt goes on the row below the cursor, so row 1 gives a prompt on row 2, and the six
    // cases fill rows 2 to 7 without overlapping.
    int row = 1;
    for (const Case& c : cases) {
        GotoXY(1, row);
        // The prompt takes its number and text from LastIoError, so this has to be set before the
        // call.
        LastIoError = static_cast<uint16_t>(c.Code);
        TypeAhead = "r";
        AskAbortRetry();
        EXPECT_TRUE(RetryRequested);
        std::string line = c.Line;
        EXPECT_EQ(ScreenText(1, row + 1, static_cast<int>(line.size()) + 1), line + "R") << c.Code;
        ++row;
    }
}

TEST_F(IoErrorsTest, ErrorTexts) {
    EXPECT_EQ(IoErrorText(2), "File not found");
    EXPECT_EQ(IoErrorText(3), "Path not found");
    EXPECT_EQ(IoErrorText(18), "No more files");
    EXPECT_EQ(IoErrorText(106), "Invalid numeric format");
    EXPECT_EQ(IoErrorText(162), "Hardware failure");
    // These codes lie between or outside the ones that have texts. Even 0, which means no error,
    // gets the general text, so a caller must test for success before asking for a text.
    for (int code : {0, 1, 4, 7, 9, 12, 99, 107, 149, 163, 255}) EXPECT_EQ(IoErrorText(code), "Disk error") << code;
}

// The operation runs three times: "r" and "R" each repeat it, and "a" ends it with the code of the
// last attempt. Every failure asks again on the next line, hence rows 3, 4 and 5.
TEST_F(IoErrorsTest, RetryRepeatsTheOperationAndAbortGivesTheCodeBack) {
    GotoXY(1, 2);
    DosFile f;
    TypeAhead = "rRa";
    EXPECT_EQ(CheckedReset(f, "MISSING.GX1", 0), 2);
    EXPECT_EQ(ScreenText(1, 3, 45), NotFoundPrompt + "R");
    EXPECT_EQ(ScreenText(1, 4, 45), NotFoundPrompt + "R");
    EXPECT_EQ(ScreenText(1, 5, 45), NotFoundPrompt + "A");
    // An empty TypeAhead shows that exactly three answers were read, one for each prompt.
    EXPECT_TRUE(TypeAhead.empty());
}

TEST_F(IoErrorsTest, KeysTypedBeforeThePromptAreDiscarded) {
    GotoXY(1, 2);
    // These keys go into the pending queue, which the prompt empties before it asks. TypeAhead is
    // left alone by that, so its "a" is the first answer seen. Had an "r" got through, a second
    // prompt would stand on row 4.
    Keys("rrr");
    TypeAhead = "a";
    DosFile f;
    EXPECT_EQ(CheckedReset(f, "MISSING.GX1", 0), 2);
    EXPECT_EQ(HeadlessPendingKeys(), 0u);
    EXPECT_EQ(ScreenText(1, 3, 45), NotFoundPrompt + "A");
    EXPECT_EQ(ScreenText(1, 4, 10), std::string(10, ' ')) << "one prompt only";
}

TEST_F(IoErrorsTest, OnlyAPlainAOrRAnswersAndOtherKeysAreSilent) {
    GotoXY(1, 2);
    // x, Enter, Esc, Ins (whose scan code is the code of R), then a
    TypeAhead = std::string("x\r\x1b") + '\0' + char(82) + "a";
    // The string above is joined from pieces because a zero byte inside a literal would end it
    // when it is converted to std::string.
    LastIoError = 2;
    AskAbortRetry();
    EXPECT_FALSE(RetryRequested);
    // If the second byte of Ins were taken for an R, the prompt would end there and leave the "a"
    // unread.
    EXPECT_TRUE(TypeAhead.empty());
    EXPECT_TRUE(HeadlessTones().empty());
    EXPECT_EQ(ScreenText(1, 3, 45), NotFoundPrompt + "A");
}

TEST_F(IoErrorsTest, PromptInAWindowIsAGreyBoxOnRows10To12) {
    // The window colour differs from the 0x70 expected of the box, so the attribute checks can
    // tell the two apart.
    TextAttr = 0x1E;
    OpenFramedWindow(5, 3, 75, 22, FrameDouble);
    ASSERT_GT(CurrentWindow, 0);
    DosFile f;
    // No answer is supplied, so the run stops while the box is still up and its cells can be read.
    // A message in the result means that the code was waiting for a key.
    HaltResult waiting = RunUntilHalt([&] { CheckedReset(f, "MISSING.GX1", 0); });
    ASSERT_FALSE(waiting.Message.empty()) << "the box waits for an answer";
    // 44 characters: h = 22, columns 14..66
    EXPECT_EQ(CharAt(14, 10), 218);
    EXPECT_EQ(CharAt(66, 10), 191);
    EXPECT_EQ(CharAt(14, 12), 192);
    EXPECT_EQ(CharAt(66, 12), 217);
    EXPECT_EQ(CharAt(14, 11), 179);
    EXPECT_EQ(CharAt(66, 11), 179);
    // Columns 15 to 65 lie between the side lines: two blanks, the 44 characters of the prompt
    // from column 17, and five blanks, 51 in all.
    EXPECT_EQ(ScreenText(15, 11, 51), "  " + NotFoundPrompt + "     ");
    EXPECT_EQ(AttrAt(14, 10), 0x70);
    EXPECT_EQ(AttrAt(17, 11), 0x70);
    EXPECT_EQ(AttrAt(65, 11), 0x70);
    // The cursor waits right after the prompt: 17 + 44 = 61.
    EXPECT_EQ(CursorScreenX(), 61);
    EXPECT_EQ(CursorScreenY(), 11);
}

TEST_F(IoErrorsTest, WindowPromptClosesAndGivesTheScreenAndColourBack) {
    TextAttr = 0x1E;
    OpenFramedWindow(5, 3, 75, 22, FrameDouble);
    int window = CurrentWindow;
    // The rows are saved after the window is opened, so they hold what the box is about to cover.
    std::string row11 = ScreenRow(11);
    std::string row12 = ScreenRow(12);
    TypeAhead = "A";
    DosFile f;
    EXPECT_EQ(CheckedReset(f, "MISSING.GX1", 0), 2);
    EXPECT_EQ(CurrentWindow, window);
    EXPECT_EQ(ScreenRow(11), row11);
    EXPECT_EQ(ScreenRow(12), row12);
    EXPECT_EQ(AttrAt(30, 11), 0x1E);
    EXPECT_EQ(TextAttr, 0x1E);
}

TEST_F(IoErrorsTest, NoPromptWhileThePromptIsSwitchedOff) {
    IoPromptEnabled = false;
    GotoXY(1, 2);
    // With the cursor on row 2 a prompt would appear on row 3, so that is the row compared. No
    // answer is queued, and the code must still come back and be kept in LastIoError.
    std::string before = ScreenRow(3);
    DosFile f;
    EXPECT_EQ(CheckedReset(f, "MISSING.GX1", 0), 2);
    EXPECT_EQ(LastIoError, 2);
    EXPECT_EQ(ScreenRow(3), before);
}

// ---- the guarded operations -------------------------------------------------------------

TEST_F(IoErrorsTest, ExistingFileOpensWithoutAPromptWhateverTheCase) {
    // The name is asked for in another case than it was made in, which has to work on a file
    // system that tells the cases apart as well.
    MakeFile("SETUP.GX1", "abc");
    DosFile f;
    EXPECT_EQ(CheckedReset(f, "SetUp.gx1", 1), 0);
    EXPECT_EQ(LastIoError, 0);
    char buf[3] = {};
    EXPECT_EQ(CheckedBlockRead(f, buf, 3), 0);
    EXPECT_EQ(std::string(buf, 3), "abc");
    EXPECT_EQ(CheckedClose(f), 0);
}

TEST_F(IoErrorsTest, ReadOnlyOpenRefusesWritesAndReadWriteOpenTakesThem) {
    MakeFile("ID.GX1", "0123456789");
    IoPromptEnabled = false;
    DosFile ro;
    ASSERT_EQ(CheckedReset(ro, "ID.GX1", 1), 0);
    // Just a failure is required here, not a particular code.
    EXPECT_NE(CheckedBlockWrite(ro, "zz", 2), 0);
    CheckedClose(ro);
    EXPECT_EQ(FileBytes("ID.GX1"), "0123456789");
    DosFile rw;
    ASSERT_EQ(CheckedResetRW(rw, "ID.GX1", 1), 0);
    EXPECT_EQ(CheckedBlockWrite(rw, "zz", 2), 0);
    EXPECT_EQ(CheckedClose(rw), 0);
    // Opening for reading and writing keeps the contents: "zz" replaces the first two bytes and
    // the other eight stay.
    EXPECT_EQ(FileBytes("ID.GX1"), "zz23456789");
}

// The same DosFile is used for both openings, with a close between them. Rewrite drops the old
// contents, Append starts after "one", and DosWriteLine ends each line with CR LF.
TEST_F(IoErrorsTest, RewriteCreatesOrEmptiesAndAppendAddsLines) {
    MakeFile("OUTPUT.PRN", "old contents");
    DosFile f;
    ASSERT_EQ(CheckedRewrite(f, "OUTPUT.PRN", 0), 0);
    DosWriteLine(f, "one");
    ASSERT_EQ(CheckedClose(f), 0);
    ASSERT_EQ(CheckedAppend(f, "OUTPUT.PRN"), 0);
    DosWriteLine(f, "two");
    ASSERT_EQ(CheckedClose(f), 0);
    EXPECT_EQ(FileBytes("OUTPUT.PRN"), "one\r\ntwo\r\n");
}

TEST_F(IoErrorsTest, EraseRemovesTheFileAndAMissingOneIsFileNotFound) {
    MakeFile("TEMP.PRN", "x");
    EXPECT_EQ(CheckedErase("TEMP.PRN"), 0);
    EXPECT_FALSE(fs::exists("TEMP.PRN"));
    // The second erase fails, and with the prompt on it would wait for an answer that nobody
    // gives.
    IoPromptEnabled = false;
    EXPECT_EQ(CheckedErase("TEMP.PRN"), 2);
}

TEST_F(IoErrorsTest, BlockReadPastTheEndFailsWithoutReadingAndMovesToTheEnd) {
    MakeFile("DATA.GX1", "0123456789");
    DosFile f;
    ASSERT_EQ(CheckedReset(f, "DATA.GX1", 1), 0);
    char buf[16];
    ASSERT_EQ(CheckedBlockRead(f, buf, 4), 0);
    EXPECT_EQ(DosFilePos(f), 4u);
    // The buffer is filled with a mark so that even a partial read would show. Six bytes are left
    // from position 4 and seven are asked for.
    std::fill(std::begin(buf), std::end(buf), '#');
    IoPromptEnabled = false;
    EXPECT_EQ(CheckedBlockRead(f, buf, 7), 100);
    EXPECT_EQ(LastIoError, 100);
    EXPECT_EQ(std::string(buf, 16), std::string(16, '#')) << "nothing read";
    EXPECT_EQ(DosFilePos(f), 10u);
    // A read of no bytes does not go past the end, so it succeeds even at position 10 of 10.
    EXPECT_EQ(CheckedBlockRead(f, buf, 0), 0) << "nothing asked at the end";
    CheckedClose(f);
}

TEST_F(IoErrorsTest, BlockReadPastTheEndPromptsDiskReadError) {
    MakeFile("DATA.GX1", "01");
    DosFile f;
    ASSERT_EQ(CheckedReset(f, "DATA.GX1", 1), 0);
    GotoXY(1, 2);
    TypeAhead = "a";
    char buf[8];
    EXPECT_EQ(CheckedBlockRead(f, buf, 8), 100);
    std::string line = "Error 100, Disk read error:  (A)bort, (R)etry? A";
    EXPECT_EQ(ScreenText(1, 3, static_cast<int>(line.size())), line);
    CheckedClose(f);
}

TEST_F(IoErrorsTest, BlockWriteNeedsMoreThan8192BytesToSpare) {
    struct Case {
        int64_t Free;
        int Result;
    };
    // For a block of 1000 bytes the limit is 1000 + 8192 = 9192. Exactly 9192 free is still
    // refused, and 9193 is the first amount that passes.
    for (const Case& c : {Case{9000, 101}, Case{9192, 101}, Case{9193, 0}, Case{0, 101}}) {
        // The rewrite below succeeds even with nothing free, so the space check belongs to the
        // block write.
        HeadlessSetDiskFree(c.Free);
        DosFile f;
        ASSERT_EQ(CheckedRewrite(f, "BLOCK.GX1", 1), 0);
        IoPromptEnabled = false;
        std::string block(1000, 'w');
        EXPECT_EQ(CheckedBlockWrite(f, block.data(), block.size()), c.Result) << c.Free << " free";
        EXPECT_EQ(LastIoError, c.Result);
        IoPromptEnabled = true;
        CheckedClose(f);
        // A refused write puts down no part of the block, so the file stays empty.
        EXPECT_EQ(FileBytes("BLOCK.GX1").size(), c.Result == 0 ? 1000u : 0u) << c.Free << " free";
    }
}

TEST_F(IoErrorsTest, BlockWriteOnAFullDiskPromptsDiskWriteError) {
    HeadlessSetDiskFree(9000);
    DosFile f;
    ASSERT_EQ(CheckedRewrite(f, "BLOCK.GX1", 1), 0);
    GotoXY(1, 2);
    TypeAhead = "a";
    std::string block(1000, 'w');
    EXPECT_EQ(CheckedBlockWrite(f, block.data(), block.size()), 101);
    std::string line = "Error 101, Disk write error:  (A)bort, (R)etry? A";
    EXPECT_EQ(ScreenText(1, 3, static_cast<int>(line.size())), line);
    CheckedClose(f);
}

TEST_F(IoErrorsTest, BlocksOnAFileThatIsNotOpenAreFileNotOpen) {
    IoPromptEnabled = false;
    // This file was never opened, so both directions must give 103 before they touch the buffer.
    DosFile f;
    char buf[4] = {};
    EXPECT_EQ(CheckedBlockRead(f, buf, 4), 103);
    EXPECT_EQ(CheckedBlockWrite(f, buf, 4), 103);
}

// ---- looking for files ---------------------------------------------------------------------

TEST_F(IoErrorsTest, FileExistsFindsFilesAndDirectoriesButNotDotNames) {
    MakeFile("ID.GX1", "x");
    fs::create_directory("BACKUP");
    EXPECT_TRUE(FileExists("ID.GX1"));
    EXPECT_TRUE(FileExists("id.gx1"));
    EXPECT_TRUE(FileExists("BACKUP"));
    // The name may be a pattern, and one match is enough.
    EXPECT_TRUE(FileExists("*.GX1"));
    EXPECT_FALSE(FileExists("SETUP.GX1"));
    EXPECT_FALSE(FileExists("."));
    EXPECT_FALSE(FileExists(".."));
    // The searches above that found nothing leave LastIoError as it was, so a caller has to use
    // the result itself.
    EXPECT_EQ(LastIoError, 0) << "no guarded operation";
}

TEST_F(IoErrorsTest, FileSizeOfTheFirstEntryFoundOrZero) {
    MakeFile("LIFE.GX1", std::string(1234, 'l'));
    EXPECT_EQ(FileSizeOf("LIFE.GX1"), 1234u);
    EXPECT_EQ(FileSizeOf("life.gx1"), 1234u);
    // A missing file and an empty one both give 0. A caller that must tell them apart sets
    // FileSizeReportsError, as the next test does.
    EXPECT_EQ(FileSizeOf("YTD.GX1"), 0u);
    EXPECT_EQ(LastIoError, 0);
}

TEST_F(IoErrorsTest, FileSizeOfReportsTheSearchResultWhenAsked) {
    MakeFile("LIFE.GX1", "ab");
    FileSizeReportsError = true;
    EXPECT_EQ(FileSizeOf("YTD.GX1"), 0u);
    EXPECT_NE(LastIoError, 0);
    EXPECT_EQ(FileSizeOf("LIFE.GX1"), 2u);
    // A search that finds the file also clears the code left by the earlier miss.
    EXPECT_EQ(LastIoError, 0);
}

}  // namespace
