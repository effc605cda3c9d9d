// Ending the program: exit steps, Halt and run-time errors.
#pragma once
#include <cstdint>

// What Halt throws; only the programs' main and the test helpers catch it.
struct HaltSignal {
    int Code;
};

using ExitStep = void (*)();

// Install a step; Halt runs the steps in reverse order of installation.
void AddExitStep(ExitStep step);
// Remove every step without running it (tests start afresh).
void ClearExitSteps();

// The exit code of the ending program, and for a run-time error its code
// and the fault's address (segment, offset); 0 when the end is normal.
extern int ExitCode;
extern int RunErrorCode;
extern uint16_t ErrorAddrSegment;
extern uint16_t ErrorAddrOffset;

// Run the exit steps and end the program with code.
[[noreturn]] void Halt(int code);
// Record a run-time fault (code and caller's address) and halt.
[[noreturn]] void RunError(int code);
