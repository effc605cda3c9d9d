// GXDATA SEED's reading of the exports and of the aliases file.
#include "gxdata/seed_input.h"

#include <array>
#include <cstring>
#include <string_view>

#include <nlohmann/json.hpp>

#include "database/match_records.h"
#include "gxdata/json_export.h"
#include "gxdata/roster_import.h"

namespace {

using Json = nlohmann::json;

// The keys of the document seeding looks at: at the top, and in the objects
// of the roster and matches lists. The values of every other key are parsed
// (the document must be sound JSON) but not kept.
constexpr std::array<std::string_view, 6> TopKeys = {"format", "version", "school", "current_season", "roster",
                                                     "matches"};
constexpr std::array<std::string_view, 10> RowKeys = {"roster_number", "name",   "match_number", "season",
                                                      "date",          "school", "opponent",     "weight",
                                                      "result",        "decision"};

template <size_t N>
bool Kept(const std::array<std::string_view, N>& keys, const std::string& key) {
    for (std::string_view k : keys)
        if (k == key) return true;
    return false;
}

bool KeepValue(int depth, Json::parse_event_t event, Json& parsed) {
    if (event != Json::parse_event_t::key) return true;
    const std::string& key = parsed.get_ref<const std::string&>();
    if (depth == 1) return Kept(TopKeys, key);
    if (depth == 3) return Kept(RowKeys, key);
    return true;
}

// Why the library refused the text, without its own prefix ("[json.exception...] ").
std::string ParseProblem(const char* what) {
    std::string text = what;
    if (size_t end = text.find("] "); text.rfind("[json.", 0) == 0 && end != std::string::npos) text.erase(0, end + 2);
    return "not JSON (" + text + ")";
}

struct Fields {
    const Json& Object;
    std::string Where;  // "matches[12]"; "" for the document itself
    std::string& Problem;

    const Json* Get(const char* key) const {
        auto it = Object.find(key);
        return it == Object.end() ? nullptr : &*it;
    }
    bool Fail(const char* key, const char* kind) const {
        if (!Get(key)) Problem = (Where.empty() ? "it" : Where) + " has no \"" + key + "\"";
        else Problem = (Where.empty() ? "\"" + std::string(key) + "\"" : Where + "." + key) + " is not " + kind;
        return false;
    }
    bool Integer(const char* key, int64_t& out) const {
        const Json* v = Get(key);
        if (!v || !v->is_number_integer()) return Fail(key, "a whole number");
        out = v->is_number_unsigned() && v->get<uint64_t>() > INT64_MAX ? INT64_MAX : v->get<int64_t>();
        return true;
    }
    // A text; null (or, when optional, a missing key) reads as "".
    bool Text(const char* key, std::string& out, bool nullable = true) const {
        const Json* v = Get(key);
        if (v && v->is_string()) {
            out = v->get_ref<const std::string&>();
            return true;
        }
        if (nullable && v && v->is_null()) {
            out.clear();
            return true;
        }
        return Fail(key, nullable ? "a text or null" : "a text");
    }
};

const Json* List(const Json& doc, const char* key, std::string& problem) {
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_array()) {
        problem = std::string("it has no list \"") + key + "\"";
        return nullptr;
    }
    return &*it;
}

bool ReadRoster(const Json& list, SeedTeam& team, std::string& problem) {
    team.Roster.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        std::string where = "roster[" + std::to_string(i) + "]";
        if (!list[i].is_object()) {
            problem = where + " is not an object";
            return false;
        }
        Fields row{list[i], where, problem};
        SeedWrestler w;
        if (!row.Integer("roster_number", w.RosterNumber) || !row.Text("name", w.Name, false)) return false;
        if (w.RosterNumber != static_cast<int64_t>(i) + 1) {
            problem = where + ".roster_number is not " + std::to_string(i + 1);
            return false;
        }
        team.Roster.push_back(std::move(w));
    }
    return true;
}

SeedResult ResultOf(const std::string& text) {
    switch (MatchResultCode(text)) {
        case ResultWon: return SeedResult::Won;
        case ResultLost: return SeedResult::Lost;
        case ResultTied: return SeedResult::Tied;
        default: return SeedResult::None;
    }
}

bool ReadMatches(const Json& list, SeedTeam& team, std::string& problem) {
    std::string result, decision;
    for (size_t i = 0; i < list.size(); ++i) {
        std::string where = "matches[" + std::to_string(i) + "]";
        if (!list[i].is_object()) {
            problem = where + " is not an object";
            return false;
        }
        Fields row{list[i], where, problem};
        int64_t number = 0;
        SeedMatch m;
        if (!row.Integer("roster_number", number) || !row.Integer("match_number", m.MatchNumber) ||
            !row.Text("season", m.Season, false) || !row.Text("date", m.Date) || !row.Text("school", m.School) ||
            !row.Text("opponent", m.Opponent) || !row.Text("weight", m.Weight) || !row.Text("result", result) ||
            !row.Text("decision", decision))
            return false;
        if (number < 1 || number > static_cast<int64_t>(team.Roster.size())) {
            problem = where + ".roster_number " + std::to_string(number) + " is on no line of the roster";
            return false;
        }
        m.Result = ResultOf(result);
        m.Forfeit = DecisionCode(decision) == DecisionForfeit;
        team.Roster[static_cast<size_t>(number - 1)].Matches.push_back(std::move(m));
    }
    return true;
}

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string TrimBlanks(const std::string& text) {
    size_t first = text.find_first_not_of(" \t"), last = text.find_last_not_of(" \t");
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

}  // namespace

std::string ReadSeedTeam(const std::string& bytes, SeedTeam& team) {
    Json doc;
    try {
        doc = Json::parse(bytes, KeepValue);
    } catch (const Json::parse_error& e) {
        return ParseProblem(e.what());
    }
    if (!doc.is_object()) return "it is not a GXDATA export (no JSON object)";
    auto format = doc.find("format");
    if (format == doc.end() || *format != JsonFormatName) return "it is not a GXDATA export (no \"format\": \"grapplex-team\")";
    auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer())
        return "it is not a GXDATA export (no version number)";
    if (*version != JsonFormatVersion)
        return "it is an export of version " + version->dump() + ": SEED reads version " +
               std::to_string(JsonFormatVersion) + " (export the team again with this GXDATA)";
    std::string problem;
    Fields head{doc, "", problem};
    if (!head.Text("school", team.School) || !head.Text("current_season", team.CurrentSeason)) return problem;
    team.Roster.clear();
    const Json* roster = List(doc, "roster", problem);
    if (!roster || !ReadRoster(*roster, team, problem)) return problem;
    const Json* matches = List(doc, "matches", problem);
    if (!matches || !ReadMatches(*matches, team, problem)) return problem;
    return "";
}

std::string ReadSeedAliases(const std::string& bytes, std::vector<SeedAlias>& aliases) {
    std::vector<SheetRow> rows;
    std::string problem;
    if (!ParseCsv(SheetToUtf8(bytes), ',', rows, problem)) return problem;
    std::erase_if(rows, [](const SheetRow& r) {
        for (const std::string& f : r.Fields)
            if (!TrimBlanks(f).empty()) return false;
        return true;
    });
    if (rows.empty()) return "the file is empty";
    const char* const names[4] = {"school", "name", "same_school", "same_name"};
    int column[4] = {-1, -1, -1, -1};
    for (size_t i = 0; i < rows[0].Fields.size(); ++i)
        for (int k = 0; k < 4; ++k)
            if (Lower(TrimBlanks(rows[0].Fields[i])) == names[k]) column[k] = static_cast<int>(i);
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
            *fields[k] = at < rows[r].Fields.size() ? TrimBlanks(rows[r].Fields[at]) : "";
            if (fields[k]->empty()) return "line " + std::to_string(alias.Line) + ": " + names[k] + " is empty";
        }
        aliases.push_back(std::move(alias));
    }
    return "";
}
