// The report output layer: every report is written line by line through it.
//
// A report goes straight to the printer channel, or first into a report file:
// TEMP.PRN when it is to be shown on the screen, OUTPUT.PRN when it is to be
// printed. The layer counts the lines of the page, ends a printed report with
// the common footer, shows the PRINT STATUS window and stops all output once
// PrintAborted is set (Esc at the device menu, a report file that cannot be
// opened or written, Esc or a printer error given up while printing).
//
// Report files are code page 437 text with CR LF line ends, as the printer
// takes them. A form feed (character 12) ends a page.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "errors/printer_channel.h"
#include "platform/dos_files.h"
#include "reports/printer_codes.h"

// Where a report goes: the choice of the last "SELECT OUTPUT DEVICE" menu.
enum OutputDevices : uint8_t { DeviceNone = 0, DeviceScreen = 1, DevicePrinter = 2, DeviceFile = 3 };

extern uint8_t OutputDevice;   // 0 none (Esc), 1 Screen, 2 Printer, 3 File
extern int16_t PageLines;      // lines written since the last page break
extern bool OutputToFile;      // true: OutText writes to ReportFile, else to the printer channel
extern DosFile ReportFile;     // the open report file
extern std::string ReportFileName;  // its name ("" when none was opened)
// Set when a write to the report file failed (the disk is full): the report
// is dropped and its file put back as it was before the report.
extern bool ReportWriteFailed;

inline const char* const ScreenReportName = "TEMP.PRN";
inline const char* const PrintReportName = "OUTPUT.PRN";
constexpr int PageLength = 53;     // lines printed to a page before the form feed
constexpr int FooterLine = 58;     // the footer starts after this many lines
constexpr char FormFeed = 12;

// The printer codes a report body writes: the printer's own (PrinterCodes),
// except for a report shown on the screen, which holds no control codes.
const PrinterCodeSet& ReportCodes();

// The device menu: "Screen" or "Printer" (F1 shows help page 49), then the
// report file opened. Afterwards OutputDevice, OutputToFile and PrintAborted
// tell the caller what to do; PrintAborted is true after Esc (no file is
// opened) and when the report file could not be opened.
void SelectOutputDevice();
// Open the report file of a device (1: TEMP.PRN created anew; 2 and 3:
// OUTPUT.PRN appended to when it exists, else created); on failure the
// message of the device and PrintAborted.
void OpenReportFile(uint8_t device);

void OutText(const std::string& text);          // the text without a line end
void OutLine(const std::string& text);          // the text, CR LF; PageLines + 1
void OutBlankLines(uint8_t n);                  // n empty lines
void OutPageBreak();                            // a form feed; PageLines := 0
void OutCentred(const std::string& text, int centre);  // text centred on column centre
void OutAborted();                              // "----- Printing aborted by user -----"
void PrintFooter();                             // the footer that ends a printed report
// A line (CR LF) straight into the report file: not counted in PageLines and
// written whatever PrintAborted says (the viewer's report files).
void WriteReportLine(const std::string& text);
// The report file's text goes to the disk in blocks of 4 KB: closing it
// writes the rest, and only then does ReportWriteFailed tell whether the
// whole report was written (a failed write said so, as every write does).
void CloseReportFile();

// The PRINT STATUS window with a progress text; the caller closes it.
void ShowPrintStatus(const std::string& text);
// The report file cannot be opened: text in a press-any-key box, PrintAborted,
// and the lines a report holds for the viewer (ListLines) released.
void OutputFailed(const std::string& text);

// Finishing a report file, by OutputDevice: Screen shows it in the report
// viewer under title and deletes it; Printer prints it (53 lines to a page,
// the footer at the end, "Printing <what>..." in the PRINT STATUS window) and
// deletes it; File keeps it. A report whose file could not be written is
// dropped. Every way leaves the file closed and OutputToFile false. The
// print job is titled what, or jobTitle when one is given (PrintReportFile).
void FinishReport(const std::string& title, const std::string& what, const std::string& jobTitle = "");
// Print the report file from its start on the printer channel: a form feed at
// the start of a line turns the page, a page is also turned after every 53
// lines; then the footer, or the abort trailer when the user stopped the
// printing. The file is closed and deleted and the print job ended, titled
// jobTitle: the report's name, and the wrestler's only when the report is one
// wrestler's (a PDF destination names its file after it).
void PrintReportFile(const std::string& jobTitle);
// Show a text file in the report viewer: the whole screen, title centred on
// row 1, the fixed heading lines (at most 3) above the scrolling body.
void ViewTextFile(const std::string& title, const std::vector<std::string>& headings,
                  const std::string& fileName);
// The lines of a text file (CR LF or LF; a form feed at the start of a line
// dropped), each cut to the viewer's 140 characters; false when it cannot be
// read.
bool ReadReportLines(const std::string& fileName, std::vector<std::string>& lines);

// A text from a data file as a report prints it: control bytes (which a
// printer would act on) become blanks.
std::string PrintableText(const std::string& text);
