// Code page 437 and UTF-8.
#include "platform/cp437_text.h"

#include <algorithm>
#include <unordered_map>

// Converts between code page 437 bytes and UTF-8 in both directions, and checks, repairs or
// measures UTF-8 text. The 256-entry table drives it all: indexed by byte it gives the character
// to encode, and its upper half is turned round into a lookup for the way back. Reading UTF-8 goes
// through one decoder that reports faults, wrapped by a walker that hands each character to a
// callback, and the validity check, the fault offset and the conversion to code page 437 differ
// only in that callback. The table's order is therefore fixed: an entry's position is its byte
// value.
const char32_t Cp437ToUnicode[256] = {
    // 0x00-0x0F: blank, then the graphic glyphs of the control positions
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    // 0x10-0x1F
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    // 0x20-0x7F: ASCII, with the house at 0x7F
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    // 0x80-0x9F: accented letters and currency
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    // 0xA0-0xAF
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    // 0xB0-0xDF: shades, box drawing and blocks
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    // 0xE0-0xFF: Greek letters and mathematical signs
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

namespace {

// The reverse lookup is built on the first call and then shared. It starts at 0x80, so the glyphs
// of the control positions and the house at 0x7F have no way back to a byte.
const std::unordered_map<char32_t, uint8_t>& UpperHalf() {
    static const std::unordered_map<char32_t, uint8_t> map = [] {
        std::unordered_map<char32_t, uint8_t> m;
        for (int b = 0x80; b <= 0xFF; ++b) m.emplace(Cp437ToUnicode[b], static_cast<uint8_t>(b));
        return m;
    }();
    return map;
}

}  // namespace

// Printable ASCII maps to itself without a lookup. Control characters and U+007F give -1 like any
// character the code page lacks, while U+00E9 gives 0x82.
int UnicodeToCp437(char32_t ch) {
    if (ch >= 0x20 && ch <= 0x7E) return static_cast<int>(ch);
    auto it = UpperHalf().find(ch);
    return it == UpperHalf().end() ? -1 : it->second;
}

// The character is not checked, so a surrogate or a value above U+10FFFF would be encoded as it
// stands. U+00E9 takes the two-byte branch and becomes C3 A9.
void AppendUtf8(std::string& out, char32_t ch) {
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
}

std::string Cp437PictureToUtf8(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size());
    for (unsigned char c : cp437) AppendUtf8(out, Cp437ToUnicode[c]);
    return out;
}

// Backspace, line feed and carriage return stay controls and the bell is dropped. Every other byte
// becomes its glyph, so an escape byte (27) comes out as the arrow U+2190 and cannot start a
// terminal sequence.
std::string Cp437LineToUtf8(const char* bytes, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        auto b = static_cast<unsigned char>(bytes[i]);
        if (b == 8 || b == 10 || b == 13) {
            out += static_cast<char>(b);
        } else if (b != 7) {
            AppendUtf8(out, Cp437ToUnicode[b]);
        }
    }
    return out;
}

namespace {

// NotUtf8 is a broken byte pattern; Forbidden is a complete sequence whose value is overlong, a
// surrogate or above U+10FFFF.
enum class Fault { None, NotUtf8, Forbidden };

int SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

// One character; 0 when more bytes are needed.
int Decode(const unsigned char* bytes, int count, char32_t& ch, Fault& fault) {
    fault = Fault::None;
    // Set first, so that faulty and incomplete input both leave the replacement character in ch.
    ch = 0xFFFD;
    if (count <= 0) return 0;
    int length = SequenceLength(bytes[0]);
    if (length == 0) {
        fault = Fault::NotUtf8;
        return 1;
    }
    // The shift leaves the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four.
    char32_t value = length == 1 ? bytes[0] : bytes[0] & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if (i >= count) return 0;
        if (!IsUtf8Continuation(bytes[i])) {
            fault = Fault::NotUtf8;
            // The offending byte is not consumed, as it may begin the next character: E2 41 uses
            // one byte and 41 is then read as "A".
            return i;
        }
        value = (value << 6) | (bytes[i] & 0x3F);
    }
    // The smallest value each length may carry. C0 AF decodes to 0x2F, below 0x80, and is refused
    // as overlong.
    static const char32_t Least[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < Least[length] || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) {
        fault = Fault::Forbidden;
        return length;
    }
    ch = value;
    return length;
}

}  // namespace

int DecodeUtf8(const unsigned char* bytes, int count, char32_t* ch) {
    Fault fault;
    return Decode(bytes, count, *ch, fault);
}

namespace {

// Each character of text to fn(used, ch, fault) (used 0: cut short at the
// end) while it returns true; where it stopped (text.size() at the end).
template <typename Fn>
size_t EachUtf8(std::string_view text, Fn fn) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    size_t i = 0;
    while (i < text.size()) {
        char32_t ch;
        Fault fault;
        int used = Decode(bytes + i, static_cast<int>(std::min<size_t>(text.size() - i, 4)), ch, fault);
        // The callback sees a cut-off sequence too, but the walk must stop there, because a step
        // of 0 would loop for ever.
        if (!fn(used, ch, fault) || used == 0) return i;
        i += static_cast<size_t>(used);
    }
    return text.size();
}

}  // namespace

Utf8Check CheckUtf8(std::string_view text) {
    Utf8Check result = Utf8Check::Valid;
    EachUtf8(text, [&](int used, char32_t, Fault fault) {
        if (used == 0 || fault == Fault::Forbidden) {
            result = used == 0 ? Utf8Check::NotUtf8 : Utf8Check::Forbidden;
            return false;
        }
        // The walk goes on after a broken pattern, so a forbidden sequence further on still takes
        // precedence in the result.
        if (fault == Fault::NotUtf8) result = Utf8Check::NotUtf8;
        return true;
    });
    return result;
}

bool ValidUtf8(std::string_view text) { return CheckUtf8(text) == Utf8Check::Valid; }

size_t Utf8FaultOffset(std::string_view text) {
    return EachUtf8(text, [](int used, char32_t, Fault fault) { return used > 0 && fault == Fault::None; });
}

// A C1 control is the two bytes C2 80..C2 9F.
void BlankUtf8Controls(std::string& utf8) {
    // Rewrites in place: out never passes i, since each step writes one byte for the one or two it
    // reads.
    size_t out = 0;
    for (size_t i = 0; i < utf8.size(); ++i) {
        auto b = static_cast<unsigned char>(utf8[i]);
        if (b == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) <= 0x9F &&
            static_cast<unsigned char>(utf8[i + 1]) >= 0x80) {
            utf8[out++] = ' ';
            ++i;
        } else {
            utf8[out++] = b < 0x20 || b == 0x7F ? ' ' : utf8[i];
        }
    }
    utf8.resize(out);
}

// On failure cp437 keeps the characters converted before the first one that is faulty or not in
// the code page. Empty input succeeds.
bool Utf8ToCp437(std::string_view utf8, std::string& cp437) {
    cp437.clear();
    size_t end = EachUtf8(utf8, [&](int used, char32_t ch, Fault fault) {
        int code = used > 0 && fault == Fault::None ? UnicodeToCp437(ch) : -1;
        if (code >= 0) cp437.push_back(static_cast<char>(code));
        return code >= 0;
    });
    return end == utf8.size();
}

const std::array<Utf8Glyph, 256>& Cp437TextGlyphs() {
    static const std::array<Utf8Glyph, 256> glyphs = [] {
        std::array<Utf8Glyph, 256> all{};
        for (int c = 0; c < 256; ++c) {
            std::string utf8;
            // Control positions and 0x7F become spaces here, where Cp437PictureToUtf8 shows their
            // glyphs.
            AppendUtf8(utf8, c < 0x20 || c == 0x7F ? U' ' : Cp437ToUnicode[c]);
            Utf8Glyph& g = all[static_cast<size_t>(c)];
            g.Size = static_cast<uint8_t>(utf8.size());
            for (size_t k = 0; k < utf8.size(); ++k) g.Bytes[k] = utf8[k];
        }
        return all;
    }();
    return glyphs;
}

std::string Cp437TextToUtf8(std::string_view cp437) {
    const std::array<Utf8Glyph, 256>& glyphs = Cp437TextGlyphs();
    std::string out;
    out.reserve(cp437.size());
    for (unsigned char c : cp437) out.append(glyphs[c].Bytes, glyphs[c].Size);
    return out;
}

// Counts the bytes that are not continuation bytes, so C3 A9 counts as one. Wide or combining
// characters get no special treatment.
size_t Utf8Width(std::string_view utf8) {
    size_t n = 0;
    for (unsigned char c : utf8) n += !IsUtf8Continuation(c);
    return n;
}
