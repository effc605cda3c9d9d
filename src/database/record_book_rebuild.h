// The record books rebuilt from the matches on file: every roster wrestler's
// matches offered to fresh books, as every save of his matches offers them.
#pragma once
#include <string>
#include <vector>

#include "teamfiles/team_snapshot.h"

// What a rebuild of the books from the stored matches read and wrote.
struct RebuildReport {
    int Wrestlers = 0;      // roster wrestlers whose match files were read
    int Matches = 0;        // their matches: the lifetime book's
    int SeasonMatches = 0;  // those of the season: the year-to-date book's
    int KeptEntries = 0;    // lifetime places of wrestlers no longer on the roster
    std::vector<std::string> Unread;  // roster wrestlers' files that are missing: passed over
    bool Written = true;  // false when the rebuild was refused: nothing was written
    std::string Refusal;  // then the file and the reason, in one line
};
// Rebuild the year-to-date book (ytd) and/or the lifetime book (life) from
// the matches on file: every roster wrestler, in roster order, is offered to
// fresh books as OfferWrestlerMarks does, the year-to-date book taking the
// matches of season. The lifetime book keeps the places of wrestlers no
// longer on the roster as they stand (they are the school's records). Each
// book is written once, by the safe save; without a match of the season the
// year-to-date book is the empty book ResetYtdBook writes.
//
// The team is read once (ReadTeamSnapshot). Nothing is written when a data
// file is there but cannot be read (a FIFO, a directory, a device, a read
// error, a size that is not whole records), nor when wrestler files are there
// but ID.GX1 is missing: books built without them would lose their places.
RebuildReport RebuildRecordBooks(int season, bool ytd, bool life);
RebuildReport RebuildRecordBooks(const TeamSnapshot& team, int season, bool ytd, bool life);
// The same books built into YtdBook and LifeBook and left there, nothing
// written (Written then only says whether they were built): for a caller that
// writes them together with other files. CloseRecordBooks lets them go.
RebuildReport BuildRecordBooks(const TeamSnapshot& team, int season, bool ytd, bool life);
// The rebuild of INITIAL /R, which asks nothing: both books, replaced as one
// team batch (teamfiles/team_batch.h), so that a fault or a kill leaves both
// old or both new. It refuses besides a file that holds more records than
// its table takes and a roster number that cannot name a file; a batch that
// fails is a refusal too (Written false), naming the file and the reason.
RebuildReport RebuildBothBooksAsOneBatch(const TeamSnapshot& team, int season);
