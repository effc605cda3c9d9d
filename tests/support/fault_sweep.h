// Every file call of a command failed in turn (platform/file_calls.h).
//
// SweepFileFaults runs the command once as it is, counting its calls of each
// kind asked for; then, for each kind and each n up to that count, it puts
// the files back (prepare), has the nth call of the kind fail with error and
// runs the command again; check then sees the step that failed and whether
// the command reported a failure. A check asserts what the user is told and
// what is on disk: every file old or new, nothing left beside them.
#pragma once
#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "platform/file_calls.h"

struct FaultStep {
    FileCall Call;
    unsigned Nth;
    // "the 3rd rename", for a failure message.
    std::string Text() const;
};

// The kinds of call that change a file or its place.
extern const std::vector<FileCall> WritingCalls;

// The command returns true when it reports success. Returns how many
// failed runs were made.
unsigned SweepFileFaults(const std::function<void()>& prepare, const std::function<bool()>& command,
                         const std::function<void(const FaultStep& step, bool succeeded)>& check,
                         const std::vector<FileCall>& kinds = WritingCalls, int error = EIO);
