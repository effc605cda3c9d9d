// The matches of an import written: the wrestlers' files, the record books
// and the meet, as one team batch.
#include "gxdata/match_import.h"

#include "database/match_records.h"
#include "gxdata/output_files.h"
#include "platform/cp437_text.h"
#include "reports/meets.h"
#include "screen/formatting.h"
#include "teamfiles/team_batch.h"

namespace {

MeetKind KindOf(const std::string& kind) {
    return kind == "dual" ? MeetKind::Dual : kind == "tournament" ? MeetKind::Tournament : MeetKind::Other;
}

// The meet the import names: its date, kind and opponent school (a dual)
// or event's name.
StoredMeet NamedMeet(const MatchImportPlan& plan, const MatchImportOptions& options) {
    StoredMeet meet;
    const MatchRecord& first = plan.Added.front().Match;
    meet.Date = options.Date.empty() ? first.MatchDate.Text() : options.Date;
    meet.Kind = KindOf(options.Kind);
    meet.Season = first.Season;
    if (meet.Kind == MeetKind::Dual) meet.School = TrimText(first.School.Text());
    else Utf8ToCp437(options.Event, meet.Event);
    return meet;
}

// The stored meet of that date, kind and school or event, when there is
// one: an import of more of its bouts adds to it.
const StoredMeet* StoredAlready(const TeamSnapshot& team, const StoredMeet& named) {
    for (const StoredMeet& m : team.Store.Meets)
        if (m.Date == named.Date && m.Kind == named.Kind &&
            OpponentSchoolKey(m.School) == OpponentSchoolKey(named.School) &&
            OpponentSchoolKey(m.Event) == OpponentSchoolKey(named.Event))
            return &m;
    return nullptr;
}

// The meet of the import: the stored one or a new one, each added match a
// bout after its bouts, in the order of the lines. Its matches already stand
// in the snapshot (ImportedFiles), each at the slot after the matches its
// file held before (before[wrestler]).
StoredMeet MeetOf(const TeamSnapshot& team, const MatchImportPlan& plan, const MatchImportOptions& options,
                  std::vector<size_t> before) {
    StoredMeet meet = NamedMeet(plan, options);
    if (const StoredMeet* stored = StoredAlready(team, meet)) meet = *stored;
    for (const ImportedMatch& a : plan.Added) {
        const WrestlerSnapshot& w = team.Wrestlers[a.Wrestler];
        int slot = static_cast<int>(++before[a.Wrestler]);
        MeetBout bout;
        bout.Weight = TrimText(a.Match.Weight.Text());
        bout.Outcome = a.Match.Decision == DecisionForfeit && a.Match.Result == ResultWon ? BoutOutcome::ForfeitedByThem
                                                                                         : BoutOutcome::Wrestled;
        bout.Match = RefOf(w.Entry.IdNumber.Text(), w.File.Records.data() + 1, slot);
        meet.Bouts.push_back(bout);
    }
    return meet;
}

}  // namespace

std::string MeetLine(const TeamSnapshot& team, const MatchImportPlan& plan, const MatchImportOptions& options) {
    if (options.Kind.empty() || plan.Added.empty()) return "";
    StoredMeet meet = NamedMeet(plan, options);
    std::string name = meet.Kind == MeetKind::Dual ? "against " + Cp437TextToUtf8(meet.School)
                                                   : options.Event.empty() ? "" : "\"" + options.Event + "\"";
    size_t n = plan.Added.size();
    return "meet: " + options.Kind + (name.empty() ? "" : " " + name) + " of " + meet.Date + ", " +
           std::to_string(n) + (n == 1 ? " bout" : " bouts") + (StoredAlready(team, meet) ? " added to it" : "");
}

std::string WriteImport(TeamSnapshot& team, const MatchImportPlan& plan, const MatchImportOptions& options) {
    std::vector<size_t> before;
    for (const WrestlerSnapshot& w : team.Wrestlers) before.push_back(SnapshotMatches(w).size());
    TeamBatch batch;
    for (ImportFile& file : ImportedFiles(team, plan)) batch.Files.push_back({file.Name, std::move(file.Bytes)});
    if (!options.Kind.empty() && !plan.Added.empty())
        batch.Store.PutMeets.push_back(MeetOf(team, plan, options, before));
    batch.What = "the import of " + std::to_string(plan.Added.size()) + " matches";
    return BatchProblem(RunTeamBatch("", batch));
}
