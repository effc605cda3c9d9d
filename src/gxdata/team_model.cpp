// The team model, built from the team snapshot.
#include "gxdata/team_model.h"

#include <array>
#include <cstring>

#include "database/record_books.h"
#include "database/rules_store.h"
#include "platform/cp437_text.h"
#include "screen/formatting.h"
#include "teamfiles/counted_string.h"

namespace {

// A stored text (n bytes of code page 437) as the model holds it. Printable
// ASCII is its own UTF-8; other bytes take their glyphs (at most 3 bytes each).
std::string TextOf(const char* cp437, size_t n) {
    std::string_view trimmed = TrimmedView(std::string_view(cp437, n));
    bool plain = true;
    for (char c : trimmed) plain &= c >= 0x20 && c < 0x7F;
    if (plain) return std::string(trimmed);
    const std::array<Utf8Glyph, 256>& glyphs = Cp437TextGlyphs();
    // Every copy below writes the whole glyph array while out moves on by the glyph's size. The
    // last glyph starts at 3 * (n - 1) at the latest, so its 4 bytes end at 3 * n + 1.
    std::string text(3 * trimmed.size() + 1, '\0');  // room for a glyph's 4 bytes at the end
    char* out = text.data();
    for (char c : trimmed) {
        const Utf8Glyph& g = glyphs[static_cast<unsigned char>(c)];
        std::memcpy(out, g.Bytes, sizeof g.Bytes);
        out += g.Size;
    }
    // Cuts off the unused room and the spare bytes of the last glyph.
    text.resize(static_cast<size_t>(out - text.data()));
    return text;
}

template <int N>
std::string TextOf(const CountedString<N>& stored) {
    // A stored length greater than the field is taken as N, so a damaged length cannot read past
    // the characters.
    return TextOf(stored.Chars, stored.Length > N ? N : stored.Length);
}

std::string TrimmedText(const std::string& cp437) { return Cp437TextToUtf8(TrimmedField(cp437)); }

// What the snapshot's meet store says of the team's seasons and matches.
struct StoreFacts {
    SeasonRuleChoices Choices;
    TeamExtraValues Extras;
    const ScoringRules& RulesOf(int season) const { return RulesForSeason(Choices, season); }
    // The extra values of his match number that its season's rules score.
    ExtraNearFalls Counted(const std::string& id, int number, const MatchRecord& m) const {
        // The extras are found by the wrestler's stored number and the match's number, counted
        // from 1, and then limited to what the rules of that match's season score.
        return CountedExtras(Extras.Of(id, number), RulesOf(m.Season));
    }
};

// The extra values in x are taken over as they are, so the caller passes them through
// StoreFacts::Counted first.
TeamMatch MatchOf(int number, const MatchRecord& m, const ExtraNearFalls& x) {
    TeamMatch t;
    t.Number = number;
    t.Season = m.Season;
    // DateOfStored accepts exactly 8 characters: a shorter date becomes the empty date, and a
    // longer length is cut to 8.
    t.Date = DateOfStored(m.MatchDate.Chars, m.MatchDate.Length > 8 ? 8 : m.MatchDate.Length);
    t.School = TextOf(m.School);
    t.Opponent = TextOf(m.Opponent);
    t.Weight = TextOf(m.Weight);
    t.Comment = TextOf(m.Comment);
    t.Result = m.Result;
    t.Decision = m.Decision;
    t.Scored = m.PointsScored;
    t.Allowed = m.PointsAllowed;
    t.FallTime = m.FallTime;
    // These seven counts go in by position, so their order must follow the members of the type;
    // the four- and five-point near falls come from x and are set by name below.
    t.Ours = {m.TakedownsScored, m.ReversalsScored, m.EscapesScored, m.NearFall2Scored,
              m.NearFall3Scored, m.PenaltyScored, m.RidingScored};
    t.Theirs = {m.TakedownsAllowed, m.ReversalsAllowed, m.EscapesAllowed, m.NearFall2Allowed,
                m.NearFall3Allowed, m.PenaltyAllowed, m.RidingAllowed};
    t.Ours.NearFalls4 = x.NearFall4Scored;
    t.Ours.NearFalls5 = x.NearFall5Scored;
    t.Theirs.NearFalls4 = x.NearFall4Allowed;
    t.Theirs.NearFalls5 = x.NearFall5Allowed;
    return t;
}

// His seasons' figures, in the order his matches first reach them.
std::vector<SeasonFigures> SeasonsOf(const std::vector<MatchRecord>& matches, const std::vector<TeamMatch>& model,
                                     const StoreFacts& store) {
    // For each season number, its place in seasons, or -1 while it has not been met. Matches of
    // seasons 92, 93, 92 give at[92] = 0 and at[93] = 1, and the third match adds to the first
    // entry.
    std::array<int, 256> at;
    at.fill(-1);
    std::vector<SeasonFigures> seasons;
    for (size_t i = 0; i < matches.size(); ++i) {
        const MatchRecord& m = matches[i];
        if (at[m.Season] < 0) {
            at[m.Season] = static_cast<int>(seasons.size());
            SeasonFigures f;
            f.Season = m.Season;
            f.Rules = store.RulesOf(m.Season).Name;
            seasons.push_back(f);
        }
        // Taken only after the push_back above, which may move the vector's elements.
        SeasonFigures& f = seasons[static_cast<size_t>(at[m.Season])];
        AddMatchStats(StatsOfMatch(m), f.Totals);
        // The match record has no such counts, so they come from the model; model[i] must be the
        // match made from matches[i].
        f.NearFalls4 += model[i].Ours.NearFalls4;
        f.NearFalls4Against += model[i].Theirs.NearFalls4;
        f.NearFalls5 += model[i].Ours.NearFalls5;
        f.NearFalls5Against += model[i].Theirs.NearFalls5;
    }
    return seasons;
}

std::vector<TeamOpponent> OpponentsOf(const std::vector<MatchRecord>& matches, OpponentGroups& groups) {
    // The groups refer to matches by index, so they can only be read against the vector they were
    // just filled from.
    GroupOpponents(groups, matches.data(), matches.size());
    std::vector<TeamOpponent> opponents;
    opponents.reserve(groups.Groups.size());
    for (const OpponentGroup& g : groups.Groups) {
        // The school and name shown are those of the group's first match, even if later matches
        // spell them differently.
        const MatchRecord& first = matches[groups.Matches[g.Begin].At];
        std::string_view school = OpponentSchoolOf(first), name = OpponentNameOf(first);
        // Begin and End bound the group's run in groups.Matches, End excluded, so their difference
        // is the number of matches.
        opponents.push_back({TextOf(school.data(), school.size()), TextOf(name.data(), name.size()),
                             static_cast<int>(g.End - g.Begin), g.Wins, g.Losses, g.Draws});
    }
    return opponents;
}

// The matches of a wrestler's file that the model takes (at most a
// full file's), their texts within their fields.
std::vector<MatchRecord> StoredMatches(const WrestlerSnapshot& w) {
    size_t records = std::min<size_t>(w.File.Records.size(), MatchTableSlots);
    std::vector<MatchRecord> matches;
    // Record 0 is not a match, so 3 records give 2 matches. The test keeps a file with no records
    // from being read from begin() + 1.
    if (records > 1) matches.assign(w.File.Records.begin() + 1, w.File.Records.begin() + static_cast<long>(records));
    // Works on the copies; the snapshot keeps its lengths as stored.
    for (MatchRecord& m : matches) ClampMatchLengths(m);
    return matches;
}

// The wrestler is added to the model in every case. Without a usable file he gets a warning, and
// his matches, seasons and opponents stay empty.
void AddWrestler(TeamModel& team, const WrestlerSnapshot& snapshot, const StoreFacts& store,
                 OpponentGroups& groups) {
    const RosterEntry& e = snapshot.Entry;
    TeamWrestler w;
    w.RosterNumber = snapshot.RosterNumber;
    w.IdNumber = Cp437TextToUtf8(e.IdNumber.Text());
    w.Name = TrimmedText(e.Name.Text());
    w.Active = e.Active != 0;
    if (snapshot.FileName.empty()) {
        team.Warnings.push_back("wrestler \"" + w.IdNumber + "\" (" + w.Name +
                                "): his number cannot name a file, so he has no matches");
    } else if (!WasRead(snapshot.Status)) {
        team.Warnings.push_back(snapshot.FileName + " (" + w.Name + ") " + ProblemText(snapshot.Status) +
                                ": he has no matches");
    } else {
        std::vector<MatchRecord> matches = StoredMatches(snapshot);
        w.Matches.reserve(matches.size());
        for (size_t i = 0; i < matches.size(); ++i) {
            // The match in record 1 is number 1. The same number finds its extra values in the
            // store, so it must follow the file's order.
            int number = static_cast<int>(i) + 1;
            // The extras are looked up by the number as stored, not by the UTF-8 text in
            // w.IdNumber.
            w.Matches.push_back(MatchOf(number, matches[i], store.Counted(e.IdNumber.Text(), number, matches[i])));
        }
        // Needs w.Matches complete, as it reads them side by side with the records.
        w.Seasons = SeasonsOf(matches, w.Matches, store);
        w.Opponents = OpponentsOf(matches, groups);
    }
    team.Wrestlers.push_back(std::move(w));
}

// The weights of a stored meet that no match of ours stands for.
std::vector<UnheldWeight> UnheldWeightsOf(const std::vector<StoredMeet>& stored, int64_t id) {
    std::vector<UnheldWeight> weights;
    for (const StoredMeet& meet : stored) {
        if (meet.Id != id) continue;
        for (const MeetBout& bout : meet.Bouts) {
            // A forfeit by the other side counts as held only when a match is linked to it;
            // without one its weight is listed, like the remaining outcomes.
            bool held = bout.Outcome == BoutOutcome::Wrestled ||
                        (bout.Outcome == BoutOutcome::ForfeitedByThem && bout.Match.has_value());
            if (!held) weights.push_back({TextOf(bout.Weight.data(), bout.Weight.size()), bout.Outcome});
        }
    }
    return weights;
}

// The meets of the meet store and those inferred from the other matches.
std::vector<TeamMeet> MeetsOf(const TeamSnapshot& snapshot, const StoreFacts& store) {
    std::vector<MatchesOfWrestler> team = SnapshotMatchesOf(snapshot);
    // The Counted pointers set below lead into these vectors, so they must outlive the TeamMeets
    // call. Sizing the outer vector first keeps the inner ones in place.
    std::vector<std::vector<ExtraNearFalls>> counted(team.size());
    for (size_t w = 0; w < team.size(); ++w) {
        for (size_t i = 0; i < team[w].Count; ++i)
            counted[w].push_back(store.Counted(team[w].IdNumber, static_cast<int>(i) + 1, team[w].Matches[i]));
        // Taken once the inner vector is full, since a later push_back could move its data.
        team[w].Counted = counted[w].data();
    }
    std::vector<TeamMeet> meets;
    // Not const, so that each meet can be moved into the model at the end of the loop.
    for (Meet& meet : TeamMeets(snapshot.Store.Meets, team, -1)) {
        TeamMeet m;
        m.Date = DateOfStored(meet.Date.data(), meet.Date.size());
        m.School = TextOf(meet.School.data(), meet.School.size());
        m.Event = TextOf(meet.Event.data(), meet.Event.size());
        m.Dual = IsDualMeet(meet);
        if (m.Dual) m.Score = ScoreDualMeet(meet);
        m.Rules = store.RulesOf(meet.Season).Name;
        // Only a stored meet has an id to look up in the store; an inferred one keeps an empty
        // list.
        if (meet.Source == MeetSource::Stored) m.Unheld = UnheldWeightsOf(snapshot.Store.Meets, meet.StoreId);
        // Must stay after the lines that read meet, because the move empties it.
        m.Counts = std::move(meet);
        meets.push_back(std::move(m));
    }
    return meets;
}

// The shown places of a book as stored, with the standings the viewer gives.
void AddBook(TeamModel& team, const FileStatus& status, const RecordBook& book) {
    if (!WasRead(status)) {
        team.Warnings.push_back(StatusLine(status) + ": its places are not exported");
        return;
    }
    int kind = book.Kind;
    // A kind other than YtdBookKind is taken as the lifetime book.
    BookKind which = kind == YtdBookKind ? BookKind::YearToDate : BookKind::Lifetime;
    for (int category = 1; category <= BookCategories(kind); ++category) {
        const RecordCategory& c = BookCategory(kind, category);
        std::string title = std::string(c.CategoryTitle) + (c.SingleSeason ? " - SEASON" : "");
        std::vector<RecordEntry> shown;
        for (int place = 1; place <= ShownPlaces; ++place) {
            RecordEntry e = GetRecordEntry(book, category, place);
            // Places without a name or with a value of 0 are left out and the later ones move up,
            // so the place given below is the position among those shown.
            if (!IsEmptyName(e.Name) && e.Value != 0) shown.push_back(e);
        }
        // Equal neighbours share a standing and the next one skips ahead: values 50, 40, 40, 30
        // get standings 1, 2, 2, 4. Only neighbours are compared, so equal values must stand
        // together in the book.
        int standing = 1, tied = 1;
        for (size_t i = 0; i < shown.size(); ++i) {
            const RecordEntry& e = shown[i];
            bool time = c.ValueKind == TimeValue;
            // A time is stored as 1000 less the time, so a stored 880 comes out as 120, and a
            // shorter time has the larger stored value.
            team.Books.push_back({which, category, title, static_cast<int>(i) + 1, standing, TrimmedText(e.IdNumber),
                                  TrimmedText(e.Name), time, time ? 1000 - e.Value : e.Value,
                                  c.SingleSeason ? TrimmedText(e.Season) : ""});
            // The size test comes first, so the last entry does not read past the end.
            if (i + 1 < shown.size() && shown[i + 1].Value == e.Value) {
                ++tied;
            } else {
                standing += tied;
                tied = 1;
            }
        }
    }
}

}  // namespace

CalendarDate DateOfStored(const char* d, size_t n) {
    // The length is tested first, so a shorter text is never read at d[2] or d[5]. Every failure
    // returns the empty date.
    if (n != 8 || d[2] != '/' || d[5] != '/') return {};
    for (int i : {0, 1, 3, 4, 6, 7})
        if (d[i] < '0' || d[i] > '9') return {};
    auto two = [&](int at) { return (d[at] - '0') * 10 + (d[at + 1] - '0'); };
    int month = two(0), day = two(3), yy = two(6);
    // Two-digit years run from 1970 to 2069: 70 becomes 1970 and 69 becomes 2069.
    int year = yy >= 70 ? 1900 + yy : 2000 + yy;
    // February is given 29 days here, and the leap year test below turns the 29th away in other
    // years: 02/29/00 passes as 2000, 02/29/93 does not.
    static const int days[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1 || day > days[month - 1]) return {};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (month == 2 && day == 29 && !leap) return {};
    return {year, month, day};
}

std::string IsoText(const CalendarDate& date) {
    if (!date.Valid()) return "";
    // Written digit by digit, so month and day keep their leading zeros: 1994, 3, 5 gives
    // 1994-03-05. The year must lie in 0..9999, which holds for those DateOfStored makes.
    char text[11] = {static_cast<char>('0' + date.Year / 1000), static_cast<char>('0' + date.Year / 100 % 10),
                     static_cast<char>('0' + date.Year / 10 % 10), static_cast<char>('0' + date.Year % 10),
                     '-', static_cast<char>('0' + date.Month / 10), static_cast<char>('0' + date.Month % 10),
                     '-', static_cast<char>('0' + date.Day / 10), static_cast<char>('0' + date.Day % 10), 0};
    return std::string(text, 10);
}

const std::string& SeasonText(int season) {
    // Built once, on the first call, and kept until the program ends, so the returned references
    // stay valid.
    static const std::vector<std::string> labels = [] {
        std::vector<std::string> all(256);
        // Season numbers from 100 up have no label of their own and appear as plain numbers.
        for (int s = 0; s < 256; ++s) all[static_cast<size_t>(s)] = s < 100 ? SeasonLabel(s) : std::to_string(s);
        return all;
    }();
    // The mask keeps any int within the table: 256 gives the label of 0, and -1 that of 255.
    return labels[static_cast<size_t>(season & 0xFF)];
}

TeamModel BuildTeamModel(const TeamSnapshot& snapshot) {
    TeamModel team;
    team.Stop = QuietStop(snapshot);
    // With a reason to stop, the model holds nothing else, so a caller should look at Stop before
    // using the rest.
    if (!team.Stop.empty()) return team;
    team.Warnings = SharedFileWarnings(snapshot);
    // Records past a table's limit are not in the model: the user is told.
    for (const FileStatus* status : DataFileStatuses(snapshot))
        if (status->Problem == FileProblem::OverLimit)
            team.Warnings.push_back(StatusLine(*status) + ": the records past it are not exported");
    if (WasRead(snapshot.SetupStatus)) {
        team.School = Cp437TextToUtf8(SchoolNameOf(snapshot.Setup.Block));
        team.CurrentSeason = SeasonText(snapshot.Setup.Block.CurrentSeason);
    } else {
        team.Warnings.push_back(StatusLine(snapshot.SetupStatus) + ": no school name or current season");
    }
    OpponentGroups groups;
    team.Wrestlers.reserve(snapshot.Wrestlers.size());
    // Made before the wrestlers and the meets, which both draw on it, so a match has the same
    // extra values in either place.
    StoreFacts store{ChoicesOf(snapshot.Store.Rules), ResolveExtras(snapshot, snapshot.Store.Extras)};
    for (const WrestlerSnapshot& wrestler : snapshot.Wrestlers) AddWrestler(team, wrestler, store, groups);
    team.Meets = MeetsOf(snapshot, store);
    AddBook(team, snapshot.YtdStatus, snapshot.Ytd);
    AddBook(team, snapshot.LifeStatus, snapshot.Life);
    return team;
}

// The result points into the snapshot's records and copies none of them, so the snapshot must
// outlive it and its records must not be resized.
std::vector<MatchesOfWrestler> SnapshotMatchesOf(const TeamSnapshot& snapshot) {
    std::vector<MatchesOfWrestler> team;
    for (const WrestlerSnapshot& w : snapshot.Wrestlers) {
        // Fewer than 2 records means no match; the test also keeps size() - 1 below from wrapping
        // round on an empty file.
        bool none = w.FileName.empty() || !WasRead(w.Status) || w.File.Records.size() < 2;
        // A wrestler without matches still gets an entry, so positions here agree with
        // snapshot.Wrestlers.
        team.push_back({w.Entry.IdNumber.Text(), none ? nullptr : w.File.Records.data() + 1,
                        none ? 0 : w.File.Records.size() - 1});
    }
    return team;
}

size_t MatchCountOf(const TeamModel& team) {
    size_t n = 0;
    // Counts what the model took in, so a wrestler whose file was not read adds nothing.
    for (const TeamWrestler& w : team.Wrestlers) n += w.Matches.size();
    return n;
}

TeamModel ReadTeamModel() { return BuildTeamModel(ReadTeamSnapshot()); }
