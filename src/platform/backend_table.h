// The backend seam: one table of functions through which the platform layer
// reaches the keyboard, the screen, the speaker, the printer port and the
// clock. A backend fills it; StartPlatform chooses one once. Only the
// platform's own files include this header.
#pragma once
#include <cstdint>

#include "platform/clock.h"
#include "platform/key_input.h"

struct PlatformBackend {
    KeyPair (*ReadKey)();               // wait for a key and take it
    bool (*KeyWaiting)(int waitMs);     // whether a key waits, looking at most waitMs
    // Between the characters a device is given, whether the keyboard is
    // looked at now (on the terminal: every 20 ms)
    bool (*DevicePollDue)();
    void (*Present)();                  // show what changed in screen memory
    void (*ShowText)(const char* bytes, int count);  // text as it is written (line mode)
    void (*ClearText)();                // clear the terminal, cursor to the top left (line mode)
    void (*Tone)(int hz, int ms);       // start a tone (the caller waits its length)
    void (*Bell)();
    uint8_t (*PrinterStatus)();
    uint8_t (*PrinterWrite)(uint8_t byte);
    bool (*PrinterEndJob)();            // false: the job did not reach its destination
    void (*PrinterFlush)();             // the printer's bytes out before a wait
    DosDateTime (*DateTime)();
    uint64_t (*MsToNextTick)();         // until the time of day's next timer tick
    uint64_t (*Milliseconds)();         // since the program started
    void (*Sleep)(int ms);
    bool (*HasColour)();                // a colour display (NO_COLOR counted)
    int (*Rows)();                      // rows the display can show
    void (*SetBreak)(bool enabled);     // Ctrl-C a key (false) or the end (true)
    int64_t (*ForcedDiskFree)();        // -1: the file system's own figure
    // A step of the file work done (a create, write, flush, close, replace,
    // erase or copy): the headless backend may end the process there, as a
    // kill would, for the tests of a save cut short
    void (*FileStepDone)();
    void (*Stop)();
};

// The backend in use (the quiet one until the platform starts).
const PlatformBackend& Backend();

// Keys, tones and printer in memory and a virtual clock, for tests.
extern const PlatformBackend HeadlessBackend;
// A program without a screen (INITIAL's quiet mode): the headless backend
// living in real time.
extern const PlatformBackend QuietBackend;
// The terminal on /dev/tty, full screen or in line mode; null when there is
// no terminal.
const PlatformBackend* StartTerminalBackend(bool lineMode);
