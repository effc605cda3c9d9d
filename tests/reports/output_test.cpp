// The report output layer: the lines on the printer channel and in the report
// files, the footer, the device menu, the report files' failures, printing a
// report file (paging, Esc, printer errors) and the PRINT STATUS window.
#include "reports/output.h"

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "database/dialogs.h"
#include "forms/help_file.h"
#include "platform/headless.h"
#include "platform/printer_port.h"
#include "platform/screen_memory.h"
#include "reports/about_pages.h"
#include "report_fixture.h"
#include "screen/keyboard.h"
#include "screen/menus.h"
#include "screen/palettes.h"
#include "screen/windows.h"

namespace {

using OutputTest = ReportTest;

constexpr uint8_t Ready = PrinterNotBusy | PrinterSelected;
// The two bits of Ready stay set, so the paper bit is all that differs between the two states.
constexpr uint8_t OutOfPaper = PrinterNotBusy | PrinterSelected | PrinterOutOfPaper;
const std::string Trailer = "----- Printing aborted by user -----";

// The device menu answered with the keys queued; the report file is open.
void ChoosePrinter() {
    // The keys have to be queued before SelectOutputDevice runs, because it reads them while the
    // menu is up.
    Key(ScanDown);
    PressEnter();
    SelectOutputDevice();
}

// ---- the primitives ----

TEST_F(OutputTest, LinesGoToThePrinterChannelAndCountTheirPage) {
    // PageLines counts finished lines, not writes: "Name", "AB" and two blank ones make 4. OutText
    // adds none, and OutBlankLines(0) writes nothing.
    OutLine("Name");
    OutText("A");
    OutText("B");
    OutLine("");
    OutBlankLines(0);
    OutBlankLines(2);
    EXPECT_EQ(PageLines, 4);
    OutPageBreak();
    EXPECT_EQ(PageLines, 0);
    EXPECT_EQ(Printed(), "Name\r\nAB\r\n\r\n\r\n\f");
}

TEST_F(OutputTest, OnceAbortedNothingIsWrittenButThePageCountStillResets) {
    // The starting count of 7 shows that dropped lines are not counted either. The page break
    // still sets the count to 0, but its form feed is dropped with the rest.
    PrintAborted = true;
    PageLines = 7;
    OutLine("x");
    OutText("y");
    OutBlankLines(3);
    OutCentred("z", 40);
    EXPECT_EQ(PageLines, 7);
    OutPageBreak();
    EXPECT_EQ(PageLines, 0);
    EXPECT_EQ(Printed(), "");
}

struct CentredCase {
    std::string Text;
    int Centre;
    size_t Blanks;
};

TEST_F(OutputTest, CentredLinesStandHalfTheirLengthBeforeTheCentre) {
    // The blanks are the centre less half the length, rounded down: 40 - 3/2 = 39 for "ABC" and 66
    // - 14/2 = 59 for the 14 characters of the program name. A text of 100 would need 40 - 50,
    // which is held at 0.
    const CentredCase cases[] = {
        {"ABCD", 40, 38}, {"ABC", 40, 39}, {" Grapplex v4.0", 66, 59}, {std::string(100, 'x'), 40, 0}};
    for (const CentredCase& c : cases) {
        Printed().clear();
        OutCentred(c.Text, c.Centre);
        EXPECT_EQ(Printed(), Blanks(c.Blanks) + c.Text + "\r\n") << c.Text;
    }
}

struct FooterCase {
    std::string SmallPrint;
    int PageLines;
    std::string Expected;
};

TEST_F(OutputTest, TheFooterFillsThePageTo58LinesAndIsCentredFor80Or132Columns) {
    const std::string notice = MakerNotice;
    auto lines = [](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += "\r\n";
        return s;
    };
    const std::string normal = lines(0) + Blanks(33) + " Grapplex v4.0\r\n" +
                               Blanks(40 - notice.size() / 2) + notice + "\r\n" + NormalCode + "\f";
    // With a small-print code set, the code is sent first and the centre moves from column 40 to
    // 66, half of 132. The normal-print code at the end undoes it for the next page.
    const std::string wide = std::string("\x0F") + Blanks(59) + " Grapplex v4.0\r\n" +
                             Blanks(66 - notice.size() / 2) + notice + "\r\n" + NormalCode + "\f";
    // The filler is 58 less the lines already on the page: 58 for an empty page, 1 after 57 lines
    // and 48 after 10. At 58 or beyond there is none, so a count of 70 does not go negative.
    const FooterCase cases[] = {
        {"", 0, lines(58) + normal},  {"", 57, lines(1) + normal}, {"", 58, normal},
        {"", 70, normal},             {"\x0F", 10, lines(48) + wide},
    };
    for (const FooterCase& c : cases) {
        // The printer channel collects everything sent, so it is emptied before each case.
        Printed().clear();
        PrinterCodes.SmallPrint = c.SmallPrint;
        PageLines = static_cast<int16_t>(c.PageLines);
        PrintFooter();
        EXPECT_EQ(Printed(), c.Expected) << "small print " << c.SmallPrint.size() << ", " << c.PageLines << " lines";
        EXPECT_EQ(PageLines, 0);
    }
}

TEST_F(OutputTest, TheGenericPrinterFooterHoldsNoControlCharacters) {
    // A default code set replaces the fixture's, so no code text may show up in the footer.
    PrinterCodes = PrinterCodeSet{};
    PrintFooter();
    std::string text = Printed();
    ASSERT_FALSE(text.empty());
    // pop_back needs a string that is not empty, which the ASSERT above ensures.
    text.pop_back();  // the form feed that ends the page
    for (char c : text) EXPECT_TRUE(c == '\r' || c == '\n' || static_cast<uint8_t>(c) >= 32) << int(c);
    EXPECT_NE(text.find("\r\n" + Blanks(33) + " Grapplex v4.0\r\n"), std::string::npos);
}

TEST_F(OutputTest, TheAbortTrailerIsWrittenEvenThoughPrintingWasAborted) {
    // The trailer has to get past the flag that drops other writes. It starts with the
    // normal-print code and a CR LF, which end any style and any half-printed line. The page is
    // not filled up to 58 lines: a form feed follows at once and the count returns to 0.
    PrintAborted = true;
    PageLines = 12;
    OutAborted();
    EXPECT_EQ(Printed(), NormalCode + "\r\n" + Trailer + "\r\n\f");
    EXPECT_EQ(PageLines, 0);
}

TEST_F(OutputTest, AfterAPrinterErrorTheAbortTrailerWritesNothing) {
    // PrinterFailed tells a broken printer from a user's Esc: sending a trailer to the former
    // would meet the same error again. PrintAborted stays set, so later writes are still dropped.
    PrintAborted = true;
    PrinterFailed = true;
    OutAborted();
    EXPECT_EQ(Printed(), "");
    EXPECT_TRUE(PrintAborted);
}

TEST_F(OutputTest, DataTextsLoseTheirControlBytes) {
    // Each control byte becomes one blank, so the length stays 7 and columns keep their places.
    // The literal is split after \x1B because the E would otherwise be read as another hex digit.
    // The second text shows that a byte above 0x7F is kept.
    EXPECT_EQ(PrintableText(std::string("A\x1B" "E\fB\x07\x1A", 7)), "A E B  ");
    EXPECT_EQ(PrintableText("Smith, \x82mile"), "Smith, \x82mile");
}

// ---- the device menu ----

TEST_F(OutputTest, TheDeviceMenuOffersScreenAndPrinterInASingleFrame) {
    // With no key queued the menu waits, the run halts with a message, and the menu is still on
    // the screen to be checked.
    HaltResult r = RunReport(SelectOutputDevice);
    ASSERT_FALSE(r.Message.empty());
    EXPECT_EQ(CharAt(23, 8), 218) << ScreenDump();
    EXPECT_EQ(ScreenText(26, 9, 20), "SELECT OUTPUT DEVICE");
    EXPECT_EQ(ScreenText(24, 11, 9), "  Screen ");
    EXPECT_EQ(ScreenText(24, 12, 9), "  Printer");
    EXPECT_EQ(ScreenText(26, 14, 24), "Enter  Esc=Exit  F1=Help");
    EXPECT_EQ(AttrAt(27, 11), MenuBarAttr());
    EXPECT_EQ(AttrAt(27, 12), MenuAttr());
    EXPECT_FALSE(ScreenShows("OUTPUT.PRN"));
}

struct DeviceCase {
    const char* Name;
    std::vector<KeyPair> Keys;
    uint8_t Device;
    const char* File;  // the report file opened, or nullptr
};

TEST_F(OutputTest, TheDeviceChosenOpensItsReportFile) {
    const DeviceCase cases[] = {
        {"Enter", {{13, 0}}, DeviceScreen, "TEMP.PRN"},
        {"S", {{'s', 0}}, DeviceScreen, "TEMP.PRN"},
        {"Down Enter", {{0, ScanDown}, {13, 0}}, DevicePrinter, "OUTPUT.PRN"},
        {"P", {{'P', 0}}, DevicePrinter, "OUTPUT.PRN"},
        {"Esc", {{27, 0}}, DeviceNone, nullptr},
        {"Down Esc", {{0, ScanDown}, {27, 0}}, DeviceNone, nullptr},
    };
    for (const DeviceCase& c : cases) {
        for (const KeyPair& k : c.Keys) HeadlessQueueKey(k.Char, k.Scan);
        PrintAborted = !c.File;  // the menu decides it either way
        HaltResult r = RunReport(SelectOutputDevice);
        ASSERT_TRUE(r.Message.empty()) << c.Name << ": " << r.Message;
        EXPECT_EQ(OutputDevice, c.Device) << c.Name;
        EXPECT_EQ(PrintAborted, c.File == nullptr) << c.Name;
        EXPECT_EQ(OutputToFile, c.File != nullptr) << c.Name;
        EXPECT_EQ(CurrentWindow, 0) << c.Name;
        EXPECT_EQ(FileThere("TEMP.PRN"), c.File && std::string(c.File) == "TEMP.PRN") << c.Name;
        EXPECT_EQ(FileThere("OUTPUT.PRN"), c.File && std::string(c.File) == "OUTPUT.PRN") << c.Name;
        Forget();
        // Both files are removed after each case; one left behind would make the next case's
        // FileThere checks see the wrong file.
        std::filesystem::remove("TEMP.PRN");
        std::filesystem::remove("OUTPUT.PRN");
    }
}

TEST_F(OutputTest, AfterEscAtTheDeviceMenuEveryWriteIsDropped) {
    PressEsc();
    SelectOutputDevice();
    OutLine("never");
    OutPageBreak();
    FinishReport("Report", "Report");
    EXPECT_EQ(Printed(), "");
    // The distance counts the entries of the working directory: 0 means that neither the menu nor
    // FinishReport created a file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()), 0);
}

TEST_F(OutputTest, F1AtTheDeviceMenuShowsHelpPage49AndComesBackToTheMenu) {
    WriteHelpFile(49, "OUTPUT DEVICE");
    KeyF(1);
    HaltResult r = RunReport(SelectOutputDevice);
    ASSERT_FALSE(r.Message.empty());
    EXPECT_TRUE(ScreenShows("OUTPUT DEVICE")) << ScreenDump();
    Forget();

    // The first run halted on the help page for want of a key. Here Esc closes the help and not
    // the menu, since the Down and Enter after it still choose the printer.
    KeyF(1);
    PressEsc();
    Key(ScanDown);
    PressEnter();
    r = RunReport(SelectOutputDevice);
    ASSERT_TRUE(r.Message.empty()) << r.Message;
    EXPECT_EQ(HelpPageNo, 49);
    EXPECT_EQ(OutputDevice, DevicePrinter);
    EXPECT_FALSE(PrintAborted);
    EXPECT_TRUE(FileThere("OUTPUT.PRN"));
}

// Prepare is a plain function pointer, so the lambdas in the table cannot capture anything. Each
// one changes the working directory so that opening the report file fails.
struct OpenFailureCase {
    const char* Name;
    void (*Prepare)();
    bool Printer;
    const char* Message;
};

TEST_F(OutputTest, AReportFileThatCannotBeOpenedIsReportedAndStopsTheReport) {
    // A directory of the same name blocks the opening. OUTPUT.PRN is appended to when the name
    // exists and created when it does not, hence the two messages; a removed working directory
    // gives the second, as nothing can exist or be created there.
    const OpenFailureCase cases[] = {
        {"TEMP.PRN is a directory", [] { std::filesystem::create_directory("TEMP.PRN"); }, false,
         "Error creating TEMP.PRN"},
        {"OUTPUT.PRN is a directory", [] { std::filesystem::create_directory("OUTPUT.PRN"); }, true,
         "Error appending to OUTPUT.PRN"},
        {"the directory is gone",
         [] {
             std::filesystem::create_directory("gone");
             std::filesystem::current_path("gone");
             std::filesystem::remove("../gone");
         },
         true, "Error creating OUTPUT.PRN"},
    };
    for (const OpenFailureCase& c : cases) {
        // The path is taken before Prepare because the last case moves into a directory and
        // removes it; the end of the loop needs a path that still exists to go back to.
        std::string dir = TempDir();
        c.Prepare();
        // A line is planted in the viewer's list to show that a failed opening empties it.
        ListLines = {"held for the viewer"};
        if (c.Printer) Key(ScanDown);
        PressEnter();
        HaltResult r = RunReport(SelectOutputDevice);
        ASSERT_FALSE(r.Message.empty()) << c.Name;
        EXPECT_TRUE(ScreenShows(c.Message)) << c.Name << "\n" << ScreenDump();
        Forget();

        if (c.Printer) Key(ScanDown);
        PressEnter();
        PressEnter();  // the message's key
        r = RunReport(SelectOutputDevice);
        ASSERT_TRUE(r.Message.empty()) << c.Name << ": " << r.Message;
        EXPECT_TRUE(PrintAborted) << c.Name;
        EXPECT_TRUE(ListLines.empty()) << c.Name;
        OutLine("dropped");
        FinishReport("Report", "Report");
        EXPECT_EQ(Printed(), "") << c.Name;
        EXPECT_EQ(CurrentWindow, 0) << c.Name;
        Forget();
        std::filesystem::current_path(dir);
    }
}

// ---- printing a report file ----

TEST_F(OutputTest, APrintedReportGoesThroughOutputPrnAndEndsWithTheFooter) {
    ChoosePrinter();
    OutLine("Line 1");
    OutLine("Line 2");
    EXPECT_EQ(Printed(), "");
    // Closing the file gets its text onto the disk, so that it can be read here. FinishReport
    // still prints a file that is already closed.
    CloseReportFile();
    EXPECT_EQ(ReadFile("OUTPUT.PRN"), "Line 1\r\nLine 2\r\n");
    HaltResult r = RunUntilHalt([] { FinishReport("Report", "Report"); });
    ASSERT_TRUE(r.Message.empty()) << r.Message;
    EXPECT_EQ(Printed(), "Line 1\r\nLine 2\r\n" + ExpectedFooter(2));
    EXPECT_FALSE(FileThere("OUTPUT.PRN"));
    EXPECT_EQ(HeadlessPrinterJobsEnded(), 1);
    EXPECT_EQ(CurrentWindow, 0);
    EXPECT_FALSE(OutputToFile);
}

TEST_F(OutputTest, AnOutputPrnLeftBehindIsPrintedAheadOfTheNewReportAndDeleted) {
    // The old file must exist before the device is chosen, because that is when OUTPUT.PRN is
    // opened for appending. The two reports run on without a page break, so the footer counts 2
    // lines.
    WriteFile("OUTPUT.PRN", "Old report\r\n");
    ChoosePrinter();
    OutLine("New report");
    CloseReportFile();
    EXPECT_EQ(ReadFile("OUTPUT.PRN"), "Old report\r\nNew report\r\n");
    FinishReport("Report", "Report");
    EXPECT_EQ(Printed(), "Old report\r\nNew report\r\n" + ExpectedFooter(2));
    EXPECT_FALSE(FileThere("OUTPUT.PRN"));
}

TEST_F(OutputTest, APrintedReportIsCutInto53LinePages) {
    ChoosePrinter();
    std::string expected;
    for (int i = 1; i <= 60; ++i) {
        OutLine("Line " + std::to_string(i));
        expected += "Line " + std::to_string(i) + "\r\n";
        if (i == 53) expected += "\f";
    }
    FinishReport("Report", "Report");
    EXPECT_EQ(Printed(), expected + ExpectedFooter(7));
}

TEST_F(OutputTest, AFormFeedInTheReportFileTurnsThePageOnce) {
    ChoosePrinter();
    std::string expected;
    for (int i = 1; i <= 53; ++i) {
        OutLine("A" + std::to_string(i));
        expected += "A" + std::to_string(i) + "\r\n";
    }
    // The feed in the file falls where the 53-line cut has just turned the page, so one "\f" must
    // come out and not two. The later feed, after the single line B1, turns its page as usual. Two
    // lines, C1 and C2, are left for the footer to count.
    OutPageBreak();  // just where the printing turns the page by itself
    OutLine("B1");
    OutPageBreak();
    OutLine("C1");
    OutLine("C2");
    FinishReport("Report", "Report");
    EXPECT_EQ(Printed(), expected + "\fB1\r\n\fC1\r\nC2\r\n" + ExpectedFooter(2));
}

TEST_F(OutputTest, LinesLongerThan80CharactersArePrintedWhole) {
    ChoosePrinter();
    // The rule is 80 characters wide on paper, but its code bytes make the line longer. Cutting it
    // at 80 would lose the code that ends bold print.
    std::string heading = std::string(80, '=') + BoldOffCode;
    std::string wide = std::string(130, 'w');
    OutLine(heading);
    OutLine(wide);
    FinishReport("Report", "Report");
    EXPECT_EQ(Printed(), heading + "\r\n" + wide + "\r\n" + ExpectedFooter(2));
}

TEST_F(OutputTest, EscWhilePrintingStopsTheReportWithTheAbortTrailer) {
    ChoosePrinter();
    for (int i = 1; i <= 5; ++i) OutLine("Line " + std::to_string(i));
    // Esc is already waiting when printing starts, yet one character, "L", goes out before the key
    // is noticed. The trailer follows it directly.
    PressEsc();
    HaltResult r = RunUntilHalt([] { FinishReport("Report", "Report"); });
    ASSERT_TRUE(r.Message.empty()) << r.Message;
    EXPECT_EQ(Printed(), "L" + NormalCode + "\r\n" + Trailer + "\r\n\f");
    EXPECT_FALSE(FileThere("OUTPUT.PRN"));
    EXPECT_EQ(CurrentWindow, 0);
}

TEST_F(OutputTest, APrinterErrorGivenUpStopsTheRestOfTheReportQuietly) {
    ChoosePrinter();
    for (int i = 1; i <= 20; ++i) OutLine("Line " + std::to_string(i));
    // Out of paper at the tenth character: Esc in the PRINTER ERROR box (a
    // second box would find no key).
    auto failed = std::make_shared<bool>(false);
    // The first line with its CR LF is 8 bytes, so a size of 9 means that the tenth character is
    // next. The size stays at 9 while the printer fails, and the shared flag keeps the hook from
    // acting twice. Esc is queued in here because an Esc queued earlier would abort the printing
    // by itself.
    HeadlessSetPrinterHook([failed] {
        if (Printed().size() == 9 && !*failed) {
            *failed = true;
            HeadlessSetPrinterStatus(OutOfPaper);
            PressEsc();
        }
    });
    HaltResult r = RunUntilHalt([] { FinishReport("Report", "Report"); });
    ASSERT_TRUE(r.Message.empty()) << r.Message;
    EXPECT_EQ(Printed(), "Line 1\r\nL");
    EXPECT_TRUE(PrinterFailed);
    EXPECT_FALSE(FileThere("OUTPUT.PRN"));
    EXPECT_EQ(CurrentWindow, 0);
}

TEST_F(OutputTest, APrinterErrorFixedPrintsTheCharacterThatFailed) {
    ChoosePrinter();
    OutLine("Line 1");
    // Out of paper at the fourth character; the paper is fed while the box
    // waits, and Enter goes on.
    auto failed = std::make_shared<bool>(false);
    HeadlessSetPrinterHook([failed] {
        if (Printed().size() == 3 && !*failed) {
            *failed = true;
            HeadlessSetPrinterStatus(OutOfPaper);
        } else if (*failed && HeadlessPendingKeys() == 0) {
            HeadlessSetPrinterStatus(Ready);
        }
    });
    PressEnter();
    HaltResult r = RunUntilHalt([] { FinishReport("Report", "Report"); });
    ASSERT_TRUE(r.Message.empty()) << r.Message;
    EXPECT_EQ(Printed(), "Line 1\r\n" + ExpectedFooter(1));
    EXPECT_FALSE(PrinterFailed);
}

TEST_F(OutputTest, ThePrintStatusWindowShowsWhatIsPrinting) {
    ShowPrintStatus("Printing Roster...");
    EXPECT_EQ(CharAt(32, 9), 201) << ScreenDump();
    EXPECT_EQ(CharAt(68, 17), 188);
    EXPECT_EQ(ScreenText(45, 10, 12), "PRINT STATUS");
    EXPECT_EQ(ScreenText(42, 13, 18), "Printing Roster...");
    EXPECT_EQ(ScreenText(42, 16, 18), "Esc-Abort printing");
    EXPECT_EQ(AttrAt(45, 10), NoticeAttr());
    EXPECT_EQ(AttrAt(42, 16), NoticeAttr());
    // The window is left open here; FinishReport, which puts it up around the printing, also takes
    // it down.
    EXPECT_EQ(CurrentWindow, 1);
}

TEST_F(OutputTest, ThePrintStatusWindowStandsWhileTheReportPrints) {
    ChoosePrinter();
    OutLine("Line 1");
    bool seen = false;
    // The window is gone once FinishReport returns, so the hook looks for it while characters are
    // being sent. The "or" keeps a sighting that later calls would overwrite.
    HeadlessSetPrinterHook([&seen] { seen = seen || ScreenShows("Printing Match Histories..."); });
    FinishReport("Match Histories", "Match Histories");
    EXPECT_TRUE(seen);
    EXPECT_FALSE(ScreenShows("PRINT STATUS"));
}

// ---- the screen ----

TEST_F(OutputTest, AReportForTheScreenHoldsNoPrinterCodes) {
    PressEnter();
    SelectOutputDevice();
    EXPECT_EQ(ReportCodes().BoldOn, "");
    EXPECT_EQ(ReportCodes().NormalPrint, "");
    Forget();
    ChoosePrinter();
    EXPECT_EQ(ReportCodes().BoldOn, BoldOnCode);
    // The codes are blank when the device is the screen and the output goes to a file. With
    // OutputToFile off they come back, even though the device is still the screen.
    OutputToFile = false;  // printing straight to the printer channel
    OutputDevice = DeviceScreen;
    EXPECT_EQ(ReportCodes().TitleOn, TitleOnCode);
}

TEST_F(OutputTest, AReportForTheScreenIsShownInTheViewerAndDeleted) {
    PressEnter();
    SelectOutputDevice();
    OutLine("First line");
    OutPageBreak();
    OutLine("Second page");
    OutPageBreak();
    // No key is queued, so the viewer stays up to be checked. Form feeds take no row in it: the
    // second page's text stands directly under the first, and the feed at the end adds nothing.
    HaltResult r = RunUntilHalt([] { FinishReport("Roster", "Roster"); });
    ASSERT_FALSE(r.Message.empty());
    EXPECT_EQ(ScreenText(1, 1, 80), Pad(Blanks(38) + "Roster", 80)) << ScreenDump();
    EXPECT_EQ(AttrAt(39, 1), BodyAttr());
    EXPECT_EQ(ScreenText(1, 2, 12), "First line  ");
    EXPECT_EQ(ScreenText(1, 3, 12), "Second page ");
    EXPECT_EQ(ScreenText(1, 4, 12), Blanks(12));
    EXPECT_EQ(AttrAt(1, 2), DesktopAttr());
    EXPECT_TRUE(ScreenShows("Page  1 of 1")) << ScreenDump();
    Forget();

    PressEnter();
    SelectOutputDevice();
    OutLine("Only line");
    // Esc is queued before FinishReport, which opens the viewer and waits there. Leaving the
    // viewer is what lets the report end and TEMP.PRN be deleted.
    PressEsc();
    r = RunUntilHalt([] { FinishReport("Roster", "Roster"); });
    ASSERT_TRUE(r.Message.empty()) << r.Message;
    EXPECT_FALSE(FileThere("TEMP.PRN"));
    EXPECT_EQ(CurrentWindow, 0);
    EXPECT_EQ(Printed(), "");
}

// The report's text goes to its file in blocks of 4 KB: a failed write says
// so when the report ends (a short report) or as soon as a block fails (a
// long one, whose later lines are then dropped).
TEST_F(OutputTest, AReportFileThatCannotBeWrittenIsDroppedWithAMessage) {
    // The limit lasts to the end of the test and so covers both runs. Opening the file still
    // works, as PrintAborted shows; it is the writing that fails.
    FileSizeLimit full(0);  // as on a full disk, no byte of TEMP.PRN can be written
    PressEnter();
    SelectOutputDevice();
    ASSERT_FALSE(PrintAborted);
    // These 3 bytes stay in the buffer, so the failure does not show until FinishReport writes
    // them out.
    OutLine("x");
    HaltResult r = RunUntilHalt([] { FinishReport("Roster", "Roster"); });
    ASSERT_FALSE(r.Message.empty());
    EXPECT_TRUE(ScreenShows("Error writing TEMP.PRN")) << ScreenDump();
    Forget();

    PressEnter();
    // The long report shows its message while OutLine is running, so the key for it must be queued
    // before the lines are written.
    PressEnter();  // the message's key
    SelectOutputDevice();
    // Each line is 82 bytes with its CR LF, so the 50th reaches 4100 and passes the 4096 of a
    // block. The write fails inside the loop and the remaining lines are dropped.
    for (int i = 0; i < 60; ++i) OutLine(std::string(80, 'x'));
    EXPECT_TRUE(PrintAborted);
    EXPECT_TRUE(ReportWriteFailed);
    // The failure has already been reported, so FinishReport shows no second message, which would
    // halt for want of a key. It still deletes the file.
    r = RunUntilHalt([] { FinishReport("Roster", "Roster"); });
    ASSERT_TRUE(r.Message.empty()) << r.Message;
    EXPECT_FALSE(FileThere("TEMP.PRN"));
    EXPECT_EQ(CurrentWindow, 0);
}

}  // namespace
