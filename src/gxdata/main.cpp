// GXDATA.EXE: the team's data out to today's tools, reports as PDF, rosters
// in from a sheet. Run in the team directory; it writes plain lines (errors
// and warnings on the standard error), asks nothing and needs no terminal.
//
//   GXDATA EXPORT CSV DIR          roster, matches, season stats, meets, record books,
//                                  dual meets, opponents
//   GXDATA EXPORT JSON FILE|-      the same in one JSON document
//   GXDATA EXPORT HTML DIR [--season YY-YY]  a season as web pages
//   GXDATA EXPORT XLSX FILE.xlsx|- the same as a workbook, with a chart of the dual meets
//   GXDATA EXPORT SQLITE FILE.db   the same as one SQLite database, with views
//   GXDATA CAREER ID OUT.pdf|-     one wrestler's career on a page, for recruiting
//   GXDATA PDF IN|- OUT.pdf|-      a printer byte stream as PDF
//   GXDATA IMPORT ROSTER FILE.csv [--dry-run]
//   GXDATA IMPORT MATCHES FILE [options]      matches from results into the wrestlers' files
//   GXDATA SEED WEIGHT TEAM.json... [options]   a weight class seeded from teams' exports
//   GXDATA CHECK [--season YY-YY]  every match whose moves do not give its score
//
// EXPORT, CAREER, CHECK and IMPORT hold the team lock while they run (a program that has the
// team open is named and GXDATA does nothing); PDF reads only PRT.FDF of the
// team and needs no lock.
//
// Exit code 0 on success, 1 when the work failed (nothing half done is left),
// 2 for a command line it does not know (with the usage text). A data file of
// the team that is there but cannot be read (a FIFO, a directory, a device,
// no permission, a read error, a size that is not whole records) stops EXPORT
// and IMPORT before anything is written, with one line that names the file
// and the reason, and exit code 1.
#include <cstdio>
#include <string>
#include <vector>

#include "database/data_files.h"
#include "database/roster.h"
#include "database/rules_store.h"
#include "errors/io_errors.h"
#include "gxdata/career_figures.h"
#include "gxdata/career_pdf.h"
#include "gxdata/csv_export.h"
#include "gxdata/html_export.h"
#include "gxdata/json_export.h"
#include "gxdata/match_import_command.h"
#include "gxdata/meet_import.h"
#include "gxdata/output_files.h"
#include "gxdata/roster_import.h"
#include "gxdata/score_check.h"
#include "gxdata/seed_command.h"
#include "gxdata/sqlite_export.h"
#include "gxdata/team_tables.h"
#include "gxdata/xlsx_export.h"
#include "platform/cp437_text.h"
#include "platform/backend.h"
#include "platform/dos_files.h"
#include "platform/exit_steps.h"
#include "platform/pdf_renderer.h"
#include "platform/team_lock.h"
#include "reports/printer_codes.h"
#include "screen/formatting.h"
#include "screen/prompts.h"
#include "teamfiles/team_snapshot.h"

namespace {

std::vector<std::string> Args;
int Outcome = 0;

const char* const UsageLines[] = {
    "Usage: GXDATA EXPORT CSV DIR",
    "       GXDATA EXPORT JSON FILE        (- for the standard output)",
    "       GXDATA EXPORT HTML DIR [--season YY-YY]",
    "       GXDATA EXPORT XLSX FILE.xlsx   (- for the standard output)",
    "       GXDATA EXPORT SQLITE FILE.db",
    "       GXDATA CAREER ID OUT.pdf       (- for the standard output)",
    "       GXDATA PDF IN OUT.pdf          (- for the standard input or output)",
    "       GXDATA IMPORT ROSTER FILE.csv [--dry-run]",
    "       GXDATA IMPORT MATCHES FILE [--event NAME] [--date MM/DD/YY] [--kind tournament|dual|other]",
    "                  [--school OURS] [--season YY-YY] [--aliases FILE.csv] [--dry-run]",
    "       GXDATA IMPORT MEET FILE.csv --date MM/DD/YY --kind dual|tournament|other [--school NAME]",
    "                  [--event NAME] [--season YY-YY] [--dry-run]",
    "       GXDATA CHECK [--season YY-YY]",
    "       GXDATA SEED WEIGHT TEAM.json... [--season YY-YY] [--aliases FILE.csv] [--min-matches N]",
    "                  [--forfeits count|skip] [--pairs FILE.csv] [--out FILE.csv|-]",
    "Run it in the team directory.",
    "  EXPORT CSV     writes roster.csv, matches.csv, season-stats.csv, meets.csv,",
    "                 record-books.csv, dual-meets.csv and opponents.csv (UTF-8, one",
    "                 header row) into DIR",
    "  EXPORT JSON    writes the same data as one JSON document (version 3)",
    "  EXPORT HTML    writes a season (the current one unless named) as web pages into DIR:",
    "                 index.html, records.html, a page per wrestler and style.css",
    "  EXPORT XLSX    writes the same data as a workbook, one sheet to a table, with a",
    "                 chart of the dual meets; a file of the team that cannot be read",
    "                 stops it (exit code 1, nothing written)",
    "  EXPORT SQLITE  writes the same data as one SQLite database: tables wrestlers,",
    "                 seasons, matches, meets, bouts, record_books and the views",
    "                 season_stats, dual_meets, opponents",
    "  CAREER         one wrestler's career (ID: his ID number) as a page of PDF; an ID",
    "                 not on the roster or a team file that cannot be read stops it",
    "                 (exit code 1, nothing written)",
    "  PDF            turns what DAROVOV prints into a PDF, with the printer codes of PRT.FDF",
    "  IMPORT ROSTER  adds the wrestlers of a sheet with the columns id, name and (optional)",
    "                 active and weight; one bad row and nothing is written; --dry-run",
    "                 only checks",
    "  IMPORT MATCHES adds the bouts of our wrestlers from matches.csv, a results sheet",
    "                 or result lines (\"Round - Winner (School) over Loser (School) (Fall",
    "                 3:34)\" under a weight heading) to their files, the record books",
    "                 rebuilt; one problem (named with its line) and nothing is written",
    "  IMPORT MEET    stores one meet from a sheet (columns weight, id, opponent, school,",
    "                 result, decision, score, time, deduction_us, deduction_them): its",
    "                 bouts into the wrestlers' files, the meet with its forfeits; one bad",
    "                 row (named with its line) and nothing is written; --dry-run shows",
    "                 the meet and its team score",
    "  CHECK          names every match whose scoring moves do not give its score under",
    "                 its season's rules, and every one it cannot tell; a line of totals",
    "                 ends it (exit code 0 whatever it found)",
    "  SEED           seeds a weight class from the JSON exports of several teams (run it",
    "                 anywhere): head-to-head, common opponents, win %; the seeds as CSV",
    "                 to --out or the standard output, every pair to --pairs",
    "  IN, FILE.csv   a plain file (or - for the standard input) of at most 64 MiB",
    "Exit code 0 when done; 1 when the work failed and nothing was written, also when",
    "a team file is there but cannot be read (named with the reason); 2 for this text.",
};


void Fail(const std::string& line) {
    Tell(line);
    Outcome = 1;
}

void Usage() {
    for (const char* line : UsageLines) std::fprintf(stderr, "%s\n", line);
    Outcome = 2;
}

bool Is(size_t i, const char* word) { return i < Args.size() && UpperCase(Args[i]) == word; }

std::string Wrestlers(size_t n) { return CountText(n, "wrestler", "wrestlers"); }
std::string Matches(size_t n) { return CountText(n, "match", "matches"); }

void Warn(const TeamSummary& team) {
    for (const std::string& warning : team.Warnings) Tell("warning: " + warning);
}

void ExportCsvCommand(const std::string& dir) {
    TeamSummary summary;
    std::string problem = ExportCsv(dir, &summary);
    Warn(summary);
    if (!problem.empty()) return Fail(problem);
    Say(Wrestlers(summary.Rows[RosterTable]) + ", " + Matches(summary.Rows[MatchesTable]) + ", " +
        CountText(summary.Rows[MeetsTable], "meet", "meets") + " written to " + dir);
}

void ExportHtmlCommand(const std::string& dir, const std::string& season) {
    HtmlSummary summary;
    std::string problem = ExportHtml(dir, season, &summary);
    for (const std::string& warning : summary.Warnings) Tell("warning: " + warning);
    if (!problem.empty()) return Fail(problem);
    Say(Wrestlers(summary.Wrestlers) + ", " + Matches(summary.Matches) + " of " + summary.Season + ", " +
        CountText(summary.Pages, "file", "files") + " written to " + dir);
}

void ExportJsonCommand(const std::string& file) {
    TeamSummary summary;
    std::string problem = ExportJson(file, &summary);
    Warn(summary);
    if (!problem.empty()) return Fail(problem);
    if (file != "-") Say(Wrestlers(summary.Rows[RosterTable]) + " written to " + file);
}

// Whether the team can be written out: each file that is missing is named
// in a warning; a file that is there but cannot be read fails the command,
// nothing written.
bool Usable(const TeamModel& team) {
    for (const std::string& warning : team.Warnings) Tell("warning: " + warning);
    if (team.Stop.empty()) return true;
    Fail(team.Stop + ": nothing was written");
    return false;
}

void ExportXlsxCommand(const std::string& file) {
    TeamModel team = ReadTeamModel();
    if (!Usable(team)) return;
    std::string problem = WriteTeamWorkbook(team, file);
    if (!problem.empty()) return Fail(problem);
    if (file != "-")
        Say(Wrestlers(team.Wrestlers.size()) + ", " + Matches(MatchCountOf(team)) + " written to " + file);
}

void ExportSqliteCommand(const std::string& file) {
    TeamModel team = ReadTeamModel();
    if (!Usable(team)) return;
    std::string problem = ExportSqlite(file, team);
    if (!problem.empty()) return Fail(problem);
    Say(std::to_string(team.Wrestlers.size()) + " wrestlers, " + std::to_string(MatchCountOf(team)) + " matches, " +
        std::to_string(team.Meets.size()) + " meets written to " + file);
}

// The whole team is read and must be readable; only his part of it is made
// into the model.
void CareerCommand(const std::string& id, const std::string& out) {
    TeamSnapshot snapshot = ReadTeamSnapshot();
    if (std::string stop = QuietStop(snapshot); !stop.empty()) return Fail(stop + ": nothing was written");
    TeamModel team = BuildTeamModel(CareerTeam(std::move(snapshot), id));
    if (!Usable(team)) return;
    Career career;
    if (!FindCareer(team, id, career)) return Fail("no wrestler of the roster has the ID number \"" + id + "\"");
    std::string pdf, problem;
    if (!RenderCareerPdf(career, pdf, problem)) return Fail(problem);
    problem = WriteWholeFile(out, pdf);
    if (!problem.empty()) return Fail(problem);
    if (out != "-") Say(out + ": the career of " + career.Name + ", " + Matches(static_cast<size_t>(career.Total.Matches)));
}

// The printer codes of the team's PRT.FDF; none (a plain printer) without one.
PdfPrinterCodes TeamPrinterCodes() {
    PrinterCodeSet c;
    FileStatus status = ReadPrinterCodes(c);
    if (!WasRead(status) || status.Problem == FileProblem::PartialRecord) return {};
    return {c.TitleOn, c.TitleOff, c.BoldOn, c.BoldOff, c.NormalPrint, c.SmallPrint};
}

void PdfCommand(const std::string& in, const std::string& out) {
    std::string bytes, pdf, problem;
    if (!ReadWholeFile(in, bytes, problem)) return Fail(problem);
    PdfPrinterCodes codes = TeamPrinterCodes();
    size_t pages = 0;
    if (!RenderPrinterPdf(bytes, codes, PrintJobName(bytes, codes), pdf, problem, &pages)) return Fail(problem);
    problem = WriteWholeFile(out, pdf);
    if (!problem.empty()) return Fail(problem);
    if (out != "-") Say(out + ": " + std::to_string(pages) + (pages == 1 ? " page" : " pages"));
}

void ImportCommand(const std::string& file, bool dryRun) {
    std::string bytes, problem;
    if (!ReadWholeFile(file, bytes, problem)) return Fail(problem);
    TeamSnapshot team = ReadTeamSnapshot();
    if (std::string stop = QuietStop(team); !stop.empty()) return Fail(stop + ": nothing was written");
    // A roster file that holds more than the table takes would lose wrestlers
    // when it is saved again.
    if (team.RosterStatus.Problem == FileProblem::OverLimit)
        return Fail(team.RosterStatus.Name + " holds more than " + std::to_string(RosterMax) +
                    " wrestlers: nothing was written");
    FillRoster(team.Roster);
    ImportCheck check = CheckRosterSheet(bytes);
    for (const std::string& p : check.Problems) Tell(file + ": " + p);
    if (!check.Problems.empty()) {
        FreeRoster();
        return Fail(std::to_string(check.Problems.size()) + (check.Problems.size() == 1 ? " problem" : " problems") +
                    ": nothing was written");
    }
    for (const NewWrestler& w : check.Wrestlers)
        Say("  line " + std::to_string(w.Line) + ": " + w.IdNumber + "  " + Cp437TextToUtf8(w.Name) +
            (w.Active ? "" : "  (not active)"));
    size_t total = RosterCount + check.Wrestlers.size();
    if (dryRun) {
        Say(Wrestlers(check.Wrestlers.size()) + " can be added (the roster would hold " + std::to_string(total) +
            "); nothing was written (--dry-run)");
    } else if (problem = AddRosterWrestlers(check.Wrestlers); !problem.empty()) {
        Fail(problem);
    } else {
        Say(Wrestlers(check.Wrestlers.size()) + " added (the roster holds " + std::to_string(total) + ")");
    }
    FreeRoster();
}

// Every match of the team (of one season for 0..99) against its score; the
// files that are missing are named in warnings.
void CheckCommand(int season) {
    TeamSnapshot team = ReadTeamSnapshot();
    if (std::string stop = QuietStop(team); !stop.empty()) return Fail(stop + ": nothing was written");
    if (team.RosterStatus.Problem == FileProblem::Missing) Tell("warning: " + StatusLine(team.RosterStatus));
    for (const WrestlerSnapshot& w : team.Wrestlers)
        if (w.Status.Problem == FileProblem::Missing && !w.FileName.empty()) Tell("warning: " + StatusLine(w.Status));
    MeetStoreContents store;
    FileStatus storeStatus = ReadMeetStore("", store);
    if (Unreadable(storeStatus)) return Fail(StatusLine(storeStatus) + ": nothing was written");
    ScoreCheck check = CheckTeamScores(team, ChoicesOf(store.Rules), ResolveExtras(team, store.Extras), season);
    for (const std::string& line : check.Lines) Say(line);
    Say(ScoreCheckTotalsLine(check.Totals));
}

// The team of the current directory is GXDATA's while it reads or writes
// it: a program already there is named and nothing is read or touched.
// A save that a kill cut short is finished (or its leftovers cleared) first
// and said in one line, except for a dry run, which writes nothing.
bool LockTeam(bool settle = true) {
    if (TakeTeamLockOrRefuse("", "GXDATA.EXE")) {
        if (std::string line = settle ? SettleTeamDirectory("") : ""; !line.empty()) Tell(line);
        return true;
    }
    Outcome = 1;
    return false;
}

void Commands() {
    SetDataNames();
    IoPromptEnabled = false;
    size_t n = Args.size();
    bool exportCsv = n == 3 && Is(0, "EXPORT") && Is(1, "CSV");
    bool exportJson = n == 3 && Is(0, "EXPORT") && Is(1, "JSON");
    bool exportXlsx = n == 3 && Is(0, "EXPORT") && Is(1, "XLSX");
    bool exportSqlite = n == 3 && Is(0, "EXPORT") && Is(1, "SQLITE");
    bool career = n == 3 && Is(0, "CAREER");
    if ((exportCsv || exportJson || exportXlsx || exportSqlite || career) && !LockTeam()) return;
    if (exportCsv) return ExportCsvCommand(Args[2]);
    if (exportJson) return ExportJsonCommand(Args[2]);
    bool seasonNamed = n == 5 && Args[3] == "--season" && IsSeasonLabel(Args[4]);
    if ((n == 3 || seasonNamed) && Is(0, "EXPORT") && Is(1, "HTML")) {
        if (!LockTeam()) return;
        return ExportHtmlCommand(Args[2], n == 5 ? Args[4] : "");
    }
    if (exportXlsx) return ExportXlsxCommand(Args[2]);
    if (exportSqlite) return ExportSqliteCommand(Args[2]);
    bool checkSeason = n == 3 && Args[1] == "--season" && IsSeasonLabel(Args[2]);
    if ((n == 1 || checkSeason) && Is(0, "CHECK")) {
        if (!LockTeam()) return;
        return CheckCommand(n == 3 ? StrToInt(Args[2].substr(0, 2)) : -1);
    }
    if (career) return CareerCommand(Args[1], Args[2]);
    if (n == 3 && Is(0, "PDF")) return PdfCommand(Args[1], Args[2]);
    if (n >= 1 && Is(0, "SEED") && (Outcome = SeedCommand({Args.begin() + 1, Args.end()})) != 2) return;
    if (n >= 2 && Is(0, "IMPORT") && Is(1, "MATCHES")) {
        Outcome = ImportMatchesCommand({Args.begin() + 2, Args.end()}, LockTeam);
        if (Outcome == 2) Usage();
        return;
    }
    if (n >= 2 && Is(0, "IMPORT") && Is(1, "MEET")) {
        Outcome = ImportMeetCommand({Args.begin() + 2, Args.end()}, LockTeam);
        if (Outcome == 2) Usage();
        return;
    }
    if ((n == 3 || n == 4) && Is(0, "IMPORT") && Is(1, "ROSTER")) {
        std::vector<std::string> rest(Args.begin() + 2, Args.end());
        bool dryRun = std::erase(rest, "--dry-run") > 0;
        if (rest.size() == 1 && (n == 3 || dryRun)) {
            if (!LockTeam(!dryRun)) return;
            return ImportCommand(rest[0], dryRun);
        }
    }
    // Here a season given is not one.
    bool seasonGiven = (n == 5 && Is(0, "EXPORT") && Is(1, "HTML") && Args[3] == "--season") ||
                       (n == 3 && Is(0, "CHECK") && Args[1] == "--season");
    if (seasonGiven) Tell("--season takes a season as YY-YY, such as 26-27");
    Usage();
}

bool Finished = false;

void Body() {
    Commands();
    Finished = true;
}

}  // namespace

int main(int argc, char** argv) {
    Args.assign(argv + 1, argv + argc);
    StartPlatform(BackendKind::None);
    int code = RunGuarded(&Body);
    StopPlatform();
    // A stop on the way (a run-time error) is a failure of the work: code 1.
    if (code == 0 && Finished) return Outcome;
    if (RunErrorCode != 0) Tell("stopped by run-time error " + std::to_string(RunErrorCode));
    else if (!LastFatalError().empty()) Tell(LastFatalError());
    return 1;
}
