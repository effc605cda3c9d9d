// Database > Enter Match Statistics: the loop that drives the data sheet.
//
// A match on the sheet is either a new one, begun in the slot after the
// wrestler's last match, or a stored one chosen with F8. Whatever the user
// changes goes straight into that slot of the match table; a copy of the slot
// as it was shown puts it back when the user leaves it without saving, so a
// later save writes no change that was dropped.
//
// The field editor: the first character typed into a field replaces all of
// its text, the next ones follow it to the field's end (the "/" of a date
// and the ":" of a time are stepped over). Number fields take digits, the
// riding-time point 0 or 1, the date and time their digits, the other fields
// any character. A key the sheet does not use sounds the wrong-key beep; a
// refused key never changes what was typed before it.
#include "reports/match_entry.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

#include "database/data_files.h"
#include "database/dialogs.h"
#include "database/match_records.h"
#include "database/record_books.h"
#include "database/roster.h"
#include "errors/io_errors.h"
#include "forms/help_file.h"
#include "platform/exit_steps.h"
#include "platform/screen_memory.h"
#include "reports/data_sheet.h"
#include "reports/sheet_near_falls.h"
#include "reports/match_check.h"
#include "reports/match_entry_shared.h"
#include "screen/formatting.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/prompts.h"
#include "screen/windows.h"

namespace match_entry {

MatchRecord ShownCopy;   // the slot on the sheet as it was when it was shown
ExtraNearFalls ShownExtras;  // and its extra values
bool Typing = false;     // a character has been typed into the current field
bool FieldFull = false;  // ... up to its last position
bool Leaving = false;    // Esc was answered: back to the menu
// Slot MatchCount + 1 holds a new match that the next save is to write too.
bool AppendNewMatch = false;
int FieldToCorrect = NoCorrection;
bool BoutOnly = false;

MatchRecord& Current() { return MatchTable[std::min<int>(CurrentMatch, MatchTableSlots - 1)]; }
ExtraNearFalls& CurrentExtras() { return MatchTableExtras[std::min<int>(CurrentMatch, MatchTableSlots - 1)]; }

bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }
bool IsPrintable(uint8_t c) { return IsPrintableChar(c); }
bool IsIdChar(uint8_t c) { return c > 32 && c <= 126; }

std::string Trailing(const std::string& text) {
    size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? "" : text.substr(0, end + 1);
}

// Two matches are the same when they hold the same values; trailing blanks
// of a text do not count (passing through a field pads it to its width).
bool SameMatch(const MatchRecord& a, const MatchRecord& b) {
    if (Trailing(a.School.Text()) != Trailing(b.School.Text())) return false;
    if (Trailing(a.Opponent.Text()) != Trailing(b.Opponent.Text())) return false;
    if (Trailing(a.MatchDate.Text()) != Trailing(b.MatchDate.Text())) return false;
    if (Trailing(a.Weight.Text()) != Trailing(b.Weight.Text())) return false;
    if (Trailing(a.Comment.Text()) != Trailing(b.Comment.Text())) return false;
    const size_t from = offsetof(MatchRecord, TakedownsScored), to = offsetof(MatchRecord, Comment);
    return std::memcmp(reinterpret_cast<const char*>(&a) + from, reinterpret_cast<const char*>(&b) + from,
                       to - from) == 0;
}

bool MatchChanged() {
    StoreFieldText(CurrentField);
    return !SameMatch(Current(), ShownCopy) || CurrentExtras() != ShownExtras;
}

void DiscardChanges() {
    Current() = ShownCopy;
    CurrentExtras() = ShownExtras;
}

// ---- showing ------------------------------------------------------------------

void ShowHeader() {
    int season = CurrentMatch > 0 ? Current().Season : ActiveSeason;
    ShowSheetHeader(WrestlerName, season, CurrentNumber());
}

void ResetTyping() {
    Typing = false;
    FieldFull = false;
}

void ShowSlot(int slot) {
    CurrentMatch = static_cast<uint16_t>(slot);
    ShownCopy = Current();
    ShownExtras = CurrentExtras();
    ResetTyping();
    ShowHeader();
    ShowMatch(slot);
}

// The "Press any key" of an error box: the key is taken and the box closed.
void CloseErrorBox() {
    ReadKeyEx();
    CloseWindow();
    ErrorBoxShown = false;
    int field = std::exchange(FieldToCorrect, NoCorrection);
    if (field != NoCorrection) GoToFieldToCorrect(field);
}

// ---- the field editor --------------------------------------------------------------

bool KindAccepts(uint8_t kind, uint8_t ch) {
    switch (kind) {
        case DateInput:
        case NumberInput:
        case FallTimeInput: return IsDigit(ch);
        case DigitInput: return ch == '0' || ch == '1';
        case FreeTextInput:
        case WeightInput: return IsPrintable(ch);
    }
    return false;
}

// The literal positions a field steps over.
bool IsLiteral(uint8_t kind, int pos) {
    return (kind == DateInput && (pos == 3 || pos == 6)) || (kind == FallTimeInput && pos == 2);
}

// The field's text as the first typed character finds it.
std::string EmptyFieldText(const SheetField& f) {
    if (f.Kind == DateInput) return "  /  /  ";
    if (f.Kind == FallTimeInput) return " :  ";
    return std::string(f.Width, ' ');
}

void StartTyping(const SheetField& f) {
    EditBuffer = EmptyFieldText(f);
    TextAttr = BodyAttr();
    GotoXY(SheetCursorX, SheetCursorY);
    WriteText(EditBuffer);
    FieldPosition = FieldLowerBound;
    Typing = true;
    FieldFull = false;
}

// A key the field does not take, or one more character than it holds, is
// refused with the beep and changes nothing: what was typed before it stays.
void TypeChar(uint8_t ch) {
    const SheetField& f = SheetFieldIn(ShownMovesLayout, CurrentField);
    if (!KindAccepts(f.Kind, ch) || (Typing && FieldFull)) {
        WrongKeyBeep();
        return;
    }
    if (!Typing) StartTyping(f);
    PlaceSheetCursor();
    PutFieldChar(ch, FieldPosition);
    if (FieldPosition >= FieldUpperBound) {
        FieldFull = true;
    } else {
        ++FieldPosition;
        if (IsLiteral(f.Kind, FieldPosition)) ++FieldPosition;
    }
}

// A date typed that is not a real one is refused: after the message the
// field holds the date it had before, and the cursor stays in it.
bool TypedDateRefused() {
    if (CurrentField != DateField || !Typing) return false;
    std::string problem = MatchDateProblem(EditBuffer);
    if (problem.empty()) return false;
    PressAnyKey(problem);
    LoadFieldText(DateField);
    FieldPosition = FieldLowerBound;
    ShowStoredValue(DateField);
    ResetTyping();
    return true;
}

// An arrow, Enter or Backspace.
void MoveKey(uint8_t key) {
    if (TypedDateRefused()) return;
    int before = CurrentField;
    MoveOnKey(key);
    if (CurrentField != before) ShowStoredValue(before);
    ResetTyping();
}

}  // namespace match_entry

using namespace match_entry;

namespace {

// Help pages of the sheet's fields.
constexpr int MeetLineHelp = 34, MovesHelp = 35, RidingHelp = 36, GridsHelp = 37, ScoreHelp = 39, NearFallHelp = 80,
              CommentHelp = 40;

// ---- the sheet -------------------------------------------------------------------

// The first active wrestler whose number names a file (else the first active
// one, else the first).
int FirstActiveWrestler() {
    int first = 0;
    for (int entry = 1; entry <= RosterCount; ++entry) {
        if (Roster[entry].Active == 0) continue;
        if (!WrestlerFileName(Roster[entry].IdNumber.Text()).empty()) return entry;
        if (first == 0) first = entry;
    }
    return first != 0 ? first : 1;
}

// The sheet with the first wrestler; false when it cannot be shown.
bool StartSheet() {
    if (!FileExists("ID" + DataExt)) {
        ShowSheetError(0);
        CloseErrorBox();
        return false;
    }
    if (RosterCount == 0) {
        PressAnyKey("There are no wrestlers on the roster: add one first");
        return false;
    }
    DrawDataSheet();
    int entry = FirstActiveWrestler();
    DosFile file;
    if (!OpenWrestlerFile(entry, file)) {
        CloseErrorBox();
        CloseWindow();
        return false;
    }
    TakeWrestler(entry, std::move(file));
    return true;
}

}  // namespace

void match_entry::RunSheet() {
    Leaving = false;
    while (!Leaving) {
        if (ErrorBoxShown) CloseErrorBox();
        ShowCursor();
        PlaceSheetCursor();
        ReadKeyEx();
        if (ExtendedKey)
            FunctionKey(KeyCode);
        else
            PlainKey(KeyChar);
    }
}

namespace {

void EndSheet() {
    if (DosIsOpen(WrestlerFile)) CheckedClose(WrestlerFile);
    CurrentMatch = 0;
    AppendNewMatch = false;
    HideCursor();
    CloseWindow();
}

}  // namespace

int FieldHelpPage(int field) {
    if (field <= WeightField) return MeetLineHelp;
    if (field == RidingScoredField || field == RidingAllowedField) return RidingHelp;
    if (field <= PenaltyAllowedField) return MovesHelp;
    if (field == ResultGridField || field == DecisionGridField) return GridsHelp;
    if (field == CommentField) return CommentHelp;
    if (field >= NearFall4ScoredField) return NearFallHelp;
    return ScoreHelp;
}

void EnterMatchStatistics() {
    FieldToCorrect = NoCorrection;
    LoadRoster();
    if (StartSheet()) {
        RunSheet();
        EndSheet();
    }
    FreeRoster();
}
