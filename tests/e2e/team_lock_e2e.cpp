// One program per team directory, with real processes: while DAROVOV has a
// team open, a second DAROVOV, INITIAL and INSTALL into it are refused and
// write nothing; once the first is killed the team opens again.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "e2e_team.h"
#include "pty_harness.h"

namespace fs = std::filesystem;

namespace {

// A team directory with the distribution's data files, removed afterwards.
struct Team : ScratchDir {
    Team() : ScratchDir("grapplex-lock") { CopyFreshTeam(Path); }
    // Every entry with its bytes and modification time.
    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> all;
        for (const auto& e : fs::directory_iterator(Path))
            all[e.path().filename().string()] = ReadFile(e.path().string()) + "@" +
                                                 std::to_string(fs::last_write_time(e.path()).time_since_epoch().count());
        return all;
    }
};

bool Start(PtySession& s, const std::string& program, const std::vector<std::string>& args,
           const std::string& dir) {
    return StartIn(s, dir, program, args);
}

// The program ran and ended with exit code 1, its output holding text.
void ExpectRefused(const std::string& program, const std::vector<std::string>& args, const std::string& dir,
                   const std::string& text) {
    PtySession s;
    ASSERT_TRUE(Start(s, program, args, dir));
    ASSERT_TRUE(PtyWaitForExit(s, 10000)) << program << "\n" << s.Output;
    EXPECT_EQ(PtyExitCode(s), 1) << program;
    EXPECT_NE(s.Output.find(text), std::string::npos) << program << " said:\n" << s.Output;
    EXPECT_NE(s.Output.find("Leave that program first, then start this one again."), std::string::npos)
        << program;
}

}  // namespace

TEST(TeamLockE2E, ASecondProgramIsRefusedWhileDarovovHasTheTeamAndTheTeamOpensAgainAfterAKill) {
    Team team;
    ASSERT_FALSE(team.Path.empty());
    std::ofstream(team.Path + "/7.XXX") << "half a save of a killed run";

    PtySession first;
    ASSERT_TRUE(Start(first, Dist + "/DAROVOV.EXE", {}, team.Path));
    ASSERT_TRUE(PtyWaitForText(first, "school wrestling")) << PtyScreenText(first);
    EXPECT_FALSE(fs::exists(team.Path + "/7.XXX")) << "the stale temporary file is gone";
    PtySend(first, " ");
    ASSERT_TRUE(PtyWaitForText(first, "Enter  Esc=Exit  F1=Help")) << PtyScreenText(first);

    std::map<std::string, std::string> before = team.Snapshot();
    std::string holder = "The team in " + fs::canonical(team.Path).string() + "/ is in use by DAROVOV.EXE (process " +
                         std::to_string(first.Pid) + ").";
    ExpectRefused(Dist + "/DAROVOV.EXE", {}, team.Path, holder);
    ExpectRefused(Dist + "/INITIAL.EXE", {}, team.Path, holder);
    ExpectRefused(Dist + "/INSTALL.EXE", {team.Path}, Dist, holder);
    EXPECT_EQ(team.Snapshot(), before) << "nothing was written";

    PtySignal(first, SIGKILL);
    ASSERT_TRUE(PtyWaitForExit(first));
    PtySession again;
    ASSERT_TRUE(Start(again, Dist + "/DAROVOV.EXE", {}, team.Path));
    EXPECT_TRUE(PtyWaitForText(again, "school wrestling")) << again.Output;
}
