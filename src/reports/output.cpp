// The report output layer.
#include "reports/output.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "database/dialogs.h"
#include "errors/io_errors.h"
#include "errors/printer_channel.h"
#include "forms/help_file.h"
#include "platform/printer_port.h"
#include "platform/screen_memory.h"
#include "reports/about_pages.h"
#include "screen/keyboard.h"
#include "screen/menus.h"
#include "screen/palettes.h"
#include "screen/prompts.h"
#include "screen/windows.h"

// Carries a report from the choice of a device to its end. SelectOutputDevice picks the device and
// opens a report file, the Out functions write lines into that file, and FinishReport then shows
// it, prints it or leaves it on disk. Printing sends the stored lines through the same Out
// functions again, this time with OutputToFile off so that they reach the printer. PrintAborted
// silences OutText and OutLine, PageLines counts the lines on the current page, and an empty
// ReportFileName means that no report was opened.
uint8_t OutputDevice = DeviceNone;
int16_t PageLines = 0;
bool OutputToFile = false;
DosFile ReportFile;
std::string ReportFileName;
bool ReportWriteFailed = false;

namespace {

constexpr int OutputDeviceHelpPage = 49;
constexpr size_t ReadChunk = 4096;
const char* const ProductLine = " Grapplex v4.0";
const char* const AbortTrailer = "----- Printing aborted by user -----";

// Where the report began in its file: a report that cannot be written
// completely is cut off there again.
uint64_t ReportStart = 0;

// The report's text waits here and goes into its file in blocks of at least
// ReportBlock bytes (and the rest when the file is closed), not a write
// statement at a time.
constexpr size_t ReportBlock = 4096;
std::string ReportText;

const PrinterCodeSet NoCodes{};

// A write to the report file failed: say so once, stop the report and put
// the file back as it was before it.
void ReportFileWriteFailed() {
    ReportText.clear();
    ReportWriteFailed = true;
    PrintAborted = true;
    if (DosSeek(ReportFile, ReportStart) == 0) DosTruncate(ReportFile);
    PressAnyKey("Error writing " + ReportFileName);
}

void WriteReportText() {
    if (ReportText.empty()) return;
    int code = DosWriteText(ReportFile, ReportText);
    ReportText.clear();
    if (code != 0) ReportFileWriteFailed();
}

void AddReportText(std::string_view text) {
    ReportText.append(text);
    if (ReportText.size() >= ReportBlock) WriteReportText();
}

// A dropped report: close its file and erase it, unless the file held an
// earlier report before this one (that one stays).
void DiscardReportFile() {
    ReportText.clear();
    CloseReportFile();
    if (!ReportFileName.empty() && ReportStart == 0) CheckedErase(ReportFileName);
}

// Send every line of the open report file to fn, in order, until fn returns
// false; a line ends with LF (a CR before it is dropped). The file is read as
// bytes, so any byte of a printer code comes through.
template <typename Fn>
bool ForEachFileLine(DosFile& file, Fn fn) {
    // Holds the start of a line whose end has not been read yet, so a line may cross the border
    // between two chunks.
    std::string pending;
    char buffer[ReadChunk];
    for (;;) {
        size_t done = 0;
        int code = DosBlockRead(file, buffer, sizeof buffer, &done);
        pending.append(buffer, done);
        size_t start = 0, end;
        while ((end = pending.find('\n', start)) != std::string::npos) {
            std::string line = pending.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            start = end + 1;
            // Stopping at the caller's wish counts as success; false is kept for a read error.
            if (!fn(line, false)) return true;
        }
        pending.erase(0, start);
        // Tested after the complete lines of this chunk have been handed over; an unfinished line
        // is dropped on an error.
        if (code != 0) return false;
        if (done < sizeof buffer) break;
    }
    // Text after the last LF is the one case passed with last set to true. A file that ends in LF
    // has no such call.
    if (!pending.empty()) {
        if (pending.back() == '\r') pending.pop_back();
        fn(pending, true);
    }
    return true;
}

}  // namespace

void CloseReportFile() {
    if (!DosIsOpen(ReportFile)) return;
    WriteReportText();
    CheckedClose(ReportFile);
}

const PrinterCodeSet& ReportCodes() {
    // A report for the screen gets empty code strings, so no printer codes end up in the text the
    // viewer shows.
    return OutputToFile && OutputDevice == DeviceScreen ? NoCodes : PrinterCodes;
}

std::string PrintableText(const std::string& text) {
    std::string shown = text;
    // Each control byte becomes one blank, so the columns keep their places. The unsigned cast
    // keeps bytes from 128 up from counting as negative.
    for (char& c : shown)
        if (static_cast<uint8_t>(c) < 32) c = ' ';
    return shown;
}

// ---- writing -----------------------------------------------------------------

void OutText(const std::string& text) {
    if (PrintAborted) return;
    if (!OutputToFile) {
        PrinterDeviceWrite(text);
        return;
    }
    AddReportText(text);
}

void WriteReportLine(const std::string& text) {
    if (ReportWriteFailed || !DosIsOpen(ReportFile)) return;
    AddReportText(text);
    AddReportText("\r\n");
}

void OutLine(const std::string& text) {
    if (PrintAborted) return;
    OutText(text);
    OutText("\r\n");
    ++PageLines;
}

void OutBlankLines(uint8_t n) {
    for (int i = 0; i < n; ++i) OutLine("");
}

void OutPageBreak() {
    OutText(std::string(1, FormFeed));
    // Zero marks a page just turned; PrintReportFile relies on it to avoid an empty page.
    PageLines = 0;
}

void OutCentred(const std::string& text, int centre) {
    // A text of 14 characters around column 40 gets 40 - 7 = 33 blanks. The lower limit of 0
    // matters because a negative count would become a huge size_t.
    int blanks = std::max(centre - static_cast<int>(text.size()) / 2, 0);
    OutLine(std::string(static_cast<size_t>(blanks), ' ') + text);
}

void OutAborted() {
    if (PrinterFailed) return;
    // The flag has to be cleared first, or the trailer itself would be suppressed by OutText and
    // OutLine.
    PrintAborted = false;
    OutLine(PrinterCodes.NormalPrint);
    OutLine(AbortTrailer);
    OutPageBreak();
}

void PrintFooter() {
    // The test also protects the cast: a negative difference would wrap round to a large uint8_t
    // and print many blank lines.
    if (PageLines < FooterLine) OutBlankLines(static_cast<uint8_t>(FooterLine - PageLines));
    int centre = PrinterCodes.SmallPrint.empty() ? 40 : 66;
    OutText(PrinterCodes.SmallPrint);
    OutCentred(ProductLine, centre);
    OutCentred(MakerNotice, centre);
    OutText(PrinterCodes.NormalPrint);
    OutPageBreak();
}

// ---- the device menu and the report file ----------------------------------------

void ShowPrintStatus(const std::string& text) {
    TextAttr = NoticeAttr();
    OpenDividedWindow(32, 9, 68, 17, FrameDoubleSingle);
    WriteCentred(2, "PRINT STATUS");
    WriteCentred(5, text);
    WriteCentred(WindowTable[CurrentWindow].Height - 1, "Esc-Abort printing");
}

void OutputFailed(const std::string& text) {
    PressAnyKey(text);
    PrintAborted = true;
    ReleasePagedList();
}

void OpenReportFile(uint8_t device) {
    ReportText.clear();
    ReportWriteFailed = false;
    ReportStart = 0;
    ReportFileName.clear();
    if (device == DeviceNone) {
        OutputToFile = false;
        return;
    }
    OutputToFile = true;
    if (device == DeviceScreen) {
        if (CheckedRewrite(ReportFile, ScreenReportName, 0) != 0) {
            OutputFailed("Error creating TEMP.PRN");
            return;
        }
        ReportFileName = ScreenReportName;
        return;
    }
    if (FileExists(PrintReportName)) {
        if (CheckedAppend(ReportFile, PrintReportName) != 0) {
            OutputFailed("Error appending to OUTPUT.PRN");
            return;
        }
        ReportStart = DosFileSize(ReportFile);
    } else if (CheckedRewrite(ReportFile, PrintReportName, 0) != 0) {
        OutputFailed("Error creating OUTPUT.PRN");
        return;
    }
    ReportFileName = PrintReportName;
}

void SelectOutputDevice() {
    SetMenu(OutputDeviceMenu, MenuAttr(), FrameSingle);
    do {
        if (MenuSelect() == MenuHelpChoice) ShowHelpPage(OutputDeviceHelpPage);
    } while (!MenuKeyWasPlain);
    OutputDevice = LastMenuChoice;
    CloseWindow();
    // Set before the file is opened, because a failed open sets PrintAborted itself and that must
    // not be overwritten.
    PrintAborted = EscapePressed;
    OpenReportFile(OutputDevice);
}

// ---- finishing a report --------------------------------------------------------

bool ReadReportLines(const std::string& fileName, std::vector<std::string>& lines) {
    lines.clear();
    DosFile file;
    if (CheckedReset(file, fileName, 1) != 0) return false;
    bool ok = ForEachFileLine(file, [&lines](std::string line, bool last) {
        while (!line.empty() && line.front() == FormFeed) line.erase(0, 1);
        if (last && line.empty()) return true;  // the form feed that ends the last page
        if (line.size() > static_cast<size_t>(ListLineMax)) line.resize(ListLineMax);
        lines.push_back(line);
        return true;
    });
    CheckedClose(file);
    return ok;
}

void ViewTextFile(const std::string& title, const std::vector<std::string>& headings,
                  const std::string& fileName) {
    std::vector<std::string> lines;
    if (!ReadReportLines(fileName, lines)) {
        PressAnyKey("Error reading " + fileName);
        return;
    }
    OpenSavedWindow(1, 1, ScreenCols, ScreenRows);
    HideCursor();
    TextAttr = BodyAttr();
    ClearArea(1, 1, ScreenCols, 1);
    WriteCentred(1, title);
    SetUpPagedList(PagedListSetup{headings, std::move(lines)});
    int pageSize = std::max(ScreenRows - 2 - HeaderLines, 1);
    bool pick = false;
    // The lines were moved into the list's setup above, so the count is taken from ListLines and
    // not from the local vector.
    ShowPagedList(pageSize, static_cast<int>(ListLines.size()), DesktopAttr(), pick);
    ReleasePagedList();
    CloseWindow();
}

void PrintReportFile(const std::string& jobTitle) {
    PrinterJobTitle(jobTitle);
    CloseReportFile();
    OutputToFile = false;
    PageLines = 0;
    PrintAborted = false;
    PrinterFailed = false;
    if (CheckedReset(ReportFile, PrintReportName, 1) != 0) {
        OutputFailed("Error reading OUTPUT.PRN");
        return;
    }
    // A form feed in the file turns the page, unless the page was just turned.
    ForEachFileLine(ReportFile, [](std::string line, bool last) {
        while (!line.empty() && line.front() == FormFeed) {
            if (PageLines != 0) OutPageBreak();
            line.erase(0, 1);
        }
        if (!(last && line.empty())) OutLine(line);
        if (PageLines >= PageLength) OutPageBreak();
        return !PrintAborted;
    });
    if (PrintAborted)
        OutAborted();
    else
        PrintFooter();
    CloseReportFile();
    CheckedErase(PrintReportName);
    EndPrintJob();
}

void FinishReport(const std::string& title, const std::string& what, const std::string& jobTitle) {
    if (ReportFileName.empty()) {  // nothing was opened (Esc, or the open failed)
        OutputToFile = false;
        return;
    }
    if (ReportWriteFailed) {
        DiscardReportFile();
    } else if (OutputDevice == DeviceScreen) {
        CloseReportFile();
        ViewTextFile(title, {}, ReportFileName);
        CheckedErase(ReportFileName);
    } else if (OutputDevice == DevicePrinter) {
        ShowPrintStatus("Printing " + what + "...");
        PrintReportFile(jobTitle.empty() ? what : jobTitle);
        CloseWindow();
    } else {
        CloseReportFile();
    }
    OutputToFile = false;
    ReportFileName.clear();
}
