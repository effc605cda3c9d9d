// The printer port: status mappings, the headless capture, a file, a spooler
// program fed when the job ends, and a device that is not there.
#include "platform/printer_port.h"

#include "platform/clock.h"
#include "platform/key_input.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// These tests check two status mappings by table, then drive the printer port through its targets:
// the headless capture, a plain file, a piped program and a device path. PrinterPortUse picks the
// target, PrinterWrite sends one byte and returns the status, and PrinterEndJob closes the job.
// What arrived is read back from the headless capture or from disk with FileBytes, so the moment
// of reading also shows what had been passed on by then.
std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

struct PrinterPortTest : HeadlessTest {
    void SetUp() override {
        HeadlessTest::SetUp();
        TempDir();
    }
    void TearDown() override {
        PrinterPortUse("");
        HeadlessTest::TearDown();
    }
};

TEST(PrinterStatusMapping, ParallelRegisterToBios) {
    struct Case {
        int Lp;
        uint8_t Bios;
        const char* What;
    };
    // Linux register: 0x80 not busy, 0x40 ack (active low), 0x20 paper out,
    // 0x10 selected, 0x08 no error (active low)
    const Case cases[] = {
        {0xD8, 0x90, "ready"},
        {0xDF, 0x90, "ready, low bits ignored"},
        {0x58, 0x10, "busy"},
        {0x98, 0xD0, "ready with acknowledge"},
        {0xF0, 0xB8, "out of paper with error"},
        {0xC8, 0x80, "not selected (off line)"},
        {0xD0, 0x98, "error"},
        {0x00, 0x48, "nothing at all: error and acknowledge read active"},
    };
    // The expected values keep the top five bits and flip the two active-low ones. For 0x98,
    // acknowledge (0x40) is clear and so reads as active, while no-error (0x08) is set and so
    // reads as clear, which gives 0xD0.
    for (const Case& c : cases) EXPECT_EQ(ParallelStatusToBios(c.Lp), c.Bios) << c.What;
}

TEST(PrinterStatusMapping, UsbRegisterToBios) {
    struct Case {
        int Lp;
        uint8_t Bios;
        const char* What;
    };
    // Busy and acknowledge are not taken from this register: 0x80 is set in each result, even for
    // 0x00, and 0xC7 gives the same 0x88 as 0x00. Of the three bits that count, only 0x08 is
    // inverted.
    const Case cases[] = {
        {0x18, 0x90, "ready"},
        {0x38, 0xB0, "out of paper"},
        {0x10, 0x98, "error"},
        {0x08, 0x80, "not selected"},
        {0x00, 0x88, "nothing known"},
        {0xC7, 0x88, "other bits ignored"},
    };
    for (const Case& c : cases) EXPECT_EQ(UsbStatusToBios(c.Lp), c.Bios) << c.What;
}

TEST_F(PrinterPortTest, HeadlessCaptureTakesBytesWhileThePrinterIsReady) {
    EXPECT_EQ(PrinterStatus(), PrinterNotBusy | PrinterSelected);
    EXPECT_EQ(PrinterWrite('A'), PrinterNotBusy | PrinterSelected);
    HeadlessSetPrinterStatus(PrinterNotBusy | PrinterOutOfPaper);
    // A byte sent while the printer is not ready is dropped, not queued. The caller learns this
    // only from the returned status, and the capture ends as "AD".
    EXPECT_EQ(PrinterWrite('B'), PrinterNotBusy | PrinterOutOfPaper);
    HeadlessSetPrinterStatus(0);  // busy
    EXPECT_EQ(PrinterWrite('C'), 0);
    HeadlessSetPrinterStatus(PrinterNotBusy | PrinterSelected);
    EXPECT_EQ(PrinterWrite('D'), PrinterNotBusy | PrinterSelected);
    PrinterEndJob();
    EXPECT_EQ(HeadlessPrinterBytes(), "AD");
    EXPECT_EQ(HeadlessPrinterJobsEnded(), 1);
}

TEST_F(PrinterPortTest, TheHookRunsBeforeEveryAccess) {
    int calls = 0;
    HeadlessSetPrinterHook([&] {
        ++calls;
        // paper runs out after the second access
        HeadlessSetPrinterStatus(calls <= 2 ? PrinterNotBusy : PrinterNotBusy | PrinterOutOfPaper);
    });
    PrinterStatus();
    // The hook has run twice by now, once for the status call and once for this write. Not busy
    // without selected is enough for the byte to be taken. The third run takes the paper away
    // before '2' is judged, so '2' is lost.
    EXPECT_EQ(PrinterWrite('1'), PrinterNotBusy);
    EXPECT_EQ(PrinterWrite('2'), PrinterNotBusy | PrinterOutOfPaper);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(HeadlessPrinterBytes(), "1");
}

TEST_F(PrinterPortTest, APlainFileIsAppendedTo) {
    { std::ofstream("LPT1.TXT", std::ios::binary) << "old\r\n"; }
    PrinterPortUse("LPT1.TXT");
    EXPECT_EQ(PrinterStatus(), PrinterNotBusy | PrinterSelected);
    for (char c : std::string("new\r\n\f")) EXPECT_EQ(PrinterWrite(static_cast<uint8_t>(c)), 0x90);
    PrinterEndJob();
    // The old line must survive in front of the new job. The closing form feed has no line end
    // after it, so the file is compared only after the job has ended.
    EXPECT_EQ(FileBytes("LPT1.TXT"), "old\r\nnew\r\n\f");
    EXPECT_TRUE(HeadlessPrinterBytes().empty());
}

// A file gets its bytes a line at a time, at most 4 KB at once, and all of
// them before the program waits (a delay, a key read).
// A file gets whole blocks of 4096 bytes, not a line at a time; what is left
// goes out before any wait and at the end of the job.
TEST_F(PrinterPortTest, AFileGetsItsBytesInBlocksAndBeforeAWait) {
    PrinterPortUse("BLOCKS.PRN");
    auto put = [](const std::string& text) {
        for (char c : text) EXPECT_EQ(PrinterWrite(static_cast<uint8_t>(c)), 0x90);
    };
    put("Season Summary\r\n");
    EXPECT_EQ(FileBytes("BLOCKS.PRN"), "");
    Delay(10);
    EXPECT_EQ(FileBytes("BLOCKS.PRN"), "Season Summary\r\n");
    put("Adams");
    put(std::string(5000, '='));
    EXPECT_EQ(FileBytes("BLOCKS.PRN").size(), 16u + 4096u);
    Keys("k");
    BiosReadKey();
    EXPECT_EQ(FileBytes("BLOCKS.PRN").size(), 16u + 5005u);
    put("\f");
    PrinterEndJob();
    EXPECT_EQ(FileBytes("BLOCKS.PRN"), "Season Summary\r\nAdams" + std::string(5000, '=') + "\f");
}

TEST_F(PrinterPortTest, ASpoolerProgramGetsTheJobWhenItEnds) {
    PrinterPortUse("|tee 'JOB ONE.PRN'");
    EXPECT_EQ(PrinterStatus(), PrinterNotBusy | PrinterSelected);
    // The literal is split after \x1b because E is a hex digit and would otherwise become part of
    // the escape.
    std::string job = "Season Summary\r\n\x1b" "E\f";
    for (char c : job) EXPECT_EQ(PrinterWrite(static_cast<uint8_t>(c)), 0x90);
    EXPECT_FALSE(fs::exists("JOB ONE.PRN")) << "nothing is sent before the job ends";
    PrinterEndJob();
    EXPECT_EQ(FileBytes("JOB ONE.PRN"), job);
    // the next job is a new run of the program
    PrinterWrite('x');
    PrinterEndJob();
    // Without -a, tee truncates its file, so "x" alone shows that a second process was started
    // with only the second job as input.
    EXPECT_EQ(FileBytes("JOB ONE.PRN"), "x");
}

TEST_F(PrinterPortTest, ASpoolerThatEndsEarlyDoesNotEndTheProgram) {
    PrinterPortUse("|true");
    std::string big(1 << 20, 'p');  // more than a pipe holds
    for (char c : big) PrinterWrite(static_cast<uint8_t>(c));
    // The program exits without reading its input, so feeding it a megabyte meets a closed pipe.
    // The default action of SIGPIPE would end the whole test run here.
    PrinterEndJob();
    EXPECT_EQ(PrinterStatus(), PrinterNotBusy | PrinterSelected);
}

// A spooler that never reads its job, or reads it and never ends, is ended
// when the time limit runs out: the job has failed, and the program goes on.
TEST_F(PrinterPortTest, ASpoolerThatTakesTooLongIsEndedAtTheTimeLimit) {
    SetSpoolerTimeLimitMs(300);
    struct Case {
        const char* Target;
        bool TimedOut;
    };
    for (Case c : {Case{"|sleep 60", true}, Case{"|sh -c 'cat >/dev/null; sleep 60'", true}, Case{"|cat", false}}) {
        SCOPED_TRACE(c.Target);
        PrinterPortUse(c.Target);
        std::string big(1 << 20, 'p');  // more than a pipe holds
        for (char ch : big) PrinterWrite(static_cast<uint8_t>(ch));
        auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(PrinterEndJob(), !c.TimedOut);
        auto took = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(PrinterJobTimedOut(), c.TimedOut);
        EXPECT_LT(took, std::chrono::seconds(20)) << "ended at the limit, not when the spooler chose";
        EXPECT_EQ(PrinterStatus(), PrinterNotBusy | PrinterSelected);
    }
    SetSpoolerTimeLimitMs(0);
}

TEST_F(PrinterPortTest, ASpoolerThatCannotBeFoundReadsAsAnIoError) {
    PrinterPortUse("|grapplex-no-such-spooler -x");
    // The missing program shows in the status before any byte is written.
    EXPECT_EQ(PrinterStatus(), PrinterNotBusy | PrinterIoError);
    EXPECT_EQ(PrinterWrite('A'), PrinterNotBusy | PrinterIoError);
    PrinterEndJob();
}

TEST_F(PrinterPortTest, ADeviceThatIsNotThereReadsAsNothingConnected) {
    PrinterPortUse("/dev/grapplex-no-printer");
    EXPECT_EQ(PrinterStatus(), PrinterNothingConnected);
    EXPECT_EQ(PrinterWrite('A'), PrinterNothingConnected);
    PrinterEndJob();
    EXPECT_FALSE(fs::exists("/dev/grapplex-no-printer")) << "a device name never becomes a file";
}

}  // namespace
