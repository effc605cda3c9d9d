// The record-book viewer: View Reports > Year-to-Date Records and Lifetime
// Records, the deletion editor and the rebuild on Ctrl-R.
#include "database/record_book_viewer.h"

#include "database/data_files.h"
#include "database/match_records.h"
#include "database/record_book_rebuild.h"
#include "database/record_books.h"
#include "errors/io_errors.h"
#include "platform/screen_memory.h"
#include "screen/formatting.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/prompts.h"
#include "screen/windows.h"

namespace {

std::string BookBaseName(int kind) { return kind == LifeBookKind ? "Life" : "YTD"; }

// Screen columns 14 to 66 and rows 6 to 18, which makes 13 rows: the heading, a blank row and the
// places from the third row on.
constexpr int ListLeft = 14, ListTopRow = 6, ListRight = 66, ListBottom = 18;

void UseListRegion() { SetRegion(ListLeft, ListTopRow, ListRight, ListBottom); }

void ClearKeyBar() {
    TextAttr = DesktopAttr();
    ClearArea(ListLeft, 20, ListRight, 21);
}

void KeyAndWord(const std::string& key, const std::string& word) {
    TextAttr = KeyLabelAttr();
    WriteText(key);
    TextAttr = BodyAttr();
    WriteText(word);
}

void DrawViewerKeyBar() {
    ClearKeyBar();
    GotoXY(17, 20);
    KeyAndWord("PgDn", "-Next  ");
    KeyAndWord("PgUp", "-Previous  ");
    KeyAndWord("Home", "-First  ");
    KeyAndWord("End", "-Last");
    GotoXY(17, 21);
    KeyAndWord("Ctrl-D", "-Deletion Editor  ");
    KeyAndWord("Ctrl-R", "-Rebuild  ");
    KeyAndWord("Esc", "-QUIT");
}

void DrawEditorKeyBar() {
    ClearKeyBar();
    TextAttr = BodyAttr();
    WriteCentred(20, "Up/Dn-Select Name  DEL-Delete Name CtrlU-Undo");
    WriteCentred(21, "F1-Help   Esc-Exit Edit Records");
}

// The heading and two line ends put the first line of the list on row 3 of the region. DrawMarker
// and DeleteListLine count on this when they use place + 2, so a change to the heading's height
// must be made there too.
void DrawCategory(const RecordBook& book, int category) {
    UseListRegion();
    TextAttr = DesktopAttr();
    ClearRegion();
    TextAttr = DialogAttr();
    WriteText(RecordCategoryHeading(book.Kind, category));
    WriteLineEnd();
    WriteLineEnd();
    TextAttr = DesktopAttr();
    for (std::string line : RecordCategoryLines(book, category)) {
        // A name or season of a damaged book may hold bytes the screen acts
        // on (bell, backspace, line feed, return); they show as blanks.
        for (char& c : line)
            if (c == 7 || c == 8 || c == 10 || c == 13) c = ' ';
        WriteText(line);
        WriteLineEnd();
    }
}

// Sets the list region itself, so it can be called whatever region was used last. Hiding the
// marker writes a blank in the desktop colour over the same cell; place 1 is row 3.
void DrawMarker(int place, bool shown) {
    UseListRegion();
    if (shown)
        WriteAtColour(2, place + 2, "\xFE", DialogAttr());
    else
        WriteAtColour(2, place + 2, " ", DesktopAttr());
}

void ShowEditorHelp() {
    TextAttr = BodyAttr();
    OpenDividedWindow(10, 4, 70, 16, FrameDoubleSingle);
    WriteCentred(2, "EDIT RECORDS");
    WriteCentred(WindowTable[CurrentWindow].Height - 1, "Press any key");
    WriteAt(4, 5, "Use Up/Dn arrow keys to move the cursor to the name");
    WriteAt(4, 6, "you wish to delete. Press the DEL key to delete the");
    WriteAt(4, 7, "name. If you make a mistake, press Ctl-U and your");
    WriteAt(4, 8, "deletions will not be saved.");
    TextAttr = KeyLabelAttr();
    WriteCentred(10, "Use this Edit feature carefully !!");
    ReadKeyEx();
    CloseWindow();
}

// Takes the line off the screen and the entry out of the viewer's copy together, so that row and
// place still agree. The file is not touched: BookChanged makes ShowRecordBook write the copy when
// the viewer closes. The rank numbers already printed on the other lines are worked out again only
// when the category is next drawn.
void DeleteListLine(RecordBook& book, int category, int place) {
    UseListRegion();
    TextAttr = DesktopAttr();
    GotoXY(1, place + 2);
    DeleteLine();
    RemoveRecordEntry(book, category, place);
    BookChanged = true;
}

// Deletes places from the copy in memory. Esc goes back to the viewer with the deletions still
// pending. Ctrl-U drops everything pending, including deletions from earlier visits to the editor,
// because BookChanged covers the whole copy and not one category.
void DeletionEditor(RecordBook& book, int category) {
    UndoRequested = false;
    Beep(880);
    DrawEditorKeyBar();
    int place = 1;
    DrawMarker(place, true);
    for (;;) {
        ReadKeyEx();
        if (ExtendedKey) {
            switch (KeyCode) {
                case ScanUp:
                    if (place > 1) {
                        DrawMarker(place, false);
                        DrawMarker(--place, true);
                    }
                    break;
                case ScanDown:
                    // The cursor stops at the last name as well as at the last shown place: with
                    // three names in the category, Down does nothing at place 3.
                    if (place <= ShownPlaces - 1 &&
                        !IsEmptyName(GetRecordEntry(book, category, place + 1).Name)) {
                        DrawMarker(place, false);
                        DrawMarker(++place, true);
                    }
                    break;
                case ScanDel:
                    DeleteListLine(book, category, place);
                    // The marker went away with its line, so it is drawn again at the same place,
                    // now beside the entry that followed.
                    DrawMarker(place, true);
                    break;
                case ScanF1:
                    ShowEditorHelp();
                    break;
            }
            // A scan code must not reach the tests below, which compare KeyCode with a control
            // character.
            continue;
        }
        if (EscapePressed) break;
        // With nothing pending, Ctrl-U is ignored and the editor stays open.
        if (KeyCode == CtrlU && BookChanged) {
            // Clearing this keeps ShowRecordBook from writing the copy; UndoRequested then makes
            // it leave the viewer, since the copy in memory still lacks the deleted names.
            BookChanged = false;
            UndoRequested = true;
            FlashNotice("Changes not saved, Press any key...", NoticeAttr());
            ReadKeyEx();
            CloseWindow();
            break;
        }
    }
    DrawViewerKeyBar();
}

// The viewer's own copy of a book; false when memory is short.
bool LoadBookForViewing(RecordBook& book, int kind) {
    // Memory is checked before anything is opened or drawn, so a false return leaves no notice
    // window to close. Unlike loading for an update, no entry thresholds are taken from the
    // places, because the viewer offers no marks.
    uint32_t size = BookBytes(kind);
    if (!EnoughMemory(size)) return false;
    InitRecordBook(book, kind);
    FlashNotice(kind == LifeBookKind ? "Loading Lifetime Records ..." : "Loading Year-To-Date Records ...",
                NoticeAttr());
    if (CheckedReset(book.File, BookBaseName(kind) + DataExt, BookCategoryBytes(kind)) != 0)
        FatalError("File " + BookFileName(kind) + " not found");
    std::string bytes(size, '\0');
    if (CheckedBlockRead(book.File, bytes.data(), size) != 0)
        FatalError("Error reading " + BookFileName(kind));
    DecodeRecordBook(kind, bytes, book);
    // Done before the copy is shown, so that the text lengths of a damaged file are brought into
    // range before names are read from it.
    ClampBookLengths(book);
    CloseWindow();
    return true;
}

void OpenViewerWindow(int kind) {
    TextAttr = DesktopAttr();
    OpenFramedWindow(13, 3, 67, 22, FrameDouble);
    // One junction, 53 line characters and one junction make 55 columns, the full width of the
    // window from column 13 to 67.
    std::string divider = "\xC7" + std::string(53, '\xC4') + "\xB6";
    WriteAt(1, 3, divider);
    WriteAt(1, 17, divider);
    WriteCentred(2, kind == LifeBookKind ? "LIFETIME RECORDS" : "YEAR-TO-DATE RECORDS");
}

// PgUp, PgDn, Home and End; the click at either end.
void MoveCategory(int kind, uint8_t scan, int& category) {
    // The categories do not wrap round: at either end the number stays as it is and only the sound
    // is played.
    int last = BookCategories(kind);
    switch (scan) {
        case ScanPgDn:
            if (category < last)
                ++category;
            else
                SoundSweep(660, kind == LifeBookKind ? 770 : 760, 10, 1, 1, 1);
            break;
        case ScanPgUp:
            if (category > 1)
                --category;
            else
                SoundSweep(660, 770, 10, 1, 1, 1);
            break;
        case ScanHome: category = 1; break;
        case ScanEnd: category = last; break;
    }
}

// Ctrl-R: after the question, the book is built again from the matches on
// file and shown afresh; deletions made in the editor are gone with the old
// copy. A rebuild that is refused (a team file cannot be read) is said in a
// box, and the book stays as it was. False when the user answered N or Esc.
bool RebuildShownBook(RecordBook& book, int kind) {
    AskYesNo("Rebuild from the matches on file? Deleted entries come back");
    if (KeyChar != 'Y') return false;
    FlashNotice(kind == LifeBookKind ? "Rebuilding Lifetime Records ..." : "Rebuilding Year-To-Date Records ...",
                NoticeAttr());
    // Just the book on view is rebuilt. The work is done in the shared YtdBook or LifeBook and
    // written to the file, not in this viewer's copy, which is why the copy has to be loaded again
    // below.
    RebuildReport report = RebuildRecordBooks(ActiveSeason, kind == YtdBookKind, kind == LifeBookKind);
    CloseWindow();
    // A team file that cannot be read leaves the books as they are, and says so.
    if (!report.Written) PressAnyKey(report.Refusal);
    // The copy may still hold its file open, and loading opens it through the same handle.
    if (DosIsOpen(book.File)) CheckedClose(book.File);
    LoadBookForViewing(book, kind);
    // The copy has been read from the file again, even after a refusal, so earlier deletions are
    // no longer pending and must not cause a write on leaving.
    BookChanged = false;
    return true;
}

bool IsCategoryKey(uint8_t scan) {
    return scan == ScanPgDn || scan == ScanPgUp || scan == ScanHome || scan == ScanEnd;
}

}  // namespace

void ShowRecordBook(int which) {
    // Any value other than LifeBookKind shows the year-to-date book.
    int kind = which == LifeBookKind ? LifeBookKind : YtdBookKind;
    RecordBook book;
    if (!LoadBookForViewing(book, kind)) return;
    OpenViewerWindow(kind);
    DrawViewerKeyBar();
    BookChanged = false;
    UndoRequested = false;
    int category = 1;
    DrawCategory(book, category);
    for (;;) {
        ReadKeyEx();
        if (ExtendedKey && IsCategoryKey(KeyCode)) {
            MoveCategory(kind, KeyCode, category);
            DrawCategory(book, category);
        } else if (!ExtendedKey && EscapePressed) {
            break;
        } else if (!ExtendedKey && KeyCode == CtrlD) {
            DeletionEditor(book, category);
            // After an undo the viewer closes at once; BookChanged is already false, so the file
            // keeps its entries.
            if (UndoRequested) break;
        } else if (!ExtendedKey && KeyCode == CtrlR) {
            if (RebuildShownBook(book, kind)) DrawCategory(book, category);
        }
    }
    // This must come before ReleaseBook, which empties the bytes to be written.
    if (BookChanged) WriteBookOrStop(book);
    SetRegion(1, 1, ScreenCols, ScreenRows);
    ReleaseBook(book);
    CloseWindow();
}
