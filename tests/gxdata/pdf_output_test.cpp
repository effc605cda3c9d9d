// Reports printed as PDF: a season summary read back from its PDF with
// poppler (bold where the codes said, no complaint), and the printer port's
// pdf: destinations, whose jobs are named after the report.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <sstream>

#include "platform/pdf_renderer.h"
#include "platform/printer_pdf.h"
#include "platform/printer_port.h"
#include "poppler_read.h"
#include "reports/output.h"
#include "reports/printer_codes.h"
#include "reports/report_fixture.h"
#include "reports/season_summary.h"

namespace {

// Runs reports and raw print jobs through the PDF path and reads the results back with poppler.
// One test takes the bytes of a printed season summary, renders them and compares text, bold and
// page count. The others send bytes through the printer port, or ask for a file name directly, and
// look at what lands in the job directory or behind a pipe. PdfCodes hands the current
// PrinterCodes to both the renderer and the port, so both recognise the codes the reports send.
PdfPrinterCodes PdfCodes() {
    const PrinterCodeSet& c = PrinterCodes;
    // Filled by position: the order must follow the fields of PdfPrinterCodes.
    return {c.TitleOn, c.TitleOff, c.BoldOn, c.BoldOff, c.NormalPrint, c.SmallPrint};
}

// What a program prints on its standard output.
std::string Output(const std::string& command) {
    std::string out;
    // If the command cannot be started the result stays empty; its exit status is not looked at
    // either.
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t got;
        while ((got = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, got);
        pclose(p);
    }
    return out;
}

}  // namespace

using PdfReadBack = ReportTest;

TEST_F(PdfReadBack, PrintedSeasonSummaryReadsBackWithItsBoldHeadings) {
    // The literal is split before "ez" because a hex escape takes every hex digit that follows,
    // and e is one.
    WriteRoster({Entry("1", "Jos\x82 N\xA3\xA4" "ez"), Entry("2", "Ray Cole")});
    WriteMatches("1", {Bout("Max Keller", ResultWon, DecisionMajor, 12, 2)});
    WriteMatches("2", {Bout("Tom Ash", ResultLost, DecisionPoints, 3, 5)});
    ASSERT_EQ(RunReport(PrintSeasonSummary).Message, "");
    std::string printed = HeadlessPrinterBytes();
    std::string pdf, error;
    ASSERT_TRUE(RenderPrinterPdf(printed, PdfCodes(), "season-summary", pdf, error)) << error;
    WriteFile("summary.pdf", pdf);
    PopplerRead poppler = ReadPdfWithPoppler("summary.pdf");
    EXPECT_EQ(poppler.Complaints, "");
    EXPECT_TRUE(poppler.FontsEmbedded);

    // The text printed: the bytes without their codes, as UTF-8.
    std::string plain;
    // The expected text comes from the layout step alone, so a difference from poppler's text
    // points at the PDF writing.
    for (const PrintedPage& page : LayOutPrinterStream(printed, PdfCodes())) {
        for (const PrintedLine& line : page.Lines) {
            for (const PrintedRun& run : line.Runs)
                for (unsigned char c : run.Text) plain += c == 0x82 ? "é" : c == 0xA3 ? "ú" : c == 0xA4 ? "ñ" : std::string(1, char(c));
            plain += "\n";
        }
        plain += "\f";
    }
    const std::string& read = poppler.Text;
    ASSERT_TRUE(poppler.Ran) << "pdftotext (poppler-utils) did not run";
    EXPECT_EQ(Words(read), Words(plain));
    EXPECT_NE(read.find("José Núñez"), std::string::npos);

    // Bold: the headings the report sent between BoldOn and BoldOff.
    std::string xml = Output("pdftohtml -xml -i -stdout summary.pdf 2>/dev/null");
    EXPECT_NE(xml.find("<b>Name"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<b>Season Totals"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("<b>Ray Cole"), std::string::npos);
    // Without this, the check above would also pass if the name were missing altogether.
    EXPECT_NE(xml.find(">Ray Cole"), std::string::npos);
    // two pages: the summary and the team's statistics
    EXPECT_NE(xml.find("<page number=\"2\""), std::string::npos);
    EXPECT_EQ(xml.find("<page number=\"3\""), std::string::npos);
}

TEST_F(PdfReadBack, PrinterPortMakesAPdfOfEachJob) {
    UsePdfForPrintJobs(&PdfCodes);
    std::string dir = TempDir() + "jobs";  // made by the first job
    // The job opens with an empty line and a bold code, yet its file must be named box-score,
    // after the first printed text.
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
    // One file for two jobs: the piped one leaves nothing in the directory.
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(std::regex_match(names[0], std::regex(R"(box-score-\d{4}-\d\d-\d\d-\d{6}\.pdf)"))) << names[0];
    for (const std::string& pdf : {dir + "/" + names[0], std::string("piped.pdf")}) {
        PopplerRead read = ReadPdfWithPoppler(pdf);
        EXPECT_EQ(read.Complaints, "") << pdf;
        EXPECT_NE(read.Text.find("BOX SCORE"), std::string::npos) << pdf;
    }
}

TEST_F(PdfReadBack, AJobTooLongForOnePdfIsNotPrintedAndItsBytesAreKept) {
    UsePdfForPrintJobs(&PdfCodes);
    std::string dir = TempDir() + "jobs";
    // PdfMaxPages form feeds end that many pages, so "last page" falls on the page just past the
    // limit.
    const std::string job = "ROSTER\r\n" + std::string(PdfMaxPages, '\x0C') + "last page";
    for (const std::string& target : {"pdf:" + dir, std::string("pdf:|sh -c 'cat > piped.pdf'")}) {
        PrinterPortUse(target);
        for (char c : job) PrinterWrite(static_cast<uint8_t>(c));
        EXPECT_FALSE(PrinterEndJob()) << target;
    }
    PrinterPortUse("");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(std::regex_match(names[0], std::regex(R"(roster-\d{4}-\d\d-\d\d-\d{6}\.prn)"))) << names[0];
    // The kept file holds the raw job, form feeds included, not a cut-off PDF.
    EXPECT_EQ(ReadFile(dir + "/" + names[0]), job);
    // The shell's redirection would create this file even from empty input, so its absence shows
    // the command never ran.
    EXPECT_FALSE(std::filesystem::exists("piped.pdf"));
}

TEST_F(PdfReadBack, PdfDirectoryNamesAreNeverReused) {
    std::string dir = TempDir();
    // Drops the trailing slash, since the expected names add their own.
    dir.pop_back();
    // 18, 5, 7 become 180507, each padded to two digits; the 6 after the date does not appear in
    // the name.
    DosDateTime when{2027, 1, 9, 6, 18, 5, 7, 0};
    EXPECT_EQ(PdfJobFileName(dir, "roster", when), dir + "/roster-2027-01-09-180507.pdf");
    // The content is irrelevant: a file of that name is enough to move the next one on to -2.
    WriteFile(dir + "/roster-2027-01-09-180507.pdf", "x");
    EXPECT_EQ(PdfJobFileName(dir, "roster", when), dir + "/roster-2027-01-09-180507-2.pdf");
}
