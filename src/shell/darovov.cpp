// DAROVOV's start-up, main menu and shut-down.
#include "shell/darovov.h"

#include <string>
#include <vector>

#include "database/data_files.h"
#include "database/match_records.h"
#include "database/roster.h"
#include "database/rules_store.h"
#include "database/setup_file.h"
#include "errors/printer_channel.h"
#include "forms/help_file.h"
#include "forms/picture_input.h"
#include "platform/exit_steps.h"
#include "platform/screen_memory.h"
#include "reports/about_pages.h"
#include "reports/printer_codes.h"
#include "screen/keyboard.h"
#include "screen/menus.h"
#include "screen/palettes.h"
#include "screen/prompts.h"
#include "screen/windows.h"
#include "shell/crash_screen.h"
#include "shell/module_file.h"
#include "shell/pdf_printing.h"
#include "shell/sub_menus.h"

// Carries the program from start to exit: StartDarovov sets up screen, data and colours and opens
// the main menu, RunMainMenu hands each choice on until QuitRequested is set, and ShutdownDarovov
// releases the data and halts, so RunDarovov does not come back from it. ApplyStartPalette and
// RepaintMenus also serve a setup file restored while menus are open; the palette must be applied
// first, because the repaint takes its colours from it.
bool QuitRequested = false;
uint8_t StartAttr = 0x07;

namespace {

const int MainMenuHelpPage = 1;
const int ClosingPromptIndent = 55;

// Without a module, or with one that has no such handler, the menu choice does nothing.
void ShowAbout() {
    if (Module && Module->ShowAboutMenu)
        Module->ShowAboutMenu(ProductTitle, ProductSubtitle, MakerNotice, ProductVersion);
}

void ShowMainMenuHelp() {
    ShowHelpPage(MainMenuHelpPage);
}

// The codes a print job is laid out with: the printer definition as it is
// when the job ends.
PdfPrinterCodes JobPrinterCodes() {
    const PrinterCodeSet& c = PrinterCodes;
    return {c.TitleOn, c.TitleOff, c.BoldOn, c.BoldOff, c.NormalPrint, c.SmallPrint};
}

}  // namespace

void ApplyStartPalette() {
    // A number outside 1..PaletteCount, such as 0, falls back to palette 1 before it can reach
    // ApplyPalette.
    if (PaletteNumber < 1 || PaletteNumber > PaletteCount) PaletteNumber = 1;
    if (ColourDisplay && ColourMode)
        ApplyPalette(PaletteNumber);
    else
        ApplyMonoPalette();
    SetMessageAttr();
}

void DrawDesktop() { DrawTitleBar(MakerNotice, ProductTitle, ProductVersion); }

void OpenMainMenu() { SetMenu(MainMenu, MenuAttr(), FrameDoubleSingle); }

// Colours are fixed when a menu is drawn, so the menus are closed and opened again. The walk down
// the stack stops at the first window that holds no menu.
void RepaintMenus() {
    struct OpenMenu {
        MenuDef* Def;
        int Selected;
    };
    std::vector<OpenMenu> open;
    while (CurrentWindow > 0 && WindowTable[CurrentWindow].Menu.Def) {
        // Must come before CloseWindow, which resets the slot's menu state.
        open.push_back({WindowTable[CurrentWindow].Menu.Def, WindowTable[CurrentWindow].Menu.Selected});
        CloseWindow();
    }
    DrawDesktop();
    // The list runs from the top menu down, so it is read backwards: menus closed from slots 3, 2,
    // 1 reopen as 1, 2, 3, each with its old selection.
    for (auto menu = open.rbegin(); menu != open.rend(); ++menu) {
        SetMenu(*menu->Def, MenuAttr(), FrameDoubleSingle);
        ShowMenuChoice(menu->Selected);
    }
}

std::string StartupNotice;

void StartDarovov(int argc, char** argv) {
    InitScreen(argc, argv);
    InitWindows();
    OpenPrinterDevice();
    SetDataNames();
    ResetPictureInput();
    HelpFileName = "Darovov.SOS";
    LoadOverlays();
    // Added after InitWindows has registered ShutdownWindows, yet it has to run before that step,
    // or the crash box would be closed again.
    AddExitStep(&CrashScreen);
    ClockEnabled = false;
    QuitRequested = false;
    // Taken before a palette is applied; the exit screen receives it at shutdown.
    StartAttr = TextAttr;
    ApplySetup();
    if (SetupFileName.empty()) Halt(2);
    ApplyStartPalette();
    LoadPrinterCodes();
    UsePdfModuleForPrintJobs(&JobPrinterCodes);
    CheckCommandLine(argc, argv);
    HideCursor();
    ActiveSeason = CurrentSeason;
    LoadStoreRules();
    ShowBanner(true, ProductTitle, ProductSubtitle, MakerNotice, ProductVersion);
    DrawDesktop();
    OpenMainMenu();
    if (!StartupNotice.empty()) PressAnyKey(StartupNotice);
}

void RunMainMenu() {
    while (!QuitRequested) {
        switch (MenuSelect()) {
            case 0: QuitRequested = true; break;
            case 1: RunSubMenu(DatabaseSubMenu); break;
            case 2: RunSubMenu(ViewSubMenu); break;
            case 3: RunSubMenu(PrintSubMenu); break;
            case 4: RunSubMenu(ConfigurationSubMenu); break;
            case 5: ShowAbout(); break;
            case MenuHelpChoice: ShowMainMenuHelp(); break;
            default: break;
        }
    }
}

void ShutdownDarovov() {
    FreeMatchTable();
    FreeRoster();
    CloseWindow();
    ClearOnExit = false;
    if (Module && Module->ShowExitScreen)
        Module->ShowExitScreen(ProductTitle, ProductSubtitle, MakerNotice, ProductVersion, StartAttr);
    WriteText(std::string(ClosingPromptIndent, ' ') + " Press any key...");
    WriteLineEnd();
    ReadKeyEx();
    // The module file needs no giving back on this platform.
    Halt(0);
}

void RunDarovov(int argc, char** argv) {
    StartDarovov(argc, argv);
    RunMainMenu();
    ShutdownDarovov();
}
