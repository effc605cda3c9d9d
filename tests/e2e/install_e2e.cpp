// INSTALL end to end: the real program of build/dist on a pseudo-terminal
// installs the distribution into an empty directory, DAROVOV starts there,
// and a second run upgrades the installation: a changed SETUP.GX1 and a
// wrestler's file are kept, an older match file is converted, an obsolete
// file goes and a damaged program file is replaced. Ctrl-C at the question
// ends INSTALL at once with the terminal given back.
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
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

const std::string Question = " Install Documentation Files?  (y/n) ";

const char* const DistributionFiles[] = {
    "README.BAT", "DAROVOV.EXE", "DAROVOV.SOS", "DAROVOV.OVR", "INITIAL.EXE", "YTD.GX1",
    "LIFE.GX1",   "SETUP.GX1",   "PRT.VDF",     "PRT.MDF",     "PRT.FDF",     "DAROVOV.ICO",
    "ORDER.FRM",  "BUG.FRM",     "DAROVOV.DOC", "CATALOG.DOC",
};

// The regular files of a directory with their bytes, less the team's lock
// file that INSTALL holds while it works there.
std::map<std::string, std::string> Contents(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().filename() != "GRAPPLEX.LCK")
            files[entry.path().filename().string()] = ReadFile(entry.path().string());
    return files;
}

// An empty team directory, removed afterwards.
struct TeamDir {
    std::string Path;
    TeamDir() {
        char name[] = "/tmp/grapplex-e2e-XXXXXX";
        Path = mkdtemp(name) ? name : "";
    }
    ~TeamDir() {
        std::error_code ignored;
        fs::remove_all(Path, ignored);
    }
    std::string operator/(const std::string& file) const { return Path + "/" + file; }
};

// INSTALL started in the distribution directory.
bool StartInstall(PtySession& s, const std::string& dest) {
    PtyOptions options;
    options.Program = Dist + "/INSTALL.EXE";
    options.Args = {dest};
    options.Directory = Dist;
    options.Unset = {"NO_COLOR", "ESCDELAY"};
    return PtyStart(s, options);
}

// The question comes after the fourteenth file; the answer is typed then
// (a key typed before it would be read, and passed over, between two files).
bool AnswerQuestion(PtySession& s, const std::string& answer) {
    if (!PtyWaitForOutput(s, Question, 0, 10000)) return false;
    PtySend(s, answer);
    return true;
}

bool Cooked(const termios& modes) { return (modes.c_lflag & ICANON) && (modes.c_lflag & ECHO); }

std::string Transcript(const PtySession& s) { return s.Output + "\n--- screen:\n" + PtyScreenText(s); }

}  // namespace

TEST(InstallE2E, FreshInstallationThenAnUpgradeThatKeepsTheTeamsData) {
    TeamDir team;
    ASSERT_FALSE(team.Path.empty());
    const std::string dest = team.Path + "/";

    // A fresh installation into the empty directory.
    {
        PtySession s;
        ASSERT_TRUE(StartInstall(s, team.Path));
        ASSERT_TRUE(AnswerQuestion(s, "y")) << Transcript(s);
        ASSERT_TRUE(PtyWaitForExit(s, 10000)) << Transcript(s);
        EXPECT_EQ(PtyExitCode(s), 0) << Transcript(s);
        EXPECT_NE(s.Output.find(" GRAPPLEX v4.0 Installation\r"), std::string::npos) << Transcript(s);
        EXPECT_NE(s.Output.find(" Copying " + Dist + "/DAROVOV.DOC to " + dest + "DAROVOV.DOC"), std::string::npos);
        EXPECT_NE(s.Output.find(" Installation Complete\r"), std::string::npos);
        EXPECT_EQ(s.Output.find("NOTE: You have been upgraded"), std::string::npos);
        EXPECT_TRUE(PtyScreenHas(s, " Installation Complete")) << PtyScreenText(s);
        EXPECT_TRUE(Cooked(PtyModes(s)));
    }
    std::map<std::string, std::string> installed = Contents(team.Path);
    EXPECT_TRUE(fs::is_regular_file(team / "GRAPPLEX.LCK")) << "the team's lock file";
    ASSERT_EQ(installed.size(), std::size(DistributionFiles)) << "the sixteen files and nothing else";
    for (const char* file : DistributionFiles)
        EXPECT_EQ(installed[file], ReadFile(Dist + "/" + file)) << file;
    for (const char* program : {"DAROVOV.EXE", "INITIAL.EXE"})
        EXPECT_EQ(access((team / program).c_str(), X_OK), 0) << program << " can be run";

    // DAROVOV runs from the installed directory: its banner comes up.
    {
        PtySession s;
        PtyOptions options;
        options.Program = team / "DAROVOV.EXE";
        options.Directory = team.Path;
        options.Unset = {"NO_COLOR", "ESCDELAY"};
        ASSERT_TRUE(PtyStart(s, options));
        EXPECT_TRUE(PtyWaitForText(s, "school wrestling", 10000)) << PtyScreenText(s);
    }

    // The team has worked: a school name in the setup file, a wrestler's
    // file; a file of the older version, an obsolete one and a damaged
    // program file are there as well.
    std::string setup = ReadFile(team / "SETUP.GX1");
    ASSERT_EQ(setup.size(), 1024u);
    setup[100] = 'X';
    WriteFile(team / "SETUP.GX1", setup);
    const std::string wrestler(204, '\x05');
    const std::string older(306, '\x0C');
    WriteFile(team / "5.GX1", wrestler);
    WriteFile(team / "12.V01", older);
    WriteFile(team / "SK1.DAT", "obsolete");
    WriteFile(team / "DAROVOV.EXE", "damaged");
    WriteFile(team / "DAROVOV.DOC", "the coach's notes");

    {
        PtySession s;
        ASSERT_TRUE(StartInstall(s, team.Path));
        ASSERT_TRUE(AnswerQuestion(s, "n")) << Transcript(s);
        ASSERT_TRUE(PtyWaitForExit(s, 10000)) << Transcript(s);
        EXPECT_EQ(PtyExitCode(s), 0) << Transcript(s);
        EXPECT_EQ(s.Output.find(" Copying " + Dist + "/SETUP.GX1"), std::string::npos) << "data files are kept";
        EXPECT_NE(s.Output.find(" Copying " + Dist + "/DAROVOV.EXE to " + dest + "DAROVOV.EXE"), std::string::npos);
        EXPECT_NE(s.Output.find(" Installation Complete\r"), std::string::npos) << Transcript(s);
        EXPECT_NE(s.Output.find(" NOTE: You have been upgraded with a new program!!"), std::string::npos);
        EXPECT_NE(s.Output.find("       To run, you now must type: DAROVOV"), std::string::npos);
        EXPECT_GE(s.Bells, 1) << "the upgrade note rings the bell";
    }
    std::map<std::string, std::string> upgraded = Contents(team.Path);
    EXPECT_EQ(upgraded["SETUP.GX1"], setup) << "the changed setup file is kept";
    EXPECT_EQ(upgraded["5.GX1"], wrestler);
    EXPECT_EQ(upgraded["12.GX1"], older) << "12.V01 became 12.GX1";
    EXPECT_EQ(upgraded.count("12.V01"), 0u);
    EXPECT_EQ(upgraded.count("SK1.DAT"), 0u);
    EXPECT_EQ(upgraded["DAROVOV.EXE"], ReadFile(Dist + "/DAROVOV.EXE"));
    EXPECT_EQ(upgraded["DAROVOV.DOC"], "the coach's notes") << "N leaves the manual as it is";
    EXPECT_EQ(upgraded.size(), std::size(DistributionFiles) + 2) << "and 5.GX1, 12.GX1; no temporary file";
    EXPECT_EQ(access((team / "DAROVOV.EXE").c_str(), X_OK), 0);
}

TEST(InstallE2E, CtrlCAtTheQuestionEndsItAtOnce) {
    TeamDir team;
    ASSERT_FALSE(team.Path.empty());
    PtySession s;
    ASSERT_TRUE(StartInstall(s, team.Path));
    ASSERT_TRUE(AnswerQuestion(s, "\x03")) << Transcript(s);
    ASSERT_TRUE(PtyWaitForExit(s, 10000)) << Transcript(s);
    EXPECT_EQ(PtyExitSignal(s), SIGINT);
    EXPECT_TRUE(Cooked(PtyModes(s))) << "the terminal is given back";
    EXPECT_EQ(s.Output.find(" Installation Complete"), std::string::npos);
    std::map<std::string, std::string> copied = Contents(team.Path);
    EXPECT_EQ(copied.size(), 14u) << "the files before the question";
    EXPECT_EQ(copied.count("DAROVOV.DOC"), 0u);
}

TEST(InstallE2E, WithoutAParameterItShowsTheUsageText) {
    PtySession s;
    PtyOptions options;
    options.Program = Dist + "/INSTALL.EXE";
    options.Directory = Dist;
    ASSERT_TRUE(PtyStart(s, options));
    ASSERT_TRUE(PtyWaitForExit(s));
    EXPECT_EQ(PtyExitCode(s), 0);
    EXPECT_TRUE(PtyScreenHas(s, "TO INSTALL:")) << PtyScreenText(s);
    EXPECT_TRUE(PtyScreenHas(s, "   install the package (ex: \"INSTALL C:\\DAROVOV\")")) << PtyScreenText(s);
}
