// Forms: the field types and the four phases of one field.
#include "forms/form_fields.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "forms/picture_input.h"
#include "platform/screen_memory.h"
#include "screen/formatting.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/prompts.h"
#include "screen/windows.h"

// Turns the bytes of a form's value buffer into text, lets the user edit that text and writes it
// back. SetUpForm stores the tables, then FieldAction looks up one field, works out how many bytes
// its type occupies, checks them against ValueBufferSize and passes a Field to the function for
// that type. That function runs the requested phases in the order load, show, edit, store, with
// EditText carrying the text from one to the next. The position ValueX, ValueY must be set before
// a call that shows or edits.
FieldDef* FieldTable = nullptr;
uint8_t* ValueBuffer = nullptr;
// FieldAction measures against this size whatever buffer it is given, so a buffer passed there
// must be at least this long.
size_t ValueBufferSize = 0;
PageDef* PageTable = nullptr;
int FieldCount = 0;
int PageCount = 0;
int ScreenTotal = 0;
std::vector<std::string> PageTitles;
std::string FormName;
int ValueColumn = 1;
int CurrentPage = 1;
int ScreenStart = 1;
int ScreenOffset = 0;
int FieldOffset = 0;
int BodyLines = 19;

// One text shared by all fields. A store without a load or edit of the same field before it would
// write whatever the last field left here.
std::string EditText;
// Set when a load replaces a value that is out of range; nothing here sets it back.
bool RangeReset = false;
bool PromptsOn = true;
int ValueX = 1;
int ValueY = 1;
int FormWindow = 0;
int CurrentFormField = 0;

namespace {

// Handed out for an index outside the table, so callers can read a field without testing for null.
const FieldDef EmptyField{};
// The field table of the FieldAction call under way.
const FieldDef* ActionFields = nullptr;
const PageDef EmptyPage{};

// Where the status line's prompt starts, and the column its padding reaches.
const int PromptColumn = 40;
const int PromptPadEnd = 68;
// The header's insert indicator (window width 81 minus 24). Ins inside a
// Text field updates this same indicator: one written anywhere else on the
// header row would leave the header's own "Insert" stale beside it.
const int HeaderIndicatorColumn = 57;
// Values that end at column 77 start at 78 minus their length.
const int RightEdgeColumn = 78;
// In text mode the top bit of an attribute is blink; the rest, 0x70, is black on light grey.
const uint8_t BlinkingAttr = 0xF0;
const char* const UnsetDateTime = "01/01/80 12:00";

// The phases asked for, and the field being worked on.
struct Phases {
    // A caller may ask for any mix, but the type functions run them in this order.
    bool Load, Show, Edit, Store;
};

struct Field {
    const FieldDef& Def;
    uint8_t* V;     // the value's first byte (nullptr: the value lies outside the buffer)
    int Size;       // Size, kept within what the type can hold
    Phases P;
};

int Length(const std::string& text) { return static_cast<int>(text.size()); }
std::string Dec(int n) { return IntToText(n); }
std::string TwoDigits(int n) {
    // Pads a single digit but cuts nothing: 5 becomes "05", 128 stays "128".
    std::string t = IntToText(n);
    return t.size() == 1 ? "0" + t : t;
}
std::string Cut(const std::string& text, int n) {
    // A negative n gives an empty text and a large one the whole text.
    return text.substr(0, static_cast<size_t>(std::clamp(n, 0, Length(text))));
}
std::string Repeat(char c, int n) { return std::string(static_cast<size_t>(std::max(n, 0)), c); }
// The integer value of len characters from position pos (1-based); 0 beyond the text.
int Chars(const std::string& text, int pos, int len) {
    // Without this test substr would throw for a position well past the end.
    if (pos > Length(text)) return 0;
    return StrToInt(text.substr(static_cast<size_t>(pos - 1), static_cast<size_t>(len)));
}
int DigitOf(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }
// Values outside a byte stop at its ends, so 300 is stored as 255 instead of wrapping to 44.
uint8_t ByteOf(int n) { return static_cast<uint8_t>(std::clamp(n, 0, 255)); }
// The low byte comes first: 0x2C, 0x01 is 300.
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
    // Nibbles above 9 become characters after '9', which is how the loop below spots filler: 0x12,
    // 0x3F gives "123?" and then "123".
    for (int i = 0; i < 2 * n; ++i) t.push_back(static_cast<char>('0' + Nibble(p, i)));
    while (!t.empty() && t.back() > '9') t.pop_back();
    return t;
}
// Pack nibble values into n bytes, padded in front with zero digits.
void PackNibbles(uint8_t* p, std::vector<int> nibbles, int n) {
    // Cutting must come before padding, since the unsigned subtraction would wrap for a longer
    // list. Three nibbles 1, 2, 3 in two bytes become 0x01, 0x23.
    if (static_cast<int>(nibbles.size()) > 2 * n) nibbles.resize(static_cast<size_t>(2 * n));
    nibbles.insert(nibbles.begin(), static_cast<size_t>(2 * n) - nibbles.size(), 0);
    for (int b = 0; b < n; ++b)
        p[b] = static_cast<uint8_t>(((nibbles[2 * b] & 15) << 4) | (nibbles[2 * b + 1] & 15));
}
void PackDigits(uint8_t* p, const std::string& text, int n) {
    std::vector<int> nibbles;
    // A character that is not a digit is packed as 0, so callers take out separators first.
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
    // On false the caller's && skips the input; the read-only notice has then been shown and a key
    // read.
    if (!CheckReadOnly()) return false;
    ShowPrompt(prompt);
    return true;
}

// Corrects the buffer itself, so even a call that only loads and shows can change the caller's
// data.
void Mark(uint8_t& byte, uint8_t value) {
    byte = value;
    RangeReset = true;
}

// ---- numbers -----------------------------------------------------------------

void NumberField(Field& f, int low) {
    if (f.P.Load) {
        // Def.Size is the highest value allowed: with 50, a stored 60 becomes 0. The lower limit
        // is applied by the input alone, so a stored 0 is kept even when low is 1.
        if (f.V[0] > f.Def.Size) Mark(f.V[0], 0);
        EditText = Dec(f.V[0]);
    }
    if (f.P.Show) ShowValue(EditText);
    if (f.P.Edit && BeginEdit(Dec(low) + "-" + Dec(f.Def.Size)))
        RangeInput(EditText, EditText, ValueX, ValueY, 0, Dec(low), Dec(f.Def.Size), false);
    if (f.P.Store) f.V[0] = ByteOf(StrToInt(EditText));
}

void NumberWordField(Field& f) {
    if (f.P.Load) {
        // The correction must come before the text is made, so that the screen shows what the
        // buffer now holds.
        if (ReadWord(f.V) > f.Def.Size) {
            WriteWord(f.V, 0);
            RangeReset = true;
        }
        EditText = Dec(static_cast<int16_t>(ReadWord(f.V)));
    }
    if (f.P.Show) ShowValue(EditText);
    if (f.P.Edit && BeginEdit("0-" + Dec(f.Def.Size)))
        RangeInput(EditText, EditText, ValueX, ValueY, 0, "0", Dec(f.Def.Size), false);
    if (f.P.Store) WriteWord(f.V, static_cast<uint16_t>(StrToInt(EditText)));
}

void Weight20Field(Field& f) {
    // The word holds twentieths of what is shown: 100 appears as 5, and a remainder is dropped.
    if (f.P.Load) EditText = Dec(ReadWord(f.V) / 20);
    if (f.P.Show) ShowValue(EditText);
    if (f.P.Edit && BeginEdit("0-200")) RangeInput(EditText, EditText, ValueX, ValueY, 0, "0", "200", false);
    // 3276 is the largest value whose twentyfold, 65520, still fits in a word.
    if (f.P.Store) WriteWord(f.V, static_cast<uint16_t>(std::clamp(StrToInt(EditText), 0, 3276) * 20));
}

void HourField(Field& f) {
    if (f.P.Load) EditText = TwoDigits(f.V[0]);
    // The ":00" is for display; EditText keeps the hour alone, as the input and the store need it.
    if (f.P.Show) ShowValue(EditText + ":00");
    if (f.P.Edit) {
        // Tests the field's own flag instead of going through BeginEdit, so FieldChanged is not
        // cleared here.
        if (f.Def.Flags & FieldReadOnly) {
            ShowPrompt("Read-Only Field");
            GotoXY(ValueX, ValueY);
            ReadKeyEx();
        } else {
            ShowPrompt("00-" + Dec(f.Def.Size));
            RangeInput(EditText, EditText, ValueX, ValueY, 0, "0", Dec(f.Def.Size), true);
        }
    }
    if (f.P.Store) f.V[0] = ByteOf(StrToInt(EditText));
}

// ---- money and amounts -----------------------------------------------------------

void MoneyField(Field& f, bool capped) {
    if (f.P.Load) {
        // In the capped kind 255 stands for the top amount and 200 to 254 have no meaning; they
        // become 1, and DataChanged makes the correction count as a change.
        if (capped && f.V[0] >= 200 && f.V[0] <= 254) {
            Mark(f.V[0], 1);
            DataChanged = true;
        }
        if (capped && f.V[0] == 255)
            EditText = "9.95";
        else
            EditText = Dec(f.V[0] / 20) + "." + TwoDigits((f.V[0] % 20) * 5);
    }
    // The dollar sign sits one column to the left, so the amount itself starts where the input
    // does.
    if (f.P.Show) PutText(ValueX - 1, ValueY, "$" + EditText);
    if (f.P.Edit && BeginEdit("0.00-9.95")) MoneyInput(EditText, EditText, ValueX, ValueY, 0, "9.95");
    if (f.P.Store) {
        // The capped kind writes its top amount as 255, where the plain kind stores 9.95 as 199.
        if (capped && EditText == "9.95")
            f.V[0] = 255;
        else
            f.V[0] = ByteOf(static_cast<int>(std::lround(StrToReal(EditText) * 20)));
    }
}

void AmountField(Field& f) {
    if (f.P.Load) {
        EditText = UnpackedDigits(f.V, 3);
        // The point is not stored; it belongs after the fourth digit: 0x01, 0x23, 0x45 gives
        // "0123.45". The minimum keeps insert within a text shortened by filler nibbles.
        EditText.insert(static_cast<size_t>(std::min(4, Length(EditText))), ".");
    }
    if (f.P.Show) ShowValue(EditText);
    if (f.P.Edit && BeginEdit("0000.00-9999.99"))
        AmountInput(EditText, EditText, ValueX, ValueY, 0, "9999.99");
    if (f.P.Store) PackDigits(f.V, WithoutChar(EditText, '.'), 3);
}

// ---- digit strings -----------------------------------------------------------

// Digits, DialDigits, FixedDigits and the checked kinds: a count byte, then
// Size digit bytes (11 "*" and 12 "#" for dial digits), then, when checked,
// the check byte.
void DigitsField(Field& f, bool dial, bool noDelete, bool checked) {
    const int size = f.Size;
    if (f.P.Load) {
        // The count steers the loop below, so a count beyond the field's size is set to 0 before
        // it is used.
        if (f.V[0] > size) Mark(f.V[0], 0);
        EditText.clear();
        for (int i = 1; i <= f.V[0]; ++i) {
            uint8_t d = f.V[i];
            EditText.push_back(dial && d == 11 ? '*' : dial && d == 12 ? '#' : static_cast<char>('0' + d));
        }
    }
    // Padding to full width wipes out what a longer value left on the screen.
    if (f.P.Show) ShowValue(PadRight(EditText, size));
    if (f.P.Edit && BeginEdit("Up to " + Dec(size) + (dial ? " digit(s) 0-9,*,#" : " digit(s) 0-9")))
        PictureInput(EditText, EditText, Repeat(dial ? '#' : '9', size), ValueX, ValueY, 0, noDelete, false);
    if (f.P.Store) {
        std::string t = Cut(EditText, size);
        f.V[0] = static_cast<uint8_t>(t.size());
        // Unused places are set to 0: "12" in a field of size 4 is stored as 2, 1, 2, 0, 0.
        for (int i = 1; i <= size; ++i) {
            uint8_t d = 0;
            if (i <= Length(t)) {
                char c = t[static_cast<size_t>(i - 1)];
                d = dial && c == '*' ? 11 : dial && c == '#' ? 12 : static_cast<uint8_t>(c - '0');
            }
            f.V[i] = d;
        }
        // Computed last, over the count and all digit places, so it must follow every change to
        // them; for size 4 it lands at offset 5.
        if (checked) f.V[size + 1] = CheckByte(f.V, size + 1);
    }
}

void DigitArrayField(Field& f) {
    if (f.P.Load) {
        EditText.clear();
        // There is no count byte: the field has exactly Size digits, each stored as its value.
        for (int i = 0; i < f.Size; ++i) EditText.push_back(static_cast<char>('0' + f.V[i]));
    }
    if (f.P.Show) ShowValue(EditText);
    if (f.P.Edit && BeginEdit(Dec(f.Size) + " digit(s) 0-9"))
        PictureInput(EditText, EditText, Repeat('9', f.Size), ValueX, ValueY, 0, true, false);
    if (f.P.Store)
        for (int i = 0; i < f.Size; ++i)
            f.V[i] = i < Length(EditText) ? static_cast<uint8_t>(EditText[static_cast<size_t>(i)] - '0') : 0;
}

void BlankDigitsField(Field& f) {
    if (f.P.Load) {
        EditText.clear();
        for (int i = 0; i < f.Size; ++i) {
            // A byte holds 0 to 9, or 32 for an empty place; anything else becomes 32.
            if (f.V[i] > 9 && f.V[i] != 32) Mark(f.V[i], 32);
            EditText.push_back(f.V[i] == 32 ? ' ' : static_cast<char>('0' + f.V[i]));
        }
        EditText = TrimText(EditText);
    }
    if (f.P.Show) ShowValue(EditText);
    if (f.P.Edit && BeginEdit("Up to " + Dec(f.Size) + " digit(s) 0-9"))
        PictureInput(EditText, EditText, Repeat('9', f.Size), ValueX, ValueY, 0, false, false);
    if (f.P.Store)
        for (int i = 0; i < f.Size; ++i) {
            // Places past the end of the text are written as blanks, so "57" in three bytes is 5,
            // 7, 32.
            char c = i < Length(EditText) ? EditText[static_cast<size_t>(i)] : ' ';
            f.V[i] = c == ' ' ? 32 : static_cast<uint8_t>(c - '0');
        }
}

// DigitChars, Exchange and KeypadChars: up to Size characters, NUL-terminated.
enum class CharsKind { Digits, Exchange, Keypad };

void DigitCharsField(Field& f, CharsKind kind) {
    const int size = f.Size;
    // Keypad texts are placed so that a full one ends at column 77: size 16 starts at column 62.
    const int column = kind == CharsKind::Keypad ? RightEdgeColumn - size : ValueX;
    if (f.P.Load) {
        // The search covers the Size characters only; without a NUL among them the text is taken
        // at full length.
        const uint8_t* end = static_cast<const uint8_t*>(std::memchr(f.V, 0, static_cast<size_t>(size)));
        EditText = Chars(f.V, end ? static_cast<int>(end - f.V) : size);
    }
    if (f.P.Show) PutText(column, ValueY, kind == CharsKind::Exchange ? EditText : PadRight(EditText, size));
    if (f.P.Edit) {
        // The kind is tested before BeginEdit, so that only one prompt appears and a read-only
        // field waits for only one key.
        if (kind == CharsKind::Digits && BeginEdit("Up to " + Dec(size) + " digit(s) 0-9"))
            PictureInput(EditText, EditText, Repeat('9', size), ValueX, ValueY, 0, false, false);
        if (kind == CharsKind::Exchange && BeginEdit("Enter an Exchange Number"))
            ExchangeInput(EditText, EditText, ValueX, ValueY, 0);
        if (kind == CharsKind::Keypad && BeginEdit("Up to " + Dec(size) + " digit(s) 0-9,A-D")) {
            PictureInput(EditText, EditText, Repeat('D', size), column, ValueY, 0, false, false);
        }
    }
    if (f.P.Store) {
        std::string t = Cut(EditText, size);
        // Clears one byte more than the text can fill, which leaves a NUL after even the longest
        // text.
        std::memset(f.V, 0, static_cast<size_t>(size) + 1);
        std::memcpy(f.V, t.data(), t.size());
    }
}

void CountedDigitCharsField(Field& f) {
    const int size = f.Size;
    if (f.P.Load) {
        if (f.V[0] > size) Mark(f.V[0], 0);
        // Unlike the Digits kinds, this one stores characters: a 5 is the byte '5', not the value
        // 5.
        EditText = Chars(f.V + 1, f.V[0]);
    }
    if (f.P.Show) ShowValue(EditText);
    if (f.P.Edit && BeginEdit("Up to " + Dec(size) + " digit(s) 0-9"))
        PictureInput(EditText, EditText, Repeat('9', size), ValueX, ValueY, 0, false, false);
    if (f.P.Store) {
        std::string t = Cut(EditText, size);
        // The rest is zeroed because the check byte also covers the unused places; old characters
        // there would change it.
        std::memset(f.V, 0, static_cast<size_t>(size) + 1);
        f.V[0] = static_cast<uint8_t>(t.size());
        std::memcpy(f.V + 1, t.data(), t.size());
        f.V[size + 1] = CheckByte(f.V, size + 1);
    }
}

void MacroCodesField(Field& f) {
    if (f.P.Load) {
        EditText.clear();
        for (int i = 0; i < f.Size; ++i) {
            if (f.V[i] > 99) Mark(f.V[i], 0);
            // Each code becomes two digits with a blank between codes: 5, 12, 99 reads "05 12 99".
            EditText += (i > 0 ? " " : "") + TwoDigits(f.V[i]);
        }
    }
    // Worked out outside the phases because show and edit both need it. Three codes take 8
    // characters and start at column 70, ending at column 77.
    const int column = RightEdgeColumn - Length(EditText);
    if (f.P.Show) PutText(column, ValueY, EditText);
    if (f.P.Edit && BeginEdit("Up to " + Dec(f.Size) + " Macro Codes")) {
        std::string mask;
        // Each code takes three characters except the last, hence the + 1: 8 characters give (8 +
        // 1) / 3 = 3 groups, and the blank after the last group is cut off.
        for (int i = 0; i < (Length(EditText) + 1) / 3; ++i) mask += "99 ";
        while (!mask.empty() && mask.back() == ' ') mask.pop_back();
        PictureInput(EditText, EditText, mask, column, ValueY, 0, true, false);
    }
    if (f.P.Store)
        for (int i = 1; i <= f.Size; ++i) f.V[i - 1] = ByteOf(Chars(EditText, 3 * i - 2, 2));
}

void BcdDigitsField(Field& f) {
    const int places = 2 * f.Size;
    if (f.P.Load) {
        EditText.clear();
        for (int i = 0; i < places; ++i) {
            int d = Nibble(f.V, i);
            // Nibble 15 ends the number and 13 is a blank within it.
            if (d == 15) break;
            EditText.push_back(d == 13 ? ' ' : static_cast<char>('0' + d));
        }
    }
    if (f.P.Show) ShowValue(EditText);
    if (f.P.Edit && BeginEdit("Up to " + Dec(places) + " digit(s) 0-9"))
        PictureInput(EditText, EditText, Repeat('9', places), ValueX, ValueY, 0, false, false);
    if (f.P.Store) {
        std::vector<int> nibbles;
        for (char c : Cut(EditText, places)) nibbles.push_back(c == ' ' ? 13 : DigitOf(c));
        // Filling up with end marks also keeps PackNibbles from padding in front: "123" in two
        // bytes becomes 0x12, 0x3F.
        nibbles.resize(static_cast<size_t>(places), 15);
        PackNibbles(f.V, nibbles, f.Size);
    }
}

// ---- texts ---------------------------------------------------------------------

// FilePath and Text: a counted string of at most Size characters.
void CountedTextField(Field& f, bool path) {
    const int size = f.Size;
    if (f.P.Load) {
        // A length byte beyond the field's size would make the next line read past the value.
        if (f.V[0] > size) Mark(f.V[0], 0);
        EditText = Chars(f.V + 1, f.V[0]);
    }
    if (f.P.Show) ShowValue(EditText);
    if (f.P.Edit) {
        if (path && BeginEdit("File Path"))
            PathInput(EditText, EditText, size, ValueX, ValueY, 0, true);
        if (!path && BeginEdit("Text"))
            PictureInput(EditText, EditText, Repeat('*', size), ValueX, ValueY, HeaderIndicatorColumn,
                         false, false);
    }
    if (f.P.Store) {
        std::string t = Cut(EditText, size);
        // Bytes after the text are zeroed, so nothing of a longer earlier text stays behind.
        std::memset(f.V, 0, static_cast<size_t>(size) + 1);
        f.V[0] = static_cast<uint8_t>(t.size());
        std::memcpy(f.V + 1, t.data(), t.size());
    }
}

void PaddedTextField(Field& f) {
    // No count and no terminator: all Size bytes are taken, and a text may fill every one of them.
    if (f.P.Load) EditText = Chars(f.V, f.Size);
    if (f.P.Show) ShowValue(EditText);
    if (f.P.Edit && BeginEdit("Text"))
        PictureInput(EditText, EditText, Repeat('*', f.Size), ValueX, ValueY, 0, false, false);
    if (f.P.Store) {
        std::string t = Cut(EditText, f.Size);
        std::memset(f.V, 0, static_cast<size_t>(f.Size));
        std::memcpy(f.V, t.data(), t.size());
    }
}

// AlnumName, AnyName, FileName and TerminatedText: blank-padded characters.
void NameField(Field& f, char maskChar, const std::string& prompt, bool terminated) {
    const int size = f.Size;
    if (f.P.Load) {
        int n = size;
        if (terminated) {
            // Looks one byte past the characters, where the store puts its terminator.
            const uint8_t* end = static_cast<const uint8_t*>(std::memchr(f.V, 0, static_cast<size_t>(size) + 1));
            n = end ? static_cast<int>(end - f.V) : size + 1;
        }
        EditText = TrimText(Chars(f.V, n));
    }
    if (f.P.Show) ShowValue(EditText);
    if (f.P.Edit && BeginEdit(prompt))
        PictureInput(EditText, EditText, Repeat(maskChar, size), ValueX, ValueY, 0, false, false);
    if (f.P.Store) {
        std::string t = Cut(EditText, size);
        // Blanks go in first and the text over them: "ABC" in 8 places is stored with five blanks
        // after it, then a 0 if the type is terminated.
        std::memset(f.V, ' ', static_cast<size_t>(size));
        std::memcpy(f.V, t.data(), t.size());
        if (terminated) f.V[size] = 0;
    }
}

void AreaCodeTextField(Field& f) {
    const int size = f.Size;
    if (f.P.Load) {
        // A count above 3 cannot belong to an area code, so those bytes are not read as text.
        EditText = f.V[0] <= 3 ? Chars(f.V + 1, f.V[0]) : std::string("?");
        if (!EditText.empty() && !IsAreaCode(StrToInt(EditText))) {
            // A text that is no area code is removed whole, count and digits; an empty one is left
            // alone. UsableSize keeps Size at 3 or more, so four bytes are there.
            std::memset(f.V, 0, 4);
            RangeReset = true;
            EditText.clear();
        }
    }
    if (f.P.Show) ShowValue(PadRight(EditText, 3));
    if (f.P.Edit && BeginEdit("Enter an NPA")) AreaCodeInput(EditText, EditText, ValueX, ValueY, 0);
    if (f.P.Store) {
        std::string t = Cut(EditText, 3);
        std::memset(f.V, 0, static_cast<size_t>(size) + 1);
        f.V[0] = static_cast<uint8_t>(t.size());
        std::memcpy(f.V + 1, t.data(), t.size());
    }
}

void AreaCodeField(Field& f) {
    if (f.P.Load) {
        if (!IsAreaCode(UnpackAreaCode(f.V[0]))) Mark(f.V[0], 0);
        // Unpacked again from the buffer, because the line before may have replaced the byte.
        EditText = Dec(UnpackAreaCode(f.V[0]));
    }
    if (f.P.Show) ShowValue(PadRight(EditText, 3));
    if (f.P.Edit && BeginEdit("Enter an NPA")) AreaCodeInput(EditText, EditText, ValueX, ValueY, 0);
    if (f.P.Store) f.V[0] = ByteOf(PackAreaCode(StrToInt(EditText)));
}

// ---- choices -------------------------------------------------------------------

void YesNoField(Field& f) {
    // Here Size is a bit number from 0 to 7, not a length. The store changes that bit alone, so
    // several such fields can share one byte.
    const int bit = f.Size;
    // The blank after NO wipes out the last letter of a YES shown before.
    if (f.P.Load) EditText = TestBit(f.V[0], bit) ? "YES" : "NO ";
    if (f.P.Show) ShowValue(EditText);
    if (f.P.Edit && BeginEdit("Press <Space> to Toggle")) {
        uint8_t choice = TestBit(f.V[0], bit) ? 1 : 0;
        ChoiceInput(choice, "NO ", "YES", "", "", "", ValueX, ValueY, false, true);
        EditText = choice == 1 ? "YES" : "NO ";
    }
    if (f.P.Store) {
        if (TrimText(EditText) == "NO")
            f.V[0] = static_cast<uint8_t>(f.V[0] & ~BitMasks[bit]);
        else
            SetBit(f.V[0], bit);
    }
}

// The position in the table is the value stored. The texts have equal length so that each covers
// the one shown before it.
const char* const DialPatternTexts[4] = {"7 digits   ", "1+7 digits ", "10 digits  ", "1+10 digits"};

void DialPatternField(Field& f) {
    if (f.P.Load) EditText = f.V[0] <= 3 ? DialPatternTexts[f.V[0]] : "Invalid    ";
    if (f.P.Show) ShowValue(EditText);
    if (f.P.Edit && BeginEdit("Press <Space> to Toggle")) {
        uint8_t choice = f.V[0];
        ChoiceInput(choice, "7 Digits   ", "1+7 Digits ", "10 Digits  ", "1+10 Digits", "", ValueX,
                    ValueY, false, true);
        // A choice above 3 would read past the table, so it is held to the last entry.
        EditText = DialPatternTexts[std::min<int>(choice, 3)];
    }
    if (f.P.Store) {
        std::string t = TrimText(EditText);
        for (int i = 0; i < 4; ++i)
            if (t == TrimText(DialPatternTexts[i])) {
                f.V[0] = static_cast<uint8_t>(i);
                return;
            }
        // Reached when the text matches no pattern, for instance the "Invalid" shown for a byte
        // above 3; the byte then keeps its value.
        PressAnyKey("Unknown dialing pattern");
    }
}

const char* const RoutingTexts[4] = {"LEC  (0)", "OSP  (1)", "PAOF (2)", "PAOF (3)"};

void RoutingField(Field& f) {
    const int bit = f.Size;
    // The value is two bits wide and starts at bit Size, which UsableSize holds to 6 so that both
    // bits lie within the byte.
    const int value = (f.V[0] >> bit) & 3;
    if (f.P.Load) EditText = RoutingTexts[value];
    if (f.P.Show) ShowValue(EditText);
    if (f.P.Edit && BeginEdit("Press <Space> to Select Routing")) {
        uint8_t choice = static_cast<uint8_t>(value);
        // The input is given the first three texts; a stored 3 still has a text of its own to
        // show.
        ChoiceInput(choice, RoutingTexts[0], RoutingTexts[1], RoutingTexts[2], "", "", ValueX, ValueY,
                    false, true);
        EditText = RoutingTexts[std::min<int>(choice, 3)];
    }
    if (f.P.Store) {
        for (int i = 0; i < 4; ++i)
            if (EditText == RoutingTexts[i]) {
                // Clears the two bits, then sets the new value: with bit 2, choosing 1 in 0xF3
                // gives 0xF7 and leaves the other six bits alone.
                f.V[0] = static_cast<uint8_t>((f.V[0] & ~(3 << bit)) | (i << bit));
                return;
            }
        PressAnyKey("Unknown Routing");
    }
}

// ---- times and dates -----------------------------------------------------------

void HalfHourField(Field& f) {
    if (f.P.Load)
        EditText = std::string{static_cast<char>('0' + f.V[0]), static_cast<char>('0' + f.V[1]), ':',
                               static_cast<char>('0' + f.V[2]), static_cast<char>('0' + f.V[3])};
    if (f.P.Show) ShowValue(EditText);
    if (f.P.Edit && BeginEdit("00:00 - 23:30 (1/2 Hrs Only)")) HalfHourInput(EditText, EditText, ValueX, ValueY, 0);
    if (f.P.Store) {
        // The digits' places in the text; place 2 is the colon and is skipped.
        const int at[4] = {0, 1, 3, 4};
        for (int i = 0; i < 4; ++i)
            f.V[i] = at[i] < Length(EditText) ? static_cast<uint8_t>(DigitOf(EditText[static_cast<size_t>(at[i])])) : 0;
    }
}

void DateTimeField(Field& f) {
    // stored: year, month, day, hour, minute
    if (f.P.Load)
        EditText = TwoDigits(f.V[1]) + "/" + TwoDigits(f.V[2]) + "/" + TwoDigits(f.V[0]) + " " +
                   TwoDigits(f.V[3]) + ":" + TwoDigits(f.V[4]);
    if (f.P.Show) {
        uint8_t saved = TextAttr;
        // This exact text marks a date that still has to be set, and it blinks until it is
        // changed.
        if (EditText == UnsetDateTime) TextAttr = BlinkingAttr;
        ShowValue(EditText);
        TextAttr = saved;
    }
    if (f.P.Edit && BeginEdit("Date and Time")) DateTimeInput(EditText, EditText, ValueX, ValueY, 0);
    if (f.P.Store) {
        // Each part starts three characters after the one before, and the year goes back to byte
        // 0.
        f.V[1] = ByteOf(Chars(EditText, 1, 2));
        f.V[2] = ByteOf(Chars(EditText, 4, 2));
        f.V[0] = ByteOf(Chars(EditText, 7, 2));
        f.V[3] = ByteOf(Chars(EditText, 10, 2));
        f.V[4] = ByteOf(Chars(EditText, 13, 2));
    }
}

void BcdTimeField(Field& f) {
    if (f.P.Load) {
        EditText.clear();
        // Two or three packed bytes: the hexadecimal form of such a byte is its two decimal
        // digits, so 0x23 reads "23".
        for (int i = 0; i < f.Size; ++i) EditText += (i > 0 ? ":" : "") + HexByte(f.V[i]);
    }
    if (f.P.Show) ShowValue(EditText);
    if (f.P.Edit && BeginEdit(f.Size == 2 ? "00:00 - 23:59" : "00:00:00 - 23:59:59"))
        TimeInput(EditText, EditText, ValueX, ValueY, 0);
    // With the colons gone, "23:59" packs into 0x23, 0x59.
    if (f.P.Store) PackDigits(f.V, WithoutChar(EditText, ':'), f.Size);
}

void ClockTimeField(Field& f) {
    // These bytes are plain numbers, unlike those of BcdTime: 23 hours is 0x17 here and 0x23
    // there.
    if (f.P.Load) EditText = TwoDigits(f.V[0]) + ":" + TwoDigits(f.V[1]) + ":" + TwoDigits(f.V[2]);
    if (f.P.Show) ShowValue(EditText);
    if (f.P.Edit && BeginEdit("00:00:00 - 23:59:59")) TimeInput(EditText, EditText, ValueX, ValueY, 0);
    if (f.P.Store)
        for (int i = 0; i < 3; ++i) f.V[i] = ByteOf(Chars(EditText, 3 * i + 1, 2));
}

void MonthDayField(Field& f) {
    if (f.P.Load) EditText = HexByte(f.V[0]) + "/" + HexByte(f.V[1]);
    if (f.P.Show) ShowValue(EditText);
    if (f.P.Edit && BeginEdit("01/01 - 12/31")) MonthDayInput(EditText, EditText, ValueX, ValueY, 0);
    // Packed decimal, month first: "12/31" becomes 0x12, 0x31.
    if (f.P.Store) PackDigits(f.V, WithoutChar(EditText, '/'), 2);
}

void BcdHourMinuteField(Field& f) {
    if (f.P.Load) {
        EditText = UnpackedDigits(f.V, 2);
        // Filler at the end has been dropped, so the text may have fewer than two digits; the
        // minimum keeps insert within it. 0x09, 0x30 reads "09:30".
        EditText.insert(static_cast<size_t>(std::min(2, Length(EditText))), ":");
    }
    if (f.P.Show) ShowValue(EditText);
    if (f.P.Edit && BeginEdit("00:00 - 23:59")) TimeInput(EditText, EditText, ValueX, ValueY, 0);
    if (f.P.Store) PackDigits(f.V, WithoutChar(EditText, ':'), 2);
}

// ---- the table of types ----------------------------------------------------------

// Size as the type can hold it (texts pass through the 60-character
// EditText, paths at most 40, bit numbers within their byte).
int UsableSize(uint16_t type, int size) {
    // The result also sets how many bytes StorageBytes counts, so a limit changed here moves the
    // end of the value. The number types are limited too, but they read their highest value from
    // Def.Size.
    switch (type) {
        case FieldTypes::YesNo: return std::min(size, 7);
        case FieldTypes::Routing: return std::min(size, 6);
        case FieldTypes::FilePath: return std::min(size, 40);
        // Twenty codes make 20 * 3 - 1 = 59 characters, the most that fits in 60.
        case FieldTypes::MacroCodes: return std::min(size, 20);
        // Sixteen bytes hold 32 digits.
        case FieldTypes::BcdDigits: return std::min(size, 16);
        // Raises as well as limits: two bytes are hours and minutes, three add seconds.
        case FieldTypes::BcdTime: return std::clamp(size, 2, 3);
        case FieldTypes::AreaCodeText: return std::clamp(size, 3, EditTextLength);
        default: return std::min(size, EditTextLength);
    }
}

// Bytes the value occupies from ValueOffset; -1 for a code without meaning.
int StorageBytes(uint16_t type, int s) {
    // FieldAction relies on this figure to keep a value inside the buffer, so it must cover every
    // byte the type's function touches. A new type needs an entry both here and in RunType.
    switch (type) {
        case FieldTypes::Number: case FieldTypes::Money: case FieldTypes::AreaCode:
        case FieldTypes::YesNo: case FieldTypes::Hour: case FieldTypes::MoneyCapped:
        case FieldTypes::NumberFrom1: case FieldTypes::DialPattern: case FieldTypes::Routing:
            return 1;
        case FieldTypes::Weight20: case FieldTypes::NumberWord: case FieldTypes::MonthDay:
        case FieldTypes::BcdHourMinute:
            return 2;
        case FieldTypes::Amount: case FieldTypes::ClockTime: return 3;
        case FieldTypes::HalfHour: return 4;
        case FieldTypes::DateTime: return 5;
        case FieldTypes::FileName: return 8;
        case FieldTypes::Caption: return 0;
        case FieldTypes::MacroCodes: case FieldTypes::DigitArray: case FieldTypes::PaddedText:
        case FieldTypes::BlankDigits: case FieldTypes::AlnumName: case FieldTypes::AnyName:
        case FieldTypes::BcdTime: case FieldTypes::BcdDigits:
            return s;
        case FieldTypes::Digits: case FieldTypes::DialDigits: case FieldTypes::FixedDigits:
        case FieldTypes::FilePath: case FieldTypes::Text: case FieldTypes::DigitChars:
        case FieldTypes::AreaCodeText: case FieldTypes::Exchange: case FieldTypes::KeypadChars:
        case FieldTypes::TerminatedText:
            // The extra byte is a count in front or a terminator behind.
            return s + 1;
        case FieldTypes::CheckedDigits: case FieldTypes::CheckedFixedDigits:
        case FieldTypes::CountedDigitChars:
            // One byte for the count and one for the check byte.
            return s + 2;
        default: return -1;
    }
}

void RunType(Field& f) {
    // Several types share a function and differ in its flags alone. FileName is missing because
    // FieldAction sends it to RunFileName.
    switch (f.Def.FieldType) {
        case FieldTypes::Number: NumberField(f, 0); break;
        case FieldTypes::NumberFrom1: NumberField(f, 1); break;
        case FieldTypes::NumberWord: NumberWordField(f); break;
        case FieldTypes::Weight20: Weight20Field(f); break;
        case FieldTypes::Hour: HourField(f); break;
        case FieldTypes::Money: MoneyField(f, false); break;
        case FieldTypes::MoneyCapped: MoneyField(f, true); break;
        case FieldTypes::Amount: AmountField(f); break;
        case FieldTypes::Digits: DigitsField(f, false, false, false); break;
        case FieldTypes::DialDigits: DigitsField(f, true, false, false); break;
        case FieldTypes::FixedDigits: DigitsField(f, false, true, false); break;
        case FieldTypes::CheckedDigits: DigitsField(f, false, false, true); break;
        case FieldTypes::CheckedFixedDigits: DigitsField(f, false, true, true); break;
        case FieldTypes::DigitArray: DigitArrayField(f); break;
        case FieldTypes::BlankDigits: BlankDigitsField(f); break;
        case FieldTypes::DigitChars: DigitCharsField(f, CharsKind::Digits); break;
        case FieldTypes::Exchange: DigitCharsField(f, CharsKind::Exchange); break;
        case FieldTypes::KeypadChars: DigitCharsField(f, CharsKind::Keypad); break;
        case FieldTypes::CountedDigitChars: CountedDigitCharsField(f); break;
        case FieldTypes::MacroCodes: MacroCodesField(f); break;
        case FieldTypes::BcdDigits: BcdDigitsField(f); break;
        case FieldTypes::FilePath: CountedTextField(f, true); break;
        case FieldTypes::Text: CountedTextField(f, false); break;
        case FieldTypes::PaddedText: PaddedTextField(f); break;
        case FieldTypes::AlnumName: NameField(f, 'a', "Text", false); break;
        case FieldTypes::AnyName: NameField(f, '*', "Text", false); break;
        case FieldTypes::TerminatedText: NameField(f, '*', "Text", true); break;
        case FieldTypes::AreaCode: AreaCodeField(f); break;
        case FieldTypes::AreaCodeText: AreaCodeTextField(f); break;
        case FieldTypes::YesNo: YesNoField(f); break;
        case FieldTypes::DialPattern: DialPatternField(f); break;
        case FieldTypes::Routing: RoutingField(f); break;
        case FieldTypes::HalfHour: HalfHourField(f); break;
        case FieldTypes::DateTime: DateTimeField(f); break;
        case FieldTypes::BcdTime: BcdTimeField(f); break;
        case FieldTypes::ClockTime: ClockTimeField(f); break;
        case FieldTypes::MonthDay: MonthDayField(f); break;
        case FieldTypes::BcdHourMinute: BcdHourMinuteField(f); break;
        case FieldTypes::Caption:
            if (f.P.Load) EditText.clear();
            break;
    }
}

// FileName keeps its own 8 characters and prompt.
void RunFileName(Field& f) {
    // Matches the 8 bytes that FieldAction has checked, whatever Size the definition gives.
    f.Size = 8;
    NameField(f, 'a', "Filename  F5=Files", false);
}

// A field whose value would lie beyond the end of the value buffer: it shows
// nothing and is treated as read-only; nothing is read or written.
void UnreachableField(const Phases& p) {
    if (p.Load) EditText.clear();
    if (p.Edit) {
        FieldChanged = false;
        ShowPrompt("Read-Only Field");
        GotoXY(ValueX, ValueY);
        // A key is still read, so that the editor has one to act on and the user can move off the
        // field.
        ReadKeyEx();
    }
}

}  // namespace

void SetUpForm(const FormSetup& form) {
    // The tables and the value buffer are kept as pointers and must stay alive until ReleaseForm;
    // titles and name are copied.
    FieldTable = form.Fields;
    FieldCount = form.FieldCount;
    PageTable = form.Pages;
    PageCount = form.PageCount;
    ScreenTotal = form.ScreenTotal;
    PageTitles = form.PageTitles;
    ValueBuffer = form.Values;
    ValueBufferSize = form.ValueSize;
    FormName = form.Name;
    ValueColumn = form.ValueColumn;
    // The form opens at its first field. BodyLines is not set here; the editor sees to that.
    CurrentPage = 1;
    ScreenStart = 1;
    ScreenOffset = 0;
    FieldOffset = 0;
}

void ReleaseForm() {
    FieldTable = nullptr;
    ValueBuffer = nullptr;
    ValueBufferSize = 0;
    PageTable = nullptr;
    // With the counts at 0, FieldAt and PageAt return their empty entries even if a caller still
    // passes an old table.
    FieldCount = 0;
    PageCount = 0;
}

const FieldDef& FieldAt(const FieldDef* fields, int i) {
    // Indexes start at 1. FieldCount is the limit whatever table is passed, so that table must
    // have as many entries as the form set up last.
    if (!fields || i < 1 || i > FieldCount) return EmptyField;
    return fields[i - 1];
}

const PageDef& PageAt(int p) {
    if (!PageTable || p < 1 || p > PageCount) return EmptyPage;
    return PageTable[p - 1];
}

int FieldRow(const FieldDef& field) {
    int lines = std::max(BodyLines, 1);
    return static_cast<uint16_t>(field.Line - 1) % lines + 4;
}

void FieldAction(uint8_t* values, const FieldDef* fields, int index, bool load, bool show, bool edit,
                 bool store) {
    // CheckReadOnly finds the field through these two globals, so they are set before any phase
    // runs.
    CurrentFormField = index;
    ActionFields = fields;
    const FieldDef& def = FieldAt(fields, index);
    const Phases phases{load, show, edit, store};
    const int size = UsableSize(def.FieldType, def.Size);
    const int bytes = StorageBytes(def.FieldType, def.FieldType == FieldTypes::FileName ? 8 : size);
    if (bytes < 0) {
        // A type without a size cannot be checked against the buffer, so it is reported and not
        // touched.
        PressAnyKey("Unknown Token " + IntToText(def.FieldType));
        return;
    }
    // Checked before the pointer is formed: a CheckedDigits field of size 4 takes 6 bytes, so at
    // offset 98 in a buffer of 100 it would end at 104 and is refused.
    if (!values || static_cast<size_t>(def.ValueOffset) + static_cast<size_t>(bytes) > ValueBufferSize) {
        UnreachableField(phases);
        return;
    }
    // After a read-only refusal the store phase still runs, with the text as it was loaded.
    Field f{def, values + def.ValueOffset, size, phases};
    if (def.FieldType == FieldTypes::FileName)
        RunFileName(f);
    else
        RunType(f);
}

void ShowPrompt(const std::string& text) {
    if (!PromptsOn) return;
    // Without an open form window there is no status line to write on.
    if (FormWindow < 0 || FormWindow >= WindowSlots || WindowTable[FormWindow].Kind == WindowFree) return;
    const int remembered = CurrentWindow;
    GotoWindow(FormWindow);
    TextAttr = KeyLabelAttr();
    // The prompt stays on the status line: it never reaches the window's last cell.
    const int room = std::max(RegionWidth() - PromptColumn, 0);
    const std::string shown = Cut(text, room - 1);
    // The padding covers the previous prompt: "Text" ends at column 43 and 24 blanks carry on to
    // column 67.
    const int pad = std::max(PromptPadEnd - (PromptColumn + Length(shown)), 1);
    PutText(PromptColumn, RegionHeight(), Cut(shown + std::string(static_cast<size_t>(pad), ' '), room));
    GotoWindow(remembered);
    // The caller's colour is not put back; whatever is written next comes out in the desktop
    // colour.
    TextAttr = DesktopAttr();
}

bool CheckReadOnly() {
    // Prefers the table of the FieldAction call under way and falls back on the form's own before
    // there has been one.
    const FieldDef& def = FieldAt(ActionFields ? ActionFields : FieldTable, CurrentFormField);
    if (!(def.Flags & FieldReadOnly)) return true;
    // Nothing can have been edited, so a mark left by an earlier field must not count for this
    // one.
    FieldChanged = false;
    ShowPrompt("Read-Only Field");
    GotoXY(ValueX, ValueY);
    // The key read here takes the place of the one that would have ended the edit, so it can move
    // the cursor on.
    ReadKeyEx();
    return false;
}
