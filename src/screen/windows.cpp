// Windows: a stack of rectangles of the screen, optionally framed and
// shadowed, whose previous contents come back when they close.
//
// Slot 0 is the whole screen and is never closed; slots 1..9 hold the
// windows. A Saved window keeps the cells under it, its shadow margin (two
// columns to the right, one row below) included, and puts them back on close.
#include "screen/windows.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/exit_steps.h"
#include "screen/palettes.h"
#include "screen/prompts.h"

WindowSlot WindowTable[WindowSlots];
int CurrentWindow = 0;
bool WindowsUsed = false;

const FrameChars FrameStyles[4] = {
    // Blank: a plain box in the current attribute
    {32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32},
    // Single
    {218, 191, 179, 196, 196, 197, 195, 180, 194, 193, 192, 217},
    // Double
    {201, 187, 186, 205, 205, 206, 204, 185, 203, 202, 200, 188},
    // Double outer frame, single dividers
    {201, 187, 186, 205, 196, 197, 199, 182, 209, 207, 200, 188},
};
FrameChars CurrentFrame = FrameStyles[FrameBlank];

namespace {

struct Rect {
    int Left, Top, Right, Bottom;
};

// A window never reaches outside the screen: a rectangle handed in beyond
// its edges (a message box for a very long text) is cut at them.
Rect FitOnScreen(int left, int top, int right, int bottom) {
    Rect r;
    r.Left = std::clamp(left, 1, ScreenCols);
    r.Right = std::clamp(right, r.Left, ScreenCols);
    r.Top = std::clamp(top, 1, ScreenRows);
    r.Bottom = std::clamp(bottom, r.Top, ScreenRows);
    return r;
}

void LoadFrameStyle(int style) {
    if (style >= FrameBlank && style <= FrameDoubleSingle) CurrentFrame = FrameStyles[style];
}

bool OnScreen(int x, int y) { return x >= 1 && x <= ScreenCols && y >= 1 && y <= ScreenRows; }

// One frame character at a screen position (whole screen is the region).
void FrameCell(int x, int y, uint8_t ch) {
    if (!OnScreen(x, y)) return;
    WriteAt(x, y, std::string(1, static_cast<char>(ch)));
}

// A run of one frame character on row y, columns from..to.
void FrameRun(int from, int to, int y, uint8_t ch) {
    from = std::max(from, 1);
    to = std::min(to, ScreenCols);
    if (from > to || y < 1 || y > ScreenRows) return;
    WriteAt(from, y, std::string(to - from + 1, static_cast<char>(ch)));
}

// Copy the cells under a Saved window, shadow margin included, row by row.
void SaveScreenArea(WindowSlot& slot, int left, int top, int right, int bottom) {
    int lastCol = std::min(right + 2, ScreenCols);
    int lastRow = std::min(bottom + 1, ScreenRows);
    int rowCells = lastCol - left + 1;
    slot.SaveBuffer.assign(static_cast<size_t>(bottom - top + 2) * (right - left + 3), Cell{32, 7});
    slot.SaveRight = static_cast<uint8_t>(lastCol);
    slot.SaveBottom = static_cast<uint8_t>(lastRow);
    Cell* out = slot.SaveBuffer.data();
    for (int y = top; y <= lastRow; ++y) {
        const Cell* row = ScreenRowCells(y) + (left - 1);
        out = std::copy(row, row + rowCells, out);
    }
}

void RestoreScreenArea(WindowSlot& slot) {
    int rowCells = slot.SaveRight - slot.Left + 1;
    const Cell* in = slot.SaveBuffer.data();
    for (int y = slot.Top; y <= slot.SaveBottom && y <= MaxScreenRows; ++y) {
        std::copy(in, in + rowCells, ScreenRowCells(y) + (slot.Left - 1));
        in += rowCells;
    }
    std::vector<Cell>().swap(slot.SaveBuffer);
}

// Steps 1 to 3 of the Saved window kinds: keep the cursor, hide it, take a
// slot and save the screen under the rectangle.
void BeginSavedWindow(const Rect& r) {
    SaveWindowCursor();
    HideCursor();
    FindFreeWindow();
    SaveScreenArea(WindowTable[CurrentWindow], r.Left, r.Top, r.Right, r.Bottom);
}

void DrawShadow(const Rect& r) {
    if (r.Bottom < ScreenRows)
        for (int x = r.Left + 2; x <= r.Right + 2; ++x) ShadowCell(x, r.Bottom + 1);
    if (r.Right < 79)
        for (int y = r.Top + 1; y <= r.Bottom; ++y) {
            ShadowCell(r.Right + 1, y);
            ShadowCell(r.Right + 2, y);
        }
}

}  // namespace

[[noreturn]] void ToolkitStop(const std::string& text) {
    WriteText(text);
    WriteLineEnd();
    Delay(3000);
    Halt(1);
}

void SaveWindowCursor() {
    WindowSlot& slot = WindowTable[CurrentWindow];
    slot.CursorX = static_cast<uint8_t>(WhereX());
    slot.CursorY = static_cast<uint8_t>(WhereY());
}

void InitWindows() {
    for (int i = 1; i < WindowSlots; ++i) WindowTable[i] = WindowSlot{};
    WindowSlot& screen = WindowTable[0];
    screen = WindowSlot{};
    screen.Kind = WindowPlain;
    screen.Left = 1;
    screen.Top = 1;
    screen.Right = ScreenCols;
    screen.Bottom = static_cast<uint8_t>(ScreenRows);
    screen.Width = ScreenCols + 1;
    screen.Height = static_cast<uint8_t>(ScreenRows);
    screen.CursorX = static_cast<uint8_t>(WhereX());
    screen.CursorY = static_cast<uint8_t>(WhereY());
    screen.Attr = TextAttr;
    CurrentWindow = 0;
    WindowsUsed = false;
    AddExitStep(ShutdownWindows);
}

void SetWindow(int left, int top, int right, int bottom, int kind) {
    WindowSlot& slot = WindowTable[CurrentWindow];
    if (slot.Kind != WindowFree)
        ToolkitStop("SetWindow - Tried to re-use Window " + std::to_string(CurrentWindow));
    Rect r = FitOnScreen(left, top, right, bottom);
    WindowsUsed = true;
    slot.Kind = static_cast<uint8_t>(kind);
    slot.Width = static_cast<uint8_t>(r.Right - r.Left + 2);
    slot.Height = static_cast<uint8_t>(r.Bottom - r.Top + 1);
    slot.Left = static_cast<uint8_t>(r.Left);
    slot.Top = static_cast<uint8_t>(r.Top);
    slot.Right = static_cast<uint8_t>(r.Right);
    slot.Bottom = static_cast<uint8_t>(r.Bottom);
    slot.Attr = TextAttr;
    SetRegion(r.Left, r.Top, r.Right, r.Bottom);
    GotoXY(1, 1);
    if (kind == WindowSaved) {
        slot.CursorX = 4;
        slot.CursorY = 2;
    } else {
        slot.CursorX = 1;
        slot.CursorY = 1;
    }
}

void FindFreeWindow() {
    for (int i = 1; i < WindowSlots; ++i)
        if (WindowTable[i].Kind == WindowFree) {
            CurrentWindow = i;
            return;
        }
    ToolkitStop("Window Overflow");
}

void GotoWindow(int n) {
    if (n < 0 || n >= WindowSlots || WindowTable[n].Kind == WindowFree)
        ToolkitStop("GotoWindow - Invalid Window Number " + std::to_string(n));
    SaveWindowCursor();
    CurrentWindow = n;
    const WindowSlot& slot = WindowTable[n];
    SetRegion(slot.Left, slot.Top, slot.Right, slot.Bottom);
    GotoXY(slot.CursorX, slot.CursorY);
}

void OpenPlainWindow(int left, int top, int right, int bottom) {
    SaveWindowCursor();
    FindFreeWindow();
    SetWindow(left, top, right, bottom, WindowPlain);
}

void OpenFramedWindow(int left, int top, int right, int bottom, int style) {
    Rect r = FitOnScreen(left, top, right, bottom);
    BeginSavedWindow(r);
    SetWindow(r.Left, r.Top, r.Right, r.Bottom, WindowSaved);
    ClearRegion();
    DrawFrame(r.Left, r.Top, r.Right, r.Bottom, style);
    DrawShadow(r);
    GotoXY(4, 2);
}

void OpenSavedWindow(int left, int top, int right, int bottom) {
    Rect r = FitOnScreen(left, top, right, bottom);
    BeginSavedWindow(r);
    SetWindow(r.Left, r.Top, r.Right, r.Bottom, WindowSaved);
    GotoXY(4, 2);
}

void OpenDividedWindow(int left, int top, int right, int bottom, int style) {
    OpenFramedWindow(left, top, right, bottom, style);
    const WindowSlot& slot = WindowTable[CurrentWindow];
    DrawDividers(slot.Left, slot.Top, slot.Right, slot.Bottom, style);
    GotoXY(4, 4);
}

void DrawFrame(int left, int top, int right, int bottom, int style) {
    SetRegion(1, 1, ScreenCols, ScreenRows);
    LoadFrameStyle(style);
    const FrameChars& f = CurrentFrame;
    FrameCell(left, top, f.TopLeft);
    FrameCell(left, bottom, f.BottomLeft);
    for (int y = top + 1; y <= bottom - 1; ++y) FrameCell(left, y, f.Vertical);
    FrameRun(left + 1, right - 1, top, f.Horizontal);
    FrameRun(left + 1, right - 1, bottom, f.Horizontal);
    FrameCell(right, top, f.TopRight);
    // Straight into screen memory: the last cell of the screen must not scroll it.
    if (OnScreen(right, bottom)) WriteDirect(right, bottom, std::string(1, static_cast<char>(f.BottomRight)));
    for (int y = top + 1; y <= bottom - 1; ++y) FrameCell(right, y, f.Vertical);
    if (CurrentWindow != 0) GotoWindow(CurrentWindow);
}

void DrawDividers(int left, int top, int right, int bottom, int style) {
    DrawFrame(left, top, right, bottom, style);
    SetRegion(1, 1, ScreenCols, ScreenRows);
    const FrameChars& f = CurrentFrame;
    for (int y : {top + 2, bottom - 2}) {
        FrameCell(left, y, f.DividerLeft);
        FrameRun(left + 1, right - 1, y, f.Divider);
        FrameCell(right, y, f.DividerRight);
    }
    if (CurrentWindow != 0) GotoWindow(CurrentWindow);
}

void ShadowCell(int x, int y) {
    if (!OnScreen(x, y)) return;
    // The shadow goes into the colour screen memory: an adapter that shows
    // the monochrome one never sees it.
    if (VideoAdapter != 2 && VideoAdapter != 4 && VideoAdapter != 6 && VideoAdapter != 8) return;
    Cell& cell = ScreenCell(x, y);
    uint8_t fg = cell.Attr & 0x0F;
    cell.Attr = fg > 7 ? static_cast<uint8_t>(fg - 8) : 8;
}

void CloseWindow() {
    if (CurrentWindow <= 0) return;  // the whole screen is never closed
    WindowSlot& slot = WindowTable[CurrentWindow];
    if (slot.Kind == WindowSaved) RestoreScreenArea(slot);
    slot.Kind = WindowFree;
    slot.Menu = MenuState{};
    int below = CurrentWindow - 1;
    if (below > 0 && WindowTable[below].Kind != WindowFree) {
        GotoWindow(below);
        return;
    }
    CurrentWindow = below;
    const WindowSlot& back = WindowTable[below];
    SetRegion(back.Left, back.Top, back.Right, back.Bottom);
    GotoXY(back.CursorX, back.CursorY);
    TextAttr = back.Attr;
}

void ForgetWindows() {
    for (int slot = 1; slot < WindowSlots; ++slot) {
        WindowTable[slot].Kind = WindowFree;
        WindowTable[slot].SaveBuffer.clear();
    }
    CurrentWindow = 0;
}

void ShutdownWindows() {
    if (!WindowsUsed) return;
    if (WindowTable[1].Kind != WindowFree) {
        GotoWindow(1);
        CloseWindow();
    }
    const WindowSlot& screen = WindowTable[0];
    SetRegion(1, 1, ScreenCols, ScreenRows);
    GotoXY(screen.CursorX, screen.CursorY);
    TextAttr = screen.Attr;
}
