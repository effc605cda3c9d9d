// The key reader and the sound cues.
#include "screen/keyboard.h"

#include <cstdlib>

#include "platform/clock.h"
#include "platform/key_input.h"
#include "platform/sound.h"

uint8_t KeyChar = 0;
uint8_t KeyCode = 0;
bool ExtendedKey = false;
bool EscapePressed = false;
uint8_t ShiftState = 0;
std::string TypeAhead;
bool BeepEnabled = true;

namespace {

// The chime's three tones.
constexpr int ChimeTones[3] = {950, 1400, 1800};
constexpr int ChimeToneMs = 330;
constexpr int ChimeGapMs = 30;
constexpr int BeepMs = 50;
constexpr int WrongKeyTone = 1000;

uint8_t TakeTypeAhead() {
    uint8_t ch = static_cast<uint8_t>(TypeAhead.front());
    TypeAhead.erase(0, 1);
    return ch;
}

// An extended key waiting in TypeAhead is a 0 followed by its scan code; a 0
// at the very end stands for itself.
void ReadFromTypeAhead() {
    if (TypeAhead.size() > 255) TypeAhead.resize(255);
    KeyChar = KeyCode = TakeTypeAhead();
    ExtendedKey = KeyChar == 0;
    if (ExtendedKey && !TypeAhead.empty()) KeyChar = KeyCode = TakeTypeAhead();
}

void ReadFromKeyboard() {
    KeyPair key = BiosReadKey();
    KeyChar = KeyCode = key.Char;
    ExtendedKey = key.Char == 0;
    if (ExtendedKey) KeyChar = KeyCode = key.Scan;
}

uint8_t AsciiUpper(uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 32) : c; }

}  // namespace

void ReadKeyEx() {
    if (!TypeAhead.empty())
        ReadFromTypeAhead();
    else
        ReadFromKeyboard();
    EscapePressed = !ExtendedKey && KeyCode == KeyEsc;
}

bool KeyCheck() {
    ExtendedKey = false;
    bool taken = BiosKeyWaiting();
    if (taken) {
        KeyPair key = BiosReadKey();
        KeyChar = key.Char;
        KeyCode = key.Scan;
        if (key.Char == 0)
            ExtendedKey = true;
        else
            KeyCode = key.Char;
    }
    ShiftState = BiosShiftFlags();
    // Only a key taken now can be an Esc; with nothing waiting the flag keeps
    // its value (a caller that cleared it does not see the last Esc again).
    if (taken && KeyChar == KeyEsc && !ExtendedKey) EscapePressed = true;
    return taken;
}

void WaitForYesNo() {
    do {
        ReadKeyEx();
        KeyChar = AsciiUpper(KeyChar);
        KeyCode = KeyChar;
    } while (ExtendedKey || (KeyChar != KeyEsc && KeyChar != 'N' && KeyChar != 'Y'));
}

void Beep(int frequency) {
    if (BeepEnabled) SoundTone(frequency, BeepMs);
}

void WrongKeyBeep() { Beep(WrongKeyTone); }

void SoundSweep(int start, int end, int step, int tone, int repeats, int pause) {
    if (!BeepEnabled) return;
    // A step of 0 counts as 1; the sweep always runs towards the end.
    step = step == 0 ? 1 : std::abs(step);
    for (int r = 0; r < repeats; ++r) {
        int f = start;
        SoundTone(f, tone);
        int remaining;
        do {
            if (start > end) {
                f -= step;
                remaining = f - end;
            } else {
                f += step;
                remaining = end - f;
            }
            SoundTone(f, tone);
        } while (remaining >= 0);
        if (pause > 0) Delay(pause);
    }
}

void Chime() {
    if (!BeepEnabled) return;
    for (int hz : ChimeTones) {
        SoundTone(hz, ChimeToneMs);
        Delay(ChimeGapMs);
    }
}
