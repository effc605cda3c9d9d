// Dual Meets and Opponents.
#include "reports/meet_reports.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "database/data_files.h"
#include "database/roster.h"
#include "database/setup_file.h"
#include "errors/io_errors.h"
#include "reports/individual_stats.h"
#include "reports/output.h"
#include "screen/formatting.h"
#include "screen/palettes.h"
#include "screen/prompts.h"
#include "screen/windows.h"

// Builds two wrestling reports, the season's meets and a wrestler's opponents, and either shows
// them in a viewer or prints them page by page. Wrestlers are loaded one at a time into the shared
// MatchTable, MatchCount and WrestlerName, so what is needed from one is copied or printed before
// the next load. SeasonMeets joins the whole roster's matches with the stored meets, while
// LoadedOpponents groups the matches of the wrestler loaded last. The same line builders serve
// both outputs: the viewed body goes through a work file, the printed one through OutLine with
// PageLines deciding the breaks. The roster must be loaded before any of this and is freed at the
// end.
const char* const DualMeetHeading = "Date     School         Bouts  W-L-D     Score  Result";
const char* const OpponentHeadings[2] = {"School          Opponent      Bouts  W-L-D",
                                         "                Date     Season Wt.   Outcome"};

namespace {

constexpr int OpponentsHelpPage = 53;
constexpr int ViewRule = 76, PrintRule = 80;
const char* const WorkFileName = "Output.XXX";
const char* const NoneLine = "None.";
const char* const OtherMeetsTitle = "Other meets";

// A negative count gives no blanks; cast to size_t unclamped, it would ask for a huge string.
std::string Blanks(int n) { return std::string(static_cast<size_t>(std::max(n, 0)), ' '); }

// A text in its column: control bytes as blanks, cut or padded to width.
void AppendColumn(std::string& line, std::string_view text, int width) {
    // Width must not be negative, because it is cast to size_t here and again for the padding.
    size_t n = std::min(text.size(), static_cast<size_t>(width));
    // The cast to uint8_t keeps characters above 127: as signed chars they would be negative,
    // compare below 32 and turn into blanks.
    for (size_t i = 0; i < n; ++i) line.push_back(static_cast<uint8_t>(text[i]) < 32 ? ' ' : text[i]);
    line.append(static_cast<size_t>(width) - n, ' ');
}

std::string Column(const std::string& text, int width) {
    std::string line;
    AppendColumn(line, text, width);
    return line;
}

template <int N>
std::string_view Stored(const CountedString<N>& text) {
    // The stored length is capped at N so that a bad length in a record cannot read past Chars.
    // The view points into the record itself and must not outlive it.
    return std::string_view(text.Chars, std::min<size_t>(text.Length, N));
}

// A number right-aligned in width (more digits take more columns).
std::string Number(int n, int width) {
    std::string text = std::to_string(n);
    // Number(7, 3) gives two blanks and "7"; Number(1234, 3) asks for -1 blanks, gets none and
    // returns all four digits.
    return Blanks(width - static_cast<int>(text.size())) + text;
}

std::string TrimmedRight(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::string Record(int won, int lost, int drawn) {
    return std::to_string(won) + "-" + std::to_string(lost) + "-" + std::to_string(drawn);
}

// The mark beside a meet's name: inferred from the bouts alone, or stored
// with a bout whose match is gone.
const char InferredMark = '*', GoneMark = '!';
const char* const InferredLegend = "* from the bouts alone: no meet stored";
const char* const GoneLegend = "! a bout's match was deleted: it counts nothing";

char MarkOf(const Meet& meet) {
    // Inferred is tested first, so an inferred meet shows * even when it also has gone bouts; a
    // meet shows one mark at the most.
    if (meet.Source == MeetSource::Inferred) return InferredMark;
    return meet.GoneBouts > 0 ? GoneMark : ' ';
}

// The name column: a dual's school, an event's name; an inferred event of
// several schools says how many (they follow its bouts).
std::string NameColumn(const Meet& meet) {
    if (meet.SchoolsMet > 1) return std::to_string(meet.SchoolsMet) + " schools";
    return MeetName(meet);
}

// Date, name, mark and bouts: the columns both kinds of meet begin with.
std::string MeetColumns(const Meet& meet) {
    // The columns add up to 38 characters: 8 date, 1 blank, 15 name, 1 mark, 3 bouts, 2 blanks, 8
    // record. The team's losses are the bouts the opponents won.
    return Column(meet.Date, 8) + " " + Column(NameColumn(meet), 15) + MarkOf(meet) + Number(meet.Matches, 3) + "  " +
           PadRight(Record(meet.Team.MatchesWon, meet.Opponents.MatchesWon, meet.Draws), 8);
}

// Team points as a coach writes them: "145.5", "140".
std::string PointsText(double points) {
    char text[32];
    // %g drops trailing zeros and a bare decimal point, which a fixed number of decimals would
    // keep.
    std::snprintf(text, sizeof text, "%.10g", points);
    return text;
}

std::string PlaceText(int place) {
    // The last two digits decide first, since 11 to 13 take "th" in every hundred: 112 gives 12
    // and "112th", while 122 gives 22 and falls through to its last digit, "122nd".
    int tens = place % 100;
    const char* suffix = tens >= 11 && tens <= 13 ? "th" : place % 10 == 1 ? "st" : place % 10 == 2 ? "nd" : place % 10 == 3 ? "rd" : "th";
    return std::to_string(place) + suffix;
}

// What follows an event's bouts: a tournament's place and points, or the
// schools met when their names are longer than the column.
std::string EventNote(const Meet& meet) {
    // A stored event uses only its place and points, each left out when it is not there: "3rd
    // place, 145.5 points", "3rd place" or nothing. It never falls back to the school names below.
    if (meet.Source == MeetSource::Stored) {
        std::string note = meet.Place > 0 ? PlaceText(meet.Place) + " place" : "";
        if (meet.Points) note += (note.empty() ? "" : ", ") + PointsText(*meet.Points) + " points";
        return note;
    }
    return meet.SchoolsMet > 1 ? meet.Event : "";
}

// The marks' legend, for the marks the meets show.
std::vector<std::string> Legend(const std::vector<Meet>& meets) {
    bool inferred = false, gone = false;
    for (const Meet& meet : meets) {
        inferred = inferred || MarkOf(meet) == InferredMark;
        gone = gone || MarkOf(meet) == GoneMark;
    }
    std::vector<std::string> lines;
    // The blank line comes only with a mark, so a report without marks gets an empty legend.
    // Callers rely on the size: 0, 2 or 3 lines.
    if (inferred || gone) lines.push_back("");
    if (inferred) lines.push_back(InferredLegend);
    if (gone) lines.push_back(GoneLegend);
    return lines;
}

std::string SchoolTitle(const std::string& what) {
    std::string school = PrintableText(GetSchoolName());
    // Without a school name the title stands alone, with no blank in front.
    return school.empty() ? what : school + " " + what;
}

// ---- the work file of the viewed reports -------------------------------------------

// The body written into the work file and shown under title and headings; a
// message when the file cannot be written or read.
void ViewBody(const std::string& title, const std::vector<std::string>& headings,
              const std::vector<std::string>& body) {
    // When the file cannot be created there is nothing to close or erase, so this return skips
    // both.
    if (CheckedRewrite(ReportFile, WorkFileName, 0) != 0) {
        PressAnyKey(std::string("Error creating ") + WorkFileName);
        return;
    }
    std::string text;
    for (const std::string& line : body) text.append(line).append("\r\n");
    bool failed = DosWriteText(ReportFile, text) != 0;
    // The file is closed even after a failed write, and a failed close counts as a failed write.
    // It has to be closed before the viewer opens it by name.
    if (CheckedClose(ReportFile) != 0) failed = true;
    if (failed) {
        PressAnyKey(std::string("Error writing ") + WorkFileName);
    } else {
        ViewerRows rows = EnterViewerRows();
        ViewTextFile(title, headings, WorkFileName);
        LeaveViewerRows(rows);
    }
    // Reached after a failed write as well as after viewing, so a half-written work file does not
    // stay behind.
    CheckedErase(WorkFileName);
}

// ---- printing ------------------------------------------------------------------------

// A title line centred on column 40, in the title print.
void OutTitle(const std::string& title) {
    const PrinterCodeSet& codes = ReportCodes();
    // A title of 10 characters gets 40 - 5 = 35 blanks. The printer codes are left out of the
    // length because they take no column.
    OutLine(Blanks(40 - static_cast<int>(title.size()) / 2) + codes.BoldOn + codes.TitleOn + title +
            codes.TitleOff + codes.BoldOff);
}

void DualMeetsPageHeading() {
    const PrinterCodeSet& codes = ReportCodes();
    OutText(codes.NormalPrint);
    OutTitle(SchoolTitle("Dual Meets"));
    OutCentred("Season " + SeasonLabel(ActiveSeason), 40);
    OutLine("");
    // Bold goes on with the upper rule and off after the lower one, so the column heading between
    // them is bold too.
    OutLine(codes.BoldOn + std::string(PrintRule, '='));
    OutLine(DualMeetHeading);
    OutLine(std::string(PrintRule, '=') + codes.BoldOff);
}

// A line of the printed Dual Meets; a new page with the heading first when
// this one is full.
void OutMeetLine(const std::string& line) {
    // The test comes before the line is written, so a new page is begun only when there is a line
    // to put on it.
    if (PageLines >= PageLength) {
        OutPageBreak();
        DualMeetsPageHeading();
    }
    OutLine(line);
}

void PrintDualMeetsLines(const std::vector<Meet>& meets) {
    const PrinterCodeSet& codes = ReportCodes();
    // OutMeetLine compares this shared count with PageLength, so it has to start afresh before the
    // first heading.
    PageLines = 0;
    DualMeetsPageHeading();
    bool any = false;
    for (const Meet& meet : meets) {
        // The meets are walked twice, duals here and the rest below, which splits the list without
        // changing the order within either part.
        if (!IsDualMeet(meet)) continue;
        OutMeetLine(DualMeetLine(meet));
        any = true;
    }
    if (!any) OutMeetLine(NoneLine);
    OutMeetLine("");
    OutMeetLine(codes.BoldOn + OtherMeetsTitle + codes.BoldOff);
    any = false;
    for (const Meet& meet : meets) {
        if (IsDualMeet(meet)) continue;
        OutMeetLine(OtherMeetLine(meet));
        any = true;
    }
    if (!any) OutMeetLine(NoneLine);
    SeasonMeetRecord record = MeetRecordOf(meets);
    std::vector<std::string> legend = Legend(meets);
    // The 3 stands for the blank line and the two totals below. With both marks the legend adds 3
    // more, so the block moves to a new page when fewer than 6 lines are left. After this one test
    // plain OutLine is enough.
    if (PageLines + 3 + static_cast<int>(legend.size()) > PageLength) {
        OutPageBreak();
        DualMeetsPageHeading();
    }
    OutLine("");
    OutLine(codes.BoldOn + MeetRecordText(record) + codes.BoldOff);
    OutLine(OtherMeetsText(record));
    for (const std::string& line : legend) OutLine(line);
}

// The heading of a wrestler's printed Opponents (again on every page).
void OpponentsPageHeading() {
    const PrinterCodeSet& codes = ReportCodes();
    OutLine(codes.NormalPrint + codes.BoldOn + "Name: " + codes.BoldOff + PrintableText(WrestlerName));
    OutBlankLines(2);
    OutLine(Blanks(36) + codes.BoldOn + codes.TitleOn + "OPPONENTS" + codes.TitleOff + codes.BoldOff);
    OutBlankLines(2);
}

void OpponentsColumnHeadings() {
    const PrinterCodeSet& codes = ReportCodes();
    OutLine(codes.BoldOn + std::string(PrintRule, '='));
    OutLine(OpponentHeadings[0]);
    OutLine(OpponentHeadings[1]);
    OutLine(std::string(PrintRule, '=') + codes.BoldOff);
}

// The printed Opponents of the wrestler loaded last, from a new page on.
void PrintWrestlerOpponents(const std::vector<Opponent>& opponents) {
    OpponentsPageHeading();
    OutLine(OpponentsLine(CountOpponents(opponents)));
    OutLine("");
    OpponentsColumnHeadings();
    for (size_t i = 0; i < opponents.size(); ++i) {
        const Opponent& o = opponents[i];
        // False for the first opponent, who follows the column headings directly and needs no
        // blank line.
        bool newSchool = i > 0 && o.SchoolKey != opponents[i - 1].SchoolKey;
        // The lines this opponent needs in one piece: with three matches and a new school, 1 + 3 +
        // 1 = 5.
        int lines = 1 + static_cast<int>(o.Matches.size()) + (newSchool ? 1 : 0);
        // An opponent is not parted from his matches: if they do not all fit, he starts a new page
        // under repeated headings. The blank line before a new school is then dropped, as the
        // headings already separate it.
        if (PageLines + lines > PageLength && PageLines > 0) {
            OutPageBreak();
            OpponentsPageHeading();
            OpponentsColumnHeadings();
        } else if (newSchool) {
            OutLine("");
        }
        OutLine(OpponentLine(o));
        // Matches holds positions counted from 0 in the range given to OpponentsOf, which began at
        // slot 1 of the table; hence the + 1. MatchTable must still hold this same wrestler.
        for (size_t at : o.Matches) OutLine(OpponentMatchLine(MatchTable[at + 1]));
    }
}

// The matches of the wrestler loaded last.
std::vector<Opponent> LoadedOpponents() {
    // No table loaded means no opponents. Slot 0 is not a match, so the range starts at slot 1 and
    // the count is capped at the slots that remain.
    if (MatchTable == nullptr) return {};
    return OpponentsOf(MatchTable + 1, std::min<size_t>(MatchCount, MatchTableSlots - 1));
}

}  // namespace

// ---- the lines ------------------------------------------------------------------------

std::string DualMeetLine(const Meet& meet) {
    DualMeetScore score = ScoreDualMeet(meet);
    std::string line = MeetColumns(meet) + " " + Number(meet.Team.TeamPoints, 3) + "-" +
                       PadRight(std::to_string(meet.Opponents.TeamPoints), 3) + " " + score.Result;
    // The deciding criterion is named only when a tie in team points was really broken; a plain
    // win or an unbroken tie shows the result alone.
    if (score.DecidedBy != TieBreak::TeamScore && score.DecidedBy != TieBreak::NotBroken)
        line += std::string(" on ") + TieBreakText(score.DecidedBy);
    return line;
}

std::string OtherMeetLine(const Meet& meet) {
    std::string note = EventNote(meet);
    std::string line = MeetColumns(meet);
    // Without a note the line would end in the padding of the record column, so that is trimmed
    // off.
    if (note.empty()) return TrimmedRight(line);
    line += " " + note;
    // Cut to the 80 columns of a line: after the 38 of the meet columns and a blank, 41 characters
    // of the note remain.
    return line.size() > 80 ? line.substr(0, 80) : line;
}

std::string OtherMeetsText(const SeasonMeetRecord& record) {
    return "Other meets: " + IntToText(record.OtherMeets) + ", bouts won-lost-drawn " +
           Record(record.OtherWins, record.OtherLosses, record.OtherDraws);
}

std::string OpponentLine(const Opponent& o) {
    std::string line;
    // Everything before the record takes 37 characters, so 48 leaves 11 for it and the string
    // normally need not grow.
    line.reserve(48);
    AppendColumn(line, o.School, 15);
    line += ' ';
    AppendColumn(line, o.Name, 15);
    line += ' ';
    line += Number(o.Bouts, 3);
    line += "  ";
    line += Record(o.Wins, o.Losses, o.Draws);
    return line;
}

std::string OpponentMatchLine(const MatchRecord& m) {
    // The 16 blanks are the school column and its gap, so a match's date starts under the
    // opponent's name.
    std::string line(16, ' ');
    line.reserve(48);
    AppendColumn(line, Stored(m.MatchDate), 8);
    line += ' ';
    // The season indexes SeasonLabels, so a stored value of 100 or more is shown as blanks instead
    // of being looked up.
    AppendColumn(line, m.Season < 100 ? SeasonLabels[m.Season] : "", 5);
    line += "  ";
    AppendColumn(line, Stored(m.Weight), 3);
    // A result outside the known range gives three blanks in place of the abbreviation, before the
    // outcome is added.
    line += m.Result >= ResultWon && m.Result <= ResultTied ? MatchResultAbbrev(m.Result) : "   ";
    line += MatchOutcome(m);
    return line;
}

std::vector<Meet> SeasonMeets() {
    std::vector<std::vector<MatchRecord>> files;
    std::vector<std::vector<ExtraNearFalls>> counted;
    // Each entry holds raw pointers into files and counted, so both must stay alive and unchanged
    // until TeamMeets has returned.
    std::vector<MatchesOfWrestler> team;
    files.reserve(static_cast<size_t>(RosterCount));
    counted.reserve(static_cast<size_t>(RosterCount));
    for (int n = 1; n <= RosterCount; ++n) {
        // A wrestler whose matches cannot be loaded is left out and the report goes on with the
        // others.
        if (!LoadRosterWrestler(n)) continue;
        int last = std::min<int>(MatchCount, MatchTableSlots - 1);
        // Copied out because the next load puts another wrestler into MatchTable.
        files.emplace_back(MatchTable + 1, MatchTable + 1 + last);
        counted.emplace_back();
        // The counted extras run parallel to the copied matches: slot 1 is element 0 in both. Each
        // match is judged by the rules of its own season, not the active one.
        for (int slot = 1; slot <= last; ++slot)
            counted.back().push_back(CountedExtras(MatchTableExtras[slot], RulesOfSeason(MatchTable[slot].Season)));
        team.push_back({Roster[n].IdNumber.Text(), files.back().data(), files.back().size(), counted.back().data()});
    }
    // Safe to free here only because matches and extras were copied above.
    FreeMatchTable();
    MeetStoreContents store;
    FileStatus status = ReadMeetStore("", store);
    // An unreadable store does not stop the report: after the message the meets are still worked
    // out from the wrestlers' matches.
    if (Unreadable(status)) PressAnyKey(StatusLine(status) + ": its meets are left out");
    return TeamMeets(store.Meets, team, ActiveSeason);
}

std::vector<std::string> DualMeetsBody(const std::vector<Meet>& meets) {
    std::vector<std::string> lines;
    for (const Meet& meet : meets)
        if (IsDualMeet(meet)) lines.push_back(DualMeetLine(meet));
    if (lines.empty()) lines.push_back(NoneLine);
    lines.push_back("");
    lines.push_back(OtherMeetsTitle);
    // Remembers the length after the title, so that an unchanged length below means no other meet
    // was added and "None." is due.
    size_t others = lines.size();
    for (const Meet& meet : meets)
        if (!IsDualMeet(meet)) lines.push_back(OtherMeetLine(meet));
    if (lines.size() == others) lines.push_back(NoneLine);
    SeasonMeetRecord record = MeetRecordOf(meets);
    lines.push_back("");
    lines.push_back(MeetRecordText(record));
    lines.push_back(OtherMeetsText(record));
    for (std::string& line : Legend(meets)) lines.push_back(std::move(line));
    return lines;
}

std::vector<std::string> OpponentsBody() {
    std::vector<Opponent> opponents = LoadedOpponents();
    std::vector<std::string> lines = {OpponentsLine(CountOpponents(opponents))};
    for (size_t i = 0; i < opponents.size(); ++i) {
        const Opponent& o = opponents[i];
        // Unlike the printed report, the first school gets a blank line too, because here it
        // follows the opponents count directly.
        if (i == 0 || o.SchoolKey != opponents[i - 1].SchoolKey) lines.push_back("");
        lines.push_back(OpponentLine(o));
        for (size_t at : o.Matches) lines.push_back(OpponentMatchLine(MatchTable[at + 1]));
    }
    return lines;
}

// ---- the reports ------------------------------------------------------------------------

void ViewDualMeets() {
    OpenSavedWindow(1, 1, ScreenCols, ScreenRows);
    FlashNotice("Computing Dual Meets ...", NoticeAttr());
    // SeasonMeets runs through the roster by number, so it must be loaded first; it is freed only
    // after the view is closed.
    LoadRoster();
    std::vector<std::string> body = DualMeetsBody(SeasonMeets());
    ViewBody(SchoolTitle("Dual Meets ") + SeasonLabel(ActiveSeason), {DualMeetHeading, std::string(ViewRule, '=')},
             body);
    FreeRoster();
    HideCursor();
    // Two windows are open: this closes the notice, the next call the saved screen under it.
    CloseWindow();
    CloseWindow();
}

void ViewOpponents() {
    if (!LoadRosterOfWrestlers()) return;
    int n = PickRosterEntry("");
    // 0 means that no wrestler was picked; the clean-up below runs either way.
    if (n != 0) {
        // The whole screen saved, so that the menu underneath comes back as
        // it was and writes in its own window again.
        OpenSavedWindow(1, 1, ScreenCols, ScreenRows);
        if (LoadRosterWrestler(n))
            ViewBody("Opponents of " + PrintableText(WrestlerName),
                     {OpponentHeadings[0], OpponentHeadings[1], std::string(ViewRule, '=')}, OpponentsBody());
        CloseWindow();
    }
    // The table can go only now, since OpponentsBody reads the match lines straight from it.
    FreeMatchTable();
    FreeRoster();
    HideCursor();
}

void PrintDualMeets() {
    LoadRoster();
    SelectOutputDevice();
    // When the choice of device is aborted nothing is computed, but FinishReport and FreeRoster
    // still run.
    if (!PrintAborted) {
        FlashNotice("Computing Dual Meets...", NoticeAttr());
        std::vector<Meet> meets = SeasonMeets();
        PrintDualMeetsLines(meets);
        CloseWindow();
    }
    FinishReport("Dual Meets", "Dual Meets");
    FreeRoster();
}

void PrintOpponents() {
    int first = 0, last = 0;
    int wrestlers = ChooseWrestlers(OpponentsHelpPage, first, last);
    // No choice ends the report before an output device is asked for.
    if (wrestlers == 0) return;
    SelectOutputDevice();
    if (!PrintAborted) {
        FlashNotice("Computing Opponents...", NoticeAttr());
        PageLines = 0;
        bool pageUsed = false;
        // An abort during printing is noticed between wrestlers, before the next one is loaded.
        for (int n = first; n <= last && !PrintAborted; ++n) {
            if (!LoadRosterWrestler(n)) continue;
            std::vector<Opponent> opponents = LoadedOpponents();
            // All wrestlers: only those with matches get a page.
            if (opponents.empty() && wrestlers == AllWrestlers) continue;
            // The break goes before each wrestler's page except the first, not after it, so
            // skipped wrestlers leave no empty page and none follows the last.
            if (pageUsed) OutPageBreak();
            pageUsed = true;
            PrintWrestlerOpponents(opponents);
        }
        // Reached with no page when every wrestler in the range was skipped. A single chosen
        // wrestler without matches still gets his page, with the count line and no opponents.
        if (!pageUsed) OutLine("No matches to print.");
        CloseWindow();
    }
    FreeMatchTable();
    FinishReport("Opponents", "Opponents");
    FreeRoster();
}
