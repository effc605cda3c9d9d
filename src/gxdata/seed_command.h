// GXDATA SEED WEIGHT TEAM.json... [--season YY-YY] [--aliases FILE.csv]
//     [--min-matches N] [--forfeits count|skip] [--pairs FILE.csv] [--out FILE.csv|-]
//
// The seeds of a weight class from the JSON exports of a district's teams,
// as CSV to --out (by default the standard output); --pairs writes the
// table of every pair. It reads only the files it is given and needs no
// team directory. A file that cannot be used is named with the reason on the
// standard error and nothing is written; the opponents that cannot be
// linked are listed there as warnings.
#pragma once
#include <string>
#include <vector>

// Run the command with the words after SEED. Returns the exit code: 0 done,
// 1 the work failed (nothing written), 2 a command line it does not take
// (after a line that says why; the caller shows the usage).
int SeedCommand(const std::vector<std::string>& args);
