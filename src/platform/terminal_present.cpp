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
#include <term.h>

#include <cstring>
#include <string>

#include "platform/screen_memory.h"
#include "platform/cp437_text.h"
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

int ChangedRows(int rows) {
    int changed = 0;
    for (int y = 0; y < rows; ++y)
        if (!RowKnown[y] || std::memcmp(ScreenRowCells(y + 1), Shown[y], sizeof Shown[y]) != 0) ++changed;
    return changed;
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

// The blanks at x when erasing them costs less than writing them (toEnd
// when they reach the end of the row); 0 otherwise.
int ErasableRun(const TermWriter& w, const Cell* now, int x, bool& toEnd) {
    int blanks = BlankRun(now, x);
    toEnd = x + blanks == ScreenCols && COLS == ScreenCols;
    return blanks > 0 && w.EraseCost(blanks, toEnd) < static_cast<size_t>(blanks) ? blanks : 0;
}

void PresentRow(TermWriter& w, int y) {
    const Cell* now = ScreenRowCells(y + 1);
    if (RowKnown[y] && std::memcmp(now, Shown[y], sizeof Shown[y]) == 0) return;
    int x = 0;
    while (x < ScreenCols) {
        if (!Changed(y, x) || Untouchable(y, x)) {
            ++x;
            continue;
        }
        bool toEnd = false;
        if (int blanks = ErasableRun(w, now, x, toEnd); blanks > 0) {
            Reach(w, y, x);
            w.Erase(now[x], blanks, toEnd);
            for (int i = 0; i < blanks; ++i) Shown[y][x + i] = now[x + i];
            x += blanks;
            continue;
        }
        Reach(w, y, x);
        int end = x + 1;
        bool unused = false;
        while (end < ScreenCols && Changed(y, end) && !Untouchable(y, end) && ErasableRun(w, now, end, unused) == 0)
            ++end;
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

// ---- scrolling a band of whole rows

// Roughly the bytes that row y costs when the terminal shows row source of
// the frame there (-1: a row not known).
int RowCost(int y, int source) {
    const Cell* now = ScreenRowCells(y + 1);
    bool known = source >= 0 && RowKnown[source];
    int cost = 0, lastChanged = -10;
    for (int x = 0; x < ScreenCols; ++x) {
        if (known && SameCell(now[x], Shown[source][x])) continue;
        cost += now[x].Char < 0x80 && now[x].Char >= 0x20 ? 1 : 3;
        if (x - lastChanged > 4) cost += 6;  // a move and perhaps an SGR
        lastChanged = x;
    }
    return cost;
}

struct Band {
    int Top = -1, Bottom = -1, Shift = 0, Saving = 0;
};

// The band of rows top..bottom whose moving by one row (up: shift 1, the
// row below comes up; down: -1) saves the most; the row that comes in at the
// band's edge is blank.
Band BestBand(int rows) {
    Band best;
    int same[MaxScreenRows], fresh[MaxScreenRows];
    for (int y = 0; y < rows; ++y) {
        same[y] = RowCost(y, y);
        fresh[y] = RowCost(y, -1);
    }
    for (int shift : {1, -1}) {
        // gained[y]: the saving of rows before y when each shows its neighbour
        int gained[MaxScreenRows + 1] = {0};
        for (int y = 0; y < rows; ++y) {
            int source = y + shift;
            int moved = source >= 0 && source < rows ? RowCost(y, source) : fresh[y];
            gained[y + 1] = gained[y] + same[y] - moved;
        }
        for (int top = 0; top < rows; ++top)
            for (int bottom = top + 1; bottom < rows; ++bottom) {
                int edge = shift > 0 ? bottom : top;
                int inner = shift > 0 ? gained[bottom] - gained[top] : gained[bottom + 1] - gained[top + 1];
                int total = inner + same[edge] - fresh[edge];
                if (total > best.Saving) best = Band{top, bottom, shift, total};
            }
    }
    return best;
}

std::string ScrollRegion(int top, int bottom) {
    return TerminfoText(tiparm(TermCaps().Csr.c_str(), top, bottom));
}

// Scroll the band where that costs less than writing its rows again.
void ScrollMovedBand(TermWriter& w, int rows) {
    const TermCapSet& caps = TermCaps();
    if (caps.Csr.empty() || caps.Ind.empty() || caps.Ri.empty() || LINES < rows) return;
    Band band = BestBand(rows);
    if (band.Top < 0) return;
    bool whole = band.Top == 0 && band.Bottom == LINES - 1;
    std::string region = whole ? std::string() : ScrollRegion(band.Top, band.Bottom);
    std::string back = whole ? std::string() : ScrollRegion(0, LINES - 1);
    int edge = band.Shift > 0 ? band.Bottom : band.Top;
    size_t overhead = region.size() + back.size() + 8 + 1;
    if (static_cast<int>(overhead) >= band.Saving) return;
    w.Out += region;
    if (!whole) w.CursorX = w.CursorY = -1;  // setting the region homes the cursor
    w.MoveTo(0, edge);
    w.Out += band.Shift > 0 ? caps.Ind : caps.Ri;
    w.Out += back;
    if (!whole) w.CursorX = w.CursorY = -1;
    if (band.Shift > 0) {
        for (int y = band.Top; y < band.Bottom; ++y) {
            std::memcpy(Shown[y], Shown[y + 1], sizeof Shown[y]);
            RowKnown[y] = RowKnown[y + 1];
        }
    } else {
        for (int y = band.Bottom; y > band.Top; --y) {
            std::memcpy(Shown[y], Shown[y - 1], sizeof Shown[y]);
            RowKnown[y] = RowKnown[y - 1];
        }
    }
    RowKnown[edge] = false;
}

// Everything is written again: the screen cleared, the attributes set anew
// by the first cell (where attributes combine into one SGR its reset goes
// with it, so sgr0's character-set shift is never needed).
void StartOver(TermWriter& w, int rows) {
    if (!TermCaps().Combine) w.Out += TermCaps().Reset;
    w.Out += TermCaps().Clear;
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
    if (all) {
        StartOver(w, rows);
    } else if (ChangedRows(rows) > 1) {
        ScrollMovedBand(w, rows);
    }
    for (int y = 0; y < rows; ++y) PresentRow(w, y);
    PlaceCursor(w, rows);
    if (!w.Out.empty()) WriteTty(w.Out);
}
