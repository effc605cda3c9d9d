// Inside the terminal backend: the state and operations its source files
// share. Only the terminal backend's own files include this header.
#pragma once
#include <termios.h>

#include <csignal>
#include <cstdint>
#include <string>

#include "platform/fd_write.h"
#include "platform/key_input.h"
#include "platform/terminal.h"

// The terminal device (/dev/tty), -1 while the backend is stopped.
extern int TerminalFd;
// Full screen under ncursesw, or line mode (no curses).
extern bool TerminalFullScreen;
extern bool TerminalLineMode;
// TERM is "linux" (the Linux console, perhaps over ssh).
extern bool TerminalTypeLinux;
// Set by a resize, SIGCONT or Ctrl-L: the next present repaints everything.
extern volatile sig_atomic_t TerminalRepaintPending;
// Set by the resize signal: the key reader looks at the terminal's size.
extern volatile sig_atomic_t TerminalResizeSignalled;
// The colours in use, and whether the locale draws UTF-8 (else only ASCII).
extern ColourDepth TerminalDepth;
extern bool TerminalUtf8;

inline void WriteTty(const std::string& bytes) {
    if (TerminalFd >= 0) WriteAll(TerminalFd, bytes.data(), bytes.size());
}
// The string of a terminfo capability, without padding; empty when the
// terminal has none.
std::string Capability(const char* name);
// A capability's text as written to the terminal: its padding left out.
std::string TerminfoText(const char* s);
bool NoColourWanted();

// ---- start-up and end (terminal_start.cpp)
bool TerminalStart(bool lineMode);
void TerminalStop();
bool TerminalHasColour();
int TerminalRows();

// ---- colours (terminal_colours.cpp)
// Colour pairs for the terminal's colours; TerminalDepth says what it got.
// Whether the terminal offers colours at all.
bool SetUpColours();
// The glyph of a cell as this terminal can draw it.
char32_t CellGlyph(uint8_t ch, const TerminalStyle& style);

// ---- the diffed present (terminal_present.cpp)
// Show what changed in screen memory (everything after a resize, SIGCONT,
// Ctrl-L or a start).
void TerminalPresent();
void ForgetPresentedFrame();

// ---- the too-small request (terminal_room.cpp)
bool RoomFor(int rows);
// Ask the terminal to grow, and while it stays too small say what it needs
// and wait for a resize.
void WaitForRoom(int rows);
void ForgetRoomRequest();

// ---- the screen left behind (terminal_final_screen.cpp)
// Rows of screen memory as text with colours, for the normal screen.
std::string FinalScreenText();

// ---- line mode (terminal_line_mode.cpp)
bool StartLineMode();
void StopLineMode();
void LineModeWrite(const char* bytes, int count);
void LineModeClear();
bool LineModeHasColour();

// ---- keys (terminal_keys.cpp)
KeyPair TerminalReadKey();
// Whether a key is waiting, waiting at most waitMs.
bool TerminalKeyWaiting(int waitMs);
void TerminalSetBreak(bool enabled);
// Full screen: KEY_CODE_YES with KEY_RESIZE for a resize, OK for a key (its
// character), ERR when waitMs passed or a repaint is due. The wait is a poll
// on the terminal and the wake-up pipe, never a read that a signal could miss.
int TerminalGetKey(int waitMs, unsigned* code);

// ---- sound (terminal_sound.cpp)
void TerminalTone(int hz, int ms);
void TerminalBell();
// A key read or poll ends the cue of tones being played (one bell per cue).
void EndSoundCue();

// ---- restore on every way out (terminal_signals.cpp)
// Arm: the bytes that put the terminal back (for the full screen: leave the
// alternate screen, normal cursor, plain text, keypad and Alt modes off), the
// bytes that enter the program's modes again after a stop, the modes of the
// shell and of the program. The handlers call only write and tcsetattr
// before they re-raise the signal. The signal dispositions to put back at the
// end: taken before ncurses starts (else when arming).
void SaveSignalDispositions();
void ArmTerminalRestore(int fd, const std::string& resetBytes, const std::string& enterBytes,
                        const termios& shellModes, const termios& programModes);
// The program's modes changed (Ctrl-C on or off).
void UpdateProgramModes(const termios& programModes);
void DisarmTerminalRestore();
// Put the terminal back now (async-signal-safe; once).
void RestoreTerminalNow();
// Readable when a signal needs the program's attention (a resize, a
// continuation); drained by the reader.
int TerminalWakeFd();
void DrainTerminalWake();
