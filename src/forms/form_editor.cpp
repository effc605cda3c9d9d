// The form editor.
#include "forms/form_editor.h"

#include <algorithm>
#include <cmath>

#include "forms/help_reader.h"
#include "forms/picture_input.h"
#include "platform/exit_steps.h"
#include "platform/screen_memory.h"
#include "screen/formatting.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/prompts.h"
#include "screen/windows.h"

// Shows a form in a window and lets the user walk through its fields. RunFormEditor loops: it
// finds the page's first field, adds ScreenOffset to reach the screen's first field, redraws if
// asked, runs FieldAction on the field at FieldOffset and gives the key that ended it to ActOnKey.
// That moves FieldOffset, pages with PageUp or PageDown, or ends the loop. These positions are
// globals shared with the field code. The field table must be sorted by page and line, because the
// walks stop at the first field that does not fit.
int LabelColumn = 1;
bool EditingEnabled = true;

namespace {

const int PageMissTone = 800;
const char* const KeyBarText = "Esc=Exit  F1=Help";

int Length(const std::string& text) { return static_cast<int>(text.size()); }

// The toolkit's width value (right - left + 2) and height of the form window.
int WindowW() { return WindowTable[FormWindow].Width; }
int WindowH() { return WindowTable[FormWindow].Height; }

const FieldDef& F(const FieldDef* fields, int i) { return FieldAt(fields, i); }

// Write at a position of the current window, cut at its right edge.
void PutText(int x, int y, const std::string& text) {
    // Room counts column x itself: in a region 80 wide, x = 78 leaves 3 characters.
    int room = RegionWidth() - x + 1;
    if (room <= 0 || x < 1 || y < 1 || y > RegionHeight()) return;
    WriteAt(x, y, text.substr(0, static_cast<size_t>(std::min(room, Length(text)))));
}

// Clear one row of the current window in the current colour.
void ClearRow(int y) {
    GotoXY(1, y);
    ClearToLineEnd();
}

void ShowHeaderIndicator() {
    uint8_t saved = TextAttr;
    TextAttr = KeyLabelAttr();
    // Six blanks wipe out the word when insert mode goes off. The colour is put back because this
    // also runs in the middle of editing.
    PutText(WindowW() - 24, 1, InsertMode ? "Insert" : "      ");
    TextAttr = saved;
}

// Whether the page of field ScreenStart has a screen after the current one.
bool FurtherScreen(const FieldDef* fields) {
    // With BodyLines 19 a step is 18 fields: offset 0 gives 1 and offset 18 gives 2, compared with
    // the page's ScreenCount. The division is by BodyLines - 1, so BodyLines must be at least 2,
    // which RunFormEditor sees to.
    double lines = BodyLines - 1;
    return (lines + ScreenOffset) / lines < PageAt(F(fields, ScreenStart).Page).ScreenCount;
}

int ScreenNumber() {
    // Counts fields, not lines, and rounds to the nearest screen: FirstScreen 3 and offset 19 give
    // 19 / 18, about 1.06, hence screen 4.
    return PageAt(CurrentPage).FirstScreen + static_cast<int>(std::lround(ScreenOffset / double(BodyLines - 1)));
}

void DrawHeader(const FieldDef* fields) {
    TextAttr = BodyAttr();
    ClearRow(1);
    // Titles are indexed by the page number itself, which starts at 1; a page without a title gets
    // an empty one.
    std::string title = CurrentPage >= 1 && CurrentPage < static_cast<int>(PageTitles.size())
                            ? PageTitles[static_cast<size_t>(CurrentPage)]
                            : std::string();
    std::string name = FormName.substr(0, std::min<size_t>(FormName.size(), 13));
    // At most 13 + 3 + 34 = 50 characters from column 5 end at column 54, ahead of the insert
    // indicator at column 57 in a window of width 81.
    PutText(5, 1, (name.empty() ? "" : name + " - ") + title.substr(0, std::min<size_t>(title.size(), 34)));
    ShowHeaderIndicator();
    PutText(WindowW() - 16, 1, "Page " + FormatInt(ScreenNumber(), 2) + " of " + FormatInt(ScreenTotal, 2));
    bool up = CurrentPage > 1 || ScreenOffset > 0;
    bool down = CurrentPage < PageCount || FurtherScreen(fields);
    PutText(WindowW() - 13, WindowH(), up ? "PgUp" : "    ");
    PutText(WindowW() - 7, WindowH(), down ? "PgDn" : "    ");
    TextAttr = DesktopAttr();
}

// The marker prefix, the trimmed label, the dot leader.
void DrawLabel(const FieldDef& field, int row) {
    GotoXY(LabelColumn, row);
    std::string line;
    // Marker 999 indents by five blanks, 0 and 998 add nothing, and other markers give three
    // blanks and a star or a blank, depending on FieldMarked.
    if (field.Marker == 999)
        line = "     ";
    else if (field.Marker != 0 && field.Marker != 998)
        line = std::string("   ") + ((field.Flags & FieldMarked) ? "*" : " ");
    std::string label = field.Label.substr(0, std::min<size_t>(field.Label.size(), FieldLabelLength));
    line += TrimText(label);
    PutText(LabelColumn, row, line);
    int x = LabelColumn + Length(line);
    // Starting the leader on an even column lines the dots up from row to row. With labels at
    // column 1, a four-letter label and ValueColumn 40, x goes from 5 to 6 and 16 pairs put dots
    // on columns 7 to 37.
    if (x % 2 == 1) ++x;
    if (field.FieldType != FieldTypes::Caption && x < ValueColumn) {
        std::string leader = " ";
        for (int k = 0; k < (ValueColumn - x - 1) / 2; ++k) leader += ". ";
        PutText(x, row, leader);
    }
}

// The field under the cursor.
int Current() { return ScreenStart + FieldOffset; }

bool FollowsOnScreen(const FieldDef* fields, int i) {
    return F(fields, i).Page == CurrentPage && F(fields, i).Line < F(fields, ScreenStart).Line + BodyLines;
}

void NextField(const FieldDef* fields) {
    int next = Current() + 1;
    // Stays within the screen: past its last field the cursor wraps to the first one instead of
    // turning the page.
    if (next <= FieldCount && F(fields, next).Page == F(fields, Current()).Page &&
        F(fields, next).Line < F(fields, ScreenStart).Line + BodyLines && FieldOffset < BodyLines - 1)
        ++FieldOffset;
    else
        FieldOffset = 0;
}

void PreviousField(const FieldDef* fields) {
    if (FieldOffset > 0) {
        --FieldOffset;
        return;
    }
    // From the top field the cursor wraps to the bottom one, found by stepping forward while the
    // next field still belongs to this screen.
    while (FieldOffset < BodyLines - 1 && Current() + 1 <= FieldCount && FollowsOnScreen(fields, Current() + 1))
        ++FieldOffset;
}

[[noreturn]] void StopWith(const std::string& text) {
    PressAnyKey(text);
    Halt(0);
}

// PgUp; false when the editor is to end.
bool PageUp(const FieldDef* fields, bool pagedMode, bool& redraw) {
    if (ScreenOffset > 0) {
        // ScreenStart already includes ScreenOffset here, so it is set back to the page's first
        // field before the offset is added again.
        FindPageStart();
        const int t = ScreenStart + ScreenOffset;
        const int top = F(fields, t).Line - BodyLines;
        while (ScreenOffset > 0 && F(fields, ScreenStart + ScreenOffset - 1).Page == CurrentPage &&
               F(fields, ScreenStart + ScreenOffset - 1).Line >= top)
            --ScreenOffset;
        const FieldDef& reached = F(fields, ScreenStart + ScreenOffset);
        if (reached.Page != CurrentPage || reached.Line < top) StopWith("Error locating previous page");
        FieldOffset = 0;
        redraw = true;
        return true;
    }
    // Without paged mode the caller turns the pages, so the editor ends and leaves it the key.
    if (!pagedMode) return false;
    if (CurrentPage <= 1) {
        Beep(PageMissTone);
        return true;
    }
    --CurrentPage;
    FindPageStart();
    ScreenOffset = 0;
    const int page = F(fields, ScreenStart).Page;
    while (ScreenStart + ScreenOffset + 1 <= FieldCount && F(fields, ScreenStart + ScreenOffset + 1).Page == page)
        ++ScreenOffset;
    const int lastLine = F(fields, ScreenStart + ScreenOffset).Line;
    // The previous page opens at its last screen. With 19 body lines and a last line of 45 that
    // screen starts at 19 * (44 / 19) + 1 = 39.
    const int lastScreenTop = BodyLines * ((lastLine - 1) / BodyLines) + 1;
    while (ScreenOffset > 0 && F(fields, ScreenStart + ScreenOffset - 1).Line >= lastScreenTop) --ScreenOffset;
    FieldOffset = 0;
    redraw = true;
    return true;
}

// PgDn; false when the editor is to end.
bool PageDown(const FieldDef* fields, bool pagedMode, bool& redraw) {
    if (FurtherScreen(fields)) {
        FindPageStart();
        const int page = F(fields, ScreenStart).Page;
        const int t = ScreenStart + ScreenOffset;
        const int bottom = F(fields, t).Line + BodyLines;
        while (ScreenStart + ScreenOffset <= FieldCount && F(fields, ScreenStart + ScreenOffset).Page == CurrentPage &&
               F(fields, ScreenStart + ScreenOffset).Line < bottom)
            ++ScreenOffset;
        const int reached = ScreenStart + ScreenOffset;
        // FurtherScreen promised another screen, so running off the page means that ScreenCount
        // and the field table disagree, and the program stops.
        if (reached > FieldCount || F(fields, reached).Page != page) {
            TextAttr = DesktopAttr();
            PutText(1, 1, "CurRec: " + IntToText(ScreenStart) + " Entry:" + IntToText(FieldCount) +
                              " ROmin:" + IntToText(ScreenOffset));
            StopWith("Error locating next page");
        }
        FieldOffset = 0;
        redraw = true;
        return true;
    }
    if (!pagedMode) return false;
    if (CurrentPage >= PageCount) {
        Beep(PageMissTone);
        return true;
    }
    ++CurrentPage;
    ScreenOffset = 0;
    FieldOffset = 0;
    redraw = true;
    return true;
}

// Act on the key that ended the field; false when the editor is to end.
bool ActOnKey(FieldDef* fields, bool pagedMode, bool& redraw) {
    if (!ExtendedKey) {
        if (KeyCode == KeyEnter) NextField(fields);
        if (KeyCode == KeyEsc) return false;
        // In paged mode these two keys leave the cursor where it is; otherwise they end the editor
        // for the caller to act on.
        if ((KeyCode == CtrlY || KeyCode == CtrlR) && !pagedMode) return false;
        return true;
    }
    switch (KeyCode) {
        case ScanDown: NextField(fields); return true;
        case ScanUp: PreviousField(fields); return true;
        case ScanPgUp: return PageUp(fields, pagedMode, redraw);
        case ScanPgDn: return PageDown(fields, pagedMode, redraw);
        case ScanF1: {
            uint8_t saved = TextAttr;
            ShowFieldHelp(fields, 0);
            TextAttr = saved;
            return true;
        }
        case ScanIns:
            ToggleInsert();
            ShowHeaderIndicator();
            return true;
        default:
            // F5 is left out of both ranges, so it never ends the editor here.
            if ((KeyCode >= ScanF2 && KeyCode <= ScanF4) || (KeyCode >= ScanF6 && KeyCode <= ScanF10))
                return pagedMode;
            return true;
    }
}

}  // namespace

void FindPageStart() {
    // Searches FieldTable, not a table passed in, so RunFormEditor sets that global before its
    // first call.
    ScreenStart = 1;
    while (ScreenStart <= FieldCount && FieldAt(FieldTable, ScreenStart).Page != CurrentPage) ++ScreenStart;
    if (ScreenStart > FieldCount) PressAnyKey("Page " + IntToText(CurrentPage) + " not found");
}

void DrawFormScreen(uint8_t* values, FieldDef* fields, bool header, bool clear) {
    // The setting outlasts the call: after a draw with clear false, ShowPrompt stays silent until
    // a draw with clear true.
    PromptsOn = clear;
    TextAttr = WindowTable[CurrentWindow].Attr;
    if (header) DrawHeader(fields);
    if (clear)
        for (int y = 4; y <= WindowH() - 3; ++y) PutText(3, y, std::string(75, ' '));
    const int firstLine = F(fields, ScreenStart).Line;
    for (int j = 0; j <= BodyLines - 1; ++j) {
        const int i = ScreenStart + j;
        const FieldDef& field = F(fields, i);
        if (field.Page != CurrentPage || field.Line >= firstLine + BodyLines) break;
        const int row = FieldRow(field);
        DrawLabel(field, row);
        ValueX = ValueColumn;
        ValueY = row;
        // Loads and shows without editing or storing. Loading can still correct an out-of-range
        // value in the buffer.
        FieldAction(values, fields, i, true, true, false, false);
    }
}

void RunFormEditor(uint8_t* values, FieldDef* fields, bool pagedMode) {
    // The current window becomes the form's window, so the caller must have opened it first.
    FormWindow = CurrentWindow;
    FieldTable = fields;
    if (BodyLines < 2) BodyLines = 19;
    ScreenOffset = 0;
    bool redraw = true;
    bool running = true;
    while (running) {
        FindPageStart();
        ScreenStart += ScreenOffset;
        if (redraw) {
            DrawFormScreen(values, fields, pagedMode, true);
            redraw = false;
        }
        while (Current() <= FieldCount && F(fields, Current()).FieldType == FieldTypes::Caption) ++FieldOffset;
        const FieldDef& field = F(fields, Current());
        // Skipping captions may have run past the page, which means it holds nothing to edit from
        // here on.
        if (field.Page != CurrentPage) {
            PressAnyKey("Only Text Found on Page");
            return;
        }
        ValueX = ValueColumn;
        ValueY = FieldRow(field);
        ShowCursor();
        if (EditingEnabled) {
            // The four phases run in one call, so the value is back in the buffer before the key
            // is acted on.
            FieldAction(values, fields, Current(), true, true, true, true);
        } else {
            HideCursor();
            ReadKeyEx();
            ShowCursor();
        }
        running = ActOnKey(fields, pagedMode, redraw);
    }
}

void EditForm(uint8_t* values, FieldDef* fields) {
    TextAttr = DesktopAttr();
    // The body leaves room for header and status rows: 37 lines on a 43-row screen, 44 on 50 rows,
    // otherwise 19.
    BodyLines = ScreenRows == 43 ? 37 : ScreenRows == 50 ? 44 : 19;
    OpenFramedWindow(1, 1, ScreenCols, ScreenRows, FrameBlank);
    TextAttr = BodyAttr();
    ClearRow(WindowTable[CurrentWindow].Height);
    PutText(5, WindowTable[CurrentWindow].Height, KeyBarText);
    TextAttr = DesktopAttr();
    RunFormEditor(values, fields, true);
    CloseWindow();
}
