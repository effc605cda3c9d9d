// The real time: the one monotonic millisecond source, sleeping, the local
// date and time. Inside the platform layer only.
#pragma once
#include <cstdint>

#include "platform/clock.h"

int64_t MonotonicMs();
// Sleep ms milliseconds (a signal does not cut it short).
void SleepMs(int ms);
DosDateTime LocalDateTime();
// The milliseconds until LocalDateTime moves on to its next tick.
uint64_t LocalMsToNextTick();
// Milliseconds since the program started.
uint64_t RealMilliseconds();
