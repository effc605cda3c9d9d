// GXDATA IMPORT MEET: the command line, the meet written as one team batch.
#include <cstdio>
#include <map>

#include "database/match_records.h"
#include "gxdata/html_export.h"
#include "gxdata/match_import.h"
#include "gxdata/match_sources.h"
#include "gxdata/meet_import.h"
#include "gxdata/output_files.h"
#include "gxdata/team_model.h"
#include "platform/cp437_text.h"
#include "reports/meets.h"
#include "screen/formatting.h"
#include "teamfiles/team_batch.h"

namespace {


// The planner converts a dual's school by the same steps for each match, so the stored meet and
// its matches carry the same spelling.
std::string Cp437(const std::string& utf8) {
    std::string cp437;
    return Utf8ToCp437(utf8, cp437) ? TrimText(cp437) : TrimText(utf8);
}

struct MeetRequest {
    std::string File;
    MeetImportOptions Options;
};

// The words after IMPORT MEET; "" or why they are not taken.
std::string ReadArguments(const std::vector<std::string>& args, MeetRequest& request) {
    CommandWords words;
    std::string refused =
        ReadCommandWords(args, "IMPORT MEET", {"--date", "--kind", "--school", "--event", "--season"}, words);
    if (!refused.empty()) return refused;
    MeetImportOptions& o = request.Options;
    o.DryRun = words.DryRun;
    request.File = words.File;
    // Looked up with operator[], which yields an empty string for an option that was not given.
    // Absent and empty options are therefore treated alike below.
    std::map<std::string, std::string>& given = words.Given;
    if (request.File.empty()) return "IMPORT MEET needs the sheet of the meet";
    // StoredDateOf returns "" for a missing as well as an invalid date, so this one test makes
    // --date compulsory.
    if ((o.Date = StoredDateOf(given["--date"])).empty()) return "--date takes the meet's date as MM/DD/YY, such as 12/04/26";
    const std::string& kind = given["--kind"];
    if (kind != "dual" && kind != "tournament" && kind != "other") return "--kind takes dual, tournament or other";
    // The line above let only three words through, so what is neither dual nor tournament is
    // other.
    o.Kind = kind == "dual" ? MeetKind::Dual : kind == "tournament" ? MeetKind::Tournament : MeetKind::Other;
    o.School = given["--school"];
    o.Event = given["--event"];
    o.Season = given["--season"];
    if (o.Kind == MeetKind::Dual && o.School.empty()) return "a dual meet needs --school, the opponent's";
    if (o.Kind == MeetKind::Tournament && o.Event.empty()) return "a tournament needs --event, its name";
    // Only the form is checked here. Whether a season is needed depends on the date, which the
    // planner compares with the current season.
    if (!o.Season.empty() && !IsSeasonLabel(o.Season)) return "--season takes a season as YY-YY, such as 26-27";
    return "";
}

const char* OutcomeText(BoutOutcome outcome) {
    switch (outcome) {
        case BoutOutcome::ForfeitedByUs: return "forfeited by us";
        case BoutOutcome::DoubleForfeit: return "double forfeit";
        case BoutOutcome::NotWrestled: return "not wrestled";
        default: return "forfeited by them";
    }
}

// The season of a meet: its first bout's, else that of its date.
int SeasonOf(const MeetImportPlan& plan, const TeamSnapshot& team, const MeetImportOptions& o) {
    // The bouts all carry the meet's date, so the first one with a wrestler can speak for the
    // whole meet.
    for (const MeetImportRow& row : plan.Rows)
        if (row.Wrestler >= 0) return row.Match.Season;
    // A meet with forfeits alone has no match to ask, so a blank match holding just the date is
    // put through the same season rule. If that fails, the current season is used, or 0 when none
    // is known.
    MatchRecord m{};
    m.MatchDate.Set(o.Date);
    // The same test as in PlanMeetImport, so the meet and its matches start from the same current
    // season.
    int current = WasRead(team.SetupStatus) && team.Setup.Block.CurrentSeason <= 99 ? team.Setup.Block.CurrentSeason : -1;
    return SeasonOfImportedMatch(m, current, o.Season) ? m.Season : (current < 0 ? 0 : current);
}

// The meet stored already on that date with that school or name (0: none).
int64_t StoredAlready(const TeamSnapshot& team, const StoredMeet& meet) {
    // Date and kind must agree, then the school for a dual or the event for the other kinds,
    // compared by key and not letter by letter. A dual thus never replaces a tournament of the
    // same day.
    for (const StoredMeet& s : team.Store.Meets)
        if (s.Date == meet.Date && s.Kind == meet.Kind &&
            (meet.Kind == MeetKind::Dual ? OpponentSchoolKey(s.School) == OpponentSchoolKey(meet.School)
                                         : OpponentSchoolKey(s.Event) == OpponentSchoolKey(meet.Event)))
            return s.Id;
    return 0;
}

// The plan's new matches added to the snapshot's files (ImportedFiles), and
// the meet with every bout naming its match there.
StoredMeet MeetOf(TeamSnapshot& team, const MeetImportPlan& plan, const MeetImportOptions& o,
                  std::vector<FileReplacement>& files) {
    // The counts must be taken before ImportedFiles puts the new matches into the snapshot; taken
    // later, they would include those matches and the slots below would be too high.
    std::vector<size_t> before;
    for (const WrestlerSnapshot& w : team.Wrestlers) before.push_back(SnapshotMatches(w).size());
    MatchImportPlan added;
    // Only bouts that the wrestler's file does not hold yet are added, so importing the same sheet
    // again leaves the existing matches alone.
    for (const MeetImportRow& row : plan.Rows)
        if (row.Wrestler >= 0 && row.ExistingSlot == 0)
            added.Added.push_back({row.Line, static_cast<size_t>(row.Wrestler), row.Match});
    // Without new matches no file is replaced, and the batch carries the meet alone.
    if (!added.Added.empty())
        for (ImportFile& file : ImportedFiles(team, added)) files.push_back({file.Name, std::move(file.Bytes)});
    StoredMeet meet;
    meet.Date = o.Date;
    meet.Kind = o.Kind;
    meet.School = Cp437(o.School);
    meet.Event = Cp437(o.Event);
    meet.Season = SeasonOf(plan, team, o);
    for (const MeetImportRow& row : plan.Rows) {
        MeetBout bout = row.Bout;
        if (row.Wrestler >= 0) {
            const WrestlerSnapshot& w = team.Wrestlers[static_cast<size_t>(row.Wrestler)];
            // New matches are numbered on from the old count in sheet order, the order in which
            // they were added above. A wrestler with 12 matches gets 13 for his first new bout and
            // 14 for the next; a bout already on file keeps its slot and does not move the count.
            int slot = row.ExistingSlot != 0 ? row.ExistingSlot : static_cast<int>(++before[static_cast<size_t>(row.Wrestler)]);
            // The reference is made from the snapshot's records as they stand after ImportedFiles,
            // when a new match has its slot there.
            bout.Match = RefOf(w.Entry.IdNumber.Text(), w.File.Records.data() + 1, slot);
        }
        meet.Bouts.push_back(bout);
    }
    meet.Deductions = plan.Deductions;
    // Looked up last, because the search needs the date, kind, school and event set above. A found
    // id makes the batch replace that meet; 0 stores a new one.
    meet.Id = StoredAlready(team, meet);
    return meet;
}

// "meet: dual against Central of 12/04/26, 14 weights: L 31-35".
std::string MeetSummary(const TeamSnapshot& team, const StoredMeet& stored) {
    // Works on the snapshot after MeetOf, so the new matches count in the score although nothing
    // has been written yet.
    std::vector<Meet> meets = TeamMeets({stored}, SnapshotMatchesOf(team), stored.Season);
    std::string name = stored.Kind == MeetKind::Dual ? "dual against " + Cp437TextToUtf8(stored.School)
                       : std::string(stored.Kind == MeetKind::Tournament ? "tournament" : "other meet") +
                             (stored.Event.empty() ? "" : " \"" + Cp437TextToUtf8(stored.Event) + "\"");
    std::string line = "meet: " + name + " of " + stored.Date + ", " + std::to_string(stored.Bouts.size()) +
                       (stored.Kind == MeetKind::Dual ? " weights" : " bouts");
    for (const Meet& m : meets) {
        // The list may also hold meets inferred from the matches, and only the stored one is being
        // reported.
        if (m.Source != MeetSource::Stored) continue;
        // Outside a dual there is no team score to decide, so the bouts are counted instead, with
        // the opponents' wins standing as our losses.
        if (!IsDualMeet(m))
            return line + ": won-lost-drawn " + std::to_string(m.Team.MatchesWon) + "-" +
                   std::to_string(m.Opponents.MatchesWon) + "-" + std::to_string(m.Draws);
        DualMeetScore score = ScoreDualMeet(m);
        line += std::string(": ") + score.Result + " " + std::to_string(m.Team.TeamPoints) + "-" +
                std::to_string(m.Opponents.TeamPoints);
        // The tie-break is named only when one settled the meet; a plain win on points or an
        // unbroken tie ends with the score.
        if (score.DecidedBy != TieBreak::TeamScore && score.DecidedBy != TieBreak::NotBroken)
            line += std::string(" on ") + TieBreakText(score.DecidedBy);
    }
    return line;
}

// Gives one line for each row of the plan. Rows without a wrestler have no match to describe, so
// they show their weight and outcome.
void ListRows(const TeamSnapshot& team, const MeetImportPlan& plan) {
    for (const MeetImportRow& row : plan.Rows) {
        if (row.Wrestler < 0 || row.Bout.Outcome == BoutOutcome::ForfeitedByUs) {
            Say("  line " + std::to_string(row.Line) + ": " + Cp437TextToUtf8(row.Bout.Weight) + " " +
                OutcomeText(row.Bout.Outcome));
            continue;
        }
        std::string line = AddedLine(team, {row.Line, static_cast<size_t>(row.Wrestler), row.Match});
        Say("  " + line + (row.ExistingSlot != 0 ? "  (his file holds it already)" : ""));
    }
}

// The two texts differ in what has become of the import. After a PutInPlace fault the meet is
// already recorded and will be completed; after any other fault the team is as it was.
std::string FaultText(const BatchResult& result) {
    std::string detail = result.Detail.empty() ? "" : " (" + result.Detail + ")";
    if (result.Fault == BatchFault::PutInPlace)
        return "cannot put " + result.FailedFile + " in place" + detail +
               ": the meet is recorded, and the next program to open the team finishes it";
    return "cannot write " + result.FailedFile + detail + ": nothing was written";
}

// Reads, plans and reports in memory, and touches the team's files only through RunTeamBatch near
// the end. A dry run takes the same path up to that point, so it shows the same rows and summary
// as the real import.
int Import(const MeetRequest& request) {
    std::string bytes, problem;
    if (!ReadWholeFile(request.File, bytes, problem)) return TellAndEnd(problem, 1);
    TeamSnapshot team = ReadTeamSnapshot();
    // One unreadable team file stops the import before planning, because the plan relies on the
    // snapshot being complete.
    if (const FileStatus* bad = FirstUnreadable(team)) return TellAndEnd(StatusLine(*bad) + ": nothing was written", 1);
    MeetImportPlan plan = PlanMeetImport(team, bytes, request.Options);
    // The returned code is ignored here so that every problem is told; the count below ends the
    // command.
    for (const std::string& p : plan.Problems) TellAndEnd(request.File + ": " + p, 1);
    if (!plan.Problems.empty())
        return TellAndEnd(std::to_string(plan.Problems.size()) + (plan.Problems.size() == 1 ? " problem" : " problems") +
                        ": nothing was written", 1);
    ListRows(team, plan);
    TeamBatch batch;
    // Changes the in-memory snapshot and fills batch.Files, so it must come after the planning and
    // before MeetSummary.
    StoredMeet meet = MeetOf(team, plan, request.Options, batch.Files);
    Say("  " + MeetSummary(team, meet));
    size_t added = 0;
    // Each true condition adds 1. Bouts already on file are listed but not counted as added.
    for (const MeetImportRow& row : plan.Rows) added += row.Wrestler >= 0 && row.ExistingSlot == 0;
    std::string totals = std::to_string(added) + (added == 1 ? " match" : " matches") + " added";
    if (request.Options.DryRun) {
        Say(totals + "; nothing was written (--dry-run)");
        return 0;
    }
    batch.Store.PutMeets.push_back(meet);
    batch.What = "the meet of " + meet.Date;
    if (BatchResult saved = RunTeamBatch("", batch); !saved.Ok()) return TellAndEnd(FaultText(saved), 1);
    Say(totals + (meet.Id != 0 ? ", the meet stored in place of the one before" : ", the meet stored") +
        (added > 0 ? ", the record books rebuilt" : ""));
    return 0;
}

}  // namespace

// The arguments are checked before the lock is asked for, so a wrong command line ends with 2
// without it. A dry run passes false for settle, and a refused lock ends with 1.
int ImportMeetCommand(const std::vector<std::string>& args, const std::function<bool(bool settle)>& lockTeam) {
    MeetRequest request;
    if (std::string problem = ReadArguments(args, request); !problem.empty()) return TellAndEnd(problem, 2);
    if (!lockTeam(!request.Options.DryRun)) return 1;
    return Import(request);
}
