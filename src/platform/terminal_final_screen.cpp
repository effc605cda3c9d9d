// The screen the program leaves behind: what it shows when it ends stays in
// the terminal afterwards. After leaving full-screen mode (and the alternate
// screen) the backend writes the final screen memory to the normal screen as
// plain text with SGR colours, so that it stays in the scroll-back like any
// command's output.
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <string>

#include "platform/screen_memory.h"
#include "platform/cp437_text.h"
#include "platform/terminal_internal.h"

namespace {

// A cell that shows nothing: a blank in the terminal's own colours, or black
// on black.
bool BlankCell(const Cell& c) {
    return (c.Char == ' ' || c.Char == 0) && (c.Attr == 0x07 || c.Attr == 0x00);
}

int LastUsedRow(int rows) {
    int last = 0;
    for (int y = 1; y <= rows; ++y) {
        const Cell* row = ScreenRowCells(y);
        for (int x = 0; x < ScreenCols; ++x)
            if (!BlankCell(row[x])) {
                last = y;
                break;
            }
    }
    return last;
}

}  // namespace

// Rows 1.. the last row in use (or the row above the cursor), as text with
// colours; an empty screen clears the terminal, as the empty screen did.
std::string FinalScreenText() {
    int rows = DisplayRows();
    int used = LastUsedRow(rows);
    int upTo = used;
    if (CursorScreenY() - 1 > upTo) upTo = CursorScreenY() - 1;
    if (upTo > rows) upTo = rows;
    if (used == 0) return "\033[H\033[2J";
    int width = COLS < ScreenCols ? COLS : ScreenCols;
    std::string out;
    for (int y = 1; y <= upTo; ++y) {
        const Cell* row = ScreenRowCells(y);
        int end = width;
        while (end > 0 && BlankCell(row[end - 1])) --end;
        int lastAttr = -1;
        for (int x = 0; x < end; ++x) {
            TerminalStyle style = StyleForAttr(row[x].Attr, TerminalDepth);
            if (row[x].Attr != lastAttr) {
                lastAttr = row[x].Attr;
                out += SgrForStyle(style, TerminalDepth);
            }
            AppendUtf8(out, CellGlyph(row[x].Char, style));
        }
        out += "\033[m\r\n";
    }
    return out;
}
