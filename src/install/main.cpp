// INSTALL.EXE: copies the distribution into a directory, upgrading an older
// installation there. It writes plain lines in the terminal (line mode).
#include "install/installer.h"
#include "platform/backend.h"
#include "platform/exit_steps.h"

namespace {

int ArgCount = 0;
char** Args = nullptr;

void Body() { RunInstall(ArgCount, Args); }

}  // namespace

int main(int argc, char** argv) {
    ArgCount = argc;
    Args = argv;
    StartPlatform(BackendKind::LineMode);
    int code = RunGuarded(&Body);
    StopPlatform();
    return code;
}
