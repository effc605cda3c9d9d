// A written workbook read back.
#include "gxdata/workbook_check.h"

#include <zlib.h>

#include <cstdint>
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

// The element's name of a tag's text after "<" or "</".
std::string TagName(const std::string& x, size_t at) {
    size_t end = x.find_first_of(" \t\r\n/>", at);
    return x.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// Every element closed in order, and nothing but blanks after the root.
bool BalancedXml(const std::string& x) {
    std::vector<std::string> open;
    bool rootSeen = false;
    size_t at = 0;
    while ((at = x.find('<', at)) != std::string::npos) {
        size_t close = x.find('>', at);
        if (close == std::string::npos) return false;
        char kind = at + 1 < x.size() ? x[at + 1] : '\0';
        if (kind == '/') {
            if (open.empty() || open.back() != TagName(x, at + 2)) return false;
            open.pop_back();
        } else if (kind != '?' && kind != '!') {
            if (open.empty() && rootSeen) return false;
            rootSeen = true;
            if (x[close - 1] != '/') open.push_back(TagName(x, at + 1));
        }
        at = close + 1;
    }
    return rootSeen && open.empty();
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
        if (IsXml(p.Name) && !BalancedXml(text)) return "the part " + p.Name + " of the workbook written is cut short";
    }
    return "";
}
