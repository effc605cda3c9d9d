// The key reader and the sound cues.
#pragma once
#include <cstdint>
#include <string>

#include "platform/key_input.h"

extern uint8_t KeyChar;
extern uint8_t KeyCode;
extern bool ExtendedKey;
extern bool EscapePressed;
extern uint8_t ShiftState;
extern std::string TypeAhead;  // at most 255 characters; extended = 0 + scan
extern bool BeepEnabled;


void ReadKeyEx();
bool KeyCheck();
void WaitForYesNo();
void Beep(int frequency);
// The cue for a key that is not allowed here.
void WrongKeyBeep();
void SoundSweep(int start, int end, int step, int tone, int repeats, int pause);
void Chime();
