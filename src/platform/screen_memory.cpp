// Screen memory: the 80 x 50 cells, the active output region and the cursor.
#include "platform/screen_memory.h"

#include <algorithm>
#include <cstring>

#include "platform/backend_table.h"
#include "platform/sound.h"

uint8_t TextAttr = 0x07;

namespace {

Cell Cells[MaxScreenRows][ScreenCols];
// The screen a program starts on is blank, light grey on black, as DOS leaves it.
const bool CellsBlankAtStart = [] {
    for (auto& row : Cells)
        for (Cell& c : row) c = Cell{' ', 0x07};
    return true;
}();
int ShownRows = 25;
Region Active = {1, 1, ScreenCols, 25};
int CursorX = 1, CursorY = 1;  // relative to the region
CursorShape Shape = CursorShape::Normal;

Cell Blank() { return Cell{' ', TextAttr}; }

void FillSpan(int y, int left, int right) {
    Cell* row = ScreenRowCells(y);
    for (int x = left; x <= right; ++x) row[x - 1] = Blank();
}

void CopyRow(int toY, int fromY) {
    std::memcpy(&ScreenCell(Active.Left, toY), &ScreenCell(Active.Left, fromY),
                sizeof(Cell) * RegionWidth());
}

// Region rows from..Bottom move up one; the last row is cleared.
void ScrollUpFrom(int fromY) {
    for (int y = fromY; y < Active.Bottom; ++y) CopyRow(y, y + 1);
    FillSpan(Active.Bottom, Active.Left, Active.Right);
}

// Region rows from..Bottom-1 move down one; row from is cleared.
void ScrollDownFrom(int fromY) {
    for (int y = Active.Bottom; y > fromY; --y) CopyRow(y, y - 1);
    FillSpan(fromY, Active.Left, Active.Right);
}

void LineFeed() {
    if (CursorY < RegionHeight()) {
        ++CursorY;
    } else {
        ScrollUpFrom(Active.Top);
    }
}

void PutGlyph(uint8_t ch) {
    ScreenCell(Active.Left + CursorX - 1, Active.Top + CursorY - 1) = Cell{ch, TextAttr};
    if (++CursorX > RegionWidth()) {
        CursorX = 1;
        LineFeed();
    }
}

void ApplyChar(uint8_t ch) {
    switch (ch) {
        case 7: SoundBell(); break;
        case 8: if (CursorX > 1) --CursorX; break;
        case 10: LineFeed(); break;
        case 13: CursorX = 1; break;
        default: PutGlyph(ch); break;
    }
}

// Line mode shows text as it is written (the bell has sounded already).
void EchoToLineMode(const char* bytes, int count) {
    std::string shown;
    for (int i = 0; i < count; ++i)
        if (bytes[i] != 7) shown.push_back(bytes[i]);
    if (!shown.empty()) Backend().ShowText(shown.data(), static_cast<int>(shown.size()));
}

}  // namespace

Cell* ScreenRowCells(int y) {
    y = std::clamp(y, 1, MaxScreenRows);
    return Cells[y - 1];
}

Cell& ScreenCell(int x, int y) {
    x = std::clamp(x, 1, ScreenCols);
    return ScreenRowCells(y)[x - 1];
}

int DisplayRows() { return ShownRows; }

// The mode switch: the region becomes the whole shown screen, cursor at its
// top left. The cells are left as they are; the caller clears what it needs.
void SetDisplayRows(int rows) {
    ShownRows = rows >= 50 ? 50 : rows >= 43 ? 43 : 25;
    Active = Region{1, 1, ScreenCols, ShownRows};
    CursorX = CursorY = 1;
}

// Coordinates are clamped to the shown screen; a rectangle that is empty
// after clamping leaves the region unchanged. The cursor goes to (1, 1).
void SetRegion(int left, int top, int right, int bottom) {
    left = std::clamp(left, 1, ScreenCols);
    right = std::clamp(right, 1, ScreenCols);
    top = std::clamp(top, 1, ShownRows);
    bottom = std::clamp(bottom, 1, ShownRows);
    if (left > right || top > bottom) return;
    Active = Region{left, top, right, bottom};
    CursorX = CursorY = 1;
}

Region CurrentRegion() { return Active; }
int RegionWidth() { return Active.Right - Active.Left + 1; }
int RegionHeight() { return Active.Bottom - Active.Top + 1; }

// A position outside the region is ignored, as on the DOS console.
void GotoXY(int x, int y) {
    if (x < 1 || y < 1 || x > RegionWidth() || y > RegionHeight()) return;
    CursorX = x;
    CursorY = y;
}

int WhereX() { return CursorX; }
int WhereY() { return CursorY; }
int CursorScreenX() { return Active.Left + CursorX - 1; }
int CursorScreenY() { return Active.Top + CursorY - 1; }
void SetCursorShape(CursorShape shape) { Shape = shape; }
CursorShape CurrentCursorShape() { return Shape; }

void WriteText(const std::string& text) {
    for (unsigned char ch : text) ApplyChar(ch);
    EchoToLineMode(text.data(), static_cast<int>(text.size()));
}

void WriteChar(uint8_t ch) {
    ApplyChar(ch);
    char byte = static_cast<char>(ch);
    EchoToLineMode(&byte, 1);
}

void WriteLineEnd() { WriteText("\r\n"); }

void ClearRegion() {
    for (int y = Active.Top; y <= Active.Bottom; ++y) FillSpan(y, Active.Left, Active.Right);
    CursorX = CursorY = 1;
    // Line mode clears the terminal when the region is the whole screen.
    if (Active.Left == 1 && Active.Top == 1 && Active.Right == ScreenCols && Active.Bottom == ShownRows)
        Backend().ClearText();
}

void ClearToLineEnd() { FillSpan(CursorScreenY(), CursorScreenX(), Active.Right); }

void InsertLine() { ScrollDownFrom(CursorScreenY()); }

void DeleteLine() { ScrollUpFrom(CursorScreenY()); }

void FillScreenMemory(uint8_t ch, uint8_t attr) {
    for (auto& row : Cells)
        for (Cell& c : row) c = Cell{ch, attr};
}

// Headless reset: blank screen in 0x07, 25 rows, the whole screen as region.
void ResetScreenMemory() {
    FillScreenMemory(' ', 0x07);
    TextAttr = 0x07;
    SetDisplayRows(25);
    Shape = CursorShape::Normal;
}
