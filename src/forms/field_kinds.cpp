// Forms: the field kinds, each its four phases over its value's bytes.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "forms/field_editing.h"
#include "forms/picture_input.h"
#include "platform/screen_memory.h"
#include "screen/formatting.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/prompts.h"
#include "screen/windows.h"

namespace fields {

namespace {

// The header's insert indicator (window width 81 minus 24). Ins inside a
// Text field updates this same indicator: one written anywhere else on the
// header row would leave the header's own "Insert" stale beside it.
const int HeaderIndicatorColumn = 57;
// Values that end at column 77 start at 78 minus their length.
const int RightEdgeColumn = 78;
const uint8_t BlinkingAttr = 0xF0;
// Must match the text DateTimeField builds, character for character: it is what the stored bytes
// 80, 1, 1, 12, 0 give.
const char* const UnsetDateTime = "01/01/80 12:00";

// ---- numbers -----------------------------------------------------------------

void NumberField(Field& f, int low) {
    if (f.P.Load) {
        // Def.Size is the upper limit here, not a length: with a limit of 50 a stored 51 becomes 0
        // and raises RangeReset.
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

// The word holds twenty times the number shown, low byte first: 100 is stored as 2000. Load
// divides with the remainder dropped, so a stored 2010 also shows 100 and is written back as 2000.
void Weight20Field(Field& f) {
    if (f.P.Load) EditText = Dec(ReadWord(f.V) / 20);
    if (f.P.Show) ShowValue(EditText);
    if (f.P.Edit && BeginEdit("0-200")) RangeInput(EditText, EditText, ValueX, ValueY, 0, "0", "200", false);
    // 3276 is the largest number that fits: 3276 * 20 = 65520, while 3277 * 20 = 65540 would wrap
    // in the 16-bit word.
    if (f.P.Store) WriteWord(f.V, static_cast<uint16_t>(std::clamp(StrToInt(EditText), 0, 3276) * 20));
}

void HourField(Field& f) {
    if (f.P.Load) EditText = TwoDigits(f.V[0]);
    // The ":00" is added for display only; EditText keeps the bare hour that Store converts.
    if (f.P.Show) ShowValue(EditText + ":00");
    if (f.P.Edit) {
        // Tests the flag itself in place of BeginEdit: a read-only hour shows its prompt, puts the
        // cursor on the value and waits for a key.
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
    // The byte counts steps of five cents: 137 gives 137 / 20 = 6 and 17 * 5 = 85, so "6.85". When
    // capped, 255 is a special code for 9.95, and 200 to 254 count as out of range: they are reset
    // to 1, which is 0.05.
    if (f.P.Load) {
        if (capped && f.V[0] >= 200 && f.V[0] <= 254) {
            Mark(f.V[0], 1);
            DataChanged = true;
        }
        if (capped && f.V[0] == 255)
            EditText = "9.95";
        else
            EditText = Dec(f.V[0] / 20) + "." + TwoDigits((f.V[0] % 20) * 5);
    }
    if (f.P.Show) PutText(ValueX - 1, ValueY, "$" + EditText);
    if (f.P.Edit && BeginEdit("0.00-9.95")) MoneyInput(EditText, EditText, ValueX, ValueY, 0, "9.95");
    if (f.P.Store) {
        // When capped, 9.95 is stored as 255, so a byte of 199, which loads as the same text,
        // comes back as 255.
        if (capped && EditText == "9.95")
            f.V[0] = 255;
        else
            f.V[0] = ByteOf(static_cast<int>(std::lround(StrToReal(EditText) * 20)));
    }
}

void AmountField(Field& f) {
    if (f.P.Load) {
        // Three bytes carry six digits with the point implied after the fourth: 12 34 56 in hex
        // becomes "1234.56". The min keeps the insert within a text shortened by trailing fillers.
        EditText = UnpackedDigits(f.V, 3);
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
        // The count must be checked before the loop, which would otherwise read digit bytes past
        // the field.
        if (f.V[0] > size) Mark(f.V[0], 0);
        EditText.clear();
        for (int i = 1; i <= f.V[0]; ++i) {
            uint8_t d = f.V[i];
            EditText.push_back(dial && d == 11 ? '*' : dial && d == 12 ? '#' : static_cast<char>('0' + d));
        }
    }
    // Padding to the full size blanks what a longer earlier value left on the screen.
    if (f.P.Show) ShowValue(PadRight(EditText, size));
    if (f.P.Edit && BeginEdit("Up to " + Dec(size) + (dial ? " digit(s) 0-9,*,#" : " digit(s) 0-9")))
        PictureInput(EditText, EditText, Repeat(dial ? '#' : '9', size), ValueX, ValueY, 0, noDelete, false);
    if (f.P.Store) {
        std::string t = Cut(EditText, size);
        f.V[0] = static_cast<uint8_t>(t.size());
        // The loop covers all size places so that unused ones become 0: "12*" in a dial field of
        // four gives 3, 1, 2, 11, 0.
        for (int i = 1; i <= size; ++i) {
            uint8_t d = 0;
            if (i <= Length(t)) {
                char c = t[static_cast<size_t>(i - 1)];
                d = dial && c == '*' ? 11 : dial && c == '#' ? 12 : static_cast<uint8_t>(c - '0');
            }
            f.V[i] = d;
        }
        // Comes last because the check byte is computed over the count and the digits as just
        // stored; a checked value takes size + 2 bytes.
        if (checked) f.V[size + 1] = CheckByte(f.V, size + 1);
    }
}

void DigitArrayField(Field& f) {
    if (f.P.Load) {
        EditText.clear();
        for (int i = 0; i < f.Size; ++i) EditText.push_back(static_cast<char>('0' + f.V[i]));
    }
    if (f.P.Show) ShowValue(EditText);
    if (f.P.Edit && BeginEdit(Dec(f.Size) + " digit(s) 0-9"))
        PictureInput(EditText, EditText, Repeat('9', f.Size), ValueX, ValueY, 0, true, false);
    if (f.P.Store)
        for (int i = 0; i < f.Size; ++i)
            f.V[i] = i < Length(EditText) ? static_cast<uint8_t>(EditText[static_cast<size_t>(i)] - '0') : 0;
}

// One digit per byte as a number 0 to 9, with 32 for an empty place. With four places "12" is
// stored as 1, 2, 32, 32.
void BlankDigitsField(Field& f) {
    if (f.P.Load) {
        EditText.clear();
        for (int i = 0; i < f.Size; ++i) {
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
            char c = i < Length(EditText) ? EditText[static_cast<size_t>(i)] : ' ';
            f.V[i] = c == ' ' ? 32 : static_cast<uint8_t>(c - '0');
        }
}

// DigitChars, Exchange and KeypadChars: up to Size characters, NUL-terminated.
enum class CharsKind { Digits, Exchange, Keypad };

void DigitCharsField(Field& f, CharsKind kind) {
    const int size = f.Size;
    // A keypad value is placed so that its last place falls on column 77: 16 places start at 62.
    // Show and Edit must use the same column.
    const int column = kind == CharsKind::Keypad ? RightEdgeColumn - size : ValueX;
    if (f.P.Load) {
        // The search stops at size, so a value that fills its places with no NUL among them is
        // taken whole.
        const uint8_t* end = static_cast<const uint8_t*>(std::memchr(f.V, 0, static_cast<size_t>(size)));
        EditText = Chars(f.V, end ? static_cast<int>(end - f.V) : size);
    }
    if (f.P.Show) PutText(column, ValueY, kind == CharsKind::Exchange ? EditText : PadRight(EditText, size));
    if (f.P.Edit) {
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
        // Clears one byte beyond size for the closing NUL, so the value needs size + 1 bytes.
        std::memset(f.V, 0, static_cast<size_t>(size) + 1);
        std::memcpy(f.V, t.data(), t.size());
    }
}

// Count byte, Size places, check byte: the same layout as the checked digit kinds, but with the
// digits kept as characters, not numbers.
void CountedDigitCharsField(Field& f) {
    const int size = f.Size;
    if (f.P.Load) {
        if (f.V[0] > size) Mark(f.V[0], 0);
        EditText = Chars(f.V + 1, f.V[0]);
    }
    if (f.P.Show) ShowValue(EditText);
    if (f.P.Edit && BeginEdit("Up to " + Dec(size) + " digit(s) 0-9"))
        PictureInput(EditText, EditText, Repeat('9', size), ValueX, ValueY, 0, false, false);
    if (f.P.Store) {
        std::string t = Cut(EditText, size);
        std::memset(f.V, 0, static_cast<size_t>(size) + 1);
        f.V[0] = static_cast<uint8_t>(t.size());
        std::memcpy(f.V + 1, t.data(), t.size());
        f.V[size + 1] = CheckByte(f.V, size + 1);
    }
}

// Each byte is one code from 0 to 99, shown as two digits with a blank between: 1, 2, 30 reads "01
// 02 30".
void MacroCodesField(Field& f) {
    if (f.P.Load) {
        EditText.clear();
        for (int i = 0; i < f.Size; ++i) {
            if (f.V[i] > 99) Mark(f.V[i], 0);
            EditText += (i > 0 ? " " : "") + TwoDigits(f.V[i]);
        }
    }
    // Computed from the text on each call, so Show and Edit agree even when Load was not asked
    // for; five codes take 14 characters and start at 64.
    const int column = RightEdgeColumn - Length(EditText);
    if (f.P.Show) PutText(column, ValueY, EditText);
    if (f.P.Edit && BeginEdit("Up to " + Dec(f.Size) + " Macro Codes")) {
        std::string mask;
        // n codes take 3n - 1 characters, so adding 1 and dividing by 3 gives n: (14 + 1) / 3 = 5.
        // The trailing blank is then dropped so that the mask is as long as the text.
        for (int i = 0; i < (Length(EditText) + 1) / 3; ++i) mask += "99 ";
        while (!mask.empty() && mask.back() == ' ') mask.pop_back();
        PictureInput(EditText, EditText, mask, column, ValueY, 0, true, false);
    }
    // Code i starts at position 3i - 2, thus 1, 4, 7; Chars gives 0 for codes beyond the end of
    // the text.
    if (f.P.Store)
        for (int i = 1; i <= f.Size; ++i) f.V[i - 1] = ByteOf(Chars(EditText, 3 * i - 2, 2));
}

// Two digits to a byte, high nibble first; 13 stands for a blank and 15 ends the text.
void BcdDigitsField(Field& f) {
    const int places = 2 * f.Size;
    if (f.P.Load) {
        EditText.clear();
        for (int i = 0; i < places; ++i) {
            int d = Nibble(f.V, i);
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
        // Filling up with 15 here leaves PackNibbles nothing to pad in front: with three bytes
        // "1234" becomes 12 34 FF rather than 00 12 34.
        nibbles.resize(static_cast<size_t>(places), 15);
        PackNibbles(f.V, nibbles, f.Size);
    }
}

// ---- texts ---------------------------------------------------------------------

// FilePath and Text: a counted string of at most Size characters.
void CountedTextField(Field& f, bool path) {
    const int size = f.Size;
    if (f.P.Load) {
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
        std::memset(f.V, 0, static_cast<size_t>(size) + 1);
        f.V[0] = static_cast<uint8_t>(t.size());
        std::memcpy(f.V + 1, t.data(), t.size());
    }
}

// A fixed run of Size bytes with neither count nor closing NUL; Load takes them all, and Store
// fills the places after the text with zero bytes.
void PaddedTextField(Field& f) {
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
            // The search takes in the byte after the name, where Store puts the NUL; with none
            // found all size + 1 bytes are taken.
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
        std::memset(f.V, ' ', static_cast<size_t>(size));
        std::memcpy(f.V, t.data(), t.size());
        if (terminated) f.V[size] = 0;
    }
}

void AreaCodeTextField(Field& f) {
    const int size = f.Size;
    if (f.P.Load) {
        // A count above 3 is not used for reading; "?" stands in, so the test below meets a text
        // that is not empty.
        EditText = f.V[0] <= 3 ? Chars(f.V + 1, f.V[0]) : std::string("?");
        if (!EditText.empty() && !IsAreaCode(StrToInt(EditText))) {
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
        // One byte holds the area code in the form UnpackAreaCode reads; a byte that does not
        // yield a valid one is set to 0 before the text is made.
        if (!IsAreaCode(UnpackAreaCode(f.V[0]))) Mark(f.V[0], 0);
        EditText = Dec(UnpackAreaCode(f.V[0]));
    }
    if (f.P.Show) ShowValue(PadRight(EditText, 3));
    if (f.P.Edit && BeginEdit("Enter an NPA")) AreaCodeInput(EditText, EditText, ValueX, ValueY, 0);
    if (f.P.Store) f.V[0] = ByteOf(PackAreaCode(StrToInt(EditText)));
}

// ---- choices -------------------------------------------------------------------

void YesNoField(Field& f) {
    // For this kind Size is a bit number; Store changes that bit alone and leaves the rest of the
    // byte as it was.
    const int bit = f.Size;
    if (f.P.Load) EditText = TestBit(f.V[0], bit) ? "YES" : "NO ";
    if (f.P.Show) ShowValue(EditText);
    if (f.P.Edit && BeginEdit("Press <Space> to Toggle")) {
        uint8_t choice = TestBit(f.V[0], bit) ? 1 : 0;
        ChoiceInput(choice, "NO ", "YES", "", "", "", ValueX, ValueY, false, true);
        EditText = choice == 1 ? "YES" : "NO ";
    }
    if (f.P.Store) {
        // Trimmed because the text carries a blank to match the width of "YES"; a text other than
        // "NO" sets the bit.
        if (TrimText(EditText) == "NO")
            f.V[0] = static_cast<uint8_t>(f.V[0] & ~BitMasks[bit]);
        else
            SetBit(f.V[0], bit);
    }
}

const char* const DialPatternTexts[4] = {"7 digits   ", "1+7 digits ", "10 digits  ", "1+10 digits"};

void DialPatternField(Field& f) {
    if (f.P.Load) EditText = f.V[0] <= 3 ? DialPatternTexts[f.V[0]] : "Invalid    ";
    if (f.P.Show) ShowValue(EditText);
    if (f.P.Edit && BeginEdit("Press <Space> to Toggle")) {
        uint8_t choice = f.V[0];
        ChoiceInput(choice, "7 Digits   ", "1+7 Digits ", "10 Digits  ", "1+10 Digits", "", ValueX,
                    ValueY, false, true);
        // The text is taken from the table, not from the choices shown, whose "Digits" has a
        // capital: Store compares with the table and would find no match.
        EditText = DialPatternTexts[std::min<int>(choice, 3)];
    }
    if (f.P.Store) {
        std::string t = TrimText(EditText);
        for (int i = 0; i < 4; ++i)
            if (t == TrimText(DialPatternTexts[i])) {
                f.V[0] = static_cast<uint8_t>(i);
                return;
            }
        // Reached only when no table text matched, for instance after loading a byte above 3; the
        // stored byte stays unchanged.
        PressAnyKey("Unknown dialing pattern");
    }
}

const char* const RoutingTexts[4] = {"LEC  (0)", "OSP  (1)", "PAOF (2)", "PAOF (3)"};

void RoutingField(Field& f) {
    // Size is the position of the lower of the two bits that hold the value; they are read before
    // the phases since Load and Edit both need them.
    const int bit = f.Size;
    const int value = (f.V[0] >> bit) & 3;
    if (f.P.Load) EditText = RoutingTexts[value];
    if (f.P.Show) ShowValue(EditText);
    if (f.P.Edit && BeginEdit("Press <Space> to Select Routing")) {
        uint8_t choice = static_cast<uint8_t>(value);
        ChoiceInput(choice, RoutingTexts[0], RoutingTexts[1], RoutingTexts[2], "", "", ValueX, ValueY,
                    false, true);
        EditText = RoutingTexts[std::min<int>(choice, 3)];
    }
    if (f.P.Store) {
        for (int i = 0; i < 4; ++i)
            if (EditText == RoutingTexts[i]) {
                // Clears the two bits, then puts i in: with bit 2 and i 2, 0xFF becomes 0xF3 |
                // 0x08 = 0xFB.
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
        // Text positions of the digits, leaving out the colon at 2: "13:30" is stored as 1, 3, 3,
        // 0.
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
        if (EditText == UnsetDateTime) TextAttr = BlinkingAttr;
        ShowValue(EditText);
        TextAttr = saved;
    }
    if (f.P.Edit && BeginEdit("Date and Time")) DateTimeInput(EditText, EditText, ValueX, ValueY, 0);
    if (f.P.Store) {
        // The year stands first in the bytes but third in the text, hence V[0] from position 7:
        // "03/15/94 08:30" gives 94, 3, 15, 8, 30.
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
        // Each byte holds two decimal digits, so its hex form is already the text: 0x23 0x59 reads
        // "23:59". A Size of 2 leaves out the seconds.
        for (int i = 0; i < f.Size; ++i) EditText += (i > 0 ? ":" : "") + HexByte(f.V[i]);
    }
    if (f.P.Show) ShowValue(EditText);
    if (f.P.Edit && BeginEdit(f.Size == 2 ? "00:00 - 23:59" : "00:00:00 - 23:59:59"))
        TimeInput(EditText, EditText, ValueX, ValueY, 0);
    if (f.P.Store) PackDigits(f.V, WithoutChar(EditText, ':'), f.Size);
}

// Plain binary bytes, not packed ones: hour 23 is 0x17 here. The parts start at text positions 1,
// 4 and 7.
void ClockTimeField(Field& f) {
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
    // Without the slash "12/31" packs to 0x12 0x31, the form HexByte shows on Load.
    if (f.P.Store) PackDigits(f.V, WithoutChar(EditText, '/'), 2);
}

void BcdHourMinuteField(Field& f) {
    if (f.P.Load) {
        // Differs from BcdTimeField in dropping trailing filler nibbles: two bytes of 0xFF give no
        // digits and show as a bare ":".
        EditText = UnpackedDigits(f.V, 2);
        EditText.insert(static_cast<size_t>(std::min(2, Length(EditText))), ":");
    }
    if (f.P.Show) ShowValue(EditText);
    if (f.P.Edit && BeginEdit("00:00 - 23:59")) TimeInput(EditText, EditText, ValueX, ValueY, 0);
    if (f.P.Store) PackDigits(f.V, WithoutChar(EditText, ':'), 2);
}

// FileName keeps its own 8 characters and prompt.
void RunFileName(Field& f) {
    // Changes the caller's Field; the size it came with is not used for this kind.
    f.Size = 8;
    NameField(f, 'a', "Filename  F5=Files", false);
}

}  // namespace

// The flags in P are independent, and the phases asked for run in the order Load, Show, Edit,
// Store. EditText carries the value between them, so a Store without a Load writes whatever text
// was left there, and a Store after a refused edit writes the text unchanged. f.V must point at
// the value's bytes for all kinds but Caption, as the routines use it without a test.
void RunFieldKind(Field& f) {
    if (f.Def.FieldType == FieldTypes::FileName) {
        RunFileName(f);
        return;
    }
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
            // A caption has no stored value; clearing keeps an earlier field's text from staying
            // in EditText.
            if (f.P.Load) EditText.clear();
            break;
    }
}

}  // namespace fields
