// The clock and delays.
#pragma once
#include <cstdint>

struct DosDateTime {
    int Year, Month, Day, DayOfWeek;  // DayOfWeek 0 = Sunday
    int Hour, Minute, Second, Hundredths;
};

DosDateTime GetDateTime();
// Wait ms milliseconds (the screen is shown first).
void Delay(int ms);
// Milliseconds since the platform started (virtual time under the headless backend).
uint64_t MillisecondsNow();
