// The texts of the DOS and run-time I/O codes: one table for the whole
// program. Three screens show them, each with a few differences of its own:
// the "(A)bort, (R)etry?" prompt, the fatal file-error stop of the database
// and the crash screen.
#pragma once
#include <string>

enum class ErrorTextScreen { AbortRetryPrompt, FatalFileStop, CrashScreen };

// The text of code as screen shows it, or "" when that screen has none for it.
std::string ErrorCodeText(int code, ErrorTextScreen screen);
