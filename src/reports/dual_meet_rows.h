// The rows of the Enter Dual Meet screen: one a weight, in bout order, each
// holding what the coach typed (our wrestler's number, the opponent's name,
// one result code, the score or the time) and the match record it makes.
//
// Result codes, letters in any case:
//   W or L followed by F (fall), TF (technical fall), SD (superior decision),
//   MD (major decision), D (decision), FF (forfeit), DEF (default) or DQ
//   (disqualification): a bout of our wrestler won or lost that way
//   ("WFF": the weight forfeited by them, a forfeit win in his file);
//   DRAW: a drawn bout;
//   OFF: the weight forfeited by us (no wrestler of ours), DFF: a double
//   forfeit, NW: not wrestled.
// The score is typed ours first ("7-3", "3-7" for a loss) for D, MD, SD and
// DRAW; the time ("1:35") for F and TF; nothing for the others.
//
// Everything here is pure: no screen, no file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "database/scoring_rules.h"
#include "teamfiles/wrestler_codec.h"

// What a row's code makes of its weight.
enum class RowOutcome : uint8_t {
    Empty,          // nothing typed yet
    Bout,           // a match of our wrestler (forfeited by them: a forfeit win)
    ForfeitedByUs,  // no wrestler of ours: the opponent scores 6
    DoubleForfeit,  // neither team scores
    NotWrestled,
    Unknown         // a code that is none of the above
};

// What the score cell of a code holds.
enum class ScoreKind : uint8_t { None, Points, Time };

struct RowCode {
    RowOutcome Outcome = RowOutcome::Empty;
    uint8_t Result = 0;    // MatchResult of a bout
    uint8_t Decision = 0;  // DecisionKind of a bout
};
// The meaning of a typed code (blanks around it do not count).
RowCode ParseRowCode(const std::string& code);
// The code that stands for a bout's result and decision ("WMD", "DRAW";
// "" when they make none).
std::string BoutCodeText(int result, int decision);
ScoreKind ScoreKindOf(int decision);
// "W or L and F TF SD MD D FF DEF DQ, DRAW; OFF, DFF, NW", the help line.
extern const char* const RowCodeHelp;

// The score cell read: points ours-theirs ("7-3"), or a time ("1:35", also
// "135") as minutes × 100 + seconds. Missing numbers read as 0.
void ParseScoreText(const std::string& text, int& scored, int& allowed);
int ParseTimeText(const std::string& text);
// The score cell of a stored bout: "7-3" or "1:35" ("" for none).
std::string ScoreTextOf(const MatchRecord& match);

struct DualRow {
    std::string Weight;    // the weight class, at most 3 characters
    std::string Number;    // our wrestler's roster number ("" for none)
    std::string Name;      // his roster name, as shown
    std::string Opponent;
    std::string Code;
    std::string Score;
    // The match the row was read from (a reopened or inferred meet): its
    // wrestler, its slot in his file when read, and its record then.
    bool HasOrigin = false;
    std::string OriginNumber;
    int OriginSlot = 0;
    MatchRecord Origin{};
    // The bout as the full data sheet left it (its scoring moves), when it
    // was shown there.
    bool Edited = false;
    MatchRecord Sheet{};
    // The bout's extra values (4- and 5-point near falls): its origin's, or
    // as the sheet left them.
    ExtraNearFalls Extras{};
};

// The row's texts from a stored match of our wrestler.
void FillRowFromMatch(DualRow& row, const std::string& number, const std::string& name, int slot,
                      const MatchRecord& match);

// What every bout of the meet shares.
struct DualHeader {
    std::string Date;    // "MM/DD/YY"
    std::string School;  // at most 15 characters
    uint8_t Season = 0;
};

// The match record the row makes, as the data sheet would hold it before its
// check: texts padded to their fields' widths, the result, decision, score
// and time from the code and the score cell. A row shown on the full sheet,
// or read from a match, starts from that record (its scoring moves and
// comment kept) and takes only what the coach changed since; unchanged, it
// is that record byte for byte.
MatchRecord RowMatch(const DualRow& row, const DualHeader& header);
// True when the row's opponent, code and score cells say what m holds.
bool RowSays(const DualRow& row, const MatchRecord& m);

// The weights of a dual in bout order, starting at weight first.
std::vector<std::string> BoutOrder(const std::vector<std::string>& weights, size_t first);
