// The CONFIG.SYS writer ("C" on DAROVOV's command line).
#pragma once

// Write CONFIG.SYS (an empty line, "BUFFERS=4", "FILES=12", DOS line ends)
// into the current directory, replacing one that is there, explain on the
// screen what to do with it and end the program with exit code 0. A failure
// to write the file is a run-time fault (the crash screen shows its code).
[[noreturn]] void WriteConfigSys();
