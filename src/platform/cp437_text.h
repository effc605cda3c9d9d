// Code page 437 and UTF-8: the one converter between the bytes that the
// team's files and screen memory hold and the text of the world outside (the
// terminal, the exports, the print jobs' PDFs, an imported sheet).
//
// The rule for control bytes (0x00-0x1F and 0x7F):
//   - a picture of the PC's screen or printer shows every byte as its glyph
//     of the PC's character set (Cp437ToUnicode: smileys, arrows, the house;
//     0x00 a blank);
//   - a line written to the terminal as text moves the cursor on CR, LF and
//     backspace and leaves the bell to the speaker (Cp437LineToUtf8);
//   - stored text taken out as text (a name, a school, a comment in an
//     export) has a blank for every control byte (Cp437TextToUtf8), so that
//     no control character leaves the system as text;
//   - text coming in is stored only as characters the code page has, never
//     as a control byte (Utf8ToCp437).
// UTF-8 is read strictly: an overlong form, a surrogate or a value past
// U+10FFFF is refused like any malformed sequence.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The glyph of every code page 437 byte. No entry is a control character.
extern const char32_t Cp437ToUnicode[256];

// The code page 437 byte of a typed character: ASCII 0x20-0x7E as itself, a
// character of the upper half (0x80-0xFF) where the table has it; -1 for
// anything else (the lower glyphs would read as control keys).
int UnicodeToCp437(char32_t ch);

void AppendUtf8(std::string& out, char32_t ch);
// The bytes of a picture of the screen or of a printed page as UTF-8: every
// byte its glyph.
std::string Cp437PictureToUtf8(std::string_view cp437);
// Code page 437 text as UTF-8 for line output (see the rule above).
std::string Cp437LineToUtf8(const char* bytes, int count);

// The UTF-8 of each stored byte taken out as text: the glyph, a blank for a
// control byte; at most 3 bytes (Bytes holds 4 so that it can be copied whole).
struct Utf8Glyph {
    char Bytes[4];
    uint8_t Size;
};
const std::array<Utf8Glyph, 256>& Cp437TextGlyphs();
// Stored text as UTF-8, every control byte a blank.
std::string Cp437TextToUtf8(std::string_view cp437);

// Whether a byte of UTF-8 continues a character begun before it.
inline bool IsUtf8Continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }
// The characters of a UTF-8 text (its bytes that begin one): the width it
// takes in a cell of fixed-width characters.
size_t Utf8Width(std::string_view utf8);

// Decode one UTF-8 character from bytes[0..count); returns how many bytes it
// took (0 when more bytes are needed), *ch U+FFFD for a malformed or
// forbidden sequence.
int DecodeUtf8(const unsigned char* bytes, int count, char32_t* ch);

enum class Utf8Check {
    Valid,
    NotUtf8,    // bytes that cannot be UTF-8 at all (text of another code page)
    Forbidden,  // the shape of UTF-8 with an overlong form, a surrogate or a
                // value past U+10FFFF
};
Utf8Check CheckUtf8(std::string_view text);
bool ValidUtf8(std::string_view text);
// Where the first malformed or forbidden sequence of text begins (one cut
// short at the end included); text.size() when it is valid UTF-8.
size_t Utf8FaultOffset(std::string_view text);
// Valid UTF-8 from outside (another team's export) as text that is safe to
// show: every control character (U+0000-U+001F, U+007F, U+0080-U+009F) a blank.
void BlankUtf8Controls(std::string& utf8);
// UTF-8 text as code page 437 bytes; false when it is not valid UTF-8 or
// holds a control character or one the code page does not have.
bool Utf8ToCp437(std::string_view utf8, std::string& cp437);
