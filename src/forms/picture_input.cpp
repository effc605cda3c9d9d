// Picture-mask line input and its validating wrappers.
#include "forms/picture_input.h"

#include <algorithm>

#include "forms/form_fields.h"
#include "platform/dos_files.h"
#include "platform/screen_memory.h"
#include "screen/formatting.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/prompts.h"

// Edits one line of text against a mask and builds checked inputs for numbers, money, times,
// dates, paths and choices on top of that. PictureInput keeps its state in an Edit, repaints after
// each key and passes it to ExtendedEditKey or OrdinaryEditKey; typed characters go through Judge,
// which reads the mask character at the cursor, and then to Accept. Most wrappers run it through
// RepeatUntil, which asks again until their test passes. The key that ended the input stays in
// KeyCode for the caller. InsertMode lasts from one input to the next, and the two changed flags
// report the outcome.
bool InsertMode = false;
// Speaks of the last input alone, whereas DataChanged gathers changes over many inputs until
// ResetPictureInput clears it.
bool FieldChanged = false;
bool DataChanged = false;

namespace {

const int RefusedEntryTone = 800;

int Length(const std::string& text) { return static_cast<int>(text.size()); }

uint8_t Upper(uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 32) : c; }
bool IsDigitChar(uint8_t c) { return c >= '0' && c <= '9'; }
bool IsLetter(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsLiteral(char m) { return m == '.' || m == ' ' || m == ':' || m == '/'; }

// Text written at a position of the current window, cut at its right edge so
// that nothing wraps or scrolls.
void PutText(int x, int y, const std::string& text) {
    // Counts the columns from x to the right edge, both included: in a window 40 wide, x = 38
    // leaves room for 3 characters.
    int room = RegionWidth() - x + 1;
    if (room <= 0 || x < 1 || y < 1 || y > RegionHeight()) return;
    WriteAt(x, y, text.substr(0, static_cast<size_t>(std::min(room, Length(text)))));
}

void ShowCursorForMode() {
    if (InsertMode)
        ShowInsertCursor();
    else
        ShowCursor();
}

// The working state of one PictureInput call.
struct Edit {
    // Cursor counts from 1, so the character under it is Text[Cursor - 1]. It may stand beyond the
    // end of Text; LengthenTo closes the gap once a character is typed there.
    std::string Text;
    std::string Mask;
    int Cursor = 1;
    bool NoDelete = false;
    bool AutoExit = false;
    bool Running = true;
    int Column = 1, Row = 1;

    int MaskLength() const { return Length(Mask); }
    // Outside the mask this gives a zero character, which is no literal, so the stepping loops and
    // LengthenTo need no range test of their own.
    char MaskAt(int pos) const { return pos >= 1 && pos <= MaskLength() ? Mask[pos - 1] : '\0'; }
};

// Stops at the last mask position even if that is a literal, and pulls a cursor that has run past
// the mask back onto it. An empty mask leaves the cursor at 1.
void StepOverLiteralsForward(Edit& e) {
    while (e.Cursor < e.MaskLength() && IsLiteral(e.MaskAt(e.Cursor))) ++e.Cursor;
    if (e.Cursor > e.MaskLength()) e.Cursor = std::max(e.MaskLength(), 1);
}

void StepOverLiteralsBack(Edit& e) {
    while (e.Cursor > 1 && IsLiteral(e.MaskAt(e.Cursor))) --e.Cursor;
}

// Make the text reach the cursor position; a gap (the cursor stepped over a
// literal beyond the end of a short text) is filled with the mask's literal
// characters, so the text never holds an undefined position.
void LengthenTo(Edit& e, int length) {
    while (Length(e.Text) < length) {
        char m = e.MaskAt(Length(e.Text) + 1);
        e.Text.push_back(IsLiteral(m) ? m : ' ');
    }
}

// The accept step for a character the mask allows at the cursor.
void Accept(Edit& e, uint8_t c) {
    // Insert mode refuses a character once the text fills the mask, since the shift would push its
    // end past the last position. Otherwise a blank is opened at the cursor and overwritten below.
    if (InsertMode) {
        if (Length(e.Text) >= e.MaskLength()) {
            WrongKeyBeep();
            return;
        }
        if (e.Cursor <= Length(e.Text))
            e.Text.insert(static_cast<size_t>(e.Cursor - 1), 1, ' ');
        else
            LengthenTo(e, e.Cursor);
    } else if (e.Cursor > Length(e.Text)) {
        // With mask "99/99" and text "12", the cursor has stepped to 4. Typing 3 first lengthens
        // the text to "12/ " and then sets position 4, giving "12/3".
        LengthenTo(e, e.Cursor);
    }
    e.Text[static_cast<size_t>(e.Cursor - 1)] = static_cast<char>(c);
    // With AutoExit, filling the last position ends the input without an ending key; KeyCode then
    // holds the typed character.
    if (e.AutoExit && e.Cursor == e.MaskLength()) {
        e.Running = false;
        return;
    }
    if (e.Cursor <= Length(e.Text)) ++e.Cursor;
    // After the last position the cursor is one past the mask; this call brings it back, so
    // further typing in overwrite mode replaces the last character.
    StepOverLiteralsForward(e);
}

// R, U or "!" replace the whole text with that one character.
void ReplaceWhole(Edit& e, uint8_t c) {
    // The cursor stays on the single character, so the next digit typed in overwrite mode replaces
    // it.
    e.Text = std::string(1, static_cast<char>(c));
    e.Cursor = 1;
}

// Refuse beeps while Ignore drops the key silently. Replace makes the character the whole text,
// and Invalid means the mask itself holds an unknown character.
enum class Verdict { Accept, Refuse, Ignore, Replace, Invalid };

// Dial strings: "@", "$", "?", "*", "," and digits, each under its own rule.
Verdict DialVerdict(const Edit& e, uint8_t c) {
    const std::string& t = e.Text;
    if (IsDigitChar(c) || c == '?') return Verdict::Accept;
    switch (c) {
        case '@':
            // Allowed once, at position 1 or 2, which leaves room for one character before it.
            return (e.Cursor == 1 || e.Cursor == 2) && t.find('@') == std::string::npos
                       ? Verdict::Accept
                       : Verdict::Refuse;
        case '$':
            return e.Cursor == 1 ? Verdict::Accept : Verdict::Ignore;
        // One star may stand in the text, and one more after the comma: "*70,5" still takes a
        // star, because none follows the comma yet, but "*70,*5" refuses another.
        case '*': {
            size_t comma = t.find(',');
            bool noStar = t.find('*') == std::string::npos;
            bool noStarAfterComma = comma != std::string::npos && t.find('*', comma) == std::string::npos;
            return noStar || noStarAfterComma ? Verdict::Accept : Verdict::Refuse;
        }
        case ',':
            return t.find(',') == std::string::npos ? Verdict::Accept : Verdict::Refuse;
        default:
            return Verdict::Ignore;
    }
}

// What the mask character at the cursor says of c; c may come back upper-cased.
Verdict Judge(const Edit& e, uint8_t& c) {
    // Reached with an empty mask, or when End has moved the cursor past the mask on a text longer
    // than it.
    if (e.Cursor > e.MaskLength()) return Verdict::Refuse;
    char m = e.MaskAt(e.Cursor);
    auto when = [](bool ok) { return ok ? Verdict::Accept : Verdict::Refuse; };
    switch (m) {
        case '*': return when(IsPrintableChar(c));
        // Because c is passed by reference, the upper-cased letter is what Accept stores.
        case 'A': c = Upper(c); return when(c >= 'A' && c <= 'Z');
        case 'a': return when(IsDigitChar(c) || IsLetter(c));
        case '9': return when(IsDigitChar(c));
        case '$': return when(c == ' ' || IsDigitChar(c));
        case '5': return when(c == '0' || c == '5');
        case '3': return when(c == '0' || c == '3');
        case '0': return when(c == '0');
        case 'F': c = Upper(c); return when(IsDigitChar(c) || (c >= 'A' && c <= 'F'));
        case 'Z': c = Upper(c); return when(IsDigitChar(c) || IsLetter(c));
        case 'D':
            c = Upper(c);
            return when(IsDigitChar(c) || (c >= 'A' && c <= 'D') || c == '*' || c == '#');
        case '#': return when(IsDigitChar(c) || c == '*' || c == '#');
        // Position 6 takes a hyphen and the others take digits, so "12345-6789" fits. The rule
        // looks at the cursor, not at the number of z characters in the mask.
        case 'z': return when(e.Cursor == 6 ? c == '-' : IsDigitChar(c));
        case '\\':
            c = Upper(c);
            return when(c != '*' && c != '?' && c != 7 && c != 8 && c != 10 && c != 14);
        case 'R':
            c = Upper(c);
            // Either letter stands for the whole field and wipes what was typed; otherwise the
            // position takes digits.
            if (c == 'R' || c == 'U') return Verdict::Replace;
            return when(IsDigitChar(c));
        case '!':
            if (c == '!') return Verdict::Replace;
            return when(IsDigitChar(c));
        case 'P':
        case 'S': return DialVerdict(e, c);
        default:
            // A literal cannot be overtyped. The cursor normally steps over it, but can rest on
            // one at either end of the mask.
            if (IsLiteral(m)) return Verdict::Refuse;
            return c >= 32 ? Verdict::Invalid : Verdict::Refuse;
    }
}

void TypeCharacter(Edit& e, uint8_t c) {
    switch (Judge(e, c)) {
        case Verdict::Accept: Accept(e, c); break;
        case Verdict::Replace: ReplaceWhole(e, c); break;
        case Verdict::Refuse: WrongKeyBeep(); break;
        case Verdict::Ignore: break;
        case Verdict::Invalid:
            GotoXY(e.Column + e.Cursor - 1, e.Row);
            WriteText("ERROR, INVALID PICTURE");
            WriteLineEnd();
            break;
    }
}

void ExtendedEditKey(Edit& e, int indicatorColumn) {
    switch (KeyCode) {
        case ScanHome: e.Cursor = 1; break;
        case ScanEnd: {
            // End goes behind the text so that typing appends to it. With a full field, or a mask
            // starting with "!" or "R", it goes onto the last character instead.
            char first = e.MaskAt(1);
            if (Length(e.Text) < e.MaskLength() && first != '!' && first != 'R')
                e.Cursor = Length(e.Text) + 1;
            else
                e.Cursor = Length(e.Text);
            e.Cursor = std::max(e.Cursor, 1);
            break;
        }
        case ScanLeft:
            if (e.Cursor > 1) {
                --e.Cursor;
                StepOverLiteralsBack(e);
            }
            break;
        case ScanRight:
            // Right stops at the last character of the text, although skipping a literal may carry
            // the cursor beyond it.
            if (e.Cursor < Length(e.Text)) {
                ++e.Cursor;
                StepOverLiteralsForward(e);
            }
            break;
        // These keys end the input and leave their code in KeyCode, from which the caller can tell
        // where to go next.
        case ScanUp: case ScanDown: case ScanPgUp: case ScanPgDn: case ScanShiftTab: case ScanAltR:
            e.Running = false;
            break;
        case ScanIns:
            ToggleInsert();
            // ToggleInsert shows the ordinary cursor in either mode, so the shape for the new mode
            // has to be set after it.
            ShowCursorForMode();
            if (indicatorColumn > 0) ShowInsertIndicator(indicatorColumn);
            break;
        case ScanDel:
            // Erasing pulls the rest of the text left against the mask, which would move a colon
            // or slash out of its place. The inputs with fixed punctuation therefore pass
            // noDelete.
            if (e.NoDelete)
                WrongKeyBeep();
            else if (e.Cursor <= Length(e.Text))
                e.Text.erase(static_cast<size_t>(e.Cursor - 1), 1);
            break;
        default:
            if (KeyCode >= ScanF1 && KeyCode <= ScanF10)
                e.Running = false;
            else
                WrongKeyBeep();
    }
}

void OrdinaryEditKey(Edit& e) {
    uint8_t c = KeyCode;
    if (c == CtrlL) {
        if (e.NoDelete) {
            WrongKeyBeep();
        } else {
            e.Text.clear();
            e.Cursor = 1;
        }
    } else if (c == KeyBackspace) {
        // The character left of the cursor is Text[Cursor - 2], so a cursor at 4 erases the third
        // one. The bound test comes before the access, as the cursor may stand beyond a short
        // text. A decimal point is not erased.
        if (e.Cursor > 1 && !e.NoDelete && e.Cursor - 2 < Length(e.Text) &&
            e.Text[static_cast<size_t>(e.Cursor - 2)] != '.') {
            e.Text.erase(static_cast<size_t>(e.Cursor - 2), 1);
            --e.Cursor;
        } else {
            WrongKeyBeep();
        }
    } else if (c == KeyTab || c == KeyEnter || c == CtrlT || c == CtrlU || c == KeyEsc) {
        // Esc ends the input like the others and does not bring the old text back; PathInput
        // restores it by itself.
        e.Running = false;
    } else {
        TypeCharacter(e, c);
    }
}

// The end of every wrapper: the changed flags compare the text it returns
// with the one it started with.
void FinishWrapper(const std::string& initial, const std::string& result, bool dataChangedBefore) {
    // Over several rounds PictureInput compares with the start of its own round. If 12 becomes a
    // refused 99 and then 12 again, the last round reports a change; comparing the first and last
    // texts here undoes that.
    FieldChanged = result != initial;
    DataChanged = dataChangedBefore || FieldChanged;
}

int Chars(const std::string& text, int pos, int len) {
    // Positions count from 1. A part beyond the end of the text reads as 0, so a missing minute or
    // second passes an upper limit.
    if (pos > Length(text)) return 0;
    return StrToInt(text.substr(static_cast<size_t>(pos - 1), static_cast<size_t>(len)));
}

// Repeat PictureInput at one position until test passes, beeping after each
// refused entry.
template <typename Test>
void RepeatUntil(std::string& result, const std::string& initial, const std::string& mask,
                 int column, int row, int indicatorColumn, bool noDelete, Test test) {
    bool before = DataChanged;
    std::string text = initial;
    for (;;) {
        // The same string can serve as input and output because PictureInput works on a copy and
        // writes its result last. A refused text thus comes back for further editing.
        PictureInput(text, text, mask, column, row, indicatorColumn, noDelete, false);
        // The test receives the text by reference and may rewrite it, as RangeInput does; the
        // rewritten text is what gets returned or edited again.
        if (test(text)) break;
        Beep(RefusedEntryTone);
    }
    // Set before initial is compared, which works because the wrappers pass a copy: a caller may
    // use one string for both arguments.
    result = text;
    FinishWrapper(initial, result, before);
}

}  // namespace

void ShowInsertIndicator(int column) {
    uint8_t saved = TextAttr;
    TextAttr = KeyLabelAttr();
    // The column is given within the window and converted to a screen column: column 10 in a
    // window whose left edge is 5 becomes 14. Six blanks wipe the word when insert mode is off.
    WriteDirect(column + CurrentRegion().Left - 1, CurrentRegion().Top, InsertMode ? "Insert" : "      ");
    TextAttr = saved;
}

void ResetPictureInput() {
    InsertMode = false;
    DataChanged = false;
    FieldChanged = false;
}

void ToggleInsert() {
    InsertMode = !InsertMode;
    ShowCursor();
}

void PictureInput(std::string& result, const std::string& initial, const std::string& mask,
                  int column, int row, int indicatorColumn, bool noDelete, bool autoExit) {
    Edit e;
    // Text and mask are cut separately, so the text may be longer than the mask; the padding below
    // then adds nothing.
    e.Text = initial.substr(0, std::min<size_t>(initial.size(), PictureMaxLength));
    e.Mask = mask.substr(0, std::min<size_t>(mask.size(), PictureMaxLength));
    e.NoDelete = noDelete;
    e.AutoExit = autoExit;
    e.Column = column;
    e.Row = row;
    const std::string start = e.Text;
    uint8_t savedColour = TextAttr;
    ShowCursorForMode();
    while (e.Running) {
        TextAttr = BodyAttr();
        // Repainting to the full mask width after each key wipes characters that a deletion left
        // at the end.
        PutText(column, row, PadRight(e.Text, e.MaskLength()));
        GotoXY(column + e.Cursor - 1, row);
        ReadKeyEx();
        if (ExtendedKey)
            ExtendedEditKey(e, indicatorColumn);
        else
            OrdinaryEditKey(e);
    }
    if (e.Text != start) {
        // Set here but not cleared in the other branch, so an unchanged field does not hide an
        // earlier field's change.
        DataChanged = true;
        FieldChanged = true;
    } else {
        FieldChanged = false;
    }
    TextAttr = savedColour;
    // The field is painted once more in the caller's colour, which takes away the look of a field
    // being edited.
    PutText(column, row, PadRight(e.Text, e.MaskLength()));
    GotoXY(column, row);
    result = e.Text;
}

void RangeInput(std::string& result, const std::string& initial, int column, int row,
                int indicatorColumn, const std::string& minimum, const std::string& maximum,
                bool keep) {
    const int32_t low = StrToInt(minimum), high = StrToInt(maximum);
    // One digit position for each character of maximum, so "150" gives the mask "999"; values such
    // as 900 can be typed and are refused by the test.
    const std::string mask(std::min<size_t>(maximum.size(), 40), '9');
    RepeatUntil(result, initial.substr(0, std::min<size_t>(initial.size(), 40)), mask, column, row,
                indicatorColumn, keep, [&](std::string& text) {
                    // Without keep, leading zeros go: "007" becomes "7". With keep the text stays
                    // as typed and deletion is barred too.
                    if (!keep) text = IntToText(StrToInt(text));
                    int32_t v = StrToInt(text);
                    return low <= v && v <= high;
                });
    // The test may have shortened the text after PictureInput painted it, so it is painted again
    // over the full width.
    PutText(column, row, PadRight(result, Length(maximum)));
}

void MoneyInput(std::string& result, const std::string& initial, int column, int row,
                int indicatorColumn, const std::string& maximum) {
    const double high = StrToReal(maximum);
    // The mask takes a digit, the point, a digit, and then 0 or 5, so typed amounts move in steps
    // of 0.05. The test adds an upper limit alone.
    RepeatUntil(result, initial.substr(0, std::min<size_t>(initial.size(), 6)), "9.95", column, row,
                indicatorColumn, true, [&](std::string& text) { return StrToReal(text) <= high; });
}

void AmountInput(std::string& result, const std::string& initial, int column, int row,
                 int indicatorColumn, const std::string& maximum) {
    const double high = StrToReal(maximum.substr(0, std::min<size_t>(maximum.size(), 7)));
    // The four places before the point accept blanks as well as digits, hence the trimming before
    // conversion: "  12.50" is compared as 12.5.
    RepeatUntil(result, initial.substr(0, std::min<size_t>(initial.size(), 40)), "$$$$.99", column,
                row, indicatorColumn, true,
                [&](std::string& text) { return StrToReal(TrimText(text)) <= high; });
}

void AreaCodeInput(std::string& result, const std::string& initial, int column, int row,
                   int indicatorColumn) {
    RepeatUntil(result, initial.substr(0, std::min<size_t>(initial.size(), 3)), "999", column, row,
                indicatorColumn, false,
                [](std::string& text) { return text.empty() || IsAreaCode(StrToInt(text)); });
}

void ExchangeInput(std::string& result, const std::string& initial, int column, int row,
                   int indicatorColumn) {
    RepeatUntil(result, initial.substr(0, std::min<size_t>(initial.size(), 3)), "999", column, row,
                indicatorColumn, false, [](std::string& text) {
                    int32_t v = StrToInt(text);
                    // Three digits cannot exceed 999, so the lower limit does the work: "199" and
                    // an unfinished "20" are both refused, while an empty text passes.
                    return text.empty() || (v >= 200 && v <= 999);
                });
}

void HalfHourInput(std::string& result, const std::string& initial, int column, int row,
                   int indicatorColumn) {
    // The mask accepts just 0 or 3 and then 0 for typed minutes, so 00 and 30 can be entered and
    // the test needs to look at the hour alone.
    RepeatUntil(result, initial.substr(0, std::min<size_t>(initial.size(), 40)), "99:30", column,
                row, indicatorColumn, true, [](std::string& text) { return Chars(text, 1, 2) <= 23; });
}

void TimeInput(std::string& result, const std::string& initial, int column, int row,
               int indicatorColumn) {
    std::string start = initial.substr(0, std::min<size_t>(initial.size(), 40));
    // The starting text chooses the form: "08:15" cuts the mask to "99:99", while "08:15:30" keeps
    // the seconds. The test below looks at seconds only when the text has all 8 characters.
    std::string mask = std::string("99:99:99").substr(0, std::min<size_t>(start.size(), 8));
    RepeatUntil(result, start, mask, column, row, indicatorColumn, true, [](std::string& text) {
        bool ok = Chars(text, 1, 2) <= 23 && Chars(text, 4, 2) <= 59;
        if (Length(text) >= 8) ok = ok && Chars(text, 7, 2) <= 59;
        return ok;
    });
}

void DateTimeInput(std::string& result, const std::string& initial, int column, int row,
                   int indicatorColumn) {
    RepeatUntil(result, initial.substr(0, std::min<size_t>(initial.size(), 40)), "99/99/99 99:99",
                column, row, indicatorColumn, true, [](std::string& text) {
                    // The parts stand at positions 1, 4, 7, 10 and 13 of the mask, two digits
                    // each. The limits do not depend on one another, so day 31 passes for every
                    // month.
                    return Chars(text, 1, 2) < 13 && Chars(text, 4, 2) < 32 &&
                           Chars(text, 7, 2) <= 99 && Chars(text, 10, 2) <= 23 &&
                           Chars(text, 13, 2) <= 59;
                });
}

void MonthDayInput(std::string& result, const std::string& initial, int column, int row,
                   int indicatorColumn) {
    RepeatUntil(result, initial.substr(0, std::min<size_t>(initial.size(), 40)), "99/99", column,
                row, indicatorColumn, true, [](std::string& text) {
                    int month = Chars(text, 1, 2), day = Chars(text, 4, 2);
                    // Both parts need at least 1, so an empty text, whose parts read as 0, is
                    // refused.
                    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
                });
}

namespace {

// A directory written from the root or the home directory that exists. The
// current directory is changed to it and back.
bool DirectoryExists(const std::string& path) {
    // An empty path counts as existing, which lets PathInput accept a field left blank.
    if (path.empty()) return true;
    if (path[0] != '/' && path[0] != '~') return false;
    std::string dir = path;
    // A closing slash is dropped, so "/data/" is tried as "/data", but "/" alone stays whole. "~/"
    // is cut to "~" here and gets its slash back on the next line.
    if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    if (dir == "~") dir = "~/";
    std::string here;
    // Without knowing the current directory there would be no way back, so nothing is changed and
    // the path is refused.
    if (DosGetCurrentDir(here) != 0) return false;
    bool changed = DosSetCurrentDir(DosExpandPath(dir)) == 0;
    // Done whether or not the change worked, so the program stays where it was.
    DosSetCurrentDir(here);
    return changed;
}

}  // namespace

void PathInput(std::string& result, const std::string& initial, int length, int column, int row,
               int indicatorColumn, bool checkDirectory) {
    length = std::clamp(length, 0, 40);
    const bool before = DataChanged;
    const std::string kept = initial.substr(0, std::min<size_t>(initial.size(), 40));
    const std::string mask(static_cast<size_t>(length), '*');
    std::string text = kept;
    for (;;) {
        PictureInput(text, text, mask, column, row, indicatorColumn, false, false);
        // Tested before the directory check, so the user can leave with Esc while the field holds
        // a path that does not exist. The starting text and both flags come back as they were.
        if (EscapePressed) {
            result = kept;
            FieldChanged = false;
            DataChanged = before;
            PutText(column, row, PadRight(result, length));
            return;
        }
        // The slash is added only where the field has room: with length 10, "/data" becomes
        // "/data/", while a path of 10 characters stays as typed. It is painted at once, since
        // PictureInput has already finished.
        if (checkDirectory && Length(text) < length && !text.empty() && text.back() != '/') {
            text += '/';
            PutText(column, row, PadRight(text, length));
        }
        if (!checkDirectory || DirectoryExists(text)) break;
        Beep(RefusedEntryTone);
    }
    result = text;
    FinishWrapper(kept, result, before);
}

void ChoiceInput(uint8_t& choice, const std::string& option0, const std::string& option1,
                 const std::string& option2, const std::string& option3,
                 const std::string& option4, int column, int row, bool show, bool edit) {
    const std::string options[5] = {option0, option1, option2, option3, option4};
    // Becomes the index of the last option in use. The first empty text among options 1 to 4 ends
    // the list, so options behind a gap cannot be reached.
    int n = 0;
    while (n < 4 && !options[n + 1].empty()) ++n;
    // Taken before an out-of-range choice is corrected, so that the correction can count as a
    // change at the end.
    const std::string start = choice <= 4 ? options[choice] : std::string();
    if (show) PutText(column, row, start);
    if (!edit) return;
    const uint8_t savedColour = TextAttr;
    for (;;) {
        if (choice > n) {
            choice = 0;
            // Tells the caller that the stored choice lay beyond the options and was set to 0.
            RangeReset = true;
        }
        TextAttr = BodyAttr();
        PutText(column, row, options[choice]);
        GotoXY(column, row);
        ReadKeyEx();
        bool ends;
        if (ExtendedKey)
            ends = (KeyCode >= ScanF1 && KeyCode <= ScanF10) || KeyCode == ScanShiftTab ||
                   KeyCode == ScanAltR || KeyCode == ScanUp || KeyCode == ScanPgUp ||
                   KeyCode == ScanDown || KeyCode == ScanPgDn;
        else
            ends = KeyCode == KeyTab || KeyCode == KeyEnter || KeyCode == CtrlT || KeyCode == CtrlU ||
                   KeyCode == KeyEsc;
        if (!ends) {
            if (!ExtendedKey && KeyCode == ' ')
                choice = static_cast<uint8_t>(choice >= n ? 0 : choice + 1);
            else
                WrongKeyBeep();
        }
        // The choice is painted in the caller's colour on each round; if the input goes on, the
        // top of the loop repaints it in the editing colour.
        TextAttr = savedColour;
        PutText(column, row, options[choice]);
        if (ends) break;
    }
    // Texts are compared, not indexes, so cycling round to the starting option reports no change.
    if (options[choice] != start) {
        DataChanged = true;
        FieldChanged = true;
    } else {
        FieldChanged = false;
    }
}
