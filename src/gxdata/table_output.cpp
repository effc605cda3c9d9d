// The rows of the tables as CSV, as JSON or as values.
#include "gxdata/table_output.h"

#include <array>
#include <charconv>
#include <new>
#include <utility>

#include "platform/cp437_text.h"

namespace {

// Each byte of code page 437 as UTF-8: the glyph, a blank for a control byte.
struct Glyph {
    char Bytes[4];
    uint8_t Size;
};

const std::array<Glyph, 256>& Glyphs() {
    static const std::array<Glyph, 256> glyphs = [] {
        std::array<Glyph, 256> all{};
        for (int c = 0; c < 256; ++c) {
            std::string utf8;
            if (c < 0x80) utf8 = static_cast<char>(c >= 0x20 && c != 0x7F ? c : ' ');
            else AppendUtf8(utf8, Cp437ToUnicode[c]);
            Glyph& g = all[static_cast<size_t>(c)];
            g.Size = static_cast<uint8_t>(utf8.size());
            std::memcpy(g.Bytes, utf8.data(), utf8.size());
        }
        return all;
    }();
    return glyphs;
}

bool Blank(char c) { return c == 0 || c == 9 || c == ' '; }

// The stored text converted to out (room for 4 bytes a character).
char* PutGlyphs(char* out, const char* cp437, size_t n) {
    const std::array<Glyph, 256>& glyphs = Glyphs();
    for (size_t i = 0; i < n; ++i) {
        const Glyph& g = glyphs[static_cast<unsigned char>(cp437[i])];
        std::memcpy(out, g.Bytes, 4);
        out += g.Size;
    }
    return out;
}

bool NeedsQuotes(const char* text, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        char c = text[i];
        if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
    }
    return false;
}

std::string JsonKey(const std::string& column) { return nlohmann::json(column).dump() + ":"; }

}  // namespace

TableValue TextValue(const std::string& utf8) { return {TableValue::Text, utf8, 0}; }
TableValue IntegerValue(int64_t n) { return {TableValue::Integer, {}, n}; }
TableValue DecimalValue(const std::string& figure) { return {TableValue::Decimal, figure, 0}; }
TableValue BooleanValue(bool b) { return {TableValue::Boolean, {}, b ? 1 : 0}; }
TableValue EmptyValue() { return {}; }

void AppendValueText(std::string& out, const TableValue& v) {
    switch (v.Type) {
        case TableValue::Integer: {
            char digits[24];
            auto end = std::to_chars(digits, digits + sizeof digits, v.Number).ptr;
            out.append(digits, static_cast<size_t>(end - digits));
            break;
        }
        case TableValue::Boolean: out += v.Number ? "true" : "false"; break;
        case TableValue::Empty: break;
        default: out += v.Chars; break;
    }
}

std::string ValueText(const TableValue& v) {
    std::string text;
    AppendValueText(text, v);
    return text;
}

OutputBuffer& OutputBuffer::operator=(OutputBuffer&& other) noexcept {
    if (this != &other) {
        std::free(data_);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        used_ = std::exchange(other.used_, 0);
    }
    return *this;
}

void OutputBuffer::Grow(size_t n) {
    size_t size = std::max({size_ * 2, used_ + n, size_t{1} << 16});
    void* grown = std::realloc(data_, size);
    if (!grown) throw std::bad_alloc();
    data_ = static_cast<char*>(grown);
    size_ = size;
}

char* PutCsvField(char* out, const char* text, size_t n) {
    if (!NeedsQuotes(text, n)) {
        std::memcpy(out, text, n);
        return out + n;
    }
    *out++ = '"';
    for (size_t i = 0; i < n; ++i) {
        if (text[i] == '"') *out++ = '"';
        *out++ = text[i];
    }
    *out++ = '"';
    return out;
}

TableOutput::TableOutput(OutputFormat format, const std::vector<Table>& layouts)
    : format_(format),
      adapter_(std::make_shared<SheetAdapter>()),
      serializer_(adapter_, ' '),
      textChars_(text_.get_ref<std::string&>()) {
    sheets_.resize(layouts.size());
    for (size_t t = 0; t < layouts.size(); ++t) {
        Sheet& s = sheets_[t];
        s.Layout = Table{layouts[t].Name, layouts[t].FileName, layouts[t].Columns, {}};
        for (size_t i = 0; i <= s.Layout.Columns.size(); ++i) {
            // (one more for a value beyond the columns, which has no key)
            std::string text = i > 0 ? "," : "";
            if (format == OutputFormat::Json && i < s.Layout.Columns.size()) text += JsonKey(s.Layout.Columns[i]);
            Prefix prefix{};
            prefix.Size = std::min(text.size(), PrefixSize);
            std::memcpy(prefix.Bytes, text.data(), prefix.Size);
            s.Prefixes.push_back(prefix);
        }
        if (format == OutputFormat::Csv) {
            for (size_t i = 0; i < s.Layout.Columns.size(); ++i) {
                const std::string& column = s.Layout.Columns[i];
                char* p = s.Out.Room(2 * column.size() + 3);
                if (i > 0) *p++ = ',';
                s.Out.EndAt(PutCsvField(p, column.data(), column.size()));
            }
            s.Out.Put("\r\n", 2);
        }
    }
    if (!sheets_.empty()) Select(0);
}

void TableOutput::Select(size_t table) {
    at_ = &sheets_[table];
    adapter_->Target = &at_->Out;
}

void TableOutput::BeginRow() {
    at_->Column = 0;
    if (format_ == OutputFormat::Json) {
        if (at_->Rows == 0) at_->Out.Put("\n    {", 6);
        else at_->Out.Put(",\n    {", 7);
    } else if (format_ == OutputFormat::Values) {
        at_->Layout.Rows.emplace_back();
        at_->Layout.Rows.back().reserve(at_->Layout.Columns.size());
    }
}

void TableOutput::EndRow() {
    if (format_ == OutputFormat::Csv) at_->Out.Put("\r\n", 2);
    else if (format_ == OutputFormat::Json) at_->Out.Put("}", 1);
    ++at_->Rows;
}

void TableOutput::Integer(int64_t n) {
    if (format_ == OutputFormat::Values) return Cell(IntegerValue(n));
    char* p = Start(24);
    if (n >= 0 && n < 10) *p++ = static_cast<char>('0' + n);
    else p = std::to_chars(p, p + 24, n).ptr;
    at_->Out.EndAt(p);
}

void TableOutput::Cell(const TableValue& value) { at_->Layout.Rows.back().push_back(value); }

void TableOutput::Boolean(bool b) {
    if (format_ == OutputFormat::Values) return Cell(BooleanValue(b));
    char* p = Start(5);
    std::memcpy(p, b ? "true" : "false", b ? 4 : 5);
    at_->Out.EndAt(p + (b ? 4 : 5));
}

void TableOutput::Decimal(const std::string& figure) {
    if (format_ == OutputFormat::Values) return Cell(DecimalValue(figure));
    char* p = Start(figure.size());
    std::memcpy(p, figure.data(), figure.size());
    at_->Out.EndAt(p + figure.size());
}

void TableOutput::JsonText() {
    at_->Out.EndAt(Start(0));
    serializer_.dump(text_, false, false, 0);
}

void TableOutput::Text(const char* utf8, size_t n) {
    if (format_ == OutputFormat::Values) return Cell(TextValue(std::string(utf8, n)));
    if (format_ == OutputFormat::Json) {
        textChars_.assign(utf8, n);
        return JsonText();
    }
    at_->Out.EndAt(PutCsvField(Start(2 * n + 2), utf8, n));
}

void TableOutput::Stored(const char* cp437, size_t n) {
    size_t first = 0, last = n;
    while (first < last && Blank(cp437[first])) ++first;
    while (last > first && Blank(cp437[last - 1])) --last;
    if (first == last) return Empty();
    const char* text = cp437 + first;
    n = last - first;
    if (format_ == OutputFormat::Csv) {
        // A control byte becomes a blank, so only the stored bytes can call
        // for quotes; printable ASCII is its own UTF-8.
        bool plain = true, quoted = false;
        for (size_t i = 0; i < n; ++i) {
            char c = text[i];
            plain &= c >= 0x20 && c < 0x7F;
            quoted |= c == ',' || c == '"';
        }
        if (!quoted) {
            char* p = Start(4 * n);
            if (plain) std::memcpy(p, text, n);
            at_->Out.EndAt(plain ? p + n : PutGlyphs(p, text, n));
            return;
        }
    }
    textChars_.resize(4 * n);
    textChars_.resize(static_cast<size_t>(PutGlyphs(textChars_.data(), text, n) - textChars_.data()));
    if (format_ == OutputFormat::Json) return JsonText();
    if (format_ == OutputFormat::Values) return Cell(TextValue(textChars_));
    at_->Out.EndAt(PutCsvField(Start(2 * textChars_.size() + 2), textChars_.data(), textChars_.size()));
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
    if (format_ == OutputFormat::Json) {
        prepared.Bytes = null ? "null" : nlohmann::json(utf8).dump();
    } else if (format_ == OutputFormat::Csv) {
        prepared.Bytes.resize(2 * utf8.size() + 2);
        prepared.Bytes.resize(static_cast<size_t>(
            PutCsvField(prepared.Bytes.data(), utf8.data(), utf8.size()) - prepared.Bytes.data()));
    }
    return prepared;
}

std::vector<Table> TableOutput::TakeTables() {
    std::vector<Table> tables;
    for (Sheet& s : sheets_) tables.push_back(std::move(s.Layout));
    return tables;
}
