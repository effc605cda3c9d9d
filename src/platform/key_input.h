// The BIOS keyboard: keys as (character, scan code) pairs.
//
// An ordinary key has its character and a scan code (0 where the terminal
// cannot tell); an extended key (function, cursor, Alt keys) has character 0
// and its scan code.
#pragma once
#include <cstdint>

// The scan codes of the extended keys.
enum ScanCode : uint8_t {
    ScanShiftTab = 15, ScanAltR = 19,
    ScanF1 = 59, ScanF2, ScanF3, ScanF4, ScanF5, ScanF6, ScanF7, ScanF8, ScanF9, ScanF10,
    ScanHome = 71, ScanUp = 72, ScanPgUp = 73, ScanLeft = 75, ScanRight = 77, ScanEnd = 79,
    ScanDown = 80, ScanPgDn = 81, ScanIns = 82, ScanDel = 83
};

// The characters of the control keys the program knows.
constexpr uint8_t CtrlA = 1, CtrlB = 2, CtrlD = 4, KeyBackspace = 8, KeyTab = 9, KeyLineFeed = 10,
                  CtrlL = 12, KeyEnter = 13, CtrlR = 18, CtrlT = 20, CtrlU = 21, CtrlY = 25, CtrlZ = 26,
                  KeyEsc = 27, KeyDelete = 127;

struct KeyPair {
    uint8_t Char;
    uint8_t Scan;
};

// A character typed that code page 437 lacks (the euro sign, ø, a smiley
// that would read as a control key) comes as the extended key with scan code
// 0: no field takes it, so each refuses it with its own sound and the text
// stays as it was.
constexpr uint8_t ScanForeignChar = 0;

// Wait for a key and take it.
KeyPair BiosReadKey();
// Whether a key is waiting (waits a few milliseconds at most, never spins).
bool BiosKeyWaiting();
// Whether a key comes within ms: sleeps until it comes or ms have passed
// (the screen shown first).
bool BiosKeyWaitingFor(int ms);
// The keyboard shift flags (0 on a terminal).
uint8_t BiosShiftFlags();
// The printer port says it was used: the next keyboard poll then answers at
// once instead of waiting for input, and on the terminal it looks at the
// keyboard only every 20 ms, so printing is not slowed by the keyboard
// checks between its characters.
void NoteDeviceWork();
