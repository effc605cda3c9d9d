// Print Reports > Roster, Year-to-Date Records and Lifetime Records.
#include "reports/print_lists.h"

#include <algorithm>
#include <string>
#include <vector>

#include "database/data_files.h"
#include "database/match_records.h"
#include "database/roster.h"
#include "database/setup_file.h"
#include "errors/io_errors.h"
#include "reports/output.h"
#include "screen/formatting.h"
#include "screen/palettes.h"
#include "screen/prompts.h"
#include "screen/windows.h"

namespace {

// Prints the roster and the two record books through the report output layer. A run loads its data
// first, then asks for the device, which also opens the report file, writes the body there and
// hands over to FinishReport to show or print it. The body writers zero the shared PageLines,
// which OutLine counts up, and compare it with PageLength to decide when to turn the page. The
// printer codes depend on the chosen device, so no body may be written before SelectOutputDevice.
constexpr int RosterIndent = 6;
constexpr int BookIndent = 13;  // the lists stand where the viewer shows them

// A negative count gives no blanks; cast to size_t unclamped, it would become a huge length.
std::string Blanks(int n) { return std::string(static_cast<size_t>(std::max(n, 0)), ' '); }

// A title line centred on column 40, in the title print.
void OutTitle(const std::string& title) {
    const PrinterCodeSet& codes = ReportCodes();
    // Only the title's own length sets the indent, since the codes take no column: "LIFETIME
    // RECORDS" has 16 characters, so 40 - 8 = 32 blanks.
    OutLine(Blanks(40 - static_cast<int>(title.size()) / 2) + codes.BoldOn + codes.TitleOn + title +
            codes.TitleOff + codes.BoldOff);
}

void OutCentredLine(const std::string& text) { OutCentred(text, 40); }

// ---- the roster ----

void RosterHeading() {
    const PrinterCodeSet& codes = ReportCodes();
    std::string school = PrintableText(GetSchoolName());
    OutText(codes.NormalPrint);
    OutTitle(school.empty() ? "Team Roster" : school + " Roster");
    OutBlankLines(2);
    OutLine(codes.BoldOn + Blanks(RosterIndent) + "No.    Name" + codes.BoldOff);
    OutLine(Blanks(RosterIndent) + "----   " + std::string(RecordNameLength, '-'));
}

// Entries count from 1. Indent 6, number 4 and gap 3 put the name in column 14, under the
// heading's "Name".
std::string RosterPrintLine(int entry) {
    const RosterEntry& e = Roster[entry];
    return Blanks(RosterIndent) + PadRight(PrintableText(e.IdNumber.Text()), 4) + "   " +
           PrintableText(e.Name.Text()) + (e.Active == 0 ? " *" : "");
}

// ---- the record books ----

std::string BookTitle(int kind) { return kind == LifeBookKind ? "LIFETIME RECORDS" : "YEAR-TO-DATE RECORDS"; }

// Takes 4 to 6 lines, as the school and season lines are optional.
void BookHeading(int kind) {
    std::string school = PrintableText(GetSchoolName());
    OutText(ReportCodes().NormalPrint);
    OutTitle(BookTitle(kind));
    if (!school.empty()) OutCentredLine(school);
    if (kind == YtdBookKind) OutCentredLine("Season " + SeasonLabel(CurrentSeason));
    OutLine("");
    OutLine(std::string(80, '='));
    OutLine("");
}

// A book read whole from its file; a missing or short file ends the program,
// as in the viewer.
bool ReadBook(RecordBook& book, int kind) {
    uint32_t size = BookCategoryBytes(kind) * static_cast<uint32_t>(BookCategories(kind));
    if (!EnoughMemory(size)) return false;
    InitRecordBook(book, kind);
    if (CheckedReset(book.File, BookFileName(kind), BookCategoryBytes(kind)) != 0)
        FatalError("File " + BookFileName(kind) + " not found");
    if (CheckedBlockRead(book.File, book.Bytes.data(), size) != 0) FatalError("Error reading " + BookFileName(kind));
    CheckedClose(book.File);
    return true;
}

}  // namespace

void PrintRosterLines() {
    PageLines = 0;
    RosterHeading();
    bool anyInactive = false;
    for (int i = 1; i <= RosterCount; ++i) {
        // The heading takes 5 lines, so 48 wrestlers fill a page of 53 and the 49th starts the
        // next.
        if (PageLines >= PageLength) {
            OutPageBreak();
            RosterHeading();
        }
        OutLine(RosterPrintLine(i));
        anyInactive = anyInactive || Roster[i].Active == 0;
    }
    // Keeps the closing lines together: a blank, the total and the possible note. At 50 lines they
    // still fit, at 51 the page turns.
    if (PageLines + 3 > PageLength) OutPageBreak();
    OutLine("");
    OutLine(Blanks(RosterIndent) + "Wrestlers on the roster: " + IntToText(RosterCount));
    if (anyInactive) OutLine(Blanks(RosterIndent) + "* de-activated");
}

void PrintRoster() {
    if (!LoadRosterOfWrestlers()) return;
    SelectOutputDevice();
    if (!PrintAborted) PrintRosterLines();
    // Also needed after Esc: no file is open then, and the call just resets OutputToFile.
    FinishReport("Roster", "Roster");
    FreeRoster();
}

void PrintRecordBookLines(const RecordBook& book) {
    const PrinterCodeSet& codes = ReportCodes();
    PageLines = 0;
    BookHeading(book.Kind);
    for (int c = 1; c <= BookCategories(book.Kind); ++c) {
        std::vector<std::string> lines = RecordCategoryLines(book, c);
        // The 3 are the category heading and the blank lines after it and after the block. Ten
        // record lines need 13, so they fit from PageLines 40 but not from 41.
        int blockLines = static_cast<int>(lines.size()) + 3;
        if (PageLines + blockLines > PageLength) {
            OutPageBreak();
            BookHeading(book.Kind);
        }
        OutLine(codes.BoldOn + Blanks(BookIndent) + RecordCategoryHeading(book.Kind, c) + codes.BoldOff);
        OutLine("");
        for (const std::string& line : lines) OutLine(Blanks(BookIndent) + PrintableText(line));
        OutLine("");
    }
}

void PrintRecordBook(int kind) {
    // Any kind other than the lifetime book is taken as year-to-date.
    kind = kind == LifeBookKind ? LifeBookKind : YtdBookKind;
    RecordBook book;
    if (!ReadBook(book, kind)) return;
    SelectOutputDevice();
    if (!PrintAborted) PrintRecordBookLines(book);
    std::string title = kind == LifeBookKind ? "Lifetime Records" : "Year-to-Date Records";
    FinishReport(title, title);
}

void PrintYtdRecords() { PrintRecordBook(YtdBookKind); }
void PrintLifeRecords() { PrintRecordBook(LifeBookKind); }
