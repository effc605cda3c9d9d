// The record books YTD.GX1 and LIFE.GX1 in use: loading them for updating
// (with the program's messages), the offer rules that rank a wrestler's
// marks, removing places, writing the books, and the texts of a category.
#include "database/record_books.h"

#include <algorithm>
#include <cstring>

#include "database/data_files.h"
#include "database/match_records.h"
#include "database/roster.h"
#include "errors/io_errors.h"
#include "screen/formatting.h"
#include "screen/prompts.h"

// The two books that offers go into. Kind is 0 while a book is not loaded, and the offer functions
// then do nothing, so callers need not check.
RecordBook YtdBook, LifeBook;
bool BookChanged = false;
bool UndoRequested = false;

namespace {

// Year-to-date categories.
enum YtdCategoryNo {
    // These numbers are the category numbers within the book, 1 to 13 in this order, so an
    // insertion in the middle would send marks to the wrong lists.
    YtdWins = 1, YtdTakedowns, YtdTakedownsMatch, YtdReversals, YtdReversalsMatch, YtdEscapes,
    YtdEscapesMatch, YtdNearFalls, YtdNearFallsMatch, YtdFalls, YtdQuickestFalls, YtdPoints,
    YtdPointsMatch
};
// Lifetime categories.
enum LifeCategoryNo {
    // Also category numbers, 1 to 20. Most marks come as a group of career, single match and
    // single season.
    LifeWins = 1, LifeWinsSeason, LifeTakedowns, LifeTakedownsMatch, LifeTakedownsSeason,
    LifeReversals, LifeReversalsMatch, LifeReversalsSeason, LifeEscapes, LifeEscapesMatch,
    LifeEscapesSeason, LifeNearFalls, LifeNearFallsMatch, LifeNearFallsSeason, LifeFalls,
    LifeFallsSeason, LifeQuickestFalls, LifePoints, LifePointsMatch, LifePointsSeason
};

// The seven totals of a season or a career.
enum TotalNo { TotalWins, TotalTakedowns, TotalReversals, TotalEscapes, TotalNearFalls, TotalFalls,
               // TotalCount, being last, is 7 and sizes the arrays of totals. The order must match
               // the SeasonCategory table in OfferLifeMarks.
               TotalPoints, TotalCount };

// The threshold is the smallest value OfferRecord still looks at. Taking it from the last stored
// place, not the last shown one, lets marks fill the spare places too.
void SetThresholdsFromLastPlace(RecordBook& book) {
    for (int c = 1; c <= BookCategories(book.Kind); ++c)
        book.EntryThreshold[c - 1] = RecordPlaceValue(book, c, RecordPlaces);
}

// Places hold 16-bit values, so a total of 40000 is kept as 32767 instead of wrapping to a
// negative number.
int16_t ClampValue(int value) {
    return static_cast<int16_t>(std::clamp(value, -32768, 32767));
}

// The ranking step shared by both books.
void OfferRecord(RecordBook& book, int category, int value, const RecordEntry& candidate) {
    if (!ValidBookCategory(book, category)) return;
    int16_t v = ClampValue(value);
    // A value equal to the threshold goes on; only a lower one is turned away.
    if (v < book.EntryThreshold[category - 1]) return;
    int p = 1;
    while (p < RecordPlaces && RecordPlaceValue(book, category, p) > v) ++p;
    bool already = false;
    for (int q = p; q <= ShownPlaces && RecordPlaceValue(book, category, q) == v; ++q)
        if (RecordPlaceId(book, category, q) == candidate.IdNumber) {
            already = true;
            break;
        }
    if (!already) {
        OpenRecordPlace(book, category, p);
        RecordEntry entry = candidate;
        // Callers leave the candidate's value at 0; the clamped one is filled in here.
        entry.Value = v;
        SetRecordEntry(book, category, p, entry);
    }
    // From now on the last shown place sets the bar, even if nothing was added. Lower marks are
    // turned away until a removal or SetThresholdsFromLastPlace lowers it.
    book.EntryThreshold[category - 1] = RecordPlaceValue(book, category, ShownPlaces);
}

std::string BookBaseName(int kind) { return kind == LifeBookKind ? "Life" : "YTD"; }

std::string WriteErrorText(int kind) {
    return "Error writing " + BookBaseName(kind) + DataExt;
}

// Load one book for updating; false when memory is short.
bool LoadBookForUpdate(RecordBook& book, int kind) {
    // Closes a file left open by an earlier load and sets Kind to 0, so when memory is short the
    // book counts as not loaded and offers to it are ignored.
    ReleaseBook(book);
    uint32_t size = BookBytes(kind);
    if (!EnoughMemory(size)) return false;
    InitRecordBook(book, kind);
    if (CheckedReset(book.File, BookBaseName(kind) + DataExt, BookCategoryBytes(kind)) != 0)
        FatalError(BookFileName(kind) + " not found -- check original diskette or run INITIAL.EXE");
    std::string bytes(size, '\0');
    if (CheckedBlockRead(book.File, bytes.data(), size) != 0)
        FatalError("Error reading " + UpperCase(BookBaseName(kind)) + DataExt);
    DecodeRecordBook(kind, bytes, book);
    ClampBookLengths(book);
    // Comes after decoding, since the thresholds are read from the places just loaded.
    SetThresholdsFromLastPlace(book);
    return true;
}

// The near falls of a match, of every kind its season's rules score.
int NearFalls(const MatchRecord& m, const ExtraNearFalls* extras, int i) {
    return NearFallCount(m, extras == nullptr ? ExtraNearFalls{} : extras[i], RulesOfSeason(m.Season), MatchSide::Ours);
}
// The codes are ResultWon and DecisionFall; a fall he lost does not count.
bool WonByFall(const MatchRecord& m) { return m.Result == 1 && m.Decision == 5; }

// How many of the table's slots 1..count hold matches.
int TableCount(int count) {
    if (MatchTable == nullptr) return 0;
    // Slot 0 is not a match, so at most 175 of the 176 slots count.
    return std::clamp(count, 0, MatchTableSlots - 1);
}

// Where a match stands in time: its season counted back from the current
// one (the current season last, the one after it taken as a century ago),
// the year of its date within the season, then month and day.
int DateKey(const MatchRecord& m, int season) {
    std::string date = m.MatchDate.Text();
    auto number = [&](size_t from) { return date.size() >= from + 2 ? StrToInt(date.substr(from, 2)) : 0; };
    // The remainder of a negative number is negative in C++, hence the added 100. The current
    // season gives 99 and the one after it 0.
    int age = ((m.Season - season - 1) % 100 + 100) % 100;
    int secondYear = number(6) == (m.Season + 1) % 100 && number(6) != m.Season ? 1 : 0;
    return ((age * 2 + secondYear) * 13 + std::clamp(number(0), 0, 12)) * 32 + std::clamp(number(3), 0, 31);
}

// The places of a wrestler's matches in date order; matches of one day keep
// their order.
std::vector<int> InDateOrder(const MatchRecord* matches, int count, int season) {
    std::vector<int> order;
    if (matches == nullptr || count <= 0) return order;
    for (int i = 0; i < count; ++i) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return DateKey(matches[a], season) < DateKey(matches[b], season);
    });
    return order;
}

}  // namespace

bool WriteBookFile(int kind, const std::vector<uint8_t>& bytes) {
    // The new bytes go through a file with the temporary extension, and a result of 0 means
    // success.
    return SafeReplaceFile(BookBaseName(kind) + DataExt, BookBaseName(kind) + TempExt, bytes.data(),
                           bytes.size()) == 0;
}

void WriteBookOrStop(const RecordBook& book) {
    if (!WriteBookFile(book.Kind, book.Bytes)) FatalError(WriteErrorText(book.Kind));
}

void ReleaseBook(RecordBook& book) {
    if (DosIsOpen(book.File)) CheckedClose(book.File);
    book.Kind = 0;
    // Swapping with an empty vector gives the memory back, which clear() would not be sure to do.
    std::vector<uint8_t>().swap(book.Bytes);
    book.Tail.clear();
}

void LoadRecordBooks() {
    // If the first book does not fit in memory, the lifetime book is not tried.
    if (!LoadBookForUpdate(YtdBook, YtdBookKind)) return;
    LoadBookForUpdate(LifeBook, LifeBookKind);
}

void CloseRecordBooks() {
    ReleaseBook(YtdBook);
    ReleaseBook(LifeBook);
}

void OfferYtdRecord(int category, int value, const std::string& number, const std::string& name) {
    if (YtdBook.Kind != YtdBookKind) return;
    OfferRecord(YtdBook, category, value, {number, name, 0, ""});
}

void OfferLifeRecord(int category, int value, const std::string& number, const std::string& name,
                     const std::string& season) {
    if (LifeBook.Kind != LifeBookKind) return;
    OfferRecord(LifeBook, category, value, {number, name, 0, season});
}

// One pass over the matches of the season: marks of a single match are offered as they are met,
// while totals are gathered and offered at the end. Nothing is written to disk here, so a rebuild
// can call this for many wrestlers and write once.
void OfferYtdMarks(const MatchRecord* matches, int count, int season, const std::string& number,
                   const std::string& name, const ExtraNearFalls* extras) {
    if (YtdBook.Kind != YtdBookKind) return;
    int totals[TotalCount] = {};
    auto offer = [&](int category, int value) { OfferYtdRecord(category, value, number, name); };
    for (int i = 0; i < count; ++i) {
        const MatchRecord* m = &matches[i];
        if (m->Season != season) continue;
        if (m->Result == 1) ++totals[TotalWins];
        if (WonByFall(*m)) {
            ++totals[TotalFalls];
            // Turned round so that a quicker fall ranks higher: 1:23 is stored as 123 and offered
            // as 877, while 0:45 gives 955. FormatRecordValue turns it back.
            offer(YtdQuickestFalls, 1000 - m->FallTime);
        }
        offer(YtdTakedownsMatch, m->TakedownsScored);
        totals[TotalTakedowns] += m->TakedownsScored;
        offer(YtdReversalsMatch, m->ReversalsScored);
        totals[TotalReversals] += m->ReversalsScored;
        offer(YtdEscapesMatch, m->EscapesScored);
        totals[TotalEscapes] += m->EscapesScored;
        offer(YtdNearFallsMatch, NearFalls(*m, extras, i));
        totals[TotalNearFalls] += NearFalls(*m, extras, i);
        offer(YtdPointsMatch, m->PointsScored);
        totals[TotalPoints] += m->PointsScored;
    }
    // Totals are offered even when they are 0; RecordCategoryLines leaves entries of value 0 out
    // of the list.
    offer(YtdWins, totals[TotalWins]);
    offer(YtdTakedowns, totals[TotalTakedowns]);
    offer(YtdReversals, totals[TotalReversals]);
    offer(YtdEscapes, totals[TotalEscapes]);
    offer(YtdNearFalls, totals[TotalNearFalls]);
    offer(YtdFalls, totals[TotalFalls]);
    offer(YtdPoints, totals[TotalPoints]);
}

void UpdateYtdRecords(int count, int season, const std::string& number, const std::string& name) {
    if (YtdBook.Kind != YtdBookKind) return;
    // Both arrays are moved on by one to pass slot 0, so match i and its extra values keep the
    // same index.
    OfferYtdMarks(MatchTable == nullptr ? nullptr : MatchTable + 1, TableCount(count), season, number, name,
                  MatchTableExtras + 1);
    WriteBookOrStop(YtdBook);
}

// Keeps career totals and a separate row of totals for each season, because one wrestler's matches
// may span several years. Match marks are offered during the pass, career totals after it and
// season totals last.
void OfferLifeMarks(const MatchRecord* matches, int count, const std::string& number,
                    const std::string& name, const std::string& label, const ExtraNearFalls* extras) {
    if (LifeBook.Kind != LifeBookKind) return;
    int career[TotalCount] = {};
    // One row for each season code from 0 to 99.
    int seasons[100][TotalCount] = {};
    std::string current = label;
    auto offer = [&](int category, int value, const std::string& season) {
        OfferLifeRecord(category, value, number, name, season);
    };
    // A count of one match: into the season and the career, offered when above 0.
    auto count_in = [&](int* seasonTotals, int total, int category, int value) {
        if (seasonTotals != nullptr) seasonTotals[total] += value;
        if (value > 0) offer(category, value, current);
        career[total] += value;
    };
    for (int i = 0; i < count; ++i) {
        const MatchRecord* m = &matches[i];
        int s = m->Season;
        // A season code beyond the table counts only in the career.
        int* season = s < 100 ? seasons[s] : nullptr;
        if (m->Result == 1) {
            ++career[TotalWins];
            if (season != nullptr) ++season[TotalWins];
        }
        if (WonByFall(*m)) {
            ++career[TotalFalls];
            if (season != nullptr) {
                ++season[TotalFalls];
                current = SeasonLabel(s);
            }
            offer(LifeQuickestFalls, 1000 - m->FallTime, current);
        }
        count_in(season, TotalTakedowns, LifeTakedownsMatch, m->TakedownsScored);
        count_in(season, TotalReversals, LifeReversalsMatch, m->ReversalsScored);
        count_in(season, TotalEscapes, LifeEscapesMatch, m->EscapesScored);
        count_in(season, TotalNearFalls, LifeNearFallsMatch, NearFalls(*m, extras, i));
        count_in(season, TotalPoints, LifePointsMatch, m->PointsScored);
    }
    offer(LifeWins, career[TotalWins], current);
    offer(LifeTakedowns, career[TotalTakedowns], current);
    offer(LifeReversals, career[TotalReversals], current);
    offer(LifeEscapes, career[TotalEscapes], current);
    offer(LifeNearFalls, career[TotalNearFalls], current);
    offer(LifeFalls, career[TotalFalls], current);
    offer(LifePoints, career[TotalPoints], current);
    // Indexed by TotalNo, so its entries must stand in that order.
    static const int SeasonCategory[TotalCount] = {LifeWinsSeason,      LifeTakedownsSeason,
                                                   LifeReversalsSeason, LifeEscapesSeason,
                                                   LifeNearFallsSeason, LifeFallsSeason,
                                                   LifePointsSeason};
    // Seasons without a count add no entry. Twelve takedowns in season 97 stand in
    // seasons[97][TotalTakedowns] and are offered as 12 to LifeTakedownsSeason with that season's
    // label.
    for (int s = 0; s < 100; ++s)
        for (int t = 0; t < TotalCount; ++t)
            if (seasons[s][t] != 0) offer(SeasonCategory[t], seasons[s][t], SeasonLabel(s));
}

void UpdateLifeRecords(int count, const std::string& number, const std::string& name,
                       const std::string& label) {
    if (LifeBook.Kind != LifeBookKind) return;
    OfferLifeMarks(MatchTable == nullptr ? nullptr : MatchTable + 1, TableCount(count), number, name, label,
                   MatchTableExtras + 1);
    WriteBookOrStop(LifeBook);
}

// Replaces all of one wrestler's places with those his present matches earn. His old places go
// first; otherwise a mark from a match since corrected or deleted would stay in the book. Works on
// whichever books are loaded and leaves the writing to the caller.
void OfferWrestlerMarks(const MatchRecord* matches, int count, int season, const std::string& number,
                        const std::string& name, const ExtraNearFalls* extras) {
    std::vector<MatchRecord> sorted;
    std::vector<ExtraNearFalls> sortedExtras;
    // Date order matters because, of two equal marks by the same wrestler, the one offered first
    // keeps the place. The extra values are copied in step so that the indexes still agree.
    for (int i : InDateOrder(matches, count, season)) {
        sorted.push_back(matches[i]);
        sortedExtras.push_back(extras == nullptr ? ExtraNearFalls{} : extras[i]);
    }
    for (RecordBook* book : {&YtdBook, &LifeBook}) {
        if (book->Kind == 0) continue;
        // An earlier wrestler's offers may have raised the thresholds to the last shown place;
        // they are lowered again so that his marks can also reach the spare places.
        SetThresholdsFromLastPlace(*book);
        RemoveWrestlerRecords(*book, number);
    }
    const MatchRecord* first = sorted.data();
    int n = static_cast<int>(sorted.size());
    // Without this test, a wrestler with no match in the season would still have totals of 0
    // offered to the year-to-date book.
    if (std::any_of(sorted.begin(), sorted.end(), [&](const MatchRecord& m) { return m.Season == season; }))
        OfferYtdMarks(first, n, season, number, name, sortedExtras.data());
    OfferLifeMarks(first, n, number, name, SeasonLabel(season), sortedExtras.data());
}

void WriteRecordBooks() {
    for (RecordBook* book : {&YtdBook, &LifeBook})
        if (book->Kind != 0) WriteBookOrStop(*book);
}

// A category or place out of range is ignored. The threshold can only fall here, so that lower
// marks may fill the place that came free.
void RemoveRecordEntry(RecordBook& book, int category, int place) {
    if (!ValidBookCategory(book, category) || place < 1 || place > RecordPlaces) return;
    CloseRecordPlace(book, category, place);
    // The places below the tenth are open again.
    book.EntryThreshold[category - 1] =
        std::min(book.EntryThreshold[category - 1], RecordPlaceValue(book, category, RecordPlaces));
}

void RemoveWrestlerRecords(RecordBook& book, const std::string& number) {
    if (book.Kind == 0) return;
    for (int c = 1; c <= BookCategories(book.Kind); ++c) {
        int removed = 0;
        // The same place is tested again after a removal, because the next entry has moved up into
        // it: if places 3 and 4 are both his, both go while p is 3. The count of removals ends the
        // loop even when the number also matches the places that come in at the bottom.
        for (int p = 1; p <= RecordPlaces; ++p)
            while (RecordPlaceId(book, c, p) == number && removed < RecordPlaces) {
                RemoveRecordEntry(book, c, p);
                ++removed;
            }
    }
}

void WriteEmptyRecordBook(int kind) {
    // A local book is used, so YtdBook and LifeBook stay as they are if loaded.
    RecordBook book;
    InitRecordBook(book, kind);
    WriteBookOrStop(book);
}

void WriteEmptyRecordBook(const std::string& name) {
    // Tests only how the name begins, in either case; any name not starting with LIFE gives the
    // year-to-date book.
    WriteEmptyRecordBook(UpperCase(name).rfind("LIFE", 0) == 0 ? LifeBookKind : YtdBookKind);
}

void ResetYtdBook() { WriteEmptyRecordBook(YtdBookKind); }

std::string FormatRecordValue(int kind, int value) {
    if (kind == TimeValue) {
        // Undoes the 1000 - time of the offers: 877 gives 123 and reads 1:23, and 995 gives 5 and
        // reads 0:05, with the seconds padded to two digits.
        int time = 1000 - value;
        int seconds = time % 100;
        return " " + IntToText(time / 100) + ":" + (seconds < 10 ? "0" : "") + IntToText(seconds);
    }
    return " " + FormatInt(value, 4);
}

std::string RecordCategoryHeading(int kind, int category) {
    const RecordCategory& c = BookCategory(kind, category);
    std::string heading = "  (" + IntToText(category) + ")  -  " + c.CategoryTitle;
    if (kind == LifeBookKind && c.SingleSeason) heading += " - SEASON";
    return heading;
}

// Gathers the entries to be shown first, because finding ties means looking at the next one. Equal
// values share a standing, printed only on the first of them, and the following standing skips the
// shared ones: 9, 7, 7, 4 come out as 1, 2, blank and 4.
std::vector<std::string> RecordCategoryLines(const RecordBook& book, int category) {
    std::vector<std::string> lines;
    if (!ValidBookCategory(book, category)) return lines;
    const RecordCategory& info = BookCategory(book.Kind, category);
    std::vector<RecordEntry> shown;
    for (int p = 1; p <= ShownPlaces; ++p) {
        RecordEntry e = GetRecordEntry(book, category, p);
        if (!IsEmptyName(e.Name) && e.Value != 0) shown.push_back(e);
    }
    int standing = 1, tied = 1, previous = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        const RecordEntry& e = shown[i];
        std::string line = standing == previous ? "     " : "  " + PadLeft(IntToText(standing), 2) + ".";
        previous = standing;
        // Name and dots together fill 28 columns so that the values line up; a longer name gets no
        // dots, as a negative count would become a huge size.
        int dots = std::max(28 - static_cast<int>(e.Name.size()), 0);
        line += "  " + e.Name + " " + std::string(static_cast<size_t>(dots), '.');
        line += FormatRecordValue(info.ValueKind, e.Value);
        if (book.Kind == LifeBookKind && info.SingleSeason) line += "     " + e.Season;
        lines.push_back(line);
        if (i + 1 < shown.size() && shown[i + 1].Value == e.Value) {
            ++tied;
        } else {
            // Moves on by the number of entries that shared this standing: after two at 2, the
            // next is 4.
            standing += tied;
            tied = 1;
        }
    }
    return lines;
}
