// The record books rebuilt from the matches on file.
#include "database/record_book_rebuild.h"

#include <algorithm>

#include "database/data_files.h"
#include "database/record_books.h"

namespace {

bool OnRoster(const TeamSnapshot& team, const std::string& number) {
    return std::any_of(team.Roster.Records.begin(), team.Roster.Records.end(),
                       [&](const RosterEntry& e) { return e.IdNumber.Text() == number; });
}

// A fresh lifetime book holding, in their order, the places of wrestlers no
// longer on the roster from the book on file; returns how many.
int StartLifeBookWithFormerWrestlers(const TeamSnapshot& team) {
    RecordBook old;
    InitRecordBook(old, LifeBookKind);
    if (WasRead(team.LifeStatus)) {
        old.Bytes = team.Life.Bytes;
        ClampBookLengths(old);
    }
    InitRecordBook(LifeBook, LifeBookKind);
    int kept = 0;
    for (int c = 1; c <= LifeCategories; ++c) {
        int place = 0;
        for (int p = 1; p <= RecordPlaces; ++p) {
            RecordEntry e = GetRecordEntry(old, c, p);
            if (IsEmptyName(e.Name) || OnRoster(team, e.IdNumber)) continue;
            SetRecordEntry(LifeBook, c, ++place, e);
            ++kept;
        }
    }
    return kept;
}

// Why the books must not be rebuilt from this team, or "".
std::string RefusalOf(const TeamSnapshot& team) {
    if (const FileStatus* bad = FirstUnreadable(team)) return StatusLine(*bad);
    if (team.RosterStatus.Problem == FileProblem::Missing && !team.OtherDataFiles.empty())
        return team.RosterStatus.Name + " is missing, but wrestler files are there (" + team.OtherDataFiles[0] +
               (team.OtherDataFiles.size() > 1 ? ", ..." : "") + ")";
    return "";
}

}  // namespace

RebuildReport RebuildRecordBooks(int season, bool ytd, bool life) {
    return RebuildRecordBooks(ReadTeamSnapshot(), season, ytd, life);
}

RebuildReport RebuildRecordBooks(const TeamSnapshot& team, int season, bool ytd, bool life) {
    RebuildReport report = BuildRecordBooks(team, season, ytd, life);
    if (!report.Written) return report;
    WriteRecordBooks();
    CloseRecordBooks();
    return report;
}

RebuildReport BuildRecordBooks(const TeamSnapshot& team, int season, bool ytd, bool life) {
    RebuildReport report;
    report.Refusal = RefusalOf(team);
    if (!report.Refusal.empty()) {
        report.Written = false;
        return report;
    }
    CloseRecordBooks();
    if (ytd) InitRecordBook(YtdBook, YtdBookKind);
    if (life) report.KeptEntries = StartLifeBookWithFormerWrestlers(team);
    for (const WrestlerSnapshot& w : team.Wrestlers) {
        std::string number = w.Entry.IdNumber.Text();
        // A damaged roster's number that names no match file is passed over.
        if (w.FileName.empty() || !WasRead(w.Status)) {
            report.Unread.push_back(w.FileName);
            continue;
        }
        std::vector<MatchRecord> matches = SnapshotMatches(w);
        for (MatchRecord& m : matches) ClampMatchLengths(m);
        ++report.Wrestlers;
        report.Matches += static_cast<int>(matches.size());
        report.SeasonMatches += static_cast<int>(
            std::count_if(matches.begin(), matches.end(), [&](const MatchRecord& m) { return m.Season == season; }));
        OfferWrestlerMarks(matches.data(), static_cast<int>(matches.size()), season, number, w.Entry.Name.Text());
    }
    return report;
}
