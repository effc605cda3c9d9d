// INITIAL: a fresh set of data files in the current directory.
//
// It writes the setup file (the season in progress, palette 1, beep on), the
// empty year-to-date and lifetime record books, an empty roster and the
// generic printer's PRT.FDF. A file that is already there is kept as it is.
#pragma once
#include <string>
#include <vector>
#include "platform/clock.h"

// The season in progress on a date: a season runs from July to June and is
// named by the year it began in ("24-25", code 24, from July 2024 to June 2025).
int SeasonForDate(const DosDateTime& when);

enum class InitialOutcome { Written, Kept, Failed };

struct InitialFileResult {
    std::string Name;
    InitialOutcome Outcome;
    int Error;  // DOS code when Failed
};

// Write every missing file; one result per file, in the order written.
std::vector<InitialFileResult> WriteInitialFiles();
// Write the fresh setup file SETUP.GX1 for the season given. Returns a DOS code.
int WriteFreshSetupFile(int season);
