// Code page 437 and Unicode: the characters of screen memory as the terminal
// draws them, and typed characters back to code page 437.
#pragma once
#include <cstdint>
#include <string>

// The glyph of every code page 437 byte: 0x01-0x1F and 0x7F are the graphic
// glyphs of the PC's character set (smileys, card suits, arrows, the house),
// 0xFF is the no-break space and 0x00 is drawn as a blank. No entry is a
// control character.
extern const char32_t Cp437ToUnicode[256];

// The code page 437 byte of a typed character: ASCII 0x20-0x7E as itself, a
// character of the upper half (0x80-0xFF) where the table has it; -1 for
// anything else (the lower glyphs would read as control keys).
int UnicodeToCp437(char32_t ch);

void AppendUtf8(std::string& out, char32_t ch);
// Code page 437 text as UTF-8 for line output: CR, LF and backspace move the
// cursor as on the DOS console, the bell (7) is left to the speaker, every
// other byte is its glyph.
std::string Cp437LineToUtf8(const char* bytes, int count);
// Decode one UTF-8 character from bytes[0..count); returns how many bytes it
// took (0 when more bytes are needed), *ch U+FFFD for a malformed sequence.
int DecodeUtf8(const unsigned char* bytes, int count, char32_t* ch);
