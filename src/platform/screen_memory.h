// Screen memory and the active output region.
//
// The screen is ours: 80 x 50 cells of a code page 437 character and an
// attribute byte. Every output of the system writes these cells; the terminal
// backend shows them. On top of the cells sits the active output region (a
// rectangle in which positions are relative, text wraps at the right edge and
// scrolls at the bottom), the cursor and the current attribute.
#pragma once
#include <cstdint>
#include <string>

constexpr int ScreenCols = 80;
constexpr int MaxScreenRows = 50;

struct Cell {
    uint8_t Char;
    uint8_t Attr;
};

enum class CursorShape { Hidden, Normal, Insert };

// The cells, row after row; x 1..80, y 1..50.
Cell* ScreenRowCells(int y);
Cell& ScreenCell(int x, int y);

// Rows the display shows now (25, 43 or 50). The video mode switch.
int DisplayRows();
void SetDisplayRows(int rows);

// Current attribute (all text and clearing use it).
extern uint8_t TextAttr;

// The active output region, screen coordinates, 1-based, inclusive.
struct Region {
    int Left, Top, Right, Bottom;
};
void SetRegion(int left, int top, int right, int bottom);
Region CurrentRegion();
int RegionWidth();
int RegionHeight();

// Cursor, relative to the region.
void GotoXY(int x, int y);
int WhereX();
int WhereY();
// Cursor in screen coordinates (what the terminal shows).
int CursorScreenX();
int CursorScreenY();
void SetCursorShape(CursorShape shape);
CursorShape CurrentCursorShape();

// Writing at the cursor in TextAttr. Control characters act as on a DOS
// console: 7 sounds the bell, 8 moves one column left, 10 moves down a row
// (scrolling at the bottom), 13 goes to column 1. Text wraps at the region's
// right edge and scrolls the region up past its last cell. In line mode the
// text also goes to the terminal as it is written.
void WriteText(const std::string& text);
void WriteChar(uint8_t ch);
void WriteLineEnd();  // CR LF

// Region operations in TextAttr.
void ClearRegion();      // clear the region, cursor to (1, 1)
void ClearToLineEnd();   // from the cursor to the region's right edge
void InsertLine();       // at the cursor row; lower rows scroll down
void DeleteLine();       // at the cursor row; lower rows scroll up

// The whole 80 x 50 array to one cell value (used by the desktop fill).
void FillScreenMemory(uint8_t ch, uint8_t attr);

// Blank 0x07 cells, 25 rows, the whole screen as region, cursor (1, 1),
// TextAttr 0x07, normal cursor (the state at start).
void ResetScreenMemory();
