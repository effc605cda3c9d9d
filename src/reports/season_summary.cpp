// Team season statistics and the season summary.
#include "reports/season_summary.h"

#include <algorithm>
#include <limits>

#include "database/data_files.h"
#include "database/roster.h"
#include "database/setup_file.h"
#include "errors/io_errors.h"
#include "errors/printer_channel.h"
#include "platform/printer_port.h"
#include "platform/screen_memory.h"
#include "reports/individual_stats.h"
#include "reports/output.h"
#include "screen/formatting.h"
#include "screen/palettes.h"
#include "screen/prompts.h"
#include "screen/windows.h"

// Adds up the matches of the current season for the roster's wrestlers and sets the sums out in
// two lines per wrestler, on the printer or in a work file for the viewer. Both routes walk the
// roster by number: LoadSeasonOf puts a wrestler into the shared globals and returns his totals,
// the line functions format them, and AddSeasonTotals carries them into the team's. The roster
// must be loaded before the walk, and it is freed with the match table afterwards. PrintAborted
// stops the printed walk and WorkFileFailed the viewed one.
const char* const SummaryViewHeadings[2] = {
    "Name                                        Scored / Allowed ",
    "  Record                    TD  Rev  Esc  NF2  NF3 Fall   TF  PPt  Pts   RT"};

namespace {

// The counters start in the column after this width. The team label and the blanks around the
// records are measured to the same 25 columns, so a change here has to be made there as well.
constexpr int NameColumns = 25;
const char* const WorkFileName = "Output.XXX";
const char* const TeamLabel = "Season Totals            ";  // 25 characters

// A negative count gives an empty string; converted to size_t without the max it would ask for an
// enormous one.
std::string Blanks(int n) { return std::string(static_cast<size_t>(std::max(n, 0)), ' '); }

// A number right-aligned in width (more digits take more columns).
std::string Number(int32_t n, int width) {
    std::string text = std::to_string(n);
    return Blanks(width - static_cast<int>(text.size())) + text;
}

// Counters first..last in width 5.
std::string Counts(const SeasonTotals& totals, int first, int last) {
    std::string text;
    for (int k = first; k <= last; ++k) text += Number(totals[k], 5);
    return text;
}

// "(w-l-t)" and its pad blanks: one for each number below each limit.
std::string RecordText(const SeasonTotals& totals, std::initializer_list<int> limits) {
    std::string text = "(" + std::to_string(totals[Wins]) + "-" + std::to_string(totals[Losses]) + "-" +
                       std::to_string(totals[Ties]) + ")";
    // The pads keep the text at one width. With the limit 10, 12-3-0 gives "(12-3-0)" and two
    // blanks, 10 characters; with 100 and 10, 120-45-2 gets none, one and two blanks, 13
    // characters.
    for (int k = Wins; k <= Ties; ++k)
        for (int limit : limits)
            if (totals[k] < limit) text += ' ';
    return text;
}

// ---- loading the wrestlers ----------------------------------------------------

// Roster entry n's matches of the season; the program ends when his file is
// missing. The report never writes the file, so it is opened for reading.
// A wrestler whose number names no file is listed without matches.
void LoadSeasonOf(int n, SeasonTotals& totals) {
    // Set before the file name is asked for, because CurrentWrestlerFileName takes no argument and
    // goes by the current wrestler.
    CurrentWrestler = static_cast<uint16_t>(n);
    std::string name = CurrentWrestlerFileName();
    ClearSeasonTotals(totals);
    if (name.empty()) {
        // The name comes from the roster, as no file is loaded on this path. Returning before
        // SumSeasonMatches matters: the match table has not been loaded for this wrestler.
        WrestlerName = Roster[n].Name.Text();
        return;
    }
    if (CheckedReset(WrestlerFile, name, 1) != 0) FatalError(PrintableText(name) + " not found");
    uint16_t count = 0;
    LoadWrestlerFile(count);
    SumSeasonMatches(totals);
    CheckedClose(WrestlerFile);
}

// ---- the printed summary -------------------------------------------------------

// The end of the printed summary: the status window closed, the tables
// released, the job handed to the printer.
void EndPrintedSummary() {
    // Shared by the finished and the aborted report, so the window, the tables and the print job
    // are ended in one order on both paths.
    CloseWindow();
    FreeMatchTable();
    FreeRoster();
    PrinterJobTitle("Season Summary");
    EndPrintJob();
}

void PrintWrestlers(SeasonTotals& team) {
    const PrinterCodeSet& codes = ReportCodes();
    for (int n = 1; n <= RosterCount; ++n) {
        if (PrintAborted) return;
        SeasonTotals wrestler;
        LoadSeasonOf(n, wrestler);
        OutLine(SummaryScoredLine(WrestlerName, wrestler));
        OutLine(SummaryAllowedLine(wrestler, PrintedSummary));
        AddSeasonTotals(wrestler, team);
        bool last = n == RosterCount;
        // Bold is switched on with the rule under the last wrestler and stays on for the team's
        // totals; PrintSeasonSummary switches it off after them.
        OutLine(last ? codes.BoldOn + std::string(80, '=') : std::string(80, '-'));
        // Tested after a wrestler's two lines and rule, so his entry is not split. The last
        // wrestler gets no break, which keeps the team's totals below him on the same page.
        if (PageLines > PageLength && !last) {
            OutPageBreak();
            PrintSummaryHeader();
        }
    }
}

// The second page: the team's statistics block under the school's title.
void PrintTeamPage(const SeasonTotals& team) {
    const PrinterCodeSet& codes = ReportCodes();
    std::string school = PrintableText(GetSchoolName());
    if (!school.empty()) OutText(" ");
    OutLine(codes.BoldOn + codes.TitleOn + " " + school + " Season Statistics (Team)" + codes.TitleOff);
    OutBlankLines(2);
    // The block takes 16-bit counters, so the team's sums are limited first. Its match count is
    // the sum of wins, losses and ties.
    MatchStats figures = StatsBlockFigures(team);
    PrintStatsBlock(figures, figures[Wins] + figures[Losses] + figures[Ties]);
}

// ---- the viewed summary ----------------------------------------------------------

// A line of the work file; after a failed write nothing more is written.
bool WorkFileFailed = false;
void WorkLine(const std::string& text) {
    if (!WorkFileFailed && DosWriteLine(ReportFile, text) != 0) WorkFileFailed = true;
}

void WriteWorkFile() {
    SeasonTotals team;
    ClearSeasonTotals(team);
    for (int n = 1; n <= RosterCount && !WorkFileFailed; ++n) {
        SeasonTotals wrestler;
        LoadSeasonOf(n, wrestler);
        WorkLine(SummaryScoredLine(WrestlerName, wrestler));
        WorkLine(SummaryAllowedLine(wrestler, ViewedSummary));
        AddSeasonTotals(wrestler, team);
        // The rule of equal signs sets the last wrestler off from the team's totals; an empty
        // roster gets the totals without a rule above them.
        WorkLine(std::string(76, n == RosterCount ? '=' : '-'));
    }
    WorkLine(SummaryTeamScoredLine(team));
    WorkLine(SummaryTeamAllowedLine(team, ViewedSummary));
    WorkLine(std::string(76, '='));
}

}  // namespace

// ---- the totals ----------------------------------------------------------------

void ClearSeasonTotals(SeasonTotals& totals) { std::fill(std::begin(totals.Counters), std::end(totals.Counters), 0); }

void AddSeasonTotals(const MatchStats& stats, SeasonTotals& totals) {
    for (int k = Wins; k <= Ties; ++k)
        if (stats[k] == 1) ++totals[k];
    for (int k = Takedowns; k <= RidingPointsAgainst; ++k) totals[k] += stats[k];
}

// Adds whole counts, unlike the overload for one match. Under that one's test for exactly 1, a
// wrestler with 7 wins would add nothing to the team's wins.
void AddSeasonTotals(const SeasonTotals& wrestler, SeasonTotals& team) {
    for (int k = Wins; k <= RidingPointsAgainst; ++k) team[k] += wrestler[k];
}

void SumSeasonMatches(SeasonTotals& totals) {
    if (MatchTable == nullptr) return;
    MatchStats one;
    // Slots are used from 1, and the highest index is MatchTableSlots - 1; the smaller bound keeps
    // a larger MatchCount from reading past the table.
    int last = std::min<int>(MatchCount, MatchTableSlots - 1);
    for (int slot = 1; slot <= last; ++slot) {
        if (MatchTable[slot].Season != ActiveSeason) continue;
        BuildMatchStats(slot, one);
        AddSeasonTotals(one, totals);
    }
}

MatchStats StatsBlockFigures(const SeasonTotals& totals) {
    MatchStats figures;
    // Limited before the cast: a total of 40000 becomes 32767, where a bare cast would wrap to
    // -25536.
    for (int k = Wins; k <= RidingPointsAgainst; ++k)
        figures[k] = static_cast<int16_t>(std::clamp<int32_t>(totals[k], std::numeric_limits<int16_t>::min(),
                                                             std::numeric_limits<int16_t>::max()));
    return figures;
}

// ---- the lines -------------------------------------------------------------------

std::string SummaryScoredLine(const std::string& name, const SeasonTotals& totals) {
    return PadRight(PrintableText(name), NameColumns) + Counts(totals, Takedowns, RidingPoints);
}

std::string SummaryAllowedLine(const SeasonTotals& totals, SummaryLayout layout) {
    std::string record = RecordText(totals, {10});
    // The lead, the record and the blanks make 25 columns in both layouts: 2 + 10 + 13 printed, 3
    // + 10 + 12 viewed. The viewed record thus stands one column further right while the counters
    // stay in place.
    std::string line = layout == PrintedSummary ? "  " + record + Blanks(13) : "   " + record + Blanks(12);
    return line + Counts(totals, TakedownsAgainst, RidingPointsAgainst);
}

std::string SummaryTeamScoredLine(const SeasonTotals& team) {
    return TeamLabel + Counts(team, Takedowns, RidingPoints);
}

std::string SummaryTeamAllowedLine(const SeasonTotals& team, SummaryLayout layout) {
    // A team's record takes 13 columns where a wrestler's takes 10, so three blanks fewer follow
    // it: 2 + 13 + 10 or 3 + 13 + 9.
    std::string record = RecordText(team, {100, 10});
    std::string line = layout == PrintedSummary ? "  " + record + Blanks(10) : "   " + record + Blanks(9);
    return line + Counts(team, TakedownsAgainst, RidingPointsAgainst);
}

// ---- the reports ---------------------------------------------------------------------

void PrintSummaryHeader() {
    const PrinterCodeSet& codes = ReportCodes();
    std::string school = PrintableText(GetSchoolName());
    OutText(codes.NormalPrint);
    // The 15 is the length of " Season Summary". A school name of 21 characters makes a title of
    // 36, and 40 - 18 = 22 blanks centre it in 80 columns; a title too long for the line gets no
    // blanks.
    OutText(school.empty() ? Blanks(32) : Blanks(40 - (static_cast<int>(school.size()) + 15) / 2));
    OutLine(codes.BoldOn + codes.TitleOn + school + " Season Summary" + codes.TitleOff);
    OutBlankLines(3);
    OutLine(std::string(80, '='));
    OutLine("Name                                         Scored / Allowed ");
    OutLine(ActiveSeasonHeading("  Record                    TD  Rev  Esc  NF2  NF3 Fall   TF PPts  Pts   RT"));
    // Bold runs from the title through both rules and the headings and ends here, so the
    // wrestlers' lines print in normal weight.
    OutLine(std::string(80, '=') + codes.BoldOff);
}

void PrintSeasonSummary() {
    // These are shared with the output layer and keep their values between reports. A PrintAborted
    // left true would make PrintWrestlers return before the first wrestler.
    PrintAborted = false;
    PrinterFailed = false;
    OutputToFile = false;
    PageLines = 0;
    ShowPrintStatus("Computing Season Summary...");
    SeasonTotals team;
    ClearSeasonTotals(team);
    LoadRoster();
    OutLine("");
    TextAttr = NoticeAttr();
    WriteCentred(5, "Printing Season Summary ...");
    PrintSummaryHeader();
    PrintWrestlers(team);
    // An abort skips the totals and the team page, since the sums would cover just the wrestlers
    // reached so far.
    if (PrintAborted) {
        OutAborted();
        EndPrintedSummary();
        return;
    }
    OutLine(SummaryTeamScoredLine(team));
    OutLine(SummaryTeamAllowedLine(team, PrintedSummary));
    OutLine(std::string(80, '='));
    OutText(ReportCodes().BoldOff);
    PrintFooter();
    PrintTeamPage(team);
    // Tested again because the abort flag may have been set since the first test; the page then
    // ends with the abort trailer in place of the footer.
    if (PrintAborted)
        OutAborted();
    else
        PrintFooter();
    EndPrintedSummary();
}

void ViewSeasonSummary() {
    OpenSavedWindow(1, 1, ScreenCols, ScreenRows);
    FlashNotice("Computing Season Summary ...", NoticeAttr());
    LoadRoster();
    if (CheckedRewrite(ReportFile, WorkFileName, 0) != 0) {
        PressAnyKey(std::string("Error creating ") + WorkFileName);
    } else {
        WorkFileFailed = false;
        WriteWorkFile();
        FreeMatchTable();
        // A failed close counts as a failed write, so the viewer does not open on a file that may
        // be incomplete.
        if (CheckedClose(ReportFile) != 0) WorkFileFailed = true;
        if (WorkFileFailed) {
            PressAnyKey(std::string("Error writing ") + WorkFileName);
        } else {
            // The value returned belongs to LeaveViewerRows, which must follow once the viewer has
            // closed.
            ViewerRows rows = EnterViewerRows();
            std::vector<std::string> headings(std::begin(SummaryViewHeadings), std::end(SummaryViewHeadings));
            headings[1] = ActiveSeasonHeading(headings[1]);
            ViewTextFile(PrintableText(GetSchoolName()) + " Season Summary", headings, WorkFileName);
            LeaveViewerRows(rows);
        }
        // Reached after viewing and after a write error alike, but not when the file could not be
        // created.
        CheckedErase(WorkFileName);
    }
    FreeRoster();
    HideCursor();
    CloseWindow();
    CloseWindow();
}
