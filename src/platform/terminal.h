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

// ---------------------------------------------------------------------------
// Inside the terminal backend: shared by its source files, and the pure tables
// that its tests check on their own.

#include <csignal>
#include <string>
#include <termios.h>

// The terminal device (/dev/tty), -1 while the backend is stopped.
extern int TerminalFd;
// Full screen under ncursesw, or line mode (no curses).
extern bool TerminalFullScreen;
extern bool TerminalLineMode;
// TERM is "linux" (the Linux console, perhaps over ssh).
extern bool TerminalTypeLinux;
// Set by a resize, SIGCONT or Ctrl-L: the next present repaints everything.
extern volatile sig_atomic_t TerminalRepaintPending;

// How an attribute byte is shown: the colours a terminal offers.
enum class ColourDepth { Mono, Eight, Sixteen };
struct TerminalStyle {
    int Fg = -1, Bg = -1;  // curses colour numbers; -1 without colours
    bool Bold = false, Blink = false, Reverse = false, Underline = false, Invisible = false;
};
// DOS colour order (1 blue, 4 red, 6 brown) to the terminal's (4, 1, 3); +8 bright.
int DosToAnsiColour(int dos);
TerminalStyle StyleForAttr(uint8_t attr, ColourDepth depth);
// The colour pair of an attribute: with 16 colours 1..128 (pair 0 is the
// terminal's default colours), with 8 colours 0..63 where 0x07 (light grey
// on black) is pair 0.
int PairForAttr(uint8_t attr, ColourDepth depth);
// The same style as an ANSI SGR sequence (for the screen left behind at the end).
std::string SgrForStyle(const TerminalStyle& style, ColourDepth depth);

// Keys. A wget_wch result (isKeyCode: it returned KEY_CODE_YES) as a BIOS
// pair; false for what the table does not know (the key is dropped). An Esc
// is decided by the reader, which looks at what follows it.
bool DecodeCursesKey(unsigned code, bool isKeyCode, KeyPair& key);
// A character above ASCII as a key: its code page 437 byte, or the extended
// key ScanForeignChar when the code page lacks it; false for a control
// character.
bool TypedCharacter(char32_t ch, KeyPair& key);
// Line mode has no curses: the bytes after an Esc ("[A", "OP", "[15~").
// Complete: whether seq is a whole sequence yet; Decode: its key, false when
// unknown.
bool EscapeSequenceComplete(const std::string& seq);
bool DecodeEscapeSequence(const std::string& seq, KeyPair& key);

// A key read or poll ends the cue of tones being played (one bell per cue).
void EndSoundCue();

// Restore on every way out. Arm: the bytes that put the terminal back (for
// the full screen: leave the alternate screen, normal cursor, plain text,
// keypad and Alt modes off), the bytes that enter the program's modes again
// after a stop, the modes of the shell and of the program. The handlers call
// only write and tcsetattr before they re-raise the signal.
// The signal dispositions to put back at the end: taken before ncurses
// starts (else when arming).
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

// Full screen: the next key from ncurses as wget_wch gives it (OK, or
// KEY_CODE_YES for a key code such as KEY_RESIZE), ERR when waitMs passed or
// a repaint is due. The wait is a poll on the terminal and the wake-up pipe,
// never a read that a signal could miss.
int TerminalGetKey(int waitMs, unsigned* code);
