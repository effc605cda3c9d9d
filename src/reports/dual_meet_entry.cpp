// Database > Enter Dual Meet: the screen's key loop and its cell editor.
//
// The cursor stands in one cell of one row. The first character typed into
// a cell replaces its text, the next ones follow it; Backspace takes back
// the last one typed (or, before any, goes to the cell before). Enter takes
// the cell and goes on: from the number to the opponent (to the code when
// no wrestler is typed), then the code, then the score (for a code that has
// one), then the next row's number. The arrows go to the cell beside, above
// or below. A cell is taken when the cursor leaves it: a number not on the
// roster or a code that is none stays to be corrected. A digit typed after
// a code that takes a score goes on to the score at once ("WD7-3").
#include "reports/dual_meet_entry.h"

#include <algorithm>

#include "database/roster.h"
#include "forms/help_file.h"
#include "platform/screen_memory.h"
#include "reports/dual_meet_dialogs.h"
#include "reports/dual_meet_files.h"
#include "reports/match_check.h"
#include "screen/formatting.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/prompts.h"
#include "screen/windows.h"

namespace {

struct Editor {
    DualMeet Meet;
    size_t Row = 0, Top = 0;
    int Column = NumberColumn;
    std::string Text;     // the cell being typed
    bool Typing = false;
    bool Changed = false;  // since it was opened or saved
    bool Leaving = false;
};
Editor E;

const char* const ColumnHelp[DualColumnCount] = {
    "Our wrestler's roster number (F10: the roster); none for OFF, DFF or NW",
    "The opponent's name; Tab takes the name offered",
    RowCodeHelp,
    "The score, ours first (7-3), or the time of a fall or tech fall (1:35)",
};

DualRow& Row() { return E.Meet.Rows[E.Row]; }

std::string& Cell(DualRow& row, int column) {
    switch (column) {
        case NumberColumn: return row.Number;
        case OpponentColumn: return row.Opponent;
        case CodeColumn: return row.Code;
    }
    return row.Score;
}

bool Accepts(int column, uint8_t ch) {
    if (column == NumberColumn) return ch > 32 && ch <= 126;
    if (column == CodeColumn) return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
    if (column == ScoreColumn) return (ch >= '0' && ch <= '9') || ch == '-' || ch == ':';
    return IsPrintableChar(ch);
}

// ---- showing --------------------------------------------------------------------

// The first name met before that begins with what is typed (letters in
// any case), or "".
std::string OfferedName(const std::string& typed) {
    if (typed.empty()) return "";
    std::string key = UpperCase(typed);
    for (const std::string& name : E.Meet.OpponentNames)
        if (name.size() > typed.size() && UpperCase(name.substr(0, typed.size())) == key) return name;
    return "";
}

std::string OfferedRest(const std::string& typed) {
    std::string name = OfferedName(typed);
    return name.empty() ? "" : name.substr(typed.size());
}

std::string NoteOf(size_t i) { return i < E.Meet.Notes.size() ? E.Meet.Notes[i] : ""; }

void ShowRow(size_t i) { DrawDualRow(E.Meet.Rows, i, E.Top, NoteOf(i)); }

void ShowRows() {
    for (size_t i = E.Top; i < E.Top + BoutRowsShown; ++i) ShowRow(i);
}

void Recount() { DrawDualScore(DualTeamScore(E.Meet)); }

void ShowScreen() {
    DrawDualMeetScreen(E.Meet.Header);
    ShowRows();
    Recount();
    DrawDualHelpLine(ColumnHelp[E.Column]);
}

int ScreenRow() { return DualScreenRow(E.Row, E.Top); }

void ShowTyping() {
    std::string hint = E.Column == OpponentColumn ? OfferedRest(E.Text) : "";
    DrawDualCell(ScreenRow(), E.Column, E.Text, hint);
}

void PlaceCursor() {
    const DualCell& cell = DualCells[E.Column];
    int at = E.Typing ? static_cast<int>(E.Text.size()) : 0;
    GotoXY(cell.Column + std::min(at, cell.Width - 1), ScreenRow());
}

// The row on the screen, scrolling the rows when it is not.
void ScrollToRow() {
    size_t top = E.Top;
    if (E.Row < top) top = E.Row;
    if (E.Row >= top + BoutRowsShown) top = E.Row + 1 - BoutRowsShown;
    if (top == E.Top) return;
    E.Top = top;
    ShowRows();
}

// ---- taking a cell --------------------------------------------------------------

void ChangedRow() {
    E.Changed = true;
    if (E.Row < E.Meet.Notes.size() && E.Meet.Notes[E.Row] != "gone") E.Meet.Notes[E.Row].clear();
    ShowRow(E.Row);
    Recount();
}

// The number typed: the wrestler of the roster, or a message and false.
bool TakeNumber(const std::string& typed) {
    DualRow& row = Row();
    if (typed.empty()) {
        row.Number.clear();
        row.Name.clear();
        return true;
    }
    int entry = FindRosterEntry(typed);
    if (entry == 0) {
        ShowSheetError(99);
        ReadKeyEx();
        CloseWindow();
        ErrorBoxShown = false;
        return false;
    }
    std::string number = Roster[entry].IdNumber.Text();
    for (size_t i = 0; i < E.Meet.Rows.size(); ++i)
        if (i != E.Row && UpperCase(E.Meet.Rows[i].Number) == UpperCase(number)) {
            PressAnyKey("Wrestler " + number + " wrestles at " + E.Meet.Rows[i].Weight + " already");
            return false;
        }
    row.Number = number;
    row.Name = Roster[entry].Name.Text();
    return true;
}

bool TakeCode(const std::string& typed) {
    RowCode code = ParseRowCode(typed);
    if (code.Outcome == RowOutcome::Unknown) {
        PressAnyKey("\"" + TrimText(typed) + "\" is not a result code: " + RowCodeHelp);
        return false;
    }
    DualRow& row = Row();
    row.Code = UpperCase(TrimText(typed));
    if (code.Outcome != RowOutcome::Bout && code.Outcome != RowOutcome::Empty) {
        row.Number.clear();
        row.Name.clear();
    }
    if (ScoreKindOf(code.Decision) == ScoreKind::None) row.Score.clear();
    return true;
}

// The typed text into its cell. False when it cannot be taken: the cursor
// stays in the cell with the text as typed.
bool TakeCell() {
    if (!E.Typing) return true;
    std::string typed = E.Column == OpponentColumn ? E.Text : TrimText(E.Text);
    bool taken = true;
    if (E.Column == NumberColumn)
        taken = TakeNumber(typed);
    else if (E.Column == CodeColumn)
        taken = TakeCode(typed);
    else
        Cell(Row(), E.Column) = TrimText(typed);
    if (!taken) return false;
    E.Typing = false;
    ChangedRow();
    return true;
}

void GoTo(size_t row, int column) {
    if (!TakeCell()) return;
    E.Row = std::min(row, E.Meet.Rows.size() - 1);
    E.Column = column;
    ScrollToRow();
    DrawDualHelpLine(ColumnHelp[E.Column]);
}

bool HasScore(const DualRow& row) { return ScoreKindOf(ParseRowCode(row.Code).Decision) != ScoreKind::None; }

void NextCell() {
    if (!TakeCell()) return;
    size_t next = E.Row + 1 < E.Meet.Rows.size() ? E.Row + 1 : 0;
    switch (E.Column) {
        case NumberColumn: GoTo(E.Row, Row().Number.empty() ? CodeColumn : OpponentColumn); break;
        case OpponentColumn: GoTo(E.Row, CodeColumn); break;
        case CodeColumn: GoTo(HasScore(Row()) ? E.Row : next, HasScore(Row()) ? ScoreColumn : NumberColumn); break;
        default: GoTo(next, NumberColumn); break;
    }
}

void PreviousCell() {
    if (E.Column > NumberColumn) {
        GoTo(E.Row, E.Column - 1);
    } else if (E.Row > 0) {
        GoTo(E.Row - 1, HasScore(E.Meet.Rows[E.Row - 1]) ? ScoreColumn : CodeColumn);
    }
}

// ---- typing ---------------------------------------------------------------------

// A digit typed after a code that takes a score begins the score.
bool ScoreBegins(uint8_t ch) {
    if (E.Column != CodeColumn || !E.Typing || ch < '0' || ch > '9') return false;
    if (ScoreKindOf(ParseRowCode(E.Text).Decision) == ScoreKind::None || !TakeCell()) return false;
    GoTo(E.Row, ScoreColumn);
    return true;
}

void TypeChar(uint8_t ch) {
    ScoreBegins(ch);
    int width = DualCells[E.Column].Width;
    if (!Accepts(E.Column, ch) || (E.Typing && static_cast<int>(E.Text.size()) >= width)) {
        WrongKeyBeep();
        return;
    }
    if (!E.Typing) E.Text.clear();
    E.Typing = true;
    E.Text += static_cast<char>(E.Column == CodeColumn ? UpperCase(std::string(1, static_cast<char>(ch)))[0] : ch);
    ShowTyping();
}

void BackKey() {
    if (E.Typing && !E.Text.empty()) {
        E.Text.pop_back();
        ShowTyping();
        return;
    }
    if (E.Typing) {
        E.Typing = false;
        ShowRow(E.Row);
    }
    PreviousCell();
}

// Tab on the opponent: the name offered, and on to the code.
void TakeOfferedName() {
    if (E.Column != OpponentColumn || !E.Typing) {
        WrongKeyBeep();
        return;
    }
    std::string name = OfferedName(E.Text);
    if (!name.empty()) E.Text = name;
    NextCell();
}

// ---- the keys -------------------------------------------------------------------

void SaveMeet() {
    if (!TakeCell()) return;
    int row = -1;
    bool saved = SaveDualMeet(E.Meet, row);
    if (row >= 0) {
        E.Row = static_cast<size_t>(row);
        E.Column = CodeColumn;
        ScrollToRow();
    }
    ShowRows();
    Recount();
    if (!saved) return;
    E.Changed = false;
    FlashNotice("Dual meet saved", NoticeAttr());
    CloseWindow();
}

void DeleteMeet() {
    if (!TakeCell()) return;
    if (E.Meet.MeetId == 0) {
        PressAnyKey("This dual meet is not saved: there is nothing to delete");
        return;
    }
    if (AskDeleteMeet(E.Meet)) E.Leaving = true;
}

void OpenSheet() {
    if (!TakeCell()) return;
    if (Row().Number.empty() || ParseRowCode(Row().Code).Outcome != RowOutcome::Bout) {
        PressAnyKey("Type the wrestler and the result of this bout first");
        return;
    }
    bool changed = ShowBoutOnSheet(E.Meet, E.Row);
    ShowScreen();
    if (changed) ChangedRow();
}

void ChooseWrestler() {
    if (!TakeCell()) return;
    int entry = PickRosterEntry("F10");
    if (entry == 0) return;
    E.Column = NumberColumn;
    if (TakeNumber(Roster[entry].IdNumber.Text())) {
        ChangedRow();
        NextCell();
    }
}

void FirstWeight() {
    if (!TakeCell()) return;
    std::rotate(E.Meet.Rows.begin(), E.Meet.Rows.begin() + static_cast<long>(E.Row), E.Meet.Rows.end());
    std::rotate(E.Meet.Notes.begin(), E.Meet.Notes.begin() + static_cast<long>(E.Row), E.Meet.Notes.end());
    E.Row = 0;
    E.Top = 0;
    E.Changed = true;
    ShowRows();
}

void Deductions() {
    if (!TakeCell()) return;
    if (EditDeductions(E.Meet.Deductions)) E.Changed = true;
    Recount();
}

void Quit() {
    if (!TakeCell()) return;
    if (!E.Changed) {
        E.Leaving = true;
        return;
    }
    AskYesNo("Save the dual meet");
    if (KeyChar == 'N') E.Leaving = true;
    if (KeyChar == 'Y') {
        SaveMeet();
        E.Leaving = !E.Changed;
    }
}

void FunctionKey(uint8_t scan) {
    switch (scan) {
        case ScanF1: ShowHelpPage(DualMeetHelpPage + E.Column); break;
        case ScanF3: SaveMeet(); break;
        case ScanF4: DeleteMeet(); break;
        case ScanF5: OpenSheet(); break;
        case ScanF6: Deductions(); break;
        case ScanF7: FirstWeight(); break;
        case ScanF10: ChooseWrestler(); break;
        case ScanUp: GoTo(E.Row > 0 ? E.Row - 1 : 0, E.Column); break;
        case ScanDown: GoTo(E.Row + 1, E.Column); break;
        case ScanLeft: GoTo(E.Row, std::max(E.Column - 1, 0)); break;
        case ScanRight: GoTo(E.Row, std::min(E.Column + 1, DualColumnCount - 1)); break;
        default: WrongKeyBeep(); break;
    }
}

void PlainKey(uint8_t ch) {
    switch (ch) {
        case KeyEsc: Quit(); break;
        case KeyEnter: NextCell(); break;
        case KeyBackspace: BackKey(); break;
        case KeyTab: TakeOfferedName(); break;
        default:
            if (IsPrintableChar(ch))
                TypeChar(ch);
            else
                WrongKeyBeep();
    }
}

void RunScreen() {
    ShowScreen();
    while (!E.Leaving) {
        ShowCursor();
        PlaceCursor();
        ReadKeyEx();
        if (ExtendedKey)
            FunctionKey(KeyCode);
        else
            PlainKey(KeyChar);
    }
    HideCursor();
    CloseWindow();
}

}  // namespace

void EnterDualMeet() {
    LoadRoster();
    DualHeader header;
    E = Editor{};
    if (AskDualMeet(header) && OpenDualMeet(header.Date, header.School, header.Season, E.Meet) &&
        !E.Meet.Rows.empty())
        RunScreen();
    E = Editor{};
    FreeRoster();
}
