// A batch's changes to the meet store, inside the batch's transaction.
#include <string>

#include "teamfiles/meet_store_db.h"

namespace {

// SQLite integers are signed 64-bit, so a fingerprint with its top bit set is stored as a negative
// number: FFFFFFFFFFFFFFFF becomes -1. The bits are unchanged, but a query has to convert the same
// way to find the row.
int64_t Signed(uint64_t fingerprint) { return static_cast<int64_t>(fingerprint); }

// A number without a row is no failure: the DELETE matches nothing and still runs to its end.
bool DeleteMeet(SqliteDb& db, int64_t id) {
    SqlStatement remove(db, "DELETE FROM meets WHERE id = ?");
    return remove.Bind(1, id).Run();
}

bool WriteMeetRow(SqliteDb& db, const StoredMeet& meet, int64_t& id) {
    SqlStatement row(db, "INSERT INTO meets(id, date, kind, school, event, place, points, season) "
                         "VALUES(?, ?, ?, ?, ?, ?, ?, ?)");
    // A parameter left unbound is NULL. That is how a meet without a number (Id 0) goes in without
    // one, and how missing Points differ from 0 points.
    if (meet.Id != 0) row.Bind(1, meet.Id);
    row.Bind(2, meet.Date).Bind(3, static_cast<int64_t>(meet.Kind)).Bind(4, meet.School).Bind(5, meet.Event);
    row.Bind(6, static_cast<int64_t>(meet.Place)).Bind(8, static_cast<int64_t>(meet.Season));
    if (meet.Points) row.BindReal(7, *meet.Points);
    if (!row.Run()) return false;
    // Read straight after the insert, before another insert on this connection changes it; the
    // bouts and deductions are stored under this number.
    id = sqlite3_last_insert_rowid(db.Handle());
    return true;
}

bool WriteBouts(SqliteDb& db, int64_t id, const std::vector<MeetBout>& bouts) {
    SqlStatement row(db, "INSERT INTO bouts(meet, position, weight, outcome, wrestler, fingerprint, slot, gone) "
                         "VALUES(?, ?, ?, ?, ?, ?, ?, ?)");
    for (size_t i = 0; i < bouts.size(); ++i) {
        const MeetBout& bout = bouts[i];
        // Clears the bindings of the bout before. Without this, a bout with no Match would take
        // over the wrestler, fingerprint and slot of the previous one.
        row.Reset();
        row.Bind(1, id).Bind(2, static_cast<int64_t>(i)).Bind(3, bout.Weight);
        row.Bind(4, static_cast<int64_t>(bout.Outcome)).Bind(8, static_cast<int64_t>(bout.MatchGone));
        if (bout.Match) {
            row.Bind(5, bout.Match->WrestlerId).Bind(6, Signed(bout.Match->Fingerprint));
            row.Bind(7, static_cast<int64_t>(bout.Match->Slot));
        }
        if (!row.Run()) return false;
    }
    return true;
}

// As with the bouts, position is the index in the list from 0, so the order given can be restored.
bool WriteDeductions(SqliteDb& db, int64_t id, const std::vector<Deduction>& deductions) {
    SqlStatement row(db, "INSERT INTO deductions(meet, position, ours, kind, points, reason) VALUES(?, ?, ?, ?, ?, ?)");
    for (size_t i = 0; i < deductions.size(); ++i) {
        const Deduction& d = deductions[i];
        row.Reset();
        row.Bind(1, id).Bind(2, static_cast<int64_t>(i)).Bind(3, static_cast<int64_t>(d.Ours));
        row.Bind(4, static_cast<int64_t>(d.Kind)).Bind(5, static_cast<int64_t>(d.Points)).Bind(6, d.Reason);
        if (!row.Run()) return false;
    }
    return true;
}

// A meet put whole: its old rows (when it has a number) replaced.
bool PutMeet(SqliteDb& db, const StoredMeet& meet, int64_t& id) {
    // The old row must go before the insert that uses the same number again. If a later step fails
    // the meet is missing until the transaction is rolled back.
    if (meet.Id != 0 && !DeleteMeet(db, meet.Id)) return false;
    // The order matters: WriteMeetRow sets the id that the other two store, and && stops at the
    // first failure.
    return WriteMeetRow(db, meet, id) && WriteBouts(db, id, meet.Bouts) && WriteDeductions(db, id, meet.Deductions);
}

// Points the stored rows of one match at its new wrestler, fingerprint and slot, using the same
// five parameters for both tables. Bouts already marked gone keep their old reference. A match
// with no stored rows counts as success.
bool Renew(SqliteDb& db, const StoreChanges::Renewal& renewal) {
    for (const char* sql : {"UPDATE bouts SET wrestler = ?1, fingerprint = ?2, slot = ?3 "
                            "WHERE wrestler = ?4 AND fingerprint = ?5 AND gone = 0",
                            "UPDATE match_values SET wrestler = ?1, fingerprint = ?2, slot = ?3 "
                            "WHERE wrestler = ?4 AND fingerprint = ?5"}) {
        SqlStatement update(db, sql);
        update.Bind(1, renewal.To.WrestlerId).Bind(2, Signed(renewal.To.Fingerprint));
        update.Bind(3, static_cast<int64_t>(renewal.To.Slot));
        update.Bind(4, renewal.From.WrestlerId).Bind(5, Signed(renewal.From.Fingerprint));
        if (!update.Run()) return false;
    }
    return true;
}

// The bouts keep their wrestler and fingerprint and are only flagged, while the match's extra
// values are deleted.
bool MarkGone(SqliteDb& db, const MatchRef& ref) {
    for (const char* sql : {"UPDATE bouts SET gone = 1 WHERE wrestler = ?1 AND fingerprint = ?2",
                            "DELETE FROM match_values WHERE wrestler = ?1 AND fingerprint = ?2"}) {
        SqlStatement update(db, sql);
        if (!update.Bind(1, ref.WrestlerId).Bind(2, Signed(ref.Fingerprint)).Run()) return false;
    }
    return true;
}

// Replaces a match's values as a whole, so an empty list just removes them. The slot is not part
// of the search, and rows stored under another slot are replaced too.
bool PutExtras(SqliteDb& db, const StoredExtras& extras) {
    SqlStatement remove(db, "DELETE FROM match_values WHERE wrestler = ? AND fingerprint = ?");
    if (!remove.Bind(1, extras.Match.WrestlerId).Bind(2, Signed(extras.Match.Fingerprint)).Run()) return false;
    SqlStatement row(db, "INSERT INTO match_values(wrestler, fingerprint, slot, position, name, value) "
                         "VALUES(?, ?, ?, ?, ?, ?)");
    for (size_t i = 0; i < extras.Values.size(); ++i) {
        row.Reset();
        row.Bind(1, extras.Match.WrestlerId).Bind(2, Signed(extras.Match.Fingerprint));
        row.Bind(3, static_cast<int64_t>(extras.Match.Slot)).Bind(4, static_cast<int64_t>(i));
        row.Bind(5, extras.Values[i].Name).Bind(6, extras.Values[i].Value);
        if (!row.Run()) return false;
    }
    return true;
}

// The season's old row is deleted before the new one goes in, and the values follow, numbered from
// 0. With no values the season is stored with its rule set alone.
bool PutRules(SqliteDb& db, const StoredRules& rules) {
    SqlStatement remove(db, "DELETE FROM season_rules WHERE season = ?");
    SqlStatement set(db, "INSERT INTO season_rules(season, rule_set) VALUES(?, ?)");
    if (!remove.Bind(1, static_cast<int64_t>(rules.Season)).Run() ||
        !set.Bind(1, static_cast<int64_t>(rules.Season)).Bind(2, rules.RuleSet).Run())
        return false;
    SqlStatement row(db, "INSERT INTO season_rule_values(season, position, name, value) VALUES(?, ?, ?, ?)");
    for (size_t i = 0; i < rules.Values.size(); ++i) {
        row.Reset();
        row.Bind(1, static_cast<int64_t>(rules.Season)).Bind(2, static_cast<int64_t>(i));
        row.Bind(3, rules.Values[i].Name).Bind(4, rules.Values[i].Value);
        if (!row.Run()) return false;
    }
    return true;
}

bool PutWeightClasses(SqliteDb& db, const std::vector<std::string>& classes) {
    std::string value;
    // Joins the classes with single blanks: "106" and "113" become "106 113". A class that itself
    // holds a blank could not be told from two classes.
    for (const std::string& weight : classes) value += (value.empty() ? "" : " ") + weight;
    SqlStatement row(db, "INSERT OR REPLACE INTO settings(name, value) VALUES('weight_classes', ?)");
    return row.Bind(1, value).Run();
}

}  // namespace

// WeightClasses counts as a change as soon as it is set, even to an empty list.
bool StoreChanges::Empty() const {
    return DeleteMeets.empty() && PutMeets.empty() && Renew.empty() && Gone.empty() && PutExtras.empty() &&
           PutRules.empty() && !WeightClasses;
}

// Applies the lists in a fixed order and stops at the first failure, leaving its cause in db and
// the rollback to the caller. A meet in both DeleteMeets and PutMeets ends up stored. Bouts
// written by PutMeets are in place before the renewals and marks, so these reach them too. The ids
// are appended in the order of PutMeets, without clearing what the vector held.
bool ApplyStoreChanges(SqliteDb& db, const StoreChanges& changes, std::vector<int64_t>& ids) {
    for (int64_t id : changes.DeleteMeets)
        if (!DeleteMeet(db, id)) return false;
    for (const StoredMeet& meet : changes.PutMeets) {
        int64_t id = 0;
        if (!PutMeet(db, meet, id)) return false;
        ids.push_back(id);
    }
    // Renewals run one after another: with A to B followed by B to C, rows of A end at C.
    for (const StoreChanges::Renewal& renewal : changes.Renew)
        if (!Renew(db, renewal)) return false;
    // The marks come after the renewals, so a reference here must be the one a match has once
    // renewed.
    for (const MatchRef& ref : changes.Gone)
        if (!MarkGone(db, ref)) return false;
    // Extras come after the marks, because MarkGone would delete values written for the same
    // match.
    for (const StoredExtras& extras : changes.PutExtras)
        if (!PutExtras(db, extras)) return false;
    for (const StoredRules& rules : changes.PutRules)
        if (!PutRules(db, rules)) return false;
    return !changes.WeightClasses || PutWeightClasses(db, *changes.WeightClasses);
}
