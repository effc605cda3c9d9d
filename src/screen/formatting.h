// Text, number and date formatting.
#pragma once
#include <cstdint>
#include <string>

extern const char* const SeasonLabels[100];
extern const uint8_t BitMasks[8];
extern const char* const DayNames[7];
extern const char* const MonthNames[13];  // 1..12
extern int ValError;

std::string SeasonLabel(int code);
std::string FormatInt(int n, int width);
std::string IntToText(int32_t n);
std::string FormatIntPadded(int n, int width);
std::string RealToText(double r, int width, int decimals);
std::string Replicate(const std::string& text, int n);
std::string PadRight(const std::string& text, int width, char ch = ' ');
std::string PadLeft(const std::string& text, int width, char ch = ' ');
std::string UpperCase(const std::string& text);
// A..Z made a..z, other characters unchanged.
std::string LowerCase(std::string text);
std::string ConcatLimited(const std::string& a, const std::string& b);
std::string TrimText(const std::string& text);
int32_t StrToInt(const std::string& text);
double StrToReal(const std::string& text);
int ParseNumberField(const std::string& text, int pos, int len);
std::string HexByte(uint8_t b);
void WriteHexByte(uint8_t b);
void WriteLeadingZero(int n);
bool TestBit(uint8_t b, int n);
void SetBit(uint8_t& b, int n);
uint8_t SelectNibble(uint8_t b, bool low);
uint8_t ByteSum(const uint8_t* bytes, int n, bool nonZero);
std::string UnpackBcd(const std::string& bytes);
std::string PackBcd(const std::string& digits, int n);
std::string DigitsToText(const std::string& digits);
std::string TextToDigits(const std::string& text);
bool IsAreaCode(int n);
// The characters of code page 437 a text field takes: every printable one
// (blank to "~" and the upper half 128..255, whose accented letters, symbols
// and lines the terminal shows), and the letters among them (A-Z, a-z, the
// accented letters from 128 to 165 such as é, ñ, Ç, Ñ, and ß).
bool IsPrintableChar(uint8_t c);
bool IsLetterChar(uint8_t c);
int PackAreaCode(int n);
int UnpackAreaCode(int b);
void ShowClock();
// Forget the clock line's last second and day (the next ShowClock redraws all).
void ResetClock();
