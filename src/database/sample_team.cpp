// The sample team: its wrestlers, its schedule, its matches drawn from a
// fixed pseudo-random sequence, and the writing of its files and marks.
#include "database/sample_team.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>

#include "database/data_files.h"
#include "database/record_books.h"
#include "database/scoring_rules.h"
#include "errors/io_errors.h"
#include "platform/dos_files.h"
#include "teamfiles/team_batch.h"
#include "screen/formatting.h"

namespace {

// ---- the pseudo-random sequence (xorshift64*), the same on every run --------

constexpr uint64_t SampleSeed = 0x4752415050584C31;  // "GRAPPXL1"
uint64_t RandomState = SampleSeed;

uint32_t NextRandom() {
    RandomState ^= RandomState >> 12;
    RandomState ^= RandomState << 25;
    RandomState ^= RandomState >> 27;
    return static_cast<uint32_t>((RandomState * 2685821657736338717ULL) >> 32);
}

int Random(int n) { return n <= 1 ? 0 : static_cast<int>(NextRandom() % static_cast<uint32_t>(n)); }
int Between(int low, int high) { return low + Random(high - low + 1); }
bool Chance(int percent) { return Random(100) < percent; }

template <size_t N>
const char* Pick(const char* const (&list)[N]) {
    return list[Random(static_cast<int>(N))];
}

// ---- the team -------------------------------------------------------------------

// The school of the sample team, written into a setup that names none.
const char* const SampleSchool = "Hillsdale";

struct SampleMember {
    const char* Name;
    int PreviousWeight;  // his class last season; 0 when he was not on the team
    int CurrentWeight;   // his class this season; 0 when he is not on the team
    int Skill;           // the share of his matches he wins, in percent
    int EventsThisSeason;  // the events of this season he wrestled before he left; 0 = all
    bool Active;
};

// In roster order: by weight class.
const SampleMember Members[] = {
    {"Tyler Brennan", 0, 106, 45, 0, true},
    {"Marcus Delgado", 106, 113, 60, 0, true},
    {"Ethan Kowalski", 113, 120, 55, 0, true},
    {"Jordan Whitaker", 120, 126, 85, 0, true},
    {"Caleb Nguyen", 126, 132, 65, 0, true},
    {"Austin Reyes", 0, 138, 50, 0, true},
    {"Logan Mitchell", 132, 144, 70, 0, true},
    {"Nathan Price", 144, 0, 60, 0, false},  // graduated
    {"Dylan O'Connor", 138, 150, 60, 0, true},
    {"Hunter Sullivan", 150, 157, 75, 0, true},
    {"Brandon Hayes", 157, 165, 55, 0, true},
    {"Connor McBride", 165, 0, 70, 0, false},  // graduated
    {"Isaiah Carter", 175, 190, 70, 0, true},
    {"Wyatt Jennings", 215, 215, 40, 5, false},  // left the team in December
    {"Samuel Okafor", 285, 285, 80, 0, true},
};

// ---- the schedule -----------------------------------------------------------------

enum class EventKind { Dual, Tournament, Postseason };

// One meet. A dual is wrestled against the school named; a tournament has
// Rounds matches against wrestlers of the other schools; a postseason
// tournament is wrestled until a second loss, and only by those who placed
// (won twice) in the one before.
struct SampleEvent {
    int Month, Day;
    EventKind Kind;
    const char* Name;
    int Rounds;
    const char* Comment;
};

const SampleEvent Schedule[] = {
    {11, 30, EventKind::Tournament, "Turkey Tussle", 3, ""},
    {12, 4, EventKind::Dual, "Lincoln", 1, "Home opener"},
    {12, 7, EventKind::Dual, "Riverside", 1, ""},
    {12, 11, EventKind::Dual, "Oak Ridge", 1, "Conference dual"},
    {12, 14, EventKind::Dual, "Millbrook", 1, ""},
    {12, 28, EventKind::Tournament, "Holiday Classic", 4, ""},
    {1, 8, EventKind::Dual, "Westfield", 1, "Conference dual"},
    {1, 11, EventKind::Dual, "Cedar Falls", 1, ""},
    {1, 15, EventKind::Dual, "St. Joseph's", 1, "Conference dual"},
    {1, 18, EventKind::Tournament, "County", 3, ""},
    {1, 22, EventKind::Dual, "North Penn", 1, ""},
    {1, 29, EventKind::Dual, "East Hamilton", 1, "Conference dual"},
    {2, 5, EventKind::Dual, "Pine Grove", 1, "Senior night"},
    {2, 14, EventKind::Postseason, "Sectional", 4, ""},
    {2, 21, EventKind::Postseason, "District", 4, ""},
    {3, 6, EventKind::Postseason, "State", 4, ""},
};

const char* const TournamentSchools[] = {
    "Lakeview",  "Greenwood",     "Franklin",  "Mount Vernon", "Harrison",   "Bay City",
    "Clearfield", "Ridgeway",     "Sommerset", "Central Valley", "Glenbrook", "Fairview",
    "Hillcrest", "Maple Heights", "Brookside", "Union",         "Kingston",   "Jefferson",
};

// Short enough that any first name and last name fit the 15 characters of Opponent.
const char* const FirstNames[] = {
    "Jake", "Kyle", "Ryan", "Cody", "Mason", "Luke", "Owen", "Evan", "Cole", "Alex", "Sean",
    "Noah", "Eli", "Zach", "Drew", "Ben", "Nick", "Jared", "Trey", "Seth", "Tony", "Juan",
    "Devin", "Chase", "Ian", "Matt", "Brady", "Max",
};
const char* const LastNames[] = {
    "Morris", "Fischer", "Grant", "Walsh", "Patel", "Baker", "Howard", "Lopez", "Reed",
    "Schultz", "Hill", "Ortiz", "Brooks", "Kline", "Murphy", "Dunn", "Weber", "Castro",
    "Foster", "Keller", "Yoder", "Novak", "Burke", "Ward", "Hughes", "Sato", "Pierce",
    "Moran", "Kim", "Russo",
};

const char* const RoundNames3[] = {"Quarterfinal", "Semifinal", "Final"};
const char* const RoundNames4[] = {"1st round", "Quarterfinal", "Semifinal", "Final"};

// ---- one match ---------------------------------------------------------------------

struct Moves {
    int Takedowns = 0, Reversals = 0, Escapes = 0, NearFall2 = 0, NearFall3 = 0, Penalty = 0,
        Riding = 0;
};

// Moves worth exactly points: a takedown as many as the season's rules give
// (2, or 3 by the newer rules), a reversal and a 2-point near fall 2, a
// 3-point near fall 3, an escape, a penalty point and the riding-time point 1.
Moves MovesWorth(int points, bool riding, int takedown) {
    Moves m;
    int left = points;
    if (riding && left >= 1) {
        m.Riding = 1;
        --left;
    }
    if (left >= 1 && Chance(10)) {
        m.Penalty = std::min(left, Between(1, 2));
        left -= m.Penalty;
    }
    while (left > 0) {
        if (left >= 3 && Chance(8)) {
            ++m.NearFall3;
            left -= 3;
            continue;
        }
        int r = Random(100);
        if (left >= takedown && r < 60) {
            ++m.Takedowns;
            left -= takedown;
        } else if (left >= 2 && r < 74) {
            ++m.Reversals;
            left -= 2;
        } else if (left >= 2 && r < 87) {
            ++m.NearFall2;
            left -= 2;
        } else {
            ++m.Escapes;
            --left;
        }
    }
    return m;
}

// The scores of the winner and the loser (the wrestlers' own points at the
// end, or at the fall) and the time of a fall or technical fall.
struct Outcome {
    int Winner = 0, Loser = 0;
    int16_t Time = 0;
};

int16_t TimeOfFall(int firstSecond) {
    int seconds = Between(firstSecond, 359);  // three periods of two minutes
    return static_cast<int16_t>(seconds / 60 * 100 + seconds % 60);
}

Outcome OutcomeOf(int decision) {
    Outcome o;
    switch (decision) {
        case DecisionPoints: o.Loser = Between(0, 7); o.Winner = o.Loser + Between(1, 7); break;
        case DecisionMajor: o.Loser = Between(0, 5); o.Winner = o.Loser + Between(8, 14); break;
        case DecisionSuperior: o.Loser = Between(0, 3); o.Winner = o.Loser + Between(15, 19); break;
        case DecisionTechFall:
            o.Loser = Between(0, 4);
            o.Winner = o.Loser + Between(15, 17);
            o.Time = TimeOfFall(150);
            break;
        case DecisionDraw: o.Loser = o.Winner = Between(1, 6); break;
        case DecisionFall:
            o.Winner = Between(0, 9);
            o.Loser = Between(0, 6);
            o.Time = TimeOfFall(15);
            break;
        case DecisionDefault: o.Winner = Between(0, 4); o.Loser = Between(0, 2); break;
        case DecisionDisq: o.Winner = Between(0, 3); o.Loser = Between(0, 3); break;
        default: break;  // a forfeit: no match was wrestled
    }
    return o;
}

int WinningDecision(bool dual) {
    int r = Random(100);
    if (dual && r < 5) return DecisionForfeit;
    if (r < 33) return DecisionFall;
    if (r < 70) return DecisionPoints;
    if (r < 85) return DecisionMajor;
    if (r < 94) return DecisionTechFall;
    if (r < 96) return DecisionSuperior;
    if (r < 99) return DecisionDefault;
    return DecisionDisq;
}

int LosingDecision() {
    int r = Random(100);
    if (r < 28) return DecisionFall;
    if (r < 75) return DecisionPoints;
    if (r < 88) return DecisionMajor;
    if (r < 95) return DecisionTechFall;
    if (r < 99) return DecisionDefault;
    return DecisionDisq;
}

// The riding-time point goes to one wrestler at most, and only when the
// match went the distance.
bool WentTheDistance(int decision) {
    return decision == DecisionPoints || decision == DecisionMajor || decision == DecisionSuperior ||
           decision == DecisionDraw;
}

void PutScored(MatchRecord& m, const Moves& mv) {
    m.TakedownsScored = static_cast<uint8_t>(mv.Takedowns);
    m.ReversalsScored = static_cast<uint8_t>(mv.Reversals);
    m.EscapesScored = static_cast<uint8_t>(mv.Escapes);
    m.NearFall2Scored = static_cast<uint8_t>(mv.NearFall2);
    m.NearFall3Scored = static_cast<uint8_t>(mv.NearFall3);
    m.PenaltyScored = static_cast<uint8_t>(mv.Penalty);
    m.RidingScored = static_cast<uint8_t>(mv.Riding);
}

void PutAllowed(MatchRecord& m, const Moves& mv) {
    m.TakedownsAllowed = static_cast<uint8_t>(mv.Takedowns);
    m.ReversalsAllowed = static_cast<uint8_t>(mv.Reversals);
    m.EscapesAllowed = static_cast<uint8_t>(mv.Escapes);
    m.NearFall2Allowed = static_cast<uint8_t>(mv.NearFall2);
    m.NearFall3Allowed = static_cast<uint8_t>(mv.NearFall3);
    m.PenaltyAllowed = static_cast<uint8_t>(mv.Penalty);
    m.RidingAllowed = static_cast<uint8_t>(mv.Riding);
}

// The result, the decision, the moves and the scores of one match, stored as
// a save leaves them: the scores of a fall, a technical fall, a forfeit, a
// default and a disqualification are 0, and only a fall and a technical fall
// keep a time.
void Wrestle(MatchRecord& m, int skill, bool dual) {
    int roll = Random(100);
    bool tied = roll >= 97;
    bool won = !tied && roll < skill;
    int decision = tied ? DecisionDraw : won ? WinningDecision(dual) : LosingDecision();
    Outcome o = OutcomeOf(decision);
    bool riding = WentTheDistance(decision) && Chance(40);
    bool winnerRides = riding && !Chance(25);
    int takedown = RulesOf(DefaultRuleSet(m.Season)).Takedown;
    Moves winner = MovesWorth(o.Winner, riding && winnerRides, takedown);
    Moves loser = MovesWorth(o.Loser, riding && !winnerRides, takedown);
    bool scoredIsWinner = won || tied;
    PutScored(m, scoredIsWinner ? winner : loser);
    PutAllowed(m, scoredIsWinner ? loser : winner);
    m.Result = tied ? ResultTied : won ? ResultWon : ResultLost;
    m.Decision = static_cast<uint8_t>(decision);
    m.FallTime = o.Time;
    if (WentTheDistance(decision)) {
        m.PointsScored = static_cast<uint8_t>(scoredIsWinner ? o.Winner : o.Loser);
        m.PointsAllowed = static_cast<uint8_t>(scoredIsWinner ? o.Loser : o.Winner);
    }
}

std::string TwoDigits(int n) { return std::string(1, static_cast<char>('0' + n / 10 % 10)) + static_cast<char>('0' + n % 10); }

// "MM/DD/YY": November and December in the season's first year, January to
// March in its second.
std::string MatchDateOf(int season, int month, int day) {
    int year = month >= 7 ? season : (season + 1) % 100;
    return TwoDigits(month) + "/" + TwoDigits(day) + "/" + TwoDigits(year);
}

std::string OpponentName() { return std::string(Pick(FirstNames)) + " " + Pick(LastNames); }

std::string TournamentComment(const SampleEvent& event, int round, bool beaten) {
    std::string name = event.Rounds == 3 ? RoundNames3[std::min(round, 2)] : RoundNames4[std::min(round, 3)];
    return std::string(event.Name) + " - " + (beaten ? "Consolation" : name);
}

// A season being wrestled by one wrestler.
struct SeasonRun {
    int Season;
    int Weight;
    int Skill;
    int Member;          // his place among the members: a dual's opponent is the same every season
    int PlacedWins = 2;  // wins at the last postseason tournament; the first one is open to all
};

MatchRecord BeginMatch(const SeasonRun& run, const SampleEvent& event, int dayShift, const std::string& school,
                       const std::string& comment) {
    MatchRecord m;
    std::memset(static_cast<void*>(&m), 0, sizeof m);
    m.School.Set(school);
    m.Opponent.Set(OpponentName());
    m.MatchDate.Set(MatchDateOf(run.Season, event.Month, event.Day + dayShift));
    m.Weight.Set(std::to_string(run.Weight));
    m.Season = static_cast<uint8_t>(run.Season);
    m.Comment.Set(comment);
    return m;
}

// The wrestler a school sends against one of ours, the same in both seasons:
// the sample's rematches.
std::string DualOpponent(const char* school, int member) {
    uint32_t h = 2166136261u;
    for (const char* c = school; *c; ++c) h = (h ^ static_cast<uint8_t>(*c)) * 16777619u;
    h = (h ^ static_cast<uint32_t>(member)) * 16777619u;
    return std::string(FirstNames[h % std::size(FirstNames)]) + " " + LastNames[(h >> 8) % std::size(LastNames)];
}

void WrestleEvent(SeasonRun& run, const SampleEvent& event, int dayShift, std::vector<MatchRecord>& out) {
    if (event.Kind == EventKind::Dual) {
        MatchRecord m = BeginMatch(run, event, dayShift, event.Name, event.Comment);
        m.Opponent.Set(DualOpponent(event.Name, run.Member));
        Wrestle(m, run.Skill, true);
        if (m.Decision == DecisionForfeit) m.Opponent.Set("");
        out.push_back(m);
        return;
    }
    bool postseason = event.Kind == EventKind::Postseason;
    if (postseason && run.PlacedWins < 2) return;
    int wins = 0, losses = 0;
    for (int round = 0; round < event.Rounds; ++round) {
        if (postseason && losses == 2) break;
        MatchRecord m = BeginMatch(run, event, dayShift, Pick(TournamentSchools),
                                   TournamentComment(event, round, losses > 0));
        Wrestle(m, run.Skill, false);
        if (m.Result == ResultWon) ++wins;
        if (m.Result == ResultLost) ++losses;
        out.push_back(m);
    }
    if (postseason) run.PlacedWins = wins;
}

void WrestleSeason(const SampleMember& member, int season, int weight, int events, int dayShift,
                   std::vector<MatchRecord>& out) {
    SeasonRun run{season, weight, member.Skill, static_cast<int>(&member - Members)};
    int count = static_cast<int>(std::size(Schedule));
    if (events > 0) count = std::min(count, events);
    for (int e = 0; e < count; ++e) WrestleEvent(run, Schedule[e], dayShift, out);
}

RosterEntry MemberEntry(int number, const SampleMember& member) {
    RosterEntry e;
    std::memset(static_cast<void*>(&e), 0, sizeof e);
    e.IdNumber.Set(std::to_string(number));
    e.Name.Set(member.Name);
    e.Active = member.Active ? RosterActive : 0;
    return e;
}

// ---- the meets -------------------------------------------------------------------

// The bouts of one event of a season: every match of the team on its date,
// against its school (a dual) or at the event (a tournament: its comment
// begins with the event's name). Each is named with its wrestler's index.
struct EventBout {
    size_t Wrestler;
    int Slot;
};

std::vector<EventBout> BoutsOf(const std::vector<SampleWrestler>& team, const SampleEvent& event, int season,
                               int dayShift) {
    std::string date = MatchDateOf(season, event.Month, event.Day + dayShift);
    std::vector<EventBout> bouts;
    for (size_t w = 0; w < team.size(); ++w)
        for (size_t slot = 1; slot < team[w].Records.size(); ++slot) {
            const MatchRecord& m = team[w].Records[slot];
            bool there = event.Kind == EventKind::Dual ? m.School.Text() == event.Name
                                                       : m.Comment.Text().rfind(event.Name, 0) == 0;
            if (m.MatchDate.Text() == date && there) bouts.push_back({w, static_cast<int>(slot)});
        }
    return bouts;
}

MeetBout BoutOf(const std::vector<SampleWrestler>& team, const EventBout& b) {
    const SampleWrestler& w = team[b.Wrestler];
    const MatchRecord& m = w.Records[static_cast<size_t>(b.Slot)];
    bool forfeitWin = m.Result == ResultWon && m.Decision == DecisionForfeit;
    return {m.Weight.Text(), forfeitWin ? BoutOutcome::ForfeitedByThem : BoutOutcome::Wrestled,
            RefOf(w.Entry.IdNumber.Text(), w.Records.data() + 1, b.Slot), false};
}

// A dual of the 14 weights in bout order from the weight the draw gave
// (first), each ours, or forfeited by us where the team has no wrestler.
StoredMeet DualOf(const std::vector<SampleWrestler>& team, const std::vector<EventBout>& bouts, size_t first) {
    StoredMeet meet;
    meet.Kind = MeetKind::Dual;
    const std::vector<std::string>& weights = DefaultWeightClasses();
    for (size_t i = 0; i < weights.size(); ++i) {
        const std::string& weight = weights[(first + i) % weights.size()];
        auto at = std::find_if(bouts.begin(), bouts.end(), [&](const EventBout& b) {
            return team[b.Wrestler].Records[static_cast<size_t>(b.Slot)].Weight.Text() == weight;
        });
        meet.Bouts.push_back(at != bouts.end() ? BoutOf(team, *at) : MeetBout{weight, BoutOutcome::ForfeitedByUs, {}, false});
    }
    return meet;
}

}  // namespace

std::vector<StoredMeet> BuildSampleMeets(const std::vector<SampleWrestler>& team, int season) {
    season = ((season % 100) + 100) % 100;
    std::vector<StoredMeet> meets;
    for (int s : {(season + 99) % 100, season}) {
        int dayShift = s == season ? 0 : -1;
        for (size_t e = 0; e < std::size(Schedule); ++e) {
            const SampleEvent& event = Schedule[e];
            std::vector<EventBout> bouts = BoutsOf(team, event, s, dayShift);
            if (bouts.empty()) continue;
            StoredMeet meet;
            if (event.Kind == EventKind::Dual) {
                meet = DualOf(team, bouts, e * 5);
                meet.School = event.Name;
            } else {
                meet.Kind = MeetKind::Tournament;
                meet.Event = event.Name;
                for (const EventBout& b : bouts) meet.Bouts.push_back(BoutOf(team, b));
            }
            meet.Date = MatchDateOf(s, event.Month, event.Day + dayShift);
            meet.Season = s;
            meets.push_back(std::move(meet));
        }
    }
    return meets;
}

namespace {

// ---- writing ---------------------------------------------------------------------

std::string BaseName(const std::string& name) { return name.substr(0, name.rfind('.')); }

int WriteRecords(const std::string& name, const void* data, size_t size) {
    return SafeReplaceFile(name, BaseName(name) + TempExt, data, size);
}

void EraseAll(const std::vector<std::string>& names) {
    for (const std::string& name : names) DosErase(name);
}

// Names of files compared as DOS compares them, without case.
bool SameFileName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

// The sample's school name (when the setup has none yet) and its meets, as
// one team batch: "" or the file that could not be written.
std::string WriteSchoolAndMeets(const TeamSnapshot& there, const std::vector<SampleWrestler>& team, int season) {
    TeamBatch batch;
    batch.What = "the sample team's meets";
    if (WasRead(there.SetupStatus) && SchoolNameOf(there.Setup.Block).empty()) {
        SetupFile setup = there.Setup;
        setup.Block.SchoolName[0] = static_cast<uint8_t>(std::strlen(SampleSchool));
        std::memcpy(setup.Block.SchoolName + 1, SampleSchool, std::strlen(SampleSchool));
        batch.Files.push_back({there.SetupStatus.Name, EncodeSetupFile(setup)});
    }
    batch.Store.PutMeets = BuildSampleMeets(team, season);
    BatchResult saved = RunTeamBatch("", batch);
    return saved.Ok() ? "" : saved.FailedFile;
}

}  // namespace

std::vector<SampleWrestler> BuildSampleTeam(int season) {
    season = ((season % 100) + 100) % 100;
    int previous = (season + 99) % 100;
    RandomState = SampleSeed;
    std::vector<SampleWrestler> team;
    int number = 0;
    for (const SampleMember& member : Members) {
        SampleWrestler w;
        w.Entry = MemberEntry(++number, member);
        MatchRecord first;
        std::memset(static_cast<void*>(&first), 0, sizeof first);
        first.Weight.Set(std::to_string(member.PreviousWeight ? member.PreviousWeight : member.CurrentWeight));
        w.Records.push_back(first);
        // Last season's meets fell a day earlier in the week.
        if (member.PreviousWeight) WrestleSeason(member, previous, member.PreviousWeight, 0, -1, w.Records);
        if (member.CurrentWeight)
            WrestleSeason(member, season, member.CurrentWeight, member.EventsThisSeason, 0, w.Records);
        team.push_back(w);
    }
    return team;
}

SampleResult WriteSampleTeam(int season) {
    SampleResult result;
    const std::string rosterName = "ID" + DataExt;
    TeamSnapshot there = ReadTeamSnapshot();
    if (const FileStatus* bad = FirstUnreadable(there)) {
        result.Outcome = SampleOutcome::Unreadable;
        result.Name = StatusLine(*bad);
        return result;
    }
    if (!there.Roster.Records.empty()) {
        result.Outcome = SampleOutcome::RosterInUse;
        result.Name = rosterName;
        return result;
    }
    std::vector<SampleWrestler> team = BuildSampleTeam(season);
    for (const SampleWrestler& w : team) {
        std::string name = WrestlerFileName(w.Entry.IdNumber.Text());
        if (std::any_of(there.OtherDataFiles.begin(), there.OtherDataFiles.end(),
                        [&](const std::string& file) { return SameFileName(file, name); })) {
            result.Outcome = SampleOutcome::FileInUse;
            result.Name = name;
            return result;
        }
    }

    std::vector<std::string> written;
    std::vector<RosterEntry> roster;
    for (const SampleWrestler& w : team) {
        std::string name = WrestlerFileName(w.Entry.IdNumber.Text());
        int code = WriteRecords(name, w.Records.data(), w.Records.size() * sizeof(MatchRecord));
        if (code != 0) {
            EraseAll(written);
            return {SampleOutcome::Failed, name, code, 0, 0};
        }
        written.push_back(name);
        roster.push_back(w.Entry);
        result.Matches += static_cast<int>(w.Records.size()) - 1;
    }
    int code = WriteRecords(rosterName, roster.data(), roster.size() * sizeof(RosterEntry));
    if (code != 0) {
        EraseAll(written);
        return {SampleOutcome::Failed, rosterName, code, 0, 0};
    }
    result.Wrestlers = static_cast<int>(team.size());
    // Their marks in the record books, as the saves of their matches give them.
    RebuildRecordBooks(((season % 100) + 100) % 100, true, true);
    if (std::string failed = WriteSchoolAndMeets(there, team, season); !failed.empty()) {
        EraseAll(written);
        DosErase(rosterName);
        return {SampleOutcome::Failed, failed, DosWriteFault, 0, 0};
    }
    return result;
}
