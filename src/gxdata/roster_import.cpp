// New wrestlers from a sheet.
#include "gxdata/roster_import.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

#include "database/data_files.h"
#include "database/match_records.h"
#include "database/roster.h"
#include "platform/dos_files.h"
#include "platform/file_replace.h"
#include "gxdata/output_files.h"
#include "platform/cp437_text.h"
#include "screen/formatting.h"
#include "teamfiles/counted_string.h"

namespace {

// An ID number names the wrestler's file.
constexpr size_t IdNumberLength = IdNumberMax;

// Windows-1252 0x80..0x9F (0 where the code page has no character).
const char32_t Windows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The result says whether the word was understood, and active carries its meaning. An empty text
// means yes, so a sheet without this column makes its wrestlers active.
bool ReadActive(const std::string& text, bool& active) {
    std::string word = LowerCase(text);
    for (const char* yes : {"", "yes", "y", "true", "1", "x", "active"})
        if (word == yes) return active = true;
    for (const char* no : {"no", "n", "false", "0", "inactive"})
        if (word == no) {
            active = false;
            return true;
        }
    return false;
}

// An empty text and zero both become three blanks. Other weights lose their leading zeros, so
// "098" is kept as "98". The length is tested before the conversion, which keeps the number within
// 0 to 999.
bool ReadWeight(const std::string& text, std::string& weight) {
    if (text.empty()) {
        weight = "   ";
        return true;
    }
    if (text.size() > 3 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    int value = std::stoi(text);
    weight = value == 0 ? std::string("   ") : std::to_string(value);
    return true;
}

// Where each column of the sheet stands; -1 when it has none.
struct SheetColumns {
    int Id = -1, Name = -1, Active = -1, Weight = -1;
};

// The columns a header names; twice is the name of a column named twice
// ("id" and "id_number" are one column), "" when none is.
SheetColumns FindColumns(const SheetRow& header, std::string& twice) {
    SheetColumns c;
    for (size_t i = 0; i < header.Fields.size(); ++i) {
        std::string name = LowerCase(TrimmedField(header.Fields[i]));
        bool id = name == "id" || name == "id_number";
        int* column = id ? &c.Id
                      : name == "name" ? &c.Name
                      : name == "active" ? &c.Active
                      : name == "weight" ? &c.Weight
                                         : nullptr;
        if (!column) continue;
        // This test must come before the column is set, or each first naming would count as a
        // second. The first place found is kept, and only the first repeated name is reported.
        if (*column >= 0 && twice.empty()) twice = id ? "id" : name;
        if (*column < 0) *column = static_cast<int>(i);
    }
    return c;
}

// A column the sheet lacks and a row too short to reach it both read as an empty text, just like a
// blank cell.
std::string Field(const SheetRow& row, int column) {
    if (column < 0 || static_cast<size_t>(column) >= row.Fields.size()) return "";
    return TrimmedField(row.Fields[static_cast<size_t>(column)]);
}

bool EmptyRow(const SheetRow& row) {
    return std::all_of(row.Fields.begin(), row.Fields.end(), [](const std::string& f) { return TrimmedField(f).empty(); });
}

// What is wrong with one row (several problems joined by "; "), or "".
std::string CheckRow(const SheetRow& row, const SheetColumns& columns,
                     std::unordered_map<std::string, int>& seen, NewWrestler& w) {
    // Problems are gathered rather than returned at the first, so one row can report its ID
    // number, name, active and weight together. The ID tests form a chain, however, and report
    // only the first that fails.
    std::vector<std::string> problems;
    std::string id = Field(row, columns.Id), name = Field(row, columns.Name);
    if (id.empty()) {
        problems.push_back("no ID number");
    } else if (!Utf8ToCp437(id, w.IdNumber)) {
        // The test also fills w.IdNumber, which the tests after it use. Length is therefore
        // counted in code page 437 bytes: an accented letter that takes two bytes in UTF-8 counts
        // as one.
        problems.push_back("the ID number \"" + id + "\" holds a character that cannot name a file");
    } else if (w.IdNumber.size() > IdNumberLength) {
        problems.push_back("the ID number \"" + id + "\" is longer than " + std::to_string(IdNumberLength) +
                           " characters");
    } else if (std::string problem = NewIdNumberProblem(w.IdNumber); !problem.empty()) {
        problems.push_back(problem);
    } else if (auto [at, added] = seen.try_emplace(UpperCase(w.IdNumber), row.Line); !added) {
        // IDs are compared upper-cased, so "ab1" and "AB1" clash. An ID is remembered once it
        // passes the tests above, even if the rest of its row fails, and the first line that gave
        // it is the one named.
        problems.push_back("ID number " + id + " is given on line " + std::to_string(at->second) + " already");
    }
    if (name.empty()) problems.push_back("no name");
    else if (!Utf8ToCp437(name, w.Name)) problems.push_back("the name holds a character that cannot be stored");
    else if (w.Name.size() > static_cast<size_t>(WrestlerNameMax))
        problems.push_back("the name is longer than " + std::to_string(WrestlerNameMax) + " characters");
    if (!ReadActive(Field(row, columns.Active), w.Active))
        problems.push_back("active is \"" + Field(row, columns.Active) + "\": it takes yes or no");
    if (!ReadWeight(Field(row, columns.Weight), w.Weight))
        problems.push_back("weight is \"" + Field(row, columns.Weight) + "\": it takes a number of up to 3 digits");
    std::string text;
    for (const std::string& p : problems) text += (text.empty() ? "" : "; ") + p;
    return text;
}

}  // namespace


char SheetSeparator(const std::string& text) {
    std::string header = text.substr(0, text.find('\n'));
    // The comma wins when the header line has both, so a semicolon separates only where no comma
    // stands in that line.
    return header.find(',') == std::string::npos && header.find(';') != std::string::npos ? ';' : ',';
}

// Walks the text once with two states: quoted, inside an open quote, and afterQuote, between a
// closing quote and the end of the field. Text in the second state is dropped, so "ab"c reads as
// ab.
bool ParseCsv(const std::string& text, char separator, std::vector<SheetRow>& rows, std::string& error) {
    rows.clear();
    SheetRow row;
    std::string field;
    int line = 1, quoteLine = 0;
    bool quoted = false, afterQuote = false;
    row.Line = 1;
    auto endField = [&] {
        row.Fields.push_back(field);
        field.clear();
        afterQuote = false;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            // Two quotes in a row inside a quoted field stand for one. Both are used up here, or
            // the second would close the field.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
                afterQuote = true;
            } else {
                // A line break inside quotes belongs to the field, but it is still counted so that
                // later rows report their true line in the file.
                if (c == '\n') ++line;
                field += c;
            }
        } else if (c == '"' && field.empty() && !afterQuote) {
            // A quote opens a field only as its first character; further on, as in 5"2, it is kept
            // as text.
            quoted = true;
            quoteLine = line;
        } else if (c == separator) {
            endField();
        } else if (c == '\n' || c == '\r') {
            // CR LF is taken as one line end, otherwise each such line would be followed by an
            // empty row and counted twice. A lone CR ends a row too.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            endField();
            rows.push_back(row);
            row = SheetRow{};
            row.Line = ++line;
        } else if (!afterQuote) {
            field += c;
        }
    }
    if (quoted) {
        error = "line " + std::to_string(quoteLine) + ": a quote is never closed";
        return false;
    }
    // Saves a last row that has no line end. afterQuote covers a text ending in an empty quoted
    // field, where both field and row may be empty; a text ending in a line end adds nothing.
    if (!field.empty() || !row.Fields.empty() || afterQuote) {
        endField();
        rows.push_back(row);
    }
    return true;
}

std::string SheetToUtf8(const std::string& bytes) {
    std::string text = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? bytes.substr(3) : bytes;
    if (ValidUtf8(text)) return text;
    std::string utf8;
    for (unsigned char c : text) {
        // Only 0x80 to 0x9F need the table, for example 0x92 is entry 18, U+2019. From 0xA0 up,
        // the byte equals its Unicode number. A zero becomes the replacement character.
        char32_t ch = c >= 0x80 && c < 0xA0 ? Windows1252High[c - 0x80] : c;
        AppendUtf8(utf8, ch ? ch : U'\uFFFD');
    }
    return utf8;
}

ImportCheck CheckRosterSheet(const std::string& bytes) {
    ImportCheck check;
    // This must come before the conversion, which would otherwise read such bytes as Windows-1252
    // and let garbled names through.
    if (CheckUtf8(bytes) == Utf8Check::Forbidden) {
        check.Problems.push_back("the sheet is not valid UTF-8: it holds an overlong form or a surrogate");
        return check;
    }
    std::string text = SheetToUtf8(bytes);
    std::vector<SheetRow> rows;
    std::string error;
    if (!ParseCsv(text, SheetSeparator(text), rows, error)) {
        check.Problems.push_back(error);
        return check;
    }
    // Empty rows go before the header is looked for, so blank lines may stand above it. The
    // remaining rows keep their own line numbers for the messages.
    std::erase_if(rows, EmptyRow);
    if (rows.empty()) {
        check.Problems.push_back("the sheet is empty");
        return check;
    }
    std::string twice;
    SheetColumns columns = FindColumns(rows[0], twice);
    if (!twice.empty()) {
        check.Problems.push_back("line " + std::to_string(rows[0].Line) + ": the header row names the column " +
                                 twice + " twice");
        return check;
    }
    if (columns.Id < 0 || columns.Name < 0) {
        check.Problems.push_back("line " + std::to_string(rows[0].Line) +
                                 ": the header row must name the columns id and name");
        return check;
    }
    std::unordered_map<std::string, int> seen;
    for (size_t i = 1; i < rows.size(); ++i) {
        NewWrestler w;
        w.Line = rows[i].Line;
        std::string problem = CheckRow(rows[i], columns, seen, w);
        // Good rows are collected even when others fail, so Wrestlers can hold entries while
        // Problems is not empty.
        if (problem.empty()) check.Wrestlers.push_back(w);
        else check.Problems.push_back("line " + std::to_string(w.Line) + ": " + problem);
    }
    size_t rowsGiven = rows.size() - 1;
    if (rowsGiven == 0) check.Problems.push_back("the sheet names no wrestler");
    // Rows that failed count as well, so the limit is tested against the whole sheet: with room
    // for 150, a roster of 148 and 3 rows is refused.
    if (RosterCount + rowsGiven > static_cast<size_t>(RosterMax))
        check.Problems.push_back("the roster holds at most " + std::to_string(RosterMax) + " wrestlers: it has " +
                                 std::to_string(RosterCount) +
                                 " and the sheet adds " + std::to_string(rowsGiven));
    return check;
}

std::string AddRosterWrestlers(const std::vector<NewWrestler>& wrestlers) {
    // A roster the user made read-only (or that is not a plain file) is not
    // written, and then no wrestler's file is made either.
    std::string rosterFile = "ID" + DataExt;
    ReplaceResult roster = CheckReplaceTarget(DosResolveName(rosterFile, true));
    const std::string nothing = ": nothing was written";
    if (!roster.Ok()) return "cannot save the roster " + rosterFile + " (" + ReplaceFaultText(roster) + ")" + nothing;
    if (RosterCount + wrestlers.size() > static_cast<size_t>(RosterMax))
        return "the roster holds at most " + std::to_string(RosterMax) + " wrestlers" + nothing;
    std::vector<uint64_t> sizes(wrestlers.size(), sizeof(MatchRecord));
    // The roster is written anew as a whole, so its size covers the old entries as well as the new
    // ones.
    sizes.push_back((RosterCount + wrestlers.size()) * sizeof(RosterEntry));
    int64_t free = DosDiskFree(".");
    // A negative figure means the free space is not known; the test is then skipped, and the sign
    // must be checked before the cast, which would make it huge.
    if (free >= 0 && static_cast<uint64_t>(free) < DiskRoomFor(sizes)) return "the disk is too full to add the wrestlers" + nothing;
    // One team batch: every new file and the roster are replaced together,
    // or none is, and a kill in between is finished by the next program
    // that takes the team's lock.
    int added = 0;
    // The roster in memory has to grow first, because RosterFileBytes below takes its contents
    // from there. added counts the entries that went in, so that a failure can take back exactly
    // those.
    for (const NewWrestler& w : wrestlers) added += AppendRosterEntry(w.IdNumber, w.Name, w.Active) ? 1 : 0;
    TeamBatch batch;
    for (const NewWrestler& w : wrestlers)
        batch.Files.push_back({WrestlerFileName(w.IdNumber), NewWrestlerFileBytes(w.Weight)});
    batch.Files.push_back({rosterFile, RosterFileBytes()});
    batch.What = "the import of " + std::to_string(wrestlers.size()) + " wrestlers";
    BatchResult result = RunTeamBatch("", batch);
    // After a fault in putting files in place the batch is recorded and will be finished, so the
    // new entries stay. Other faults wrote nothing, and the roster in memory must shrink back to
    // match the disk.
    if (result.Fault != BatchFault::None && result.Fault != BatchFault::PutInPlace) DropLastRosterEntries(added);
    if (!result.Ok()) return BatchProblem(result);
    return "";
}
