// The crash screen (the first exit step of DAROVOV) and the command-line check.
#pragma once
#include <string>

// The text shown after a run-time fault's code (it begins with a blank; empty
// for a code without a text).
std::string CrashText(int code);

// Exit step: after a run-time fault, the "OOPS" box with the fault's address,
// code and text; the program then ends with exit code 0 and no fault message.
// Nothing at a normal end.
void CrashScreen();

// Start-up: the first parameter "M"/"m" clears ColourDisplay, "C"/"c" writes
// CONFIG.SYS and ends the program; anything else does nothing.
void CheckCommandLine(int argc, char** argv);
