// Colour palettes and display modes.
#include "screen/palettes.h"

#include <cstring>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/exit_steps.h"
#include "platform/screen_memory.h"

uint8_t Palette[PaletteSize] = {0x1F, 0x1E, 0x1B, 0x4F, 0x0E, 0xBB, 0x30,
                                0x3E, 0x3F, 0x70, 0x4F, 0x30, 0x70, 0x74};

const uint8_t ColourPalettes[PaletteCount][PaletteSize] = {
    {0x1F, 0x1E, 0x1B, 0x4F, 0x0E, 0xBB, 0x30, 0x3E, 0x3F, 0x70, 0x4F, 0x30, 0x70, 0x74},  // Default
    {0x1B, 0x13, 0x17, 0x31, 0x0F, 0xBB, 0x71, 0x7B, 0x7F, 0x71, 0x4F, 0x71, 0x71, 0x70},  // Ocean
    {0x4F, 0x47, 0x4E, 0x74, 0x0C, 0xFF, 0x6F, 0x60, 0x6E, 0x70, 0x4F, 0x71, 0x74, 0x70},  // Red Alert
    {0x0D, 0x07, 0x09, 0x5F, 0x0D, 0xEE, 0x1D, 0x1C, 0x1F, 0x75, 0x4F, 0x70, 0x70, 0x75},  // Plum
    {0x4E, 0x47, 0x4F, 0x6F, 0x76, 0xEE, 0x76, 0x70, 0x74, 0x74, 0x4F, 0x6E, 0x70, 0x74},  // Arizona
    {0x5F, 0x5B, 0x5E, 0x75, 0x0D, 0xFF, 0x0D, 0x0E, 0x0F, 0x70, 0x4F, 0x70, 0x70, 0x75},  // Purple Haze
    {0x4F, 0x4B, 0x4E, 0x71, 0x17, 0xFF, 0x1F, 0x1E, 0x1C, 0x70, 0x4F, 0x71, 0x71, 0x74},  // USA
    {0x09, 0x0B, 0x03, 0x1F, 0x0F, 0xBB, 0x1B, 0x1D, 0x1F, 0x71, 0x4F, 0x30, 0x70, 0x71},  // Midnight Blue
    {0x0A, 0x0E, 0x02, 0x20, 0x02, 0xFF, 0x1A, 0x1F, 0x1B, 0x70, 0x4F, 0x30, 0x70, 0x78},  // Emerald
    {0x60, 0x6F, 0x6E, 0x1F, 0x0A, 0xBB, 0x20, 0x2E, 0x2F, 0x70, 0x4F, 0x60, 0x70, 0x71},  // Planet Earth
    {0x07, 0x0F, 0x07, 0x70, 0x07, 0xFF, 0x70, 0x7F, 0x7F, 0x70, 0x0F, 0x70, 0x70, 0x70},  // Black & White
};

const uint8_t MonoPalette[PaletteSize] = {0x07, 0x0F, 0x07, 0x07, 0x70, 0x0F, 0x70,
                                          0x07, 0x07, 0x70, 0x0F, 0x70, 0x70, 0x70};

const char* const PaletteNames[PaletteCount] = {
    "Default", "Ocean", "Red Alert", "Plum", "Arizona", "Purple Haze",
    "USA", "Midnight Blue", "Emerald", "Planet Earth", "Black & White"};

int VideoAdapter = 0;
bool ColourDisplay = false;
bool ColourMode = false;
bool ExtendedLines = false;
int ScreenRows = 25;
int StartMode = 25;
uint8_t MessageAttr = 0x70;
bool ClearOnExit = false;

namespace {

constexpr int VgaMono = 5, VgaColour = 6;
constexpr int EgaMono = 3, EgaColour = 4;
constexpr uint8_t ColourMessageAttr = 0x4F;  // white on red
constexpr uint8_t MonoMessageAttr = 0x70;    // black on light grey
constexpr int LoadingPauseMs = 250;

// The command-line switch "A" was given.
bool ExtendedSwitch = false;

bool IsColourAdapter(int adapter) {
    return adapter == 2 || adapter == 4 || adapter == 6 || adapter == 8;
}

// The rows the adapter's 8 x 8 font gives: 43 on an EGA, 50 on a VGA, none
// on the others.
int ExtendedRowsOf(int adapter) {
    if (adapter == EgaMono || adapter == EgaColour) return 43;
    if (adapter == VgaMono || adapter == VgaColour) return 50;
    return 0;
}

bool IsExtendedSwitch(const char* arg) {
    return arg != nullptr && (std::strcmp(arg, "A") == 0 || std::strcmp(arg, "a") == 0);
}

// "Loading..." at the cursor for a moment, then wiped out again.
void ShowLoading() {
    WriteText("Loading...");
    Delay(LoadingPauseMs);
    const std::string back(10, '\b');
    WriteText(back + std::string(10, ' ') + back);
}

}  // namespace

void ApplyPalette(int n) {
    if (n < 1 || n > PaletteCount) return;
    std::memcpy(Palette, ColourPalettes[n - 1], PaletteSize);
}

void ApplyMonoPalette() { std::memcpy(Palette, MonoPalette, PaletteSize); }

// A terminal with colours counts as a VGA colour display, one without as a
// VGA monochrome display.
int DetectAdapter() {
    VideoAdapter = DisplayHasColour() ? VgaColour : VgaMono;
    return VideoAdapter;
}

// 43 or 50 rows, when asked for, the adapter has the font and the terminal
// has that many rows; 25 otherwise.
void SetExtendedLines() {
    int rows = ExtendedLines ? ExtendedRowsOf(VideoAdapter) : 0;
    if (rows > 0 && TerminalRowsAvailable() >= rows) {
        SetDisplayRows(rows);
        ScreenRows = rows;
        HideCursor();
    } else {
        ScreenRows = 25;
    }
}

void RestoreStartMode() {
    if (DisplayRows() == StartMode) return;
    SetDisplayRows(StartMode);
    ScreenRows = StartMode;
}

ViewerRows EnterViewerRows() {
    ViewerRows before{DisplayRows(), ScreenRows};
    SetExtendedLines();
    return before;
}

void LeaveViewerRows(const ViewerRows& before) {
    if (DisplayRows() != before.Mode) SetDisplayRows(before.Mode);
    ScreenRows = before.Rows;
    SetRegion(1, 1, ScreenCols, ScreenRows);
}

void SetExtendedLinesOption(bool option) { ExtendedLines = option || ExtendedSwitch; }

void ShowCursor() { SetCursorShape(CursorShape::Normal); }
void ShowInsertCursor() { SetCursorShape(CursorShape::Insert); }
void HideCursor() { SetCursorShape(CursorShape::Hidden); }

void SetTextColor(uint8_t fg) {
    uint8_t blink = fg > 15 ? 0x80 : 0;
    TextAttr = static_cast<uint8_t>((TextAttr & 0x70) | (fg & 0x0F) | blink);
}

void SetTextBackground(uint8_t bg) {
    TextAttr = static_cast<uint8_t>((TextAttr & 0x8F) | ((bg & 0x07) << 4));
}

void PickTextColor(uint8_t colour, uint8_t mono) { SetTextColor(ColourDisplay ? colour : mono); }

void PickBackground(uint8_t colour, uint8_t mono) {
    SetTextBackground(ColourDisplay ? colour : mono);
}

void SetFieldColours(uint8_t fg, uint8_t bg) {
    if (ColourMode && ColourDisplay) {
        SetTextColor(fg);
        SetTextBackground(bg);
    } else if (fg != 0) {
        SetTextColor(15);  // white on black
        SetTextBackground(0);
    } else {
        SetTextColor(0);  // black on light grey
        SetTextBackground(7);
    }
}

void InitScreen(int argc, char** argv) {
    AddExitStep(&ShutdownScreen);
    ShowLoading();
    SetBreakEnabled(false);
    ScreenRows = 25;
    StartMode = DisplayRows();
    ColourDisplay = IsColourAdapter(DetectAdapter());
    ExtendedSwitch = false;
    for (int i = 1; i <= 2 && i < argc; ++i)
        if (IsExtendedSwitch(argv[i])) {
            ExtendedSwitch = true;
            ExtendedLines = true;
            SetExtendedLines();
            break;
        }
    ColourMode = ColourDisplay;
    SetMessageAttr();
    ShowCursor();
}

void SetMessageAttr() { MessageAttr = ColourMode ? ColourMessageAttr : MonoMessageAttr; }

// Exit step. The steps installed before this one run after it.
void ShutdownScreen() {
    if (DisplayRows() != StartMode) SetDisplayRows(StartMode);
    SetRegion(1, 1, ScreenCols, DisplayRows());
    GotoXY(1, 24);
    if (ClearOnExit) {
        TextAttr = 0x07;
        ClearRegion();
    }
}
