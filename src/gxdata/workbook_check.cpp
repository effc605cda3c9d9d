// A written workbook read back.
#include "gxdata/workbook_check.h"

#include <zlib.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace {

uint32_t Little(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
}

struct Part {
    std::string Name;
    uint32_t Method = 0, Crc = 0, Packed = 0, Size = 0, Local = 0;
};

constexpr uint32_t EndMark = 0x06054b50, CentralMark = 0x02014b50, LocalMark = 0x04034b50;

bool ReadDirectory(const std::string& b, std::vector<Part>& parts) {
    if (b.size() < 22) return false;
    size_t end = b.size() - 22;
    while (end > 0 && Little(b, end, 4) != EndMark) --end;
    if (Little(b, end, 4) != EndMark) return false;
    size_t count = Little(b, end + 10, 2), at = Little(b, end + 16, 4);
    for (size_t i = 0; i < count; ++i) {
        if (at + 46 > b.size() || Little(b, at, 4) != CentralMark) return false;
        Part p;
        p.Method = Little(b, at + 10, 2);
        p.Crc = Little(b, at + 16, 4);
        p.Packed = Little(b, at + 20, 4);
        p.Size = Little(b, at + 24, 4);
        size_t nameLength = Little(b, at + 28, 2), extra = Little(b, at + 30, 2), note = Little(b, at + 32, 2);
        p.Local = Little(b, at + 42, 4);
        if (at + 46 + nameLength > b.size()) return false;
        p.Name = b.substr(at + 46, nameLength);
        parts.push_back(p);
        at += 46 + nameLength + extra + note;
    }
    return count > 0;
}

bool Inflate(const std::string& b, const Part& p, std::string& out) {
    size_t at = p.Local;
    if (at + 30 > b.size() || Little(b, at, 4) != LocalMark) return false;
    at += 30 + Little(b, at + 26, 2) + Little(b, at + 28, 2);
    if (at + p.Packed > b.size()) return false;
    out.assign(p.Size, '\0');
    if (p.Method == 0) {
        out = b.substr(at, p.Packed);
    } else if (p.Method == 8) {
        z_stream z{};
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return false;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(b.data() + at));
        z.avail_in = p.Packed;
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = p.Size;
        int rc = inflate(&z, Z_FINISH);
        inflateEnd(&z);
        if (rc != Z_STREAM_END || z.total_out != p.Size) return false;
    } else {
        return false;
    }
    return out.size() == p.Size &&
           crc32(0, reinterpret_cast<const Bytef*>(out.data()), static_cast<uInt>(out.size())) == p.Crc;
}

bool NameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ':' ||
           c == '-' || c == '.';
}

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A tag from x[at] ("<" already passed, and "/" of an end tag): its name,
// then name="value" pairs, then ">" or "/>". Returns the position after it,
// or npos when it is not a whole tag; name and selfClosing are set.
size_t ReadTag(const std::string& x, size_t at, std::string& name, bool& selfClosing) {
    size_t start = at;
    while (at < x.size() && NameChar(x[at])) ++at;
    if (at == start) return std::string::npos;
    name = x.substr(start, at - start);
    for (;;) {
        size_t before = at;
        while (at < x.size() && Blank(x[at])) ++at;
        if (at >= x.size()) return std::string::npos;
        if (x[at] == '>') return selfClosing = false, at + 1;
        if (x[at] == '/') return at + 1 < x.size() && x[at + 1] == '>' ? (selfClosing = true, at + 2) : std::string::npos;
        if (at == before) return std::string::npos;  // an attribute right after a value
        size_t attr = at;
        while (at < x.size() && NameChar(x[at])) ++at;
        if (at == attr || at + 1 >= x.size() || x[at] != '=' || (x[at + 1] != '"' && x[at + 1] != '\'')) return std::string::npos;
        size_t close = x.find(x[at + 1], at + 2);
        if (close == std::string::npos || x.find('<', at + 2) < close) return std::string::npos;
        at = close + 1;
    }
}

// Text between tags: every "&" starts an entity that ends with ";".
bool WholeText(const std::string& x, size_t from, size_t to) {
    // The "&" are looked for between from and to alone: a search to the end
    // of the part for every text would go over the part once per text.
    std::string_view text(x.data(), to);
    for (size_t amp = text.find('&', from); amp < to; amp = text.find('&', amp + 1)) {
        size_t end = amp + 1;
        while (end < to && (NameChar(x[end]) || x[end] == '#')) ++end;
        if (end >= to || x[end] != ';' || end == amp + 1) return false;
    }
    return true;
}

// Well formed as far as a cut can tell: every tag whole, every element
// closed in order, every entity whole, nothing after the root.
bool WellFormed(const std::string& x) {
    std::vector<std::string> open;
    bool rootSeen = false;
    size_t at = 0, textFrom = 0;
    while ((at = x.find('<', at)) != std::string::npos) {
        if (!WholeText(x, textFrom, at)) return false;
        std::string name;
        bool selfClosing = false;
        char kind = at + 1 < x.size() ? x[at + 1] : '\0';
        size_t next;
        if (kind == '?' || kind == '!') {
            next = x.find('>', at);
            if (next++ == std::string::npos) return false;
        } else if (kind == '/') {
            next = ReadTag(x, at + 2, name, selfClosing);
            if (next == std::string::npos || selfClosing || open.empty() || open.back() != name) return false;
            open.pop_back();
        } else {
            next = ReadTag(x, at + 1, name, selfClosing);
            if (next == std::string::npos || (open.empty() && rootSeen)) return false;
            rootSeen = true;
            if (!selfClosing) open.push_back(name);
        }
        at = textFrom = next;
    }
    return rootSeen && open.empty();
}

// The number after the letters of a cell reference from x[at] ("AC699").
long RowOfCell(const std::string& x, size_t at) {
    while (at < x.size() && x[at] >= 'A' && x[at] <= 'Z') ++at;
    long row = 0;
    while (at < x.size() && x[at] >= '0' && x[at] <= '9') row = row * 10 + (x[at++] - '0');
    return row;
}

// A sheet's rows stand one after the other from 1 to the last row of its
// dimension, and every cell in the row it names: a part of the sheet lost
// in the middle breaks the sequence.
bool WholeSheet(const std::string& x) {
    size_t dimension = x.find("<dimension ref=\"");
    if (dimension == std::string::npos) return false;
    size_t last = x.find_first_of(":\"", dimension + 16);
    long rows = RowOfCell(x, x[last] == ':' ? last + 1 : dimension + 16), row = 0;
    for (size_t at = x.find("<row r=\""); at != std::string::npos; at = x.find("<row r=\"", at + 1)) {
        if (RowOfCell(x, at + 8) != ++row) return false;
        size_t end = x.find("</row>", at);
        for (size_t c = x.find("<c r=\"", at); c < end; c = x.find("<c r=\"", c + 1))
            if (RowOfCell(x, c + 6) != row) return false;
    }
    return row == rows || (row == 0 && rows == 1);
}

bool IsXml(const std::string& name) {
    return name.size() > 4 && (name.compare(name.size() - 4, 4, ".xml") == 0 || name.compare(name.size() - 5, 5, ".rels") == 0);
}

}  // namespace

std::string WorkbookProblem(const std::string& bytes) {
    std::vector<Part> parts;
    if (!ReadDirectory(bytes, parts)) return "the workbook written is not a whole zip archive";
    std::string text;
    for (const Part& p : parts) {
        if (!Inflate(bytes, p, text)) return "the part " + p.Name + " of the workbook written is damaged";
        bool sheet = p.Name.rfind("xl/worksheets/sheet", 0) == 0;
        if (IsXml(p.Name) && (!WellFormed(text) || (sheet && !WholeSheet(text))))
            return "the part " + p.Name + " of the workbook written is cut short";
    }
    return "";
}
