// Start and stop of the platform, and the choice of backend.
//
// The terminal backend shows screen memory through ncursesw and reads the
// keyboard from /dev/tty; the headless backend (for tests) keeps everything in
// memory. The rest of the program cannot tell them apart.
#pragma once
#include <cstdint>
#include <string>

enum class BackendKind { None, Terminal, Headless, LineMode };

// Start the platform with the given backend. LineMode is the terminal without
// the full-screen switch: text goes to the terminal as it comes and keys are
// read raw without echo (used by INSTALL).
void StartPlatform(BackendKind kind);
void StopPlatform();
BackendKind ActiveBackend();
// Whether the real terminal (full screen or line mode) is in use; otherwise
// the headless backend serves (also before the platform is started).
bool TerminalActive();

// A flush point: show what changed in screen memory. Called by the key,
// clock and exit code before waiting; callers need not call it.
void PresentScreen();

// Whether a colour display is attached (a terminal with colours and no
// NO_COLOR in the environment).
bool DisplayHasColour();
// Rows the terminal can show (for the 43/50-row modes).
int TerminalRowsAvailable();

// Ctrl-C: a key (false, the default) or the end of the program (true).
void SetBreakEnabled(bool enabled);
bool BreakEnabled();

// How many times the screen was presented (flush points reached).
uint64_t PresentCount();
