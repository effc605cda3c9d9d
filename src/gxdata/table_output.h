// The rows of the team's tables on their way out: as CSV text (RFC 4180,
// UTF-8, CR LF line ends, one header row), as the lists of the JSON document
// (one compact object to a line, every key and text through nlohmann's
// serializer) or handed cell by cell to a sink (the workbook). Each table gathers its bytes in one string
// of its own, so that a file goes out in one write, and a value is appended
// without an allocation of its own: a table of 40,000 rows costs a few
// growths of its string, not a string per field.
#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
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

TableValue TextValue(std::string utf8);
TableValue IntegerValue(int64_t n);
TableValue DecimalValue(const std::string& figure);
TableValue BooleanValue(bool b);
TableValue EmptyValue();

// A value as the CSV files write it: the text, the number, "true"/"false",
// nothing for Empty.
void AppendValueText(std::string& out, const TableValue& v);
std::string ValueText(const TableValue& v);

// A table's layout: its name, its file and its columns.
struct Table {
    std::string Name;                  // "roster", "matches", "season_stats", ...
    std::string FileName;              // its CSV file: "roster.csv", "season-stats.csv", ...
    std::vector<std::string> Columns;  // snake_case
};

enum class OutputFormat { Csv, Json, Cells };

// One cell as OutputFormat::Cells hands it on: its kind, its characters
// (Text, Decimal; valid during the call) and its number (Integer, Boolean).
struct CellValue {
    TableValue::Kind Type = TableValue::Empty;
    std::string_view Chars;
    int64_t Number = 0;
};

// What takes the cells of OutputFormat::Cells, one at a time in the order
// written: the table, the row (from 0) and the column of each.
struct CellSink {
    virtual ~CellSink() = default;
    virtual void Cell(size_t table, size_t row, size_t column, const CellValue& value) = 0;
};

// Bytes gathered for a file: appended only, never written into by pointer.
// It grows by doubling through realloc, which moves a large block without
// copying it (a std::string copies each time it grows, and a JSON export of
// 10 MB grows a dozen times: a third more time for the whole export).
class OutputBuffer {
  public:
    OutputBuffer() = default;
    OutputBuffer(const OutputBuffer&) = delete;
    OutputBuffer& operator=(const OutputBuffer&) = delete;
    OutputBuffer(OutputBuffer&& other) noexcept { *this = std::move(other); }
    OutputBuffer& operator=(OutputBuffer&& other) noexcept;
    ~OutputBuffer();

    void Append(const char* bytes, size_t n) {
        if (size_ - used_ < n) Grow(n);
        std::memcpy(data_ + used_, bytes, n);
        used_ += n;
    }
    void Append(std::string_view bytes) { Append(bytes.data(), bytes.size()); }
    // The first n of the N bytes given: all N are copied into room the
    // buffer makes for them (a copy of a size known in advance takes a few
    // moves), and n are kept.
    template <size_t N>
    void AppendSmall(const char (&bytes)[N], size_t n) {
        if (size_ - used_ < N) Grow(N);
        std::memcpy(data_ + used_, bytes, N);
        used_ += n < N ? n : N;
    }
    void Append(char c) {
        if (used_ == size_) Grow(1);
        data_[used_++] = c;
    }
    const char* Data() const { return data_; }
    size_t Size() const { return used_; }

  private:
    void Grow(size_t n);
    char* data_ = nullptr;
    size_t size_ = 0;
    size_t used_ = 0;
};

// A CSV field as it stands in a line, appended to out: quoted when it holds
// a comma, a quote or a line end, its quotes doubled; a text a spreadsheet
// would take for a formula (FormulaLike) has a "'" put before it.
void AppendCsvField(OutputBuffer& out, std::string_view text);
// Whether a spreadsheet would take a text cell for a formula: it begins with
// =, +, -, @, a tab or a CR. A text that begins with ' and then one of those
// is guarded too, so that taking one ' off every guarded cell gives back
// every text as it was.
bool FormulaLike(std::string_view text);

// A value made ready once and then written many times (a wrestler's name on
// each of his matches, a season label): its bytes in the format, or its value.
struct PreparedValue {
    std::string Bytes;
    TableValue Value;
};

// The same, appended to a string.
void AppendCsvField(std::string& out, std::string_view text);

// The digits of 0..255.
struct SmallNumber {
    char Digits[4];
    uint8_t Size;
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

// A row has at most one value for each column of its table: a value beyond
// them (which would have no name in the CSV header and no key in JSON) is a
// fault of the writer of that table, thrown as std::logic_error naming it.
class TableOutput {
  public:
    // The tables by their names and columns; the cells of OutputFormat::Cells
    // go to sink.
    TableOutput(OutputFormat format, const std::vector<Table>& layouts, CellSink* sink = nullptr);
    TableOutput(const TableOutput&) = delete;
    TableOutput& operator=(const TableOutput&) = delete;

    OutputFormat Format() const { return format_; }
    // The table the rows go to.
    void Select(size_t table);
    void BeginRow();
    void EndRow();

    // A whole number (0..255, the most of them, through Count's digits).
    void Integer(int64_t n) {
        if (n >= 0 && n <= 255) return Count(static_cast<uint8_t>(n));
        LargeInteger(n);
    }
    // A count of one byte (written here, where the row writers see it: a
    // match row holds some twenty of them).
    void Count(uint8_t n) {
        if (format_ == OutputFormat::Cells) return CountCell(n);
        Start();
        const SmallNumber& number = SmallNumbers[n];
        at_->Out.AppendSmall(number.Digits, number.Size);
    }
    // Counts of one byte each, in the columns that follow.
    void Counts(std::initializer_list<uint8_t> counts) {
        for (uint8_t n : counts) Count(n);
    }
    void Boolean(bool b);
    void Empty();
    void Decimal(const std::string& figure);
    // A UTF-8 text, written even when empty.
    void Text(const char* utf8, size_t n);
    void Text(const std::string& utf8) { Text(utf8.data(), utf8.size()); }
    // A text of code page 437 as stored: the blanks (and NUL and TAB) around
    // it removed, every byte its glyph (control bytes blanks); nothing at all
    // when no character is left.
    void Stored(const char* cp437, size_t n);
    void Prepared(const PreparedValue& value);
    void Value(const TableValue& value);

    // A text (or, when empty and nullWhenEmpty, nothing) made ready.
    PreparedValue Prepare(const std::string& utf8, bool nullWhenEmpty);

    // The rows of a table written so far, and its bytes: for CSV the file,
    // for JSON the objects of its list ("\n    {...},\n    {...}").
    size_t RowCount(size_t table) const { return sheets_[table].Rows; }
    const char* Bytes(size_t table) const { return sheets_[table].Out.Data(); }
    size_t ByteCount(size_t table) const { return sheets_[table].Out.Size(); }

  private:
    // What stands before each column's value: "," but for the first, and
    // for JSON the column's whole key ("\"takedowns_scored\":"), kept in
    // Short when it fits (most do), else in Long.
    struct Prefix {
        char Short[48] = {};
        size_t Size = 0;
        std::string Long;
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
        void write_character(char c) override { Target->Append(c); }
        void write_characters(const char* s, std::size_t n) override { Target->Append(s, n); }
    };

    // The next column taken: its prefix written (CSV, JSON), or its place
    // checked (cells).
    void Start() {
        Sheet& s = *at_;
        if (s.Column >= s.Prefixes.size()) [[unlikely]]
            BeyondTheColumns();
        const Prefix& prefix = s.Prefixes[s.Column++];
        if (format_ == OutputFormat::Cells) return;
        if (prefix.Size == 1) s.Out.Append(prefix.Short[0]);  // a CSV comma
        else if (prefix.Long.empty()) s.Out.AppendSmall(prefix.Short, prefix.Size);
        else s.Out.Append(prefix.Long);
    }
    [[noreturn]] void BeyondTheColumns() const;
    void JsonText();  // the text in text_ through the serializer
    void Cell(TableValue::Kind type, std::string_view chars, int64_t number);
    void CountCell(uint8_t n);
    void LargeInteger(int64_t n);

    OutputFormat format_;
    CellSink* sink_;
    std::vector<Sheet> sheets_;
    Sheet* at_ = nullptr;
    std::shared_ptr<SheetAdapter> adapter_;
    nlohmann::detail::serializer<nlohmann::json> serializer_;
    nlohmann::json text_ = "";
    std::string& textChars_;
    std::string glyphs_;  // a stored text as UTF-8, made again for each
};
