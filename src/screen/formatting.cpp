// Text, number and date formatting.
#include "screen/formatting.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/clock.h"
#include "platform/screen_memory.h"
#include "screen/palettes.h"
#include "teamfiles/counted_string.h"

// The index is the two-digit year a season starts in, so 7 gives "07-08" and 99 wraps to "99-00".
// SeasonLabel checks the range before it indexes.
const char* const SeasonLabels[100] = {
    "00-01", "01-02", "02-03", "03-04", "04-05", "05-06", "06-07", "07-08", "08-09", "09-10",
    "10-11", "11-12", "12-13", "13-14", "14-15", "15-16", "16-17", "17-18", "18-19", "19-20",
    "20-21", "21-22", "22-23", "23-24", "24-25", "25-26", "26-27", "27-28", "28-29", "29-30",
    "30-31", "31-32", "32-33", "33-34", "34-35", "35-36", "36-37", "37-38", "38-39", "39-40",
    "40-41", "41-42", "42-43", "43-44", "44-45", "45-46", "46-47", "47-48", "48-49", "49-50",
    "50-51", "51-52", "52-53", "53-54", "54-55", "55-56", "56-57", "57-58", "58-59", "59-60",
    "60-61", "61-62", "62-63", "63-64", "64-65", "65-66", "66-67", "67-68", "68-69", "69-70",
    "70-71", "71-72", "72-73", "73-74", "74-75", "75-76", "76-77", "77-78", "78-79", "79-80",
    "80-81", "81-82", "82-83", "83-84", "84-85", "85-86", "86-87", "87-88", "88-89", "89-90",
    "90-91", "91-92", "92-93", "93-94", "94-95", "95-96", "96-97", "97-98", "98-99", "99-00",
};

const uint8_t BitMasks[8] = {1, 2, 4, 8, 16, 32, 64, 128};

const char* const DayNames[7] = {"Sunday, ",   "Monday, ", "Tuesday, ", "Wednesday, ",
                                 "Thursday, ", "Friday, ", "Saturday, "};

// The empty entry 0 lets month numbers 1..12 index directly. The blank that ends each name
// separates it from the day in ShowClockDate.
const char* const MonthNames[13] = {"",        "January ",   "February ", "March ",    "April ",
                                    "May ",    "June ",      "July ",     "August ",   "September ",
                                    "October ", "November ", "December "};

// Set by StrToInt and StrToReal: 0 after success, otherwise the 1-based position where the text
// stopped being a number. Each call overwrites it, so read it before parsing anything else.
int ValError = 0;

namespace {

constexpr size_t MaxText = 255;
constexpr size_t MaxPadded = 80;
constexpr size_t MaxNumberText = 10;
// Twice MaxBcdBytes, since each packed byte holds two digits.
constexpr size_t MaxDigits = 32;
constexpr size_t MaxBcdBytes = 16;

// The clock line: row 2, the date ending at column 68, the time from column 71.
constexpr int ClockRow = 2;
constexpr int DateEndColumn = 68;
// The longest date, such as "Wednesday, September 30, 2026", has 29 characters and fills columns
// 40..68. Clearing may stop at 65 because even the shortest date overwrites 66..68.
constexpr int DateClearFrom = 40, DateClearTo = 65;
constexpr int TimeColumn = 71;

// -1 equals no real second or day, so the first ShowClock draws both the time and the date.
int LastClockSecond = -1;
int LastClockDay = -1;
// Flipped at each drawing of the time, which makes the colon blink.
bool ClockColonOn = true;

std::string Cut(const std::string& text, size_t n) { return text.size() > n ? text.substr(0, n) : text; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Scans a decimal number from text[i]: the position (0-based) just past its
// last digit, with *digits set to how many digits were seen.
size_t ScanDigits(const std::string& text, size_t i, int* digits) {
    *digits = 0;
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
        ++*digits;
    }
    return i;
}

size_t SkipBlanks(const std::string& text, size_t i) {
    while (i < text.size() && text[i] == ' ') ++i;
    return i;
}

// Scans the optional sign; true when it is a minus.
bool ScanSign(const std::string& text, size_t& i) {
    // Steps i past the sign it finds; without a sign i stays where it is, so callers can go on
    // scanning from i either way.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) return text[i++] == '-';
    return false;
}

// Number to text without the rounding faults of binary fractions: the
// scaled value is taken at 15 significant digits before it is rounded, and
// halves go away from zero (6.25 to one place is 6.3).
std::string FixedPoint(double r, int decimals) {
    // Only a NaN differs from itself.
    if (!std::isfinite(r)) return r != r ? "NAN" : (r < 0 ? "-INF" : "INF");
    double scaled = r * std::pow(10.0, decimals);
    char buf[400];
    // Scaling can overflow although r itself is finite; then r is printed directly. The buffer has
    // room for the 309 whole digits of the largest double and 15 decimals.
    if (!std::isfinite(scaled)) {
        std::snprintf(buf, sizeof buf, "%.*f", decimals, r);
        return buf;
    }
    // 1.005 to two places scales to 100.49999999999999; at 15 digits that reads 100.5, which
    // rounds to 101 and becomes "1.01". Rounding the product directly would give "1.00".
    std::snprintf(buf, sizeof buf, "%.15g", scaled);
    double rounded = std::round(std::strtod(buf, nullptr));
    std::snprintf(buf, sizeof buf, "%.0f", std::fabs(rounded));
    std::string digits = buf;
    if (decimals > 0) {
        // Zeros in front guarantee a digit before the point: 0.05 to two places arrives as "5",
        // becomes "005" and then "0.05".
        if (digits.size() < static_cast<size_t>(decimals) + 1)
            digits.insert(0, static_cast<size_t>(decimals) + 1 - digits.size(), '0');
        digits.insert(digits.size() - static_cast<size_t>(decimals), ".");
    }
    // The sign comes from the rounded value, so -0.04 to one place gives "0.0" and not "-0.0".
    return rounded < 0 ? "-" + digits : digits;
}

// The three digits of n (0..999) with the first two swapped.
int SwapFirstTwoDigits(int n) {
    // The swap is its own inverse, which is why PackAreaCode and UnpackAreaCode can both use it.
    int hundreds = n / 100, tens = (n / 10) % 10, units = n % 10;
    return tens * 100 + hundreds * 10 + units;
}

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Write at a screen position through the whole-screen region.
void WriteClockText(int x, const std::string& text) {
    GotoXY(x, ClockRow);
    WriteText(text);
}

void ShowClockDate(const DosDateTime& now) {
    // The clamps keep both table indexes in range whatever the clock returns.
    int dow = std::clamp(now.DayOfWeek, 0, 6);
    int month = std::clamp(now.Month, 1, 12);
    std::string date = std::string(DayNames[dow]) + MonthNames[month] + std::to_string(now.Day) +
                       ", " + std::to_string(now.Year);
    WriteClockText(DateClearFrom, std::string(DateClearTo - DateClearFrom + 1, ' '));
    // The start is counted back from the end column: "Friday, May 1, 2026" has 19 characters, so
    // it starts at column 50 and ends at 68.
    WriteClockText(std::max(DateEndColumn + 1 - static_cast<int>(date.size()), 1), date);
}

void ShowClockTime(const DosDateTime& now) {
    // Hour 0 shows as 12 am, 12 stays 12 pm and 13 becomes 1 pm. The hour is padded to two places,
    // so the text is nine columns wide each time and covers the previous one.
    int h = now.Hour > 12 ? now.Hour - 12 : (now.Hour == 0 ? 12 : now.Hour);
    std::string time = FormatInt(h, 2) + (ClockColonOn ? ":" : " ") + TwoDigits(now.Minute) +
                       (now.Hour < 12 ? " am " : " pm ");
    ClockColonOn = !ClockColonOn;
    WriteClockText(TimeColumn, time);
}

}  // namespace

std::string SeasonLabel(int code) { return code >= 0 && code < 100 ? SeasonLabels[code] : ""; }

std::string FormatInt(int n, int width) {
    // The number is reduced to 16 bits first, so 40000 comes out as -25536. A number wider than
    // width is not cut.
    std::string text = std::to_string(static_cast<int16_t>(n));
    size_t w = static_cast<size_t>(std::clamp(width, 0, 255));
    if (text.size() < w) text.insert(0, w - text.size(), ' ');
    return text;
}

std::string IntToText(int32_t n) { return Cut(std::to_string(n), MaxNumberText); }

std::string FormatIntPadded(int n, int width) {
    std::string text = std::to_string(n);
    int length = static_cast<int>(text.size());
    // Pads to one more than width, so a blank follows even a number that fills it: 42 with width 4
    // gives "42" and three blanks. A number longer than width gets no blank.
    if (width >= length) text.append(static_cast<size_t>(std::min(width, 255) - length + 1), ' ');
    return text;
}

std::string RealToText(double r, int width, int decimals) {
    std::string text = FixedPoint(r, std::clamp(decimals, 0, 15));
    width = std::clamp(width, 0, 255);
    if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
    // The cut comes after the padding, so a width above ten would push the last digits off the
    // end.
    return Cut(text, MaxNumberText);
}

std::string Replicate(const std::string& text, int n) {
    n = std::clamp(n, 0, 255);
    if (text.size() == 1) return std::string(static_cast<size_t>(n), text[0]);
    std::string result;
    if (text.empty()) return result;
    // Only whole copies are added: "ab" stops at 127 copies, 254 characters, because one more
    // would pass 255.
    for (int i = 0; i < n && result.size() + text.size() <= MaxText; ++i) result += text;
    return result;
}

// Text longer than width is kept, up to 80 characters, whereas PadLeft cuts it: "ABCDE" at width 3
// stays "ABCDE" here and becomes "ABC" there.
std::string PadRight(const std::string& text, int width, char ch) {
    std::string result = Cut(text, MaxPadded);
    size_t w = static_cast<size_t>(std::clamp(width, 0, static_cast<int>(MaxPadded)));
    if (result.size() < w) result.append(w - result.size(), ch);
    return result;
}

std::string PadLeft(const std::string& text, int width, char ch) {
    std::string result = Cut(text, MaxPadded);
    size_t w = static_cast<size_t>(std::clamp(width, 0, static_cast<int>(MaxPadded)));
    if (result.size() < w) return std::string(w - result.size(), ch) + result;
    return result.substr(0, w);
}

// Changes only a..z; the letters from 128 up that IsLetterChar accepts stay as they are.
std::string UpperCase(const std::string& text) {
    std::string result = text;
    for (char& c : result)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return result;
}

std::string LowerCase(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return text;
}

std::string ConcatLimited(const std::string& a, const std::string& b) {
    std::string result = Cut(a, MaxText);
    // The first text was cut to MaxText already, so the room left for the second cannot go below
    // zero.
    return result + Cut(b, MaxText - result.size());
}

std::string TrimText(const std::string& text) { return TrimmedField(text); }

int32_t StrToInt(const std::string& text) {
    size_t i = SkipBlanks(text, 0);
    bool negative = ScanSign(text, i);
    int64_t value = 0;
    size_t start = i;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        value = value * 10 + (text[i] - '0');
        // Checked after every digit, so the 64-bit value cannot overflow itself. The negative
        // limit is one higher, which admits -2147483648.
        if (value > (negative ? 2147483648LL : 2147483647LL)) {
            ValError = static_cast<int>(i) + 1;
            return 0;
        }
    }
    // Fails when there is no digit or something follows the number, even a blank: "12 " sets
    // ValError to 3.
    if (i == start || i < text.size()) {
        ValError = static_cast<int>(i) + 1;
        return 0;
    }
    ValError = 0;
    return static_cast<int32_t>(negative ? -value : value);
}

double StrToReal(const std::string& text) {
    size_t i = SkipBlanks(text, 0);
    size_t numberStart = i;
    bool negative = ScanSign(text, i);
    size_t mantissaStart = i;
    int whole = 0, fraction = 0, exponent = 0;
    i = ScanDigits(text, i, &whole);
    if (i < text.size() && text[i] == '.') i = ScanDigits(text, i + 1, &fraction);
    // Digits on one side of the point are enough: "5." and ".5" pass, "." does not.
    bool ok = whole + fraction > 0;
    if (ok && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t e = i + 1;
        ScanSign(text, e);
        i = ScanDigits(text, e, &exponent);
        ok = exponent > 0;
    }
    if (!ok || i < text.size()) {
        ValError = static_cast<int>(i) + 1;
        return 0.0;
    }
    double value = 0.0;
    // Starts behind the sign because from_chars takes no leading plus; the minus is applied at the
    // end. An exponent's sign is read here from the text.
    auto result = std::from_chars(text.data() + mantissaStart, text.data() + i, value);
    // The syntax was checked above, so what fails here is a value out of range, such as 1e999;
    // ValError then points to the start of the number.
    if (result.ec != std::errc()) {
        ValError = static_cast<int>(numberStart) + 1;
        return 0.0;
    }
    ValError = 0;
    return negative ? -value : value;
}

int ParseNumberField(const std::string& text, int pos, int len) {
    // pos counts from 1. A field that starts outside the text gives 0 and leaves ValError
    // untouched, as does the one-character case below.
    if (pos < 1 || len < 1 || static_cast<size_t>(pos) > text.size()) return 0;
    if (len == 1) {
        char c = text[static_cast<size_t>(pos) - 1];
        return c >= '1' && c <= '9' ? c - '0' : 0;
    }
    std::string t = text.substr(static_cast<size_t>(pos) - 1, static_cast<size_t>(len));
    // Must come before StrToInt, which would reject the letters.
    if (t == "FE") return 254;
    int32_t value = StrToInt(t);
    if (ValError == 0) return value;
    // Parses again what stood before the failing character: "12 " fails at 3, so "12" is read and
    // gives 12. With nothing before it the result is 0 and ValError stays set.
    return StrToInt(t.substr(0, static_cast<size_t>(ValError) - 1));
}

std::string HexByte(uint8_t b) {
    static const char Hex[] = "0123456789ABCDEF";
    return {Hex[b >> 4], Hex[b & 15]};
}

void WriteHexByte(uint8_t b) { WriteText(HexByte(b)); }

void WriteLeadingZero(int n) { WriteText((n < 10 ? "0" : "") + std::to_string(n)); }

bool TestBit(uint8_t b, int n) { return n >= 0 && n < 8 && (b & BitMasks[n]) != 0; }

void SetBit(uint8_t& b, int n) {
    if (n >= 0 && n < 8) b = static_cast<uint8_t>(b | BitMasks[n]);
}

uint8_t SelectNibble(uint8_t b, bool low) { return low ? b & 15 : (b / 16) & 15; }

uint8_t ByteSum(const uint8_t* bytes, int n, bool nonZero) {
    uint8_t sum = 0;
    for (int i = 0; i < n; ++i) sum = static_cast<uint8_t>(sum + bytes[i]);
    // The sum wraps at 256, so 200 and 100 give 44. With nonZero a sum of 0 is returned as 1, so 0
    // never comes back.
    return nonZero && sum == 0 ? 1 : sum;
}

// Returns digit values, not characters; DigitsToText makes them readable. Trailing half-bytes
// above 9 are dropped as filler: bytes 12 3F (hexadecimal) give 1, 2, 3.
std::string UnpackBcd(const std::string& bytes) {
    std::string digits;
    for (char c : Cut(bytes, MaxBcdBytes)) {
        uint8_t b = static_cast<uint8_t>(c);
        digits += static_cast<char>(b >> 4);
        digits += static_cast<char>(b & 15);
    }
    while (!digits.empty() && static_cast<uint8_t>(digits.back()) > 9) digits.pop_back();
    return digits;
}

std::string PackBcd(const std::string& digits, int n) {
    size_t count = static_cast<size_t>(std::clamp(n, 0, static_cast<int>(MaxBcdBytes)));
    std::string padded = digits;
    // Short input is filled with zeros on the left: 1, 2, 3 in two bytes becomes 01 23
    // (hexadecimal). Of longer input only the first 2 * count digits are used.
    if (padded.size() < 2 * count) padded.insert(0, 2 * count - padded.size(), '\0');
    std::string bytes;
    for (size_t k = 0; k < count; ++k) {
        uint8_t high = static_cast<uint8_t>(padded[2 * k]) & 15;
        uint8_t low = static_cast<uint8_t>(padded[2 * k + 1]) & 15;
        bytes += static_cast<char>(high << 4 | low);
    }
    return bytes;
}

std::string DigitsToText(const std::string& digits) {
    std::string text = Cut(digits, MaxDigits);
    for (char& c : text) c = static_cast<char>(c + 48);
    return text;
}

std::string TextToDigits(const std::string& text) {
    std::string digits = Cut(text, MaxDigits);
    for (char& c : digits) c = static_cast<char>(c - 48);
    return digits;
}

bool IsPrintableChar(uint8_t c) { return (c >= 32 && c <= 126) || c >= 128; }

bool IsLetterChar(uint8_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 128 && c <= 154) ||
           (c >= 160 && c <= 165) || c == 225;
}

bool IsAreaCode(int n) {
    int middle = (n / 10) % 10;
    // The middle digit of 0 or 1 is what keeps packed codes small: after the swap it leads, so the
    // result stays below 200 and fits a byte.
    return n >= 200 && n < 920 && (middle == 0 || middle == 1);
}

int PackAreaCode(int n) {
    if (n == 0) return 0;
    int m = n - 200;
    if (m < 0 || m > 999) return 0;
    // 412 less 200 is 212, which swaps to 122; UnpackAreaCode swaps it back and adds 200.
    return SwapFirstTwoDigits(m);
}

int UnpackAreaCode(int b) {
    if (b == 0) return 200;
    return SwapFirstTwoDigits(std::clamp(b, 0, 999)) + 200;
}

void ShowClock() {
    DosDateTime now = GetDateTime();
    // Cheap to call repeatedly: it draws only when the second has changed.
    if (now.Second == LastClockSecond) return;
    LastClockSecond = now.Second;
    // The cursor is read under the caller's region, so it is set again only after that region is
    // restored.
    int x = WhereX(), y = WhereY();
    Region saved = CurrentRegion();
    SetRegion(1, 1, ScreenCols, DisplayRows());
    TextAttr = DesktopAttr();
    if (now.Day != LastClockDay) {
        LastClockDay = now.Day;
        ShowClockDate(now);
    }
    ShowClockTime(now);
    SetRegion(saved.Left, saved.Top, saved.Right, saved.Bottom);
    GotoXY(x, y);
    // The attribute is not saved like the region and cursor: callers get BodyAttr, whatever was in
    // force before.
    TextAttr = BodyAttr();
}

// Makes the next ShowClock draw both date and time, as is needed once the clock line has been
// overwritten.
void ResetClock() {
    LastClockSecond = -1;
    LastClockDay = -1;
    ClockColonOn = true;
}
