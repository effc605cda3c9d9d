// Printer streams as PDF: the layout a printer would give them, a printed
// season summary read back from its PDF with poppler's pdftotext (bold where
// the codes said), and the printer port's pdf: destinations.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <sstream>

#include "gxdata/pdf_renderer.h"
#include "platform/printer_pdf.h"
#include "platform/printer_port.h"
#include "reports/output.h"
#include "reports/report_fixture.h"
#include "reports/season_summary.h"

namespace {

const PrinterCodeSet Epson{"\x1BW1", "\x1BW0", "\x1B" "E", "\x1B" "F", "\x1BP\x12", "\x0F"};

std::string Texts(const PrintedLine& line) {
    std::string text;
    for (const PrintedRun& run : line.Runs) text += run.Text;
    return text;
}

// What a program prints on its standard output.
std::string Output(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t got;
        while ((got = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, got);
        pclose(p);
    }
    return out;
}

// A text's lines with their runs of blanks made one blank, blank lines and
// form feeds dropped.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::string words;
        std::istringstream w(line);
        std::string word;
        while (w >> word) words += (words.empty() ? "" : " ") + word;
        if (!words.empty()) lines.push_back(words);
    }
    return lines;
}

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
    std::vector<PrintedPage> pages = LayOutPrinterStream(bytes, PrinterCodeSet{});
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
}

using PdfReadBack = ReportTest;

TEST_F(PdfReadBack, PrintedSeasonSummaryReadsBackWithItsBoldHeadings) {
    WriteRoster({Entry("1", "Jos\x82 N\xA3\xA4" "ez"), Entry("2", "Ray Cole")});
    WriteMatches("1", {Bout("Max Keller", ResultWon, DecisionMajor, 12, 2)});
    WriteMatches("2", {Bout("Tom Ash", ResultLost, DecisionPoints, 3, 5)});
    ASSERT_EQ(RunReport(PrintSeasonSummary).Message, "");
    std::string printed = HeadlessPrinterBytes();
    std::string pdf, error;
    ASSERT_TRUE(RenderPrinterPdf(printed, PrinterCodes, pdf, error)) << error;
    WriteFile("summary.pdf", pdf);

    // The text printed: the bytes without their codes, as UTF-8.
    std::string plain;
    for (const PrintedPage& page : LayOutPrinterStream(printed, PrinterCodes)) {
        for (const PrintedLine& line : page.Lines) {
            for (const PrintedRun& run : line.Runs)
                for (unsigned char c : run.Text) plain += c == 0x82 ? "é" : c == 0xA3 ? "ú" : c == 0xA4 ? "ñ" : std::string(1, char(c));
            plain += "\n";
        }
        plain += "\f";
    }
    std::string read = Output("pdftotext -layout summary.pdf - 2>/dev/null");
    ASSERT_FALSE(read.empty()) << "pdftotext (poppler-utils) did not run";
    EXPECT_EQ(Words(read), Words(plain));
    EXPECT_NE(read.find("José Núñez"), std::string::npos);

    // Bold: the headings the report sent between BoldOn and BoldOff.
    std::string xml = Output("pdftohtml -xml -i -stdout summary.pdf 2>/dev/null");
    EXPECT_NE(xml.find("<b>Name"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<b>Season Totals"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("<b>Ray Cole"), std::string::npos);
    EXPECT_NE(xml.find(">Ray Cole"), std::string::npos);
    // two pages: the summary and the team's statistics
    EXPECT_NE(xml.find("<page number=\"2\""), std::string::npos);
    EXPECT_EQ(xml.find("<page number=\"3\""), std::string::npos);
}

TEST_F(PdfReadBack, PrinterPortMakesAPdfOfEachJob) {
    UsePdfForPrintJobs(PrinterCodes);
    std::string dir = TempDir() + "jobs";  // made by the first job
    const std::string job = "\r\n" + BoldOnCode + "BOX SCORE" + BoldOffCode + "\r\n\x0C";
    for (const std::string& target : {"pdf:" + dir, std::string("pdf:|sh -c 'cat > piped.pdf'")}) {
        PrinterPortUse(target);
        ASSERT_EQ(PrinterStatus(), PrinterNotBusy | PrinterSelected) << target;
        for (char c : job) PrinterWrite(static_cast<uint8_t>(c));
        PrinterEndJob();
    }
    PrinterPortUse("");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(std::regex_match(names[0], std::regex(R"(box-score-\d{4}-\d\d-\d\d-\d{6}\.pdf)"))) << names[0];
    EXPECT_EQ(ReadFile(dir + "/" + names[0]).substr(0, 5), "%PDF-");
    EXPECT_EQ(ReadFile("piped.pdf").substr(0, 5), "%PDF-");
    EXPECT_NE(Output("pdftotext piped.pdf - 2>/dev/null").find("BOX SCORE"), std::string::npos);
}

TEST_F(PdfReadBack, PdfDirectoryNamesAreNeverReused) {
    std::string dir = TempDir();
    dir.pop_back();
    DosDateTime when{2027, 1, 9, 6, 18, 5, 7, 0};
    EXPECT_EQ(PdfJobFileName(dir, "roster", when), dir + "/roster-2027-01-09-180507.pdf");
    WriteFile(dir + "/roster-2027-01-09-180507.pdf", "x");
    EXPECT_EQ(PdfJobFileName(dir, "roster", when), dir + "/roster-2027-01-09-180507-2.pdf");
}
