// Printer streams as PDF: the layout a printer would give them, and the PDF
// made of them as poppler reads it back (no complaint, the fonts embedded,
// the text as printed with its accents and box characters), up to reports
// too long for one PDF.
#include "platform/pdf_renderer.h"

#include <gtest/gtest.h>

#include "poppler_read.h"
#include "test_support.h"

namespace {

const PdfPrinterCodes Epson{"\x1BW1", "\x1BW0", "\x1B" "E", "\x1B" "F", "\x1BP\x12", "\x0F"};

std::string Texts(const PrintedLine& line) {
    std::string text;
    for (const PrintedRun& run : line.Runs) text += run.Text;
    return text;
}

struct PdfFile : ::testing::Test {
    void SetUp() override { TempDir(); }
    void TearDown() override { LeaveTempDir(); }

    // The stream's PDF written to name and read back by poppler.
    PopplerRead Made(const std::string& bytes, const std::string& name, int first = 1, int last = 0) {
        std::string pdf, error;
        EXPECT_TRUE(RenderPrinterPdf(bytes, Epson, "test", pdf, error)) << error;
        WriteFile(name, pdf);
        return ReadPdfWithPoppler(name, first, last);
    }
};

}  // namespace

TEST(PdfLayout, CodesOfThePrinterDefinitionChangeThePrint) {
    std::string bytes = "A\x1B" "EB\x1B" "FC\r\n" "\x1BW1Title\x1BW0\r\n" "\x0Fsmall\x1BP\x12" "x\r\n";
    std::vector<PrintedPage> pages = LayOutPrinterStream(bytes, Epson);
    ASSERT_EQ(pages.size(), 1u);
    const auto& lines = pages[0].Lines;
    ASSERT_GE(lines.size(), 3u);
    ASSERT_EQ(lines[0].Runs.size(), 3u);
    EXPECT_EQ(lines[0].Runs[1].Text, "B");
    EXPECT_TRUE(lines[0].Runs[1].Bold);
    EXPECT_FALSE(lines[0].Runs[2].Bold);
    EXPECT_DOUBLE_EQ(lines[0].Runs[2].Column, 2);
    EXPECT_TRUE(lines[1].Runs[0].Large);
    EXPECT_EQ(Texts(lines[1]), "Title");
    ASSERT_EQ(lines[2].Runs.size(), 2u);
    EXPECT_TRUE(lines[2].Runs[0].Small);
    // five compressed characters take 5 * 80 / 132 columns
    EXPECT_NEAR(lines[2].Runs[1].Column, 5.0 * 80 / 132, 1e-9);
    EXPECT_FALSE(lines[2].Runs[1].Small);
}

TEST(PdfLayout, PagesControlBytesAndUnknownCommands) {
    // Without codes in the definition the same commands are dropped, as are
    // a PCL command and the other control bytes; a form feed and the 67th line
    // turn the page; a final form feed makes no empty page.
    std::string bytes = "a\x1B" "Eb\x07\x1B(s3Bc\tT\x0C";
    for (int i = 0; i < 70; ++i) bytes += "L" + std::to_string(i) + "\r\n";
    bytes += "\xC9\xCD\xBB\x0C";
    std::vector<PrintedPage> pages = LayOutPrinterStream(bytes, PdfPrinterCodes{});
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(Texts(pages[0].Lines[0]), "abcT");
    EXPECT_DOUBLE_EQ(pages[0].Lines[0].Runs.back().Column, 8);
    EXPECT_EQ(pages[1].Lines.size(), 66u);
    EXPECT_EQ(Texts(pages[1].Lines[65]), "L65");
    EXPECT_EQ(Texts(pages[2].Lines[0]), "L66");
    EXPECT_EQ(Texts(pages[2].Lines[4]), "\xC9\xCD\xBB");
}

TEST(PdfLayout, JobNames) {
    EXPECT_EQ(PrintJobName("\x1BP\x12\r\n   \x1B" "E\x1BW1Lincoln High Season Summary\x1BW0\r\n", Epson),
              "lincoln-high-season-summary");
    EXPECT_EQ(PrintJobName("\r\n\r\n\x0C", Epson), "report");
    const struct {
        const char* Title;
        const char* Name;
    } titles[] = {
        {"Individual Statistics", "individual-statistics"},
        {"Match Histories Jos\x82 N\xA3\xA4" "ez", "match-histories-jose-nunez"},
        {"Match Histories O'Connor, Dylan", "match-histories-o-connor-dylan"},
        {"  Box Score  ", "box-score"},
        {"Individual Statistics Christopher Montgomery-Smith", "individual-statistics-christopher-montgo"},
        {"\xC9\xCD\xBB", "report"},
    };
    for (const auto& t : titles) EXPECT_EQ(JobFileName(t.Title), t.Name) << t.Title;
}

TEST_F(PdfFile, ReadsBackCleanlyWithItsTextAsPrinted) {
    // Every kind of character a report prints: plain ASCII, the accented
    // letters of code page 437, its box and block characters, in bold,
    // large and compressed print, over two pages.
    struct Case {
        std::string Printed;   // code page 437 with printer codes
        std::string Read;      // what a reader of the PDF gets, UTF-8
    };
    const Case cases[] = {
        {"Season Summary 1990-91", "Season Summary 1990-91"},
        {"Jos\x82 N\xA3\xA4" "ez  Fran\x87ois M\x81ller  \x80" "esar \x90mile", "José Núñez François Müller Çesar Émile"},
        {"\xC9\xCD\xCD\xBB \xB3x\xB3 \xC8\xCD\xCD\xBC \xB0\xB1\xB2\xDB", "╔══╗ │x│ ╚══╝ ░▒▓█"},
        {"\x1B" "EBold Name\x1B" "F plain", "Bold Name plain"},
        {"\x1BW1Large Title\x1BW0", "Large Title"},
        {"\x0Fsmall print line\x1BP\x12", "small print line"},
        {"\x0C" "Second page \xE1 \xF1 \xF8", "Second page ß ± °"},
    };
    std::string bytes;
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        bytes += c.Printed + "\r\n";
        expected.push_back(c.Read);
    }
    PopplerRead read = Made(bytes, "all.pdf");
    ASSERT_TRUE(read.Ran) << "pdftotext (poppler-utils) did not run";
    EXPECT_EQ(read.Complaints, "");
    EXPECT_EQ(read.Pages, 2);
    EXPECT_EQ(Words(read.Text), expected) << read.Text;
    EXPECT_TRUE(read.FontsEmbedded);
    for (const std::string& name : read.FontNames)
        EXPECT_TRUE(name == "DejaVuSansMono" || name == "DejaVuSansMono-Bold") << name;
    EXPECT_NE(std::find(read.FontNames.begin(), read.FontNames.end(), "DejaVuSansMono-Bold"), read.FontNames.end());
}

TEST_F(PdfFile, ColumnsStayWhereThePrinterPutThem) {
    // pdftotext -layout puts the text back in its columns only when every
    // character is one column wide, bold or not, accented or not.
    std::string bytes = "Name          Wt.  W-L\r\n\x1B" "EJos\x82 Ortiz\x1B" "F    112  9-1\r\n";
    PopplerRead read = Made(bytes, "columns.pdf");
    EXPECT_EQ(read.Complaints, "");
    std::istringstream lines(read.Text);
    std::string first, second;
    std::getline(lines, first);
    std::getline(lines, second);
    // the column of a text in a line of UTF-8
    auto column = [](const std::string& line, const std::string& text) {
        size_t at = line.find(text), n = 0;
        for (size_t i = 0; i < at && at != std::string::npos; ++i) n += (line[i] & 0xC0) != 0x80;
        return at == std::string::npos ? std::string::npos : n;
    };
    ASSERT_NE(column(first, "Wt."), std::string::npos) << read.Text;
    EXPECT_EQ(column(first, "Wt."), column(second, "112")) << read.Text;
    EXPECT_EQ(column(first, "W-L"), column(second, "9-1")) << read.Text;
}

TEST_F(PdfFile, ReportsOfThousandsOfPagesAreMadeAndTooLongOnesRefused) {
    // 32,768 pages and more make one PDF; past the most one PDF is made
    // with, the report is refused with the reason, never made half.
    std::string bytes;
    const int pages = 32769;
    for (int i = 1; i <= pages; ++i) bytes += "Page " + std::to_string(i) + "\x0C";
    PopplerRead read = Made(bytes, "long.pdf", pages - 1, pages);
    EXPECT_EQ(read.Complaints, "");
    EXPECT_EQ(read.Pages, pages);
    EXPECT_EQ(Words(read.Text), (std::vector<std::string>{"Page 32768", "Page 32769"}));

    std::string tooLong(PdfMaxPages, '\x0C');
    tooLong += "last";
    std::string pdf = "old", error;
    size_t count = 0;
    EXPECT_FALSE(RenderPrinterPdf(tooLong, {}, "t", pdf, error, &count));
    EXPECT_EQ(count, PdfMaxPages + 1);
    EXPECT_EQ(pdf, "");
    EXPECT_EQ(error, "the report has 100001 pages, more than the 100000 one PDF is made with");
}

TEST(PdfFonts, DejaVuFacesAreLoadedOnceAndShared) {
    cairo_font_face_t* mono = DejaVuFontFace("DejaVuSansMono.ttf");
    ASSERT_NE(mono, nullptr);
    EXPECT_EQ(DejaVuFontFace("DejaVuSansMono.ttf"), mono);
    EXPECT_EQ(cairo_font_face_get_type(mono), CAIRO_FONT_TYPE_FT);
    cairo_font_face_t* sans = DejaVuFontFace("DejaVuSans.ttf");
    EXPECT_NE(sans, nullptr);
    EXPECT_NE(sans, mono);
    EXPECT_EQ(DejaVuFontFace("NoSuchFont.ttf"), nullptr);
    EXPECT_TRUE(PdfFontsPresent());
}
