// The terminal backend (ncursesw on /dev/tty). Only the platform layer calls it.
#pragma once
#include <cstdint>
#include "platform/key_input.h"

// Start full screen (lineMode false) or line mode; false when no terminal.
bool TerminalStart(bool lineMode);
void TerminalStop();
// Show what changed in screen memory (full repaint after a resize, SIGCONT, Ctrl-L).
void TerminalPresent();
// Line mode: text straight to the terminal.
void TerminalWriteLine(const char* bytes, int count);
// Whether a key is waiting, waiting at most waitMs.
bool TerminalKeyWaiting(int waitMs);
// Wait for a key (blocking, no busy wait); unknown sequences are dropped.
KeyPair TerminalReadKey();
void TerminalTone(int hz, int ms);
void TerminalBell();
bool TerminalHasColour();
int TerminalRows();
void TerminalSetBreak(bool enabled);
