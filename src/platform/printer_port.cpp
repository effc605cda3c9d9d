// The printer port LPT1: a printer device, a file or a spooler program (the
// port of the terminal backend, or a target a test forces), else the port of
// the backend in use (the headless capture).
#include "platform/printer_port.h"

#include "platform/backend_table.h"
#include "platform/fd_write.h"
#include "platform/file_calls.h"
#include "platform/key_input.h"
#include "platform/printer_pdf.h"
#include "platform/printer_port_internal.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The title of the job being written (PrinterJobTitle).
std::string JobTitle;

enum class PortKind { Unchosen, Nothing, Device, File, Spooler, Pdf };

struct Port {
    PortKind Kind = PortKind::Unchosen;
    std::string Target;                 // device or file path
    std::vector<std::string> Command;   // spooler program and arguments (or the PDF's, for pdf:|)
    bool Usb = false;
    int Fd = -1;
    std::string Job;                    // spooler bytes of the current job
    std::string Block;                  // device or file bytes not yet written
    bool Stuck = false;                 // the device took no more of the block
    bool Failed = false;                // a write of the block failed
    uint8_t LastStatus = 0;             // the device's status when last read
    int CanStart = -1;                  // spooler found on PATH: 1, 0; -1 not yet looked
};

Port Lpt1;
bool TargetForced = false;
std::string ForcedTarget;

constexpr uint8_t SpoolerReady = PrinterNotBusy | PrinterSelected;
constexpr uint8_t WriteFaults = PrinterOutOfPaper | PrinterIoError | PrinterTimeOut;
// Bytes go to a device in blocks of a line, or this many bytes; to a file in
// blocks of this many bytes (and the rest before a wait and at the job's end).
constexpr size_t BlockSize = 4096;
constexpr uint8_t PortFailed = PrinterNotBusy | PrinterIoError;

void PollPause() {
    timespec pause{0, 50000};
    nanosleep(&pause, nullptr);
}

// Words separated by blanks; single or double quotes keep blanks inside a word.
std::vector<std::string> SplitWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    char quote = 0;
    for (char c : text) {
        if (quote) {
            if (c == quote) quote = 0;
            else word.push_back(c);
        } else if (c == '"' || c == '\'') {
            quote = c;
            inWord = true;
        } else if (c == ' ' || c == '\t') {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word.push_back(c);
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

bool OnPath(const std::string& program) {
    if (program.empty()) return false;
    if (program.find('/') != std::string::npos) return access(program.c_str(), X_OK) == 0;
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string file = (end > start ? dirs.substr(start, end - start) : std::string(".")) + "/" + program;
        struct stat st{};
        if (stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(file.c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

bool FlushBlock(Port& p);

// Bytes a device or file took are written before it closes.
void ClosePort() {
    FlushBlock(Lpt1);
    if (Lpt1.Fd >= 0) sys::Close(Lpt1.Fd);
    Lpt1 = Port{};
}

void Choose(const std::string& target) {
    ClosePort();
    if (target.empty()) {
        Lpt1.Kind = PortKind::Nothing;
    } else if (IsPdfDestination(target)) {
        Lpt1.Kind = PortKind::Pdf;
        Lpt1.Target = target.substr(4);
        if (!Lpt1.Target.empty() && Lpt1.Target[0] == '|') Lpt1.Command = SplitWords(Lpt1.Target.substr(1));
    } else if (target[0] == '|') {
        Lpt1.Kind = PortKind::Spooler;
        Lpt1.Command = SplitWords(target.substr(1));
    } else {
        // a name under /dev/ is a device, never a file to create
        bool device = target.rfind("/dev/", 0) == 0 && target != "/dev/null";
        Lpt1.Kind = device ? PortKind::Device : PortKind::File;
        Lpt1.Target = target;
        Lpt1.Usb = target.find("/usb/") != std::string::npos;
    }
}

void ChooseUsual() {
    if (TargetForced) return Choose(ForcedTarget);
    const char* chosen = std::getenv("GRAPPLEX_LPT1");
    if (chosen && *chosen) return Choose(chosen);
    Choose(OnPath("lp") ? "|lp" : "");
}

Port& Current() {
    if (Lpt1.Kind == PortKind::Unchosen) ChooseUsual();
    return Lpt1;
}

// A device is opened when first used and again after it failed.
bool OpenDevice(Port& p) {
    if (p.Fd >= 0) return true;
    int flags = p.Kind == PortKind::Device ? O_WRONLY | O_NONBLOCK : O_WRONLY | O_APPEND | O_CREAT;
    p.Fd = sys::Open(p.Target.c_str(), flags | O_CLOEXEC, 0666);
    return p.Fd >= 0;
}

// Write what the block holds; a device that takes no more for now keeps the
// rest (Stuck). False when the port failed: the block is dropped.
bool FlushBlock(Port& p) {
    if (p.Block.empty() || p.Fd < 0) return !p.Failed;
    ssize_t put = WriteAvailable(p.Fd, p.Block.data(), p.Block.size());
    if (put < 0) {
        sys::Close(p.Fd);
        p.Fd = -1;
        p.Block.clear();
        p.Stuck = false;
        p.Failed = true;
        return false;
    }
    p.Block.erase(0, static_cast<size_t>(put));
    p.Stuck = !p.Block.empty();
    return true;
}

bool BlockEnds(const Port& p) {
    return p.Block.size() >= BlockSize || (p.Kind == PortKind::Device && p.Block.back() == '\n');
}

uint8_t ReadDeviceStatus(Port& p) {
    PollPause();
    int s = 0;
    if (ioctl(p.Fd, LPGETSTATUS, &s) != 0) return PortFailed;
    p.LastStatus = p.Usb ? UsbStatusToBios(s) : ParallelStatusToBios(s);
    return p.LastStatus;
}

bool Ready(uint8_t status) { return (status & PrinterNotBusy) && !(status & WriteFaults); }

// While a block fills, a ready status read with its first byte stands (any
// other is read again, after the poll's pause); a block the device has not
// taken yet reads busy.
uint8_t DeviceStatus(Port& p) {
    if (!OpenDevice(p)) return PrinterNothingConnected;
    if (p.Failed) {
        p.Failed = false;
        return PortFailed;
    }
    if (!p.Block.empty() && !p.Stuck && Ready(p.LastStatus)) return p.LastStatus;
    if (p.Stuck && !FlushBlock(p)) return PortFailed;
    uint8_t status = ReadDeviceStatus(p);
    return p.Stuck ? static_cast<uint8_t>(status & ~PrinterNotBusy) : status;
}

uint8_t DeviceWrite(Port& p, uint8_t byte) {
    if (!OpenDevice(p)) return PrinterNothingConnected;
    if (p.Block.empty()) ReadDeviceStatus(p);
    p.Block.push_back(static_cast<char>(byte));
    if (BlockEnds(p) && !FlushBlock(p)) {
        p.Failed = false;
        return PortFailed;
    }
    uint8_t status = p.LastStatus & static_cast<uint8_t>(~WriteFaults);
    return p.Stuck ? static_cast<uint8_t>(status & ~PrinterNotBusy) : status;
}

uint8_t FileStatus(Port& p) {
    if (p.Failed) {
        p.Failed = false;
        return PortFailed;
    }
    return OpenDevice(p) ? SpoolerReady : PortFailed;
}

uint8_t FileWrite(Port& p, uint8_t byte) {
    if (!OpenDevice(p)) return PortFailed;
    p.Block.push_back(static_cast<char>(byte));
    if (BlockEnds(p) && !FlushBlock(p)) {
        p.Failed = false;
        return PortFailed;
    }
    return SpoolerReady;
}

// The program is looked for once per job.
uint8_t SpoolerStatus(Port& p) {
    if (p.CanStart < 0) p.CanStart = !p.Command.empty() && OnPath(p.Command[0]);
    return p.CanStart ? SpoolerReady : PortFailed;
}

// A PDF destination is ready while the PDF can be made and its directory
// written (pdf:DIR) or its program found (pdf:|PROGRAM); looked at once per job.
uint8_t PdfStatus(Port& p) {
    if (p.CanStart < 0)
        p.CanStart = PrintJobPdfReady() && (p.Command.empty() ? PdfDirectoryReady(p.Target) : OnPath(p.Command[0]));
    return p.CanStart ? SpoolerReady : PortFailed;
}

int SpoolerLimitMs = SpoolerTimeLimitMs;
bool LastJobTimedOut = false;

int64_t NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// The job's bytes into the pipe, as fast as the spooler takes them, until
// the deadline; false when it stopped taking them (it ended) or the time ran out.
bool FeedPipe(int fd, const std::string& bytes, int64_t deadline, bool& timedOut) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t put = WriteAvailable(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0) return false;
        done += static_cast<size_t>(put);
        if (done == bytes.size()) break;
        int64_t left = deadline - NowMs();
        if (left <= 0) {
            timedOut = true;
            return false;
        }
        pollfd out{fd, POLLOUT, 0};
        if (poll(&out, 1, static_cast<int>(left)) < 0 && errno != EINTR) return false;
    }
    return true;
}

// The spooler's end, waited for until the deadline; a spooler still running
// then is ended. Its exit status, or -1 when it was ended so.
int WaitForSpooler(pid_t child, int64_t deadline, bool& timedOut) {
    int status = 0;
    for (;;) {
        pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) return status;
        if (done < 0 && errno != EINTR) return -1;
        if (timedOut || NowMs() >= deadline) break;
        timespec pause{0, 2000000};
        nanosleep(&pause, nullptr);
    }
    timedOut = true;
    kill(child, SIGKILL);
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return -1;
}

// The spooler gets the job on its standard input; SIGPIPE is held while
// writing, so a program that ends early cannot end ours. A spooler that
// neither takes the job nor ends within the time limit is ended, so that
// the screen is never held for good.
bool FeedProgram(const std::vector<std::string>& command, const std::string& bytes) {
    LastJobTimedOut = false;
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[0], 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[0]);
    if (spawned != 0) {
        close(pipeFds[1]);
        return false;
    }
    int64_t deadline = NowMs() + SpoolerLimitMs;
    fcntl(pipeFds[1], F_SETFL, fcntl(pipeFds[1], F_GETFL) | O_NONBLOCK);
    sigset_t pipeSignal, before;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
    bool timedOut = false;
    bool fed = FeedPipe(pipeFds[1], bytes, deadline, timedOut);
    close(pipeFds[1]);
    timespec none{0, 0};
    while (sigtimedwait(&pipeSignal, nullptr, &none) == SIGPIPE) {
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    int status = WaitForSpooler(child, deadline, timedOut);
    LastJobTimedOut = timedOut;
    return fed && !timedOut && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

uint8_t ParallelStatusToBios(int lpStatus) { return static_cast<uint8_t>((lpStatus ^ 0x48) & 0xF8); }

uint8_t UsbStatusToBios(int lpStatus) {
    return static_cast<uint8_t>(0x80 | (lpStatus & 0x30) | ((lpStatus & 0x08) ? 0 : 0x08));
}

void SetSpoolerTimeLimitMs(int ms) { SpoolerLimitMs = ms > 0 ? ms : SpoolerTimeLimitMs; }

bool PrinterJobTimedOut() { return LastJobTimedOut; }

void PrinterPortUse(const std::string& target) {
    ClosePort();
    TargetForced = !target.empty();
    ForcedTarget = target;
}

uint8_t PortStatus() {
    Port& p = Current();
    switch (p.Kind) {
        case PortKind::Device: return DeviceStatus(p);
        case PortKind::File: return FileStatus(p);
        case PortKind::Spooler: return SpoolerStatus(p);
        case PortKind::Pdf: return PdfStatus(p);
        default: PollPause(); return PrinterNothingConnected;
    }
}

uint8_t PortWrite(uint8_t byte) {
    Port& p = Current();
    switch (p.Kind) {
        case PortKind::Device: return DeviceWrite(p, byte);
        case PortKind::File: return FileWrite(p, byte);
        case PortKind::Spooler:
        case PortKind::Pdf: {
            uint8_t status = p.Kind == PortKind::Pdf ? PdfStatus(p) : SpoolerStatus(p);
            if (status == SpoolerReady) p.Job.push_back(static_cast<char>(byte));
            return status;
        }
        default: return PrinterNothingConnected;
    }
}

bool PortEndJob() {
    Port& p = Current();
    if (p.Kind == PortKind::Spooler) {
        std::string job;
        job.swap(p.Job);
        p.CanStart = -1;
        return job.empty() || FeedProgram(p.Command, job);
    }
    if (p.Kind == PortKind::Pdf) {
        std::string job, pdf, name;
        job.swap(p.Job);
        p.CanStart = -1;
        if (job.empty()) return true;
        if (p.Command.empty()) return SavePdfJob(p.Target, job, JobTitle);
        return MakePrintJobPdf(job, JobTitle, pdf, name) && FeedProgram(p.Command, pdf);
    }
    if (p.Kind == PortKind::File && p.Fd >= 0) {
        FlushBlock(p);
        sys::Fsync(p.Fd);
    } else if (p.Kind == PortKind::Device) {
        FlushBlock(p);
    }
    return true;
}

void PortFlush() {
    if (Lpt1.Kind == PortKind::Device || Lpt1.Kind == PortKind::File) FlushBlock(Lpt1);
}

// A forced target serves on every backend.
uint8_t PrinterStatus() {
    NoteDeviceWork();
    return TargetForced ? PortStatus() : Backend().PrinterStatus();
}

uint8_t PrinterWrite(uint8_t byte) {
    NoteDeviceWork();
    return TargetForced ? PortWrite(byte) : Backend().PrinterWrite(byte);
}

void PrinterFlush() {
    if (TargetForced) {
        PortFlush();
    } else {
        Backend().PrinterFlush();
    }
}

bool PrinterEndJob() {
    bool taken = TargetForced ? PortEndJob() : Backend().PrinterEndJob();
    JobTitle.clear();
    return taken;
}

void PrinterJobTitle(const std::string& title) { JobTitle = title; }
