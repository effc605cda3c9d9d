// The speaker: tones on the terminal, recorded headless. The duration of a
// tone is always waited, on every backend.
#include "platform/sound.h"

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/headless.h"
#include "platform/terminal.h"

void SoundTone(int hz, int ms) {
    if (ms < 0) ms = 0;
    if (TerminalActive()) {
        TerminalTone(hz, ms);
    } else {
        HeadlessRecordTone(hz, ms);
    }
    Delay(ms);
}

// The bell is recorded as a tone of 0 Hz and no length; it does not wait.
void SoundBell() {
    if (TerminalActive()) {
        TerminalBell();
    } else {
        HeadlessRecordTone(0, 0);
    }
}
