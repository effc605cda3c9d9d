// GXDATA SEED's reading of the exports and of the aliases file.
//
// An export is read with simdjson's on-demand parser in one pass, straight
// into the team: the fields seeding looks at are taken as they come, every
// other value is walked through and checked (the whole document must be
// sound JSON) but not kept.
#include "gxdata/seed_input.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <span>
#include <string_view>

#include <simdjson.h>

#include "database/match_records.h"
#include "gxdata/json_export.h"
#include "gxdata/roster_import.h"
#include "platform/cp437_text.h"
#include "screen/formatting.h"
#include "teamfiles/counted_string.h"

namespace {

namespace json = simdjson::builtin::ondemand;
using simdjson::error_code;

// Deeper nesting is refused (an export nests three deep), so that no
// document can exhaust the stack.
constexpr int MaxNesting = 1024;

// The text of a value's token (of a document's, which may fail: "" then).
std::string_view Token(std::string_view token) { return token; }
std::string_view Token(simdjson::simdjson_result<std::string_view> token) {
    std::string_view text;
    return std::move(token).get(text) ? std::string_view() : text;
}

// The walk through a document: the first fault of its JSON, where it is.
struct Reader {
    std::string_view Text;
    json::document* Doc = nullptr;
    const char* Begun = nullptr;  // where the value read last begins
    std::string Fault = {};       // "" while the text is sound
    size_t FaultAt = std::string_view::npos;

    template <typename Value>
    void Begin(Value& value) {
        if (const char* at = Token(value.raw_json_token()).data()) Begun = at;
    }
    bool Fail(const std::string& why, size_t at) {
        Fault = why;
        FaultAt = at;
        return false;
    }
    // At the value read last, else where the parser stands (the end when it
    // is past it).
    bool Fail(const std::string& why) {
        const char* at = Begun;
        if (!at && Doc && Doc->current_location().get(at)) at = nullptr;
        bool inside = at && at >= Text.data() && at <= Text.data() + Text.size();
        return Fail(why, inside ? static_cast<size_t>(at - Text.data()) : Text.size());
    }
    bool Fail(error_code code);
};

// The parser's codes in a reader's words.
std::string Why(error_code code) {
    switch (code) {
        case simdjson::UTF8_ERROR: return "ill-formed UTF-8";
        case simdjson::UNESCAPED_CHARS: return "a control character inside a text";
        case simdjson::UNCLOSED_STRING: return "a text with no closing quote";
        case simdjson::STRING_ERROR: return "a text with a bad escape";
        case simdjson::NUMBER_ERROR: return "a malformed number";
        case simdjson::EMPTY: return "no value in it";
        case simdjson::T_ATOM_ERROR:
        case simdjson::F_ATOM_ERROR:
        case simdjson::N_ATOM_ERROR:
        case simdjson::INCORRECT_TYPE: return "an invalid literal";
        case simdjson::TAPE_ERROR: return "a comma, colon, brace or bracket missing or out of place";
        case simdjson::INCOMPLETE_ARRAY_OR_OBJECT: return "its braces or brackets do not match";
        case simdjson::DEPTH_ERROR: return "it nests deeper than " + std::to_string(MaxNesting) + " levels";
        case simdjson::CAPACITY: return "it is too large";
        default: return simdjson::error_message(code);
    }
}

bool Reader::Fail(error_code code) { return Fail(Why(code)); }

// "not JSON (line 1, column 9: ill-formed UTF-8)"; the line and column of
// the byte at (both counted from 1, the column in bytes).
std::string NotJson(const Reader& r) {
    if (r.FaultAt == std::string_view::npos) return "not JSON (" + r.Fault + ")";
    std::string_view before = r.Text.substr(0, std::min(r.FaultAt, r.Text.size()));
    size_t line = 1 + static_cast<size_t>(std::count(before.begin(), before.end(), '\n'));
    size_t lineStart = before.rfind('\n');
    size_t column = before.size() - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    return "not JSON (line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + r.Fault + ")";
}

// A number token of JSON's grammar: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
bool NumberSyntax(std::string_view t) {
    size_t i = 0;
    auto digits = [&] {
        size_t from = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
        return i > from;
    };
    if (i < t.size() && t[i] == '-') ++i;
    if (i < t.size() && t[i] == '0') ++i;
    else if (!digits()) return false;
    if (i < t.size() && t[i] == '.' && (++i, !digits())) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (!digits()) return false;
    }
    return i == t.size();
}

std::string_view NumberToken(std::string_view raw) {
    while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\t' || raw.back() == '\n' || raw.back() == '\r'))
        raw.remove_suffix(1);
    return raw;
}

// A number, checked: a whole number too long for 64 bits is sound JSON; one
// too large for a double is refused as out of range.
template <typename Value>
bool SkipNumber(Reader& r, Value& value) {
    json::number n;
    error_code code = value.get_number().get(n);
    if (!code) return true;
    std::string_view token = NumberToken(Token(value.raw_json_token()));
    if (!NumberSyntax(token)) return r.Fail(code);
    double d;
    if (!value.get_double().get(d)) return true;
    return r.Fail("the number " + std::string(token.substr(0, 40)) + " is out of range");
}

template <typename Value>
bool Skip(Reader& r, Value& value, int depth);

// Each field of an object to field(key, value) in turn, while it returns
// true; false at a fault of the JSON (or when field returned false).
template <typename Object, typename Field>
bool EachField(Reader& r, Object& object, Field field) {
    for (auto element : object) {
        json::field f;
        std::string_view key;
        if (error_code code = std::move(element).get(f)) return r.Fail(code);
        if (error_code code = f.unescaped_key().get(key)) return r.Fail(code);
        if (!field(key, f.value())) return false;
    }
    return true;
}

template <typename Container>
bool SkipElements(Reader& r, Container& container, int depth) {
    if (depth >= MaxNesting) return r.Fail(simdjson::DEPTH_ERROR);
    for (auto element : container) {
        json::value v;
        if (error_code code = std::move(element).get(v)) return r.Fail(code);
        if (!Skip(r, v, depth + 1)) return false;
    }
    return true;
}

// A value walked through and checked, not kept (a document, or a value in it).
template <typename Value>
bool Skip(Reader& r, Value& value, int depth) {
    r.Begin(value);
    json::json_type type;
    if (error_code code = value.type().get(type)) return r.Fail(code);
    error_code code = simdjson::SUCCESS;
    switch (type) {
        case json::json_type::object: {
            json::object object;
            if ((code = value.get_object().get(object))) break;
            if (depth >= MaxNesting) return r.Fail(simdjson::DEPTH_ERROR);
            return EachField(r, object, [&](std::string_view, json::value& v) { return Skip(r, v, depth + 1); });
        }
        case json::json_type::array: {
            json::array array;
            if ((code = value.get_array().get(array))) break;
            return SkipElements(r, array, depth);
        }
        case json::json_type::string: {
            std::string_view text;
            code = value.get_string().get(text);
            break;
        }
        case json::json_type::number: return SkipNumber(r, value);
        case json::json_type::boolean: {
            bool b;
            code = value.get_bool().get(b);
            break;
        }
        case json::json_type::null: {
            bool null = false;
            if (!(code = value.is_null().get(null)) && !null) code = simdjson::N_ATOM_ERROR;
            break;
        }
    }
    return code ? r.Fail(code) : true;
}

// ---- the fields kept ----------------------------------------------------------

enum class Kind : uint8_t { Integer, Text, TextOrNull };
enum class Got : uint8_t { Missing, Wrong, Ok };

// A field of an object that is kept, and what was found of it.
struct Slot {
    std::string_view Key;
    Kind Type;
    int64_t* Number = nullptr;
    std::string* Text = nullptr;
    Got State = Got::Missing;
    bool Twice = false;
};

bool ReadInteger(Reader& r, json::value& value, Slot& slot) {
    json::number_type kind;
    if (!value.get_number_type().get(kind)) {
        int64_t whole;
        uint64_t large;
        if (kind == json::number_type::signed_integer && !value.get_int64().get(whole)) {
            *slot.Number = whole;
            slot.State = Got::Ok;
            return true;
        }
        if (kind == json::number_type::unsigned_integer && !value.get_uint64().get(large)) {
            *slot.Number = INT64_MAX;
            slot.State = Got::Ok;
            return true;
        }
    }
    slot.State = Got::Wrong;
    return SkipNumber(r, value);
}

bool ReadText(Reader& r, json::value& value, json::json_type type, Slot& slot, int depth) {
    if (type == json::json_type::string) {
        std::string_view text;
        if (error_code code = value.get_string().get(text)) return r.Fail(code);
        slot.Text->assign(text);
        BlankUtf8Controls(*slot.Text);
        slot.State = Got::Ok;
        return true;
    }
    slot.State = Got::Wrong;
    if (!Skip(r, value, depth)) return false;
    if (type == json::json_type::null && slot.Type == Kind::TextOrNull) {
        slot.Text->clear();
        slot.State = Got::Ok;
    }
    return true;
}

bool ReadSlot(Reader& r, json::value value, Slot& slot, int depth) {
    r.Begin(value);
    if (slot.State != Got::Missing) slot.Twice = true;
    json::json_type type;
    if (error_code code = value.type().get(type)) return r.Fail(code);
    if (slot.Type != Kind::Integer) return ReadText(r, value, type, slot, depth);
    if (type == json::json_type::number) return ReadInteger(r, value, slot);
    slot.State = Got::Wrong;
    return Skip(r, value, depth);
}

// The value of a field: into its slot when it has one, else checked only.
bool ReadField(Reader& r, std::string_view key, json::value value, std::span<Slot> slots, int depth) {
    for (Slot& slot : slots)
        if (slot.Key == key) return ReadSlot(r, value, slot, depth);
    return Skip(r, value, depth);
}

// The fields of a list's row when it is an object (isObject false otherwise).
bool ReadRow(Reader& r, json::value value, std::span<Slot> slots, bool& isObject) {
    r.Begin(value);
    json::json_type type;
    if (error_code code = value.type().get(type)) return r.Fail(code);
    isObject = type == json::json_type::object;
    if (!isObject) return Skip(r, value, 2);
    json::object object;
    if (error_code code = value.get_object().get(object)) return r.Fail(code);
    return EachField(r, object,
                     [&](std::string_view key, json::value& v) { return ReadField(r, key, v, slots, 3); });
}

// The first thing wrong with the slots of an object: of the document itself
// when list is null, else of list[index] ("matches[12]"), in the order of
// the slots.
std::string SlotProblem(const char* list, size_t index, std::span<const Slot> slots) {
    auto it = [&] { return list ? std::string(list) + "[" + std::to_string(index) + "]" : std::string("it"); };
    for (const Slot& s : slots)
        if (s.Twice) return it() + " has \"" + std::string(s.Key) + "\" twice";
    for (const Slot& s : slots) {
        std::string key(s.Key);
        if (s.State == Got::Missing) return it() + " has no \"" + key + "\"";
        if (s.State == Got::Wrong)
            return (list ? it() + "." + key : "\"" + key + "\"") + " is not " +
                   (s.Type == Kind::Integer ? "a whole number" : s.Type == Kind::Text ? "a text" : "a text or null");
    }
    return "";
}

// ---- the document ---------------------------------------------------------------

SeedResult ResultOf(std::string_view text) {
    switch (MatchResultCode(text)) {
        case ResultWon: return SeedResult::Won;
        case ResultLost: return SeedResult::Lost;
        case ResultTied: return SeedResult::Tied;
        default: return SeedResult::None;
    }
}

// A list of the document ("roster", "matches") and the first thing wrong in
// its rows; the rows after that one are only checked.
struct List {
    const char* Name;
    Got State = Got::Missing;
    bool Twice = false;
    std::string Problem = {};
};

// A match read before its wrestler is known to be on the roster.
struct ReadMatch {
    int64_t RosterNumber = 0;
    SeedMatch Match;
};

// What the document gives, checked in the order a reader states it: the
// document an object, format, version, school and season, the roster, the
// matches.
struct TeamReading {
    SeedTeam& Team;
    bool NotObject = false;
    std::string Format = {};
    int64_t Version = 0;
    Slot Head[4] = {{"format", Kind::Text, nullptr, &Format},
                    {"version", Kind::Integer, &Version},
                    {"school", Kind::TextOrNull, nullptr, &Team.School},
                    {"current_season", Kind::TextOrNull, nullptr, &Team.CurrentSeason}};
    List Roster{"roster"}, Matches{"matches"};
    std::vector<ReadMatch> MatchRows = {};
    std::string Result = {}, Decision = {};  // of the match being read
};

// Each row of a list through row(index, value); false at a fault of the JSON.
template <typename Row>
bool ReadList(Reader& r, json::value value, List& list, Row row) {
    if (list.State != Got::Missing) list.Twice = true;
    json::json_type type;
    if (error_code code = value.type().get(type)) return r.Fail(code);
    list.State = type == json::json_type::array ? Got::Ok : Got::Wrong;
    json::array rows;
    if (list.State == Got::Wrong) return Skip(r, value, 1);
    if (error_code code = value.get_array().get(rows)) return r.Fail(code);
    size_t index = 0;
    for (auto element : rows) {
        json::value v;
        if (error_code code = std::move(element).get(v)) return r.Fail(code);
        if (!(list.Problem.empty() ? row(index++, v) : Skip(r, v, 2))) return false;
    }
    return true;
}

bool ReadRosterRow(Reader& r, TeamReading& t, size_t index, json::value value) {
    SeedWrestler w;
    Slot slots[] = {{"roster_number", Kind::Integer, &w.RosterNumber}, {"name", Kind::Text, nullptr, &w.Name}};
    bool isObject = false;
    if (!ReadRow(r, value, slots, isObject)) return false;
    std::string& problem = t.Roster.Problem;
    std::string where = "roster[" + std::to_string(index) + "]";
    if (!isObject) problem = where + " is not an object";
    else problem = SlotProblem(t.Roster.Name, index, slots);
    if (problem.empty() && w.RosterNumber != static_cast<int64_t>(index) + 1)
        problem = where + ".roster_number is not " + std::to_string(index + 1);
    if (problem.empty()) t.Team.Roster.push_back(std::move(w));
    return true;
}

bool ReadMatchRow(Reader& r, TeamReading& t, size_t index, json::value value) {
    ReadMatch row;
    SeedMatch& m = row.Match;
    Slot slots[] = {{"roster_number", Kind::Integer, &row.RosterNumber},
                    {"match_number", Kind::Integer, &m.MatchNumber},
                    {"season", Kind::Text, nullptr, &m.Season},
                    {"date", Kind::TextOrNull, nullptr, &m.Date},
                    {"school", Kind::TextOrNull, nullptr, &m.School},
                    {"opponent", Kind::TextOrNull, nullptr, &m.Opponent},
                    {"weight", Kind::TextOrNull, nullptr, &m.Weight},
                    {"result", Kind::TextOrNull, nullptr, &t.Result},
                    {"decision", Kind::TextOrNull, nullptr, &t.Decision}};
    bool isObject = false;
    if (!ReadRow(r, value, slots, isObject)) return false;
    std::string& problem = t.Matches.Problem;
    if (!isObject) problem = "matches[" + std::to_string(index) + "] is not an object";
    else problem = SlotProblem(t.Matches.Name, index, slots);
    if (!problem.empty()) return true;
    m.Result = ResultOf(t.Result);
    m.Forfeit = DecisionCode(t.Decision) == DecisionForfeit;
    t.MatchRows.push_back(std::move(row));
    return true;
}

bool ReadDocument(Reader& r, json::document& doc, TeamReading& t) {
    json::json_type type;
    if (error_code code = doc.type().get(type)) return r.Fail(code);
    if (type != json::json_type::object) {
        t.NotObject = true;
        return Skip(r, doc, 0);
    }
    json::object top;
    if (error_code code = doc.get_object().get(top)) return r.Fail(code);
    return EachField(r, top, [&](std::string_view key, json::value& v) {
        if (key == "roster")
            return ReadList(r, v, t.Roster, [&](size_t i, json::value row) { return ReadRosterRow(r, t, i, row); });
        if (key == "matches")
            return ReadList(r, v, t.Matches, [&](size_t i, json::value row) { return ReadMatchRow(r, t, i, row); });
        return ReadField(r, key, v, t.Head, 1);
    });
}

// Every match to its wrestler; the first one of no roster line, or the
// first row that was wrong, is the problem.
std::string PlaceMatches(TeamReading& t) {
    std::vector<SeedWrestler>& roster = t.Team.Roster;
    for (size_t i = 0; i < t.MatchRows.size(); ++i) {
        int64_t number = t.MatchRows[i].RosterNumber;
        if (number < 1 || number > static_cast<int64_t>(roster.size()))
            return "matches[" + std::to_string(i) + "].roster_number " + std::to_string(number) +
                   " is on no line of the roster";
        roster[static_cast<size_t>(number - 1)].Matches.push_back(std::move(t.MatchRows[i].Match));
    }
    return t.Matches.Problem;
}

std::string TeamProblem(TeamReading& t) {
    if (t.NotObject) return "it is not a GXDATA export (no JSON object)";
    for (const List* list : {&t.Roster, &t.Matches})
        if (list->Twice) return "it has \"" + std::string(list->Name) + "\" twice";
    const Slot &format = t.Head[0], &version = t.Head[1];
    if (format.Twice || version.Twice) return SlotProblem(nullptr, 0, t.Head);
    if (format.State != Got::Ok || t.Format != JsonFormatName)
        return "it is not a GXDATA export (no \"format\": \"grapplex-team\")";
    if (version.State != Got::Ok) return "it is not a GXDATA export (no version number)";
    if (t.Version < JsonFormatOldestRead || t.Version > JsonFormatVersion)
        return "it is an export of version " + std::to_string(t.Version) + ": SEED reads versions " +
               std::to_string(JsonFormatOldestRead) + " to " + std::to_string(JsonFormatVersion) +
               " (export the team again with this GXDATA)";
    if (std::string problem = SlotProblem(nullptr, 0, std::span<const Slot>(t.Head).subspan(2)); !problem.empty())
        return problem;
    for (const List* list : {&t.Roster, &t.Matches}) {
        if (list->State != Got::Ok) return "it has no list \"" + std::string(list->Name) + "\"";
        if (list == &t.Roster && !list->Problem.empty()) return list->Problem;
    }
    return PlaceMatches(t);
}


}  // namespace

std::string ReadSeedTeam(const std::string& bytes, SeedTeam& team) {
    // The parser reads a little past the end of the text: bytes without
    // room for that are read from a padded copy.
    std::optional<simdjson::padded_string> copy;
    simdjson::padded_string_view text(bytes.data(), bytes.size(), bytes.capacity());
    if (bytes.capacity() - bytes.size() < simdjson::SIMDJSON_PADDING) text = copy.emplace(bytes);
    static json::parser parser;  // its buffers kept from one export to the next
    Reader r{text};
    json::document doc;
    if (error_code code = parser.iterate(text).get(doc)) {
        r.Fail(Why(code), code == simdjson::UTF8_ERROR ? Utf8FaultOffset(bytes) : std::string_view::npos);
        return NotJson(r);
    }
    r.Doc = &doc;
    team.Roster.clear();
    TeamReading reading{team};
    if (!ReadDocument(r, doc, reading)) return NotJson(r);
    if (const char* after = nullptr; !doc.current_location().get(after)) {
        r.Fail("text after the end of the document", static_cast<size_t>(after - text.data()));
        return NotJson(r);
    }
    return TeamProblem(reading);
}


std::string ReadSeedAliases(const std::string& bytes, std::vector<SeedAlias>& aliases) {
    std::vector<SheetRow> rows;
    std::string problem;
    if (!ParseCsv(SheetToUtf8(bytes), ',', rows, problem)) return problem;
    std::erase_if(rows, [](const SheetRow& r) {
        for (const std::string& f : r.Fields)
            if (!TrimmedField(f).empty()) return false;
        return true;
    });
    if (rows.empty()) return "the file is empty";
    const char* const names[4] = {"school", "name", "same_school", "same_name"};
    int column[4] = {-1, -1, -1, -1};
    for (size_t i = 0; i < rows[0].Fields.size(); ++i)
        for (int k = 0; k < 4; ++k)
            if (LowerCase(TrimmedField(rows[0].Fields[i])) == names[k]) column[k] = static_cast<int>(i);
    for (int k = 0; k < 4; ++k)
        if (column[k] < 0)
            return "line " + std::to_string(rows[0].Line) +
                   ": the header row must name the columns school, name, same_school and same_name";
    aliases.clear();
    for (size_t r = 1; r < rows.size(); ++r) {
        SeedAlias alias;
        alias.Line = rows[r].Line;
        std::string* fields[4] = {&alias.School, &alias.Name, &alias.SameSchool, &alias.SameName};
        for (int k = 0; k < 4; ++k) {
            size_t at = static_cast<size_t>(column[k]);
            std::string field = at < rows[r].Fields.size() ? rows[r].Fields[at] : "";
            BlankUtf8Controls(field);
            *fields[k] = TrimmedField(field);
            if (fields[k]->empty()) return "line " + std::to_string(alias.Line) + ": " + names[k] + " is empty";
        }
        aliases.push_back(std::move(alias));
    }
    return "";
}
