// The printer channel: the busy wait, the "PRINTER ERROR" box and the device.
#include "errors/printer_channel.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/headless.h"
#include "platform/printer_port.h"
#include "platform/screen_memory.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/windows.h"
#include "support/system_state.h"
#include "support/test_support.h"

namespace {

// PrinterNotBusy is what separates a wait from a fault: Busy lacks it and is polled, while
// OutOfPaper has it set, so that status is refused on the first look instead of after 20000 polls.
constexpr uint8_t Ready = PrinterNotBusy | PrinterSelected;
constexpr uint8_t Busy = PrinterSelected;
constexpr uint8_t OutOfPaper = PrinterNotBusy | PrinterSelected | PrinterOutOfPaper;

struct PrinterChannelTest : HeadlessTest {
    void SetUp() override {
        HeadlessTest::SetUp();
        ResetErrorsState();
    }
    // A box sounds three tones, so tones / 3 counts boxes. The division drops a remainder: one or
    // two stray tones still give 0, which is why tests of full silence check HeadlessTones()
    // itself.
    static int Chimes() { return static_cast<int>(HeadlessTones().size()) / 3; }
};

// The printer reports status for `polls` reads, then becomes ready.
void ReadyAfter(int reads, uint8_t status) {
    HeadlessSetPrinterStatus(status);
    // The hook runs after this function has returned, so it shares ownership of the counter
    // instead of referring to a local.
    auto count = std::make_shared<int>(0);
    HeadlessSetPrinterHook([count, reads] {
        // The test is for equality, so the switch to Ready happens once and a status set later by
        // the test stays.
        if (++*count == reads) HeadlessSetPrinterStatus(Ready);
    });
}

TEST_F(PrinterChannelTest, CloseSendsTheTextThenLineFeedAndCarriageReturn) {
    PrinterDeviceWrite("ABC");
    ClosePrinterDevice();
    // Closing sends line feed before carriage return, the reverse of the "\r\n" that
    // PrinterDeviceWriteLine puts after a line.
    EXPECT_EQ(HeadlessPrinterBytes(), "ABC\n\r");
    EXPECT_EQ(HeadlessPrinterJobsEnded(), 1);
    EXPECT_TRUE(HeadlessTones().empty());
}

TEST_F(PrinterChannelTest, EveryWriteReachesThePrinterBeforeItReturns) {
    PrinterDeviceWrite("Box score");
    EXPECT_EQ(HeadlessPrinterBytes(), "Box score");
    PrinterDeviceWriteLine(" page 1");
    EXPECT_EQ(HeadlessPrinterBytes(), "Box score page 1\r\n");
    std::string longLine;
    // 300 characters are more than a one-byte length can count, and the running alphabet makes a
    // lost or doubled character shift all that follow.
    for (int i = 0; i < 300; ++i) longLine += static_cast<char>('a' + i % 26);
    PrinterDeviceWrite(longLine);
    EXPECT_EQ(HeadlessPrinterBytes(), "Box score page 1\r\n" + longLine);
}

TEST_F(PrinterChannelTest, ABusyPrinterIsWaitedFor) {
    ReadyAfter(500, Busy);
    PrintChar('W');
    EXPECT_EQ(HeadlessPrinterBytes(), "W");
    EXPECT_EQ(Chimes(), 0);
    EXPECT_FALSE(PrintAborted);
}

TEST_F(PrinterChannelTest, PrinterBusyFor20000PollsShowsTheBox) {
    HeadlessSetPrinterStatus(Busy);
    int reads = 0;
    HeadlessSetPrinterHook([&] { ++reads; });
    // No key is supplied, so PrintChar cannot return from the box; RunUntilHalt ends the wait and
    // leaves the box on the screen for the checks below.
    HaltResult waiting = RunUntilHalt([] { PrintChar('A'); });
    ASSERT_FALSE(waiting.Message.empty()) << "the box waits for a key";
    EXPECT_EQ(reads, 20001) << "the first look and 20000 polls";
    EXPECT_EQ(Chimes(), 1);
    EXPECT_EQ(ScreenText(35, 10, 13), "PRINTER ERROR");
    EXPECT_EQ(ScreenText(31, 13, 21), "Please Check Printer!");
    std::string footer = std::string("Press ") + char(17) + char(188) + " when corrected   Esc-EXIT";
    EXPECT_EQ(ScreenText(24, 16, static_cast<int>(footer.size())), footer);
    EXPECT_EQ(CharAt(20, 9), 201) << "double frame";
    EXPECT_EQ(CharAt(60, 17), 188);
    EXPECT_EQ(CharAt(20, 11), 199) << "single divider";
    // Title, body and frame share one attribute: background 4 (red) in the high half, foreground 7
    // (light grey) in the low half.
    EXPECT_EQ(AttrAt(35, 10), 0x47);
    EXPECT_EQ(AttrAt(21, 12), 0x47);
    EXPECT_EQ(AttrAt(20, 9), 0x47);
    EXPECT_TRUE(HeadlessPrinterBytes().empty());
}

TEST_F(PrinterChannelTest, AnyKeyButEscStartsAnother20000Polls) {
    // 45000 reads outlast two full waits: the first box comes after about 20000 polls, the second
    // after about 40000, and the printer turns ready some 5000 polls into the third wait.
    ReadyAfter(45000, Busy);
    // TypeAhead holds the answers to the boxes, one key each; the busy wait must not use them up,
    // or the first box would find no key.
    TypeAhead = "\r ";
    PrintChar('A');
    EXPECT_EQ(Chimes(), 2);
    EXPECT_EQ(HeadlessPrinterBytes(), "A");
    EXPECT_FALSE(PrintAborted);
    EXPECT_FALSE(PrinterFailed);
    EXPECT_EQ(CurrentWindow, 0) << "the box is closed";
}

TEST_F(PrinterChannelTest, OutOfPaperShowsTheBoxAtOnceAndNoCharacterIsLost) {
    PrinterDeviceWrite("AB");
    HeadlessSetPrinterStatus(OutOfPaper);
    // paper is fed while the box is up
    HeadlessSetPrinterHook([] {
        // Three tones mean that the first box has sounded. A second box would bring the count to
        // six, so the single chime expected below shows that one retry was enough.
        if (HeadlessTones().size() == 3) HeadlessSetPrinterStatus(Ready);
    });
    TypeAhead = "\r";
    PrinterDeviceWrite("CD");
    EXPECT_EQ(HeadlessPrinterBytes(), "ABCD");
    EXPECT_EQ(Chimes(), 1);
    EXPECT_FALSE(PrinterFailed);
}

TEST_F(PrinterChannelTest, APrinterLeftOutOfPaperShowsTheBoxForEveryRetry) {
    HeadlessSetPrinterStatus(OutOfPaper);
    // Two retries and an Esc make three boxes.
    TypeAhead = "\r\r\x1b";
    PrintChar('A');
    EXPECT_EQ(Chimes(), 3);
    EXPECT_TRUE(HeadlessPrinterBytes().empty());
    EXPECT_TRUE(PrintAborted);
}

TEST_F(PrinterChannelTest, EscInTheBoxGivesUpTheRestOfTheReport) {
    HeadlessSetPrinterStatus(PrinterNotBusy | PrinterIoError);
    TypeAhead = "\x1b";
    PrinterDeviceWriteLine("Season summary");
    EXPECT_TRUE(PrintAborted);
    EXPECT_TRUE(PrinterFailed);
    EXPECT_EQ(Chimes(), 1);
    // The printer is ready again, so only PrintAborted can hold back the later text. Closing the
    // device must not send its final "\n\r" either.
    HeadlessSetPrinterStatus(Ready);
    PrinterDeviceWriteLine("more lines");
    ClosePrinterDevice();
    EXPECT_TRUE(HeadlessPrinterBytes().empty());
    EXPECT_EQ(Chimes(), 1) << "no further boxes";
}

TEST_F(PrinterChannelTest, TimeOutIsAFaultToo) {
    HeadlessSetPrinterStatus(PrinterNotBusy | PrinterTimeOut);
    TypeAhead = "\x1b";
    PrintChar('x');
    EXPECT_EQ(Chimes(), 1);
    EXPECT_TRUE(PrinterFailed);
}

TEST_F(PrinterChannelTest, EscTypedWhilePrintingStopsAtTheNextCharacter) {
    // The Esc is already queued when the text starts, yet "A" still goes out: with a ready printer
    // the key takes effect between characters, not before the first.
    HeadlessQueueKey(27, 1);
    PrinterDeviceWrite("ABC");
    EXPECT_EQ(HeadlessPrinterBytes(), "A");
    EXPECT_TRUE(PrintAborted);
    EXPECT_FALSE(PrinterFailed) << "the user gave up, the printer did not fail";
    EXPECT_EQ(Chimes(), 0);
}

TEST_F(PrinterChannelTest, EscTypedWhileThePrinterIsBusyGivesUpWithoutABox) {
    HeadlessSetPrinterStatus(Busy);
    // The wait itself has to look at the keyboard, since the printer never turns ready and a box
    // would appear after 20000 polls.
    HeadlessQueueKey(27, 1);
    PrinterDeviceWrite("ABC");
    EXPECT_TRUE(PrintAborted);
    EXPECT_FALSE(PrinterFailed);
    EXPECT_TRUE(HeadlessPrinterBytes().empty());
    EXPECT_EQ(Chimes(), 0);
}

TEST_F(PrinterChannelTest, OtherKeysTypedWhilePrintingAreTakenAndPrintingGoesOn) {
    Keys("xy");
    PrinterDeviceWrite("ABC");
    EXPECT_EQ(HeadlessPrinterBytes(), "ABC");
    EXPECT_EQ(HeadlessPendingKeys(), 0u);
    EXPECT_FALSE(PrintAborted);
}

TEST_F(PrinterChannelTest, OpeningTheDeviceAgainPrintsOnceMore) {
    HeadlessQueueKey(27, 1);
    PrinterDeviceWrite("AB");
    ASSERT_TRUE(PrintAborted);
    // Reopening clears the abort but does not bring back what it dropped: "A" was sent, "B" is
    // lost, and "CD" follows.
    OpenPrinterDevice();
    EXPECT_FALSE(PrintAborted);
    PrinterDeviceWrite("CD");
    EXPECT_EQ(HeadlessPrinterBytes(), "ACD");
}

TEST_F(PrinterChannelTest, ASuccessfulCharacterClearsPrinterFailed) {
    PrinterFailed = true;
    PrintChar('z');
    EXPECT_FALSE(PrinterFailed);
}

TEST_F(PrinterChannelTest, TheBoxIsSilentWhileBeepIsOff) {
    BeepEnabled = false;
    HeadlessSetPrinterStatus(OutOfPaper);
    TypeAhead = "\x1b";
    PrintChar('A');
    EXPECT_TRUE(HeadlessTones().empty());
    EXPECT_TRUE(PrinterFailed);
}

TEST_F(PrinterChannelTest, TheBoxGivesBackTheScreenAndTheColour) {
    // Neighbouring cells hold different letters, so a restored area that is off by a row or column
    // would show. The colours 0x1E, 0x30 and the box's 0x47 all differ, so a leftover of one
    // cannot pass for another.
    for (int y = 1; y <= 25; ++y)
        for (int x = 1; x <= 80; ++x) ScreenCell(x, y) = Cell{static_cast<uint8_t>('a' + (x + y) % 26), 0x1E};
    TextAttr = 0x30;
    std::string row13 = ScreenRow(13);
    HeadlessSetPrinterStatus(OutOfPaper);
    TypeAhead = "\x1b";
    PrintChar('A');
    EXPECT_EQ(ScreenRow(13), row13);
    EXPECT_EQ(AttrAt(30, 13), 0x1E);
    EXPECT_EQ(TextAttr, 0x30);
}

}  // namespace

// A spooler that does not end within the time limit is stopped and said in
// a box of its own; the screen is never held by it.
TEST_F(PrinterChannelTest, ASpoolerThatTakesTooLongIsStoppedAndSaid) {
    SetSpoolerTimeLimitMs(200);
    ResetErrorsState();
    // The command would run for 60 seconds against a limit of 200 ms, so closing has to stop it.
    PrinterPortUse("|sleep 60");
    OpenPrinterDevice();
    PrinterDeviceWriteLine("Season Summary");
    // The message box waits for a key, so the close is run only until the keys run out, which
    // leaves the box on the screen to be read.
    UntilKeysRunOut([] { ClosePrinterDevice(); });
    EXPECT_TRUE(ScreenShows("The printer program took too long and was stopped: nothing was printed"));
    EXPECT_TRUE(PrinterFailed);
    SetSpoolerTimeLimitMs(0);
    PrinterPortUse("");
}

// A spooler that fails at the end of the job is said in a box, never passed
// over as if the report had been printed; one that takes the job says nothing.
TEST_F(PrinterChannelTest, ASpoolerThatFailsTheJobIsSaid) {
    struct Case {
        const char* Target;
        bool Fails;
    };
    // cat reads its input and ends with success; false ends with a failure status, whatever it is
    // sent.
    for (Case c : {Case{"|cat", false}, Case{"|false", true}}) {
        SCOPED_TRACE(c.Target);
        ResetErrorsState();
        PrinterPortUse(c.Target);
        OpenPrinterDevice();
        PrinterDeviceWriteLine("Season Summary");
        if (c.Fails) {
            UntilKeysRunOut([] { ClosePrinterDevice(); });
            EXPECT_TRUE(ScreenShows("The printer did not take the report: nothing was printed"));
        } else {
            // Called directly, because a job that was taken opens no box and the close returns by
            // itself.
            ClosePrinterDevice();
            EXPECT_FALSE(ScreenShows("The printer did not take the report"));
        }
        EXPECT_EQ(PrinterFailed, c.Fails);
    }
    PrinterPortUse("");
}
