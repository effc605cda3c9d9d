// Database > Enter Match Statistics: saving the sheet into the wrestler's
// file and the record books, and what a save asks first.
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
#include "database/rules_store.h"
#include "database/roster.h"
#include "errors/io_errors.h"
#include "forms/help_file.h"
#include "platform/exit_steps.h"
#include "platform/screen_memory.h"
#include "reports/data_sheet.h"
#include "reports/match_check.h"
#include "reports/match_entry_shared.h"
#include "screen/formatting.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/prompts.h"
#include "screen/windows.h"

using namespace match_entry;

namespace {

const char* const FullFileMessage = "No more data can be placed in this persons file";

// ---- saving ---------------------------------------------------------------------

int DaysInMonth(int month, int year) {
    static const int Days[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && year % 4 != 0) return 28;
    return Days[month - 1];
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
    // The record books are written in the same save: their room is asked for
    // too. The matches' extra values go into the meet store with the file.
    int records = MatchCount + (AppendNewMatch ? 2 : 1);
    StoreChanges store;
    AddExtrasChanges(store, CurrentNumber(), MatchTable + 1, records - 1);
    SaveOutcome outcome = SaveWrestlerFile(MatchTable, records, YtdBookBytes + LifeBookBytes, &store);
    if (outcome == SaveOutcome::FileFull) FullFileNotice();
    if (outcome == SaveOutcome::NotSaved) return false;
    if (AppendNewMatch) {
        ++MatchCount;
        AppendNewMatch = false;
    }
    return true;
}

}  // namespace

namespace match_entry {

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
        OfferWrestlerMarks(MatchTable + 1, MatchCount, ActiveSeason, CurrentNumber(), WrestlerName,
                           MatchTableExtras + 1);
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

}  // namespace match_entry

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

bool SaveCurrentMatch() {
    StoreFieldText(CurrentField);
    if (!DateAccepted()) return false;
    if (!CheckMatch()) {
        FieldToCorrect = BrokenRuleField();
        return false;
    }
    if (BoutOnly) {
        ShownCopy = Current();
        ShownExtras = CurrentExtras();
        return true;
    }
    if (!EnsureWrestlerFileOpen() || !SaveSheetAndBooks()) return false;
    const MatchRecord& m = Current();
    DefaultSchool = m.School.Text();
    DefaultDate = m.MatchDate.Text();
    ShownCopy = m;
    ShownExtras = CurrentExtras();
    return true;
}
