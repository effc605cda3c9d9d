// View Reports > Individual Statistics.
#include "reports/statistics_viewer.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>
#include <utility>

#include "database/data_files.h"
#include "database/dialogs.h"
#include "database/roster.h"
#include "errors/io_errors.h"
#include "platform/screen_memory.h"
#include "reports/box_score.h"
#include "reports/individual_stats.h"
#include "reports/output.h"
#include "screen/formatting.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/prompts.h"
#include "screen/windows.h"

namespace {

constexpr int LabelOffset = 8;   // a half's labels stand this far left of its values
constexpr int MovesOffset = 8;   // the scored values stand this far right of them
constexpr int HistoryHeaderLines = 3;
constexpr int FindColumn = 26, AnswerRow = 4, IdLength = 4;

struct Label {
    int Row;
    const char* Text;
};
const Label Labels[] = {
    {7, "Wins  :            % "}, {8, "Losses:            %"},  {9, "Draws :            %"},
    {11, "               Scored  Allowed  +/-"},                {12, "Takedowns    : "},
    {13, "Reversals    : "},      {14, "Escapes      : "},      {15, "Near Falls-2 : "},
    {16, "Near Falls-3 : "},      {17, "Falls        : "},      {18, "Tech. Falls  : "},
    {20, "Penalty Pts. : "},      {21, "Points       : "},      {22, "Riding Time  : "},
};

std::string Glyph(uint8_t ch) { return std::string(1, static_cast<char>(ch)); }

// The last column of the half whose values start at column.
int HalfEnd(int column) { return column < 40 ? 39 : 79; }

// The row of counter k (4..13): a blank row before the penalty points.
int MoveRow(int k) { return k <= TechFalls ? k + 8 : k + 9; }

std::string MoveText(int scored, int allowed) {
    std::string text = FormatInt(scored, 3) + "     " + FormatInt(allowed, 3) + "     ";
    if (scored == allowed) return text + "  E";
    return text + (scored > allowed ? "+" : "-") + FormatInt(std::abs(scored - allowed), 2);
}

// ---- the wrestler shown ----------------------------------------------------------

int Shown = 0;  // the roster entry on the screen

// Load roster entry n; a wrestler whose file cannot be opened shows no matches.
void LoadShown(int n) {
    Shown = n;
    if (!LoadRosterWrestler(n)) {
        ForgetMatches();
        WrestlerName = Roster[n].Name.Text();
    }
}

void TotalMatches(MatchStats& season, MatchStats& career) {
    ClearMatchStats(season);
    ClearMatchStats(career);
    if (MatchTable == nullptr) return;
    MatchStats one;
    for (int slot = 1; slot <= std::min<int>(MatchCount, MatchTableSlots - 1); ++slot) {
        BuildMatchStats(slot, one);
        AddMatchStats(one, career);
        if (MatchTable[slot].Season == ActiveSeason) AddMatchStats(one, season);
    }
}

int MatchesIn(const MatchStats& stats) { return stats[Wins] + stats[Losses] + stats[Ties]; }

// A label and its value, the value cut or padded to fill width columns in all.
void WriteField(int x, int y, const std::string& label, const std::string& value, int width) {
    int room = width - static_cast<int>(label.size());
    WriteAtColour(x, y, label, PromptAttr());
    WriteAtColour(x + static_cast<int>(label.size()), y, PadRight(value, room).substr(0, static_cast<size_t>(room)),
                  DesktopAttr());
}

// Rows 2 and 3: who is shown.
void ShowWrestlerHeader() {
    const RosterEntry& entry = Roster[Shown];
    WriteField(3, 2, "Name: ", PrintableText(WrestlerName), 37);
    WriteField(42, 2, "Wrestler No.: ", PrintableText(entry.IdNumber.Text()), 37);
    WriteField(3, 3, "Season: ", SeasonLabel(ActiveSeason), 37);
    std::string place = IntToText(Shown) + " of " + IntToText(RosterCount);
    if (entry.Active == 0) place += "  (de-activated)";
    WriteField(42, 3, "Roster: ", place, 37);
}

void ShowWrestler() {
    MatchStats season, career;
    TotalMatches(season, career);
    ShowWrestlerHeader();
    TextAttr = DesktopAttr();
    ShowStatsColumn(season, MatchesIn(season), YearToDateColumn);
    ShowStatsColumn(career, MatchesIn(career), LifetimeColumn);
}

// ---- F2: find a wrestler by his number ----------------------------------------------

bool IsIdChar(uint8_t c) { return c > 32 && c <= 126; }

// The number typed into the Find box; "" after Esc.
std::string AskWrestlerNumber() {
    OpenDialog(FindDialog);
    std::string answer;
    ReadTypedAnswer(FindColumn, AnswerRow, IdLength, IsIdChar, answer, true);
    HideCursor();
    CloseWindow();
    return answer;
}

void FindWrestler() {
    std::string id = AskWrestlerNumber();
    if (id.empty()) return;
    int n = FindRosterEntry(id);
    if (n == 0) {
        PressAnyKey(ValidationMessages[2]);  // "That number is not in the current roster."
        return;
    }
    LoadShown(n);
    ShowWrestler();
}

// ---- F9: the wide match history ---------------------------------------------------------

// The history of the wrestler shown, written into TEMP.PRN and read back:
// its three heading lines and one line per match. False when it could not be
// written (the output layer has said so).
bool ReadHistory(std::vector<std::string>& lines) {
    OpenReportFile(DeviceScreen);
    if (ReportFileName.empty()) {
        OutputToFile = false;
        return false;
    }
    WriteWideHistoryHeader();
    for (int slot = 1; slot <= std::min<int>(MatchCount, MatchTableSlots - 1); ++slot) WriteWideHistoryLine(slot);
    CloseReportFile();
    bool ok = !ReportWriteFailed;
    if (ok) {
        ok = ReadReportLines(ReportFileName, lines);
        if (!ok) PressAnyKey("Error reading " + ReportFileName);
        CheckedErase(ReportFileName);
        OutputToFile = false;
        ReportFileName.clear();
    } else {
        FinishReport("", "");  // the file is dropped
    }
    return ok;
}

// The history in the scrolling viewer; Ctrl-B and Enter on a match make the
// box score of its meet. Afterwards the wrestler is loaded again (the box
// score goes through every wrestler's file).
void ShowHistory() {
    std::vector<std::string> lines;
    if (!ReadHistory(lines)) return;
    OpenSavedWindow(1, 1, ScreenCols, ScreenRows);
    HideCursor();
    TextAttr = BodyAttr();
    ClearArea(1, 1, ScreenCols, 1);
    WriteAt(2, 1, "MATCH HISTORY");
    WriteCentred(1, PrintableText(WrestlerName));
    SetUpPagedList(SplitHeadings(std::move(lines), HistoryHeaderLines));
    bool pick = true;
    ShowPagedList(std::max(ScreenRows - 2 - HeaderLines, 1), static_cast<int>(ListLines.size()), DesktopAttr(),
                  pick);
    if (pick) MakeBoxScore(ListLineAt(ListTop));
    ReleasePagedList();
    CloseWindow();
    LoadShown(Shown);
    ShowWrestler();
}

// ---- F10: the roster ---------------------------------------------------------------------

void PickFromRoster() {
    int n = PickRosterEntry("F10");
    if (n == 0) return;
    LoadShown(n);
    ShowWrestler();
}

void NextWrestler() {
    LoadShown(Shown % RosterCount + 1);
    ShowWrestler();
}

void RunViewer() {
    TextAttr = DesktopAttr();
    DrawStatsLabels();
    LoadShown(1);
    ShowWrestler();
    for (;;) {
        HideCursor();
        ReadKeyEx();
        if (!ExtendedKey && KeyChar == KeyEsc) break;
        if (!ExtendedKey) {
            WrongKeyBeep();
            continue;
        }
        switch (KeyCode) {
            case ScanF2: FindWrestler(); break;
            case ScanF5: NextWrestler(); break;
            case ScanF9: ShowHistory(); break;
            case ScanF10: PickFromRoster(); break;
            default: WrongKeyBeep(); break;
        }
    }
    CloseWindow();
}

}  // namespace

void DrawStatsViewer() {
    TextAttr = DesktopAttr();
    OpenFramedWindow(1, 1, ScreenCols, ScreenRows, FrameDouble);
    int separator = ScreenRows - 2, keyRow = ScreenRows - 1;
    DrawBox(1, ScreenCols, 4, 6, 0);
    WriteAt(1, separator, std::string(ScreenCols, static_cast<char>(205)));
    WriteAt(11, 5, "Year-to-Date Statistics");
    WriteAt(51, 5, "Lifetime Statistics");
    for (int row : {4, 6, separator}) {
        WriteAt(1, row, Glyph(204));
        WriteAt(ScreenCols, row, Glyph(185));
    }
    for (int row = 5; row <= ScreenRows - 3; ++row) WriteAt(40, row, Glyph(179));
    WriteAt(40, 4, Glyph(209));
    WriteAt(40, 6, Glyph(216));
    WriteAt(40, separator, Glyph(207));

    TextAttr = KeyLabelAttr();
    ClearArea(2, keyRow, ScreenCols - 1, keyRow);
    WriteAt(4, keyRow, "F2       F5       F9          F10         Esc");
    TextAttr = BodyAttr();
    WriteAt(6, keyRow, "-Find");
    WriteAt(15, keyRow, "-Next");
    WriteAt(24, keyRow, "-History");
    WriteAt(37, keyRow, "-Roster");
    WriteAt(49, keyRow, "-Quit");
    TextAttr = DesktopAttr();
}

void DrawStatsLabels() {
    DrawStatsViewer();
    TextAttr = PromptAttr();
    for (int column : {YearToDateColumn - LabelOffset, LifetimeColumn - LabelOffset})
        for (const Label& label : Labels)
            WriteAt(column, label.Row,
                    label.Row == 16 && HasNewNearFalls(RulesOfSeason(ActiveSeason)) ? "Near Falls-3+: " : label.Text);
}

void ShowStatsColumn(const MatchStats& stats, int count, int column) {
    HideCursor();
    for (int k = Wins; k <= Ties; ++k) {
        std::string percent = count > 0 ? RealToText(static_cast<double>(stats[k]) / count * 100.0, 5, 1) : "  0.0";
        WriteAt(column, 6 + k, FormatInt(stats[k], 3) + "   " + percent);
    }
    // The moves fill their half to its edge, so no figure of the wrestler
    // shown before stays behind, and never reach the dividing line.
    int x = column + MovesOffset, width = HalfEnd(column) - x + 1;
    for (int k = Takedowns; k <= RidingPoints; ++k)
        WriteAt(x, MoveRow(k), PadRight(MoveText(stats[k], stats[k + 10]), width).substr(0, static_cast<size_t>(width)));
}

void ViewIndividualStatistics() {
    if (!LoadRosterOfWrestlers()) return;
    ViewerRows rows = EnterViewerRows();
    RunViewer();
    FreeMatchTable();
    FreeRoster();
    LeaveViewerRows(rows);
    // The menu the viewer was called from writes in its own window again.
    if (CurrentWindow > 0) GotoWindow(CurrentWindow);
    HideCursor();
}
