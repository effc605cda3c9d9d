// GXDATA IMPORT MATCHES: the command line, the lines read, the batch written.
#include "gxdata/match_import_command.h"

#include <cstdio>
#include <map>

#include "database/data_files.h"
#include "gxdata/html_export.h"
#include "gxdata/match_import.h"
#include "gxdata/output_files.h"
#include "platform/cp437_text.h"
#include "teamfiles/team_snapshot.h"

namespace {



// What the command line asks for. ReadArguments fills it once and Import only reads it: the two
// paths are used here, while Options goes on whole to the planning and the writing.
struct ImportRequest {
    std::string File, Aliases;
    MatchImportOptions Options;
};

// The words after IMPORT MATCHES; "" or why they are not taken.
std::string ReadArguments(const std::vector<std::string>& args, ImportRequest& request) {
    CommandWords words;
    std::string refused = ReadCommandWords(args, "IMPORT MATCHES",
                                           {"--event", "--date", "--kind", "--school", "--season", "--aliases"}, words);
    if (!refused.empty()) return refused;
    MatchImportOptions& o = request.Options;
    o.DryRun = words.DryRun;
    request.File = words.File;
    std::map<std::string, std::string>& given = words.Given;
    if (request.File.empty()) return "IMPORT MATCHES needs the file of results";
    o.Event = given["--event"];
    o.Kind = given["--kind"];
    o.School = given["--school"];
    o.Season = given["--season"];
    request.Aliases = given["--aliases"];
    std::string cp437;
    // The converted text is dropped and Event stays UTF-8, as MeetLine prints it. NamedMeet
    // converts it again without looking at the outcome, so a name that does not convert must be
    // refused here.
    if (!Utf8ToCp437(o.Event, cp437)) return "--event holds a character a match cannot hold";
    if (!o.Kind.empty() && o.Kind != "tournament" && o.Kind != "dual" && o.Kind != "other")
        return "--kind takes tournament, dual or other";
    if (!o.Season.empty() && !IsSeasonLabel(o.Season)) return "--season takes a season as YY-YY, such as 26-27";
    // count is asked before [] is used, since [] would create the key. A --date that is given but
    // does not read as a date is refused, while a missing one leaves Date empty; "1/17/27" is kept
    // as "01/17/27".
    if (given.count("--date") && (o.Date = StoredDateOf(given["--date"])).empty())
        return "--date takes a date as MM/DD/YY, such as 01/17/27";
    return "";
}

// Every problem on the standard error; true when there was none.
bool Clean(const std::string& file, const std::vector<std::string>& problems) {
    for (const std::string& p : problems) Tell(file + ": " + p);
    if (problems.empty()) return true;
    Tell(std::to_string(problems.size()) + (problems.size() == 1 ? " problem" : " problems") +
         ": nothing was written");
    return false;
}

int Import(const ImportRequest& request) {
    std::string bytes, aliasBytes, problem;
    if (!ReadWholeFile(request.File, bytes, problem)) return FailWork(problem);
    std::vector<MatchAlias> aliases;
    if (!request.Aliases.empty()) {
        if (!ReadWholeFile(request.Aliases, aliasBytes, problem)) return FailWork(problem);
        if (problem = ReadMatchAliases(aliasBytes, aliases); !problem.empty())
            return FailWork(request.Aliases + ": " + problem + ": nothing was written");
    }
    TeamSnapshot team = ReadTeamSnapshot();
    // The record books are rebuilt from every match of the team, so a file that could not be read
    // would drop its matches out of them.
    if (const FileStatus* bad = FirstUnreadable(team)) return FailWork(StatusLine(*bad) + ": nothing was written");
    MatchSourceRead read = ReadMatchSource(bytes);
    // NamedMeet takes one date, school and season for the whole import, the last two from the
    // first match added, so rows of several meets would all be filed under one.
    if (read.Source == MatchSource::ExportedMatches && !request.Options.Kind.empty())
        return FailWork(request.File + ": the rows of matches.csv are the matches of many meets: "
                                   "leave out --kind, which stores one meet");
    MatchImportPlan plan = PlanMatchImport(team, read, aliases, request.Options);
    if (!Clean(request.File, plan.Problems)) return 1;
    // The list is printed before the write. When the write fails, the matches listed were not
    // stored; only the line of totals says that they were added.
    for (const ImportedMatch& added : plan.Added) Say("  " + AddedLine(team, added));
    if (std::string meet = MeetLine(team, plan, request.Options); !meet.empty()) Say("  " + meet);
    if (request.Options.DryRun) {
        Say(ImportTotals(plan) + "; nothing was written (--dry-run)");
        return 0;
    }
    // With nothing to add no batch is run, so importing the same file twice leaves the record
    // books untouched.
    if (!plan.Added.empty()) {
        problem = WriteImport(team, plan, request.Options);
        if (!problem.empty()) return FailWork(problem);
    }
    Say(ImportTotals(plan) + (plan.Added.empty() ? "; nothing to add" : "; added, the record books rebuilt"));
    return 0;
}

}  // namespace

int ImportMatchesCommand(const std::vector<std::string>& args, const std::function<bool(bool settle)>& lockTeam) {
    ImportRequest request;
    if (std::string problem = ReadArguments(args, request); !problem.empty()) return RefuseWords(problem);
    // The words are checked before the lock is asked for, so a refused command line never touches
    // the team. A dry run passes false, because finishing a cut-off save would write.
    if (!lockTeam(!request.Options.DryRun)) return 1;
    return Import(request);
}
