// The headless backend: keys, clock, tones, printer and display figures kept
// in memory, so that tests drive the program and look at what it did.
#include "platform/headless.h"

#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <deque>

#include "platform/backend.h"
#include "platform/backend_table.h"
#include "platform/exit_steps.h"
#include "platform/file_test_seam.h"
#include "platform/printer_port.h"
#include "platform/screen_memory.h"

namespace {

std::deque<KeyPair> Keys;
uint64_t EmptyPolls = 0;
uint64_t KeyWaits = 0;  // keyboard polls since the reset

// The virtual clock: Start is the calendar time (seconds, UTC arithmetic)
// at virtual millisecond StartMs.
uint64_t NowMs = 0;
int64_t StartSeconds = 0;
uint64_t StartMs = 0;
int StartHundredths = 0;

std::vector<ToneRecord> Tones;

std::string PrinterBytes;
uint8_t PrinterState = PrinterNotBusy | PrinterSelected;
std::function<void()> PrinterHook;
int PrinterJobs = 0;

int64_t DiskFreeOverride = -1;
int FileStepsLeft = 0;  // 0: no kill is due
bool Colour = true;
int TermRows = 25;

// 1995-09-15 (a Friday) 10:00:00.00, the date every test starts with.
const DosDateTime DefaultStart = {1995, 9, 15, 5, 10, 0, 0, 0};

int64_t ToSeconds(const DosDateTime& t) {
    std::tm tm{};
    tm.tm_year = t.Year - 1900;
    tm.tm_mon = t.Month - 1;
    tm.tm_mday = t.Day;
    tm.tm_hour = t.Hour;
    tm.tm_min = t.Minute;
    tm.tm_sec = t.Second;
    return static_cast<int64_t>(timegm(&tm));
}

}  // namespace

void HeadlessReset() {
    ResetScreenMemory();
    Keys.clear();
    EmptyPolls = 0;
    KeyWaits = 0;
    NowMs = 0;
    HeadlessSetDateTime(DefaultStart);
    Tones.clear();
    PrinterBytes.clear();
    PrinterState = PrinterNotBusy | PrinterSelected;
    PrinterHook = nullptr;
    PrinterJobs = 0;
    PrinterPortUse("");
    SetBreakEnabled(false);
    ClearExitSteps();
    ClearRunError();
    DiskFreeOverride = -1;
    FileStepsLeft = 0;
    Colour = true;
    TermRows = 25;
}

void HeadlessQueueText(const std::string& chars) {
    for (unsigned char ch : chars) Keys.push_back(KeyPair{ch, 0});
    EmptyPolls = 0;
}

void HeadlessQueueKey(uint8_t ch, uint8_t scan) {
    Keys.push_back(KeyPair{ch, scan});
    EmptyPolls = 0;
}

void HeadlessQueueExtended(uint8_t scan) { HeadlessQueueKey(0, scan); }

size_t HeadlessPendingKeys() { return Keys.size(); }

std::vector<ToneRecord>& HeadlessTones() { return Tones; }

std::string& HeadlessPrinterBytes() { return PrinterBytes; }
void HeadlessSetPrinterStatus(uint8_t status) { PrinterState = status; }
void HeadlessSetPrinterHook(std::function<void()> hook) { PrinterHook = std::move(hook); }
int HeadlessPrinterJobsEnded() { return PrinterJobs; }

void HeadlessSetDateTime(const DosDateTime& when) {
    StartSeconds = ToSeconds(when);
    StartHundredths = when.Hundredths;
    StartMs = NowMs;
}

uint64_t HeadlessElapsedMs() { return NowMs; }
uint64_t HeadlessKeyWaits() { return KeyWaits; }
void HeadlessAdvanceMs(uint64_t ms) { NowMs += ms; }

void HeadlessSetDiskFree(int64_t bytes) { DiskFreeOverride = bytes; }
void HeadlessEndAfterFileSteps(int steps) { FileStepsLeft = steps; }

void HeadlessSetColour(bool colour) { Colour = colour; }
void HeadlessSetTerminalRows(int rows) { TermRows = rows; }

// ---- the backend's table

namespace {

bool TakeKey(KeyPair& key) {
    if (Keys.empty()) return false;
    key = Keys.front();
    Keys.pop_front();
    EmptyPolls = 0;
    return true;
}

// A poll waits 10 ms of the virtual clock for a key, or as long as it was
// asked to when that is longer and no key is queued.
bool PollKey(int waitMs) {
    ++KeyWaits;
    if (!Keys.empty()) {
        HeadlessAdvanceMs(10);
        return true;
    }
    HeadlessAdvanceMs(static_cast<uint64_t>(std::max(waitMs, 10)));
    if (++EmptyPolls >= HeadlessPollLimit) {
        EmptyPolls = 0;
        throw HeadlessOutOfKeys{};
    }
    return false;
}

// Waiting for a key with an empty queue ends the operation under test.
KeyPair ReadKey() {
    KeyPair key{};
    if (!TakeKey(key)) throw HeadlessOutOfKeys{};
    HeadlessAdvanceMs(10);
    return key;
}

void Nothing() {}
bool Always() { return true; }
void NoText(const char*, int) {}
void RecordTone(int hz, int ms) { Tones.push_back(ToneRecord{hz, ms}); }
// The bell is recorded as a tone of 0 Hz and no length.
void RecordBell() { Tones.push_back(ToneRecord{0, 0}); }

uint8_t PrinterStatusNow() {
    if (PrinterHook) PrinterHook();
    return PrinterState;
}

// A byte is taken by a printer that is not busy and reports no error.
uint8_t PrinterAccept(uint8_t byte) {
    uint8_t status = PrinterStatusNow();
    bool ready = (status & PrinterNotBusy) &&
                 !(status & (PrinterOutOfPaper | PrinterIoError | PrinterTimeOut));
    if (ready) PrinterBytes.push_back(static_cast<char>(byte));
    return status;
}

bool PrinterJobEnded() {
    ++PrinterJobs;
    return true;
}

// The time set, then whole ticks of the PC's timer since it was set.
DosDateTime VirtualDateTime() {
    uint64_t sinceStart = WholeTimerTicksMs(NowMs - StartMs) + static_cast<uint64_t>(StartHundredths) * 10;
    std::time_t seconds = static_cast<std::time_t>(StartSeconds + sinceStart / 1000);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    return DosDateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_wday,
                       tm.tm_hour,        tm.tm_min,     tm.tm_sec,  static_cast<int>(sinceStart % 1000 / 10)};
}

uint64_t VirtualMsToNextTick() { return MsToNextWholeTick(NowMs - StartMs); }

uint64_t VirtualMs() { return NowMs; }
void VirtualSleep(int ms) { HeadlessAdvanceMs(static_cast<uint64_t>(ms)); }
bool ColourSet() { return Colour; }
int RowsSet() { return TermRows; }
void BreakIgnored(bool) {}
int64_t DiskFreeSet() { return DiskFreeOverride; }

void StepDone() {
    if (FileStepsLeft > 0 && --FileStepsLeft == 0) _exit(HeadlessKilledCode);
}

}  // namespace

constexpr PlatformBackend HeadlessBackend = {
    .ReadKey = ReadKey,
    .KeyWaiting = PollKey,
    .DevicePollDue = Always,
    .Present = Nothing,
    .ShowText = NoText,
    .ClearText = Nothing,
    .Tone = RecordTone,
    .Bell = RecordBell,
    .PrinterStatus = PrinterStatusNow,
    .PrinterWrite = PrinterAccept,
    .PrinterEndJob = PrinterJobEnded,
    .PrinterFlush = Nothing,
    .DateTime = VirtualDateTime,
    .MsToNextTick = VirtualMsToNextTick,
    .Milliseconds = VirtualMs,
    .Sleep = VirtualSleep,
    .HasColour = ColourSet,
    .Rows = RowsSet,
    .SetBreak = BreakIgnored,
    .Stop = Nothing,
};

void StartHeadlessPlatform() {
    SetFileTestSeam(FileTestSeam{DiskFreeSet, StepDone});
    StartPlatformOn(HeadlessBackend);
}
