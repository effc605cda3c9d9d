// The BIOS keyboard: keys as (character, scan code) pairs.
//
// An ordinary key has its character and a scan code (0 where the terminal
// cannot tell); an extended key (function, cursor, Alt keys) has character 0
// and its scan code: 59..68 F1..F10, 71 Home, 72 Up, 73 PgUp, 75 Left,
// 77 Right, 79 End, 80 Down, 81 PgDn, 82 Ins, 83 Del, 15 Shift-Tab, 19 Alt-R.
#pragma once
#include <cstdint>

struct KeyPair {
    uint8_t Char;
    uint8_t Scan;
};

// Wait for a key and take it.
KeyPair BiosReadKey();
// Whether a key is waiting (waits a few milliseconds at most, never spins).
bool BiosKeyWaiting();
// The keyboard shift flags (0 on a terminal).
uint8_t BiosShiftFlags();
// The printer port says it was used: the next keyboard poll then answers at
// once instead of waiting for input, so printing is not slowed by the
// keyboard checks between its characters.
void NoteDeviceWork();
