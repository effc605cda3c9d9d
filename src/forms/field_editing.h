// Forms: what every field kind is built of. A field being worked on (its
// definition, its value's bytes, its size and the phases asked for), and the
// small routines of the kinds: texts cut and padded, values packed into
// bytes, the value shown at its place, the first step of an edit.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "forms/form_fields.h"

namespace fields {

// The phases asked for, and the field being worked on.
struct Phases {
    bool Load, Show, Edit, Store;
};

struct Field {
    const FieldDef& Def;
    uint8_t* V;     // the value's first byte (nullptr: the value lies outside the buffer)
    int Size;       // Size, kept within what the type can hold
    Phases P;
};

int Length(const std::string& text);
std::string Dec(int n);
std::string TwoDigits(int n);
std::string Cut(const std::string& text, int n);
std::string Repeat(char c, int n);
// The integer value of len characters from position pos (1-based); 0 beyond the text.
int Chars(const std::string& text, int pos, int len);
int DigitOf(char c);
uint8_t ByteOf(int n);
uint16_t ReadWord(const uint8_t* p);
void WriteWord(uint8_t* p, uint16_t w);
std::string WithoutChar(std::string text, char c);
std::string Chars(const uint8_t* p, int n);
uint8_t CheckByte(const uint8_t* p, int n);

// Packed decimal: nibble i (0-based) of n bytes, high nibble first.
int Nibble(const uint8_t* p, int i);
// The digits of n packed bytes, dropping trailing filler nibbles (above 9).
std::string UnpackedDigits(const uint8_t* p, int n);
// Pack nibble values into n bytes, padded in front with zero digits.
void PackNibbles(uint8_t* p, std::vector<int> nibbles, int n);
void PackDigits(uint8_t* p, const std::string& text, int n);

// Text written at a position of the current window, cut at its right edge.
void PutText(int x, int y, const std::string& text);
// EditText's value at the current value position.
void ShowValue(const std::string& text);
// The first step of every edit phase: the read-only test, then the prompt.
bool BeginEdit(const std::string& prompt);
// A stored value out of range set to value, and RangeReset raised.
void Mark(uint8_t& byte, uint8_t value);

// The phases of f run by the routine of its kind (FileName included).
void RunFieldKind(Field& f);

}  // namespace fields
