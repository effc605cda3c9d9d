// Forms: the small routines every field kind is built of.
#include "forms/field_editing.h"

#include <algorithm>

#include "platform/screen_memory.h"
#include "screen/formatting.h"
#include "screen/prompts.h"
#include "screen/windows.h"

namespace fields {

int Length(const std::string& text) { return static_cast<int>(text.size()); }
std::string Dec(int n) { return IntToText(n); }
std::string TwoDigits(int n) {
    std::string t = IntToText(n);
    return t.size() == 1 ? "0" + t : t;
}
std::string Cut(const std::string& text, int n) {
    return text.substr(0, static_cast<size_t>(std::clamp(n, 0, Length(text))));
}
std::string Repeat(char c, int n) { return std::string(static_cast<size_t>(std::max(n, 0)), c); }
// The integer value of len characters from position pos (1-based); 0 beyond the text.
int Chars(const std::string& text, int pos, int len) {
    if (pos > Length(text)) return 0;
    return StrToInt(text.substr(static_cast<size_t>(pos - 1), static_cast<size_t>(len)));
}
int DigitOf(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }
uint8_t ByteOf(int n) { return static_cast<uint8_t>(std::clamp(n, 0, 255)); }
uint16_t ReadWord(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
void WriteWord(uint8_t* p, uint16_t w) {
    p[0] = static_cast<uint8_t>(w & 0xFF);
    p[1] = static_cast<uint8_t>(w >> 8);
}
std::string WithoutChar(std::string text, char c) {
    text.erase(std::remove(text.begin(), text.end(), c), text.end());
    return text;
}
std::string Chars(const uint8_t* p, int n) { return std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(n)); }
uint8_t CheckByte(const uint8_t* p, int n) { return ByteSum(p, n, true); }

// Packed decimal: nibble i (0-based) of n bytes, high nibble first.
int Nibble(const uint8_t* p, int i) { return i % 2 == 0 ? p[i / 2] >> 4 : p[i / 2] & 0x0F; }
// The digits of n packed bytes, dropping trailing filler nibbles (above 9).
std::string UnpackedDigits(const uint8_t* p, int n) {
    std::string t;
    for (int i = 0; i < 2 * n; ++i) t.push_back(static_cast<char>('0' + Nibble(p, i)));
    while (!t.empty() && t.back() > '9') t.pop_back();
    return t;
}
// Pack nibble values into n bytes, padded in front with zero digits.
void PackNibbles(uint8_t* p, std::vector<int> nibbles, int n) {
    if (static_cast<int>(nibbles.size()) > 2 * n) nibbles.resize(static_cast<size_t>(2 * n));
    nibbles.insert(nibbles.begin(), static_cast<size_t>(2 * n) - nibbles.size(), 0);
    for (int b = 0; b < n; ++b)
        p[b] = static_cast<uint8_t>(((nibbles[2 * b] & 15) << 4) | (nibbles[2 * b + 1] & 15));
}
void PackDigits(uint8_t* p, const std::string& text, int n) {
    std::vector<int> nibbles;
    for (char c : text) nibbles.push_back(DigitOf(c));
    PackNibbles(p, nibbles, n);
}

// Text written at a position of the current window, cut at its right edge.
void PutText(int x, int y, const std::string& text) {
    int room = RegionWidth() - x + 1;
    if (room <= 0 || x < 1 || y < 1 || y > RegionHeight()) return;
    WriteAt(x, y, Cut(text, room));
}
void ShowValue(const std::string& text) { PutText(ValueX, ValueY, text); }

// The first step of every edit phase: the read-only test, then the prompt.
bool BeginEdit(const std::string& prompt) {
    if (!CheckReadOnly()) return false;
    ShowPrompt(prompt);
    return true;
}

void Mark(uint8_t& byte, uint8_t value) {
    byte = value;
    RangeReset = true;
}

}  // namespace fields
