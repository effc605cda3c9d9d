// The speaker: tones from the backend in use. The duration of a tone is
// always waited, on every backend.
#include "platform/sound.h"

#include "platform/backend_table.h"
#include "platform/clock.h"

void SoundTone(int hz, int ms) {
    if (ms < 0) ms = 0;
    Backend().Tone(hz, ms);
    Delay(ms);
}

// The bell does not wait.
void SoundBell() { Backend().Bell(); }
