// The end-to-end harness: a program started on a pseudo-terminal, its output
// read back through a terminal emulator (libvterm), keys sent as the
// terminal of a given TERM would send them.
//
// Waiting is always for something to appear (text on the screen, bytes in the
// output, the end of the program) with a time limit, polling the pty.
#pragma once
#include <sys/types.h>
#include <termios.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct VTerm;
struct VTermScreen;

struct PtyOptions {
    std::string Program;
    std::vector<std::string> Args;
    std::string Directory;  // empty: the current directory
    std::vector<std::pair<std::string, std::string>> Env;  // set in the program's environment
    std::vector<std::string> Unset;                         // removed from it
    std::string Term = "xterm-256color";
    int Cols = 80;
    int Rows = 25;
};

// What a cell shows: its colours as terminal colour numbers (-1 the
// terminal's default) and its attributes.
struct PtyCellStyle {
    int Fg = -1, Bg = -1;
    bool Bold = false, Blink = false, Reverse = false, Underline = false;
};

struct PtySession {
    pid_t Pid = -1;
    int Master = -1;
    int PidFd = -1;  // becomes readable when the program ends
    VTerm* Term = nullptr;
    VTermScreen* Screen = nullptr;
    std::string TermName;
    int Cols = 0, Rows = 0;
    std::string Output;  // every byte the program wrote
    std::string Unfed;   // the bytes of a character that has not all come yet
    bool Closed = false;  // the program closed the terminal
    bool Exited = false;
    int Status = 0;       // waitpid status once Exited
    // The emulator's state.
    int Bells = 0;
    bool CursorVisible = true;
    bool AltScreen = false;
    int CursorX = 1, CursorY = 1;

    PtySession() = default;
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;
    ~PtySession();  // a program still running is killed
};

// Start the program; false (with the reason on stderr) when it cannot start.
bool PtyStart(PtySession& s, const PtyOptions& options);

// Read what the program writes for at most ms; false when nothing came.
bool PtyPump(PtySession& s, int ms);
// Pump until done() holds; false at the time limit.
bool PtyWaitFor(PtySession& s, const std::function<bool()>& done, int timeoutMs = 5000);
bool PtyWaitForText(PtySession& s, const std::string& utf8, int timeoutMs = 5000);
bool PtyWaitForTextAt(PtySession& s, int x, int y, const std::string& utf8, int timeoutMs = 5000);
// The raw output holds bytes (from offset from on).
bool PtyWaitForOutput(PtySession& s, const std::string& bytes, size_t from = 0,
                      int timeoutMs = 5000);

// The screen, 1-based x and y.
char32_t PtyCellChar(const PtySession& s, int x, int y);
PtyCellStyle PtyCellStyleAt(const PtySession& s, int x, int y);
// The DOS attribute byte the cell shows (the terminal's default colours read
// as light grey on black, bold on the 8 colours as bright, the blink
// attribute or a bright background as the blink bit).
uint8_t PtyCellDosAttr(const PtySession& s, int x, int y);
std::string PtyCellsText(const PtySession& s, int x, int y, int len);  // UTF-8, cells x.. of row y
std::string PtyRowText(const PtySession& s, int y);  // UTF-8, all columns
std::string PtyScreenText(const PtySession& s);      // every row, numbered (for messages)
bool PtyScreenHas(const PtySession& s, const std::string& utf8);

// Keys: raw bytes, or a key by its terminfo name ("kf1", "kcuu1", "khome",
// "kcbt") as the terminal of TermName sends it; false when it has none.
void PtySend(PtySession& s, const std::string& bytes);
bool PtySendKey(PtySession& s, const std::string& capability);
std::string TerminfoString(const std::string& term, const std::string& capability);

// Resize the terminal (TIOCSWINSZ, SIGWINCH) and the emulator.
void PtyResize(PtySession& s, int cols, int rows);
// Wipe the emulator's screen (not the program's): what shows afterwards was
// drawn again by the program.
void PtyWipeScreen(PtySession& s);
void PtySignal(PtySession& s, int sig);

// Wait for the end of the program; false at the time limit.
bool PtyWaitForExit(PtySession& s, int timeoutMs = 5000);
// The exit code, or -1 when a signal ended it; the signal, or 0.
int PtyExitCode(const PtySession& s);
int PtyExitSignal(const PtySession& s);
// The terminal's modes as the program left them (or has them now).
termios PtyModes(const PtySession& s);
