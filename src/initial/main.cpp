// INITIAL.EXE: writes a fresh set of data files into the current directory,
// keeping every file that is already there. It reports each file on the
// terminal; "/Q" (used by the build) writes the files without a word.
#include <cstring>
#include <string>

#include "errors/io_errors.h"
#include "initial/initial_files.h"
#include "platform/backend.h"
#include "platform/exit_steps.h"
#include "platform/screen_memory.h"
#include "screen/formatting.h"

namespace {

bool Quiet = false;
bool AnyFailed = false;

std::string OutcomeText(const InitialFileResult& result) {
    switch (result.Outcome) {
        case InitialOutcome::Written: return "written";
        case InitialOutcome::Kept: return "kept as it was";
        case InitialOutcome::Failed: return "could not be written: " + IoErrorText(result.Error);
    }
    return "";
}

void Report(const std::string& line) {
    WriteText(line);
    WriteLineEnd();
}

void Body() {
    IoPromptEnabled = false;
    if (!Quiet) Report(" Grapplex v4.0 - fresh data files");
    for (const InitialFileResult& result : WriteInitialFiles()) {
        if (result.Outcome == InitialOutcome::Failed) AnyFailed = true;
        if (!Quiet) Report("  " + PadRight(result.Name, 10) + " " + OutcomeText(result));
    }
}

}  // namespace

int main(int argc, char** argv) {
    Quiet = argc > 1 && (std::strcmp(argv[1], "/Q") == 0 || std::strcmp(argv[1], "/q") == 0);
    StartPlatform(Quiet ? BackendKind::None : BackendKind::LineMode);
    int code = RunGuarded(&Body);
    StopPlatform();
    if (code == 0 && AnyFailed) code = 1;
    return code;
}
