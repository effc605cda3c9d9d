// The record books rebuilt from the matches on file.
#include "database/record_book_rebuild.h"

#include <algorithm>

#include "database/data_files.h"
#include "database/record_books.h"
#include "database/rules_store.h"
#include "platform/cp437_text.h"
#include "teamfiles/team_batch.h"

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
std::string RefusalOf(const TeamSnapshot& team) { return QuietStop(team); }

// The same for a program that asks nothing: also a file of more records
// than its table takes (the rest would not be in the books) and a roster
// number that names no file (his matches would be passed over).
std::string StrictRefusalOf(const TeamSnapshot& team) {
    if (std::string refusal = RefusalOf(team); !refusal.empty()) return refusal;
    for (const FileStatus* status : DataFileStatuses(team))
        if (status->Problem == FileProblem::OverLimit) return StatusLine(*status);
    for (const WrestlerSnapshot& w : team.Wrestlers)
        if (w.FileName.empty())
            return "wrestler " + std::to_string(w.RosterNumber) + " of " + team.RosterStatus.Name +
                   " has the number \"" + Cp437TextToUtf8(w.Entry.IdNumber.Text()) + "\", which cannot name a file";
    return "";
}

// Every roster wrestler's matches offered to the fresh books.
void OfferAllMatches(const TeamSnapshot& team, int season, RebuildReport& report) {
    TeamExtraValues extras = KeptExtrasOf(team);
    for (const WrestlerSnapshot& w : team.Wrestlers) {
        std::string number = w.Entry.IdNumber.Text();
        // A damaged roster's number that names no match file is passed over.
        if (w.FileName.empty() || !WasRead(w.Status)) {
            report.Unread.push_back(w.FileName.empty() ? number : w.FileName);
            continue;
        }
        std::vector<MatchRecord> matches = SnapshotMatches(w);
        for (MatchRecord& m : matches) ClampMatchLengths(m);
        ++report.Wrestlers;
        report.Matches += static_cast<int>(matches.size());
        report.SeasonMatches += static_cast<int>(
            std::count_if(matches.begin(), matches.end(), [&](const MatchRecord& m) { return m.Season == season; }));
        std::vector<ExtraNearFalls> matchExtras;
        for (size_t i = 0; i < matches.size(); ++i) matchExtras.push_back(extras.Of(number, static_cast<int>(i) + 1));
        OfferWrestlerMarks(matches.data(), static_cast<int>(matches.size()), season, number, w.Entry.Name.Text(),
                           matchExtras.data());
    }
}

std::string BookBytesOf(const RecordBook& book) { return std::string(book.Bytes.begin(), book.Bytes.end()); }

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
    OfferAllMatches(team, season, report);
    return report;
}

RebuildReport RebuildBothBooksAsOneBatch(const TeamSnapshot& team, int season) {
    RebuildReport report;
    report.Refusal = StrictRefusalOf(team);
    report.Written = report.Refusal.empty();
    if (!report.Written) return report;
    report = BuildRecordBooks(team, season, true, true);
    TeamBatch batch;
    batch.Files = {{BookFileName(YtdBookKind), BookBytesOf(YtdBook)}, {BookFileName(LifeBookKind), BookBytesOf(LifeBook)}};
    batch.What = "the record books' rebuild";
    CloseRecordBooks();
    BatchResult result = RunTeamBatch("", batch);
    if (!result.Ok()) {
        report.Written = false;
        report.Refusal = (result.FailedFile.empty() ? std::string("the record books") : result.FailedFile) +
                         " could not be written (" + result.Detail + ")";
    }
    return report;
}
