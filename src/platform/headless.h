// Control of the headless backend: the tests' header. The backend is built
// into the tests, benchmarks and fuzz targets (gx_headless), never into a
// shipped program.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "platform/clock.h"
#include "platform/key_input.h"

// Thrown when the program waits for a key and none is queued.
struct HeadlessOutOfKeys {};

// Start the platform on the headless backend (keys, tones and printer in
// memory, a virtual clock, the file services' test seam set).
void StartHeadlessPlatform();

// Reset every part of the headless platform: screen memory, keys, tones,
// printer, clock, exit steps.
void HeadlessReset();

// Keys: ordinary characters, one pair, an extended key (character 0 + scan).
void HeadlessQueueText(const std::string& chars);
void HeadlessQueueKey(uint8_t ch, uint8_t scan);
void HeadlessQueueExtended(uint8_t scan);
size_t HeadlessPendingKeys();

// Sounds made: a tone of Hz for Ms; the bell character is recorded as Hz 0.
struct ToneRecord {
    int Hz;
    int Ms;
};
std::vector<ToneRecord>& HeadlessTones();

// The printer: bytes accepted, the status the port reports, and a hook called
// before every status read or write (to change the status as a test goes).
std::string& HeadlessPrinterBytes();
void HeadlessSetPrinterStatus(uint8_t status);
void HeadlessSetPrinterHook(std::function<void()> hook);
int HeadlessPrinterJobsEnded();

// The virtual clock: it starts at the time set and advances on every delay and
// every keyboard poll (10 ms, or the wait asked for when it is longer and no
// key is queued). The day of the week follows from the date.
void HeadlessSetDateTime(const DosDateTime& when);
uint64_t HeadlessElapsedMs();
void HeadlessAdvanceMs(uint64_t ms);
// The keyboard polls since the reset: each wakes the program once.
uint64_t HeadlessKeyWaits();

// Free disk space that DosDiskFree reports; -1 for the real figure.
void HeadlessSetDiskFree(int64_t bytes);

// A kill in the middle of the file work: after that many steps that change a
// file (a create, a write, a flush, a close, a replace, an erase, a copy) the
// process ends at once with HeadlessKilledCode, as a kill would end it;
// 0 never.
constexpr int HeadlessKilledCode = 77;
void HeadlessEndAfterFileSteps(int steps);

// Colour display and terminal rows as the headless "terminal" reports them.
void HeadlessSetColour(bool colour);
void HeadlessSetTerminalRows(int rows);

// A test may end a wait on an empty queue only by queuing keys: polling with
// an empty queue for this many polls in a row also throws HeadlessOutOfKeys
// (about 2.7 hours of virtual time), so a loop waiting for a key cannot hang.
constexpr uint64_t HeadlessPollLimit = 1000000;
