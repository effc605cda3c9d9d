// Individual statistics and match histories.
#include "reports/individual_stats.h"

#include <cstdlib>
#include <vector>

#include "database/data_files.h"
#include "database/dialogs.h"
#include "database/roster.h"
#include "errors/io_errors.h"
#include "forms/help_file.h"
#include "platform/clock.h"
#include "reports/output.h"
#include "screen/formatting.h"
#include "screen/menus.h"
#include "screen/palettes.h"
#include "screen/prompts.h"
#include "screen/windows.h"

namespace {

constexpr int StatsHelpPage = 24;
constexpr int HistoryHelpPage = 26;
constexpr int LinePause = 10;  // ms before each line of the statistics block
// Must equal the number of lines PrintHistoryLine writes for a match; the page test in
// PrintMatchHistories relies on it to keep an entry whole.
constexpr int HistoryEntryLines = 3;

// The values are the item numbers of PrintHistoryMenu: the choice goes straight to HistorySlots as
// its scope, so menu order and enum must change together.
enum HistoryScope { EntireCareer = 1, CurrentSeasonOnly = 2 };

// Item order follows WrestlerScope: ChooseWrestlers compares the item number with AllWrestlers and
// OneWrestler.
MenuDef WrestlersMenu{30, 11, 0, 0, "SELECT WRESTLERS", "Enter  Esc=Exit  F1=Help",
                      {"All Wrestlers", "One Wrestler"}};

const char* const RecordLabels[3] = {"  Wins  : ", "  Losses: ", "  Draws : "};
// Labels of counters 4..13, 20 characters each.
const char* const MoveLabels[10] = {
    "         Takedowns: ", "         Reversals: ", "           Escapes: ", "  Near Falls (2pt): ",
    "  Near Falls (3pt): ", "             Falls: ", "   Technical Falls: ", "    Penalty Points: ",
    "            Points: ", "       Riding Time: "};

// A negative count gives an empty text; cast to size_t unclamped it would become a huge length.
std::string Blanks(int n) { return std::string(static_cast<size_t>(std::max(n, 0)), ' '); }

// A stored text in its column: control bytes as blanks, cut or padded to width.
std::string Column(const std::string& text, int width) {
    return PadRight(PrintableText(text).substr(0, static_cast<size_t>(width)), width);
}

// Without a table, or for a slot outside it, the answer is a shared empty record, so callers need
// no null test. A reference into the table must not be kept past FreeMatchTable or the next
// wrestler's load.
const MatchRecord& Match(int slot) {
    static const MatchRecord none{};
    if (MatchTable == nullptr || slot < 0 || slot >= MatchTableSlots) return none;
    return MatchTable[slot];
}

// An empty abbreviation becomes three blanks, so the outcome after it stays in its column.
std::string ResultMark(uint8_t result) {
    std::string mark = MatchResultAbbrev(result);
    return mark.empty() ? "   " : mark;
}

bool HasComment(const MatchRecord& m) { return !TrimText(m.Comment.Text()).empty(); }

// A menu of choices with help; the item chosen, or 0 after Esc.
int ChooseFromMenu(MenuDef& menu, int helpPage) {
    // F1 shows the help page and returns to the same menu, which stays open until an item or Esc
    // ends the loop.
    SetMenu(menu, MenuAttr(), FrameDoubleSingle);
    int choice;
    for (;;) {
        choice = MenuSelect();
        if (choice != MenuHelpChoice) break;
        ShowHelpPage(helpPage);
    }
    CloseWindow();
    return choice;
}

// The matches of the wrestler loaded last that a history shows.
std::vector<int> HistorySlots(int scope) {
    // Slots count from 1, as slot 0 is the wrestler's first record and no match. The slot numbers
    // themselves are returned, so a season-only history keeps career numbering: if his season
    // begins with match 15, its first entry is printed as 15.
    std::vector<int> slots;
    for (int slot = 1; slot <= MatchCount; ++slot)
        if (scope == EntireCareer || Match(slot).Season == ActiveSeason) slots.push_back(slot);
    return slots;
}

// One pass fills both totals: each match goes into career, and also into season when its Season is
// ActiveSeason. Both are cleared first because AddMatchStats accumulates.
void TotalMatches(MatchStats& season, MatchStats& career) {
    ClearMatchStats(season);
    ClearMatchStats(career);
    MatchStats one;
    for (int slot = 1; slot <= MatchCount; ++slot) {
        BuildMatchStats(slot, one);
        AddMatchStats(one, career);
        if (Match(slot).Season == ActiveSeason) AddMatchStats(one, season);
    }
}

// The divisor for the percentages comes from the same three counters they are computed from, not
// from MatchCount, so they add up to 100 apart from rounding.
int MatchesIn(const MatchStats& stats) { return stats[Wins] + stats[Losses] + stats[Ties]; }

// The title of a print job of the report: the report's name, followed by the
// wrestler's when the report is one wrestler's.
std::string JobTitle(const std::string& report, int wrestlers, int first) {
    // Reads the roster, so it has to run before EndReport releases it; the reports build the title
    // before they choose the device.
    if (wrestlers != OneWrestler || first < 1 || first > RosterCount) return report;
    return report + " " + Roster[first].Name.Text();
}

// The report's end: the report file finished by its device, the tables released.
void EndReport(const std::string& title, const std::string& jobTitle) {
    // Both reports end here, after an aborted device choice too, so the tables are released on
    // either path. The titles are finished strings by now and do not depend on the roster.
    FreeMatchTable();
    FinishReport(title, title, jobTitle);
    FreeRoster();
}

}  // namespace

// ---- the bodies ------------------------------------------------------------------

void PrintStatsBlock(const MatchStats& stats, int count) {
    const PrinterCodeSet& codes = ReportCodes();
    for (int k = Wins; k <= Ties; ++k) {
        Delay(LinePause);
        OutText(codes.BoldOn + RecordLabels[k - 1] + codes.BoldOff);
        OutText(FormatInt(stats[k], 3) + "   ");
        // 7 wins in 9 matches print as " 77.8%". With no matches the fixed text stands in for a
        // division by zero.
        if (count > 0)
            OutLine(RealToText(static_cast<double>(stats[k]) / count * 100.0, 5, 1) + "%");
        else
            OutLine("  0.0%");
    }
    OutBlankLines(2);
    OutLine(codes.BoldOn + "                   Scored  Allowed   +/-");
    OutLine("  --------------------------------------" + codes.BoldOff);
    for (int k = Takedowns; k <= RidingPoints; ++k) {
        Delay(LinePause);
        // The allowed counter of a move lies 10 after its scored one: 4..13 are scored, 14..23
        // allowed. Adding a move means shifting this offset and MoveLabels together.
        int scored = stats[k], allowed = stats[k + 10];
        OutText(codes.BoldOn);
        if (k == PenaltyPoints) OutLine("");
        // The label follows the rules of the active season, in the lifetime block as well. Both
        // texts are 20 characters, so the numbers stay aligned.
        bool threePlus = k == NearFalls3 && HasNewNearFalls(RulesOfSeason(ActiveSeason));
        OutText(threePlus ? " Near Falls (3pt+): " : MoveLabels[k - Takedowns]);
        OutText(codes.BoldOff + FormatInt(scored, 3) + "    " + FormatInt(allowed, 3) + "       ");
        // The sign is written apart from the difference: 12 scored and 9 allowed give "+ 3", 9 and
        // 12 give "- 3", and equal counts give only "  E".
        OutText(allowed < scored ? "+" : allowed == scored ? "  E" : "-");
        OutLine(allowed == scored ? "" : FormatInt(std::abs(scored - allowed), 2));
    }
    OutLine("");
}

void PrintHistoryHeader() {
    const PrinterCodeSet& codes = ReportCodes();
    OutLine(codes.NormalPrint + codes.BoldOn + "Name: " + codes.BoldOff + PrintableText(WrestlerName));
    OutBlankLines(2);
    // Bold is switched on here and off only after the second rule of "=", so the whole heading
    // between them is bold; without that last code the matches would be bold too.
    OutLine(Blanks(33) + codes.BoldOn + codes.TitleOn + "MATCH HISTORY" + codes.TitleOff);
    OutBlankLines(2);
    OutLine(std::string(80, '='));
    OutLine(Blanks(70) + "W");
    OutLine(Blanks(49) + "-- Scored/Allowed -- L");
    OutText("No. Date     School          Opponent        Wt. TD Rv Es N2 N3 PP RT T Outcome");
    OutLine("");
    OutLine(std::string(80, '=') + codes.BoldOff);
}

std::string MatchOutcome(const MatchRecord& m) {
    int s = m.PointsScored, a = m.PointsAllowed;
    switch (m.Decision) {
        case DecisionPoints:
        case DecisionMajor:
        case DecisionDraw:
        case DecisionSuperior: {
            // The winner's points come first: a win scored 7, allowed 3 gives " 7-3", and a loss
            // scored 3, allowed 8 gives " 8-3". A draw takes the second form, where the order
            // makes no difference once the scores are equal.
            std::string text = m.Result == ResultWon ? FormatInt(s, 2) + "-" + IntToText(a)
                                                     : FormatInt(a, 2) + "-" + IntToText(s);
            text += m.Decision == DecisionMajor ? " MD" : m.Decision == DecisionSuperior ? " SD" : "   ";
            if (a < 10) text += " ";
            return text;
        }
        case DecisionFall:
        case DecisionTechFall: {
            // FallTime holds minutes * 100 + seconds, so 145 is shown as 1:45 and 205 as 2:05, the
            // seconds padded to two digits. A negative time counts as 0.
            int t = std::max<int>(m.FallTime, 0);
            std::string seconds = IntToText(t % 100);
            if (t % 100 < 10) seconds = "0" + seconds;
            return (m.Decision == DecisionFall ? " F-" : "TF-") + IntToText(t / 100) + ":" + seconds + " ";
        }
        case DecisionDisq: return "DISQ    ";
        case DecisionForfeit: return "FORFEIT ";
        case DecisionDefault: return "DEFAULT ";
        // An unknown or unset decision still fills the eight characters of the column.
        default: return Blanks(8);
    }
}

void PrintHistoryLine(int slot) {
    const MatchRecord& m = Match(slot);
    // The columns up to the weight take 48 characters, seven counts take 21, the result 3 and the
    // outcome 8, which together fill the 80 of the heading's rules. Widening one column means
    // narrowing another and changing the heading.
    std::string line = FormatInt(slot, 3) + " " + Column(m.MatchDate.Text(), 8) + " " +
                       Column(m.School.Text(), 15) + " " + Column(m.Opponent.Text(), 15) + " " +
                       Column(m.Weight.Text(), 3);
    for (int count : {int{m.TakedownsScored}, int{m.ReversalsScored}, int{m.EscapesScored},
                      int{m.NearFall2Scored}, ShownNearFalls3(slot, MatchSide::Ours), int{m.PenaltyScored},
                      int{m.RidingScored}})
        line += FormatInt(count, 3);
    OutLine(line + ResultMark(m.Result) + MatchOutcome(m));

    // Both forms are 48 characters wide (13 for the label and 35 for the comment), which puts each
    // allowed count right under its scored count. A longer comment is cut here; the wide history
    // prints it whole.
    line = HasComment(m) ? "    Comment: " + Column(m.Comment.Text(), 35) : Blanks(48);
    for (int count : {int{m.TakedownsAllowed}, int{m.ReversalsAllowed}, int{m.EscapesAllowed},
                      int{m.NearFall2Allowed}, ShownNearFalls3(slot, MatchSide::Theirs), int{m.PenaltyAllowed},
                      int{m.RidingAllowed}})
        line += FormatInt(count, 3);
    OutLine(line);
    OutLine(std::string(80, '-'));
}

void WriteWideHistoryHeader() {
    WriteReportLine(Blanks(92) + "W");
    WriteReportLine(ActiveSeasonHeading(Blanks(51) + "TD    Rev   Esc   NF2   NF3   PPt   RT   L"));
    WriteReportLine(" No. Date     School          Opponent        Wt.  S-A   S-A   S-A   S-A   S-A   S-A   S-A  T Score"
                    "    Comment");
    // Must match the number of heading lines written above.
    HeaderLines = 3;
}

void WriteWideHistoryLine(int slot) {
    const MatchRecord& m = Match(slot);
    std::string line = " " + FormatInt(slot, 3) + " " + Column(m.MatchDate.Text(), 8) + " " +
                       Column(m.School.Text(), 15) + " " + Column(m.Opponent.Text(), 15) + " " +
                       Column(m.Weight.Text(), 3);
    const std::pair<int, int> pairs[] = {
        {m.TakedownsScored, m.TakedownsAllowed}, {m.ReversalsScored, m.ReversalsAllowed},
        {m.EscapesScored, m.EscapesAllowed},     {m.NearFall2Scored, m.NearFall2Allowed},
        {ShownNearFalls3(slot, MatchSide::Ours), ShownNearFalls3(slot, MatchSide::Theirs)},
        {m.PenaltyScored, m.PenaltyAllowed},
        {m.RidingScored, m.RidingAllowed}};
    // Each pair takes six characters while both counts stay below 100: 3 and 12 give "  3-12", 3
    // and 4 give "  3-4 ". The blank after a one-digit allowed count keeps the next pair in place.
    for (const auto& [scored, allowed] : pairs)
        line += " " + FormatInt(scored, 2) + "-" + IntToText(allowed) + (allowed < 10 ? " " : "");
    // The comment stands last because it is neither cut nor padded, so its length cannot shift
    // another column.
    line += ResultMark(m.Result) + MatchOutcome(m) + " " + PrintableText(m.Comment.Text());
    WriteReportLine(line);
}

// ---- the reports -------------------------------------------------------------------

int ChooseWrestlers(int helpPage, int& first, int& last) {
    // After a nonzero answer the roster stays loaded and the caller must release it, as the
    // reports do through EndReport.
    if (!LoadRosterOfWrestlers()) return 0;
    int scope = ChooseFromMenu(WrestlersMenu, helpPage);
    if (scope == AllWrestlers) {
        first = 1;
        last = RosterCount;
        return AllWrestlers;
    }
    // Esc in the menu and no pick on the roster both end as n = 0 and share one exit that releases
    // the roster.
    int n = scope == OneWrestler ? PickRosterEntry("") : 0;
    if (n == 0) {
        FreeRoster();
        return 0;
    }
    first = last = n;
    return OneWrestler;
}

bool LoadRosterWrestler(int n) {
    // Set first, since the file name and number calls below take no argument and work on the
    // current wrestler. It stays changed when the load fails.
    CurrentWrestler = static_cast<uint16_t>(n);
    std::string name = CurrentWrestlerFileName();
    if (name.empty()) {
        PressAnyKey(UnusableNumberText(CurrentNumber()));
        return false;
    }
    // On failure the user sees the message and the report loops go on with the next entry.
    if (CheckedReset(WrestlerFile, name, 1) != 0) {
        PressAnyKey("File " + PrintableText(name) + " not found");
        return false;
    }
    int count = 0;
    LoadWrestlerFile(count);
    // The file can be closed at once because the report bodies work from MatchTable in memory.
    CheckedClose(WrestlerFile);
    return true;
}

void PrintWrestlerStatistics() {
    const PrinterCodeSet& codes = ReportCodes();
    MatchStats season, career;
    TotalMatches(season, career);
    OutLine(codes.NormalPrint + codes.BoldOn + "Name: " + codes.BoldOff + PrintableText(WrestlerName));
    OutBlankLines(2);
    OutLine(Blanks(29) + codes.BoldOn + codes.TitleOn + "INDIVIDUAL STATISTICS" + codes.TitleOff +
            codes.BoldOff);
    OutBlankLines(2);
    OutLine(codes.BoldOn + "Year-to-Date Statistics (" + SeasonLabel(ActiveSeason) + ")" + codes.BoldOff);
    OutLine("");
    // Each block is divided by its own total: 8 wins in 10 this season show 80.0% even if the
    // career's 20 in 40 show 50.0%.
    PrintStatsBlock(season, MatchesIn(season));
    OutLine(codes.BoldOn + "Lifetime Statistics" + codes.BoldOff);
    OutLine("");
    PrintStatsBlock(career, MatchesIn(career));
}

void PrintIndividualStatistics() {
    int first = 0, last = 0;
    int wrestlers = ChooseWrestlers(StatsHelpPage, first, last);
    if (wrestlers == 0) return;
    const std::string job = JobTitle("Individual Statistics", wrestlers, first);
    SelectOutputDevice();
    if (PrintAborted) {
        EndReport("Individual Statistics", job);
        return;
    }
    FlashNotice("Computing Individual Statistics...", NoticeAttr());
    PageLines = 0;
    // The page break comes before every page but the first, and only once a wrestler has loaded.
    // Unreadable files therefore leave no empty page, and none follows the last wrestler.
    bool pageUsed = false;
    for (int n = first; n <= last && !PrintAborted; ++n) {
        if (!LoadRosterWrestler(n)) continue;
        if (pageUsed) OutPageBreak();
        PrintWrestlerStatistics();
        pageUsed = true;
    }
    CloseWindow();
    EndReport("Individual Statistics", job);
}

void PrintMatchHistories() {
    // Asked before the roster is loaded, so Esc here has nothing to release.
    int scope = ChooseFromMenu(PrintHistoryMenu, HistoryHelpPage);
    if (scope == 0) return;
    int first = 0, last = 0;
    int wrestlers = ChooseWrestlers(HistoryHelpPage, first, last);
    if (wrestlers == 0) return;
    const std::string job = JobTitle("Match Histories", wrestlers, first);
    SelectOutputDevice();
    if (PrintAborted) {
        EndReport("Match Histories", job);
        return;
    }
    FlashNotice("Computing Match Histories...", NoticeAttr());
    PageLines = 0;
    bool pageUsed = false;
    for (int n = first; n <= last && !PrintAborted; ++n) {
        if (!LoadRosterWrestler(n)) continue;
        std::vector<int> slots = HistorySlots(scope);
        // All wrestlers: only those with matches to show get a page.
        if (slots.empty() && wrestlers == AllWrestlers) continue;
        if (pageUsed) OutPageBreak();
        pageUsed = true;
        PrintHistoryHeader();
        for (int slot : slots) {
            // An entry starts only if all its lines fit: with a PageLength of 60 it still fits
            // after 57 lines, while after 58 it moves to a new page under a repeated heading.
            if (PageLines + HistoryEntryLines > PageLength) {
                OutPageBreak();
                PrintHistoryHeader();
            }
            PrintHistoryLine(slot);
        }
    }
    // Reached with no page when all files failed to load, no wrestler had a match in scope, or the
    // run was aborted before the first page. One chosen wrestler without matches still gets his
    // heading.
    if (!pageUsed) OutLine("No matches to print.");
    CloseWindow();
    EndReport("Match Histories", job);
}
