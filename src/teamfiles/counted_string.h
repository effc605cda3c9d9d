// A counted string of the team's records: a length byte and N characters.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// Records are stored exactly as they lie in memory.
static_assert(std::endian::native == std::endian::little);

// The one trim of the system: a text without the NUL, TAB and blank bytes
// at either end (a stored field, a typed answer, a cell of an imported sheet).
inline bool IsTrimmedByte(char c) { return c == 0 || c == 9 || c == ' '; }
inline std::string_view TrimmedView(std::string_view text) {
    while (!text.empty() && IsTrimmedByte(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsTrimmedByte(text.back())) text.remove_suffix(1);
    return text;
}
inline std::string TrimmedField(std::string_view text) { return std::string(TrimmedView(text)); }

// A counted string of at most N characters: a length byte and N characters.
// A stored length above N reads as N, so a hostile file cannot make a text
// reach beyond its field.
template <int N>
struct CountedString {
    uint8_t Length;
    char Chars[N];

    std::string Text() const {
        int n = Length > N ? N : Length;
        return std::string(Chars, static_cast<size_t>(n));
    }
    // Store text (cut to N characters); the unused tail is set to zero.
    void Set(const std::string& text) {
        size_t n = text.size() > static_cast<size_t>(N) ? static_cast<size_t>(N) : text.size();
        std::memset(Chars, 0, N);
        std::memcpy(Chars, text.data(), n);
        Length = static_cast<uint8_t>(n);
    }
    bool InRange() const { return Length <= N; }
    void Clamp() {
        if (Length > N) Length = N;
    }
};
