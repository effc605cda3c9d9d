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

// The run-time fault reported: none recorded any more, and the ending
// program's exit code 0.
void ClearRunError();

// Run the exit steps and end the program with code.
[[noreturn]] void Halt(int code);
// Record a run-time fault (code and caller's address) and halt. The address
// is the caller's return address minus the load address of the program (or
// shared object) that holds it, split as segment = bits 16..31 and offset =
// bits 0..15: "0001:2A3C" is offset 0x12A3C in the file, the figure that
// addr2line takes.
[[noreturn]] void RunError(int code);

// The body of a program's main: runs body, then the exit steps (Halt(0) when
// body returns normally); out of memory becomes run-time error 203. Returns
// the exit code. The caller stops the platform afterwards.
int RunGuarded(void (*body)());
