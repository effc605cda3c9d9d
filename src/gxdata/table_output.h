// The rows of the team's tables on their way out: as CSV text (RFC 4180,
// UTF-8, CR LF line ends, one header row), as the lists of the JSON document
// (one compact object to a line, every text through nlohmann's serializer) or
// kept as values. Each table gathers its bytes in one buffer of its own, so
// that a file goes out in one write, and a value goes in without an
// allocation of its own: a table of 40,000 rows costs a few growths of its
// buffer, not a string per field.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// One value of a table: a text, a whole number, a figure with one decimal
// (percentages), true/false, or nothing.
struct TableValue {
    enum Kind { Text, Integer, Decimal, Boolean, Empty };
    Kind Type = Empty;
    std::string Chars;   // Text: the text; Decimal: the figure as written ("66.7")
    int64_t Number = 0;  // Integer and Boolean
};

TableValue TextValue(const std::string& utf8);
TableValue IntegerValue(int64_t n);
TableValue DecimalValue(const std::string& figure);
TableValue BooleanValue(bool b);
TableValue EmptyValue();

// A value as the CSV files write it: the text, the number, "true"/"false",
// nothing for Empty.
void AppendValueText(std::string& out, const TableValue& v);
std::string ValueText(const TableValue& v);

struct Table {
    std::string Name;                  // "roster", "matches", "season_stats", ...
    std::string FileName;              // its CSV file: "roster.csv", "season-stats.csv", ...
    std::vector<std::string> Columns;  // snake_case
    std::vector<std::vector<TableValue>> Rows;
};

enum class OutputFormat { Csv, Json, Values };

// Bytes gathered in a buffer that grows by doubling (moved, not copied, by
// the allocator once it is large, and never cleared first); [Data, Data +
// Used) is written.
class OutputBuffer {
  public:
    OutputBuffer() = default;
    OutputBuffer(const OutputBuffer&) = delete;
    OutputBuffer& operator=(const OutputBuffer&) = delete;
    OutputBuffer(OutputBuffer&& other) noexcept { *this = std::move(other); }
    OutputBuffer& operator=(OutputBuffer&& other) noexcept;
    ~OutputBuffer() { std::free(data_); }

    // Space for n more bytes at the end.
    char* Room(size_t n) {
        if (size_ - used_ < n) Grow(n);
        return data_ + used_;
    }
    void Put(const char* s, size_t n) {
        std::memcpy(Room(n), s, n);
        used_ += n;
    }
    void EndAt(const char* end) { used_ = static_cast<size_t>(end - data_); }
    const char* Data() const { return data_; }
    size_t Used() const { return used_; }

  private:
    void Grow(size_t n);
    char* data_ = nullptr;
    size_t size_ = 0;
    size_t used_ = 0;
};

// A value made ready once and then written many times (a wrestler's name on
// each of his matches, a season label): its bytes in the format, or its value.
struct PreparedValue {
    std::string Bytes;
    TableValue Value;
};

// A CSV field as it stands in a line: quoted when it holds a comma, a quote
// or a line end, its quotes doubled. At most 2 * n + 2 bytes go to out.
char* PutCsvField(char* out, const char* text, size_t n);

// The digits of 0..255, four bytes to each.
struct SmallNumber {
    char Digits[4];
    size_t Size;
};

constexpr std::array<SmallNumber, 256> MakeSmallNumbers() {
    std::array<SmallNumber, 256> all{};
    for (int n = 0; n < 256; ++n) {
        SmallNumber& d = all[static_cast<size_t>(n)];
        if (n >= 100) d.Digits[d.Size++] = static_cast<char>('0' + n / 100);
        if (n >= 10) d.Digits[d.Size++] = static_cast<char>('0' + n / 10 % 10);
        d.Digits[d.Size++] = static_cast<char>('0' + n % 10);
    }
    return all;
}

inline constexpr std::array<SmallNumber, 256> SmallNumbers = MakeSmallNumbers();

class TableOutput {
  public:
    // The longest key of a column, with its quotes, colon and comma.
    static constexpr size_t PrefixSize = 48;

    // The tables by their names and columns (their rows are not used).
    TableOutput(OutputFormat format, const std::vector<Table>& layouts);
    TableOutput(const TableOutput&) = delete;
    TableOutput& operator=(const TableOutput&) = delete;

    OutputFormat Format() const { return format_; }
    // The table the rows go to.
    void Select(size_t table);
    void BeginRow();
    void EndRow();

    void Integer(int64_t n);
    // A count of one byte.
    void Count(uint8_t n) {
        if (format_ == OutputFormat::Values) return Cell(IntegerValue(n));
        const SmallNumber& number = SmallNumbers[n];
        char* p = Start(4);
        std::memcpy(p, number.Digits, 4);
        at_->Out.EndAt(p + number.Size);
    }
    // Counts of one byte each, in the columns that follow.
    void Counts(std::initializer_list<uint8_t> counts) {
        if (format_ == OutputFormat::Values) {
            for (uint8_t n : counts) Cell(IntegerValue(n));
            return;
        }
        Sheet& s = *at_;
        char* p = s.Out.Room(counts.size() * (PrefixSize + 4));
        for (uint8_t n : counts) {
            const Prefix& prefix = s.Prefixes[std::min(s.Column++, s.Prefixes.size() - 1)];
            std::memcpy(p, prefix.Bytes, PrefixSize);
            p += prefix.Size;
            const SmallNumber& number = SmallNumbers[n];
            std::memcpy(p, number.Digits, 4);
            p += number.Size;
        }
        s.Out.EndAt(p);
    }
    void Boolean(bool b);
    void Empty() {
        if (format_ == OutputFormat::Values) return Cell(EmptyValue());
        char* p = Start(4);
        if (format_ == OutputFormat::Json) {
            std::memcpy(p, "null", 4);
            p += 4;
        }
        at_->Out.EndAt(p);
    }
    void Decimal(const std::string& figure);
    // A UTF-8 text, written even when empty.
    void Text(const char* utf8, size_t n);
    void Text(const std::string& utf8) { Text(utf8.data(), utf8.size()); }
    // A text of code page 437 as stored: the blanks (and NUL and TAB) around
    // it removed, every byte its glyph (control bytes blanks); nothing at all
    // when no character is left.
    void Stored(const char* cp437, size_t n);
    void Prepared(const PreparedValue& value) {
        if (format_ == OutputFormat::Values) return Cell(value.Value);
        char* p = Start(value.Bytes.size());
        std::memcpy(p, value.Bytes.data(), value.Bytes.size());
        at_->Out.EndAt(p + value.Bytes.size());
    }
    void Value(const TableValue& value);

    // A text (or, when empty and nullWhenEmpty, nothing) made ready.
    PreparedValue Prepare(const std::string& utf8, bool nullWhenEmpty);

    // The rows of a table written so far, and its bytes: for CSV the file,
    // for JSON the objects of its list ("\n    {...},\n    {...}").
    size_t RowCount(size_t table) const { return sheets_[table].Rows; }
    const char* Bytes(size_t table) const { return sheets_[table].Out.Data(); }
    size_t ByteCount(size_t table) const { return sheets_[table].Out.Used(); }
    // The tables with their rows as values (OutputFormat::Values).
    std::vector<Table> TakeTables();

  private:
    // What stands before a column's value: "," and for JSON its key.
    struct Prefix {
        char Bytes[PrefixSize];
        size_t Size;
    };
    struct Sheet {
        Table Layout;
        std::vector<Prefix> Prefixes;
        OutputBuffer Out;
        size_t Rows = 0;
        size_t Column = 0;
    };
    // Writes what the JSON serializer gives into the selected table.
    struct SheetAdapter : nlohmann::detail::output_adapter_protocol<char> {
        OutputBuffer* Target = nullptr;
        void write_character(char c) override { Target->Put(&c, 1); }
        void write_characters(const char* s, std::size_t n) override { Target->Put(s, n); }
    };

    // The column's prefix written, with room for most bytes of the value.
    char* Start(size_t most) {
        Sheet& s = *at_;
        const Prefix& prefix = s.Prefixes[s.Column < s.Prefixes.size() ? s.Column : s.Prefixes.size() - 1];
        ++s.Column;
        char* p = s.Out.Room(PrefixSize + most);
        std::memcpy(p, prefix.Bytes, PrefixSize);
        return p + prefix.Size;
    }
    void JsonText();  // the text in text_ through the serializer
    void Cell(const TableValue& value);


    OutputFormat format_;
    std::vector<Sheet> sheets_;
    Sheet* at_ = nullptr;
    std::shared_ptr<SheetAdapter> adapter_;
    nlohmann::detail::serializer<nlohmann::json> serializer_;
    nlohmann::json text_ = "";
    std::string& textChars_;
};
