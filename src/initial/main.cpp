// INITIAL.EXE: writes a fresh set of data files into the current directory,
// keeping every file that is already there. It reports each file on the
// terminal; "/Q" (used by the build) writes the files without a word; "/S"
// also writes the sample team (15 wrestlers over the current season and the
// one before, their matches and their marks in the record books), but never
// over a roster that already holds a wrestler. "/R" rebuilds both record
// books from the matches on file instead and says what it wrote. Any other
// parameter shows the usage text.
//
// Exit code 0 when everything was written, 1 when something was not (also
// after the usage text for an unknown parameter, and after a run-time or a
// fatal error, said in one line on the standard error). "/R" reads the whole
// team first and writes nothing, exit code 1, when a data file is there but
// cannot be read (a FIFO, a directory, a device, no permission, a read error,
// a size that is not whole records, more records than its table takes), when
// a roster number cannot name a file or when wrestler files are there but
// ID.GX1 is missing; it says so in one line naming the file and the reason
// (with "/Q" on the standard error). It replaces both books as one batch:
// both old or both new.
#include <cstdio>
#include <string>

#include "database/data_files.h"
#include "database/record_book_rebuild.h"
#include "database/record_books.h"
#include "database/rules_store.h"
#include "database/sample_team.h"
#include "errors/io_errors.h"
#include "initial/initial_files.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/dos_files.h"
#include "platform/exit_steps.h"
#include "platform/screen_memory.h"
#include "platform/team_lock.h"
#include "screen/prompts.h"
#include "screen/formatting.h"
#include "teamfiles/team_snapshot.h"

namespace {

bool Quiet = false;
// What the start found of a save a kill cut short, for the first line.
std::string SettledNotice;
bool Sample = false;
bool Rebuild = false;
bool AnyFailed = false;

const char* const UsageLines[] = {
    " Usage: INITIAL [/S] [/R] [/Q]",
    "  Writes a fresh set of data files into the current directory, keeping",
    "  every file that is already there.",
    "  /S  also writes a sample team to explore the reports with: 15 wrestlers",
    "      over the current season and the one before, their matches and their",
    "      marks in the record books (only while the roster is still empty)",
    "  /R  rebuilds the year-to-date and lifetime record books from the matches",
    "      on file instead; the lifetime places of wrestlers no longer on the",
    "      roster are kept",
    "  /Q  writes the files without a word",
    "  Exit code 0 when everything was written, 1 when something was not; /R",
    "  writes nothing when a team file is there but cannot be read (it names it)",
};

enum class Switches { Good, Usage, Bad };

Switches ReadSwitches(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string word = UpperCase(argv[i]);
        if (word == "/Q") Quiet = true;
        else if (word == "/S") Sample = true;
        else if (word == "/R") Rebuild = true;
        else return word == "/?" ? Switches::Usage : Switches::Bad;
    }
    return Switches::Good;
}

std::string OutcomeText(const InitialFileResult& result) {
    switch (result.Outcome) {
        case InitialOutcome::Written: return "written";
        case InitialOutcome::Kept: return "kept as it was";
        case InitialOutcome::Failed: return "could not be written: " + IoErrorText(result.Error);
    }
    return "";
}

// A line on the standard error, for the quiet runs.
void Complain(const std::string& line) { std::fprintf(stderr, "INITIAL: %s\n", line.c_str()); }

void Report(const std::string& line) {
    if (Quiet) return;
    WriteText(line);
    WriteLineEnd();
}

void ShowUsage() {
    for (const char* line : UsageLines) Report(line);
}

// The current season of the setup file, or the season in progress when it
// has none.
int SeasonOf(const TeamSnapshot& team) {
    const SetupFile& setup = team.Setup;
    if (WasRead(team.SetupStatus) && setup.Stored >= 2 && setup.Block.CurrentSeason <= SeasonCodeMax)
        return setup.Block.CurrentSeason;
    return SeasonForDate(GetDateTime());
}

int SampleSeason() { return SeasonOf(ReadTeamSnapshot()); }

void WriteSample() {
    const std::string notWritten = ": the sample team was not written";
    SampleResult result = WriteSampleTeam(SampleSeason());
    switch (result.Outcome) {
        case SampleOutcome::Written:
            Report("  Sample team: " + std::to_string(result.Wrestlers) + " wrestlers and " +
                   std::to_string(result.Matches) + " matches written");
            return;
        case SampleOutcome::RosterInUse:
            Report("  " + result.Name + " already holds wrestlers" + notWritten);
            break;
        case SampleOutcome::FileInUse:
            Report("  " + result.Name + " is already there" + notWritten);
            break;
        case SampleOutcome::Unreadable:
            Report("  " + result.Name + notWritten);
            break;
        case SampleOutcome::Failed:
            Report("  " + result.Name + " could not be written (" + IoErrorText(result.Error) + ")" + notWritten);
            break;
    }
    AnyFailed = true;
}

std::string Of(int n, const std::string& one, const std::string& many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

void RebuildBooks() {
    SetDataNames();
    TeamSnapshot team = ReadTeamSnapshot();
    LoadStoreRules();
    int season = SeasonOf(team);
    Report(" Grapplex v4.0 - record books rebuilt from the matches on file");
    RebuildReport result = RebuildBothBooksAsOneBatch(team, season);
    if (!result.Written) {
        std::string line = result.Refusal + ": nothing was written";
        if (Quiet) Complain(line);
        Report("  " + line);
        AnyFailed = true;
        return;
    }
    for (const std::string& name : result.Unread) {
        std::string line = PadRight(name, 10) + " is missing: its matches are not in the books";
        if (Quiet) Complain(line);
        Report("  " + line);
    }
    if (!result.Unread.empty()) AnyFailed = true;
    std::string wrestlers = Of(result.Wrestlers, "wrestler", "wrestlers");
    Report("  " + PadRight(BookFileName(YtdBookKind), 10) + " written: season " + SeasonLabel(season) + ", " +
           Of(result.SeasonMatches, "match", "matches") + " of " + wrestlers);
    Report("  " + PadRight(BookFileName(LifeBookKind), 10) + " written: " + Of(result.Matches, "match", "matches") +
           " of " + wrestlers + ",");
    Report(std::string(22, ' ') + Of(result.KeptEntries, "place", "places") +
           " of wrestlers no longer on the roster kept");
}

bool Finished = false;

void Body() {
    IoPromptEnabled = false;
    if (!SettledNotice.empty()) Report(" " + SettledNotice);
    if (Rebuild) {
        RebuildBooks();
        Finished = true;
        return;
    }
    Report(" Grapplex v4.0 - fresh data files");
    for (const InitialFileResult& result : WriteInitialFiles()) {
        if (result.Outcome == InitialOutcome::Failed) AnyFailed = true;
        Report("  " + PadRight(result.Name, 10) + " " + OutcomeText(result));
    }
    if (Sample && !AnyFailed) WriteSample();
    Finished = true;
}

// A run that stopped before its end (a run-time error, a fatal error) is a
// failure whatever code the stop gave: one line says why.
int StoppedCode() {
    std::string why = RunErrorCode != 0 ? "stopped by run-time error " + std::to_string(RunErrorCode)
                      : !LastFatalError().empty() ? LastFatalError()
                                                  : "stopped before it was done";
    Complain(why);
    return 1;
}

// The team in the current directory is INITIAL's alone while it writes; a
// program already there is named and nothing is touched.
bool LockTeam() { return TakeTeamLockOrRefuse("", "INITIAL.EXE"); }

}  // namespace

int main(int argc, char** argv) {
    Switches switches = ReadSwitches(argc, argv);
    if (switches != Switches::Good) Quiet = false;
    if (switches == Switches::Good) {
        if (!LockTeam()) return 1;
        SettledNotice = SettleTeamDirectory("");
    }
    StartPlatform(Quiet ? BackendKind::None : BackendKind::LineMode);
    int code = switches == Switches::Good ? RunGuarded(&Body) : RunGuarded(&ShowUsage);
    StopPlatform();
    if (switches == Switches::Good && (!Finished || code != 0)) return StoppedCode();
    if (code == 0 && (AnyFailed || switches == Switches::Bad)) code = 1;
    return code;
}
