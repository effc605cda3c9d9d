// Pop-up dialog boxes and the paged list viewer of the database screens.
#include "database/dialogs.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "database/data_files.h"
#include "platform/screen_memory.h"
#include "screen/formatting.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/prompts.h"
#include "screen/windows.h"

// Draws the pop-up boxes and runs the scrolling list viewer of the database screens. OpenDialog
// stores the kind in DialogKind and passes a range of table lines to ShowDialogBox, which opens a
// window, adds title, foot and text and leaves it open for the caller. The list works through
// shared globals: SetUpPagedList fills ListHeader and ListLines and resets the position,
// ShowPagedList reads keys, MoveList shifts ListTop and ListColumn, and DrawListPage paints from
// them. A picked line comes back as ListTop, so its text must be read before ReleasePagedList
// empties the lines.
const char* const ValidationMessages[ValidationMessageCount] = {
    "You must be within the same directory as",
    "the executable code and data files.",
    "That number is not in the current roster.",
    "WIN, LOSE or TIE not specified.",
    "Did not specify how match was determined.",
    "DRAW must be specified for a TIE.",
    "Not enough margin of victory for a MAJOR DECISION",
    "Not enough margin of victory for a SUPERIOR DECIS",
    "Point totals do not reflect a DRAW.",
    "Period not specified.",
    "DRAW can only be used for a TIE.",
    "Must have more points than your opponent to WIN.",
    "Must have less points than your opponent to LOSE.",
    "The year in the DATE does not reflect SEASON.",
    "Incorrect time entered - Seconds must be under 60",
    "A time greater than 0:00 must be entered.",
    "Riding Time error. Only one can get point",
};

const char* const SheetKeyHelp[SheetKeyHelpCount] = {
    "F1  - Help information given on the field in which the cursor lies.",
    "F2  - Enter ID number to jump to a specific wrestler.",
    "F3  - Save current data.",
    "F4  - Delete a specific match of the current wrestler.",
    "F5  - Jump to the next wrestler in the roster.",
    "F6  - Change the spelling of the current wrestler.",
    "F7  - Change the season of the current match.",
    "F8  - Select a previous match number of the current wrestler.",
    "F9  - This screen.",
    "F10 - Display the current roster.",
    "Esc - QUIT and go to main menu.",
    " ",
    "Ctrl-D: De-Activate a wrestler from coming up automatically.",
    "Ctrl-A: Activate a wrestler who has previously been de-activated.",
};

const char* const DialogPrompts[DialogPromptCount] = {
    "",
    "Enter match number:     ",
    " ",
    "Save current match?",
    "Enter NEW name:                          ",
    "Enter season number:    ",
    "Enter wrestler number:     ",
    "Enter match number to delete:    ",
    " ",
    "All data on match entered WILL be",
    "deleted!",
};

uint8_t DialogKind = 0;

uint8_t HeaderLines = 0;
std::string ListHeader[MaxHeaderLines];
std::vector<std::string> ListLines;
int ListTop = 1;
int ListColumn = 1;

namespace {

int Length(const std::string& text) { return static_cast<int>(text.size()); }

// Line n of the table a box type shows; empty outside the table.
std::string TableLine(int type, int n) {
    switch (type) {
        case ErrorBox:
            if (n >= 0 && n < ValidationMessageCount) return ValidationMessages[n];
            break;
        case HelpBox:
        case KeyDefinitionsBox:
            if (n >= 0 && n < SheetKeyHelpCount) return SheetKeyHelp[n];
            break;
        // Prompt and verify boxes share DialogPrompts, which is numbered from 1; the other two
        // tables start at 0.
        case PromptBox:
        case VerifyBox:
            if (n >= 1 && n < DialogPromptCount) return DialogPrompts[n];
            break;
    }
    return "";
}

// MatchNoun gets its text from SetDataNames at start-up, so the title has to be put together at
// the time of the call.
std::string MatchTitle(const std::string& word) { return word + UpperCase(MatchNoun); }

// The title of a box and its key mark (none when empty); k places the mark.
struct BoxTitle {
    std::string Text, Mark;
    int K = 0;
};

// The kind is taken from DialogKind, not from a parameter, so DialogKind must be set before a
// prompt box is drawn. A kind without a case gives an empty title and no mark.
BoxTitle PromptTitle() {
    switch (DialogKind) {
        case ChangeMatchDialog: return {MatchTitle("Change "), "F8", 9};
        case VerifyDialog: return {" Verify", "", 0};
        case ChangeNameDialog: return {"Change Name", "F6", 8};
        case ChangeSeasonDialog:
        case SeasonChooserDialog: return {"Change Season", "F7", 6};
        case FindDialog: return {"Find", "F2", 4};
        case DeleteMatchDialog: return {MatchTitle("Delete "), "F4", 9};
    }
    return {};
}

// The title on window row 2, then its mark h - k columns after it.
void WriteBoxTitle(int type, int h, int column) {
    BoxTitle title;
    switch (type) {
        case ErrorBox: title = {"Error", "", 0}; break;
        case HelpBox: title = {"Help", "F1", 5}; break;
        case PromptBox: title = PromptTitle(); break;
        // The verify title is shifted by column - 40, so 40 leaves it centred. It has no key mark,
        // hence the early return.
        case VerifyBox: WriteCentredOffset(2, "Verify ", column - 40); return;
        case KeyDefinitionsBox: title = {"Key Definitions ", "F9", 11}; break;
    }
    if (type == KeyDefinitionsBox)
        WriteAt(29, 2, title.Text);
    else
        WriteCentred(2, title.Text);
    // The mark is placed relative to the cursor that the title has just left behind, so nothing
    // may be written between the two. For the Find box the first line has 27 characters, h is 14
    // and K is 4, which puts "F2" 10 columns on.
    if (!title.Mark.empty()) WriteAt(WhereX() + h - title.K, 2, title.Mark);
}

std::string BoxFoot(int type) {
    switch (type) {
        case ErrorBox:
        case HelpBox: return "Press any key";
        case PromptBox: return "Esc-Exit";
        case VerifyBox: return "y/n";
    }
    return "";
}

// The season chooser: all hundred season labels, fifteen to a column.
void OpenSeasonChooser() {
    TextAttr = DialogAttr();
    OpenDividedWindow(4, 3, 76, 23, FrameDoubleSingle);
    WriteCentred(2, " Change Season ");
    for (int k = 0; k < 100; ++k) {
        // Labels run down each column first: season 47 goes to column 3 (x = 32) and row 2 of it
        // (y = 6). The seventh column holds only 90 to 99, down to y = 13, which leaves room for
        // the "Esc=Exit" note below it at y = 15.
        int x = 2 + 10 * (k / 15);
        int y = 4 + k % 15;
        WriteAtColour(x, y, PadLeft(std::to_string(k), 3) + "=", DialogAttr());
        TextAttr = DesktopAttr();
        WriteText(SeasonLabel(k));
    }
    WriteAtColour(62, 15, "Esc=", DialogAttr());
    TextAttr = DesktopAttr();
    WriteText("Exit");
    WriteAtColour(25, WindowTable[CurrentWindow].Height - 1, "Enter Season Number:", PromptAttr());
    ShowCursor();
}

// Up to 79 characters of a line from character ListColumn on.
std::string ShownPart(const std::string& line) {
    std::string text = line.substr(0, ListLineMax);
    // ListColumn counts from 1 and the string from 0. At the rightmost position, 121, a full line
    // of 140 characters still shows its last 20; a line that ends before the position shows as
    // empty.
    size_t from = static_cast<size_t>(std::max(ListColumn, 1) - 1);
    if (from >= text.size()) return "";
    text = text.substr(from, 79);
    // A text taken from a damaged data file may hold bytes the screen acts
    // on (bell, backspace, line feed, return); they show as blanks, so that
    // the page keeps its lines and the region never scrolls.
    for (char& c : text)
        if (c == 7 || c == 8 || c == 10 || c == 13) c = ' ';
    return text;
}

std::string BodyLine(int n) {
    if (n < 1 || static_cast<size_t>(n) > ListLines.size()) return "";
    return ListLines[static_cast<size_t>(n) - 1];
}

// A hex escape swallows every hex digit that follows it, so a letter A to F or a digit must not be
// put directly after one of these codes.
const std::string ArrowGroup = "\x18 \x19 \x1B \x1A";

void WriteListKeyBar(bool pickAllowed) {
    TextAttr = BodyAttr();
    if (pickAllowed)
        WriteCentredOffset(ScreenRows, "Home End  PgUp PgDn  " + ArrowGroup + "  CtrlB-Box Score  Esc-Exit", 10);
    else
        WriteCentredOffset(ScreenRows, "Home  End  PgUp  PgDn  " + ArrowGroup + "   Esc-Exit", 10);
}

// Ctrl-B: the key bar and heading of pick mode.
void EnterPickMode() {
    TextAttr = BodyAttr();
    // Clearing starts at column 21 so that the page counter, written from column 5 of the last
    // row, stays. Rows 1 and ScreenRows lie outside the region DrawListPage repaints, so the
    // heading and key bar written here survive scrolling.
    ClearArea(21, 1, 77, 1);
    ClearArea(21, ScreenRows, 77, ScreenRows);
    WriteCentredOffset(ScreenRows,
                       "Home End  PgUp PgDn  \x18\x19\x1B\x1A  \x11\xBC to select   Esc-Exit", 10);
    WriteCentred(1, "Select DATE and SCHOOL for Box Score to generate");
    Beep(1200);
}

// One key of the viewer: moves ListTop or ListColumn; true when something changed.
bool MoveList(uint8_t scan, int pageSize, int total) {
    switch (scan) {
        case ScanHome:
            if (ListTop == 1 && ListColumn == 1) return false;
            ListTop = 1;
            ListColumn = 1;
            return true;
        case ScanUp:
            if (ListTop <= 1) return false;
            --ListTop;
            return true;
        case ScanDown:
            // The top may go down to the very last line, even though the page is then nearly
            // empty. Pick mode selects the top line, so otherwise the lines of the last page could
            // not be chosen.
            if (ListTop >= total) return false;
            ++ListTop;
            return true;
        case ScanPgUp:
            if (ListTop - pageSize < 1) return false;
            ListTop -= pageSize;
            return true;
        case ScanPgDn:
            // With 50 lines and pages of 20 the top goes 1, 21, 41 and then stops, as 61 lies
            // beyond the end.
            if (ListTop + pageSize > total) return false;
            ListTop += pageSize;
            return true;
        case ScanEnd:
            if (pageSize >= total) return false;
            ListTop = total - pageSize + 1;
            return true;
        case ScanLeft:
            if (ListColumn == 1) return false;
            ListColumn = std::max(ListColumn - 8, 1);
            return true;
        case ScanRight:
            // Steps of 8 from 1 give 113, then 121, where this test stops. That matches
            // ListColumnLimit and keeps the start within the 140 characters of a line.
            if (ListColumn >= 120) return false;
            ListColumn += 8;
            return true;
    }
    return false;
}

}  // namespace

void ShowDialogBox(int first, int last, int type, int column) {
    // For an unknown type no window is opened, so the caller has none to close.
    if (type < ErrorBox || type > KeyDefinitionsBox) return;
    int n = std::max(last - first + 1, 0);
    // Only the first line sets the width, so it must be at least as long as those after it; the
    // trailing blanks in the tables serve this and leave room for the answer. The delete box's
    // first line has 33 characters, just as many as "All data on match entered WILL be", giving h
    // = 17 and columns 22 to 58.
    int w = Length(TableLine(type, first)) + 1;
    int h = w / 2;
    TextAttr = type == ErrorBox ? ErrorAttr() : NoticeAttr();
    if (type == KeyDefinitionsBox)
        OpenDividedWindow(5, 3, 75, 22, FrameDoubleSingle);
    else if (type == PromptBox)
        OpenDividedWindow(39 - h, 13, h + 41, n + 18, FrameSingle);
    else
        OpenDividedWindow(39 - h, 5, h + 41, n + 10, FrameSingle);
    WriteBoxTitle(type, h, column);
    std::string foot = BoxFoot(type);
    // The foot row comes from the height of the current window, so this must follow the opening of
    // the box.
    if (!foot.empty()) WriteCentred(WindowTable[CurrentWindow].Height - 1, foot);
    for (int line = first; line <= last; ++line) WriteAt(3, 4 + line - first, TableLine(type, line));
}

void OpenDialog(int kind) {
    DialogKind = static_cast<uint8_t>(kind);
    EscapePressed = false;
    switch (kind) {
        case ChangeMatchDialog: ShowDialogBox(1, 1, PromptBox, 0); break;
        case VerifyDialog: ShowDialogBox(3, 3, VerifyBox, 40); break;
        case ChangeNameDialog: ShowDialogBox(4, 4, PromptBox, 0); break;
        case ChangeSeasonDialog:
        case SeasonChooserDialog: OpenSeasonChooser(); break;
        case FindDialog: ShowDialogBox(6, 6, PromptBox, 0); break;
        case DeleteMatchDialog: ShowDialogBox(7, 10, PromptBox, 0); break;
    }
}

PagedListSetup SplitHeadings(std::vector<std::string> lines, size_t headings) {
    PagedListSetup list;
    // With fewer lines than headings asked for, all of them become headings and the body is empty.
    size_t n = std::min(headings, lines.size());
    list.Headings.assign(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(n));
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(n));
    list.Lines = std::move(lines);
    return list;
}

void SetUpPagedList(PagedListSetup list) {
    HeaderLines = static_cast<uint8_t>(std::min<size_t>(list.Headings.size(), MaxHeaderLines));
    // Unused heading slots are blanked so that no text of an earlier list remains; headings past
    // the third are dropped.
    for (int i = 0; i < MaxHeaderLines; ++i) ListHeader[i] = i < HeaderLines ? list.Headings[static_cast<size_t>(i)] : "";
    ListLines = std::move(list.Lines);
    ListTop = 1;
    ListColumn = 1;
}

std::string ListLineAt(int n) {
    return n >= 1 && n <= static_cast<int>(ListLines.size()) ? ListLines[static_cast<size_t>(n - 1)] : "";
}

void ReleasePagedList() {
    // Swapping with an empty vector gives the memory back, which clear() need not do. ListTop
    // keeps its value, but ListLineAt now returns "" for it.
    std::vector<std::string>().swap(ListLines);
    HeaderLines = 0;
}

void DrawListPage(int pageSize, int total, uint8_t colour, bool highlight) {
    uint8_t saved = TextAttr;
    // Headings and body share this region, so the caller must choose pageSize so that both fit in
    // rows 2 to ScreenRows - 1.
    SetRegion(1, 2, ScreenCols, ScreenRows - 1);
    TextAttr = DialogAttr();
    ClearRegion();
    for (int i = 0; i < std::min<int>(HeaderLines, MaxHeaderLines); ++i) {
        WriteText(ShownPart(ListHeader[i]));
        WriteLineEnd();
    }
    int last = std::min(ListTop + pageSize - 1, total);
    for (int n = ListTop; n <= last; ++n) {
        // Bit 0x80 added to the colour makes the line blink.
        TextAttr = highlight && n == ListTop ? static_cast<uint8_t>(colour | 0x80) : colour;
        WriteText(ShownPart(BodyLine(n)));
        // No line end after the last line: on the bottom row of the region it could scroll the
        // page up and lose the first heading.
        if (n < last) WriteLineEnd();
    }
    SetRegion(1, 1, ScreenCols, ScreenRows);
    TextAttr = saved;
}

void ShowPageNumber(int top, int total, int pageSize) {
    if (pageSize < 1) pageSize = 1;
    // Rounded up, so a partly filled last page counts: 50 lines with pages of 20 make 3.
    int pages = (total + pageSize - 1) / pageSize;
    int bottom = top + pageSize - 1;
    // The page is judged by the bottom line shown. In that list, top 22 has bottom 41 and reads as
    // page 2; top 31 has bottom 50, the end of the list, and reads as page 3.
    int page = bottom < total ? bottom / pageSize : pages;
    TextAttr = KeyLabelAttr();
    WriteAt(5, ScreenRows, "Page    of");
    WriteAt(10, ScreenRows, PadLeft(std::to_string(page), 2));
    WriteAt(16, ScreenRows, std::to_string(pages));
}

void ShowPagedList(int pageSize, int total, uint8_t colour, bool& pickMode) {
    if (pageSize < 1) pageSize = 1;
    EscapePressed = false;
    DrawListPage(pageSize, total, colour, false);
    if (total <= 0) {
        TextAttr = colour;
        WriteCentred(13, "-- No Data available --");
        TextAttr = BodyAttr();
        WriteCentred(ScreenRows, "Press any key");
        ReadKeyEx();
        pickMode = false;
        return;
    }
    // pickMode serves as input and output, so the permission is saved here before the result
    // overwrites it on return.
    bool pickAllowed = pickMode;
    bool picking = false;
    TextAttr = BodyAttr();
    ClearArea(1, ScreenRows, ScreenCols, ScreenRows);
    ShowPageNumber(ListTop, total, pageSize);
    WriteListKeyBar(pickAllowed);
    bool picked = false;
    for (;;) {
        ReadKeyEx();
        if (EscapePressed) break;
        if (ExtendedKey) {
            // The page is redrawn after any extended key, but the counter only when the position
            // moved.
            bool changed = MoveList(KeyCode, pageSize, total);
            DrawListPage(pageSize, total, colour, picking);
            if (changed) ShowPageNumber(ListTop, total, pageSize);
        } else if (KeyCode == CtrlB && pickAllowed && !picking) {
            picking = true;
            EnterPickMode();
            DrawListPage(pageSize, total, colour, picking);
        } else if (KeyCode == KeyEnter && picking) {
            picked = true;
            break;
        }
    }
    // Esc after Ctrl-B leaves picked false, so the caller sees true only when Enter ended pick
    // mode.
    pickMode = picking && picked;
}
