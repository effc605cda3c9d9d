// The real time.
#include "platform/time_source.h"

#include <cerrno>
#include <ctime>

namespace {
// Reads the system's monotonic clock for elapsed time and its real-time clock for the local date,
// and sleeps for a given time. The start reading below is taken once during static initialisation;
// RealMilliseconds subtracts it, so setting the wall clock does not disturb elapsed time.
const int64_t ProcessStartMs = MonotonicMs();
}  // namespace

int64_t MonotonicMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void SleepMs(int ms) {
    if (ms <= 0) return;
    timespec left{ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
    // nanosleep writes the time not yet slept back into left, so the retry after a signal sleeps
    // only the remainder.
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

namespace {

// The local time of day in milliseconds since midnight, and its date.
uint64_t LocalMsOfDay(std::tm& tm) {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    localtime_r(&ts.tv_sec, &tm);
    return static_cast<uint64_t>((tm.tm_hour * 60 + tm.tm_min) * 60 + tm.tm_sec) * 1000 +
           static_cast<uint64_t>(ts.tv_nsec / 1000000L);
}

}  // namespace

uint64_t LocalMsToNextTick() {
    std::tm tm{};
    return MsToNextWholeTick(LocalMsOfDay(tm));
}

// The local time of day, counted in whole ticks of the PC's timer since midnight.
DosDateTime LocalDateTime() {
    std::tm tm{};
    uint64_t ms = WholeTimerTicksMs(LocalMsOfDay(tm));
    int seconds = static_cast<int>(ms / 1000);
    return DosDateTime{tm.tm_year + 1900, tm.tm_mon + 1,     tm.tm_mday,   tm.tm_wday,
                       seconds / 3600,    seconds / 60 % 60, seconds % 60, static_cast<int>(ms % 1000 / 10)};
}

uint64_t RealMilliseconds() { return static_cast<uint64_t>(MonotonicMs() - ProcessStartMs); }
