// The toolkit demo: a small program on the real terminal backend, for the
// end-to-end tests and for a look by hand.
//
//   toolkit_demo grid      every code page 437 character and the attribute grid
//   toolkit_demo keys      each key read, as its BIOS pair (Ctrl-Q ends)
//   toolkit_demo tones     a cue of three tones on "a", one tone on "b" (Esc ends)
//   toolkit_demo lines     line mode: text as it comes, keys without echo
//   toolkit_demo windows   nested windows, a menu and a question box
//   toolkit_demo scroll    a framed list of 36 columns: d scrolls it up a
//                          line, u down, b opens or closes a box over it (q ends)
#include <cstdio>
#include <string>

#include "platform/backend.h"
#include "platform/exit_steps.h"
#include "platform/key_input.h"
#include "platform/screen_memory.h"
#include "platform/sound.h"
#include "screen/keyboard.h"
#include "screen/menus.h"
#include "screen/palettes.h"
#include "screen/prompts.h"
#include "screen/windows.h"

namespace {

std::string Mode = "grid";
int ArgCount = 0;
char** Args = nullptr;

const char HexDigits[] = "0123456789ABCDEF";

void Put(int x, int y, const std::string& text, uint8_t attr) {
    for (unsigned char ch : text) {
        if (x > ScreenCols) break;
        ScreenCell(x++, y) = Cell{ch, attr};
    }
}

std::string PairText(const KeyPair& k) {
    return std::to_string(k.Char) + "," + std::to_string(k.Scan);
}

// ---- grid

// Characters: row 3 + high nibble, column 3 + 2 * low nibble, in 0x07.
// Attributes: foreground f and background b at column 44 + 2 * f of row
// 3 + b, the digit f and a blank; row 12 the same foregrounds blinking.
void DrawGrid() {
    FillScreenMemory(' ', 0x07);
    Put(2, 1, "Code page 437", 0x0F);
    Put(44, 1, "Attributes (fg across, bg down)", 0x0F);
    for (int n = 0; n < 16; ++n) {
        Put(3 + 2 * n, 2, std::string(1, HexDigits[n]), 0x07);
        Put(1, 3 + n, std::string(1, HexDigits[n]), 0x07);
    }
    for (int b = 0; b < 256; ++b)
        ScreenCell(3 + 2 * (b % 16), 3 + b / 16) = Cell{static_cast<uint8_t>(b), 0x07};
    for (int bg = 0; bg < 8; ++bg)
        for (int fg = 0; fg < 16; ++fg) {
            auto attr = static_cast<uint8_t>(fg | bg << 4);
            ScreenCell(44 + 2 * fg, 3 + bg) = Cell{static_cast<uint8_t>(HexDigits[fg]), attr};
            ScreenCell(45 + 2 * fg, 3 + bg) = Cell{' ', attr};
        }
    for (int fg = 0; fg < 16; ++fg)
        ScreenCell(44 + 2 * fg, 12) =
            Cell{static_cast<uint8_t>(HexDigits[fg]), static_cast<uint8_t>(0x80 | fg)};
    Put(44, 14, "Row 12: the same, blinking", 0x07);
    Put(1, DisplayRows(), "Esc ends, other keys are counted", 0x70);
    Put(75, DisplayRows(), "READY", 0x0E);
    SetCursorShape(CursorShape::Hidden);
}

void RunGrid() {
    DrawGrid();
    int count = 0;
    for (;;) {
        KeyPair k = BiosReadKey();
        if (k.Char == 27) break;
        Put(44, 16, "Keys: " + std::to_string(++count), 0x07);
    }
    Put(1, DisplayRows(), "The grid stays on the screen after the end.", 0x07);
    Put(45, DisplayRows(), std::string(36, ' '), 0x07);
}

// ---- keys

void RunKeys() {
    FillScreenMemory(' ', 0x07);
    Put(1, 1, "Key echo: each key as its BIOS pair (character, scan); Ctrl-Q ends", 0x0F);
    if (Mode == "keys-break") Put(1, 2, "Ctrl-C ends the program", 0x0F);
    SetRegion(1, 4, ScreenCols, 24);
    TextAttr = 0x07;
    int n = 0;
    for (;;) {
        KeyPair k = BiosReadKey();
        if (k.Char == 17) break;
        WriteText("#" + std::to_string(++n) + " " + PairText(k) + ";");
        WriteLineEnd();
    }
    SetRegion(1, 1, ScreenCols, DisplayRows());
}

// ---- tones

void RunTones() {
    FillScreenMemory(' ', 0x07);
    Put(1, 1, "Tones: a plays a cue of three tones, b one tone, Esc ends", 0x0F);
    int n = 0;
    for (;;) {
        KeyPair k = BiosReadKey();
        if (k.Char == 27) break;
        if (k.Char == 'a') {
            SoundTone(440, 20);
            SoundTone(480, 20);
            SoundTone(520, 20);
        } else if (k.Char == 'b') {
            SoundTone(880, 30);
        } else {
            continue;
        }
        Put(1, 3, "Played " + std::to_string(++n) + ".", 0x07);
    }
}

// ---- line mode

void RunLines() {
    WriteText("Line mode: text as it comes.");
    WriteLineEnd();
    WriteText("Frame \xC9\xCD\xCD\xBB caf\x82 \x01 \x10\x11 end");
    WriteLineEnd();
    WriteText("Press a key: ");
    KeyPair k = BiosReadKey();
    WriteText("got " + PairText(k));
    WriteLineEnd();
    SetBreakEnabled(true);
    WriteText("Ctrl-C now ends the program; another key ends it normally: ");
    k = BiosReadKey();
    WriteText("got " + PairText(k));
    WriteLineEnd();
}

// ---- the toolkit

MenuDef DemoMenu{46, 4, 0, 0, "DEMO MENU", "Esc-Exit",
                 {"Open the question box", "Second item", "Third item", "Fourth item"}};

void RunWindows() {
    InitScreen(ArgCount - 1, Args + 1);
    InitWindows();
    if (ColourDisplay) {
        ApplyPalette(1);
    } else {
        ApplyMonoPalette();
    }
    HideCursor();
    FillDesktop(DesktopAttr(), 0xB0);
    TextAttr = DialogAttr();
    OpenFramedWindow(3, 3, 40, 12, FrameDouble);
    WriteAt(3, 2, "Outer window");
    TextAttr = PromptAttr();
    OpenFramedWindow(10, 8, 50, 18, FrameSingle);
    WriteAt(3, 2, "Inner window");
    SetMenu(DemoMenu, MenuAttr(), FrameDoubleSingle);
    int choice = MenuSelect();
    CloseWindow();
    if (choice == 0) return;
    AskYesNo("Close both windows");
    char answer = static_cast<char>(KeyChar);
    if (answer == 'Y') {
        CloseWindow();
        CloseWindow();
    }
    PressAnyKey("Item " + std::to_string(choice) + ", answer " + std::string(1, answer));
}

// ---- scroll

void DrawScrollList(int first, bool box) {
    FillScreenMemory(0xB0, 0x1F);
    Put(1, 1, std::string(80, ' '), 0x70);
    Put(30, 1, "Scroll demo", 0x70);
    Put(3, 3, "\xC9" + std::string(36, '\xCD') + "\xBB", 0x1F);
    for (int y = 4; y <= 21; ++y) Put(3, y, "\xBA" + std::string(36, ' ') + "\xBA", 0x1F);
    Put(3, 22, "\xC8" + std::string(36, '\xCD') + "\xBC", 0x1F);
    Put(45, 6, "F1 Help", 0x1B);
    for (int i = 0; i < 18; ++i) {
        char line[24];
        std::snprintf(line, sizeof line, "Line %02d", first + i + 1);
        Put(5, 4 + i, line, i == 2 ? 0x4F : 0x1E);
    }
    if (box) {
        for (int y = 8; y <= 12; ++y) Put(10, y, std::string(20, ' '), 0x3F);
        Put(11, 10, "A box", 0x3F);
    }
}

void RunScroll() {
    HideCursor();
    int first = 0;
    bool box = false;
    for (;;) {
        DrawScrollList(first, box);
        KeyPair k = BiosReadKey();
        if (k.Char == 'q') return;
        if (k.Char == 'd') ++first;
        if (k.Char == 'u' && first > 0) --first;
        if (k.Char == 'b') box = !box;
    }
}

void Body() {
    if (Mode == "keys" || Mode == "keys-break") {
        if (Mode == "keys-break") SetBreakEnabled(true);
        RunKeys();
    } else if (Mode == "tones") {
        RunTones();
    } else if (Mode == "lines") {
        RunLines();
    } else if (Mode == "windows") {
        RunWindows();
    } else if (Mode == "scroll") {
        RunScroll();
    } else {
        RunGrid();
    }
}

}  // namespace

int main(int argc, char** argv) {
    ArgCount = argc;
    Args = argv;
    if (argc > 1) Mode = argv[1];
    StartPlatform(Mode == "lines" ? BackendKind::LineMode : BackendKind::Terminal);
    int code = RunGuarded(&Body);
    StopPlatform();
    return code;
}
