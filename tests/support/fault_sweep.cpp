// Every file call of a command failed in turn.
#include "fault_sweep.h"

#include <gtest/gtest.h>

// Finds out how a command behaves when its file calls fail, one failing call per run. A first run
// without faults counts the calls of each kind; each counted call is then made to fail in a run of
// its own, and the outcome goes to the caller's check. Counters and faults belong to the file-call
// layer and outlast a run, so they are read first and then reset.
const std::vector<FileCall> WritingCalls = {
    FileCall::Open,   FileCall::Write,         FileCall::Fsync,  FileCall::DirectorySync, FileCall::Syncfs,
    FileCall::Fchmod, FileCall::Rename,        FileCall::Link,   FileCall::Unlink,        FileCall::Close,
    FileCall::Stat,   FileCall::Read,          FileCall::MakeDir};

std::string FaultStep::Text() const { return "call " + std::to_string(Nth) + " of " + FileCallName(Call); }

unsigned SweepFileFaults(const std::function<void()>& prepare, const std::function<bool()>& command,
                         const std::function<void(const FaultStep& step, bool succeeded)>& check,
                         const std::vector<FileCall>& kinds, int error) {
    prepare();
    ResetFileCalls();
    bool clean = command();
    std::vector<unsigned> counts;
    for (FileCall kind : kinds) counts.push_back(FileCallCount(kind));
    ResetFileCalls();
    EXPECT_TRUE(clean) << "the command succeeds without a fault";
    unsigned runs = 0;
    for (size_t k = 0; k < kinds.size(); ++k)
        for (unsigned n = 1; n <= counts[k]; ++n) {
            prepare();
            ResetFileCalls();
            AddFileFault({kinds[k], n, error, false, ""});
            bool succeeded = command();
            bool hit = FileFaultsHit() > 0;
            ResetFileCalls();
            FaultStep step{kinds[k], n};
            SCOPED_TRACE(step.Text());
            // With two writes and one rename counted, three runs follow. A run whose fault was not
            // reached proves nothing, so it skips check but still counts.
            if (hit) check(step, succeeded);
            ++runs;
        }
    return runs;
}
