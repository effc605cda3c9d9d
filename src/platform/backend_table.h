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
    void (*Stop)();
};

// The backend in use (the quiet one until the platform starts).
const PlatformBackend& Backend();

// A program without a screen or a keyboard (GXDATA, INITIAL's quiet mode):
// the real clock and printer port, nothing shown, no key to be had.
extern const PlatformBackend QuietBackend;
// Start the platform on a backend of the tests' own (the headless one).
void StartPlatformOn(const PlatformBackend& backend);
// The terminal on /dev/tty, full screen or in line mode; null when there is
// no terminal.
const PlatformBackend* StartTerminalBackend(bool lineMode);
