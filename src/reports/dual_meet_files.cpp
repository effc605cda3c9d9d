// Opening a dual meet of the Enter Dual Meet screen: from the meet store,
// from the wrestlers' files, or new; the duals on file; the team score.
#include "reports/dual_meet_files.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "database/data_files.h"
#include "database/roster.h"
#include "database/rules_store.h"
#include "reports/dual_meet_team.h"
#include "reports/meets.h"
#include "screen/formatting.h"
#include "screen/prompts.h"

namespace {

// The pointer points into store, so it holds only while store lives and its Meets stay unchanged.
// The date must match as text, character for character, while the school goes through
// SameMeetSchool; the first match wins.
const StoredMeet* FindStoredDual(const MeetStoreContents& store, const std::string& date, const std::string& school) {
    for (const StoredMeet& m : store.Meets)
        if (m.Kind == MeetKind::Dual && m.Date == date && SameMeetSchool(m.School, school)) return &m;
    return nullptr;
}

// Rows and Notes grow together here, because note i is read as the note of row i.
void AddRow(DualMeet& meet, const std::string& weight, const std::string& note = "") {
    DualRow row;
    row.Weight = weight.substr(0, 3);
    meet.Rows.push_back(row);
    meet.Notes.push_back(note);
}

// The row of a stored bout: its match found in his file, or shown as gone.
void FillStoredBout(DualMeet& meet, const MeetBout& bout, const TeamMatches& team) {
    AddRow(meet, bout.Weight);
    DualRow& row = meet.Rows.back();
    // The first three outcomes have no wrestler of ours to look up, so the row is done. A forfeit
    // won goes on, since its bout may name a match of ours.
    switch (bout.Outcome) {
        case BoutOutcome::ForfeitedByUs: row.Code = "OFF"; return;
        case BoutOutcome::DoubleForfeit: row.Code = "DFF"; return;
        case BoutOutcome::NotWrestled: row.Code = "NW"; return;
        case BoutOutcome::ForfeitedByThem: row.Code = "WFF"; break;
        case BoutOutcome::Wrestled: break;
    }
    if (!bout.Match) return;
    const WrestlerMatches* w = FindWrestler(team, bout.Match->WrestlerId);
    // Slot 0 stands for not found, whether the wrestler or only his match is missing; real matches
    // start at slot 1.
    int slot = w ? FindMatch(*bout.Match, MatchesOf(*w), MatchCountOf(*w)) : 0;
    if (slot == 0) {
        // The number comes from the stored reference, as there may be no wrestler to take it from.
        // The screen keeps the note "gone" even when the row is edited.
        row.Number = bout.Match->WrestlerId;
        row.Name = w ? w->Name : "";
        meet.Notes.back() = "gone";
        return;
    }
    FillRowFromMatch(row, w->Number, w->Name, slot, w->File.Records[static_cast<size_t>(slot)]);
    // Reads row.Origin, so it has to follow the filling of the row from the match.
    row.Extras = KeptExtrasOfMatch(w->Number, row.Origin);
}

// Every match of the date and school in the row of its weight (a new row
// when its weight has none free).
void FillInferredBouts(DualMeet& meet, const TeamMatches& team) {
    for (const WrestlerMatches& w : team.Wrestlers)
        for (size_t slot = 1; slot < w.File.Records.size(); ++slot) {
            const MatchRecord& m = w.File.Records[slot];
            if (!InMeet(m, meet.Header.Date, meet.Header.School)) continue;
            std::string weight = TrimText(m.Weight.Text());
            // Finds the first row of this weight that holds no match yet. With two matches at 125
            // and one 125 row, the first takes that row and the second gets a new 125 row at the
            // end.
            size_t i = 0;
            while (i < meet.Rows.size() && (meet.Rows[i].HasOrigin || meet.Rows[i].Weight != weight)) ++i;
            if (i == meet.Rows.size()) AddRow(meet, weight);
            FillRowFromMatch(meet.Rows[i], w.Number, w.Name, static_cast<int>(slot), m);
            meet.Rows[i].Extras = KeptExtrasOfMatch(w.Number, m);
            meet.Notes[i] = "on file";
            // The season on file replaces the one asked for; with several matches, the last one
            // read decides.
            meet.Header.Season = m.Season;
        }
}

// The names of the school's wrestlers met before, by their keys.
std::vector<std::string> NamesMet(const TeamMatches& team, const std::string& school) {
    // The map sorts the names by key, and emplace keeps the first spelling met for a key, so a
    // later variant adds nothing.
    std::map<std::string, std::string> names;
    for (const WrestlerMatches& w : team.Wrestlers)
        for (size_t slot = 1; slot < w.File.Records.size(); ++slot) {
            const MatchRecord& m = w.File.Records[slot];
            std::string name = TrimText(m.Opponent.Text());
            if (!name.empty() && SameMeetSchool(m.School.Text(), school)) names.emplace(OpponentNameKey(name), name);
        }
    std::vector<std::string> list;
    for (const auto& [key, name] : names) list.push_back(name);
    return list;
}

// "us 1, them 2 team pts; us 1 match pts" (the sides that lost any).
std::string DeductionsText(const std::vector<Deduction>& deductions) {
    int team[2] = {0, 0}, match[2] = {0, 0};
    for (const Deduction& d : deductions)
        (d.Kind == DeductionKind::ConductMatchPoints ? match : team)[d.Ours ? 0 : 1] += d.Points;
    // A side with no points is left out: {0, 2} with "team pts" gives "them 2 team pts", and {0,
    // 0} gives an empty text without the unit.
    auto part = [](const int (&points)[2], const char* unit) {
        std::string text;
        for (int side = 0; side < 2; ++side)
            if (points[side] > 0)
                text += (text.empty() ? "" : ", ") + std::string(side == 0 ? "us " : "them ") + std::to_string(points[side]);
        return text.empty() ? text : text + " " + unit;
    };
    std::string teamText = part(team, "team pts"), matchText = part(match, "match pts");
    if (!teamText.empty() && !matchText.empty()) return teamText + "; " + matchText;
    // At most one of the two texts is filled here, so joining them needs no separator.
    return teamText + matchText;
}

}  // namespace

// Clears meet before anything can fail, so after false it holds the header but no rows. A stored
// meet is taken as it stands, and the wrestlers' files are searched for its bouts only when there
// is none.
bool OpenDualMeet(const std::string& date, const std::string& school, uint8_t season, DualMeet& meet) {
    meet = DualMeet{};
    meet.Header = {date, school.substr(0, 15), season};
    MeetStoreContents store;
    if (!ReadStoreOrSay(store)) return false;
    TeamMatches team = ReadTeamMatches();
    meet.OpponentNames = NamesMet(team, school);
    if (const StoredMeet* stored = FindStoredDual(store, date, school)) {
        meet.MeetId = stored->Id;
        // The stored spelling and season take the place of what was typed, so a later save keeps
        // them.
        meet.Header.School = stored->School;
        meet.Header.Season = static_cast<uint8_t>(stored->Season);
        meet.Deductions = stored->Deductions;
        for (const MeetBout& bout : stored->Bouts) FillStoredBout(meet, bout, team);
        return true;
    }
    // The weight classes come first so that matches on file fall into their rows in bout order; a
    // match at another weight is added below them.
    for (const std::string& weight : store.WeightClasses) AddRow(meet, weight);
    FillInferredBouts(meet, team);
    return true;
}

// Gathers the stored duals, then those counted together from the match records, each with a date
// key to sort by. The list is empty when the store cannot be read.
std::vector<KnownDual> KnownDualMeets() {
    MeetStoreContents store;
    if (!ReadStoreOrSay(store)) return {};
    std::vector<std::tuple<std::tuple<int, int, int, int>, KnownDual>> found;
    for (const StoredMeet& m : store.Meets)
        if (m.Kind == MeetKind::Dual) found.push_back({DateOrder(m.Season, m.Date), {m.Date, m.School, true}});
    TeamMatches team = ReadTeamMatches();
    MeetList list;
    for (const WrestlerMatches& w : team.Wrestlers)
        for (size_t slot = 1; slot < w.File.Records.size(); ++slot) AddMeetMatch(list, w.File.Records[slot]);
    // A dual that is also in the store is skipped, so it is listed once, as stored.
    for (const Meet& m : list.Meets)
        if (IsDualMeet(m) && !FindStoredDual(store, m.Date, m.School))
            found.push_back({DateOrder(m.Season, m.Date), {m.Date, m.School, false}});
    // Compares the date keys alone, larger first. The sort is stable, so on equal keys stored
    // duals stay ahead of those found in the files.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return std::get<0>(a) > std::get<0>(b); });
    std::vector<KnownDual> duals;
    for (auto& f : found) duals.push_back(std::get<1>(f));
    return duals;
}

// The checks run in order and the first that fails gives the message. A row with neither number
// nor code passes. The roster must be loaded for the number check.
std::string RowProblem(const DualMeet& meet, size_t i) {
    const DualRow& row = meet.Rows[i];
    RowCode code = ParseRowCode(row.Code);
    if (code.Outcome == RowOutcome::Unknown) return "\"" + row.Code + "\" is not a result code";
    if (!row.Number.empty() && code.Outcome == RowOutcome::Empty) return "the bout has no result code";
    // A forfeit won is the one bout allowed without a wrestler of ours.
    bool forfeitWin = code.Result == ResultWon && code.Decision == DecisionForfeit;
    if (code.Outcome == RowOutcome::Bout && row.Number.empty() && !forfeitWin)
        return "no wrestler of ours: type his number, or OFF, DFF or NW";
    if (!row.Number.empty() && FindRosterEntry(row.Number) == 0) return "wrestler " + row.Number + " is not on the roster";
    // Looks only at the rows above, so of rows 2 and 5 with the same wrestler, row 5 gets the
    // message and row 2 passes.
    for (size_t j = 0; j < i; ++j)
        if (!row.Number.empty() && UpperCase(meet.Rows[j].Number) == UpperCase(row.Number))
            return "wrestler " + row.Number + " wrestles at " + meet.Rows[j].Weight + " already";
    return "";
}

namespace {

// The way back from FillStoredBout: a forfeit won has the outcome Bout as a row code but an
// outcome of its own in the store.
BoutOutcome OutcomeOfRow(const DualRow& row) {
    RowCode code = ParseRowCode(row.Code);
    switch (code.Outcome) {
        case RowOutcome::ForfeitedByUs: return BoutOutcome::ForfeitedByUs;
        case RowOutcome::DoubleForfeit: return BoutOutcome::DoubleForfeit;
        case RowOutcome::Bout:
            return code.Result == ResultWon && code.Decision == DecisionForfeit ? BoutOutcome::ForfeitedByThem
                                                                                : BoutOutcome::Wrestled;
        // A row left without a code ends here too, so once stored it reopens as "NW".
        default: return BoutOutcome::NotWrestled;
    }
}

}  // namespace

// Makes one bout for each row in the same order, so Bouts[i] belongs to Rows[i]; DualTeamScore
// relies on this when it fills in the matches.
StoredMeet StoredMeetOf(const DualMeet& meet) {
    StoredMeet stored;
    stored.Id = meet.MeetId;
    stored.Date = meet.Header.Date;
    stored.Kind = MeetKind::Dual;
    stored.School = meet.Header.School;
    stored.Season = meet.Header.Season;
    stored.Deductions = meet.Deductions;
    for (const DualRow& row : meet.Rows) stored.Bouts.push_back({row.Weight, OutcomeOfRow(row), std::nullopt});
    return stored;
}


// Builds the matches from the rows as typed and has them counted in memory, so the score follows
// edits that are not saved yet.
DualScoreLine DualTeamScore(const DualMeet& meet) {
    // The meet as it would be stored, its bouts naming the rows' matches.
    StoredMeet stored = StoredMeetOf(meet);
    // Given its full size at once because team keeps pointers to its elements; growing it in the
    // loop could move them and leave those pointers dangling.
    std::vector<MatchRecord> matches(meet.Rows.size());
    std::vector<MatchesOfWrestler> team;
    for (size_t i = 0; i < meet.Rows.size(); ++i) {
        const DualRow& row = meet.Rows[i];
        // Rows skipped here still count through the outcome StoredMeetOf gave them, such as a
        // forfeit won with no wrestler typed.
        if (row.Number.empty() || ParseRowCode(row.Code).Outcome != RowOutcome::Bout) continue;
        matches[i] = RowMatch(row, meet.Header);
        team.push_back({row.Number, &matches[i], 1});
        stored.Bouts[i].Match = RefOf(row.Number, &matches[i], 1);
    }
    Meet counted = TeamMeets({stored}, team, -1).front();
    DualMeetScore score = ScoreDualMeet(counted);
    DualScoreLine line;
    line.Ours = counted.Team.TeamPoints;
    line.Theirs = counted.Opponents.TeamPoints;
    line.Result = score.Result;
    // The deciding criterion is named only when the team score alone did not settle the meet.
    if (score.DecidedBy != TieBreak::TeamScore) line.DecidedBy = TieBreakText(score.DecidedBy);
    line.Deductions = DeductionsText(meet.Deductions);
    return line;
}
