// The team lock: one program at a time in a team directory, held by the
// kernel for as long as the holding process lives.
#include "platform/team_lock.h"

#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// These tests take the team lock from two processes, because the process that already holds it is
// granted it again and could not show a refusal. A forked child holds the lock while the test
// process asks for it and checks the outcome, the refusal text and the lock file. Other cases put
// something else in place of the lock file, or try a read-only directory. The teardown releases
// the lock, since it belongs to the process and would otherwise last into the next test.
struct TeamLockTest : HeadlessTest {
    std::string Dir;
    void SetUp() override {
        HeadlessTest::SetUp();
        Dir = TempDir();
    }
    void TearDown() override {
        ReleaseTeamLock();
        HeadlessTest::TearDown();
    }
};

// A second process that takes the lock of dir as program and keeps it until
// it is killed.
struct OtherProgram {
    // Above 0 only while a child is known to hold the lock; tests assert this before relying on
    // it.
    pid_t Pid = -1;
    // The child reports over a pipe whether it got the lock, and the parent blocks on that byte.
    // When the constructor returns, the lock is either held or Pid is -1.
    OtherProgram(const std::string& dir, const std::string& program) {
        int ready[2];
        if (pipe(ready) != 0) return;
        Pid = fork();
        if (Pid == 0) {
            close(ready[0]);
            char taken = TakeTeamLock(dir, program).Outcome == TeamLockOutcome::Taken ? 'y' : 'n';
            // _exit leaves without running the exit handlers and destructors copied from the
            // parent.
            if (write(ready[1], &taken, 1) != 1) _exit(1);
            for (;;) pause();
        }
        // The parent must close its own write end, or the read below would wait forever if the
        // child died before reporting.
        close(ready[1]);
        char taken = 'n';
        if (Pid < 0 || read(ready[0], &taken, 1) != 1 || taken != 'y') Kill();
        close(ready[0]);
    }
    void Kill() {
        // The guard matters: kill with -1 would signal every process it may, and with 0 the whole
        // process group.
        if (Pid <= 0) return;
        kill(Pid, SIGKILL);
        // Waiting reaps the child and makes sure it is gone, and its lock with it, before the test
        // tries to take the lock.
        waitpid(Pid, nullptr, 0);
        Pid = -1;
    }
    ~OtherProgram() { Kill(); }
};

}  // namespace

TEST_F(TeamLockTest, ASecondProgramIsRefusedAndToldWhoHoldsTheTeamUntilThatOneDies) {
    OtherProgram other(Dir, "DAROVOV.EXE");
    ASSERT_GT(other.Pid, 0);

    TeamLockResult refused = TakeTeamLock(Dir, "INSTALL.EXE");
    EXPECT_EQ(refused.Outcome, TeamLockOutcome::InUse);
    EXPECT_FALSE(TeamLockAllowsRun(refused));
    EXPECT_EQ(refused.Holder.Pid, other.Pid);
    EXPECT_EQ(refused.Holder.Program, "DAROVOV.EXE");
    std::vector<std::string> lines = TeamLockRefusal(Dir, refused);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "The team in " + fs::canonical(Dir).string() + "/ is in use by DAROVOV.EXE (process " +
                            std::to_string(other.Pid) + ").");
    EXPECT_EQ(lines[1], "Leave that program first, then start this one again.");
    EXPECT_EQ(TeamLockDirectory(), "");
    EXPECT_EQ(ReadFile(Dir + TeamLockName), std::to_string(other.Pid) + " DAROVOV.EXE\n")
        << "the refused program wrote nothing";

    other.Kill();  // a killed holder leaves no stale lock
    TeamLockResult taken = TakeTeamLock(Dir, "INSTALL.EXE");
    EXPECT_EQ(taken.Outcome, TeamLockOutcome::Taken);
    EXPECT_EQ(TeamLockDirectory(), fs::canonical(Dir).string() + "/");
    EXPECT_EQ(ReadFile(Dir + TeamLockName), std::to_string(getpid()) + " INSTALL.EXE\n");
    EXPECT_EQ(TakeTeamLock("", "INSTALL.EXE").Outcome, TeamLockOutcome::Taken) << "the same team, held already";
}

TEST_F(TeamLockTest, AHolderThatCannotBeReadFromTheLockFileIsAnotherProgram) {
    OtherProgram other(Dir, "");
    ASSERT_GT(other.Pid, 0);
    // Only the text of the file is overwritten; the other process still holds the lock. The
    // refusal must then name no holder, and none of these bytes, an escape sequence among them,
    // may reach the message.
    WriteFile(TeamLockName, "garbage\x1b[2J");
    TeamLockResult refused = TakeTeamLock("", "DAROVOV.EXE");
    EXPECT_EQ(refused.Outcome, TeamLockOutcome::InUse);
    EXPECT_EQ(TeamLockRefusal("", refused)[0],
              "The team in " + fs::canonical(Dir).string() + "/ is in use by another program.");
}

TEST_F(TeamLockTest, ALinkADirectoryOrAFifoInPlaceOfTheLockFileIsRefusedWithoutWaiting) {
    const std::string outside = TempDir();
    WriteFile(outside + "TARGET", "outside");
    // The planted names are relative, so the working directory has to be Dir again after the
    // second TempDir call.
    ASSERT_EQ(chdir(Dir.c_str()), 0);
    struct Planted {
        const char* What;
        std::function<void()> Plant;
    };
    const Planted cases[] = {
        {"link", [&] { fs::create_symlink(outside + "TARGET", TeamLockName); }},
        {"dangling link", [&] { fs::create_symlink(outside + "NEW", TeamLockName); }},
        {"directory", [] { fs::create_directory(TeamLockName); }},
        {"fifo", [] { mkfifo(TeamLockName, 0644); }},
    };
    for (const Planted& c : cases) {
        // Clears what the previous case planted. For a link this removes the link itself and not
        // its target.
        fs::remove_all(TeamLockName);
        c.Plant();
        // Opening a fifo can block until its other end is opened, so a lock attempt that waited
        // would hang the test here.
        TeamLockResult result = TakeTeamLock("", "DAROVOV.EXE");
        EXPECT_EQ(result.Outcome, TeamLockOutcome::Failed) << c.What;
        EXPECT_FALSE(TeamLockAllowsRun(result)) << c.What;
        EXPECT_EQ(TeamLockRefusal("", result)[1],
                  "See that the directory exists and that GRAPPLEX.LCK there is a plain file, then start again.");
    }
    // Neither link was followed: the existing target is unchanged and the dangling one was not
    // created.
    EXPECT_EQ(ReadFile(outside + "TARGET"), "outside");
    EXPECT_FALSE(fs::exists(outside + "NEW"));
}

TEST_F(TeamLockTest, AReadOnlyTeamWithoutALockFileMayBeReadUnlocked) {
    fs::create_directory("CDROM");
    pid_t pid = fork();
    if (pid == 0) {
        // The child gets a mount namespace of its own and makes it private, so the read-only mount
        // does not spread to the rest of the system and vanishes with the child.
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", "CDROM", "tmpfs", MS_RDONLY, nullptr) != 0)
            _exit(99);
        TeamLockResult result = TakeTeamLock("CDROM", "DAROVOV.EXE");
        // The exit status carries the verdict to the parent, as a failed expectation in the child
        // would not be counted there. 99 is kept for a system that does not permit the mount.
        _exit(result.Outcome == TeamLockOutcome::ReadOnly && TeamLockAllowsRun(result) ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WEXITSTATUS(status) == 99) GTEST_SKIP() << "no mount namespace here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
