// Start and stop of the platform, and the choice of backend.
//
// The terminal backend shows screen memory on /dev/tty and reads its
// keyboard; the quiet one has neither (a program run from a script); the
// tests' headless backend (platform/headless.h, built into the tests only)
// keeps everything in memory. The choice is made once, at start; the rest of
// the program cannot tell them apart.
#pragma once
#include <cstdint>

// None: no screen and no keyboard, in real time (GXDATA, INITIAL's quiet
// mode). LineMode is the terminal without the full-screen switch: text goes
// to the terminal as it comes and keys are read raw without echo (used by
// INSTALL).
enum class BackendKind { None, Terminal, LineMode };

void StartPlatform(BackendKind kind);
void StopPlatform();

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
