// The printer control strings of PRT.FDF.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "errors/io_errors.h"
#include "reports/printer_codes.h"
#include "screen/palettes.h"
#include "screen/windows.h"
#include "shell_fixture.h"

namespace {

// The tests below call LoadPrinterCodes directly and not through RunProgram, so the screen, the
// windows and palette 1 have to be set up here before its messages can be drawn.
void StartToolkit() {
    StartToolkitAsTheProgram();
    ApplyPalette(1);
}

// Joins the groups end to end without padding or checking them. A code's place depends on its
// offset, so each group must hold exactly 8 bytes: six of them give the 48-byte file, with the
// third code at bytes 16 to 23.
std::vector<uint8_t> Definition(const std::vector<std::vector<uint8_t>>& groups) {
    std::vector<uint8_t> bytes;
    for (const auto& group : groups) bytes.insert(bytes.end(), group.begin(), group.end());
    return bytes;
}

const std::vector<uint8_t> Empty(8, 254);

}  // namespace

TEST_F(ShellTest, TheSixCodesComeFromTheirGroupsWithout254) {
    StartToolkit();
    // The filler 254 is placed before, between and after the real bytes: {27, 254, 69, ...} has to
    // load as 27, 69, so a 254 is skipped and does not end the code.
    WriteFileBytes("PRT.FDF", Definition({{27, 254, 69, 254, 254, 254, 254, 254},
                                          {27, 70, 254, 254, 254, 254, 254, 254},
                                          {254, 254, 254, 254, 254, 254, 254, 27},
                                          Empty,
                                          {18, 0, 1, 2, 3, 4, 5, 6},
                                          {254, 15, 254, 254, 254, 254, 254, 254}}));
    LoadPrinterCodes();
    EXPECT_EQ(PrinterCodes.TitleOn, "\x1B\x45");
    EXPECT_EQ(PrinterCodes.TitleOff, "\x1B\x46");
    EXPECT_EQ(PrinterCodes.BoldOn, "\x1B");
    EXPECT_EQ(PrinterCodes.BoldOff, "");
    // The explicit length 8 is needed because the second byte is zero; built from the literal
    // alone, the string would stop after \x12.
    EXPECT_EQ(PrinterCodes.NormalPrint, std::string("\x12\x00\x01\x02\x03\x04\x05\x06", 8));
    EXPECT_EQ(PrinterCodes.SmallPrint, "\x0F");
    EXPECT_EQ(CurrentWindow, 0) << "no message";
}

TEST_F(ShellTest, TheGenericPrinterHasSixEmptyCodes) {
    StartToolkit();
    // The name is in small letters here and in capitals in the other tests, so the loader has to
    // find either spelling.
    WriteFileBytes("prt.fdf", std::vector<uint8_t>(48, 254));
    PrinterCodes.TitleOn = "left over";
    LoadPrinterCodes();
    for (const std::string* code : {&PrinterCodes.TitleOn, &PrinterCodes.TitleOff, &PrinterCodes.BoldOn,
                                    &PrinterCodes.BoldOff, &PrinterCodes.NormalPrint, &PrinterCodes.SmallPrint})
        EXPECT_EQ(*code, "");
}

TEST_F(ShellTest, AFileLongerThan48BytesIsReadTo48) {
    StartToolkit();
    std::vector<uint8_t> bytes(48, 254);
    // Offset 40 is 5 * 8, the first byte of the sixth group, SmallPrint. The 'Z' bytes from offset
    // 48 on must not reach that code.
    bytes[40] = 15;
    bytes.resize(100, 'Z');
    WriteFileBytes("PRT.FDF", bytes);
    LoadPrinterCodes();
    EXPECT_EQ(PrinterCodes.SmallPrint, "\x0F");
    EXPECT_EQ(ReadFileBytes("PRT.FDF").size(), 100u) << "the file is left as it is";
}

class CorruptPrinterFileTest : public ShellTest, public ::testing::WithParamInterface<int> {};

TEST_P(CorruptPrinterFileTest, IsReportedAndReplacedByTheGenericPrinter) {
    StartToolkit();
    int size = GetParam();
    // The filler is 27, not 254, so bytes kept from a short read would show up as codes. With 47
    // bytes the whole BoldOn group is present, yet BoldOn must end up empty.
    if (size >= 0) WriteFileBytes("PRT.FDF", std::vector<uint8_t>(static_cast<size_t>(size), 27));
    PrinterCodes.BoldOn = "left over";
    // First the DOS error of the open or the read, with its prompt.
    HaltResult prompt = RunUntilHalt([] { LoadPrinterCodes(); });
    ASSERT_FALSE(prompt.Halted);
    std::string error = size < 0 ? "Error 2, File not found:  (A)bort, (R)etry?" : "Error 100";
    EXPECT_NE(ScreenDump().find(error), std::string::npos) << ScreenDump();

    // Abort given (the prompt drops keys typed ahead of it, so here it is off).
    StartHeadless();
    StartToolkit();
    IoPromptEnabled = false;
    HaltResult waiting = RunUntilHalt([] { LoadPrinterCodes(); });
    ASSERT_FALSE(waiting.Halted);
    std::string text = "PRT.FDF corrupted, setting to generic printer...";
    EXPECT_NE(ScreenDump().find(text), std::string::npos) << ScreenDump();
    EXPECT_NE(ScreenDump().find("Press any key to continue..."), std::string::npos);

    StartHeadless();
    StartToolkit();
    IoPromptEnabled = false;
    Keys(" ");
    // The two earlier runs stopped at a wait, before the file was replaced, so this one meets the
    // same corrupt file. The time is taken from the headless clock, and the pause counts towards
    // the difference checked below.
    uint64_t before = HeadlessElapsedMs();
    HaltResult done = RunUntilHalt([] { LoadPrinterCodes(); });
    EXPECT_FALSE(done.Halted);
    EXPECT_TRUE(done.Message.empty()) << done.Message;
    EXPECT_GE(HeadlessElapsedMs() - before, 1500u) << "the message is followed by a pause";
    EXPECT_EQ(ReadFileBytes("PRT.FDF"), std::vector<uint8_t>(48, 254));
    EXPECT_EQ(PrinterCodes.BoldOn, "");
    EXPECT_FALSE(FileThere("PRT.XXX"));
    EXPECT_EQ(CurrentWindow, 0);
}

// -1: no file at all.
INSTANTIATE_TEST_SUITE_P(Sizes, CorruptPrinterFileTest, ::testing::Values(-1, 0, 1, 47));
