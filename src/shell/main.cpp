// DAROVOV.EXE: the statistics manager.
#include "platform/backend.h"
#include "platform/exit_steps.h"
#include "shell/darovov.h"

namespace {

int ArgCount = 0;
char** Args = nullptr;

void Body() { RunDarovov(ArgCount, Args); }

}  // namespace

int main(int argc, char** argv) {
    ArgCount = argc;
    Args = argv;
    StartPlatform(BackendKind::Terminal);
    int code = RunGuarded(&Body);
    StopPlatform();
    return code;
}
