// The crash screen and the command-line check.
#include "shell/crash_screen.h"

#include <cstdio>

#include "errors/error_texts.h"
#include "platform/dos_files.h"
#include "platform/exit_steps.h"
#include "platform/screen_memory.h"
#include "reports/about_pages.h"
#include "screen/formatting.h"
#include "screen/palettes.h"
#include "screen/prompts.h"
#include "screen/windows.h"
#include "shell/module_file.h"

namespace {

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
    if (RunErrorCode == DosTooManyOpenFiles) WriteConfigSysHint();
    GotoXY(1, 17);
    WriteCentred(WindowTable[CurrentWindow].Height - 1, "Thank you for your support!");
}

}  // namespace

std::string CrashText(int code) {
    std::string text = ErrorCodeText(code, ErrorTextScreen::CrashScreen);
    return text.empty() ? "" : " (" + text + ")";
}

void CrashScreen() {
    if (RunErrorCode == 0) return;
    DrawCrashBox();
    // The box must stay on the screen when the program has ended: the window
    // toolkit's exit step would otherwise close window 1 and put back what
    // lay under it.
    ForgetWindows();
    SetRegion(1, 1, ScreenCols, ScreenRows);
    ClearRunError();
    ShowCursor();
    GotoXY(1, ScreenRows - 2);
}

void CheckCommandLine(int argc, char** argv) {
    if (argc < 2) return;
    if (IsSwitch(argv[1], 'M')) ColourDisplay = false;
    if (IsSwitch(argv[1], 'C') && Module && Module->WriteConfigSys) Module->WriteConfigSys();
}
