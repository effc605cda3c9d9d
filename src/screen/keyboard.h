// The key reader and the sound cues.
#pragma once
#include <cstdint>
#include <string>

extern uint8_t KeyChar;
extern uint8_t KeyCode;
extern bool ExtendedKey;
extern bool EscapePressed;
extern uint8_t ShiftState;
extern std::string TypeAhead;  // at most 255 characters; extended = 0 + scan
extern bool BeepEnabled;

// Scan codes.
enum ScanCode : uint8_t {
    ScanShiftTab = 15, ScanAltR = 19,
    ScanF1 = 59, ScanF2, ScanF3, ScanF4, ScanF5, ScanF6, ScanF7, ScanF8, ScanF9, ScanF10,
    ScanHome = 71, ScanUp = 72, ScanPgUp = 73, ScanLeft = 75, ScanRight = 77, ScanEnd = 79,
    ScanDown = 80, ScanPgDn = 81, ScanIns = 82, ScanDel = 83
};
constexpr uint8_t KeyBackspace = 8, KeyEnter = 13, KeyEsc = 27;

void ReadKeyEx();
bool KeyCheck();
void WaitForYesNo();
void Beep(int frequency);
void SoundSweep(int start, int end, int step, int tone, int repeats, int pause);
void Chime();
