// Printer byte streams as PDF through libharu.
#include "gxdata/pdf_renderer.h"

#include <hpdf.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/printer_pdf.h"
#include "platform/terminal_cp437.h"

#ifndef GX_PDF_FONT_DIR
#define GX_PDF_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace {

constexpr uint8_t Esc = 27;

// The printer's state while the stream is read.
struct PrintHead {
    std::vector<PrintedPage> Pages{1};
    // In columns of normal print, with fractions: a compressed character takes 80/132 = 0.606 of
    // one.
    double Column = 0;
    bool Bold = false, Large = false, Small = false;
    bool RunOpen = false;  // the last run of the line takes the next character
};

// The first line of a page is made only when something needs it, so an untouched page has no
// lines. LayOutPrinterStream knows an unused last page by that.
PrintedLine& CurrentLine(PrintHead& h) {
    PrintedPage& page = h.Pages.back();
    if (page.Lines.empty()) page.Lines.emplace_back();
    return page.Lines.back();
}

void NewPage(PrintHead& h) {
    h.Pages.emplace_back();
    h.Column = 0;
    h.RunOpen = false;
}

void LineFeed(PrintHead& h) {
    CurrentLine(h);
    if (static_cast<int>(h.Pages.back().Lines.size()) >= PdfPageLines) {
        NewPage(h);
    } else {
        h.Pages.back().Lines.emplace_back();
    }
    h.Column = 0;
    h.RunOpen = false;
}

double CharWidth(const PrintHead& h) {
    double width = h.Small ? static_cast<double>(PdfPageColumns) / PdfSmallColumns : 1.0;
    return h.Large ? width * 2 : width;
}

// A run holds one style and one starting column, so whatever moves the column or changes the style
// clears RunOpen, and the next character starts a new run here. Nothing wraps: past column 80 the
// column just grows.
void PutChar(PrintHead& h, char c) {
    PrintedLine& line = CurrentLine(h);
    if (!h.RunOpen) {
        line.Runs.push_back(PrintedRun{h.Column, "", h.Bold, h.Large, h.Small});
        h.RunOpen = true;
    }
    line.Runs.back().Text.push_back(c);
    h.Column += CharWidth(h);
}

// The six control strings, longest first, each with what it switches.
enum class Switch { TitleOn, TitleOff, BoldOn, BoldOff, NormalPrint, SmallPrint };
struct CodeMatch {
    std::string Code;
    Switch Does;
};

// Longest first, so that a code which begins like a longer one does not take its place. Empty
// codes go, as they would match everywhere with length 0 and LayOutPrinterStream would never move
// on. Of two equal codes the one listed first here wins.
std::vector<CodeMatch> CodeTable(const PrinterCodeSet& codes) {
    std::vector<CodeMatch> table = {{codes.TitleOn, Switch::TitleOn},         {codes.TitleOff, Switch::TitleOff},
                                    {codes.BoldOn, Switch::BoldOn},           {codes.BoldOff, Switch::BoldOff},
                                    {codes.NormalPrint, Switch::NormalPrint}, {codes.SmallPrint, Switch::SmallPrint}};
    std::erase_if(table, [](const CodeMatch& m) { return m.Code.empty(); });
    std::stable_sort(table.begin(), table.end(),
                     [](const CodeMatch& a, const CodeMatch& b) { return a.Code.size() > b.Code.size(); });
    return table;
}

void Apply(PrintHead& h, Switch s) {
    switch (s) {
        case Switch::TitleOn: h.Large = true; break;
        case Switch::TitleOff: h.Large = false; break;
        case Switch::BoldOn: h.Bold = true; break;
        case Switch::BoldOff: h.Bold = false; break;
        case Switch::NormalPrint: h.Small = false; break;
        case Switch::SmallPrint: h.Small = true; break;
    }
    h.RunOpen = false;
}

// The length of a printer command the definition does not name, at bytes[at]
// (an Esc): a PCL command (Esc, a group mark, parameters, an upper-case
// letter that ends it) or Esc and one character.
size_t UnknownCommandLength(const std::string& bytes, size_t at) {
    // Esc & l 0 O gives 5: & is a group mark, l and 0 are passed over, O ends it. Esc E gives 2. A
    // command cut off by the end of the bytes takes all that is left. The result is at least 1, so
    // the caller moves on.
    size_t n = bytes.size();
    if (at + 1 >= n) return 1;
    uint8_t group = static_cast<uint8_t>(bytes[at + 1]);
    if (group < 0x21 || group > 0x2F) return 2;
    size_t end = at + 2;
    while (end < n && !(bytes[end] >= 0x40 && bytes[end] <= 0x5E)) ++end;
    return std::min(end + 1, n) - at;
}

// A control byte; false when the byte is not one.
bool Control(PrintHead& h, uint8_t c) {
    switch (c) {
        // The line stays, so text after a CR is a further run printed over the first.
        case 13: h.Column = 0; h.RunOpen = false; return true;
        case 10: LineFeed(h); return true;
        case 12: NewPage(h); return true;
        // From column 0 to 8, from 7.3 to 8, from 8 to 16: a tab moves on even from a stop.
        case 9: h.Column = std::floor(h.Column / 8 + 1) * 8; h.RunOpen = false; return true;
        // Backspace takes nothing out of the text. It steps back by the width now in force, not
        // below 0, and the next character prints over what is there.
        case 8: h.Column = std::max(0.0, h.Column - CharWidth(h)); h.RunOpen = false; return true;
        default: return c < 32 || c == 127;
    }
}

std::string Utf8Of(const std::string& cp437) {
    std::string out;
    for (unsigned char c : cp437) AppendUtf8(out, c == 0 ? U' ' : Cp437ToUnicode[c]);
    return out;
}

// ---- libharu

struct PdfErrors {
    HPDF_STATUS First = 0;
    HPDF_STATUS Detail = 0;
};

// The program goes on after this returns, so later calls may fail in turn. The first code is kept
// as the cause, and RenderPrinterPdf looks at it once, at the end.
void OnPdfError(HPDF_STATUS code, HPDF_STATUS detail, void* data) {
    auto* errors = static_cast<PdfErrors*>(data);
    if (errors->First == 0) {
        errors->First = code;
        errors->Detail = detail;
    }
}

// Page geometry: Letter, half-inch margins, 80 columns over 7.5 inches, 66
// lines over 10 inches.
constexpr double PageWidth = 612, PageHeight = 792, Margin = 36;
// 540 points over 80 columns give 6.75 each; 720 points over 66 lines give about 10.91.
constexpr double ColumnWidth = (PageWidth - 2 * Margin) / PdfPageColumns;
constexpr double LineHeight = (PageHeight - 2 * Margin) / PdfPageLines;

void DrawPage(HPDF_Doc doc, const PrintedPage& printed, const std::array<HPDF_Font, 2>& fonts, double fontSize) {
    HPDF_Page page = HPDF_AddPage(doc);
    HPDF_Page_SetWidth(page, PageWidth);
    HPDF_Page_SetHeight(page, PageHeight);
    HPDF_Page_BeginText(page);
    for (size_t row = 0; row < printed.Lines.size(); ++row) {
        // PDF counts upwards from the bottom edge. Row 0 gets 756 - 0.78 * 10.91 = 747.5 and row
        // 65 about 38.4, which leaves 0.22 of a line above the margin for descenders.
        double baseline = PageHeight - Margin - (static_cast<double>(row) + 0.78) * LineHeight;
        for (const PrintedRun& run : printed.Lines[row].Runs) {
            // The same factors as in CharWidth; if they differed, the text would not fill the
            // columns the layout counted for it. Only the width changes: 60.6 % for small, 200 %
            // for large, 121.2 % for both.
            double scale = (run.Small ? static_cast<double>(PdfPageColumns) / PdfSmallColumns : 1.0) * (run.Large ? 2 : 1);
            HPDF_Page_SetFontAndSize(page, fonts[run.Bold ? 1 : 0], static_cast<HPDF_REAL>(fontSize));
            HPDF_Page_SetHorizontalScalling(page, static_cast<HPDF_REAL>(scale * 100));
            HPDF_Page_TextOut(page, static_cast<HPDF_REAL>(Margin + run.Column * ColumnWidth),
                              static_cast<HPDF_REAL>(baseline), Utf8Of(run.Text).c_str());
        }
    }
    HPDF_Page_EndText(page);
}

std::string PdfBytes(HPDF_Doc doc) {
    std::string bytes;
    if (HPDF_SaveToStream(doc) != HPDF_OK) return bytes;
    HPDF_ResetStream(doc);
    for (;;) {
        HPDF_BYTE buffer[65536];
        HPDF_UINT32 size = sizeof buffer;
        HPDF_STATUS status = HPDF_ReadFromStream(doc, buffer, &size);
        // Append before looking at the status: the read that reaches the end can bring bytes
        // together with its end status.
        bytes.append(reinterpret_cast<const char*>(buffer), size);
        if (status != HPDF_OK) break;
    }
    return bytes;
}

}  // namespace

std::string PdfFontDirectory() { return GX_PDF_FONT_DIR; }

namespace {

// Borrowed, not owned: the set given to UsePdfForPrintJobs must live as long as jobs are made.
// While this is null, MakeJob uses a default set.
const PrinterCodeSet* JobCodes = nullptr;

std::string FontFile(bool bold) { return PdfFontDirectory() + (bold ? "/DejaVuSansMono-Bold.ttf" : "/DejaVuSansMono.ttf"); }

bool Readable(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f) std::fclose(f);
    return f != nullptr;
}

bool MakeJob(const std::string& job, std::string& pdf, std::string& name) {
    static const PrinterCodeSet none;
    const PrinterCodeSet& codes = JobCodes ? *JobCodes : none;
    std::string error;
    name = PrintJobName(job, codes);
    return RenderPrinterPdf(job, codes, pdf, error);
}

}  // namespace

bool PdfFontsPresent() { return Readable(FontFile(false)) && Readable(FontFile(true)); }

void UsePdfForPrintJobs(const PrinterCodeSet& codes) {
    JobCodes = &codes;
    SetPrintJobPdfMaker(PrintJobPdfMaker{&PdfFontsPresent, &MakeJob});
}

// The codes are tried first at each place, before Esc and the control bytes, since a code may
// itself begin with one.
std::vector<PrintedPage> LayOutPrinterStream(const std::string& bytes, const PrinterCodeSet& codes) {
    std::vector<CodeMatch> table = CodeTable(codes);
    PrintHead head;
    size_t i = 0;
    while (i < bytes.size()) {
        const CodeMatch* code = nullptr;
        for (const CodeMatch& m : table)
            if (bytes.compare(i, m.Code.size(), m.Code) == 0) {
                code = &m;
                break;
            }
        uint8_t c = static_cast<uint8_t>(bytes[i]);
        if (code) {
            Apply(head, code->Does);
            i += code->Code.size();
        } else if (c == Esc) {
            i += UnknownCommandLength(bytes, i);
        } else {
            if (!Control(head, c)) PutChar(head, bytes[i]);
            ++i;
        }
    }
    // a form feed at the very end turns no page of its own
    if (head.Pages.size() > 1 && head.Pages.back().Lines.empty()) head.Pages.pop_back();
    return head.Pages;
}

std::string PrintJobName(const std::string& bytes, const PrinterCodeSet& codes) {
    for (const PrintedPage& page : LayOutPrinterStream(bytes, codes))
        for (const PrintedLine& line : page.Lines) {
            // The runs of a line are read as one text, and a stretch of other characters gives a
            // single dash: "Lincoln  Season (1)" becomes lincoln-season-1. Letters outside ASCII
            // count as other characters.
            std::string name;
            for (const PrintedRun& run : line.Runs)
                for (char c : run.Text) {
                    bool word = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
                    if (word) name.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c));
                    else if (!name.empty() && name.back() != '-') name.push_back('-');
                }
            while (!name.empty() && name.back() == '-') name.pop_back();
            // The cut can fall just after a dash, so the end is trimmed once more.
            if (name.size() > 40) name.resize(40);
            while (!name.empty() && name.back() == '-') name.pop_back();
            // A line of rules or blanks alone gives no name, and the next line is tried.
            if (!name.empty()) return name;
        }
    return "report";
}

bool RenderPrinterPdf(const std::string& bytes, const PrinterCodeSet& codes, std::string& pdf, std::string& error) {
    const std::string faces[2] = {FontFile(false), FontFile(true)};
    for (const std::string& face : faces)
        if (!Readable(face)) {
            error = "the font " + face + " is missing (Debian's package fonts-dejavu-core)";
            return false;
        }
    // Must outlive the document, which holds a pointer to it until HPDF_Free.
    PdfErrors errors;
    HPDF_Doc doc = HPDF_New(&OnPdfError, &errors);
    if (!doc) {
        error = "the PDF library could not start";
        return false;
    }
    HPDF_SetCompressionMode(doc, HPDF_COMP_ALL);
    // Needed before HPDF_GetFont can be asked for the UTF-8 encoding.
    HPDF_UseUTFEncodings(doc);
    HPDF_SetInfoAttr(doc, HPDF_INFO_CREATOR, "Grapplex");
    HPDF_SetInfoAttr(doc, HPDF_INFO_TITLE, PrintJobName(bytes, codes).c_str());
    std::array<HPDF_Font, 2> fonts{};
    for (int i = 0; i < 2; ++i) {
        const char* name = HPDF_LoadTTFontFromFile(doc, faces[i].c_str(), HPDF_TRUE);
        fonts[static_cast<size_t>(i)] = name ? HPDF_GetFont(doc, name, "UTF-8") : nullptr;
    }
    if (fonts[0] && fonts[1]) {
        // Widths come in thousandths of the font size. In a monospaced font one letter speaks for
        // all: with an advance of 0.6 the size is 6.75 / 0.6 = 11.25 points, and each character
        // fills its column.
        double advance = HPDF_Font_GetUnicodeWidth(fonts[0], 'M') / 1000.0;
        double fontSize = ColumnWidth / (advance > 0 ? advance : 0.6);
        for (const PrintedPage& page : LayOutPrinterStream(bytes, codes)) DrawPage(doc, page, fonts, fontSize);
        pdf = PdfBytes(doc);
    }
    HPDF_Free(doc);
    // An empty result counts as a failure even when the library reported no error.
    if (errors.First != 0 || pdf.empty()) {
        char code[32];
        std::snprintf(code, sizeof code, "%04X/%u", static_cast<unsigned>(errors.First),
                      static_cast<unsigned>(errors.Detail));
        error = std::string("the PDF library failed (error ") + code + ")";
        pdf.clear();
        return false;
    }
    return true;
}
