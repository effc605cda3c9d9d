// The crash screen and the command-line check.
#include "shell/crash_screen.h"

#include <cstdio>

#include "platform/exit_steps.h"
#include "platform/screen_memory.h"
#include "reports/about_pages.h"
#include "screen/formatting.h"
#include "screen/palettes.h"
#include "screen/prompts.h"
#include "screen/windows.h"
#include "shell/module_file.h"

namespace {

struct CrashTextEntry {
    int Code;
    const char* Text;
};

const CrashTextEntry CrashTexts[] = {
    {1, "Invalid function number"},
    {2, "File not found"},
    {3, "File not found"},
    {4, "Too many open files"},
    {5, "File access denied"},
    {6, "Invalid file handle"},
    {12, "Invalid file access code"},
    {15, "Invalid drive number"},
    {16, "Cannot remove current directory"},
    {17, "Cannot rename across drives"},
    {100, "Disk read error"},
    {101, "Disk write error"},
    {102, "File not assigned"},
    {103, "File not open"},
    {104, "File not open for input"},
    {105, "File not open for output"},
    {106, "Invalid numeric format"},
    {150, "Disk is write-protected"},
    {151, "Unknown unit"},
    {152, "Drive not ready"},
    {153, "Unknown command"},
    {154, "CRC error in data"},
    {155, "Bad drive request structure length"},
    {156, "Disk seek error"},
    {157, "Unknown media type"},
    {158, "Sector not found"},
    {159, "Printer out of paper"},
    {160, "Device write fault"},
    {161, "Device read fault"},
    {162, "Hardware failure"},
    {201, "Range-check error"},
};

const int TooManyOpenFiles = 4;

std::string Hex4(uint16_t value) {
    char text[5];
    std::snprintf(text, sizeof text, "%04X", value);
    return text;
}

bool IsSwitch(const char* parameter, char upper) {
    return (parameter[0] == upper || parameter[0] == upper - 'A' + 'a') && parameter[1] == 0;
}

// The hint is wider than the box: it stands whole on row 16 from column 14,
// running out over the right frame, rather than wrapping onto the next row.
void WriteConfigSysHint() {
    const WindowSlot& box = WindowTable[CurrentWindow];
    WriteDirect(box.Left + 13, box.Top + 15, " * Your CONFIG.SYS file must have FILES=15 or greater");
}

void DrawCrashBox() {
    FillDesktop(0x71, 176);
    PickTextColor(15, 15);
    PickBackground(4, 0);
    OpenDividedWindow(14, 3, 66, 21, FrameDouble);
    WriteCentred(2, "OOPS");
    WriteAt(4, 5, "A small problem has developed.");
    WriteAt(4, 7, "Please jot down the following numbers and call");
    WriteAt(4, 8, MakerContactLine);
    WriteAt(4, 9, "problem yourself.");
    WriteAt(4, 11, "Version = 4.0");
    WriteAt(4, 12, "Address = " + Hex4(ErrorAddrSegment) + ":" + Hex4(ErrorAddrOffset));
    WriteAt(4, 14, "Code    = " + FormatInt(RunErrorCode, 3) + CrashText(RunErrorCode));
    if (RunErrorCode == TooManyOpenFiles) WriteConfigSysHint();
    GotoXY(1, 17);
    WriteCentred(WindowTable[CurrentWindow].Height - 1, "Thank you for your support!");
}

// The box must stay on the screen when the program has ended: the window
// toolkit's exit step would otherwise close window 1 and put back what lay
// under it. The windows are forgotten instead, their screens not restored.
void ForgetWindows() {
    for (int slot = 1; slot < WindowSlots; ++slot) {
        WindowTable[slot].Kind = WindowFree;
        WindowTable[slot].SaveBuffer.clear();
    }
    CurrentWindow = 0;
}

}  // namespace

std::string CrashText(int code) {
    for (const CrashTextEntry& entry : CrashTexts)
        if (entry.Code == code) return std::string(" (") + entry.Text + ")";
    return "";
}

void CrashScreen() {
    if (RunErrorCode == 0) return;
    DrawCrashBox();
    ForgetWindows();
    SetRegion(1, 1, ScreenCols, ScreenRows);
    RunErrorCode = 0;
    ErrorAddrSegment = 0;
    ErrorAddrOffset = 0;
    ExitCode = 0;
    ShowCursor();
    GotoXY(1, ScreenRows - 2);
}

void CheckCommandLine(int argc, char** argv) {
    if (argc < 2) return;
    if (IsSwitch(argv[1], 'M')) ColourDisplay = false;
    if (IsSwitch(argv[1], 'C') && Module && Module->WriteConfigSys) Module->WriteConfigSys();
}
