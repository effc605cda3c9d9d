// Matches as files bring them: matches.csv, a results sheet, result lines.
#include "gxdata/match_sources.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>

#include "database/match_records.h"
#include "gxdata/html_export.h"
#include "gxdata/roster_import.h"
#include "gxdata/table_output.h"
#include "gxdata/team_tables.h"
#include "platform/cp437_text.h"
#include "screen/formatting.h"
#include "teamfiles/counted_string.h"

namespace {

// An empty text is not a number. Callers turn the text into an int with std::stoi, which throws
// when the value is too large, so they must also limit its length before converting.
bool AllDigits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string LineText(int line) { return "line " + std::to_string(line) + ": "; }

// A text cell as typed: the "'" that the CSV writer puts before a text a
// spreadsheet would take for a formula is dropped.
std::string Unguarded(const std::string& cell) {
    // The quote goes only when the text after it looks like a formula, so a name that really
    // begins with an apostrophe keeps it. A cell holding nothing but the quote stays as it is.
    bool guarded = cell.size() > 1 && cell[0] == '\'' && FormulaLike(std::string_view(cell).substr(1));
    return guarded ? cell.substr(1) : cell;
}

// A whole number of at most three digits, 0..limit; false otherwise.
bool ReadCount(const std::string& text, int limit, int& n) {
    // A blank cell counts as 0, and so does a column the sheet lacks, since Sheet::Cell gives ""
    // for both. ReadScore must therefore refuse empty halves itself.
    if (text.empty()) return n = 0, true;
    if (!AllDigits(text) || text.size() > 3) return false;
    n = std::stoi(text);
    return n <= limit;
}

// "m:ss" as minutes × 100 + seconds.
bool ReadFallTime(const std::string& text, int16_t& time) {
    size_t colon = text.find(':');
    // One to three digits before the colon and exactly two characters after it: "5:11" passes,
    // "5:1" and ":30" do not.
    if (colon == std::string::npos || colon == 0 || colon > 3 || text.size() != colon + 3) return false;
    std::string minutes = text.substr(0, colon), seconds = text.substr(colon + 1);
    // The limit of 300 minutes keeps the stored number inside an int16_t, which ends at 32767; 999
    // minutes would come to 99900. "5:11" is stored as 511.
    if (!AllDigits(minutes) || !AllDigits(seconds) || std::stoi(minutes) > 300) return false;
    time = static_cast<int16_t>(std::stoi(minutes) * 100 + std::stoi(seconds));
    return true;
}

// "7-1" as two scores of 0..255.
bool ReadScore(const std::string& text, uint8_t& first, uint8_t& second) {
    size_t dash = text.find('-');
    if (dash == std::string::npos) return false;
    int a = 0, b = 0;
    std::string left = text.substr(0, dash), right = text.substr(dash + 1);
    // Without the test for empty halves "3-" would read as 3-0. The two scores are set only after
    // both halves are good, so a refused word leaves the bout's points alone.
    if (left.empty() || right.empty() || !ReadCount(left, 255, a) || !ReadCount(right, 255, b)) return false;
    first = static_cast<uint8_t>(a);
    second = static_cast<uint8_t>(b);
    return true;
}

// Splits at blanks and tabs. No word in the result is empty, which lets callers look at word[0]
// without a test. At the last word end is npos, so substr takes the rest and the next search ends
// the loop.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    size_t at = 0;
    while ((at = text.find_first_not_of(" \t", at)) != std::string::npos) {
        size_t end = text.find_first_of(" \t", at);
        words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

// The score and the time of a bout's result ("7-1", "3-3 SV", "5:11",
// "17-2 4:30"); the words of an overtime (SV, TB, UTB, OT) are passed over.
std::string ReadOutcome(const std::string& text, ResultBout& bout) {
    for (const std::string& word : Words(text)) {
        // The colon is looked for first because a time begins with a digit too and would otherwise
        // be refused as a score. "17-2 4:30" sets the points to 17 and 2 and FallTime to 430; an
        // empty text changes nothing.
        if (word.find(':') != std::string::npos) {
            if (!ReadFallTime(word, bout.FallTime)) return "the time \"" + word + "\" is not m:ss";
        } else if (std::isdigit(static_cast<unsigned char>(word[0]))) {
            // A word that is neither time nor score has to be a name from WinTypes, with or
            // without a period such as "SV-1". It is passed over and does not change the bout's
            // Decision.
            if (!ReadScore(word, bout.WinnerPoints, bout.LoserPoints))
                return "the score \"" + word + "\" is not two numbers such as 7-1";
        } else if (DecisionOfWinType(word) == 0) {
            return "\"" + word + "\" in the result is neither a score nor a time";
        }
    }
    return "";
}

// ---- telling the forms apart --------------------------------------------------

std::vector<std::string> HeaderNames(const std::string& line) {
    // The line is parsed alone, as a sheet of one row. A line that does not parse gives no names,
    // and SourceOf then takes the file for result lines.
    std::vector<SheetRow> rows;
    std::string error;
    std::vector<std::string> names;
    if (!ParseCsv(line, SheetSeparator(line), rows, error) || rows.empty()) return names;
    for (const std::string& f : rows[0].Fields) names.push_back(LowerCase(TrimmedField(f)));
    return names;
}

// Two telling columns are enough to choose the form. A results sheet that lacks other columns is
// still taken as a sheet, so that ReadResultSheet can name the missing ones instead of every row
// failing as a result line.
MatchSource SourceOf(const std::string& firstLine) {
    std::vector<std::string> names = HeaderNames(firstLine);
    auto has = [&](const char* name) { return std::find(names.begin(), names.end(), name) != names.end(); };
    if (has("id_number") && has("opponent")) return MatchSource::ExportedMatches;
    if (has("winner") && has("loser")) return MatchSource::ResultSheet;
    return MatchSource::ResultLines;
}

// Blank lines before the header are skipped, as ReadSheet drops empty rows, so both see the same
// header. A text of blank lines only gives "".
std::string FirstLine(const std::string& text) {
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        std::string line = TrimmedField(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (!line.empty() && line != "\r") return line;
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return "";
}

// ---- sheets ------------------------------------------------------------------

// A sheet's rows by column name: the header row first.
struct Sheet {
    std::map<std::string, size_t> Columns;
    std::vector<SheetRow> Rows;  // after the header, empty rows left out

    // A column that is not there and a row too short to reach it both read as "", the same as a
    // blank cell. A reader to whom the difference matters must ask Has first.
    std::string Cell(const SheetRow& row, const char* column) const {
        auto at = Columns.find(column);
        if (at == Columns.end() || at->second >= row.Fields.size()) return "";
        return TrimmedField(row.Fields[at->second]);
    }
    bool Has(const char* column) const { return Columns.count(column) > 0; }
};

bool ReadSheet(const std::string& text, Sheet& sheet, std::vector<std::string>& problems) {
    std::vector<SheetRow> rows;
    std::string error;
    if (!ParseCsv(text, SheetSeparator(FirstLine(text)), rows, error)) {
        problems.push_back(error);
        return false;
    }
    // Empty rows go before rows[0] is taken as the header, so blank lines at the top do no harm.
    // Each row carries its own Line, so problems still name the right line after the erasing.
    std::erase_if(rows, [](const SheetRow& r) {
        return std::all_of(r.Fields.begin(), r.Fields.end(), [](const std::string& f) { return TrimmedField(f).empty(); });
    });
    // try_emplace keeps the first of two columns with the same name; the later one is ignored.
    // Names are trimmed and in lower case, so "Winner " in the file is found as "winner".
    for (size_t i = 0; !rows.empty() && i < rows[0].Fields.size(); ++i)
        sheet.Columns.try_emplace(LowerCase(TrimmedField(rows[0].Fields[i])), i);
    if (!rows.empty()) sheet.Rows.assign(rows.begin() + 1, rows.end());
    return true;
}

// A text of the sheet into a counted string of the record: code page 437,
// cut to the field.
template <int N>
bool PutText(CountedString<N>& field, const std::string& utf8) {
    // The text is converted before it is cut, so the cut counts characters of one byte and cannot
    // split a UTF-8 sequence. When the conversion fails the field keeps what it held.
    std::string cp437;
    if (!Utf8ToCp437(utf8, cp437)) return false;
    field.Set(cp437);
    return true;
}

// The columns stand in the same order as the fields in CountField, and the index ties them
// together: 2 is takedowns_scored here and TakedownsScored there. A column added to one list must
// be added to the other at the same place.
const char* const ExportedCounts[] = {
    "points_scored",      "points_allowed",     "takedowns_scored",   "reversals_scored",    "escapes_scored",
    "near_falls_2_scored", "near_falls_3_scored", "penalty_points_scored", "takedowns_allowed", "reversals_allowed",
    "escapes_allowed",    "near_falls_2_allowed", "near_falls_3_allowed", "penalty_points_allowed",
    "riding_time_scored", "riding_time_allowed"};

// The pointer leads into m and is good as long as m is. The index is not checked: it must be below
// the size of ExportedCounts.
uint8_t* CountField(MatchRecord& m, size_t i) {
    uint8_t* fields[] = {&m.PointsScored,     &m.PointsAllowed,    &m.TakedownsScored, &m.ReversalsScored,
                         &m.EscapesScored,    &m.NearFall2Scored,  &m.NearFall3Scored, &m.PenaltyScored,
                         &m.TakedownsAllowed, &m.ReversalsAllowed, &m.EscapesAllowed,  &m.NearFall2Allowed,
                         &m.NearFall3Allowed, &m.PenaltyAllowed,   &m.RidingScored,    &m.RidingAllowed};
    return fields[i];
}

void ReadExportedCounts(const Sheet& sheet, const SheetRow& row, MatchRecord& m, std::vector<std::string>& wrong) {
    for (size_t i = 0; i < std::size(ExportedCounts); ++i) {
        int n = 0;
        std::string cell = sheet.Cell(row, ExportedCounts[i]);
        if (ReadCount(cell, 255, n)) *CountField(m, i) = static_cast<uint8_t>(n);
        else wrong.push_back(std::string(ExportedCounts[i]) + " is \"" + cell + "\": it takes a number 0 to 255");
    }
}

void ReadExportedTexts(const Sheet& sheet, const SheetRow& row, MatchRecord& m, std::vector<std::string>& wrong) {
    // The && stops at the first text that does not convert and leaves the later fields unset. That
    // does no harm, because a row with anything in wrong is never kept.
    bool stored = PutText(m.School, Unguarded(sheet.Cell(row, "school"))) &&
                  PutText(m.Opponent, Unguarded(sheet.Cell(row, "opponent"))) &&
                  PutText(m.Weight, Unguarded(sheet.Cell(row, "weight"))) &&
                  PutText(m.Comment, Unguarded(sheet.Cell(row, "comment")));
    if (!stored) wrong.push_back("a text holds a character that cannot be stored");
}

void ReadExportedCodes(const Sheet& sheet, const SheetRow& row, ExportedMatch& e, std::vector<std::string>& wrong) {
    MatchRecord& m = e.Match;
    std::string date = sheet.Cell(row, "date"), result = sheet.Cell(row, "result");
    std::string decision = sheet.Cell(row, "decision"), season = sheet.Cell(row, "season");
    std::string time = sheet.Cell(row, "fall_time"), stored = StoredDateOf(date);
    if (stored.empty()) wrong.push_back(date.empty() ? "no date" : "the date \"" + date + "\" is not a valid date");
    m.MatchDate.Set(stored);
    m.Result = MatchResultCode(result);
    if (m.Result == ResultNone) wrong.push_back("result is \"" + result + "\": it takes Won, Lost or Tied");
    m.Decision = DecisionCode(decision);
    // The exported names of decisions are tried first, then the short forms that results use, so a
    // row typed by hand may say "TF" or "pin".
    if (m.Decision == DecisionNone) m.Decision = DecisionOfWinType(decision);
    if (m.Decision == DecisionNone) wrong.push_back("decision is \"" + decision + "\": not a decision");
    if (!time.empty() && !ReadFallTime(time, m.FallTime)) wrong.push_back("fall_time is \"" + time + "\": not m:ss");
    // SeasonGiven marks whether the row names a season, since the number in Season alone would not
    // tell. The first year of the label is stored, "26-27" as 26, and only after IsSeasonLabel has
    // passed it.
    e.SeasonGiven = !season.empty();
    if (e.SeasonGiven && !IsSeasonLabel(season)) wrong.push_back("season is \"" + season + "\": not YY-YY");
    else if (e.SeasonGiven) m.Season = static_cast<uint8_t>(std::stoi(season.substr(0, 2)));
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& p : parts) text += (text.empty() ? "" : "; ") + p;
    return text;
}

// All three readers run on every row and add to the same list, so one message names everything
// wrong with the row. A row is kept only when that list stays empty; either an ID number or a name
// is enough to name the wrestler.
void ReadExportedMatches(const Sheet& sheet, MatchSourceRead& read) {
    for (const SheetRow& row : sheet.Rows) {
        ExportedMatch e;
        e.Line = row.Line;
        e.IdNumber = Unguarded(sheet.Cell(row, "id_number"));
        e.Wrestler = Unguarded(sheet.Cell(row, "wrestler"));
        std::vector<std::string> wrong;
        if (e.IdNumber.empty() && e.Wrestler.empty()) wrong.push_back("no id_number and no wrestler");
        ReadExportedTexts(sheet, row, e.Match, wrong);
        ReadExportedCounts(sheet, row, e.Match, wrong);
        ReadExportedCodes(sheet, row, e, wrong);
        if (wrong.empty()) read.Matches.push_back(e);
        else read.Problems.push_back(LineText(row.Line) + Joined(wrong));
    }
}

// What is wrong with a bout as read, or "".
std::string BoutProblem(const ResultBout& bout) {
    // A forfeit may come without a loser, because a sheet can leave that cell blank. Result lines
    // do not pass through here: ReadSide already demands both names.
    std::vector<std::string> wrong;
    if (bout.Winner.Name.empty()) wrong.push_back("no winner");
    if (bout.Loser.Name.empty() && bout.Decision != DecisionForfeit) wrong.push_back("no loser");
    if (bout.Decision == DecisionNone) wrong.push_back("no win type");
    return Joined(wrong);
}

// The weight class of a heading line ("106", "106 lbs", "Weight: 113",
// "120 Pounds", "HWT"), or "" when the line is no heading.
std::string HeadingWeight(const std::string& line) {
    // Filler words are skipped and exactly one weight may remain: "Weight: 113" gives "113", while
    // "106 113" and the word "weight" alone give "". Any other word ends the search, which is how
    // a line with names in it is told from a heading.
    std::string weight;
    for (std::string word : Words(LowerCase(line))) {
        std::erase_if(word, [](char c) { return c == ':' || c == '#' || c == '-' || c == '.'; });
        if (word.empty() || word == "weight" || word == "class" || word == "lbs" || word == "lb" || word == "pounds")
            continue;
        bool heavy = word == "hwt" || word == "heavyweight";
        if (!weight.empty() || !(heavy || (AllDigits(word) && word.size() <= 3))) return "";
        weight = heavy ? "HWT" : word;
    }
    return weight;
}

void ReadResultSheet(const Sheet& sheet, MatchSourceRead& read) {
    for (const char* column : {"weight", "winner", "winner_school", "loser", "loser_school", "win_type", "result"})
        if (!sheet.Has(column)) read.Problems.push_back(LineText(1) + "the header row has no column " + column);
    // The missing columns are reported together and the rows are not read, or each row would
    // repeat the same complaint. The columns round and date may be missing.
    if (!read.Problems.empty()) return;
    for (const SheetRow& row : sheet.Rows) {
        ResultBout b;
        b.Line = row.Line;
        std::string weight = sheet.Cell(row, "weight");
        // The cell may be written like a heading, so "106 lbs" becomes "106". A text that
        // HeadingWeight does not know is kept as typed.
        b.Weight = HeadingWeight(weight).empty() ? weight : HeadingWeight(weight);
        b.Round = sheet.Cell(row, "round");
        b.Winner = {sheet.Cell(row, "winner"), sheet.Cell(row, "winner_school")};
        b.Loser = {sheet.Cell(row, "loser"), sheet.Cell(row, "loser_school")};
        std::string type = sheet.Cell(row, "win_type"), date = sheet.Cell(row, "date");
        b.Decision = DecisionOfWinType(type);
        // Unlike the rows of matches.csv, a row here reports only its first trouble: the win type,
        // then the names, then the result, then the date. An empty win type is left to
        // BoutProblem, which calls it missing, not unknown.
        std::string problem = b.Decision == 0 && !type.empty() ? "win_type \"" + type + "\" is not a way to win"
                                                                 : BoutProblem(b);
        if (problem.empty()) problem = ReadOutcome(sheet.Cell(row, "result"), b);
        // A blank date stays "" in the bout and is no problem here; the date given for the whole
        // import stands in for it later.
        b.Date = StoredDateOf(date);
        if (problem.empty() && !date.empty() && b.Date.empty())
            problem = "the date \"" + date + "\" is not a valid date";
        if (problem.empty()) read.Bouts.push_back(b);
        else read.Problems.push_back(LineText(row.Line) + problem);
    }
}

// ---- result lines ------------------------------------------------------------

// "Name (School)": false when the text does not end in a school in parentheses.
bool ReadSide(const std::string& text, BoutSide& side) {
    std::string t = TrimmedField(text);
    // The last parenthesis opens the school, so a name may hold parentheses too: "Cole (Jr) Reed
    // (Union)" gives the name "Cole (Jr) Reed" and the school "Union". An empty "()" is taken as a
    // school without a name.
    size_t open = t.rfind('(');
    if (t.empty() || t.back() != ')' || open == std::string::npos || open == 0) return false;
    side.Name = TrimmedField(t.substr(0, open));
    side.School = TrimmedField(t.substr(open + 1, t.size() - open - 2));
    return !side.Name.empty();
}

// "Round - Winner (School) over Loser (School) (Type Score Time)"; "" or the
// reason the line is not one.
std::string ReadResultLine(const std::string& line, ResultBout& bout) {
    // The line is cut at " over " first and each half is taken apart from its end. "Final - Cole
    // (East) over Hart (Union) (Fall 3:34)" gives the round "Final", the winner "Cole", the loser
    // "Hart", a fall and the time 334.
    size_t over = line.find(" over ");
    if (over == std::string::npos) return "neither a bout (\"... over ...\") nor a weight heading";
    std::string left = line.substr(0, over), right = TrimmedField(line.substr(over + 6));
    // The last " - " ends the round, so a round may hold dashes of its own, as in "Upper -
    // Semifinal - Cole (East)". The blanks are part of the mark, which keeps a hyphenated surname
    // whole.
    if (size_t dash = left.rfind(" - "); dash != std::string::npos) {
        bout.Round = TrimmedField(left.substr(0, dash));
        left = left.substr(dash + 3);
    }
    size_t open = right.rfind('(');
    // What stands before the last parenthesis must itself end in ")", the loser's school. Without
    // that test "Hart (Union)" with no result after it would have "Union" read as the result.
    if (right.empty() || right.back() != ')' || open == std::string::npos || TrimmedField(right.substr(0, open)).empty() ||
        TrimmedField(right.substr(0, open)).back() != ')')
        return "the result in parentheses is missing at the end of the line";
    std::string outcome = TrimmedField(right.substr(open + 1, right.size() - open - 2));
    if (!ReadSide(left, bout.Winner)) return "the winner is not \"Name (School)\"";
    if (!ReadSide(right.substr(0, open), bout.Loser)) return "the loser is not \"Name (School)\"";
    std::vector<std::string> words = Words(outcome);
    std::string type;
    // The win type is all the words before the first that begins with a digit: "Sudden Victory
    // 3-1" gives "Sudden Victory" and leaves "3-1" to ReadOutcome. They are joined by one blank
    // each, as WinTypes spells them. A result that begins with its score has an empty type and is
    // refused.
    while (!words.empty() && !std::isdigit(static_cast<unsigned char>(words.front()[0]))) {
        type += (type.empty() ? "" : " ") + words.front();
        words.erase(words.begin());
    }
    bout.Decision = DecisionOfWinType(type);
    if (bout.Decision == 0) return "\"" + type + "\" is not a way to win";
    std::string rest;
    for (const std::string& w : words) rest += w + " ";
    return ReadOutcome(rest, bout);
}

// Goes through the lines once, carrying the last weight heading along as the weight of each bout
// below it. Blank lines are counted in number too, so the problems name the line as an editor
// shows it.
void ReadResultLines(const std::string& text, MatchSourceRead& read) {
    std::string weight;
    int number = 0;
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = text.find('\n', at);
        std::string line = TrimmedField(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (!line.empty() && line.back() == '\r') line = TrimmedField(line.substr(0, line.size() - 1));
        ++number;
        // After the last line at is put one past the end, which is what stops a loop that runs
        // while at <= size.
        at = end == std::string::npos ? text.size() + 1 : end + 1;
        if (line.empty()) continue;
        if (std::string w = HeadingWeight(line); !w.empty()) {
            weight = w;
            continue;
        }
        // Byes are counted before the line is tried as a bout, which would refuse it for having no
        // " over ". They need no weight heading above them.
        if (LowerCase(line).find("received a bye") != std::string::npos) {
            ++read.Byes;
            continue;
        }
        ResultBout b;
        b.Line = number;
        b.Weight = weight;
        std::string problem = ReadResultLine(line, b);
        if (problem.empty() && weight.empty()) problem = "no weight heading stands before it";
        if (problem.empty()) read.Bouts.push_back(b);
        else read.Problems.push_back(LineText(number) + problem);
    }
}

struct WinType {
    const char* Name;
    uint8_t Decision;
};

// The names must be in lower case with single blanks, since DecisionOfWinType compares the whole
// lowered text. None may end in a dash and digits, which are cut off before the search. Wins in
// overtime count as decisions by points. Every name added here is also a word that ReadOutcome
// passes over in a result.
const WinType WinTypes[] = {
    {"dec", DecisionPoints},        {"decision", DecisionPoints},     {"sv", DecisionPoints},
    {"sudden victory", DecisionPoints}, {"tb", DecisionPoints},       {"tiebreaker", DecisionPoints},
    {"tie breaker", DecisionPoints}, {"utb", DecisionPoints},         {"ultimate tiebreaker", DecisionPoints},
    {"ot", DecisionPoints},         {"overtime", DecisionPoints},     {"md", DecisionMajor},
    {"maj", DecisionMajor},         {"major", DecisionMajor},         {"major decision", DecisionMajor},
    {"tf", DecisionTechFall},       {"tech fall", DecisionTechFall},  {"technical fall", DecisionTechFall},
    {"f", DecisionFall},            {"fall", DecisionFall},           {"pin", DecisionFall},
    {"ff", DecisionForfeit},        {"forfeit", DecisionForfeit},     {"mff", DecisionForfeit},
    {"medical forfeit", DecisionForfeit}, {"def", DecisionDefault},   {"default", DecisionDefault},
    {"inj", DecisionDefault},       {"injury default", DecisionDefault}, {"dq", DecisionDisq},
    {"disq", DecisionDisq},         {"disqualification", DecisionDisq}, {"draw", DecisionDraw},
    {"superior", DecisionSuperior}, {"superior decision", DecisionSuperior},
};

}  // namespace

uint8_t DecisionOfWinType(const std::string& text) {
    std::string name = LowerCase(TrimmedField(text));
    // "SV-1", "TB-2", "UTB-1": the period of the overtime does not count.
    if (size_t dash = name.rfind('-'); dash != std::string::npos && AllDigits(name.substr(dash + 1)))
        name = TrimmedField(name.substr(0, dash));
    // Names are compared whole, not by their beginnings, so "f", "ff" and "fall" cannot be mixed
    // up and the order of the table does not matter.
    for (const WinType& t : WinTypes)
        if (name == t.Name) return t.Decision;
    return 0;
}

std::string StoredDateOf(const std::string& text) {
    int year = 0, month = 0, day = 0;
    std::string t = TrimmedField(text);
    size_t a = t.find_first_of("-/"), b = a == std::string::npos ? a : t.find_first_of("-/", a + 1);
    // Exactly two separators are required: "01/17" and "1/2/3/4" both give "".
    if (b == std::string::npos || t.find_first_of("-/", b + 1) != std::string::npos) return "";
    std::string p1 = t.substr(0, a), p2 = t.substr(a + 1, b - a - 1), p3 = t.substr(b + 1);
    if (!AllDigits(p1) || !AllDigits(p2) || !AllDigits(p3) || p2.size() > 2) return "";
    // The first separator decides the order of the parts: a dash means year first, a slash means
    // month first. The tests of length in both branches also keep the std::stoi calls from
    // overflowing.
    if (t[a] == '-' && p1.size() == 4 && p3.size() <= 2) {  // 2027-01-17
        year = std::stoi(p1), month = std::stoi(p2), day = std::stoi(p3);
    } else if (t[a] == '/' && p1.size() <= 2 && (p3.size() == 2 || p3.size() == 4)) {  // 01/17/27, 1/17/2027
        month = std::stoi(p1), day = std::stoi(p2), year = std::stoi(p3);
        // Two digits from 70 up are of the 1900s and the others of the 2000s: 98 is 1998, 27 is
        // 2027.
        if (p3.size() == 2) year += year >= 70 ? 1900 : 2000;
    } else {
        return "";
    }
    auto two = [](int n) {
        return std::string(1, static_cast<char>('0' + n / 10 % 10)) + static_cast<char>('0' + n % 10);
    };
    std::string stored = two(month) + "/" + two(day) + "/" + two(year % 100);
    // The stored form keeps two digits of the year, and the hundred years from 1970 to 2069 give
    // each pair one meaning. Without the limit 1927 would be stored as "27" and come back as 2027.
    // Whether the day exists is left to DateOfStored.
    if (year < 1970 || year > 2069 || !DateOfStored(stored.data(), stored.size()).Valid()) return "";
    return stored;
}

MatchSourceRead ReadMatchSource(const std::string& bytes) {
    MatchSourceRead read;
    // The raw bytes are checked before SheetToUtf8 converts them, and a file refused here is not
    // looked at further.
    if (CheckUtf8(bytes) == Utf8Check::Forbidden) {
        read.Problems.push_back("the file is not valid UTF-8: it holds an overlong form or a surrogate");
        return read;
    }
    std::string text = SheetToUtf8(bytes);
    // Source is set before anything is read, so a caller learns the form of the file even when its
    // lines have problems; the import command refuses --kind by it.
    read.Source = SourceOf(FirstLine(text));
    if (read.Source == MatchSource::ResultLines) {
        ReadResultLines(text, read);
    } else {
        Sheet sheet;
        if (!ReadSheet(text, sheet, read.Problems)) return read;
        if (read.Source == MatchSource::ExportedMatches) ReadExportedMatches(sheet, read);
        else ReadResultSheet(sheet, read);
    }
    // Said only when there is no other problem, so it does not follow a list of bad lines. A file
    // of nothing but byes is not empty.
    if (read.Problems.empty() && read.Matches.empty() && read.Bouts.empty() && read.Byes == 0)
        read.Problems.push_back("the file holds no match");
    return read;
}
