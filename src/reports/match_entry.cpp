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
#include "reports/match_check.h"
#include "screen/formatting.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/prompts.h"
#include "screen/windows.h"

namespace {

const char* const FullFileMessage = "No more data can be placed in this persons file";

// Help pages of the sheet's fields.
constexpr int MeetLineHelp = 34, MovesHelp = 35, RidingHelp = 36, GridsHelp = 37, ScoreHelp = 39,
              CommentHelp = 40;

// Where the answer of each prompt box is typed (window columns and rows).
constexpr int FindColumn = 26, MatchColumn = 23, DeleteColumn = 33, NameColumn = 19, SeasonColumn = 46;
constexpr int AnswerRow = 4;

// ---- the loop's state -----------------------------------------------------------

MatchRecord ShownCopy;   // the slot on the sheet as it was when it was shown
bool Typing = false;     // a character has been typed into the current field
bool FieldFull = false;  // ... up to its last position
bool Leaving = false;    // Esc was answered: back to the menu
// Slot MatchCount + 1 holds a new match that the next save is to write too.
bool AppendNewMatch = false;

MatchRecord& Current() { return MatchTable[std::min<int>(CurrentMatch, MatchTableSlots - 1)]; }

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
    return !SameMatch(Current(), ShownCopy);
}

void DiscardChanges() { Current() = ShownCopy; }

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
    ResetTyping();
    ShowHeader();
    ShowMatch(slot);
}

void FullFileNotice() {
    FlashNotice(FullFileMessage, ErrorAttr());
    ReadKeyEx();
    CloseWindow();
}

// The sheet's table into the wrestler's file: his matches, and the new one in
// slot MatchCount + 1 when it is to be written too. The save that fills the
// file says so.
bool SaveSheet() {
    // The record books are written in the same save: their room is asked for too.
    SaveOutcome outcome =
        SaveWrestlerFile(MatchTable, MatchCount + (AppendNewMatch ? 2 : 1), YtdBookBytes + LifeBookBytes);
    if (outcome == SaveOutcome::FileFull) FullFileNotice();
    if (outcome == SaveOutcome::NotSaved) return false;
    if (AppendNewMatch) {
        ++MatchCount;
        AppendNewMatch = false;
    }
    return true;
}

// A new match after the last one; a full file shows its last match instead.
void BeginNewMatch(bool tellWhenFull) {
    if (MatchCount >= MaxMatches) {
        AppendNewMatch = false;
        if (tellWhenFull) FullFileNotice();
        ShowSlot(MatchCount);
        return;
    }
    InitMatchRecord(MatchCount + 1);
    AppendNewMatch = true;
    ShowSlot(MatchCount + 1);
}

// The field a failed check names, where the cursor goes once its error box
// is closed (NoCorrection: none pending). Nothing of the sheet is drawn while
// the box shows: the box holds its message alone.
constexpr int NoCorrection = -2;
int FieldToCorrect = NoCorrection;

void GoToFieldToCorrect(int field);

// The "Press any key" of an error box: the key is taken and the box closed.
void CloseErrorBox() {
    ReadKeyEx();
    CloseWindow();
    ErrorBoxShown = false;
    int field = std::exchange(FieldToCorrect, NoCorrection);
    if (field != NoCorrection) GoToFieldToCorrect(field);
}

// ---- the wrestler's file -------------------------------------------------------

// The wrestler's file opened, or an error box shown (closed by the next key).
bool OpenWrestlerFile(int entry, DosFile& file) {
    std::string number = Roster[entry].IdNumber.Text();
    std::string name = WrestlerFileName(number);
    if (name.empty()) {
        HideCursor();
        FlashNotice(UnusableNumberText(number), ErrorAttr());
        ErrorBoxShown = true;
        return false;
    }
    if (CheckedResetRW(file, name, 1) == 0) return true;
    ShowSheetError(0);
    return false;
}

// The wrestler's file is open in file: it becomes the current one.
void TakeWrestler(int entry, DosFile&& file) {
    if (DosIsOpen(WrestlerFile)) CheckedClose(WrestlerFile);
    WrestlerFile = std::move(file);
    CurrentWrestler = static_cast<uint16_t>(entry);
    uint16_t count = 0;
    LoadWrestlerFile(count);
    BeginNewMatch(true);
}

bool EnsureWrestlerFileOpen() {
    if (DosIsOpen(WrestlerFile)) return true;
    if (CheckedResetRW(WrestlerFile, CurrentWrestlerFileName(), 1) == 0) return true;
    ShowSheetError(0);
    return false;
}

// His old places leave both books, then his current marks are offered.
void UpdateRecordBooks() {
    LoadRecordBooks();
    if (YtdBook.Kind == YtdBookKind && LifeBook.Kind == LifeBookKind) {
        OfferWrestlerMarks(MatchTable + 1, MatchCount, ActiveSeason, CurrentNumber(), WrestlerName);
        WriteRecordBooks();
    }
    CloseRecordBooks();
}

// One save: the wrestler's file, then his marks in both record books, the
// directory flushed once for the three; a directory that cannot be flushed
// stops the program as a failed save does.
bool SaveSheetAndBooks() {
    DosSyncBatch oneSave;
    if (!SaveSheet()) return false;
    UpdateRecordBooks();
    if (int code = oneSave.Finish()) RunError(code);
    return true;
}

// ---- saving ---------------------------------------------------------------------

int DaysInMonth(int month, int year) {
    static const int Days[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && year % 4 != 0) return 28;
    return Days[month - 1];
}

// A date that is not a real one sends the user back to the date field.
bool DateAccepted() {
    std::string problem = MatchDateProblem(Current().MatchDate.Text());
    if (problem.empty()) return true;
    PressAnyKey(problem);
    EnterField(DateField);
    ResetTyping();
    return false;
}

// After a failed check: the cursor goes to the field the message names, and
// the next character typed there replaces its text.
void GoToFieldToCorrect(int field) {
    int before = CurrentField;
    switch (field) {
        case -1: break;
        case ResultGridField: EnterResultGrid(); break;
        case DecisionGridField: EnterDecisionGrid(); break;
        case PointsScoredField: GoToPointsScored(); break;
        default: EnterField(field); break;
    }
    if (CurrentField != before) ShowStoredValue(before);
    ResetTyping();
}

// Before the sheet goes to another match: a changed match is offered for
// saving. False when the user stays (Esc, or a save that failed).
bool ConfirmLeaving() {
    if (!MatchChanged()) {
        DiscardChanges();
        return true;
    }
    OpenDialog(VerifyDialog);
    HideCursor();
    WaitForYesNo();
    CloseWindow();
    if (KeyChar == 'Y') return SaveCurrentMatch();
    if (KeyChar == 'N') {
        DiscardChanges();
        return true;
    }
    return false;
}

// ---- the prompt boxes --------------------------------------------------------------

// The answer typed at (column, row) of the open box: up to length characters
// that accepts takes, Backspace takes one back, Enter ends. False after Esc.
bool ReadAnswer(int column, int row, int length, bool (*accepts)(uint8_t), std::string& answer) {
    answer.clear();
    WriteAtColour(column, row, std::string(static_cast<size_t>(length), ' '), BodyAttr());
    GotoXY(column, row);
    ShowCursor();
    for (;;) {
        ReadKeyEx();
        if (EscapePressed) break;
        if (!ExtendedKey && KeyChar == KeyEnter) return true;
        if (!ExtendedKey && KeyChar == KeyBackspace) {
            if (answer.empty()) continue;
            answer.pop_back();
            CursorBack(1);
            WriteChar(' ');
            CursorBack(1);
        } else if (!ExtendedKey && accepts(KeyChar) && answer.size() < static_cast<size_t>(length)) {
            answer += static_cast<char>(KeyChar);
            WriteChar(KeyChar);
        } else {
            WrongKeyBeep();
        }
    }
    answer.clear();
    return false;
}

// Open a prompt box, read its answer and close the box.
std::string AskInDialog(int kind, int column, int row, int length, bool (*accepts)(uint8_t)) {
    OpenDialog(kind);
    std::string answer;
    ReadAnswer(column, row, length, accepts, answer);
    HideCursor();
    CloseWindow();
    return TrimText(answer);
}

std::string NoSuchMatch(int n) {
    if (MatchCount == 0) return "This wrestler has no matches on file yet";
    return "There is no match " + std::to_string(n) + ": this wrestler has " + std::to_string(MatchCount) +
           (MatchCount == 1 ? " match" : " matches");
}

// A stored match number from a prompt box, or 0. A fourth digit is refused
// and the three before it stay.
int AskMatchNumber(int kind, int column) {
    OpenDialog(kind);
    WriteAtColour(column, AnswerRow, "   ", BodyAttr());
    GotoXY(column, AnswerRow);
    int n = ReadBoundedNumber(3, 999, false, false);
    HideCursor();
    CloseWindow();
    if (n <= 0) return 0;
    if (n <= MatchCount) return n;
    PressAnyKey(NoSuchMatch(n));
    return 0;
}

// ---- the keys -------------------------------------------------------------------

// Go to another wrestler when his file opens and the match on the sheet may
// be left.
void SwitchToWrestler(int entry) {
    DosFile file;
    if (!OpenWrestlerFile(entry, file)) return;
    if (!ConfirmLeaving()) {
        CheckedClose(file);
        return;
    }
    TakeWrestler(entry, std::move(file));
}

void FindWrestler() {
    std::string id = AskInDialog(FindDialog, FindColumn, AnswerRow, 4, IsIdChar);
    if (id.empty()) return;
    int entry = FindRosterEntry(id);
    if (entry == 0)
        ShowSheetError(99);
    else
        SwitchToWrestler(entry);
}

// The next active wrestler after the current one, round the roster. An
// entry whose number cannot name a file is stepped over, as Delete Wrestler
// and the reports step over it.
void NextWrestler() {
    for (int step = 1; step < RosterCount; ++step) {
        int entry = (CurrentWrestler - 1 + step) % RosterCount + 1;
        if (Roster[entry].Active != 0 && !WrestlerFileName(Roster[entry].IdNumber.Text()).empty()) {
            SwitchToWrestler(entry);
            return;
        }
    }
    WrongKeyBeep();
}

void SaveAndBeginNew() {
    if (SaveCurrentMatch()) BeginNewMatch(false);
}

void DeleteMatch() {
    int n = AskMatchNumber(DeleteMatchDialog, DeleteColumn);
    if (n == 0 || !ConfirmLeaving()) return;
    if (!EnsureWrestlerFileOpen()) {
        CloseErrorBox();
        BeginNewMatch(false);
        return;
    }
    std::vector<MatchRecord> before(MatchTable, MatchTable + MatchTableSlots);
    uint16_t countBefore = MatchCount;
    std::copy(MatchTable + n + 1, MatchTable + MatchCount + 1, MatchTable + n);
    std::memset(static_cast<void*>(&MatchTable[MatchCount]), 0, sizeof(MatchRecord));
    --MatchCount;
    AppendNewMatch = false;
    if (SaveSheetAndBooks()) {
        FlashNotice(MatchNoun + " " + std::to_string(n) + " deleted", NoticeAttr());
        CloseWindow();
    } else {
        std::copy(before.begin(), before.end(), MatchTable);
        MatchCount = countBefore;
    }
    BeginNewMatch(false);
}

void ReviewMatch() {
    int n = AskMatchNumber(ChangeMatchDialog, MatchColumn);
    if (n == 0 || !ConfirmLeaving()) return;
    AppendNewMatch = false;
    ShowSlot(n);
}

void RenameWrestler() {
    std::string name = AskInDialog(ChangeNameDialog, NameColumn, AnswerRow, 25, IsPrintable);
    if (name.empty()) return;
    RosterEntry& entry = Roster[CurrentWrestler];
    std::string old = entry.Name.Text();
    entry.Name.Set(name);
    if (!SaveRoster()) {
        entry.Name.Set(old);
        return;
    }
    WrestlerName = entry.Name.Text();
    ShowHeader();
    UpdateRecordBooks();
}

// The season of the match on the sheet, 0 to 99: Enter on a number beyond
// it is refused and the digits stay to be corrected.
void ChangeSeason() {
    OpenDialog(ChangeSeasonDialog);
    WriteAtColour(SeasonColumn, WindowTable[CurrentWindow].Height - 1, "   ", BodyAttr());
    GotoXY(SeasonColumn, WindowTable[CurrentWindow].Height - 1);
    int season = ReadBoundedNumber(3, 99, true, false);
    HideCursor();
    CloseWindow();
    if (season < 0) return;
    Current().Season = static_cast<uint8_t>(season);
    ShowHeader();
}

void SetActive(bool active) {
    RosterEntry& entry = Roster[CurrentWrestler];
    uint8_t old = entry.Active;
    entry.Active = active ? RosterActive : 0;
    if (!SaveRoster()) {
        entry.Active = old;
        return;
    }
    FlashNotice(WrestlerName + (active ? " activated" : " de-activated"), NoticeAttr());
    CloseWindow();
}

void ShowKeyDefinitions() {
    ShowDialogBox(0, SheetKeyHelpCount - 1, KeyDefinitionsBox, 0);
    HideCursor();
    const WindowSlot& w = WindowTable[CurrentWindow];
    int width = w.Right - w.Left + 1;
    std::string line = "\xCC" + std::string(static_cast<size_t>(width - 2), '\xCD') + "\xB9";
    const std::string title = " SPECIAL KEYS ";
    line.replace(static_cast<size_t>(width - static_cast<int>(title.size())) / 2, title.size(), title);
    WriteAt(1, 4 + 11, line);
    WriteCentred(w.Height - 1, " Press any key to continue");
    ReadKeyEx();
    CloseWindow();
}

void ShowFieldHelp() {
    ShowHelpPage(FieldHelpPage(CurrentField));
}

// F10: the roster; Enter on a wrestler goes to him as F2 does.
void ChooseFromRoster() {
    int entry = PickRosterEntry("F10");
    if (entry != 0) SwitchToWrestler(entry);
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
    const SheetField& f = DataSheetFieldTable[CurrentField];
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

void FunctionKey(uint8_t scan) {
    switch (scan) {
        case ScanF1: ShowFieldHelp(); break;
        case ScanF2: FindWrestler(); break;
        case ScanF3: SaveAndBeginNew(); break;
        case ScanF4: DeleteMatch(); break;
        case ScanF5: NextWrestler(); break;
        case ScanF6: RenameWrestler(); break;
        case ScanF7: ChangeSeason(); break;
        case ScanF8: ReviewMatch(); break;
        case ScanF9: ShowKeyDefinitions(); break;
        case ScanF10: ChooseFromRoster(); break;
        case ScanRight:
        case ScanLeft:
        case ScanDown:
        case ScanUp: MoveKey(scan); break;
        default: WrongKeyBeep(); break;
    }
}

void PlainKey(uint8_t ch) {
    switch (ch) {
        case KeyEsc:
            if (ConfirmLeaving()) Leaving = true;
            break;
        case KeyEnter:
        case KeyBackspace: MoveKey(ch); break;
        case CtrlD: SetActive(false); break;
        case CtrlA: SetActive(true); break;
        default:
            if (IsPrintable(ch))
                TypeChar(ch);
            else
                WrongKeyBeep();
            break;
    }
}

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

void RunSheet() {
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

void EndSheet() {
    if (DosIsOpen(WrestlerFile)) CheckedClose(WrestlerFile);
    CurrentMatch = 0;
    AppendNewMatch = false;
    HideCursor();
    CloseWindow();
}

}  // namespace

std::string MatchDateProblem(const std::string& date) {
    const std::string whole = "Type the whole date as MM/DD/YY, for example 01/15/93";
    if (date.size() < 8) return whole;
    for (int i : {0, 1, 3, 4, 6, 7})
        if (!IsDigit(static_cast<uint8_t>(date[static_cast<size_t>(i)]))) return whole;
    std::string mm = date.substr(0, 2), dd = date.substr(3, 2);
    int month = StrToInt(mm), day = StrToInt(dd), year = StrToInt(date.substr(6, 2));
    if (month < 1 || month > 12) return "Month " + mm + " does not exist: the month is 01 to 12";
    int days = DaysInMonth(month, year);
    if (day < 1 || day > days)
        return "Month " + mm + " has no day " + dd + ": the day is 01 to " + std::to_string(days);
    return "";
}

int FieldHelpPage(int field) {
    if (field <= WeightField) return MeetLineHelp;
    if (field == RidingScoredField || field == RidingAllowedField) return RidingHelp;
    if (field <= PenaltyAllowedField) return MovesHelp;
    if (field == ResultGridField || field == DecisionGridField) return GridsHelp;
    if (field == CommentField) return CommentHelp;
    return ScoreHelp;
}

bool SaveCurrentMatch() {
    StoreFieldText(CurrentField);
    if (!DateAccepted()) return false;
    if (!CheckMatch()) {
        FieldToCorrect = BrokenRuleField();
        return false;
    }
    if (!EnsureWrestlerFileOpen() || !SaveSheetAndBooks()) return false;
    const MatchRecord& m = Current();
    DefaultSchool = m.School.Text();
    DefaultDate = m.MatchDate.Text();
    ShownCopy = m;
    return true;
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
