// The clock and delays: real time on the terminal, virtual time headless.
#include "platform/clock.h"

#include <cerrno>
#include <ctime>

#include "platform/backend.h"
#include "platform/headless.h"

namespace {

uint64_t MonotonicMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000 + static_cast<uint64_t>(ts.tv_nsec) / 1000000;
}

const uint64_t ProcessStartMs = MonotonicMs();

void SleepMs(int ms) {
    timespec left{ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

DosDateTime LocalDateTime() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm tm{};
    localtime_r(&ts.tv_sec, &tm);
    return DosDateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_wday,
                       tm.tm_hour,        tm.tm_min,     tm.tm_sec,
                       static_cast<int>(ts.tv_nsec / 10000000L)};
}

// The virtual clock serves the headless backend only; a program that runs
// without a screen (INITIAL's quiet mode) still lives in real time.
bool RealTime() { return ActiveBackend() != BackendKind::Headless; }

}  // namespace

DosDateTime GetDateTime() { return RealTime() ? LocalDateTime() : HeadlessDateTime(); }

void Delay(int ms) {
    PresentScreen();
    if (ms <= 0) return;
    if (RealTime()) {
        SleepMs(ms);
    } else {
        HeadlessAdvanceMs(static_cast<uint64_t>(ms));
    }
}

uint64_t MillisecondsNow() {
    return RealTime() ? MonotonicMs() - ProcessStartMs : HeadlessElapsedMs();
}
