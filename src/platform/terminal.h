// The terminal backend's pure tables, which its tests check on their own: how
// an attribute byte is shown, and keys as BIOS pairs.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/key_input.h"

// How an attribute byte is shown: the colours a terminal offers.
enum class ColourDepth { Mono, Eight, Sixteen };
struct TerminalStyle {
    int Fg = -1, Bg = -1;  // curses colour numbers; -1 without colours
    bool Bold = false, Blink = false, Reverse = false, Underline = false, Invisible = false;
};
// DOS colour order (1 blue, 4 red, 6 brown) to the terminal's (4, 1, 3); +8 bright.
int DosToAnsiColour(int dos);
// An attribute's colours and flags; with 16 colours the blink bit is a
// bright background (Bg 8..15), as on a PC with blinking switched off.
TerminalStyle StyleForAttr(uint8_t attr, ColourDepth depth);
// The colour pair of an attribute: with 16 colours 1..128 (pair 0 is the
// terminal's default colours), with 8 colours 0..63 where 0x07 (light grey
// on black) is pair 0.
int PairForAttr(uint8_t attr, ColourDepth depth);
// The same style as an ANSI SGR sequence (for the screen left behind at the end).
std::string SgrForStyle(const TerminalStyle& style, ColourDepth depth);

// Keys. A wget_wch result (isKeyCode: it returned KEY_CODE_YES) as a BIOS
// pair; false for what the table does not know (the key is dropped). An Esc
// is decided by the reader, which looks at what follows it.
bool DecodeCursesKey(unsigned code, bool isKeyCode, KeyPair& key);
// A character above ASCII as a key: its code page 437 byte, or the extended
// key ScanForeignChar when the code page lacks it; false for a control
// character.
bool TypedCharacter(char32_t ch, KeyPair& key);
// The bytes after an Esc ("[A", "OP", "[15~"). Complete: whether seq is a
// whole sequence yet; Decode: its key, false when unknown.
bool EscapeSequenceComplete(const std::string& seq);
bool DecodeEscapeSequence(const std::string& seq, KeyPair& key);
// A key's sequence as the terminal's terminfo entry names it (the bytes after
// its Esc), known from now on besides the common ones.
void LearnKeySequence(const std::string& seq, KeyPair key);
// The key at the front of the bytes read from the terminal (in one read of
// what was there). Key: key, taking used bytes; Dropped: used bytes that make
// no key the program knows; NeedMore: the bytes begin a key whose rest has not
// come, which may take waitMs more (a lone Esc, part of a sequence, part of a
// UTF-8 character). timedOut decides the bytes as they are: never NeedMore.
enum class KeyBytes { Key, Dropped, NeedMore };
KeyBytes DecodeKeyBytes(std::string_view bytes, bool timedOut, KeyPair& key, size_t& used, int& waitMs);
