// Database > Enter Match Statistics: the sheet's keys, and the prompt boxes
// they ask in.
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
#include "reports/match_entry_shared.h"
#include "screen/formatting.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/prompts.h"
#include "screen/windows.h"

using namespace match_entry;

namespace {

// Where the answer of each prompt box is typed (window columns and rows).
constexpr int FindColumn = 26, MatchColumn = 23, DeleteColumn = 33, NameColumn = 19, SeasonColumn = 46;
constexpr int AnswerRow = 4;

// ---- the prompt boxes --------------------------------------------------------------

// Open a prompt box, read its answer and close the box.
std::string AskInDialog(int kind, int column, int row, int length, bool (*accepts)(uint8_t)) {
    OpenDialog(kind);
    std::string answer;
    ReadTypedAnswer(column, row, length, accepts, answer, false);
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
    if (!SaveCurrentMatch()) return;
    if (BoutOnly)
        Leaving = true;
    else
        BeginNewMatch(false);
}

// The keys a bout shown for another screen refuses: those that go to other
// matches or wrestlers, or change the roster or the season.
bool RefusedForBout(bool extended, uint8_t key) {
    if (!BoutOnly) return false;
    if (!extended) return key == CtrlD || key == CtrlA;
    return key == ScanF2 || key == ScanF4 || key == ScanF5 || key == ScanF6 || key == ScanF7 || key == ScanF8 ||
           key == ScanF10;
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
    std::vector<ExtraNearFalls> extrasBefore(MatchTableExtras, MatchTableExtras + MatchTableSlots);
    uint16_t countBefore = MatchCount;
    std::copy(MatchTable + n + 1, MatchTable + MatchCount + 1, MatchTable + n);
    std::memset(static_cast<void*>(&MatchTable[MatchCount]), 0, sizeof(MatchRecord));
    std::copy(MatchTableExtras + n + 1, MatchTableExtras + MatchCount + 1, MatchTableExtras + n);
    MatchTableExtras[MatchCount] = {};
    --MatchCount;
    AppendNewMatch = false;
    if (SaveSheetAndBooks()) {
        FlashNotice(MatchNoun + " " + std::to_string(n) + " deleted", NoticeAttr());
        CloseWindow();
    } else {
        std::copy(before.begin(), before.end(), MatchTable);
        std::copy(extrasBefore.begin(), extrasBefore.end(), MatchTableExtras);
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
    // The rules of the new season may have other near falls.
    if (ShowMovesOf(CurrentMatch)) ResetTyping();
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

}  // namespace

namespace match_entry {

void FunctionKey(uint8_t scan) {
    if (RefusedForBout(true, scan)) {
        WrongKeyBeep();
        return;
    }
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
    if (RefusedForBout(false, ch)) {
        WrongKeyBeep();
        return;
    }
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

}  // namespace match_entry
