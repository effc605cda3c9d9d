// The meet store: what the team's own files cannot hold, in one SQLite file
// GRAPPLEX.DB beside them in the team directory. The team's files stay byte
// for byte as they are; the store only adds to them:
//
//   - meets as records of their own: a dual meet, a tournament or another
//     meet (exhibition, junior varsity), its weights in bout order and, per
//     weight, the bout of our wrestler or the forfeit that took its place,
//     and the team points deducted from either side;
//   - the team's weight classes (a setting; the 14 high-school classes
//     unless the coach names others);
//   - each season's scoring rules, by name and values;
//   - a match's extra values (what its 102 bytes have no field for, such as
//     4- and 5-point near falls).
//
// How a bout finds its match
// --------------------------
// A bout (and a match's extra values) names its match by the wrestler's ID
// number and the fingerprint of the match's 102 bytes as they stand in his
// file; the slot (his match number when the bout was written) is only a
// hint of where to look first. DAROVOV renews the fingerprint in the same
// save that changes the match, and marks the bout gone in the save that
// deletes it, so a deletion that renumbers the matches after it never moves
// a bout onto another match. A bout whose match cannot be found (his file
// changed by another program, the wrestler removed) is shown as gone; it is
// never attached to another match by its position.
//
// The file: rollback journal, its schema version in PRAGMA user_version
// (older versions are brought up to date when the store is opened for
// writing; a newer version is refused as another program's). Every change
// goes through a team batch (teamfiles/team_batch.h) under the team lock.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "teamfiles/team_file.h"
#include "teamfiles/wrestler_codec.h"

// The store's file name in the team directory.
inline const char* const MeetStoreName = "GRAPPLEX.DB";
// The schema version this program writes (PRAGMA user_version).
constexpr int MeetStoreSchema = 1;

// ---- a bout's match -------------------------------------------------------------

// The fingerprint of one match: a 64-bit hash of its 102 bytes exactly as
// they stand in the file (never 0); two matches that differ in one byte
// never share one.
uint64_t MatchFingerprint(const MatchRecord& match);

// Where a bout or an extra value finds its match.
struct MatchRef {
    std::string WrestlerId;    // his roster ID number as stored ("12")
    uint64_t Fingerprint = 0;  // MatchFingerprint of the match
    int Slot = 0;              // his match number when written (1..174): a hint
    bool operator==(const MatchRef&) const = default;
};
// A reference to matches[slot - 1] of his file.
MatchRef RefOf(const std::string& wrestlerId, const MatchRecord* matches, int slot);
// The match a reference names among one wrestler's matches (his records
// after the first): the hinted slot when its fingerprint agrees, else the
// match with that fingerprint nearest to the hint; 0 when none has it
// (gone). Returns the 1-based match number.
int FindMatch(const MatchRef& ref, const MatchRecord* matches, size_t count);

// ---- meets ----------------------------------------------------------------------

enum class MeetKind : uint8_t { Dual = 1, Tournament = 2, Other = 3 };

// What became of one weight of a meet.
enum class BoutOutcome : uint8_t {
    Wrestled = 1,         // our wrestler's match (Match names it)
    ForfeitedByUs = 2,    // we had no wrestler: 6 points to the opponent
    ForfeitedByThem = 3,  // they had none: our wrestler's forfeit win (Match names it when he has one)
    DoubleForfeit = 4,    // neither side: no points
    NotWrestled = 5,      // the weight was not wrestled (no points, no forfeit)
};

struct MeetBout {
    std::string Weight;    // the weight class, as the team's setting writes it ("106")
    BoutOutcome Outcome = BoutOutcome::Wrestled;
    std::optional<MatchRef> Match;  // of Wrestled and ForfeitedByThem
    bool MatchGone = false;         // its match was deleted: shown as gone, never looked for again
    bool operator==(const MeetBout&) const = default;
};

// Why team points were taken: the first three tie-break criteria of a dual
// meet compare them in this order.
enum class DeductionKind : uint8_t {
    Conduct = 1,       // team points deducted for flagrant misconduct or unsportsmanlike conduct
    Other = 2,         // team points deducted for any other reason
    ConductMatchPoints = 3,  // match points taken for unsportsmanlike conduct (no team points
                             // come off; counted for the tie-break only)
};

struct Deduction {
    bool Ours = true;      // taken from our team (else from the opponents)
    DeductionKind Kind = DeductionKind::Conduct;
    int Points = 0;        // 1 and up
    std::string Reason;    // the coach's words, may be empty
    bool operator==(const Deduction&) const = default;
};

struct StoredMeet {
    int64_t Id = 0;        // the store's number of the meet; 0 for a meet not yet saved
    std::string Date;      // "MM/DD/YY"
    MeetKind Kind = MeetKind::Dual;
    std::string School;    // the opponent school of a dual (code page 437, at most 15)
    std::string Event;     // the event's name of a tournament or another meet
    int Place = 0;         // a tournament: our team's place, 0 when not given
    std::optional<double> Points;  // a tournament: our team's points, when given
    int Season = 0;        // SeasonCode 0..99
    std::vector<MeetBout> Bouts;   // a dual: one per weight, in bout order
    std::vector<Deduction> Deductions;
    bool operator==(const StoredMeet&) const = default;
};

// ---- settings, scoring rules, extra values --------------------------------------

// The 14 high-school weight classes, lightest first.
const std::vector<std::string>& DefaultWeightClasses();

// A season's scoring rules: a rule set's name and the values it is given,
// in the order the rules module wrote them.
struct NamedValue {
    std::string Name;
    std::string Value;
    bool operator==(const NamedValue&) const = default;
};
struct StoredRules {
    int Season = 0;
    std::string RuleSet;
    std::vector<NamedValue> Values;
    bool operator==(const StoredRules&) const = default;
};

// The extra values of one match ("nearfall4_scored" = "1").
struct StoredExtras {
    MatchRef Match;
    std::vector<NamedValue> Values;
    bool operator==(const StoredExtras&) const = default;
};

// ---- reading the store ----------------------------------------------------------

// Everything the store holds, read at once.
struct MeetStoreContents {
    std::vector<StoredMeet> Meets;          // in date order, then by number
    std::vector<std::string> WeightClasses; // the setting, or DefaultWeightClasses()
    std::vector<StoredRules> Rules;         // by season
    std::vector<StoredExtras> Extras;
};

// Read the store of the team directory dir ("" for the current one). The
// status is a team file's: Missing when there is no store yet (the contents
// then hold the default settings and nothing else), NotPlainFile and
// CannotRead as for any file, Damaged when it is no SQLite file or its
// tables are not as written, Foreign when it is another program's database
// or of a newer schema, Unfinished when it holds a save not yet finished (a
// read-only directory, where no program could finish it). Nothing is written.
FileStatus ReadMeetStore(const std::string& dir, MeetStoreContents& contents);

// Bring the store of dir to this program's schema (INSTALL's upgrade):
// None when it is there and up to date now, Missing when there is none,
// else why it is left as it was.
FileStatus UpgradeMeetStore(const std::string& dir);

// The one setting and the rules of one season, read alone (a missing store
// gives the defaults; a store that cannot be read gives them too).
std::vector<std::string> ReadWeightClasses(const std::string& dir);
std::optional<StoredRules> ReadSeasonRules(const std::string& dir, int season);

// Whether any bout or extra value of the store names a match of this
// wrestler with one of these fingerprints: what DAROVOV asks before a match
// save, so that a save of a match that belongs to no meet stays a plain file
// save (no store change, no extra flush).
bool StoreNamesMatches(const std::string& dir, const std::string& wrestlerId,
                       const std::vector<uint64_t>& fingerprints);
