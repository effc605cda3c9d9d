// Matches from results into the wrestlers' files: matching, checks, the plan.
#include "gxdata/match_import.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "database/data_files.h"
#include "database/match_records.h"
#include "database/record_book_rebuild.h"
#include "database/record_books.h"
#include "gxdata/roster_import.h"
#include "platform/cp437_text.h"
#include "reports/match_check.h"
#include "reports/meets.h"
#include "screen/formatting.h"
#include "teamfiles/setup_codec.h"
#include "teamfiles/counted_string.h"

namespace {

// The limit DropKnownAndCount holds a file to, counting the matches it has and the planned ones
// together.
constexpr size_t MatchesPerFile = MaxMatches;

std::string LineText(int line) { return "line " + std::to_string(line) + ": "; }

// When the text does not convert it comes back unchanged, so a key or a message can still be made
// from it. The failure itself goes unreported here; Storable is the test for it.
std::string Cp437(const std::string& utf8) {
    std::string cp437;
    return Utf8ToCp437(utf8, cp437) ? cp437 : utf8;
}

// Roster names are already in code page 437, so a name from outside is converted before the key is
// made; otherwise an accented letter would give two different keys.
std::string NameKey(const std::string& utf8) { return OpponentNameKey(Cp437(utf8)); }

// Whether a text can go into a match record (code page 437, no control
// character).
bool Storable(const std::string& utf8) {
    std::string cp437;
    return Utf8ToCp437(utf8, cp437);
}

std::string Shown(const WrestlerSnapshot& w) {
    return Cp437TextToUtf8(w.Entry.IdNumber.Text()) + " " + Cp437TextToUtf8(TrimText(w.Entry.Name.Text()));
}

// Who is who on the roster: by ID number, by the key of his name, by alias.
struct RosterFinder {
    // Held by reference: the snapshot must outlive the finder, and the positions in the maps are
    // valid only while its Wrestlers keep their order.
    const TeamSnapshot& Team;
    std::map<std::string, size_t> ById;                 // the number upper-cased
    std::map<std::string, std::vector<size_t>> ByName;  // OpponentNameKey
    std::map<std::string, std::string> Aliases;         // name key -> ID number upper-cased

    RosterFinder(const TeamSnapshot& team, const std::vector<MatchAlias>& aliases) : Team(team) {
        for (size_t i = 0; i < team.Wrestlers.size(); ++i) {
            const RosterEntry& e = team.Wrestlers[i].Entry;
            // When two entries share an ID number the first one keeps it; the later one can then
            // be found by name only.
            ById.try_emplace(UpperCase(e.IdNumber.Text()), i);
            ByName[OpponentNameKey(e.Name.Text())].push_back(i);
        }
        // Plain assignment, so of two aliases with the same name key the later one counts.
        for (const MatchAlias& a : aliases) Aliases[NameKey(a.Name)] = UpperCase(Cp437(a.IdNumber));
    }

    // The wrestler of this name (an alias first); -1 with the problem.
    long Named(const std::string& name, std::string& problem) const {
        std::string key = NameKey(name);
        // An alias is tried before the names, which lets it settle a name that two wrestlers
        // share. If its ID number is not on the roster that is a problem, with no falling back to
        // the name.
        if (auto alias = Aliases.find(key); alias != Aliases.end()) {
            if (auto at = ById.find(alias->second); at != ById.end()) return static_cast<long>(at->second);
            problem = "the alias of \"" + name + "\" names ID number " + Cp437TextToUtf8(alias->second) +
                      ", who is not on the roster";
            return -1;
        }
        auto found = ByName.find(key);
        if (found == ByName.end()) {
            problem = "no wrestler of the roster is named \"" + name + "\" (an alias in --aliases can name him)";
            return -1;
        }
        if (found->second.size() > 1) {
            problem = "\"" + name + "\" could be " + Shown(Team.Wrestlers[found->second[0]]) + " or " +
                      Shown(Team.Wrestlers[found->second[1]]) + ": name him in --aliases";
            return -1;
        }
        return static_cast<long>(found->second[0]);
    }

    // A row of matches.csv: his ID number, else his name.
    long Exported(const ExportedMatch& e, std::string& problem) const {
        // An empty ID number must not match a roster entry whose own number is blank, hence the
        // second test. A number that is not found still leaves the name to try.
        if (auto at = ById.find(UpperCase(Cp437(e.IdNumber))); at != ById.end() && !e.IdNumber.empty())
            return static_cast<long>(at->second);
        if (e.Wrestler.empty()) {
            problem = "ID number " + e.IdNumber + " is not on the roster";
            return -1;
        }
        return Named(e.Wrestler, problem);
    }
};

// A text into a counted string of a match; counts it when it had to be cut.
template <int N>
void PutText(CountedString<N>& field, const std::string& utf8, int& shortened) {
    // Trimmed before it is measured, so blanks that would be dropped anyway do not count as a cut.
    std::string cp437 = TrimText(Cp437(utf8));
    if (cp437.size() > static_cast<size_t>(N)) ++shortened;
    field.Set(cp437);
}

std::string CommentOf(const std::string& event, const std::string& round) {
    // With one of the two empty the sum is just the other, without a dangling dash; \"Open\" and
    // \"Final\" give \"Open - Final\".
    if (event.empty() || round.empty()) return event + round;
    return event + " - " + round;
}

// The match of our wrestler on one side of a bout (won: the winner's side).
MatchRecord SideMatch(const ResultBout& b, bool won, const MatchImportOptions& options, int& shortened) {
    MatchRecord m{};
    const BoutSide& other = won ? b.Loser : b.Winner;
    PutText(m.School, other.School, shortened);
    PutText(m.Opponent, other.Name, shortened);
    // The bout's own date goes before the one of the options. With neither, the date stays empty
    // and Add reports it.
    m.MatchDate.Set(b.Date.empty() ? options.Date : b.Date);
    m.Weight.Set(Cp437(b.Weight));
    // The draw is tested first, because in a draw the wrestlers in the winner's and the loser's
    // place must both get a tie.
    m.Result = b.Decision == DecisionDraw ? ResultTied : won ? ResultWon : ResultLost;
    m.Decision = b.Decision;
    m.PointsScored = won ? b.WinnerPoints : b.LoserPoints;
    m.PointsAllowed = won ? b.LoserPoints : b.WinnerPoints;
    m.FallTime = b.FallTime;
    // A comment that is cut goes uncounted, since ImportTotals reports the count as names cut.
    int ignored = 0;
    PutText(m.Comment, CommentOf(options.Event, b.Round), ignored);
    return m;
}

// The season of a match whose row names none: the current one when the
// date lies in it, else the one of --season; false when there is neither.
bool FillSeason(MatchRecord& m, int current, const MatchImportOptions& options) {
    int year = ParseNumberField(m.MatchDate.Text(), 7, 2);
    // A season spans two calendar years: 24 takes the years 24 and 25, and 99 takes 99 and 00.
    // Without the test for a negative season, -1 would accept the year 00.
    if (current >= 0 && (year == current || year == (current + 1) % 100)) {
        m.Season = static_cast<uint8_t>(current);
        return true;
    }
    if (options.Season.empty()) return false;
    // \"24-25\" gives 24. std::stoi throws when the text does not begin with a number, so the
    // option must have its form before it gets here.
    m.Season = static_cast<uint8_t>(std::stoi(options.Season.substr(0, 2)));
    return true;
}

// Collects one plan in a fixed order: AddBout and AddExported fill Added, DropKnownAndCount takes
// out what the files hold, and CheckDual looks at what remains. Problems are gathered along the
// way rather than ending the work, so one run shows them for all lines.
struct Planner {
    const TeamSnapshot& Team;
    const MatchImportOptions& Options;
    RosterFinder Finder;
    // -1 stands for no usable season in the setup; FillSeason then relies on --season alone.
    int CurrentSeason = -1;
    std::string OurSchool;  // OpponentSchoolKey
    MatchImportPlan Plan;

    void Problem(int line, const std::string& text) { Plan.Problems.push_back(LineText(line) + text); }

    // The checks of one match of a wrestler; added to the plan when it passes.
    void Add(int line, size_t wrestler, MatchRecord m, bool seasonGiven) {
        const WrestlerSnapshot& w = Team.Wrestlers[wrestler];
        if (w.FileName.empty() || w.Status.Problem == FileProblem::Missing)
            return Problem(line, Shown(w) + ": " + (w.FileName.empty() ? UnusableNumberText(w.Entry.IdNumber.Text())
                                                                        : w.Status.Name + " is missing"));
        // Must come before FillSeason, which reads the year out of this date.
        if (m.MatchDate.Length == 0) return Problem(line, "no date: the line has none and --date names none");
        if (!seasonGiven && !FillSeason(m, CurrentSeason, Options))
            return Problem(line, "the date " + m.MatchDate.Text() + " lies outside the current season " +
                                     (CurrentSeason < 0 ? "(none set)" : SeasonLabel(CurrentSeason)) +
                                     ": name its season with --season YY-YY");
        // Runs once the season is filled in, so the rules see the complete record. 0 means that no
        // rule is broken.
        if (int rule = FirstBrokenRule(m); rule != 0)
            return Problem(line, Shown(Team.Wrestlers[wrestler]) + ": " + RuleMessage(rule));
        // Normalised before it is stored, so the later comparisons and the written file use the
        // same form.
        NormaliseMatch(m);
        Plan.Added.push_back({line, wrestler, m});
    }

    void AddBout(const ResultBout& b) {
        bool winnerOurs = OpponentSchoolKey(Cp437(b.Winner.School)) == OurSchool;
        // A side without a name is nobody's match, even when its school is ours.
        bool loserOurs = !b.Loser.Name.empty() && OpponentSchoolKey(Cp437(b.Loser.School)) == OurSchool;
        if (!winnerOurs && !loserOurs) return void(++Plan.OtherTeams);
        // All six texts are tested before either side is built, so a bout between two of ours is
        // refused whole and not half imported. Past this point Cp437 cannot hand back unconverted
        // text for them.
        for (const std::string* text : {&b.Winner.Name, &b.Winner.School, &b.Loser.Name, &b.Loser.School, &b.Weight,
                                        &b.Round})
            if (!Storable(*text)) return Problem(b.Line, "\"" + *text + "\" holds a character a match cannot hold");
        // When both wrestlers are ours the bout becomes two matches, one in each file. A problem
        // with one side does not stop the other.
        for (bool won : {true, false}) {
            if (!(won ? winnerOurs : loserOurs)) continue;
            std::string problem;
            long w = Finder.Named(won ? b.Winner.Name : b.Loser.Name, problem);
            if (w < 0) Problem(b.Line, problem);
            else Add(b.Line, static_cast<size_t>(w), SideMatch(b, won, Options, Plan.Shortened), false);
        }
    }

    void AddExported(const ExportedMatch& e) {
        std::string problem;
        long w = Finder.Exported(e, problem);
        if (w < 0) return Problem(e.Line, problem);
        // The record comes ready from the reader; only its season may still be open, which
        // SeasonGiven tells.
        Add(e.Line, static_cast<size_t>(w), e.Match, e.SeasonGiven);
    }

    // Matches the files hold already leave the plan; then no file may pass
    // its limit.
    void DropKnownAndCount() {
        // One set for each wrestler, at his roster position, so a match known in one file does not
        // hide the same key in another.
        std::vector<std::set<std::tuple<std::string, std::string, std::string>>> known(Team.Wrestlers.size());
        for (size_t i = 0; i < Team.Wrestlers.size(); ++i)
            for (const MatchRecord& m : SnapshotMatches(Team.Wrestlers[i])) known[i].insert(KeyOf(m));
        std::erase_if(Plan.Added, [&](const ImportedMatch& a) {
            bool there = known[a.Wrestler].count(KeyOf(a.Match)) > 0;
            Plan.AlreadyThere += there ? 1 : 0;
            return there;
        });
        std::vector<size_t> count(Team.Wrestlers.size());
        for (size_t i = 0; i < count.size(); ++i) count[i] = SnapshotMatches(Team.Wrestlers[i]).size();
        // Counted after the known matches are gone, so repeating an import does not fill a file.
        // Testing for equality reports a file once, at the line that first passes the limit: with
        // one place left and three matches planned, the second is reported and the third is not.
        for (const ImportedMatch& a : Plan.Added)
            if (++count[a.Wrestler] == MatchesPerFile + 1)
                Problem(a.Line, Team.Wrestlers[a.Wrestler].FileName + " (" + Shown(Team.Wrestlers[a.Wrestler]) +
                                    ") would hold more than " + std::to_string(MatchesPerFile) + " matches");
    }

    // A dual meet is wrestled against one school, one bout a weight.
    void CheckDual() {
        if (Options.Kind != "dual" || Plan.Added.empty()) return;
        // The first match left in the plan sets the school that the others are held to.
        std::string school = OpponentSchoolKey(Plan.Added.front().Match.School.Text());
        std::map<std::string, int> weights;
        for (const ImportedMatch& a : Plan.Added) {
            if (OpponentSchoolKey(a.Match.School.Text()) != school)
                Problem(a.Line, "a dual meet is against one school: this bout is against " +
                                    Cp437TextToUtf8(TrimText(a.Match.School.Text())));
            // try_emplace keeps the line that first used a weight, so a later bout at that weight
            // can name it in the message.
            auto [at, added] = weights.try_emplace(TrimText(a.Match.Weight.Text()), a.Line);
            if (!added) Problem(a.Line, "a dual meet has one bout at each weight: line " + std::to_string(at->second) +
                                            " is at " + Cp437TextToUtf8(at->first) + " already");
        }
    }

    // What makes two matches the same: date, opponent and school. Result, score and weight are
    // left out, so a line that differs from the file only in its score counts as already there.
    static std::tuple<std::string, std::string, std::string> KeyOf(const MatchRecord& m) {
        return {m.MatchDate.Text(), OpponentNameKey(m.Opponent.Text()), OpponentSchoolKey(m.School.Text())};
    }
};

}  // namespace

// Returns an empty text on success, else the error. Every error is found before the first alias is
// added, so after a failure the caller's list is unchanged.
std::string ReadMatchAliases(const std::string& bytes, std::vector<MatchAlias>& aliases) {
    std::vector<SheetRow> rows;
    std::string error, text = SheetToUtf8(bytes);
    if (!ParseCsv(text, SheetSeparator(text), rows, error)) return error;
    if (rows.empty()) return "the aliases file is empty";
    // The columns may stand in any order; -1 marks one the header does not have.
    int name = -1, id = -1, same = -1;
    for (size_t i = 0; i < rows[0].Fields.size(); ++i) {
        std::string column = LowerCase(TrimmedField(rows[0].Fields[i]));
        int at = static_cast<int>(i);
        if (column == "name") name = at;
        else if (column == "id" || column == "id_number") id = at;
        else if (column == "same_name") same = at;
    }
    if (name < 0 || (id < 0 && same < 0)) return "line 1: the header row must name the columns name and id";
    for (size_t r = 1; r < rows.size(); ++r) {
        // A column that is absent and a row that is too short both read as an empty cell.
        auto cell = [&](int c) {
            return c >= 0 && static_cast<size_t>(c) < rows[r].Fields.size() ? TrimmedField(rows[r].Fields[c]) : "";
        };
        // Only a row empty in all three columns is skipped; one filled in part goes on to
        // PlanMatchImport, which reports a wrestler it cannot find.
        if (cell(name).empty() && cell(id).empty() && cell(same).empty()) continue;
        aliases.push_back({rows[r].Line, cell(name), cell(id), cell(same)});
    }
    return "";
}

MatchImportPlan PlanMatchImport(const TeamSnapshot& team, const MatchSourceRead& read,
                                const std::vector<MatchAlias>& aliases, const MatchImportOptions& options) {
    // An alias by the roster's spelling becomes one by ID number.
    std::vector<MatchAlias> byId;
    // This finder has no aliases, so same_name must be the roster's own spelling and cannot lead
    // through another alias.
    RosterFinder plain(team, {});
    std::vector<std::string> aliasProblems;
    for (MatchAlias a : aliases) {
        if (a.IdNumber.empty()) {
            std::string problem;
            long w = plain.Named(a.SameName, problem);
            if (w < 0) {
                aliasProblems.push_back("aliases line " + std::to_string(a.Line) + ": " + problem);
                continue;
            }
            // Back to UTF-8, because the finder built from these aliases converts the number to
            // code page 437 itself. A number given in the file is kept, and same_name is then not
            // looked at.
            a.IdNumber = Cp437TextToUtf8(team.Wrestlers[static_cast<size_t>(w)].Entry.IdNumber.Text());
        }
        byId.push_back(a);
    }
    Planner p{team, options, RosterFinder(team, byId), -1, "", {}};
    p.Plan.Problems = read.Problems;
    p.Plan.Problems.insert(p.Plan.Problems.end(), aliasProblems.begin(), aliasProblems.end());
    p.Plan.Byes = read.Byes;
    // A season above 99 is no two-digit year, so it is treated like a setup that was not read.
    if (WasRead(team.SetupStatus) && team.Setup.Block.CurrentSeason <= 99)
        p.CurrentSeason = team.Setup.Block.CurrentSeason;
    std::string school = options.School.empty() && WasRead(team.SetupStatus)
                             ? SchoolNameOf(team.Setup.Block) : Cp437(options.School);
    p.OurSchool = OpponentSchoolKey(school);
    // An empty key of ours would equal the key of any side without a school and claim its bouts.
    // Exported matches name their wrestler directly, so they are planned even then.
    if (!read.Bouts.empty() && p.OurSchool.empty())
        p.Plan.Problems.push_back("the setup names no school of ours: give it with --school");
    else
        for (const ResultBout& b : read.Bouts) p.AddBout(b);
    for (const ExportedMatch& e : read.Matches) p.AddExported(e);
    p.DropKnownAndCount();
    p.CheckDual();
    // The plan can hold both added matches and problems; the caller has to look at Problems before
    // it uses Added.
    return p.Plan;
}

// Changes the snapshot it is given: the new matches are appended to it, and the record books are
// then built from that state.
std::vector<ImportFile> ImportedFiles(TeamSnapshot& after, const MatchImportPlan& plan) {
    // A set, so a wrestler with several new matches gives one file, and the files come in roster
    // order.
    std::set<size_t> changed;
    for (const ImportedMatch& a : plan.Added) {
        std::vector<MatchRecord>& records = after.Wrestlers[a.Wrestler].File.Records;
        if (records.empty()) records.push_back(MatchRecord{});  // a file of 0 bytes: its first record
        records.push_back(a.Match);
        changed.insert(a.Wrestler);
    }
    std::vector<ImportFile> files;
    for (size_t w : changed) {
        const WrestlerRecords& file = after.Wrestlers[w].File;
        // The records are written byte for byte as they lie in memory, so the layout of
        // MatchRecord is the file format. The tail goes back on behind the last record.
        std::string bytes(reinterpret_cast<const char*>(file.Records.data()),
                          file.Records.size() * sizeof(MatchRecord));
        files.push_back({after.Wrestlers[w].FileName, bytes + file.Tail});
    }
    int season = WasRead(after.SetupStatus) ? after.Setup.Block.CurrentSeason % 100 : 0;
    // Has to follow the appending above, or the books would lack the new matches. It fills the
    // shared YtdBook and LifeBook, whose bytes are copied out below before CloseRecordBooks.
    BuildRecordBooks(after, season, true, true);
    for (const RecordBook* book : {&YtdBook, &LifeBook})
        files.push_back({book->Kind == YtdBookKind ? "YTD" + DataExt : "LIFE" + DataExt,
                         std::string(book->Bytes.begin(), book->Bytes.end()) + book->Tail});
    CloseRecordBooks();
    return files;
}

std::string AddedLine(const TeamSnapshot& team, const ImportedMatch& a) {
    const MatchRecord& m = a.Match;
    std::string how = DecisionName(m.Decision);
    // A fall time is shown in place of the points; with neither, the name of the decision stands
    // alone. Our wrestler's points come first, so a lost 7 to 3 reads 3-7.
    if (m.FallTime != 0) how += " " + FallTimeText(m.FallTime);
    else if (m.PointsScored != 0 || m.PointsAllowed != 0)
        how += " " + std::to_string(m.PointsScored) + "-" + std::to_string(m.PointsAllowed);
    std::string school = TrimText(m.School.Text());
    return LineText(a.Line) + Shown(team.Wrestlers[a.Wrestler]) + "  " + TrimText(MatchResultAbbrev(m.Result)) +
           " " + how + "  " + Cp437TextToUtf8(TrimText(m.Opponent.Text())) +
           (school.empty() ? "" : " (" + Cp437TextToUtf8(school) + ")") + "  " + m.MatchDate.Text() + "  " +
           Cp437TextToUtf8(TrimText(m.Weight.Text())) + "  " + SeasonLabel(m.Season);
}

std::string ImportTotals(const MatchImportPlan& plan) {
    // Matches are counted one by one, wrestlers through a set: three matches of two wrestlers read
    // \"3 matches for 2 wrestlers\".
    std::set<size_t> wrestlers;
    for (const ImportedMatch& a : plan.Added) wrestlers.insert(a.Wrestler);
    auto count = [](int n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    std::string text = count(static_cast<int>(plan.Added.size()), "match", "matches") + " for " +
                       count(static_cast<int>(wrestlers.size()), "wrestler", "wrestlers") + ", " +
                       std::to_string(plan.AlreadyThere) + " already there, " +
                       count(plan.OtherTeams, "bout", "bouts") + " of other teams left out";
    if (plan.Byes > 0) text += ", " + count(plan.Byes, "bye", "byes");
    if (plan.Shortened > 0) text += ", " + count(plan.Shortened, "name", "names") + " cut to 15 characters";
    return text;
}

// Gives callers outside this file the season rule the plan uses. On false the match is left as it
// was.
bool SeasonOfImportedMatch(MatchRecord& m, int currentSeason, const std::string& season) {
    MatchImportOptions options;
    options.Season = season;
    return FillSeason(m, currentSeason, options);
}
