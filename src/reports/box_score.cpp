// The box score.
#include "reports/box_score.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "database/data_files.h"
#include "database/dialogs.h"
#include "database/roster.h"
#include "errors/io_errors.h"
#include "errors/printer_channel.h"
#include "platform/exit_steps.h"
#include "platform/screen_memory.h"
#include "reports/output.h"
#include "screen/formatting.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/prompts.h"
#include "screen/windows.h"

namespace {

constexpr int DateColumn = 6, DateWidth = 8, SchoolColumn = 15, SchoolWidth = 15;
constexpr int ViewerLineBytes = ListLineMax + 1;  // a counted string of 140 characters
constexpr int BoxHeaderLines = 2;

const char* const ResultWords[4] = {"     ", "Win  ", "Loss ", "Draw "};
const char* const DecisionWords[10] = {"     ", "Dec  ", "MD   ", "TF   ", "     ",
                                       "Fall ", "For  ", "Def  ", "Disq ", "SD   "};

std::string Blanks(int n) { return std::string(static_cast<size_t>(std::max(n, 0)), ' '); }

// A stored text as the history line shows it: control bytes as blanks, cut
// or padded to width.
std::string AsListed(const std::string& text, int width) {
    return PadRight(PrintableText(text).substr(0, static_cast<size_t>(width)), width);
}

// A number left-aligned in 2 columns.
std::string Left2(int n) { return PadRight(IntToText(n), 2); }

// "s-a " of one pair of moves.
std::string Pair(int scored, int allowed) { return FormatInt(scored, 2) + "-" + Left2(allowed) + " "; }

std::string ResultWord(uint8_t result) { return result < 4 ? ResultWords[result] : Blanks(5); }
std::string DecisionWord(uint8_t decision) { return decision < 10 ? DecisionWords[decision] : Blanks(5); }

// The score with the higher points first, or the time of a fall or
// technical fall; 5 characters.
std::string ScoreOrTime(const MatchRecord& m) {
    switch (m.Decision) {
        case DecisionPoints:
        case DecisionMajor:
        case DecisionDraw:
        case DecisionSuperior: {
            int high = std::max(m.PointsScored, m.PointsAllowed), low = std::min(m.PointsScored, m.PointsAllowed);
            return FormatInt(high, 2) + "-" + Left2(low);
        }
        case DecisionTechFall:
        case DecisionFall: {
            int t = std::max<int>(m.FallTime, 0);
            return FormatInt(t / 100, 2) + ":" + (t % 100 < 10 ? "0" : "") + IntToText(t % 100);
        }
        default: return Blanks(5);
    }
}

void WriteLines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) WriteReportLine(line);
}

// Roster entry n's matches of the meet into the report file and the totals;
// the program ends when his file is missing. Returns the lines written.
// A wrestler whose number names no file has no matches in it.
int WriteWrestlerMatches(int n, const MeetKey& meet, MatchStats& totals) {
    CurrentWrestler = static_cast<uint16_t>(n);
    std::string name = CurrentWrestlerFileName();
    if (name.empty()) return 0;
    if (CheckedReset(WrestlerFile, name, 1) != 0) RunError(DosFileNotFound);
    uint16_t count = 0;
    LoadWrestlerFile(count);
    int lines = 0;
    MatchStats one;
    for (int slot = 1; slot <= std::min<int>(MatchCount, MatchTableSlots - 1); ++slot) {
        if (!InMeet(MatchTable[slot], meet)) continue;
        BuildMatchStats(slot, one);
        AddMatchStats(one, totals);
        WriteLines(BoxScoreMatchLines(WrestlerName, MatchTable[slot], MatchTableExtras[slot]));
        lines += 3;
    }
    CheckedClose(WrestlerFile);
    return lines;
}

// Row 1 of the report screen: "BOX SCORE" and the meet.
void ShowMeetTitle(const MeetKey& meet) {
    TextAttr = BodyAttr();
    ClearArea(1, 1, ScreenCols, 1);
    ClearArea(1, ScreenRows, ScreenCols, ScreenRows);
    WriteAt(2, 1, "BOX SCORE");
    WriteCentred(1, meet.Date + " Versus " + TrimText(meet.School));
}

// The report file: the title block (printed box scores only), the heading,
// every match of the meet of the roster's wrestlers in roster order, and the
// totals. Returns the lines the viewer's copy is sized for (the matches and
// the totals).
uint16_t WriteBoxScore(const MeetKey& meet, bool dashedRule) {
    if (OutputDevice == DevicePrinter) WriteLines(BoxScoreTitle(meet));
    WriteLines(BoxScoreHeading(dashedRule, meet.Date));
    HeaderLines = BoxHeaderLines;
    MatchStats totals;
    ClearMatchStats(totals);
    uint16_t lines = 0;
    for (int n = 1; Roster != nullptr && n <= RosterCount; ++n)
        lines = static_cast<uint16_t>(lines + WriteWrestlerMatches(n, meet, totals));
    WriteLines(BoxScoreTotals(totals));
    return static_cast<uint16_t>(lines + 5);
}

// The report file into the viewer: its first lines as the fixed headings,
// the rest as the body.
void ShowReportFile() {
    std::vector<std::string> lines;
    if (!ReadReportLines(ReportFileName, lines)) {
        PressAnyKey("Error reading " + ReportFileName);
        return;
    }
    SetUpPagedList(SplitHeadings(std::move(lines), BoxHeaderLines));
    int total = static_cast<int>(ListLines.size());
    bool pick = false;
    ShowPagedList(std::min(total, ScreenRows - 4), total, DesktopAttr(), pick);
    HideCursor();
}

// The report file finished by its device: shown and deleted, printed (and
// deleted), or kept; a report that was not written completely, or is not to
// be shown, is dropped.
void FinishBoxScore(bool show) {
    CloseReportFile();
    if (ReportWriteFailed) {
        FinishReport("", "");  // the file is erased
        return;
    }
    if (show && OutputDevice == DevicePrinter) {
        FlashNotice(" Printing Box Score... ", NoticeAttr());
        PrintReportFile("Box Score");
        CloseWindow();
        return;
    }
    if (show && OutputDevice == DeviceScreen) ShowReportFile();
    if (OutputDevice != DeviceFile) CheckedErase(ReportFileName);
}

}  // namespace

MeetKey MeetOfLine(const std::string& line) {
    std::string padded = PadRight(line, SchoolColumn + SchoolWidth);
    return {padded.substr(DateColumn - 1, DateWidth), padded.substr(SchoolColumn - 1, SchoolWidth)};
}

bool InMeet(const MatchRecord& match, const MeetKey& meet) {
    return AsListed(match.MatchDate.Text(), DateWidth) == meet.Date &&
           UpperCase(AsListed(match.School.Text(), SchoolWidth)) == UpperCase(meet.School);
}

std::vector<std::string> BoxScoreTitle(const MeetKey& meet) {
    std::string school = TrimText(meet.School);
    return {Blanks(35) + "BOX SCORE", "",
            Blanks(40 - (static_cast<int>(school.size()) + 16) / 2) + meet.Date + " Versus " + school, "",
            std::string(80, '=')};
}

std::vector<std::string> BoxScoreHeading(bool dashedRule, const std::string& date) {
    std::string moves = Blanks(24) + "                      TD    Rev   Esc   NF2   NF3   PPt";
    if (date.size() == 8) {
        int month = StrToInt(date.substr(0, 2)), year = StrToInt(date.substr(6, 2));
        moves = NearFall3Heading(moves, RulesOfSeason(month >= 7 ? year : (year + 99) % 100));
    }
    return {moves,
            std::string(" Name                   ") + " Wt. WLD  By   Sc/Tm  S-A   S-A   S-A   S-A   S-A   S-A",
            std::string(80, dashedRule ? '-' : '=')};
}

std::vector<std::string> BoxScoreMatchLines(const std::string& wrestler, const MatchRecord& m,
                                            const ExtraNearFalls& extras) {
    const ScoringRules& rules = RulesOfSeason(m.Season);
    std::string line = "   " + AsListed(m.Opponent.Text(), 15) + Blanks(7) +
                       PadRight(PrintableText(m.Weight.Text()).substr(0, 3), 4) + ResultWord(m.Result) +
                       DecisionWord(m.Decision) + ScoreOrTime(m) + " ";
    line += Pair(m.TakedownsScored, m.TakedownsAllowed) + Pair(m.ReversalsScored, m.ReversalsAllowed) +
            Pair(m.EscapesScored, m.EscapesAllowed) + Pair(m.NearFall2Scored, m.NearFall2Allowed) +
            Pair(NearFall3PlusCount(m, extras, rules, MatchSide::Ours), NearFall3PlusCount(m, extras, rules, MatchSide::Theirs)) +
            Pair(m.PenaltyScored, m.PenaltyAllowed);
    return {" " + PrintableText(wrestler) + " vs.", line, std::string(80, '-')};
}

std::vector<std::string> BoxScoreTotals(const MatchStats& t) {
    std::string line = " TOTALS" + Blanks(18) + "Record " + FormatInt(t[Wins], 2) + "-" + IntToText(t[Losses]) +
                       "-" + Left2(t[Ties]) + (t[Losses] < 10 ? " " : "") + Blanks(5);
    for (int k = Takedowns; k <= NearFalls3; ++k) line += Pair(t[k], t[k + 10]);
    line += FormatInt(t[PenaltyPoints], 2) + "-" + IntToText(t[PenaltyPointsAgainst]);
    return {"", "", std::string(80, '='), line, std::string(80, '=')};
}

void MakeBoxScore(const std::string& line) {
    MeetKey meet = MeetOfLine(line);
    SelectOutputDevice();
    bool dashedRule = !ExtendedKey && KeyChar == '1';
    if (ReportFileName.empty()) {  // Esc, or the report file could not be opened
        OutputToFile = false;
        return;
    }
    OpenSavedWindow(1, 1, ScreenCols, ScreenRows);
    TextAttr = NoticeAttr();
    if (OutputDevice == DeviceScreen) ShowMeetTitle(meet);
    FlashNotice("Computing Box Score...", NoticeAttr());
    uint16_t lines = WriteBoxScore(meet, dashedRule);
    FreeMatchTable();

    bool enough = static_cast<int64_t>(HeapBudget) - 1024 >= static_cast<int64_t>(lines) * ViewerLineBytes;
    if (!enough) {
        FlashNotice("Not enough memory...press any key", NoticeAttr());
        ReadKeyEx();
        CloseWindow();
    }
    FinishBoxScore(enough);
    ReleasePagedList();
    OutputToFile = false;
    ReportFileName.clear();
    SetRegion(1, 1, ScreenCols, ScreenRows);
    CloseWindow();
    CloseWindow();
}
