// The meet store read whole, each row checked as it is taken.
#include <algorithm>
#include <tuple>

#include "teamfiles/meet_store_db.h"

namespace {

// What a row read must hold; false with damage set when it does not.
struct RowCheck {
    // The caller's string, so what the first failed check found outlives the read.
    std::string& Damage;
    bool operator()(bool ok, const char* what) {
        // The first failure wins: once Damage holds a text, later ones leave it alone. The result
        // of the test is passed back, so checks can be chained with || and stop at the first that
        // fails.
        if (!ok && Damage.empty()) Damage = what;
        return ok;
    }
};

// Both ends belong to the range.
bool InRange(int64_t value, int64_t low, int64_t high) { return value >= low && value <= high; }

// Takes three neighbouring columns, starting at column: wrestler, fingerprint, slot. A null
// wrestler means no match. SQLite's integers are signed, so a fingerprint of 2^63 or more is
// stored as a negative number and the cast gives back the same 64 bits.
std::optional<MatchRef> RefAt(const SqlStatement& row, int column) {
    if (row.IsNull(column)) return std::nullopt;
    return MatchRef{row.Text(column), static_cast<uint64_t>(row.Int(column + 1)), static_cast<int>(row.Int(column + 2))};
}

// The order by id is needed by MeetById, which searches this vector by halves while bouts and
// deductions are read.
bool ReadMeets(SqliteDb& db, std::vector<StoredMeet>& meets, RowCheck& check) {
    SqlStatement row(db, "SELECT id, date, kind, school, event, place, points, season FROM meets ORDER BY id");
    while (row.Step()) {
        StoredMeet meet;
        meet.Id = row.Int(0);
        meet.Date = row.Text(1);
        meet.Kind = static_cast<MeetKind>(row.Int(2));
        meet.School = row.Text(3);
        meet.Event = row.Text(4);
        meet.Place = static_cast<int>(row.Int(5));
        if (!row.IsNull(6)) meet.Points = row.Real(6);
        meet.Season = static_cast<int>(row.Int(7));
        // The raw 64-bit column values are tested, not the narrowed fields. A season of 4294967301
        // would become 5 as an int and pass; here it is refused.
        if (!check(InRange(row.Int(2), 1, 3), "a meet of an unknown kind") ||
            !check(InRange(row.Int(7), 0, 99), "a meet of a season beyond 99") ||
            !check(meet.Date.size() <= 8 && meet.School.size() <= 15, "a meet's date or school too long"))
            return false;
        meets.push_back(std::move(meet));
    }
    // The loop also ends when a step fails, so the connection's code tells a full read from a
    // broken one.
    return db.Code() == SQLITE_OK;
}

// A binary search, right only while meets stand in id order, that is before ReadStoreContents
// sorts them by date. The pointer goes into the vector and is good until the vector grows or is
// reordered.
StoredMeet* MeetById(std::vector<StoredMeet>& meets, int64_t id) {
    auto at = std::lower_bound(meets.begin(), meets.end(), id,
                               [](const StoredMeet& meet, int64_t key) { return meet.Id < key; });
    return at != meets.end() && at->Id == id ? &*at : nullptr;
}

// Bouts join their meets in order of position, so ReadMeets must have run. A bout with outcome
// Wrestled must name its match; the other outcomes may leave it null.
bool ReadBouts(SqliteDb& db, std::vector<StoredMeet>& meets, RowCheck& check) {
    SqlStatement row(db, "SELECT meet, weight, outcome, wrestler, fingerprint, slot, gone FROM bouts "
                         "ORDER BY meet, position");
    while (row.Step()) {
        StoredMeet* meet = MeetById(meets, row.Int(0));
        MeetBout bout;
        bout.Weight = row.Text(1);
        bout.Outcome = static_cast<BoutOutcome>(row.Int(2));
        bout.Match = RefAt(row, 3);
        bout.MatchGone = row.Int(6) != 0;
        // The test for a null meet comes before the push below, which goes through that pointer.
        if (!check(meet != nullptr, "a bout of no meet") || !check(InRange(row.Int(2), 1, 5), "a bout of an unknown kind") ||
            !check(bout.Outcome != BoutOutcome::Wrestled || bout.Match, "a bout without its match"))
            return false;
        meet->Bouts.push_back(std::move(bout));
    }
    return db.Code() == SQLITE_OK;
}

// Works as ReadBouts does, with kinds 1 to 3 and points 1 to 99; a deduction of 0 points counts as
// damage.
bool ReadDeductions(SqliteDb& db, std::vector<StoredMeet>& meets, RowCheck& check) {
    SqlStatement row(db, "SELECT meet, ours, kind, points, reason FROM deductions ORDER BY meet, position");
    while (row.Step()) {
        StoredMeet* meet = MeetById(meets, row.Int(0));
        Deduction deduction{row.Int(1) != 0, static_cast<DeductionKind>(row.Int(2)), static_cast<int>(row.Int(3)),
                            row.Text(4)};
        if (!check(meet != nullptr, "a deduction of no meet") || !check(InRange(row.Int(2), 1, 3), "a deduction of an unknown kind") ||
            !check(InRange(row.Int(3), 1, 99), "a deduction of no points or too many"))
            return false;
        meet->Deductions.push_back(std::move(deduction));
    }
    return db.Code() == SQLITE_OK;
}

// Rows of one match become one entry, found by comparing each row with the last entry only. This
// relies on the query's order: rows (A, 7), (A, 7), (B, 7) give two entries, with two values and
// one. The slot is taken from the first row of a match and is not compared.
bool ReadExtras(SqliteDb& db, std::vector<StoredExtras>& extras) {
    SqlStatement row(db, "SELECT wrestler, fingerprint, slot, name, value FROM match_values "
                         "ORDER BY wrestler, fingerprint, position");
    while (row.Step()) {
        MatchRef ref{row.Text(0), static_cast<uint64_t>(row.Int(1)), static_cast<int>(row.Int(2))};
        if (extras.empty() || extras.back().Match.WrestlerId != ref.WrestlerId ||
            extras.back().Match.Fingerprint != ref.Fingerprint)
            extras.push_back(StoredExtras{ref, {}});
        extras.back().Values.push_back(NamedValue{row.Text(3), row.Text(4)});
    }
    return db.Code() == SQLITE_OK;
}

// The rule sets are read first, so that the values have somewhere to go. A value whose season has
// no rule set is passed over, not reported as damage.
bool ReadRules(SqliteDb& db, std::vector<StoredRules>& rules) {
    SqlStatement sets(db, "SELECT season, rule_set FROM season_rules ORDER BY season");
    while (sets.Step()) rules.push_back(StoredRules{static_cast<int>(sets.Int(0)), sets.Text(1), {}});
    SqlStatement row(db, "SELECT season, name, value FROM season_rule_values ORDER BY season, position");
    while (row.Step()) {
        auto at = std::find_if(rules.begin(), rules.end(), [&](const StoredRules& r) { return r.Season == row.Int(0); });
        if (at != rules.end()) at->Values.push_back(NamedValue{row.Text(1), row.Text(2)});
    }
    return db.Code() == SQLITE_OK;
}

// Runs of blanks count as one gap and blanks at the ends are ignored: " 103  112 " gives "103" and
// "112". Text of blanks alone gives no words.
std::vector<std::string> SplitWords(const std::string& text) {
    std::vector<std::string> words;
    size_t at = 0;
    while ((at = text.find_first_not_of(' ', at)) != std::string::npos) {
        size_t end = text.find(' ', at);
        words.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end;
    }
    return words;
}

// Without a row, weights keeps what the caller put there, which is how the default classes
// survive.
bool ReadSettings(SqliteDb& db, std::vector<std::string>& weights) {
    SqlStatement row(db, "SELECT value FROM settings WHERE name = 'weight_classes'");
    if (row.Step()) weights = SplitWords(row.Text(0));
    return db.Code() == SQLITE_OK;
}

// A meet's place in date order: its season, the year within it, month, day.
std::tuple<int, int, int, int, int64_t> OrderOf(const StoredMeet& meet) {
    // Two digits at a fixed place in a date laid out as 12/04/98: month at 0, day at 3, year at 6.
    // A date too short for the place gives 0.
    auto number = [&](size_t at) { return meet.Date.size() >= at + 2 ? std::atoi(meet.Date.substr(at, 2).c_str()) : 0; };
    int year = number(6);
    // A year other than the season's own sorts after it. In season 98, 12/04/98 gives (98, 0, 12,
    // 4) and 01/15/99 gives (98, 1, 1, 15), so December comes before January. The id settles meets
    // of the same day.
    return {meet.Season, year == meet.Season % 100 ? 0 : 1, number(0), number(3), meet.Id};
}

}  // namespace

// On false, an empty damage means SQLite failed and a filled one means a row broke a rule.
// Contents may then be half read; ReadMeetStore throws them away.
bool ReadStoreContents(SqliteDb& db, MeetStoreContents& contents, std::string& damage) {
    contents = MeetStoreContents{};
    contents.WeightClasses = DefaultWeightClasses();
    int64_t version = 0;
    if (!db.Number("PRAGMA user_version", version)) return false;
    if (version == 0) return true;  // an empty file: nothing stored yet
    // Meets must be read before the bouts and deductions that are hung on them.
    RowCheck check{damage};
    if (!ReadMeets(db, contents.Meets, check) || !ReadBouts(db, contents.Meets, check) ||
        !ReadDeductions(db, contents.Meets, check) || !ReadExtras(db, contents.Extras) ||
        !ReadRules(db, contents.Rules) || !ReadSettings(db, contents.WeightClasses))
        return false;
    // Sorting has to wait until here, since it breaks the id order MeetById depends on.
    std::stable_sort(contents.Meets.begin(), contents.Meets.end(),
                     [](const StoredMeet& a, const StoredMeet& b) { return OrderOf(a) < OrderOf(b); });
    return true;
}

bool HasPendingBatch(SqliteDb& db) {
    int64_t pending = 0;
    return db.Number("SELECT count(*) FROM batches", pending) && pending > 0;
}

// On a failed read the caller gets empty contents with the default weight classes, not a partial
// store. Unfinished is different: the contents are complete as stored and stay filled, and the
// status adds that a batch is waiting.
FileStatus ReadMeetStore(const std::string& dir, MeetStoreContents& contents) {
    contents = MeetStoreContents{};
    contents.WeightClasses = DefaultWeightClasses();
    SqliteDb db;
    FileStatus status = OpenMeetStore(dir, db, false);
    if (status.Problem != FileProblem::None) return status;
    std::string damage;
    if (!ReadStoreContents(db, contents, damage)) {
        contents = MeetStoreContents{};
        contents.WeightClasses = DefaultWeightClasses();
        if (!damage.empty()) status.Problem = FileProblem::Damaged, status.Detail = damage;
        else status = StoreFailureStatus(db);
        return status;
    }
    // The version is asked first because an empty file has no batches table to count.
    int64_t version = 0;
    if (db.Number("PRAGMA user_version", version) && version > 0 && HasPendingBatch(db))
        status.Problem = FileProblem::Unfinished;
    return status;
}

// The status is dropped on purpose of the result: a missing or unreadable store gives the default
// classes.
std::vector<std::string> ReadWeightClasses(const std::string& dir) {
    MeetStoreContents contents;
    ReadMeetStore(dir, contents);
    return contents.WeightClasses;
}

// No value means either no rules for the season or a store that could not be read.
std::optional<StoredRules> ReadSeasonRules(const std::string& dir, int season) {
    MeetStoreContents contents;
    ReadMeetStore(dir, contents);
    for (const StoredRules& rules : contents.Rules)
        if (rules.Season == season) return rules;
    return std::nullopt;
}

// True as soon as one fingerprint is found for the wrestler. A store that is missing, empty or
// cannot be opened names no matches.
bool StoreNamesMatches(const std::string& dir, const std::string& wrestlerId, const std::vector<uint64_t>& fingerprints) {
    SqliteDb db;
    if (OpenMeetStore(dir, db, false).Problem != FileProblem::None) return false;
    int64_t version = 0;
    if (!db.Number("PRAGMA user_version", version) || version == 0) return false;
    // Bouts marked gone do not count, while extra values do. Both halves share ?1 and ?2, so two
    // binds serve them, and the limit covers the joined result.
    SqlStatement bouts(db, "SELECT 1 FROM bouts WHERE wrestler = ?1 AND fingerprint = ?2 AND gone = 0 "
                           "UNION ALL SELECT 1 FROM match_values WHERE wrestler = ?1 AND fingerprint = ?2 LIMIT 1");
    for (uint64_t fingerprint : fingerprints) {
        // SQLite takes new bindings only on a statement that has been reset, so this must come
        // before Bind.
        bouts.Reset();
        // The same bits as a signed number, the reverse of the cast in RefAt.
        bouts.Bind(1, wrestlerId).Bind(2, static_cast<int64_t>(fingerprint));
        if (bouts.Step()) return true;
    }
    return false;
}
