// DAROVOV.EXE: the statistics manager.
#include <cstdio>

#include "database/data_files.h"
#include "platform/backend.h"
#include "platform/exit_steps.h"
#include "platform/team_lock.h"
#include "shell/darovov.h"

namespace {

int ArgCount = 0;
char** Args = nullptr;

void Body() { RunDarovov(ArgCount, Args); }

}  // namespace

// The team in the current directory is DAROVOV's alone for its whole run; a
// program already there is named and nothing is touched.
int main(int argc, char** argv) {
    ArgCount = argc;
    Args = argv;
    if (!TakeTeamLockOrRefuse("", "DAROVOV.EXE")) return 1;
    StartupNotice = SettleTeamDirectory("");
    StartPlatform(BackendKind::Terminal);
    int code = RunGuarded(&Body);
    StopPlatform();
    return code;
}
