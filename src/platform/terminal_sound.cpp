// The terminal backend's speaker. On a Linux virtual console the kernel plays
// the tone (KDMKTONE); with TERM linux over ssh the console's bell pitch and
// duration sequences make the bell play it; anywhere else the terminal bell
// rings once for each cue: the tones that follow one another without a key
// read between them and without a pause (a sweep, a chime). The caller waits
// the tone's duration.
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <linux/kd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <string>

#include "platform/terminal_internal.h"
#include "platform/time_source.h"

namespace {

// The rate of the PC's timer chip, whose divisor sets a tone's pitch.
constexpr long TimerHz = 1193180;
// Tones closer together than this belong to one cue.
constexpr int64_t CueGapMs = 60;

int64_t CueEndsMs = -1;

void RingBell() {
    if (TerminalFullScreen) {
        beep();
    } else {
        WriteTty("\a");
    }
}

bool ConsoleTone(int hz, int ms) {
    unsigned long arg = (static_cast<unsigned long>(ms) << 16) |
                        static_cast<unsigned long>(TimerHz / hz);
    return ioctl(TerminalFd, KDMKTONE, arg) == 0;
}

}  // namespace

void TerminalTone(int hz, int ms) {
    if (TerminalFd < 0 || hz <= 0 || ms <= 0) return;
    if (ConsoleTone(hz, ms)) return;
    if (TerminalTypeLinux) {
        WriteTty("\033[10;" + std::to_string(hz) + "]\033[11;" + std::to_string(ms) +
                 "]\a\033[10]\033[11]");
        return;
    }
    int64_t now = MonotonicMs();
    bool sameCue = CueEndsMs >= 0 && now <= CueEndsMs + CueGapMs;
    CueEndsMs = now + ms;
    if (!sameCue) RingBell();
}

void EndSoundCue() { CueEndsMs = -1; }

void TerminalBell() {
    if (TerminalFd < 0) return;
    RingBell();
}
