// Printer byte streams as PDF: what the reports send to LPT1, laid out as
// the printer would print it, on Letter pages in a monospaced TrueType font
// (DejaVu Sans Mono, its regular and bold faces embedded) through libharu.
//
// A page holds 66 lines of 80 columns; a form feed, or the 67th line, starts
// the next page. CR goes back to the start of the line, LF to the next line
// (and its start), a tab to the next multiple of 8 columns, backspace one
// column back. The control strings of the printer definition are honoured:
// BoldOn/BoldOff print bold, TitleOn/TitleOff large (double-width) print,
// SmallPrint compressed print (132 columns to the line) until NormalPrint.
// Any other control byte or printer command is dropped. Every other byte is
// its code page 437 character.
#pragma once
#include <string>
#include <vector>

#include "reports/printer_codes.h"

constexpr int PdfPageLines = 66;
constexpr int PdfPageColumns = 80;
constexpr int PdfSmallColumns = 132;

// A run of characters printed in one style, starting at a column (0-based,
// in columns of normal print).
struct PrintedRun {
    double Column = 0;
    std::string Text;  // code page 437
    bool Bold = false, Large = false, Small = false;
};
struct PrintedLine {
    std::vector<PrintedRun> Runs;
};
struct PrintedPage {
    std::vector<PrintedLine> Lines;  // at most PdfPageLines
};

// The pages a printer would print from bytes (at least one).
std::vector<PrintedPage> LayOutPrinterStream(const std::string& bytes, const PrinterCodeSet& codes);

// The report's name for a file: the words of its first printed line in small
// letters joined by "-" ("lincoln-season-summary"), "report" when it has none.
std::string PrintJobName(const std::string& bytes, const PrinterCodeSet& codes);

// The PDF of a printer byte stream; false with the reason in error (a font
// file missing, the library failing).
bool RenderPrinterPdf(const std::string& bytes, const PrinterCodeSet& codes, std::string& pdf, std::string& error);

// The printer port's PDF destinations (pdf:DIR, pdf:|PROGRAM) make their jobs
// with this renderer and the codes given (the running program's PrinterCodes,
// read through the pointer at each job).
void UsePdfForPrintJobs(const PrinterCodeSet& codes);
// Whether both font files are there.
bool PdfFontsPresent();

// Where the fonts are looked for (the build's setting, normally Debian's
// /usr/share/fonts/truetype/dejavu).
std::string PdfFontDirectory();
