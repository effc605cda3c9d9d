// Printer byte streams as PDF: what the reports send to LPT1, laid out as
// the printer would print it, on Letter pages in a monospaced TrueType font
// (DejaVu Sans Mono, its regular and bold faces embedded) drawn with cairo.
//
// A page holds 66 lines of 80 columns; a form feed, or the 67th line, starts
// the next page. CR goes back to the start of the line, LF to the next line
// (and its start), a tab to the next multiple of 8 columns, backspace one
// column back. The control strings of the printer definition are honoured:
// BoldOn/BoldOff print bold, TitleOn/TitleOff large (double-width) print,
// SmallPrint compressed print (132 columns to the line) until NormalPrint.
// Any other control byte or printer command is dropped. Every other byte is
// its code page 437 character.
//
// The PDF is made in memory; writing it somewhere is the caller's.
#pragma once
#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/printer_pdf.h"

constexpr int PdfPageLines = 66;
constexpr int PdfPageColumns = 80;
constexpr int PdfSmallColumns = 132;
// The most pages one PDF is made with; a longer stream is refused (a
// season's longest report is a few hundred pages).
constexpr size_t PdfMaxPages = 100000;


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
std::vector<PrintedPage> LayOutPrinterStream(const std::string& bytes, const PdfPrinterCodes& codes);

// A title (code page 437) as the name of a file: its words in small letters
// joined by "-", accented letters as their plain ones, at most 40 characters
// ("Match Histories Jos\x82 N\xA3\xA4ez" gives "match-histories-jose-nunez");
// "report" when it has no word.
std::string JobFileName(const std::string& title);
// The report's name for a file when it has no title: the file name of its
// first printed line ("lincoln-season-summary"), "report" when it has none.
std::string PrintJobName(const std::string& bytes, const PdfPrinterCodes& codes);

// The PDF of a printer byte stream, titled title; false with the reason in
// error (a font file missing, more than PdfMaxPages pages, cairo failing).
// pages, when given, receives the number of pages.
bool RenderPrinterPdf(const std::string& bytes, const PdfPrinterCodes& codes, const std::string& title,
                      std::string& pdf, std::string& error, size_t* pages = nullptr);

// The printer port's PDF destinations (pdf:DIR, pdf:|PROGRAM) make their jobs
// with this renderer and the codes that codes() gives at each job (the
// running program's printer definition).
void UsePdfForPrintJobs(PdfPrinterCodes (*codes)());
// Whether both font files are there.
bool PdfFontsPresent();

// Where the fonts are looked for (the build's setting, normally Debian's
// /usr/share/fonts/truetype/dejavu).
std::string PdfFontDirectory();

// A DejaVu font of that directory as a cairo font face, by its file name
// ("DejaVuSansMono-Bold.ttf", "DejaVuSans.ttf"): loaded from the file on the
// first call and kept for the program's run, so every later call (and every
// document drawn with it) shares it. nullptr when the file cannot be loaded.
// The face belongs to this module: draw with it, never destroy it.
cairo_font_face_t* DejaVuFontFace(const std::string& fileName);

// A PDF made in memory (appended to pdf) on pages of width by height points,
// with title and the creator "Grapplex" in its metadata and its fonts drawn
// unhinted; draw draws its pages on the cairo context. Cairo's first
// failure, CAIRO_STATUS_SUCCESS when none.
cairo_status_t DrawCairoPdf(double width, double height, const std::string& title,
                            const std::function<void(cairo_t*)>& draw, std::string& pdf);
// Cairo's failure as the reason a PDF could not be made.
std::string CairoFailure(cairo_status_t status);
