// The clock and delays.
#pragma once
#include <cstdint>

struct DosDateTime {
    int Year, Month, Day, DayOfWeek;  // DayOfWeek 0 = Sunday
    int Hour, Minute, Second, Hundredths;
};

// The time of day as DOS keeps it: a count of the PC timer's ticks, 1193182 /
// 65536 (about 18.2) a second, so the time moves in steps of about 55 ms and
// its hundredths change by 5 or 6 at a time.
DosDateTime GetDateTime();
// The milliseconds of the whole timer ticks that fit into ms.
uint64_t WholeTimerTicksMs(uint64_t ms);
// The milliseconds from ms to the start of the next whole timer tick (1 to 55).
uint64_t MsToNextWholeTick(uint64_t ms);
// The milliseconds until the time of day moves on to its next tick.
int MsToNextTimerTick();
// Wait ms milliseconds (the screen is shown first).
void Delay(int ms);
// Milliseconds since the platform started (virtual time under the headless backend).
uint64_t MillisecondsNow();
