// The clock and delays, from the backend in use: real time on the terminal,
// virtual time headless.
#include "platform/clock.h"

#include "platform/backend.h"
#include "platform/backend_table.h"
#include "platform/printer_port_internal.h"

namespace {
// The timer's rate: TimerTicks ticks in TimerMs milliseconds.
constexpr uint64_t TimerTicks = 1193182, TimerMs = 65536 * 1000ULL;
}  // namespace

uint64_t WholeTimerTicksMs(uint64_t ms) {
    uint64_t ticks = ms * TimerTicks / TimerMs;
    return (ticks * TimerMs + TimerTicks - 1) / TimerTicks;
}

uint64_t MsToNextWholeTick(uint64_t ms) {
    uint64_t next = ms * TimerTicks / TimerMs + 1;
    return (next * TimerMs + TimerTicks - 1) / TimerTicks - ms;
}

DosDateTime GetDateTime() { return Backend().DateTime(); }

int MsToNextTimerTick() { return static_cast<int>(Backend().MsToNextTick()); }

void Delay(int ms) {
    PrinterFlush();
    PresentScreen();
    if (ms > 0) Backend().Sleep(ms);
}

uint64_t MillisecondsNow() { return Backend().Milliseconds(); }
