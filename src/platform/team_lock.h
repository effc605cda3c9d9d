// The team lock: a team directory is open in one program at a time.
//
// Every program that writes a team's files holds an exclusive lock (flock)
// on the lock file GRAPPLEX.LCK of the team directory for its whole run. It
// takes the lock at start-up, before it opens any data file. The kernel lets
// go of the lock when the process ends, however it ends, so a killed program
// never leaves the team locked. The holder writes its process number and
// program name into the lock file, so that a program refused can say who
// holds the team.
#pragma once
#include <string>
#include <vector>

// The lock file's name: not one of the team's data files.
extern const char* const TeamLockName;

// The program that holds a team (Pid 0 when it has not written itself in yet).
struct TeamLockHolder {
    long Pid = 0;
    std::string Program;
};

enum class TeamLockOutcome {
    Taken,     // this process holds the team now
    InUse,     // another process holds it (Holder says which)
    ReadOnly,  // the directory is read-only and has no lock file: no program
               // can write the team there, so this one may go on unlocked
    Failed,    // no lock could be had (the directory is missing, or the lock
               // file's name is taken by a link, a directory, a device or a
               // second name of another file)
};

struct TeamLockResult {
    TeamLockOutcome Outcome = TeamLockOutcome::Failed;
    TeamLockHolder Holder;  // of InUse
    int Error = 0;          // DOS code of Failed
};

// Take the lock of the team directory dir ("" or "." for the current
// directory) for program (e.g. "DAROVOV.EXE"), without waiting. The lock is
// held until ReleaseTeamLock or the end of the process; taking the lock of a
// second directory lets go of the first.
TeamLockResult TakeTeamLock(const std::string& dir, const std::string& program);
void ReleaseTeamLock();
// The directory whose lock this process holds (with a trailing "/"), or "".
std::string TeamLockDirectory();

// Whether another process holds the team of dir (a directory this process
// does not hold), and which (holder, when it has written itself in). A
// directory without a lock file is held by none; nothing is created there.
bool TeamHeldElsewhere(const std::string& dir, TeamLockHolder& holder);
// "DAROVOV.EXE (process 123)", or "another program" when the holder is unknown.
std::string TeamLockHolderText(const TeamLockHolder& holder);

// Whether a program may go on with the team after result (Taken or ReadOnly).
bool TeamLockAllowsRun(const TeamLockResult& result);
// The refusal of a program that may not go on: two lines that name the
// directory and the holder (or what is wrong with the lock file) and say
// what to do.
std::vector<std::string> TeamLockRefusal(const std::string& dir, const TeamLockResult& result);

// The lines of a refusal on the standard error, one to a line.
void PrintTeamLockRefusal(const std::vector<std::string>& lines);
// What every program does at its start: take the lock of dir for program;
// when it may not go on, refuse is given the lines of TeamLockRefusal and the
// result is false (nothing of the team has been touched).
bool TakeTeamLockOrRefuse(const std::string& dir, const std::string& program,
                          void (*refuse)(const std::vector<std::string>& lines) = PrintTeamLockRefusal);
