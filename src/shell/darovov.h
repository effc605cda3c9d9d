// DAROVOV's start-up, main menu and shut-down.
#pragma once
#include <string>
#include <cstdint>

// Set when Esc leaves the main menu; the main loop ends when it is set.
extern bool QuitRequested;
// The text attribute in force when the main body began; the closing screen is drawn in it.
extern uint8_t StartAttr;

// The whole program: start-up, the main menu until Esc, the closing screen.
// Ends by Halt: exit code 0, or 2 without a setup file.
[[noreturn]] void RunDarovov(int argc, char** argv);

// The parts of RunDarovov.
void StartDarovov(int argc, char** argv);  // start-up up to the open main menu
void RunMainMenu();                        // until QuitRequested
[[noreturn]] void ShutdownDarovov();       // the closing screen, a key, exit code 0

// The palette of the setup file in force (palette 1 for a number outside
// 1..11; the monochrome palette unless colour is both shown and wanted), and
// the message-box colour that goes with it.
void ApplyStartPalette();

// A line for the coach once the main menu shows (a save that a kill cut
// short, finished or taken back at the start): shown in a press-any-key box.
extern std::string StartupNotice;

// The desktop with its title line, and the main menu opened on it.
void DrawDesktop();
void OpenMainMenu();
// The desktop and every menu open on it drawn again in the colours now in
// force, each at its place with its item under the bar, the top one current.
// Only menus may be open.
void RepaintMenus();
