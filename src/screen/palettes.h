// Colour palettes and display modes.
#pragma once
#include <cstdint>
#include <string>

constexpr int PaletteSize = 14;
constexpr int PaletteCount = 11;

// The 14 screen attributes in force.
extern uint8_t Palette[PaletteSize];
// Named entries of the palette.
enum PaletteEntry {
    DesktopAttrIx = 0, DialogAttrIx, PromptAttrIx, MenuAttrIx, MenuBarAttrIx, HotLetterAttrIx,
    NoticeAttrIx, ListAttrIx, ListHeaderAttrIx, HelpAttrIx, ErrorAttrIx, SpareAttrIx, BodyAttrIx,
    KeyLabelAttrIx
};
inline uint8_t DesktopAttr() { return Palette[DesktopAttrIx]; }
inline uint8_t DialogAttr() { return Palette[DialogAttrIx]; }
inline uint8_t PromptAttr() { return Palette[PromptAttrIx]; }
inline uint8_t MenuAttr() { return Palette[MenuAttrIx]; }
inline uint8_t MenuBarAttr() { return Palette[MenuBarAttrIx]; }
inline uint8_t HotLetterAttr() { return Palette[HotLetterAttrIx]; }
inline uint8_t NoticeAttr() { return Palette[NoticeAttrIx]; }
inline uint8_t ListAttr() { return Palette[ListAttrIx]; }
inline uint8_t ListHeaderAttr() { return Palette[ListHeaderAttrIx]; }
inline uint8_t HelpAttr() { return Palette[HelpAttrIx]; }
inline uint8_t ErrorAttr() { return Palette[ErrorAttrIx]; }
inline uint8_t SpareAttr() { return Palette[SpareAttrIx]; }
inline uint8_t BodyAttr() { return Palette[BodyAttrIx]; }
inline uint8_t KeyLabelAttr() { return Palette[KeyLabelAttrIx]; }

extern const uint8_t ColourPalettes[PaletteCount][PaletteSize];
extern const uint8_t MonoPalette[PaletteSize];
extern const char* const PaletteNames[PaletteCount];

// Display globals.
extern int VideoAdapter;   // 0 none .. 8 MCGA colour
extern bool ColourDisplay;
extern bool ColourMode;
extern bool ExtendedLines;
extern int ScreenRows;     // 25, 43 or 50
extern int StartMode;
extern uint8_t MessageAttr;
extern bool ClearOnExit;

void ApplyPalette(int n);
void ApplyMonoPalette();
// MessageAttr for the ColourMode in force: white on red, or black on light grey.
void SetMessageAttr();
int DetectAdapter();
void SetExtendedLines();
// ExtendedLines from the option "Use 43/50 Line Display": the option, or the
// command-line switch "A", which holds for the whole run.
void SetExtendedLinesOption(bool option);
// The text mode the program started in, and its rows, in force again.
void RestoreStartMode();

// The report viewers show their pages on 43 or 50 rows when the option
// "Use 43/50 Line Display" is on. EnterViewerRows remembers the text mode and
// row count in force and switches; LeaveViewerRows goes back to them and
// makes the whole screen the output region again.
struct ViewerRows {
    int Mode;
    int Rows;
};
ViewerRows EnterViewerRows();
void LeaveViewerRows(const ViewerRows& before);
void ShowCursor();
void ShowInsertCursor();
void HideCursor();
void PickTextColor(uint8_t colour, uint8_t mono);
void PickBackground(uint8_t colour, uint8_t mono);
void SetFieldColours(uint8_t fg, uint8_t bg);
// Start-up and exit steps; argc/argv are the program's command line.
void InitScreen(int argc, char** argv);
void ShutdownScreen();

// Foreground / background helpers of the current attribute.
void SetTextColor(uint8_t fg);
void SetTextBackground(uint8_t bg);
