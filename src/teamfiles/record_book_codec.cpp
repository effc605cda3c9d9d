// The record-book files YTD.GX1 and LIFE.GX1.
#include "teamfiles/record_book_codec.h"

#include <algorithm>
#include <cstring>
#include <utility>

// Works on a record book directly in its file bytes: a place is found by offset arithmetic from
// kind, category and place, so there is no parsed copy to keep in step. DecodeRecordBook or
// InitRecordBook must come first, as they set Kind and size Bytes; the calls that read or change a
// place test both through ValidBookCategory and otherwise return an empty value or do nothing. To
// insert a mark, OpenRecordPlace shifts the lower places down and SetRecordEntry then fills the
// gap. The order of the two tables is the order of the categories in the files.
const RecordCategory YtdCategoryTable[YtdCategories] = {
    {"Most Wins", CountValue, false},
    {"Most Takedowns", CountValue, false},
    {"Most Takedowns in a match", CountValue, false},
    {"Most Reversals", CountValue, false},
    {"Most Reversals in a match", CountValue, false},
    {"Most Escapes", CountValue, false},
    {"Most Escapes in a match", CountValue, false},
    {"Most Near Falls", CountValue, false},
    {"Most Near Falls in a match", CountValue, false},
    {"Most Falls", CountValue, false},
    {"Quickest Falls", TimeValue, false},
    {"Most Points", CountValue, false},
    {"Most Points in a match", CountValue, false},
};

// Titles repeat, so SingleSeason tells the lists apart: category 1 is "Most Wins" over a career,
// category 2 the same title for one season. Moving a row would put its title over another
// category's stored places.
const RecordCategory LifeCategoryTable[LifeCategories] = {
    {"Most Wins", CountValue, false},
    {"Most Wins", CountValue, true},
    {"Most Takedowns", CountValue, false},
    {"Most Takedowns in a match", CountValue, false},
    {"Most Takedowns", CountValue, true},
    {"Most Reversals", CountValue, false},
    {"Most Reversals in a match", CountValue, false},
    {"Most Reversals", CountValue, true},
    {"Most Escapes", CountValue, false},
    {"Most Escapes in a match", CountValue, false},
    {"Most Escapes", CountValue, true},
    {"Most Near Falls", CountValue, false},
    {"Most Near Falls in a match", CountValue, false},
    {"Most Near Falls", CountValue, true},
    {"Most Falls", CountValue, false},
    {"Most Falls", CountValue, true},
    {"Quickest Falls", TimeValue, true},
    {"Most Points", CountValue, false},
    {"Most Points in a match", CountValue, false},
    {"Most Points", CountValue, true},
};

namespace {

// Where the columns of a category begin.
constexpr uint32_t IdColumn = 0, NameColumn = 75, ValueColumn = 465, SeasonColumn = 495;
// A counted field is one byte wider than its longest text, for the length byte. Each column starts
// where 15 places of the one before it end: 15 * 5 = 75, 75 + 15 * 26 = 465, 465 + 15 * 2 = 495.
// The seasons then end at 585, the size of a lifetime category.
constexpr uint32_t IdWidth = 5, NameWidth = 26, ValueWidth = 2, SeasonWidth = 6;

const std::string EmptyId = "0000";
const std::string EmptyName(RecordNameLength, ' ');
const std::string EmptySeason = "  -  ";

bool ValidPlace(int place) { return place >= 1 && place <= RecordPlaces; }

// The category counts from 1 and is not checked here, so callers validate it first. The names of
// category 2 in the lifetime book begin at 585 * 1 + 75 = 660.
uint8_t* Column(RecordBook& book, int category, uint32_t column) {
    return book.Bytes.data() + BookCategoryBytes(book.Kind) * (category - 1) + column;
}

const uint8_t* Column(const RecordBook& book, int category, uint32_t column) {
    return book.Bytes.data() + BookCategoryBytes(book.Kind) * (category - 1) + column;
}

std::string ReadCounted(const uint8_t* field, int max) {
    // A stored length above the field, such as 200 for a name, is held to max so that the read
    // stays inside the field.
    int length = std::min<int>(field[0], max);
    return std::string(reinterpret_cast<const char*>(field + 1), static_cast<size_t>(length));
}

// The text cut to max characters, its length byte, and a zero tail.
void WriteCounted(uint8_t* field, int max, const std::string& text) {
    size_t length = std::min(text.size(), static_cast<size_t>(max));
    // Clearing the whole field first, length byte included, keeps the end of a longer old text out
    // of the file.
    std::memset(field, 0, static_cast<size_t>(max) + 1);
    field[0] = static_cast<uint8_t>(length);
    std::memcpy(field + 1, text.data(), length);
}

int16_t ReadValue(const uint8_t* field) {
    // Low byte first: E8 03 reads as 1000, and FF FF as -1.
    return static_cast<int16_t>(static_cast<uint16_t>(field[0] | (field[1] << 8)));
}

void WriteValue(uint8_t* field, int16_t value) {
    uint16_t v = static_cast<uint16_t>(value);
    field[0] = static_cast<uint8_t>(v & 0xFF);
    field[1] = static_cast<uint8_t>(v >> 8);
}

// The columns of a category as (start, width) pairs.
std::vector<std::pair<uint32_t, uint32_t>> Columns(int kind) {
    std::vector<std::pair<uint32_t, uint32_t>> columns = {
        {IdColumn, IdWidth}, {NameColumn, NameWidth}, {ValueColumn, ValueWidth}};
    // A year-to-date category ends after its values, so shifting a season column there would
    // overwrite the category that follows.
    if (kind == LifeBookKind) columns.push_back({SeasonColumn, SeasonWidth});
    return columns;
}

RecordEntry EmptyEntry() { return {EmptyId, EmptyName, 0, EmptySeason}; }

// The counted-string fields of a place: start, width, longest text.
struct CountedField {
    uint32_t Start, Width;
    int Max;
};

// The values are left out because they have no length byte to check.
std::vector<CountedField> CountedFields(int kind) {
    std::vector<CountedField> fields = {{IdColumn, IdWidth, RecordIdLength},
                                        {NameColumn, NameWidth, RecordNameLength}};
    if (kind == LifeBookKind) fields.push_back({SeasonColumn, SeasonWidth, RecordSeasonLength});
    return fields;
}

}  // namespace

// Any kind but LifeBookKind counts as year-to-date here, even 0, which is why ValidBookCategory
// tests Kind separately.
int BookCategories(int kind) { return kind == LifeBookKind ? LifeCategories : YtdCategories; }

uint32_t BookCategoryBytes(int kind) { return kind == LifeBookKind ? LifeCategoryBytes : YtdCategoryBytes; }

uint32_t BookBytes(int kind) { return BookCategoryBytes(kind) * static_cast<uint32_t>(BookCategories(kind)); }

const RecordCategory& BookCategory(int kind, int category) {
    // Category 0 gives the first row and 99 the last, so the index stays inside the table.
    category = std::clamp(category, 1, BookCategories(kind));
    return kind == LifeBookKind ? LifeCategoryTable[category - 1] : YtdCategoryTable[category - 1];
}

std::string BookFileName(int kind) { return std::string(kind == LifeBookKind ? "LIFE" : "YTD") + TeamFileExt; }

// Only exactly 25 blanks match; a zero-filled place reads as a name of length 0 and does not.
bool IsEmptyName(const std::string& name) { return name == EmptyName; }

bool ValidBookCategory(const RecordBook& book, int category) {
    return book.Kind != 0 && category >= 1 && category <= BookCategories(book.Kind) &&
           book.Bytes.size() >= BookBytes(book.Kind);
}

void InitRecordBook(RecordBook& book, int kind) {
    book.Kind = kind;
    // Kind and Bytes are set before the loop because SetRecordEntry drops a write to a book that
    // fails ValidBookCategory.
    book.Bytes.assign(BookBytes(kind), 0);
    book.Tail.clear();
    for (int c = 1; c <= BookCategories(kind); ++c)
        for (int p = 1; p <= RecordPlaces; ++p) SetRecordEntry(book, c, p, EmptyEntry());
    for (int16_t& t : book.EntryThreshold) t = 0;
}

int16_t RecordPlaceValue(const RecordBook& book, int category, int place) {
    if (!ValidBookCategory(book, category) || !ValidPlace(place)) return 0;
    return ReadValue(Column(book, category, ValueColumn) + ValueWidth * (place - 1));
}

std::string RecordPlaceId(const RecordBook& book, int category, int place) {
    if (!ValidBookCategory(book, category) || !ValidPlace(place)) return EmptyId;
    return ReadCounted(Column(book, category, IdColumn) + IdWidth * (place - 1), RecordIdLength);
}

RecordEntry GetRecordEntry(const RecordBook& book, int category, int place) {
    if (!ValidBookCategory(book, category) || !ValidPlace(place)) return EmptyEntry();
    RecordEntry e;
    e.IdNumber = RecordPlaceId(book, category, place);
    e.Name = ReadCounted(Column(book, category, NameColumn) + NameWidth * (place - 1), RecordNameLength);
    e.Value = RecordPlaceValue(book, category, place);
    // For a year-to-date book Season stays an empty string.
    if (book.Kind == LifeBookKind)
        e.Season = ReadCounted(Column(book, category, SeasonColumn) + SeasonWidth * (place - 1),
                               RecordSeasonLength);
    return e;
}

void SetRecordEntry(RecordBook& book, int category, int place, const RecordEntry& entry) {
    if (!ValidBookCategory(book, category) || !ValidPlace(place)) return;
    WriteCounted(Column(book, category, IdColumn) + IdWidth * (place - 1), RecordIdLength, entry.IdNumber);
    WriteCounted(Column(book, category, NameColumn) + NameWidth * (place - 1), RecordNameLength, entry.Name);
    WriteValue(Column(book, category, ValueColumn) + ValueWidth * (place - 1), entry.Value);
    if (book.Kind == LifeBookKind)
        WriteCounted(Column(book, category, SeasonColumn) + SeasonWidth * (place - 1), RecordSeasonLength,
                     entry.Season);
}

void OpenRecordPlace(RecordBook& book, int category, int from) {
    if (!ValidBookCategory(book, category) || !ValidPlace(from)) return;
    for (auto [start, width] : Columns(book.Kind)) {
        uint8_t* col = Column(book, category, start);
        // The ranges overlap, hence memmove. With from = 13 the names of places 13 and 14, 52
        // bytes, go from offset 312 to 338; with from = 15 nothing moves. Place from keeps its old
        // bytes until SetRecordEntry writes over them.
        std::memmove(col + width * from, col + width * (from - 1), width * (RecordPlaces - from));
    }
}

void CloseRecordPlace(RecordBook& book, int category, int place) {
    if (!ValidBookCategory(book, category) || !ValidPlace(place)) return;
    for (auto [start, width] : Columns(book.Kind)) {
        uint8_t* col = Column(book, category, start);
        std::memmove(col + width * (place - 1), col + width * place, width * (RecordPlaces - place));
    }
    // After the shift place 15 still repeats place 14, or holds the closed entry itself when place
    // is 15.
    SetRecordEntry(book, category, RecordPlaces, EmptyEntry());
}

void ClampBookLengths(RecordBook& book) {
    if (book.Kind == 0 || book.Bytes.size() < BookBytes(book.Kind)) return;
    for (int c = 1; c <= BookCategories(book.Kind); ++c)
        for (const CountedField& f : CountedFields(book.Kind))
            for (int p = 0; p < RecordPlaces; ++p) {
                // The reference changes the stored byte itself: a name length of 200 becomes 25,
                // which DecodeRecordBook's range test would accept. Here p counts from 0, unlike
                // the places of the public calls.
                uint8_t& length = Column(book, c, f.Start)[f.Width * p];
                length = static_cast<uint8_t>(std::min<int>(length, f.Max));
            }
}

FileProblem DecodeRecordBook(int kind, const std::string& bytes, RecordBook& book) {
    book.Kind = kind;
    size_t size = BookBytes(kind);
    book.Bytes.assign(size, 0);
    std::memcpy(book.Bytes.data(), bytes.data(), std::min(size, bytes.size()));
    book.Tail = bytes.size() > size ? bytes.substr(size) : std::string();
    for (int16_t& t : book.EntryThreshold) t = 0;
    // The book is already filled when a problem is reported, so the caller has the data either
    // way. An empty file needs its own test because 0 % size is 0. For a year-to-date book, 7,000
    // bytes give PartialRecord with a tail of 565, and 12,870 give OverLimit with a tail of 6,435.
    if (bytes.size() % size != 0 || bytes.empty()) return FileProblem::PartialRecord;
    if (bytes.size() > size) return FileProblem::OverLimit;
    for (int c = 1; c <= BookCategories(kind); ++c)
        for (const CountedField& f : CountedFields(kind))
            for (int p = 0; p < RecordPlaces; ++p)
                if (Column(book, c, f.Start)[f.Width * p] > f.Max) return FileProblem::FieldOutOfRange;
    return FileProblem::None;
}

// Decoding sizes Bytes to the full book, so a shorter file comes out filled up with zeros.
std::string EncodeRecordBook(const RecordBook& book) {
    return std::string(reinterpret_cast<const char*>(book.Bytes.data()), book.Bytes.size()) + book.Tail;
}
