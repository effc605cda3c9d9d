// The rows of the Enter Dual Meet screen and the match records they make.
#include "reports/dual_meet_rows.h"

#include <cctype>
#include <cstring>

#include "database/match_records.h"
#include "screen/formatting.h"

// Turns the typed cells of a bout row into a match record, and a stored record back into cells.
// ParseRowCode and BoutCodeText read one suffix table in opposite directions, and ScoreKindOf
// settles for both whether the score cell holds points or a time. RowMatch picks a starting
// record, returns it as it is while RowSays finds the cells in agreement with it, and otherwise
// lets ApplyCode write over a copy.
const char* const RowCodeHelp = "W or L + F TF SD MD D FF DEF DQ, DRAW; OFF we forfeit, DFF double, NW none";

namespace {

struct DecisionSuffix {
    const char* Suffix;
    uint8_t Decision;
};
// Suffixes are compared whole, so F does not catch FF and the order of the entries is free.
const DecisionSuffix DecisionCodes[] = {
    {"F", DecisionFall},      {"TF", DecisionTechFall}, {"SD", DecisionSuperior}, {"MD", DecisionMajor},
    {"D", DecisionPoints},    {"FF", DecisionForfeit},  {"DEF", DecisionDefault}, {"DQ", DecisionDisq},
};

std::string Trimmed(const std::string& text) { return TrimText(text); }

bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }

// The numbers of a text, in order: "7-3" gives 7 and 3.
std::vector<int> NumbersIn(const std::string& text) {
    std::vector<int> numbers;
    // -1 means that no number is open, which keeps a typed 0 apart from no digits at all.
    int value = -1;
    for (char c : text) {
        if (IsDigitChar(c)) {
            value = (value < 0 ? 0 : value * 10) + (c - '0');
            // Capped at each digit, so a long run cannot overflow: 12345 goes 1, 12, 123, 999,
            // 999.
            if (value > 999) value = 999;
        } else if (value >= 0) {
            numbers.push_back(value);
            value = -1;
        }
    }
    if (value >= 0) numbers.push_back(value);
    return numbers;
}

uint8_t ByteOf(int n) { return static_cast<uint8_t>(n > 255 ? 255 : n); }

// The result, decision, score and time of the row's code put into m.
void ApplyCode(MatchRecord& m, const DualRow& row) {
    RowCode code = ParseRowCode(row.Code);
    // Compared before m.Decision is overwritten below: a fall changed to a points decision loses
    // its old time.
    if (code.Decision != m.Decision) m.FallTime = 0;
    m.Result = code.Result;
    m.Decision = code.Decision;
    switch (ScoreKindOf(code.Decision)) {
        case ScoreKind::Points: {
            int scored = 0, allowed = 0;
            ParseScoreText(row.Score, scored, allowed);
            m.PointsScored = ByteOf(scored);
            m.PointsAllowed = ByteOf(allowed);
            break;
        }
        case ScoreKind::Time:
            m.FallTime = static_cast<int16_t>(ParseTimeText(row.Score));
            break;
        case ScoreKind::None: break;
    }
}

}  // namespace

// Whole-word codes go first; then the first letter gives the result and the rest must equal a
// suffix: WTF is W and TF. A lone W leaves an empty rest, which matches no suffix and gives
// Unknown.
RowCode ParseRowCode(const std::string& typed) {
    std::string code = UpperCase(Trimmed(typed));
    if (code.empty()) return {};
    if (code == "DRAW") return {RowOutcome::Bout, ResultTied, DecisionDraw};
    if (code == "OFF") return {RowOutcome::ForfeitedByUs, 0, 0};
    if (code == "DFF") return {RowOutcome::DoubleForfeit, 0, 0};
    if (code == "NW") return {RowOutcome::NotWrestled, 0, 0};
    uint8_t result = code[0] == 'W' ? ResultWon : code[0] == 'L' ? ResultLost : ResultNone;
    if (result != ResultNone)
        for (const DecisionSuffix& d : DecisionCodes)
            if (code.substr(1) == d.Suffix) return {RowOutcome::Bout, result, d.Decision};
    return {RowOutcome::Unknown, 0, 0};
}

std::string BoutCodeText(int result, int decision) {
    if (result == ResultTied && decision == DecisionDraw) return "DRAW";
    if (result != ResultWon && result != ResultLost) return "";
    for (const DecisionSuffix& d : DecisionCodes)
        if (d.Decision == decision) return std::string(result == ResultWon ? "W" : "L") + d.Suffix;
    return "";
}

ScoreKind ScoreKindOf(int decision) {
    switch (decision) {
        case DecisionPoints:
        case DecisionMajor:
        case DecisionDraw:
        case DecisionSuperior: return ScoreKind::Points;
        case DecisionFall:
        case DecisionTechFall: return ScoreKind::Time;
    }
    return ScoreKind::None;
}

void ParseScoreText(const std::string& text, int& scored, int& allowed) {
    std::vector<int> numbers = NumbersIn(text);
    scored = numbers.size() > 0 ? numbers[0] : 0;
    allowed = numbers.size() > 1 ? numbers[1] : 0;
}

// "1:35" gives 1 * 100 + 35 = 135, the same as "135" typed without the colon; a lone 35 stays 35
// seconds.
int ParseTimeText(const std::string& text) {
    std::vector<int> numbers = NumbersIn(text);
    if (numbers.empty()) return 0;
    if (numbers.size() == 1) return numbers[0];
    return numbers[0] * 100 + numbers[1];
}

std::string ScoreTextOf(const MatchRecord& m) {
    switch (ScoreKindOf(m.Decision)) {
        case ScoreKind::Points: return std::to_string(m.PointsScored) + "-" + std::to_string(m.PointsAllowed);
        case ScoreKind::Time: {
            int seconds = m.FallTime % 100;
            return std::to_string(m.FallTime / 100) + ":" + (seconds < 10 ? "0" : "") + std::to_string(seconds);
        }
        case ScoreKind::None: break;
    }
    return "";
}

// Code and score come from the functions that RowSays compares with, so a freshly filled row
// agrees with its origin. Weight, Edited, Sheet and Extras are left as the caller set them.
void FillRowFromMatch(DualRow& row, const std::string& number, const std::string& name, int slot,
                      const MatchRecord& match) {
    row.Number = number;
    row.Name = name;
    row.Opponent = Trimmed(match.Opponent.Text());
    row.Code = BoutCodeText(match.Result, match.Decision);
    row.Score = ScoreTextOf(match);
    row.HasOrigin = true;
    row.OriginNumber = number;
    row.OriginSlot = slot;
    row.Origin = match;
}

// The score is compared as text: "7 - 3" differs from "7-3", and RowMatch then parses the same
// numbers again.
bool RowSays(const DualRow& row, const MatchRecord& m) {
    return Trimmed(row.Opponent) == Trimmed(m.Opponent.Text()) &&
           UpperCase(Trimmed(row.Code)) == BoutCodeText(m.Result, m.Decision) && Trimmed(row.Score) == ScoreTextOf(m);
}

MatchRecord RowMatch(const DualRow& row, const DualHeader& header) {
    // The sheet's record goes before the origin. Either one keeps its own season, school, date and
    // weight; header and row.Weight serve only a new record.
    const MatchRecord* base = row.Edited ? &row.Sheet : row.HasOrigin ? &row.Origin : nullptr;
    if (base != nullptr && RowSays(row, *base)) return *base;
    MatchRecord m;
    if (base != nullptr) {
        m = *base;
    } else {
        // Zeroes padding and unused text bytes too, since the save compares records with memcmp.
        std::memset(static_cast<void*>(&m), 0, sizeof m);
        m.Season = header.Season;
        m.School.Set(PadRight(header.School, 15));
        m.MatchDate.Set(header.Date);
        m.Weight.Set(PadRight(row.Weight, 3));
    }
    if (base == nullptr || Trimmed(row.Opponent) != Trimmed(m.Opponent.Text()))
        m.Opponent.Set(PadRight(Trimmed(row.Opponent), 15));
    ApplyCode(m, row);
    return m;
}

std::vector<std::string> BoutOrder(const std::vector<std::string>& weights, size_t first) {
    std::vector<std::string> order;
    // Wraps round: with 14 weights and first 12 the order is 12, 13, 0, 1 and so on. An empty list
    // never reaches the modulo.
    for (size_t i = 0; i < weights.size(); ++i) order.push_back(weights[(first + i) % weights.size()]);
    return order;
}
