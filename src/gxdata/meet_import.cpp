// GXDATA IMPORT MEET: the sheet read and checked row by row.
#include "gxdata/meet_import.h"

#include <cstdlib>
#include <map>

#include "database/data_files.h"
#include "database/match_records.h"
#include "gxdata/match_import.h"
#include "gxdata/match_sources.h"
#include "gxdata/roster_import.h"
#include "platform/cp437_text.h"
#include "reports/match_check.h"
#include "reports/meets.h"
#include "screen/formatting.h"
#include "teamfiles/counted_string.h"

namespace {

// Text that Utf8ToCp437 cannot convert is kept as trimmed UTF-8 instead of being refused, so no
// caller has to handle a failure here.
std::string Cp437(const std::string& utf8) {
    std::string cp437;
    return Utf8ToCp437(utf8, cp437) ? TrimText(cp437) : TrimText(utf8);
}

// The columns a sheet may name, and where its header row put them.
const char* const ColumnNames[] = {"weight", "id", "opponent", "school", "result", "decision",
                                   "score", "time", "deduction_us", "deduction_them"};
// The enumerators index both ColumnNames and the array of header positions, so the two lists must
// keep the same order. A new column goes at the same place in both, and ColumnCount grows with it.
enum Column { WeightCol, IdCol, OpponentCol, SchoolCol, ResultCol, DecisionCol, ScoreCol, TimeCol, OursCol, TheirsCol };
constexpr int ColumnCount = 10;

// One row seen through the header's positions. It only refers to the row and the position array,
// so it must not outlive AddRow's call.
struct RowCells {
    const SheetRow& Row;
    const int* At;
    std::string operator[](Column c) const {
        int at = At[c];
        // A column the header does not name (-1) and a row shorter than the header both read as
        // "", so callers need to test only for an empty cell.
        return at >= 0 && static_cast<size_t>(at) < Row.Fields.size() ? TrimmedField(Row.Fields[at]) : "";
    }
};

// What a row's result says: a bout of ours (its result byte) or one of the
// forfeit kinds.
struct ResultWord {
    // Written in lower case, because AddRow lowers the cell before it compares.
    const char* Word;
    // ResultNone marks a row that has no wrestler of ours. forfeit-them therefore carries
    // ResultWon: it is a win that goes into our wrestler's file.
    uint8_t Result;
    BoutOutcome Outcome;
};
const ResultWord ResultWords[] = {
    {"w", ResultWon, BoutOutcome::Wrestled},          {"won", ResultWon, BoutOutcome::Wrestled},
    {"l", ResultLost, BoutOutcome::Wrestled},         {"lost", ResultLost, BoutOutcome::Wrestled},
    {"t", ResultTied, BoutOutcome::Wrestled},         {"tied", ResultTied, BoutOutcome::Wrestled},
    {"draw", ResultTied, BoutOutcome::Wrestled},      {"forfeit-us", ResultNone, BoutOutcome::ForfeitedByUs},
    {"forfeit-them", ResultWon, BoutOutcome::ForfeitedByThem},
    {"double-forfeit", ResultNone, BoutOutcome::DoubleForfeit},
    {"not-wrestled", ResultNone, BoutOutcome::NotWrestled},
};

// "7-3" as our points and theirs; false when it is not two numbers.
bool ReadScore(const std::string& text, MatchRecord& m) {
    size_t dash = text.find('-');
    // Refuses "-3" and "7-", where one side is absent. In "7-3-1" the second part becomes "3-1",
    // which the digit test below turns away.
    if (dash == std::string::npos || dash == 0 || dash + 1 >= text.size()) return false;
    std::string ours = TrimmedField(text.substr(0, dash)), theirs = TrimmedField(text.substr(dash + 1));
    // Two digits at most keep each number within 0 to 99, which fits the uint8_t points. Both
    // sides are checked before either is stored, so a refused score leaves the match as it was.
    for (const std::string& n : {ours, theirs})
        if (n.empty() || n.size() > 2 || n.find_first_not_of("0123456789") != std::string::npos) return false;
    m.PointsScored = static_cast<uint8_t>(std::atoi(ours.c_str()));
    m.PointsAllowed = static_cast<uint8_t>(std::atoi(theirs.c_str()));
    return true;
}

// "3:45" as the stored minutes * 100 + seconds; false when it is no time.
bool ReadTime(const std::string& text, MatchRecord& m) {
    size_t colon = text.find(':');
    // One or two characters stand before the colon and two after it: "3:45" has its colon at 1 and
    // length 4, "12:05" at 2 and length 5. "3:5" is refused because its length is 3.
    if (colon == std::string::npos || colon == 0 || colon > 2 || text.size() != colon + 3) return false;
    if (text.find_first_not_of("0123456789:") != std::string::npos) return false;
    int minutes = std::atoi(text.substr(0, colon).c_str()), seconds = std::atoi(text.substr(colon + 1).c_str());
    if (seconds > 59) return false;
    // "3:45" becomes 3 * 100 + 45 = 345. The largest value, 99:59, gives 9959 and fits int16_t.
    m.FallTime = static_cast<int16_t>(minutes * 100 + seconds);
    return true;
}

// "2", "2 conduct", "1 other", "3 match": the points and their kind.
bool ReadDeduction(const std::string& text, bool ours, std::vector<Deduction>& deductions) {
    // The leading digits are the points and the rest is the kind. "1 conduct" splits at 1 into "1"
    // and "conduct"; for a bare "2" nothing follows the digits, so the word is empty and the kind
    // stays Other.
    size_t digits = text.find_first_not_of("0123456789");
    std::string number = text.substr(0, digits), word = digits == std::string::npos ? "" : LowerCase(TrimmedField(text.substr(digits)));
    // Zero points are refused, as is a number of more than two digits. Nothing is added to the
    // list unless the whole text is understood.
    if (number.empty() || number.size() > 2 || std::atoi(number.c_str()) == 0) return false;
    Deduction d{ours, DeductionKind::Other, std::atoi(number.c_str()), ""};
    if (word == "conduct" || word == "unsportsmanlike" || word == "flagrant") d.Kind = DeductionKind::Conduct;
    else if (word == "match") d.Kind = DeductionKind::ConductMatchPoints;
    else if (!word.empty() && word != "other") return false;
    deductions.push_back(d);
    return true;
}

// Gathers the plan while the rows are taken in sheet order. It keeps references to the snapshot
// and the options, and PlanMeetImport fills ById and CurrentSeason before the first AddRow.
struct MeetPlanner {
    const TeamSnapshot& Team;
    const MeetImportOptions& Options;
    std::map<std::string, size_t> ById;  // upper-cased
    // For a dual, each upper-cased weight and the line that first named it, so that a repeated
    // weight can point back to that line.
    std::map<std::string, int> WeightLines;
    // Stays -1 when the team's setup was not read or holds a season above 99.
    int CurrentSeason = -1;
    MeetImportPlan Plan;

    void Problem(int line, const std::string& text) {
        Plan.Problems.push_back("line " + std::to_string(line) + ": " + text);
    }

    std::string Shown(size_t w) const {
        const RosterEntry& e = Team.Wrestlers[w].Entry;
        return Cp437TextToUtf8(e.IdNumber.Text()) + " " + Cp437TextToUtf8(TrimText(e.Name.Text()));
    }

    // The match of a row with a wrestler; false after naming its problem.
    bool BuildMatch(const RowCells& cells, int line, const ResultWord& result, MeetImportRow& row) {
        // A reference, so the row's own match is filled in place. On a false return it may be half
        // filled, and AddRow then drops the row.
        MatchRecord& m = row.Match;
        // In a dual the school comes from --school for every row, and a school column in the sheet
        // is not looked at.
        m.School.Set(Cp437(Options.Kind == MeetKind::Dual ? Options.School : cells[SchoolCol]));
        m.Opponent.Set(Cp437(cells[OpponentCol]));
        m.MatchDate.Set(Options.Date);
        m.Weight.Set(Cp437(cells[WeightCol]));
        m.Result = result.Result;
        std::string decision = cells[DecisionCol];
        // A forfeit win is a forfeit whatever the decision cell says, and a tied row may leave
        // that cell empty to mean a draw. Other rows must name a decision, or the zero below stops
        // them.
        m.Decision = result.Outcome == BoutOutcome::ForfeitedByThem ? uint8_t{DecisionForfeit}
                     : decision.empty() && result.Result == ResultTied ? uint8_t{DecisionDraw}
                                                                       : DecisionOfWinType(decision);
        if (m.Decision == 0) {
            Problem(line, decision.empty() ? "no decision" : "\"" + decision + "\" is no decision");
            return false;
        }
        // An empty score is accepted and leaves both points at 0; whether the bout may go without
        // one is left to the rule check below.
        if (!cells[ScoreCol].empty() && !ReadScore(cells[ScoreCol], m)) {
            Problem(line, "the score \"" + cells[ScoreCol] + "\" is not ours-theirs, such as 7-3");
            return false;
        }
        if (!cells[TimeCol].empty() && !ReadTime(cells[TimeCol], m)) {
            Problem(line, "the time \"" + cells[TimeCol] + "\" is not minutes:seconds, such as 3:45");
            return false;
        }
        // The season has to be settled before the rules are checked, so that they see the complete
        // match.
        if (!SeasonOfImportedMatch(m, CurrentSeason, Options.Season)) {
            Problem(line, "the date " + Options.Date + " lies outside the current season: name its season with --season YY-YY");
            return false;
        }
        if (int rule = FirstBrokenRule(m); rule != 0) {
            Problem(line, Shown(static_cast<size_t>(row.Wrestler)) + ": " + RuleMessage(rule));
            return false;
        }
        // Runs only once the match has passed, and before AddRow calls ExistingSlot, so the
        // comparison with the matches on file uses the normalised form.
        NormaliseMatch(m);
        return true;
    }

    // The match his file holds already with the same date, opponent and school (0: none).
    int ExistingSlot(const MeetImportRow& row) const {
        // Slots count from 1, so a match at index 2 returns 3 and 0 stays free for none. Result,
        // score and weight are not compared: a row that differs from the file only in these still
        // finds the match there.
        std::vector<MatchRecord> matches = SnapshotMatches(Team.Wrestlers[static_cast<size_t>(row.Wrestler)]);
        for (size_t i = 0; i < matches.size(); ++i)
            if (matches[i].MatchDate.Text() == row.Match.MatchDate.Text() &&
                OpponentNameKey(matches[i].Opponent.Text()) == OpponentNameKey(row.Match.Opponent.Text()) &&
                OpponentSchoolKey(matches[i].School.Text()) == OpponentSchoolKey(row.Match.School.Text()))
                return static_cast<int>(i) + 1;
        return 0;
    }

    // Checks the id cell against what the result calls for. With wanted false the cell must be
    // empty and row.Wrestler stays -1; with wanted true it is set to the index in the snapshot.
    bool TakeWrestler(const RowCells& cells, int line, bool wanted, MeetImportRow& row) {
        std::string id = cells[IdCol];
        if (!wanted) {
            if (id.empty()) return true;
            Problem(line, "a weight " + cells[ResultCol] + " has no wrestler of ours: leave id empty");
            return false;
        }
        auto at = ById.find(UpperCase(Cp437(id)));
        // The empty id is tested apart from the lookup, because a roster entry with a blank ID
        // number would stand in ById under the empty key.
        if (id.empty() || at == ById.end()) {
            Problem(line, id.empty() ? "no id: whose bout is it?" : "ID number " + id + " is not on the roster");
            return false;
        }
        row.Wrestler = static_cast<long>(at->second);
        const WrestlerSnapshot& w = Team.Wrestlers[at->second];
        // Being on the roster is not enough: the match is added to the wrestler's own file, so
        // that file must have a name and be there.
        if (w.FileName.empty() || w.Status.Problem == FileProblem::Missing) {
            Problem(line, Shown(at->second) + ": " + (w.FileName.empty() ? UnusableNumberText(w.Entry.IdNumber.Text())
                                                                          : w.Status.Name + " is missing"));
            return false;
        }
        return true;
    }

    // A row reaches Plan.Rows only at the end, after every check; each early return has named a
    // problem first.
    void AddRow(const SheetRow& sheetRow, const int* at) {
        RowCells cells{sheetRow, at};
        int line = sheetRow.Line;
        // Deductions may stand on any row, forfeits included. A bad one does not end the row, so
        // one pass can report both it and a fault in the bout.
        for (Column c : {OursCol, TheirsCol})
            if (!cells[c].empty() && !ReadDeduction(cells[c], c == OursCol, Plan.Deductions))
                Problem(line, "the deduction \"" + cells[c] + "\" is not points, such as 1 or \"1 conduct\"");
        std::string word = LowerCase(cells[ResultCol]);
        const ResultWord* result = nullptr;
        for (const ResultWord& r : ResultWords)
            if (word == r.Word) result = &r;
        if (result == nullptr)
            return Problem(line, word.empty() ? "no result" : "\"" + cells[ResultCol] + "\" is no result (W, L, T, "
                                                              "forfeit-us, forfeit-them, double-forfeit, not-wrestled)");
        MeetImportRow row;
        row.Line = line;
        row.Bout.Weight = Cp437(cells[WeightCol]);
        row.Bout.Outcome = result->Outcome;
        if (Options.Kind == MeetKind::Dual) {
            if (row.Bout.Weight.empty()) return Problem(line, "no weight: a dual meet has one bout at each weight");
            auto [first, added] = WeightLines.try_emplace(UpperCase(row.Bout.Weight), line);
            if (!added)
                return Problem(line, "a dual meet has one bout at each weight: line " + std::to_string(first->second) +
                                         " is at " + cells[WeightCol] + " already");
        }
        // Derived from the result byte and not from the outcome, so forfeit-them asks for a
        // wrestler like a wrestled bout, while the other three forfeit kinds must have none.
        bool ours = result->Result != ResultNone;
        if (!TakeWrestler(cells, line, ours, row)) return;
        if (ours) {
            if (!BuildMatch(cells, line, *result, row)) return;
            row.ExistingSlot = ExistingSlot(row);
        }
        Plan.Rows.push_back(std::move(row));
    }
};

}  // namespace

MeetImportPlan PlanMeetImport(const TeamSnapshot& team, const std::string& bytes, const MeetImportOptions& options) {
    // The values are given by position, so they must follow the order of MeetPlanner's fields.
    MeetPlanner p{team, options, {}, {}, -1, {}};
    // When two roster entries share an ID number, the first keeps it and is the one a row finds.
    for (size_t i = 0; i < team.Wrestlers.size(); ++i) p.ById.try_emplace(UpperCase(team.Wrestlers[i].Entry.IdNumber.Text()), i);
    if (WasRead(team.SetupStatus) && team.Setup.Block.CurrentSeason <= 99) p.CurrentSeason = team.Setup.Block.CurrentSeason;
    std::vector<SheetRow> rows;
    // The text is converted before the separator is looked for and the fields are split, so both
    // work on UTF-8.
    std::string error, text = SheetToUtf8(bytes);
    if (!ParseCsv(text, SheetSeparator(text), rows, error)) return {{}, {}, {error}};
    if (rows.empty()) return {{}, {}, {"the sheet is empty"}};
    int at[ColumnCount];
    for (int c = 0; c < ColumnCount; ++c) at[c] = -1;
    for (size_t i = 0; i < rows[0].Fields.size(); ++i) {
        std::string name = LowerCase(TrimmedField(rows[0].Fields[i]));
        // "id_number" is taken as another name for id. Unknown columns are passed over, and of a
        // column named twice the last one counts.
        for (int c = 0; c < ColumnCount; ++c)
            if (name == ColumnNames[c] || (c == IdCol && name == "id_number")) at[c] = static_cast<int>(i);
    }
    // The other columns may be absent. Their cells read as "", and the row checks decide whether
    // that is enough.
    if (at[WeightCol] < 0 || at[ResultCol] < 0 || at[IdCol] < 0)
        return {{}, {}, {"line 1: the header row must name the columns weight, id and result"}};
    for (size_t r = 1; r < rows.size(); ++r) {
        bool empty = true;
        // A row of blank cells, such as ",,," at the end of a sheet, is skipped and not reported
        // as lacking a result.
        for (const std::string& f : rows[r].Fields) empty = empty && TrimmedField(f).empty();
        if (!empty) p.AddRow(rows[r], at);
    }
    // Only a sheet with nothing under its header gets this message; where rows failed, their own
    // problems already explain the empty plan.
    if (p.Plan.Rows.empty() && p.Plan.Problems.empty()) p.Plan.Problems.push_back("the sheet holds no bout");
    return p.Plan;
}
