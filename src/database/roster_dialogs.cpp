// Database > Add Wrestler to Roster and Delete Wrestler from Roster.
//
// Add asks for the new wrestler's ID number, name and starting weight, and
// creates his match file (holding its first record) before the roster is
// saved. Delete takes a number typed or chosen from the roster list, asks
// for confirmation, and removes the entry, the wrestler's file and his places
// in the year-to-date record book; his lifetime marks stay. Esc or N at any point leaves everything as it was.
#include <algorithm>
#include <string>

#include "database/data_files.h"
#include "database/record_books.h"
#include "database/roster.h"
#include "errors/io_errors.h"
#include "platform/screen_memory.h"
#include "screen/formatting.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/prompts.h"
#include "screen/windows.h"

namespace {

// The dialog window: title row 2, body rows 4..6, "Esc-Exit" on row 8.
constexpr int DlgLeft = 20, DlgTop = 8, DlgRight = 60, DlgBottom = 16;
constexpr int LabelColumn = 4, FieldColumn = 16;
constexpr int IdRow = 4, NameRow = 5, WeightRow = 6;
constexpr int IdLength = 4, NameLength = 25, WeightDigits = 3;

enum class Entry { Typed, Escaped, ListWanted };

void OpenDialogWindow(const std::string& title) {
    TextAttr = DialogAttr();
    OpenDividedWindow(DlgLeft, DlgTop, DlgRight, DlgBottom, FrameSingle);
    WriteCentred(2, title);
    WriteCentred(WindowTable[CurrentWindow].Height - 1, "Esc-Exit");
}

void Label(int row, const std::string& text) { WriteAtColour(LabelColumn, row, text, DialogAttr()); }

void BlankField(int column, int row, int length) {
    WriteAtColour(column, row, std::string(static_cast<size_t>(length), ' '), BodyAttr());
    GotoXY(column, row);
}

// An ID number typed at (column, row): up to 4 printable characters,
// Backspace, Enter; F10 asks for the roster list when allowList.
Entry ReadIdNumber(int column, int row, std::string& id, bool allowList) {
    id.clear();
    BlankField(column, row, IdLength);
    TextAttr = BodyAttr();
    ShowCursor();
    for (;;) {
        ReadKeyEx();
        if (EscapePressed) {
            HideCursor();
            return Entry::Escaped;
        }
        if (ExtendedKey) {
            if (allowList && KeyCode == ScanF10) {
                HideCursor();
                return Entry::ListWanted;
            }
            WrongKeyBeep();
        } else if (KeyChar == KeyEnter) {
            HideCursor();
            return Entry::Typed;
        } else if (KeyChar == KeyBackspace) {
            if (id.empty()) continue;
            id.pop_back();
            CursorBack(1);
            WriteChar(' ');
            CursorBack(1);
        } else if (KeyChar >= 32 && KeyChar <= 126 && id.size() < IdLength) {
            id += static_cast<char>(KeyChar);
            WriteChar(KeyChar);
        } else {
            WrongKeyBeep();
        }
    }
}

bool IsReservedName(const std::string& id) {
    // ValidIdNumber refuses the system's own base names and device names as
    // well; tell them apart from bad characters for the message.
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
              std::string("!#$%&'()-@^_`{}~").find(c) != std::string::npos))
            return false;
    return !id.empty() && !ValidIdNumber(id);
}

}  // namespace

std::string NewIdNumberProblem(const std::string& id) {
    if (id.empty()) return "Please type an ID number for the wrestler";
    if (IsReservedName(id)) return "\"" + id + "\" names a file of the system: choose another number";
    if (!ValidIdNumber(id)) return "An ID number may hold only letters, digits and !#$%&'()-@^_`{}~";
    if (FindRosterEntry(id) != 0) return "Wrestler number " + id + " is already on the roster";
    if (FileExists(WrestlerFileName(id)))
        return "A file " + WrestlerFileName(id) + " is already there: choose another number";
    return "";
}

namespace {

// The new wrestler's number; false after Esc.
bool AskNewIdNumber(std::string& id) {
    for (;;) {
        if (ReadIdNumber(FieldColumn, IdRow, id, false) == Entry::Escaped) return false;
        std::string problem = NewIdNumberProblem(id);
        if (problem.empty()) return true;
        PressAnyKey(problem);
    }
}

// The new wrestler's name (letters, accented ones too, blanks, apostrophes,
// hyphens, commas, points);
// false after Esc.
bool AskName(std::string& name) {
    for (;;) {
        BlankField(FieldColumn, NameRow, NameLength);
        ReadPlainText(name, NameLength);
        if (!ExtendedKey && KeyChar == KeyEsc) return false;
        name = TrimText(name);
        if (!name.empty()) return true;
        PressAnyKey("Please type the wrestler's name");
    }
}

// The weight his first match starts with (blank when none is typed); false
// after Esc.
bool AskWeight(std::string& weight) {
    BlankField(FieldColumn, WeightRow, WeightDigits);
    TextAttr = BodyAttr();
    int value = ReadNumber(WeightDigits);
    if (value < 0) return false;
    weight = value == 0 ? std::string("   ") : IntToText(value);
    return true;
}

// Add one wrestler; false when the user left with Esc or nothing could be
// saved.
bool AddOneWrestler() {
    OpenDialogWindow("Add Wrestler");
    Label(IdRow, "ID Number:");
    Label(NameRow, "Name:");
    Label(WeightRow, "Weight:");
    std::string id, name, weight;
    bool typed = AskNewIdNumber(id) && AskName(name) && AskWeight(weight);
    CloseWindow();
    if (!typed) return false;

    if (CreateWrestlerFile(id, weight) != 0) {
        if (LastIoError != 1) PressAnyKey("Cannot create " + WrestlerFileName(id) + ": the wrestler was not added");
        return false;
    }
    AppendRosterEntry(id, name, true);
    if (!SaveRoster()) {
        // The disk is full: the roster stays as it was, and so does the disk.
        DropLastRosterEntries(1);
        DosErase(WrestlerFileName(id));
        return false;
    }
    return true;
}

// The wrestler's places leave the year-to-date book, which holds only the
// matches on file; his lifetime places stay, as the school's records.
void RemoveFromRecordBooks(const std::string& id) {
    if (!FileExists(BookFileName(YtdBookKind)) || !FileExists(BookFileName(LifeBookKind))) return;
    LoadRecordBooks();
    if (YtdBook.Kind != 0) {
        RemoveWrestlerRecords(YtdBook, id);
        std::string name = BookFileName(YtdBookKind);
        // A book that cannot be saved is said so; the deletion stands.
        SaveWholeFile(name, name.substr(0, name.find('.')) + TempExt, YtdBook.Bytes.data(), YtdBook.Bytes.size());
    }
    CloseRecordBooks();
}

// The entry to delete, typed or chosen from the list; 0 after Esc.
int ChooseWrestler() {
    OpenDialogWindow("Delete Wrestler");
    Label(IdRow, "Enter wrestler number:");
    WriteAtColour(LabelColumn, WeightRow, "F10", KeyLabelAttr());
    WriteAtColour(LabelColumn + 3, WeightRow, "-Choose from the roster", DialogAttr());
    int entry = 0;
    while (entry == 0) {
        std::string id;
        Entry how = ReadIdNumber(LabelColumn + 23, IdRow, id, true);
        if (how == Entry::Escaped) break;
        if (how == Entry::ListWanted) {
            entry = PickRosterEntry("DEL");
        } else if (!id.empty()) {
            entry = FindRosterEntry(id);
            if (entry == 0) PressAnyKey("Wrestler number " + id + " is not on the roster");
        }
    }
    CloseWindow();
    return entry;
}

void DeleteEntry(int entry) {
    RosterEntry removed = Roster[entry];
    std::copy(Roster + entry + 1, Roster + RosterCount + 1, Roster + entry);
    --RosterCount;
    if (!SaveRoster()) {
        // The disk is full: put the wrestler back; nothing was written.
        std::copy_backward(Roster + entry, Roster + RosterCount + 1, Roster + RosterCount + 2);
        Roster[entry] = removed;
        ++RosterCount;
        return;
    }
    std::string id = removed.IdNumber.Text();
    std::string file = WrestlerFileName(id);
    if (file.empty())
        PressAnyKey(UnusableNumberText(id));
    else
        DosErase(file);
    RemoveFromRecordBooks(id);
    FlashNotice("Wrestler " + id + " deleted", NoticeAttr());
    CloseWindow();
}

}  // namespace

void AddWrestlerToRoster() {
    LoadRoster();
    for (;;) {
        if (RosterCount >= RosterMax) {
            PressAnyKey("The roster is full: it holds 150 wrestlers");
            break;
        }
        if (!AddOneWrestler()) break;
        AskYesNo("Wrestler added. Add another wrestler");
        if (KeyChar != 'Y') break;
    }
    FreeRoster();
}

void DeleteWrestlerFromRoster() {
    LoadRoster();
    if (RosterCount == 0) {
        PressAnyKey("The roster is empty");
    } else if (int entry = ChooseWrestler(); entry != 0) {
        const RosterEntry& e = Roster[entry];
        AskYesNo("Delete " + e.Name.Text() + " (" + e.IdNumber.Text() + ") and all his matches");
        if (KeyChar == 'Y') DeleteEntry(entry);
    }
    FreeRoster();
}
