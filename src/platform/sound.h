// The speaker.
#pragma once

// Sound hz for ms milliseconds, then silence; always waits the duration.
void SoundTone(int hz, int ms);
// The bell character: one short beep.
void SoundBell();
