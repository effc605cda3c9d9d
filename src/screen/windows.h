// Windows: a stack of rectangles of the screen, optionally framed and
// shadowed, whose previous contents come back when they close.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "platform/screen_memory.h"

enum WindowKind : uint8_t { WindowFree = 0, WindowPlain = 1, WindowSaved = 2 };
enum FrameStyle : uint8_t { FrameBlank = 0, FrameSingle = 1, FrameDouble = 2, FrameDoubleSingle = 3 };

struct MenuDef;

// A menu's copy in its window slot (the menu module fills it).
struct MenuState {
    MenuDef* Def = nullptr;  // the menu shown in the slot
    uint8_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    uint8_t Count = 0;
    std::string Items[36];
    int Selected = 1;
    int PageTop = 1;
};

struct WindowSlot {
    uint8_t Kind = WindowFree;
    uint8_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    uint8_t Width = 0, Height = 0;
    uint8_t CursorX = 1, CursorY = 1;
    uint8_t Attr = 0;
    // Kind 2: the saved cells and the last column and row they cover (the
    // shadow margin included, cut at the screen's edge).
    std::vector<Cell> SaveBuffer;
    uint8_t SaveRight = 0, SaveBottom = 0;
    MenuState Menu;
};

constexpr int WindowSlots = 10;
extern WindowSlot WindowTable[WindowSlots];
extern int CurrentWindow;
// Set once SetWindow has been called (the toolkit was used).
extern bool WindowsUsed;

// The 12 characters of the frame style drawn last.
struct FrameChars {
    uint8_t TopLeft, TopRight, Vertical, Horizontal, Divider, Cross, DividerLeft, DividerRight,
        TopTee, BottomTee, BottomLeft, BottomRight;
};
extern FrameChars CurrentFrame;
extern const FrameChars FrameStyles[4];

void SetWindow(int left, int top, int right, int bottom, int kind);
void GotoWindow(int n);
void FindFreeWindow();
void OpenPlainWindow(int left, int top, int right, int bottom);
void OpenFramedWindow(int left, int top, int right, int bottom, int style);
void OpenSavedWindow(int left, int top, int right, int bottom);
void OpenDividedWindow(int left, int top, int right, int bottom, int style);
void CloseWindow();
void DrawFrame(int left, int top, int right, int bottom, int style);
void DrawDividers(int left, int top, int right, int bottom, int style);
void ShadowCell(int x, int y);
void InitWindows();
void ShutdownWindows();
// Every window forgotten without putting back what lay under it: the screen
// stays as it is, and the whole screen is the current window again.
void ForgetWindows();
// Save the cursor position into the current slot.
void SaveWindowCursor();
// Stop with a toolkit message: text, line end, 3000 ms pause, exit code 1.
[[noreturn]] void ToolkitStop(const std::string& text);
