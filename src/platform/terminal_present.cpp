// The terminal backend's present: screen memory shown by sending only what
// changed since the frame last presented.
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <cstring>

#include "platform/screen_memory.h"
#include "platform/terminal_internal.h"

namespace {

// The frame last presented.
Cell Shown[MaxScreenRows][ScreenCols];
int ShownRows = 0;
bool ShownAll = false;
int ShownCursorX = 0, ShownCursorY = 0;
CursorShape ShownShape = CursorShape::Normal;

attr_t CursesAttrs(const TerminalStyle& style) {
    attr_t a = A_NORMAL;
    if (style.Bold) a |= A_BOLD;
    if (style.Blink) a |= A_BLINK;
    if (style.Reverse) a |= A_REVERSE;
    if (style.Underline) a |= A_UNDERLINE;
    return a;
}

void MakeCell(const Cell& c, cchar_t* out) {
    TerminalStyle style = StyleForAttr(c.Attr, TerminalDepth);
    wchar_t text[2] = {static_cast<wchar_t>(CellGlyph(c.Char, style)), L'\0'};
    setcchar(out, text, CursesAttrs(style), static_cast<short>(PairForAttr(c.Attr, TerminalDepth)),
             nullptr);
}

int CursesVisibility(CursorShape shape) {
    switch (shape) {
        case CursorShape::Hidden: return 0;
        case CursorShape::Insert: return 2;
        case CursorShape::Normal: break;
    }
    return 1;
}

// After the terminal was reset behind ncurses' back (a stop, a repaint) the
// cursor is visible whatever ncurses believes; tell ncurses so.
void ResyncCursor() {
    curs_set(1);
    curs_set(CursesVisibility(CurrentCursorShape()));
    ShownShape = CurrentCursorShape();
}

// Rewrite the span of row y from its first to its last changed cell.
bool PresentRow(int y, bool all) {
    const Cell* now = ScreenRowCells(y);
    Cell* was = Shown[y - 1];
    int first = -1, last = -1;
    for (int x = 0; x < ScreenCols; ++x) {
        if (all || now[x].Char != was[x].Char || now[x].Attr != was[x].Attr) {
            if (first < 0) first = x;
            last = x;
        }
    }
    if (first < 0) return false;
    cchar_t cells[ScreenCols + 1];
    int count = last - first + 1;
    for (int i = 0; i < count; ++i) MakeCell(now[first + i], &cells[i]);
    std::memset(&cells[count], 0, sizeof(cchar_t));
    mvwadd_wchnstr(stdscr, y - 1, first, cells, count);
    std::memcpy(&was[first], &now[first], sizeof(Cell) * static_cast<size_t>(count));
    return true;
}

bool PlaceCursor(int rows) {
    CursorShape shape = CurrentCursorShape();
    int x = CursorScreenX(), y = CursorScreenY();
    if (x < 1) x = 1;
    if (x > ScreenCols) x = ScreenCols;
    if (y < 1) y = 1;
    if (y > rows) y = rows;
    // A hidden cursor is left wherever the last change put it.
    leaveok(stdscr, shape == CursorShape::Hidden ? TRUE : FALSE);
    bool moved = shape != CursorShape::Hidden && (x != ShownCursorX || y != ShownCursorY);
    bool reshaped = shape != ShownShape;
    if (!moved && !reshaped) return false;
    wmove(stdscr, y - 1, x - 1);
    ShownCursorX = x;
    ShownCursorY = y;
    if (reshaped) curs_set(CursesVisibility(shape));
    ShownShape = shape;
    return true;
}

}  // namespace

void ForgetPresentedFrame() {
    ShownAll = false;
    ShownRows = 0;
}

void TerminalPresent() {
    if (!TerminalFullScreen) return;
    int rows = DisplayRows();
    bool all = !ShownAll || rows != ShownRows;
    if (TerminalRepaintPending) {
        TerminalRepaintPending = 0;
        all = true;
    }
    if (!RoomFor(rows)) {
        WaitForRoom(rows);
        all = true;
    }
    bool changed = false;
    if (all) {
        werase(stdscr);
        clearok(curscr, TRUE);
        ResyncCursor();
        ShownRows = rows;
        ShownAll = true;
        ShownCursorX = ShownCursorY = 0;
        changed = true;
    }
    for (int y = 1; y <= rows; ++y) changed |= PresentRow(y, all);
    changed |= PlaceCursor(rows);
    if (!changed) return;
    wnoutrefresh(stdscr);
    doupdate();
}
