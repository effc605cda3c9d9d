// Printer byte streams as PDF through cairo.
#include "platform/pdf_renderer.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/printer_pdf.h"
#include "platform/cp437_text.h"

#ifndef GX_PDF_FONT_DIR
// Turns a printer byte stream into a PDF in two passes. The layout pass walks the bytes with a
// PrintHead and gathers pages of lines, each a list of runs that share one style and carry their
// starting column; the drawing pass turns those columns and rows into points and shows the runs
// through cairo, which hands the finished bytes to a string. UsePdfForPrintJobs must have been
// called before the printer port can make its jobs here, and the codes are then asked for at each
// job. The font faces are loaded once and shared by all documents.
#define GX_PDF_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace {

constexpr uint8_t Esc = 27;

// The printer's state while the stream is read.
struct PrintHead {
    // One page from the start, so Pages.back() is valid at any time and even an empty stream gives
    // a page.
    std::vector<PrintedPage> Pages{1};
    // In columns of normal print, hence a fraction: after one small character it is 80/132, about
    // 0.61.
    double Column = 0;
    bool Bold = false, Large = false, Small = false;
    bool RunOpen = false;  // the last run of the line takes the next character
};

// Lines are made only when something needs them, so a page without lines is one that nothing has
// reached yet; LayOutPrinterStream relies on this to drop a last empty page.
PrintedLine& CurrentLine(PrintHead& h) {
    PrintedPage& page = h.Pages.back();
    if (page.Lines.empty()) page.Lines.emplace_back();
    return page.Lines.back();
}

// Bold, Large and Small stay as they are, since a style lasts until its code ends it, across pages
// too.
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

// A run takes its column and style from the head at its first character only, so whatever moves
// the head or changes the style has to clear RunOpen, or later text would be drawn in the old
// place or style.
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

std::vector<CodeMatch> CodeTable(const PdfPrinterCodes& codes) {
    std::vector<CodeMatch> table = {{codes.TitleOn, Switch::TitleOn},         {codes.TitleOff, Switch::TitleOff},
                                    {codes.BoldOn, Switch::BoldOn},           {codes.BoldOff, Switch::BoldOff},
                                    {codes.NormalPrint, Switch::NormalPrint}, {codes.SmallPrint, Switch::SmallPrint}};
    // An empty code would match at every position and move the layout loop on by 0 bytes, so it
    // would never end.
    std::erase_if(table, [](const CodeMatch& m) { return m.Code.empty(); });
    // With the longest first, a code that begins with another code is found before the shorter one
    // can match.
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
    size_t n = bytes.size();
    // An Esc as the last byte is a command by itself.
    if (at + 1 >= n) return 1;
    uint8_t group = static_cast<uint8_t>(bytes[at + 1]);
    if (group < 0x21 || group > 0x2F) return 2;
    // Esc ( s 3 B, for example, passes over s and 3, stops at B (0x42) and gives 5 bytes. A
    // command without its ending letter takes the rest of the stream, which the min keeps within
    // its length.
    size_t end = at + 2;
    while (end < n && !(bytes[end] >= 0x40 && bytes[end] <= 0x5E)) ++end;
    return std::min(end + 1, n) - at;
}

// A control byte; false when the byte is not one.
bool Control(PrintHead& h, uint8_t c) {
    switch (c) {
        // The line stays the same, so text after a carriage return is a new run over what is
        // already there, as in overprinting.
        case 13: h.Column = 0; h.RunOpen = false; return true;
        case 10: LineFeed(h); return true;
        case 12: NewPage(h); return true;
        // From column 3 this goes to 8, and from 8, already a stop, to 16.
        case 9: h.Column = std::floor(h.Column / 8 + 1) * 8; h.RunOpen = false; return true;
        // The step is the width of a character in the style now set, which need not be that of the
        // character last printed.
        case 8: h.Column = std::max(0.0, h.Column - CharWidth(h)); h.RunOpen = false; return true;
        default: return c < 32 || c == 127;
    }
}

std::string Utf8Of(const std::string& cp437) { return Cp437PictureToUtf8(cp437); }

// ---- fonts

FT_Library FreeType() {
    // Tried once for the program's run: a failure is kept as nullptr, and each later LoadFace then
    // fails as well.
    static FT_Library library = [] {
        FT_Library l = nullptr;
        return FT_Init_FreeType(&l) == 0 ? l : nullptr;
    }();
    return library;
}

// Only its address counts, as the key under which cairo keeps the FreeType face.
const cairo_user_data_key_t FreeTypeFaceKey{};

void DoneFreeTypeFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

// The font file as a cairo face that owns its FreeType face.
cairo_font_face_t* LoadFace(const std::string& path) {
    FT_Library library = FreeType();
    FT_Face ft = nullptr;
    if (!library || FT_New_Face(library, path.c_str(), 0, &ft) != 0) return nullptr;
    cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ft, FT_LOAD_NO_HINTING);
    // The cairo face uses the FreeType face without owning it; as user data it is released when
    // cairo drops the face, not before.
    if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS ||
        cairo_font_face_set_user_data(face, &FreeTypeFaceKey, ft, &DoneFreeTypeFace) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(face);
        // The release was not attached, so the FreeType face is freed by hand, after the cairo
        // face that refers to it.
        FT_Done_Face(ft);
        return nullptr;
    }
    return face;
}

const char* const FaceFiles[2] = {"DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf"};

// ---- cairo

// Page geometry: Letter, half-inch margins, 80 columns over 7.5 inches, 66
// lines over 10 inches.
constexpr double PageWidth = 612, PageHeight = 792, Margin = 36;
// (612 - 72) / 80 = 6.75 points.
constexpr double ColumnWidth = (PageWidth - 2 * Margin) / PdfPageColumns;
// (792 - 72) / 66, about 10.9 points.
constexpr double LineHeight = (PageHeight - 2 * Margin) / PdfPageLines;

cairo_status_t AppendPdf(void* closure, const unsigned char* data, unsigned int length) {
    // An exception must not pass through cairo's C code, so running out of memory becomes a status
    // that cairo keeps for the surface.
    try {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    } catch (const std::bad_alloc&) {
        return CAIRO_STATUS_NO_MEMORY;
    }
}

// The font size at which one character of the monospaced face is one column
// wide.
double ColumnFontSize(cairo_t* cr) {
    // At size 1 the advance is the width per point of font size: an advance of 0.6 gives 6.75 /
    // 0.6 = 11.25.
    cairo_set_font_size(cr, 1);
    cairo_text_extents_t extents{};
    cairo_text_extents(cr, "M", &extents);
    return ColumnWidth / (extents.x_advance > 0 ? extents.x_advance : 0.6);
}

void DrawPage(cairo_t* cr, const PrintedPage& printed, cairo_font_face_t* const (&faces)[2], double fontSize) {
    for (size_t row = 0; row < printed.Lines.size(); ++row) {
        // The baseline lies 0.78 of the way down the row, which leaves room for descenders: row 0
        // is at 36 + 8.5 = 44.5 points.
        double baseline = Margin + (static_cast<double>(row) + 0.78) * LineHeight;
        for (const PrintedRun& run : printed.Lines[row].Runs) {
            double scale = (run.Small ? static_cast<double>(PdfPageColumns) / PdfSmallColumns : 1.0) * (run.Large ? 2 : 1);
            cairo_matrix_t size;
            // Only the width is scaled, so large and small print keep the normal height and fit
            // the same line spacing.
            cairo_matrix_init_scale(&size, fontSize * scale, fontSize);
            cairo_set_font_face(cr, faces[run.Bold ? 1 : 0]);
            cairo_set_font_matrix(cr, &size);
            // Each run is placed from its own column, so small differences in glyph widths do not
            // add up along a line.
            cairo_move_to(cr, Margin + run.Column * ColumnWidth, baseline);
            cairo_show_text(cr, Utf8Of(run.Text).c_str());
        }
    }
    cairo_show_page(cr);
}

// Draws the pages into a PDF held in pdf; the first failure, if any.
cairo_status_t DrawPdf(const std::vector<PrintedPage>& pages, const std::string& title,
                       cairo_font_face_t* const (&faces)[2], std::string& pdf) {
    return DrawCairoPdf(PageWidth, PageHeight, title, [&](cairo_t* cr) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        // ColumnFontSize measures the face that is set, so this comes first; the size found serves
        // the bold face too.
        cairo_set_font_face(cr, faces[0]);
        double fontSize = ColumnFontSize(cr);
        for (const PrintedPage& page : pages) {
            if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) break;
            DrawPage(cr, page, faces, fontSize);
        }
    }, pdf);
}

}  // namespace

std::string PdfFontDirectory() { return GX_PDF_FONT_DIR; }

cairo_font_face_t* DejaVuFontFace(const std::string& fileName) {
    static std::vector<std::pair<std::string, cairo_font_face_t*>> loaded;
    for (const auto& [name, face] : loaded)
        if (name == fileName) return face;
    cairo_font_face_t* face = LoadFace(PdfFontDirectory() + "/" + fileName);
    // Only a success is kept, so a missing font file is looked for again at the next call.
    if (face) loaded.emplace_back(fileName, face);
    return face;
}

namespace {

PdfPrinterCodes (*JobCodes)() = nullptr;

bool MakeJob(const std::string& job, const std::string& title, std::string& pdf, std::string& name) {
    PdfPrinterCodes codes = JobCodes ? JobCodes() : PdfPrinterCodes{};
    std::string error;
    // Without a title the name comes from the printed text, which means laying out the stream here
    // and again for the PDF; that name then serves as the title.
    name = title.empty() ? PrintJobName(job, codes) : JobFileName(title);
    return RenderPrinterPdf(job, codes, title.empty() ? name : Utf8Of(title), pdf, error);
}

// The plain letter of a letter of code page 437 (0 for any other byte).
char PlainLetter(unsigned char c) {
    static const char Accented[] = "cueaaaaceeeiiiaae\0\0ooouuyou";  // 0x80..0x9A
    static const char Acute[] = "aioun";                                // 0xA0..0xA4
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return static_cast<char>(c);
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c + 32);
    // Both tables are indexed from their first byte: 0x82 is entry 2, an e. A zero entry counts as
    // no letter and so parts words.
    if (c >= 0x80 && c <= 0x9A) return Accented[c - 0x80];
    if (c >= 0xA0 && c <= 0xA4) return Acute[c - 0xA0];
    if (c == 0xA5) return 'n';
    return 0;
}

// The words of a text in small letters joined by "-", at most 40 characters.
std::string FileWords(const std::string& text) {
    std::string name;
    for (unsigned char c : text) {
        char plain = PlainLetter(c);
        if (plain)
            name.push_back(plain);
        else if (!name.empty() && name.back() != '-')
            name.push_back('-');
    }
    while (!name.empty() && name.back() == '-') name.pop_back();
    // The cut may fall just after a "-", so the end is trimmed once more below.
    if (name.size() > 40) name.resize(40);
    while (!name.empty() && name.back() == '-') name.pop_back();
    return name;
}

}  // namespace

// Loads the faces rather than looking for the files, so a damaged font counts as absent, and a
// success leaves them ready for the job.
bool PdfFontsPresent() { return DejaVuFontFace(FaceFiles[0]) && DejaVuFontFace(FaceFiles[1]); }

void UsePdfForPrintJobs(PdfPrinterCodes (*codes)()) {
    JobCodes = codes;
    SetPrintJobPdfMaker(PrintJobPdfMaker{&PdfFontsPresent, &MakeJob});
}

std::vector<PrintedPage> LayOutPrinterStream(const std::string& bytes, const PdfPrinterCodes& codes) {
    std::vector<CodeMatch> table = CodeTable(codes);
    PrintHead head;
    size_t i = 0;
    while (i < bytes.size()) {
        const CodeMatch* code = nullptr;
        // The definition's codes are tried before the general rules, so a code may be a single
        // control byte or start with Esc and still be honoured.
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

std::string JobFileName(const std::string& title) {
    std::string name = FileWords(title);
    return name.empty() ? "report" : name;
}

std::string PrintJobName(const std::string& bytes, const PdfPrinterCodes& codes) {
    // Lines without a letter or digit, such as a ruled line, give an empty name and are passed
    // over.
    for (const PrintedPage& page : LayOutPrinterStream(bytes, codes))
        for (const PrintedLine& line : page.Lines) {
            std::string text;
            for (const PrintedRun& run : line.Runs) text += run.Text;
            std::string name = FileWords(text);
            if (!name.empty()) return name;
        }
    return "report";
}

cairo_status_t DrawCairoPdf(double width, double height, const std::string& title,
                            const std::function<void(cairo_t*)>& draw, std::string& pdf) {
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(&AppendPdf, &pdf, width, height);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Grapplex");
    cairo_t* cr = cairo_create(surface);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    // Keeps advances unrounded, so that the measured column width holds at the size drawn.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    draw(cr);
    // Must be read before the context is destroyed; an error in cairo stays set, so this one look
    // covers all the drawing.
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    // Finishing writes what is left of the PDF through AppendPdf, so pdf is complete, and a failed
    // write shows in the surface's status, only after this.
    cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    return status;
}

std::string CairoFailure(cairo_status_t status) {
    return std::string("the PDF could not be made (cairo: ") + cairo_status_to_string(status) + ")";
}

bool RenderPrinterPdf(const std::string& bytes, const PdfPrinterCodes& codes, const std::string& title,
                      std::string& pdf, std::string& error, size_t* pageCount) {
    // DrawCairoPdf appends, so old contents would end up in front of the PDF.
    pdf.clear();
    cairo_font_face_t* faces[2] = {DejaVuFontFace(FaceFiles[0]), DejaVuFontFace(FaceFiles[1])};
    for (int i = 0; i < 2; ++i)
        if (!faces[i]) {
            error = "the font " + PdfFontDirectory() + "/" + FaceFiles[i] +
                    " cannot be loaded (Debian's package fonts-dejavu-core)";
            return false;
        }
    std::vector<PrintedPage> pages = LayOutPrinterStream(bytes, codes);
    // Set before the limit is checked, so the caller learns the count of a refused report too.
    if (pageCount) *pageCount = pages.size();
    if (pages.size() > PdfMaxPages) {
        error = "the report has " + std::to_string(pages.size()) + " pages, more than the " +
                std::to_string(PdfMaxPages) + " one PDF is made with";
        return false;
    }
    cairo_status_t status = DrawPdf(pages, title, faces, pdf);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = CairoFailure(status);
        // A failure can come after part of the PDF was written; the caller gets none of it.
        pdf.clear();
        return false;
    }
    return true;
}
