// The roster: its table, "ID.GX1", and the roster window with its reorder
// mode.
#include "database/roster.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "forms/help_file.h"
#include "platform/exit_steps.h"
#include "platform/screen_memory.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/prompts.h"
#include "screen/windows.h"

RosterEntry* Roster = nullptr;
uint16_t RosterCount = 0;
uint16_t CurrentWrestler = 0;

namespace {

constexpr uint32_t EntrySize = sizeof(RosterEntry);
constexpr size_t TableBytes = sizeof(RosterEntry) * (RosterMax + 1);

// The roster window and its list area (screen coordinates).
constexpr int WinLeft = 20, WinTop = 2, WinRight = 60, WinBottom = 22;
constexpr int ListLeft = 24, ListTop = 6, ListRight = 59, ListBottom = 19;
constexpr int ListRows = ListBottom - ListTop + 1;
// A list line is at most: blank, 25 of name and dots with a blank between,
// blank, 4 of number, " *".
constexpr int ListLineWidth = 1 + 25 + 1 + 1 + 4 + 2;
constexpr uint8_t UpArrow = 24, DownArrow = 25, Triangle = 16;

// The entries of "ID.GX1" beyond the table's 150, as they were in the file.
std::string BeyondTable;

enum class RosterMode { Reorder, View, Pick };

// State of the roster window while it is open.
struct ListState {
    RosterMode Mode;
    int Height;   // visible lines
    int Cursor;   // entry under the bar
    int Bottom;   // entry on the last visible line
};

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// ---- drawing ----------------------------------------------------------------

int BarLine(const ListState& s) { return s.Height - (s.Bottom - s.Cursor); }

// Write at a screen position of the list area.
void ListWrite(int x, int line, const std::string& text, uint8_t attr) {
    WriteAtColour(x - WinLeft + 1, ListTop + line - 1 - WinTop + 1, text, attr);
}

// Entry's line on list line `line`: its text in attr (" *" when he is
// de-activated, and with blanks when trailingBlanks), the rest of the line
// cleared, so that a longer line drawn there before leaves nothing behind.
void DrawEntry(int entry, int line, uint8_t attr, bool trailingBlanks, bool marked = false) {
    std::string text = RosterLine(entry);
    // A name from a damaged file may hold bytes the console acts on (bell,
    // backspace, line feed, return); they show as blanks.
    for (char& c : text)
        if (c == 7 || c == 8 || c == 10 || c == 13) c = ' ';
    if (Roster[entry].Active != 0 && !trailingBlanks) text.resize(text.size() - 2);
    if (marked) text[0] = static_cast<char>(Triangle);
    ListWrite(ListLeft, line, text, attr);
    if (static_cast<int>(text.size()) < ListLineWidth)
        ListWrite(ListLeft + static_cast<int>(text.size()), line,
                  std::string(ListLineWidth - text.size(), ' '), NoticeAttr());
}

void DrawPlain(const ListState& s, int entry) { DrawEntry(entry, BarLine(s), NoticeAttr(), true); }
void DrawBar(const ListState& s, bool marked = false) {
    DrawEntry(s.Cursor, BarLine(s), ListAttr(), false, marked);
}

// Scroll the list area one line: down opens a blank line at the top, up one
// at the bottom.
void ScrollList(bool down) {
    SetRegion(ListLeft, ListTop, ListRight, ListBottom);
    TextAttr = NoticeAttr();
    GotoXY(1, 1);
    if (down)
        InsertLine();
    else
        DeleteLine();
    const WindowSlot& w = WindowTable[CurrentWindow];
    SetRegion(w.Left, w.Top, w.Right, w.Bottom);
}

void DrawKeyBar(RosterMode mode) {
    const int row = 20;
    std::string up(1, static_cast<char>(UpArrow)), down(1, static_cast<char>(DownArrow));
    switch (mode) {
        case RosterMode::Reorder:
            WriteAtColour(2, row, "   -Scroll Space=Move F1-Help Esc-EXIT ", BodyAttr());
            WriteAtColour(3, row, up + down, KeyLabelAttr());
            WriteAtColour(13, row, "Space", KeyLabelAttr());
            WriteAtColour(24, row, "F1", KeyLabelAttr());
            WriteAtColour(32, row, "Esc", KeyLabelAttr());
            break;
        case RosterMode::View:
            WriteAtColour(2, row, " " + up + "-Scroll Up   " + down + "-Scroll Down  Esc-EXIT ", BodyAttr());
            WriteAtColour(3, row, up, KeyLabelAttr());
            WriteAtColour(17, row, down, KeyLabelAttr());
            WriteAtColour(32, row, "Esc", KeyLabelAttr());
            break;
        case RosterMode::Pick:
            WriteAtColour(2, row, " " + up + down + "-Scroll Enter=Choose  Esc-EXIT      ", BodyAttr());
            WriteAtColour(3, row, up + down, KeyLabelAttr());
            WriteAtColour(13, row, "Enter", KeyLabelAttr());
            WriteAtColour(27, row, "Esc", KeyLabelAttr());
            break;
    }
}

void OpenRosterWindow(RosterMode mode, const std::string& caption, ListState& s) {
    FlashNotice("Loading Roster...", NoticeAttr());
    CloseWindow();
    TextAttr = NoticeAttr();
    OpenDividedWindow(WinLeft, WinTop, WinRight, WinBottom, FrameDoubleSingle);
    HideCursor();
    DrawKeyBar(mode);
    WriteAtColour(6, 2, "ROSTER", NoticeAttr());
    WriteAtColour(37, 2, caption.substr(0, 3), NoticeAttr());
    WriteAtColour(6, 4, "Name                       No.", ListHeaderAttr());

    s.Mode = mode;
    s.Height = std::min<int>(RosterCount, ListRows);
    s.Cursor = 1;
    s.Bottom = s.Height;
    for (int line = 1; line <= s.Height; ++line)
        DrawEntry(line, line, line == 1 ? ListAttr() : NoticeAttr(), false);
}

// ---- keys -------------------------------------------------------------------

void EdgeSweep() { SoundSweep(660, 670, 10, 1, 1, 1); }

void ShowRosterHelp() {
    ShowHelpPage(RosterHelpPage);
}

bool IsExtended(uint8_t scan) { return ExtendedKey && KeyCode == scan; }
bool IsPlain(uint8_t ch) { return !ExtendedKey && KeyChar == ch; }

void MoveUp(ListState& s) {
    if (BarLine(s) > 1) {
        DrawPlain(s, s.Cursor);
        --s.Cursor;
    } else if (s.Cursor > 1) {
        DrawPlain(s, s.Cursor);
        ScrollList(true);
        --s.Cursor;
        --s.Bottom;
    } else {
        EdgeSweep();
    }
}

void MoveDown(ListState& s) {
    if (s.Cursor < s.Bottom) {
        DrawPlain(s, s.Cursor);
        ++s.Cursor;
    } else if (s.Bottom == RosterCount) {
        EdgeSweep();
    } else {
        DrawPlain(s, s.Cursor);
        ScrollList(false);
        ++s.Cursor;
        ++s.Bottom;
    }
}

// Carry entry Cursor up or down the list. True when the move ended with
// Enter, false with Esc.
bool MoveEntry(ListState& s) {
    Beep(1000);
    ListWrite(ListLeft, BarLine(s), std::string(1, static_cast<char>(Triangle)), ListAttr());
    RosterEntry held = Roster[s.Cursor];
    for (;;) {
        ReadKeyEx();
        if (IsExtended(ScanF1)) {
            ShowRosterHelp();
        } else if (IsExtended(ScanUp)) {
            if (s.Cursor > 1) {
                Roster[s.Cursor] = Roster[s.Cursor - 1];
                Roster[s.Cursor - 1] = held;
                DrawPlain(s, s.Cursor);
                if (BarLine(s) == 1) {
                    ScrollList(true);
                    --s.Bottom;
                }
                --s.Cursor;
            } else {
                EdgeSweep();
            }
            DrawBar(s, true);
        } else if (IsExtended(ScanDown)) {
            if (s.Cursor < RosterCount) {
                Roster[s.Cursor] = Roster[s.Cursor + 1];
                Roster[s.Cursor + 1] = held;
                DrawPlain(s, s.Cursor);
                if (s.Cursor == s.Bottom) {
                    ScrollList(false);
                    ++s.Bottom;
                }
                ++s.Cursor;
            } else {
                EdgeSweep();
            }
            DrawBar(s, true);
        } else if (IsPlain(KeyEnter) || IsPlain(KeyEsc)) {
            ListWrite(ListLeft, BarLine(s), " ", ListAttr());
            return IsPlain(KeyEnter);
        }
    }
}

// Rewrite "ID.GX1" with the order in memory through the safe replace; false
// (after saying why) when the file stays as it was.
bool SaveRosterOrder() {
    FlashNotice("Saving Roster Order...", DesktopAttr());
    std::string bytes = RosterFileBytes();
    bool saved = SaveWholeFile("ID" + DataExt, std::string("ID") + TempExt, bytes.data(), bytes.size());
    CloseWindow();
    return saved;
}

// The roster window's key loop. Returns the entry chosen with Enter in pick
// mode, else 0.
int RunRosterList(RosterMode mode, const std::string& caption) {
    if (!Roster) LoadRoster();
    std::vector<RosterEntry> before(Roster, Roster + RosterMax + 1);
    ListState s;
    OpenRosterWindow(mode, caption, s);
    bool changed = false, cancelled = false;
    int chosen = 0;
    for (;;) {
        ReadKeyEx();
        if (IsPlain(KeyEsc)) break;
        if (IsExtended(ScanF1)) {
            ShowRosterHelp();
        } else if (IsExtended(ScanUp) || IsExtended(ScanDown)) {
            if (IsExtended(ScanUp))
                MoveUp(s);
            else
                MoveDown(s);
            if (RosterCount > 0) DrawBar(s);
        } else if (mode == RosterMode::Reorder && IsPlain(' ') && RosterCount > 0) {
            changed = true;
            if (!MoveEntry(s)) {
                cancelled = true;
                break;
            }
        } else if (mode == RosterMode::Pick && IsPlain(KeyEnter) && RosterCount > 0) {
            chosen = s.Cursor;
            break;
        }
    }
    bool saved = false;
    if (changed && !cancelled) {
        AskYesNo("Save Roster Order Changes?");
        if (KeyChar == 'Y') saved = SaveRosterOrder();
    }
    // An order that was not saved is not kept: the table stays as the file has it.
    if (changed && !saved) std::copy(before.begin(), before.end(), Roster);
    CloseWindow();
    return chosen;
}

}  // namespace

void LoadRoster() {
    FreeRoster();
    Roster = new RosterEntry[RosterMax + 1];
    std::memset(static_cast<void*>(Roster), 0, TableBytes);
    RosterCount = 0;
    CurrentWrestler = 0;
    DosFile f;
    // Only a missing file is an empty roster: one that is there but cannot be
    // opened (a FIFO, a directory, no permission) is an error, never a roster
    // to be saved over.
    int opened = DosReset(f, "ID" + DataExt, EntrySize, false);
    if (opened == DosFileNotFound) return;
    if (opened != 0) RunError(opened);
    std::string bytes;
    int code = DosReadToEnd(f, bytes);
    if (code != 0) RunError(code);
    code = DosClose(f);
    if (code != 0) RunError(code);
    RosterFile file;
    DecodeRosterFile(bytes, file);
    FillRoster(file);
}

void FillRoster(const RosterFile& file) {
    if (Roster == nullptr) Roster = new RosterEntry[RosterMax + 1];
    std::memset(static_cast<void*>(Roster), 0, TableBytes);
    CurrentWrestler = 0;
    std::copy(file.Records.begin(), file.Records.end(), Roster + 1);
    RosterCount = static_cast<uint16_t>(file.Records.size());
    for (int i = 1; i <= RosterCount; ++i) {
        Roster[i].IdNumber.Clamp();
        Roster[i].Name.Clamp();
    }
    // Entries beyond the table are kept for the next save; a partial entry
    // within it is not.
    BeyondTable = file.Records.size() == static_cast<size_t>(RosterMax) ? file.Tail : std::string();
}

bool AppendRosterEntry(const std::string& idNumber, const std::string& name, bool active) {
    if (Roster == nullptr || RosterCount >= RosterMax) return false;
    RosterEntry& e = Roster[++RosterCount];
    e = RosterEntry{};
    e.IdNumber.Set(idNumber);
    e.Name.Set(name);
    e.Active = active ? RosterActive : 0;
    return true;
}

void DropLastRosterEntries(int count) {
    RosterCount = static_cast<uint16_t>(std::max(0, RosterCount - count));
}

void FreeRoster() {
    delete[] Roster;
    Roster = nullptr;
    BeyondTable.clear();
}

bool LoadRosterOfWrestlers() {
    LoadRoster();
    if (RosterCount != 0) return true;
    PressAnyKey("There are no wrestlers on the roster");
    FreeRoster();
    return false;
}

std::string RosterFileBytes() {
    if (!Roster) return "";
    std::string bytes(reinterpret_cast<const char*>(&Roster[1]), EntrySize * RosterCount);
    return bytes + BeyondTable;
}

void CurrentNumber(std::string& number) {
    number.clear();
    if (Roster && CurrentWrestler >= 1 && CurrentWrestler <= RosterCount)
        number = Roster[CurrentWrestler].IdNumber.Text();
}

std::string CurrentNumber() {
    std::string number;
    CurrentNumber(number);
    return number;
}

// DOS ignores letter case, so "a1" and "A1" name the same file and the same
// wrestler; digits are compared exactly ("07" is not "7").
int FindRosterEntry(const std::string& idNumber) {
    if (!Roster) return 0;
    std::string wanted = Upper(idNumber);
    for (int i = 1; i <= RosterCount; ++i)
        if (Upper(Roster[i].IdNumber.Text()) == wanted) return i;
    return 0;
}

std::string RosterLine(int entry) {
    const RosterEntry& e = Roster[entry];
    std::string name = e.Name.Text();
    std::string line = " " + name + " " + std::string(25 - name.size(), '.') + " " + e.IdNumber.Text();
    return line + (e.Active == 0 ? " *" : "  ");
}

void ShowRoster(const std::string& caption) {
    RunRosterList(caption == "   " ? RosterMode::Reorder : RosterMode::View, caption);
}

int PickRosterEntry(const std::string& caption) { return RunRosterList(RosterMode::Pick, caption); }

void ViewRoster() {
    LoadRoster();
    ShowRoster("   ");
    FreeRoster();
}
