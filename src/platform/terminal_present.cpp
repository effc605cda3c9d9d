// The terminal backend's present: our own diff of screen memory against what
// the terminal shows, written with terminfo's capabilities in as few bytes as
// the change allows, and sent in one write().
//
// Per row the changed cells are written in runs; between two runs the
// cursor either moves (the cheapest of the terminal's absolute and relative
// moves) or the cells in between are written again, whichever is shorter. A
// run of blanks may be erased instead of written. An attribute change sends
// one SGR that sets only what changed; nothing is reset at the end, so the
// next present starts from the attributes the terminal holds. Rows that
// moved up or down as a band of whole rows are scrolled where that costs
// less than writing them again.
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <cstring>
#include <string>

#include "platform/screen_memory.h"
#include "platform/terminal_cp437.h"
#include "platform/terminal_internal.h"
#include "platform/terminal_writer.h"

namespace {

// The frame the terminal shows; a row not known (after a clear or a scroll)
// is written whole.
Cell Shown[MaxScreenRows][ScreenCols];
bool RowKnown[MaxScreenRows];
int ShownRows = 0;
bool ShownAll = false;
CursorShape ShownShape = CursorShape::Normal;

TermWriter Writer;

bool SameCell(const Cell& a, const Cell& b) { return a.Char == b.Char && a.Attr == b.Attr; }

bool Changed(int y, int x) {
    return !RowKnown[y] || !SameCell(ScreenRowCells(y + 1)[x], Shown[y][x]);
}

// A cell the terminal must not be given: the bottom right corner of a
// terminal that scrolls when it is written.
bool Untouchable(int y, int x) {
    return !TermCaps().WrapsAtCorner && y == LINES - 1 && x == COLS - 1;
}

bool BlankCell(const Cell& c) { return c.Char == ' ' || c.Char == 0; }

// Cells x..x+n-1 of row y are blanks of one attribute that can be erased.
int BlankRun(const Cell* now, int x) {
    if (!BlankCell(now[x]) || !PenCanErase(StyleForAttr(now[x].Attr, TerminalDepth))) return 0;
    int n = 1;
    while (x + n < ScreenCols && BlankCell(now[x + n]) && now[x + n].Attr == now[x].Attr) ++n;
    return n;
}

// Write cells from..to-1 of row y (the cursor stands at from).
void WriteCells(TermWriter& w, int y, int from, int to) {
    const Cell* now = ScreenRowCells(y + 1);
    for (int x = from; x < to; ++x) {
        w.WriteCell(now[x], x);
        Shown[y][x] = now[x];
    }
}

// Bring the cursor to (x, y): by a move, or by writing the cells between.
void Reach(TermWriter& w, int y, int x) {
    if (w.CursorY == y && w.CursorX >= 0 && w.CursorX < x && RowKnown[y]) {
        TermWriter trial{std::string(), w.Pen, w.CursorX, w.CursorY};
        const Cell* now = ScreenRowCells(y + 1);
        for (int g = w.CursorX; g < x; ++g) trial.WriteCell(now[g], g);
        if (trial.Out.size() <= w.MoveCost(x, y)) {
            WriteCells(w, y, w.CursorX, x);
            return;
        }
    }
    w.MoveTo(x, y);
}

void PresentRow(TermWriter& w, int y) {
    const Cell* now = ScreenRowCells(y + 1);
    int x = 0;
    while (x < ScreenCols) {
        if (!Changed(y, x) || Untouchable(y, x)) {
            ++x;
            continue;
        }
        int blanks = BlankRun(now, x);
        bool toEnd = x + blanks == ScreenCols && COLS == ScreenCols;
        if (blanks > 0 && w.EraseCost(blanks, toEnd) < static_cast<size_t>(blanks)) {
            Reach(w, y, x);
            w.Erase(now[x], blanks, toEnd);
            for (int i = 0; i < blanks; ++i) Shown[y][x + i] = now[x + i];
            x += blanks;
            continue;
        }
        Reach(w, y, x);
        int end = x + 1;
        while (end < ScreenCols && Changed(y, end) && !Untouchable(y, end)) ++end;
        WriteCells(w, y, x, end);
        x = end;
    }
    RowKnown[y] = true;
}

void PlaceCursor(TermWriter& w, int rows) {
    CursorShape shape = CurrentCursorShape();
    int x = CursorScreenX(), y = CursorScreenY();
    if (x < 1) x = 1;
    if (x > ScreenCols) x = ScreenCols;
    if (y < 1) y = 1;
    if (y > rows) y = rows;
    // A hidden cursor is left wherever the last change put it.
    if (shape != CursorShape::Hidden && (x - 1 != w.CursorX || y - 1 != w.CursorY))
        w.MoveTo(x - 1, y - 1);
    if (shape != ShownShape) w.Out += CursorShapeBytes(shape);
    ShownShape = shape;
}

// Everything is written again: the attributes reset and the screen cleared.
void StartOver(TermWriter& w, int rows) {
    w.Out += TermCaps().Reset + TermCaps().Clear;
    w.Pen = PenState{};
    w.CursorX = w.CursorY = 0;
    for (bool& known : RowKnown) known = false;
    ShownRows = rows;
    ShownAll = true;
    // the terminal's own cursor may have been reset meanwhile
    ShownShape = CurrentCursorShape();
    w.Out += CursorShapeBytes(ShownShape);
    // ncurses sends nothing of its own: its window is never touched
    wnoutrefresh(stdscr);
}

}  // namespace

void ForgetPresentedFrame() {
    ShownAll = false;
    ShownRows = 0;
    Writer = TermWriter{};
    LoadTermCaps();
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
    TermWriter& w = Writer;
    w.Out.clear();
    if (all) StartOver(w, rows);
    for (int y = 0; y < rows; ++y) PresentRow(w, y);
    PlaceCursor(w, rows);
    if (!w.Out.empty()) WriteTty(w.Out);
}
