// The rows of the tables as CSV, as JSON or as values.
#include "gxdata/table_output.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <new>
#include <charconv>
#include <stdexcept>
#include <utility>

#include "platform/cp437_text.h"
#include "teamfiles/counted_string.h"

namespace {

// Turns table values into CSV or JSON bytes, or hands them to a sink as cells. A table is chosen
// with Select, and each row then runs BeginRow, one value call per column and EndRow. A value call
// goes through Start, which takes the next column and writes its prefix; the value's own bytes
// follow in the selected table's buffer, or Cell passes them to the sink. The selected sheet is
// shared state, and the JSON serializer's adapter must point at the same sheet's buffer.
bool FormulaStart(char c) { return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r'; }

bool NeedsQuotes(std::string_view text) {
    for (char c : text)
        if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
    return false;
}

void AppendGlyphs(std::string& out, std::string_view cp437) {
    const std::array<Utf8Glyph, 256>& glyphs = Cp437TextGlyphs();
    // Read as unsigned char, so that bytes from 0x80 up index 128..255 and not a negative place.
    for (unsigned char c : cp437) out.append(glyphs[c].Bytes, glyphs[c].Size);
}

// The serializer escapes a quote or backslash in the column's name.
std::string JsonKey(const std::string& column) { return nlohmann::json(column).dump() + ":"; }

}  // namespace

TableValue TextValue(std::string utf8) { return {TableValue::Text, std::move(utf8), 0}; }
TableValue IntegerValue(int64_t n) { return {TableValue::Integer, {}, n}; }
TableValue DecimalValue(const std::string& figure) { return {TableValue::Decimal, figure, 0}; }
TableValue BooleanValue(bool b) { return {TableValue::Boolean, {}, b ? 1 : 0}; }
TableValue EmptyValue() { return {}; }

void AppendValueText(std::string& out, const TableValue& v) {
    switch (v.Type) {
        case TableValue::Integer: {
            // The longest int64_t, with its sign, takes 20 characters, so to_chars cannot run out
            // of room and its error code is not looked at.
            char digits[24];
            auto end = std::to_chars(digits, digits + sizeof digits, v.Number).ptr;
            out.append(digits, static_cast<size_t>(end - digits));
            break;
        }
        case TableValue::Boolean: out += v.Number ? "true" : "false"; break;
        case TableValue::Empty: break;
        // Text and Decimal both keep their characters in Chars; neither quotes nor the formula
        // guard are added here.
        default: out += v.Chars; break;
    }
}

std::string ValueText(const TableValue& v) {
    std::string text;
    AppendValueText(text, v);
    return text;
}

namespace {

// The same for any string that appends.
template <typename Out>
void AppendField(Out& out, std::string_view text) {
    bool guarded = FormulaLike(text);
    if (!NeedsQuotes(text)) {
        if (guarded) out.append("'");
        out.append(text);
        return;
    }
    // The guard goes inside the quotes: =A,"B" is written as "'=A,""B""".
    out.append(guarded ? "\"'" : "\"");
    for (size_t start = 0;;) {
        size_t quote = text.find('"', start);
        if (quote == std::string_view::npos) {
            out.append(text.substr(start));
            break;
        }
        // Takes the piece up to and including the quote; the append after it doubles that quote.
        out.append(text.substr(start, quote + 1 - start));
        out.append("\"");
        start = quote + 1;
    }
    out.append("\"");
}

// OutputBuffer under the name std::string has for appending.
struct Appender {
    OutputBuffer& Out;
    void append(std::string_view bytes) { Out.Append(bytes); }
};

}  // namespace

bool FormulaLike(std::string_view text) {
    if (text.empty()) return false;
    // A text such as -5 is guarded too, while a negative number never comes here: Integer writes
    // its digits directly.
    return FormulaStart(text[0]) || (text[0] == '\'' && text.size() > 1 && FormulaStart(text[1]));
}

void AppendCsvField(std::string& out, std::string_view text) { AppendField(out, text); }

void AppendCsvField(OutputBuffer& out, std::string_view text) {
    Appender to{out};
    AppendField(to, text);
}

// The other buffer is left empty but usable, since its next append grows from a null block. The
// move constructor relies on the members being null and zero already when this frees data_.
OutputBuffer& OutputBuffer::operator=(OutputBuffer&& other) noexcept {
    if (this != &other) {
        std::free(data_);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        used_ = std::exchange(other.used_, 0);
    }
    return *this;
}

OutputBuffer::~OutputBuffer() { std::free(data_); }

void OutputBuffer::Grow(size_t n) {
    // The first append takes 65,536 bytes. With 60,000 of those used, appending 200,000 more gives
    // 260,000, as doubling to 131,072 would not be enough.
    size_t size = std::max({size_ * 2, used_ + n, size_t{1} << 16});
    void* grown = std::realloc(data_, size);
    // A failed realloc leaves the old block allocated, so data_ keeps it for the destructor to
    // free.
    if (!grown) throw std::bad_alloc();
    data_ = static_cast<char*>(grown);
    size_ = size;
}

// The order of the members in the class matters: adapter_ is built before serializer_, and text_
// before textChars_, which refers to the string inside text_. That reference holds only while
// text_ stays a JSON string.
TableOutput::TableOutput(OutputFormat format, const std::vector<Table>& layouts, CellSink* sink)
    : format_(format),
      sink_(sink),
      adapter_(std::make_shared<SheetAdapter>()),
      serializer_(adapter_, ' '),
      textChars_(text_.get_ref<std::string&>()) {
    // Sized once, because at_ and the adapter's Target point into this vector.
    sheets_.resize(layouts.size());
    for (size_t t = 0; t < layouts.size(); ++t) {
        Sheet& s = sheets_[t];
        s.Layout = layouts[t];
        for (size_t i = 0; i < s.Layout.Columns.size(); ++i) {
            // For JSON a second column called name gets the 8 bytes ,"name": as its prefix. Only a
            // CSV comma is a single byte long, which Start uses to tell it apart.
            std::string text = i > 0 ? "," : "";
            if (format == OutputFormat::Json) text += JsonKey(s.Layout.Columns[i]);
            Prefix prefix;
            prefix.Size = text.size();
            // Long stays empty unless the prefix exceeds 48 bytes; Start chooses between the two
            // by that.
            if (text.size() <= sizeof prefix.Short) std::memcpy(prefix.Short, text.data(), text.size());
            else prefix.Long = std::move(text);
            s.Prefixes.push_back(std::move(prefix));
        }
        // The header line is not counted in Rows, and a table without rows still has it.
        if (format == OutputFormat::Csv) {
            for (size_t i = 0; i < s.Layout.Columns.size(); ++i) {
                if (i > 0) s.Out.Append(',');
                AppendCsvField(s.Out, s.Layout.Columns[i]);
            }
            s.Out.Append("\r\n");
        }
    }
    if (!sheets_.empty()) Select(0);
}

void TableOutput::Select(size_t table) {
    // A table number out of range throws std::out_of_range.
    at_ = &sheets_.at(table);
    adapter_->Target = &at_->Out;
}

void TableOutput::BeginRow() {
    at_->Column = 0;
    if (format_ == OutputFormat::Json) {
        // Rows decides whether a comma separates this object from one before it, so EndRow must
        // have counted the previous row.
        at_->Out.Append(at_->Rows == 0 ? "\n    {" : ",\n    {");
    }
}

void TableOutput::EndRow() {
    if (format_ == OutputFormat::Csv) at_->Out.Append("\r\n");
    else if (format_ == OutputFormat::Json) at_->Out.Append('}');
    ++at_->Rows;
}

void TableOutput::BeyondTheColumns() const {
    throw std::logic_error("table " + at_->Layout.Name + ": a value beyond its " +
                           std::to_string(at_->Prefixes.size()) + " columns");
}

void TableOutput::Cell(TableValue::Kind type, std::string_view chars, int64_t number) {
    Start();
    // Start has already moved Column on, hence the 1 taken off. Without a sink the value is
    // dropped, but its column is still checked.
    if (sink_) sink_->Cell(static_cast<size_t>(at_ - sheets_.data()), at_->Rows, at_->Column - 1, {type, chars, number});
}

void TableOutput::LargeInteger(int64_t n) {
    // Cell calls Start itself, so this must return before the Start below, or the value would take
    // two columns.
    if (format_ == OutputFormat::Cells) return Cell(TableValue::Integer, {}, n);
    Start();
    char digits[24];
    auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    at_->Out.AppendSmall(digits, static_cast<size_t>(end - digits));
}

void TableOutput::CountCell(uint8_t n) { Cell(TableValue::Integer, {}, n); }

void TableOutput::Boolean(bool b) {
    if (format_ == OutputFormat::Cells) return Cell(TableValue::Boolean, {}, b ? 1 : 0);
    Start();
    // The literal's closing NUL is copied as well but not counted, so the next append overwrites
    // it.
    if (b) at_->Out.AppendSmall("true", 4);
    else at_->Out.AppendSmall("false", 5);
}

void TableOutput::Empty() {
    if (format_ == OutputFormat::Cells) return Cell(TableValue::Empty, {}, 0);
    Start();
    if (format_ == OutputFormat::Json) at_->Out.AppendSmall("null", 4);
}

void TableOutput::Decimal(const std::string& figure) {
    if (format_ == OutputFormat::Cells) return Cell(TableValue::Decimal, figure, 0);
    Start();
    // Written without quotes or escapes, so for JSON the figure must itself be a valid number,
    // such as 66.7.
    at_->Out.Append(figure);
}

void TableOutput::JsonText() {
    Start();
    // The text must already be in text_. Characters beyond ASCII stay UTF-8, and invalid UTF-8
    // makes the serializer throw.
    serializer_.dump(text_, false, false, 0);
}

void TableOutput::Text(const char* utf8, size_t n) {
    if (format_ == OutputFormat::Cells) return Cell(TableValue::Text, std::string_view(utf8, n), 0);
    if (format_ == OutputFormat::Json) {
        textChars_.assign(utf8, n);
        return JsonText();
    }
    Start();
    AppendCsvField(at_->Out, std::string_view(utf8, n));
}

void TableOutput::Stored(const char* cp437, size_t n) {
    std::string_view text = TrimmedView(std::string_view(cp437, n));
    if (text.empty()) return Empty();
    // Printable ASCII is its own UTF-8, and a control byte becomes a blank,
    // so only the stored bytes can call for quotes.
    bool plain = true, quoted = false;
    for (char c : text) {
        // Bytes from 0x80 up fail one of the two tests whether char is signed or not.
        plain &= c >= 0x20 && c < 0x7F;
        quoted |= c == ',' || c == '"';
    }
    if (plain && format_ == OutputFormat::Csv) {
        Start();
        if (quoted || FormulaLike(text)) return AppendCsvField(at_->Out, text);
        return at_->Out.Append(text);
    }
    // For JSON the text is built right inside text_, where JsonText reads it.
    std::string& utf8 = format_ == OutputFormat::Json ? textChars_ : glyphs_;
    if (plain) {
        utf8.assign(text);
    } else {
        utf8.clear();
        AppendGlyphs(utf8, text);
    }
    if (format_ == OutputFormat::Json) return JsonText();
    if (format_ == OutputFormat::Cells) return Cell(TableValue::Text, utf8, 0);
    Start();
    AppendCsvField(at_->Out, utf8);
}

void TableOutput::Prepared(const PreparedValue& value) {
    if (format_ == OutputFormat::Cells) return Cell(value.Value.Type, value.Value.Chars, value.Value.Number);
    Start();
    // The bytes hold no column prefix, so one prepared value can go into different columns, but
    // only of an output with the same format as the one that prepared it.
    at_->Out.Append(value.Bytes);
}

void TableOutput::Value(const TableValue& value) {
    switch (value.Type) {
        case TableValue::Text: return Text(value.Chars);
        case TableValue::Integer: return Integer(value.Number);
        case TableValue::Decimal: return Decimal(value.Chars);
        case TableValue::Boolean: return Boolean(value.Number != 0);
        case TableValue::Empty: return Empty();
    }
}

PreparedValue TableOutput::Prepare(const std::string& utf8, bool nullWhenEmpty) {
    PreparedValue prepared;
    bool null = nullWhenEmpty && utf8.empty();
    prepared.Value = null ? EmptyValue() : TextValue(utf8);
    // An empty text becomes null or "" in JSON depending on nullWhenEmpty, but an empty field in
    // CSV either way. For cells Bytes stays empty and only Value is used.
    if (format_ == OutputFormat::Json) prepared.Bytes = null ? "null" : nlohmann::json(utf8).dump();
    else if (format_ == OutputFormat::Csv) AppendCsvField(prepared.Bytes, utf8);
    return prepared;
}

