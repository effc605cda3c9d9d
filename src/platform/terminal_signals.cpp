// Putting the terminal back on every way out: the fatal signals, a stop
// (SIGTSTP) and its continuation, an uncaught exception.
//
// Everything the handlers need is prepared when the backend starts: the reset
// bytes, the bytes that enter the program's modes again, the terminal modes of
// the shell and of the program. A handler calls only write and tcsetattr
// (both async-signal-safe) and then re-raises its signal with the default
// action, so the program ends as the signal says.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <exception>

#include "platform/terminal_internal.h"

volatile sig_atomic_t TerminalRepaintPending = 0;
volatile sig_atomic_t TerminalResizeSignalled = 0;

namespace {

constexpr int FatalSignals[] = {SIGINT, SIGQUIT, SIGILL, SIGABRT, SIGBUS, SIGFPE,
                                SIGSEGV, SIGPIPE, SIGTERM, SIGHUP};
constexpr int SignalCount = sizeof(FatalSignals) / sizeof(FatalSignals[0]);

constexpr size_t MaxBytes = 512;
char ResetBytes[MaxBytes];
size_t ResetLength = 0;
char EnterBytes[MaxBytes];
size_t EnterLength = 0;
termios ShellModes{};
termios ProgramModes{};
int Fd = -1;
volatile sig_atomic_t Armed = 0;

// The dispositions the program had before the backend started (ncurses
// installs its own on the way), put back when it stops; and ncurses' resize
// handler, which ours calls.
struct sigaction PreviousFatal[SignalCount];
struct sigaction PreviousStop, PreviousContinue, PreviousResize, CursesResize;
bool PreviousSaved = false;
// The wake-up pipe: a signal that needs the program's attention writes a
// byte, so that a wait for input (a poll on the terminal and this pipe)
// ends at once.
int WakePipe[2] = {-1, -1};
std::terminate_handler PreviousTerminate = nullptr;

size_t CopyBytes(char* to, const std::string& from) {
    size_t n = from.size() < MaxBytes ? from.size() : MaxBytes;
    std::memcpy(to, from.data(), n);
    return n;
}

void Wake() {
    if (WakePipe[1] < 0) return;
    char byte = 1;
    ssize_t n = write(WakePipe[1], &byte, 1);
    (void)n;
}

void OnFatalSignal(int sig) {
    int savedErrno = errno;
    RestoreTerminalNow();
    // SA_RESETHAND put the default action back; it ends the program when the
    // handler returns (or at once, for a signal that is not blocked here).
    raise(sig);
    errno = savedErrno;
}

void OnStop(int) {
    int savedErrno = errno;
    bool wasArmed = Armed;
    RestoreTerminalNow();
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    struct sigaction mine {};
    sigaction(SIGTSTP, &dfl, &mine);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    raise(SIGTSTP);
    // Continued: back into the program's modes, and everything repainted.
    sigaction(SIGTSTP, &mine, nullptr);
    if (wasArmed) {
        tcsetattr(Fd, TCSADRAIN, &ProgramModes);
        WriteAll(Fd, EnterBytes, EnterLength);
        Armed = 1;
    }
    TerminalRepaintPending = 1;
    Wake();
    errno = savedErrno;
}

void OnContinue(int) {
    int savedErrno = errno;
    TerminalRepaintPending = 1;
    Wake();
    errno = savedErrno;
}

// ncurses learns of a resize from its own handler, which this one calls; the
// wake-up makes the waiting reader look at the new size at once.
void OnResize(int sig, siginfo_t* info, void* context) {
    int savedErrno = errno;
    if (CursesResize.sa_flags & SA_SIGINFO) {
        if (CursesResize.sa_sigaction) CursesResize.sa_sigaction(sig, info, context);
    } else if (CursesResize.sa_handler != SIG_DFL && CursesResize.sa_handler != SIG_IGN) {
        CursesResize.sa_handler(sig);
    }
    TerminalResizeSignalled = 1;
    Wake();
    errno = savedErrno;
}

void OpenWakePipe() {
    if (WakePipe[0] >= 0) return;
    if (pipe2(WakePipe, O_NONBLOCK | O_CLOEXEC) != 0) WakePipe[0] = WakePipe[1] = -1;
}

void CloseWakePipe() {
    for (int& fd : WakePipe) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
}

[[noreturn]] void OnTerminate() {
    RestoreTerminalNow();
    if (PreviousTerminate) PreviousTerminate();
    std::abort();
}

void Install(int sig, void (*handler)(int), int flags) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = flags;
    sigaction(sig, &sa, nullptr);
}

void BlockSignals(sigset_t* old) {
    sigset_t all;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, old);
}

}  // namespace

void ArmTerminalRestore(int fd, const std::string& resetBytes, const std::string& enterBytes,
                        const termios& shellModes, const termios& programModes) {
    sigset_t old;
    BlockSignals(&old);
    Fd = fd;
    ResetLength = CopyBytes(ResetBytes, resetBytes);
    EnterLength = CopyBytes(EnterBytes, enterBytes);
    ShellModes = shellModes;
    ProgramModes = programModes;
    Armed = 1;
    if (!PreviousSaved) SaveSignalDispositions();
    for (int sig : FatalSignals) Install(sig, &OnFatalSignal, SA_RESETHAND);
    Install(SIGTSTP, &OnStop, SA_RESTART);
    Install(SIGCONT, &OnContinue, SA_RESTART);
    OpenWakePipe();
    struct sigaction resize {};
    resize.sa_sigaction = &OnResize;
    sigemptyset(&resize.sa_mask);
    resize.sa_flags = SA_SIGINFO | SA_RESTART;
    sigaction(SIGWINCH, &resize, &CursesResize);
    TerminalResizeSignalled = 1;  // a resize before the handler was there counts too
    PreviousTerminate = std::set_terminate(&OnTerminate);
    sigprocmask(SIG_SETMASK, &old, nullptr);
}

void SaveSignalDispositions() {
    for (int i = 0; i < SignalCount; ++i) sigaction(FatalSignals[i], nullptr, &PreviousFatal[i]);
    sigaction(SIGTSTP, nullptr, &PreviousStop);
    sigaction(SIGCONT, nullptr, &PreviousContinue);
    sigaction(SIGWINCH, nullptr, &PreviousResize);
    PreviousSaved = true;
}

void UpdateProgramModes(const termios& programModes) {
    sigset_t old;
    BlockSignals(&old);
    ProgramModes = programModes;
    sigprocmask(SIG_SETMASK, &old, nullptr);
}

void DisarmTerminalRestore() {
    sigset_t old;
    BlockSignals(&old);
    if (Fd >= 0) {
        for (int i = 0; i < SignalCount; ++i) sigaction(FatalSignals[i], &PreviousFatal[i], nullptr);
        sigaction(SIGTSTP, &PreviousStop, nullptr);
        sigaction(SIGCONT, &PreviousContinue, nullptr);
        sigaction(SIGWINCH, &PreviousResize, nullptr);
        std::set_terminate(PreviousTerminate);
        CloseWakePipe();
        PreviousSaved = false;
    }
    Armed = 0;
    Fd = -1;
    sigprocmask(SIG_SETMASK, &old, nullptr);
}

void RestoreTerminalNow() {
    if (!Armed) return;
    Armed = 0;
    WriteAll(Fd, ResetBytes, ResetLength);
    tcsetattr(Fd, TCSADRAIN, &ShellModes);
}

int TerminalWakeFd() { return WakePipe[0]; }

void DrainTerminalWake() {
    char bytes[64];
    while (WakePipe[0] >= 0 && read(WakePipe[0], bytes, sizeof bytes) > 0) {
    }
}
