// start.sh end to end, on a pseudo-terminal, in a scratch copy of the
// checkout: the script and its package list, a cmake of the test's own on
// PATH, and the distribution and team directories it looks at. A build that
// fails shows the compiler's messages; "--sample" on a roster that already
// holds wrestlers says so and starts the program anyway.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e_team.h"
#include "pty_harness.h"

#ifndef GX_SOURCE_DIR
#error "GX_SOURCE_DIR names the source directory"
#endif

namespace fs = std::filesystem;

namespace {

const std::string Source = GX_SOURCE_DIR;

void WriteScript(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    chmod(path.c_str(), 0755);
}

// A scratch checkout: start.sh, scripts/packages.sh and bin/cmake, with
// stand-ins for the package tools so that no test ever installs a package:
// dpkg-query reports every package installed but those named in bin/missing,
// and apt-get only writes its arguments to apt-get.log.
struct Checkout : ScratchDir {
    explicit Checkout(const std::string& cmake) : ScratchDir("grapplex-start") {
        fs::create_directories(Path + "/scripts");
        fs::create_directories(Path + "/bin");
        fs::copy_file(Source + "/start.sh", Path + "/start.sh");
        fs::copy_file(Source + "/scripts/packages.sh", Path + "/scripts/packages.sh");
        WriteScript(Path + "/bin/cmake", "#!/bin/sh\n" + cmake);
        WriteScript(Path + "/bin/dpkg-query",
                    "#!/bin/sh\n"
                    "for p; do :; done\n"  // the package is the last argument
                    "grep -qx \"$p\" '" + Path + "/bin/missing' 2>/dev/null && exit 1\n"
                    "printf 'install ok installed'\n");
        WriteScript(Path + "/bin/apt-get", "#!/bin/sh\necho \"apt-get $*\" >>'" + Path + "/apt-get.log'\n");
    }
    // The packages dpkg-query is to report missing, and the user id that
    // id -u gives.
    void Missing(const std::string& packages, int uid) const {
        std::ofstream(Path + "/bin/missing") << packages;
        WriteScript(Path + "/bin/id", "#!/bin/sh\necho " + std::to_string(uid) + "\n");
    }
};

bool RunStart(PtySession& s, const Checkout& c, const std::vector<std::string>& args) {
    PtyOptions options;
    options.Program = "/bin/bash";
    options.Args = {c.Path + "/start.sh"};
    options.Args.insert(options.Args.end(), args.begin(), args.end());
    options.Directory = c.Path;
    const char* path = std::getenv("PATH");
    options.Env = {{"PATH", c.Path + "/bin:" + (path ? path : "/usr/bin:/bin")}};
    return PtyStart(s, options);
}

}  // namespace

TEST(StartScriptE2E, AFailedBuildShowsTheCompilersMessages) {
    Checkout c(
        "case \"$*\" in *--build*)\n"
        "  echo 'src/shell/main.cpp:12:5: error: expected ; before } token'\n"
        "  exit 1;;\n"
        "esac\n");
    PtySession s;
    ASSERT_TRUE(RunStart(s, c, {}));
    ASSERT_TRUE(PtyWaitForExit(s, 30000)) << PtyScreenText(s);
    EXPECT_EQ(PtyExitCode(s), 1);
    EXPECT_TRUE(PtyScreenHas(s, "src/shell/main.cpp:12:5: error: expected ; before } token")) << PtyScreenText(s);
    EXPECT_TRUE(PtyScreenHas(s, "start.sh: the build of Grapplex failed")) << PtyScreenText(s);
}

// The team is installed and its roster holds the sample team already; the
// real INITIAL answers /S, DAROVOV is a stand-in that shows its arguments.
TEST(StartScriptE2E, SampleASecondTimeSaysSoAndStartsTheProgram) {
    Checkout c("exit 0\n");
    const std::string dist = c.Path + "/build/dist", team = c.Path + "/team";
    fs::create_directories(dist);
    fs::create_directories(team);
    const std::string darovov = "#!/bin/sh\necho \"DAROVOV started with: $*\"\n";
    for (const char* file : {"DAROVOV.OVR", "DAROVOV.SOS", "INITIAL.EXE", "PRT.VDF", "PRT.MDF", "README.BAT",
                             "DAROVOV.ICO", "ORDER.FRM", "BUG.FRM", "GXDATA.EXE", "GXPDF.OVR"}) {
        fs::copy_file(Dist + "/" + file, dist + "/" + file);
        fs::copy_file(Dist + "/" + file, team + "/" + file);
    }
    for (const char* file : {"SETUP.GX1", "YTD.GX1", "LIFE.GX1", "ID.GX1", "PRT.FDF"})
        fs::copy_file(Dist + "/" + file, team + "/" + file);
    WriteScript(dist + "/DAROVOV.EXE", darovov);
    WriteScript(team + "/DAROVOV.EXE", darovov);
    ASSERT_EQ(std::system(("cd '" + team + "' && ./INITIAL.EXE /Q /S").c_str()), 0);

    PtySession s;
    ASSERT_TRUE(RunStart(s, c, {"--sample", "M"}));
    // The note stays until Enter: the program's screen would cover it.
    ASSERT_TRUE(PtyWaitForText(s, "Press Enter to start Grapplex.", 30000)) << PtyScreenText(s);
    EXPECT_FALSE(PtyScreenHas(s, "DAROVOV started")) << PtyScreenText(s);
    PtySend(s, "\r");
    ASSERT_TRUE(PtyWaitForExit(s, 30000)) << PtyScreenText(s);
    EXPECT_EQ(PtyExitCode(s), 0) << PtyScreenText(s);
    EXPECT_TRUE(PtyScreenHas(s, "ID.GX1 already holds wrestlers: the sample team was not written"))
        << PtyScreenText(s);
    EXPECT_TRUE(PtyScreenHas(s, "start.sh: Grapplex starts with the team as it is.")) << PtyScreenText(s);
    EXPECT_TRUE(PtyScreenHas(s, "DAROVOV started with: M")) << PtyScreenText(s);
}

// A build package that is missing is installed through apt-get as root, and
// named with the command to give otherwise; in the test both go to the
// stand-ins only (the build then fails at the test's cmake, and start.sh stops).
TEST(StartScriptE2E, AMissingPackageIsInstalledAsRootAndNamedOtherwise) {
    for (int uid : {0, 1000}) {
        SCOPED_TRACE(uid);
        Checkout c("exit 1\n");
        c.Missing("ninja-build\n", uid);
        PtySession s;
        ASSERT_TRUE(RunStart(s, c, {}));
        ASSERT_TRUE(PtyWaitForExit(s, 30000)) << PtyScreenText(s);
        EXPECT_EQ(PtyExitCode(s), 1);
        std::string log = ReadFile(c / "apt-get.log");
        if (uid == 0) {
            EXPECT_EQ(log, "apt-get update -qq\napt-get install -y -qq ninja-build\n");
            EXPECT_TRUE(PtyScreenHas(s, "Installing: ninja-build")) << PtyScreenText(s);
        } else {
            EXPECT_EQ(log, "");
            EXPECT_TRUE(PtyScreenHas(s, "sudo apt-get install -y ninja-build")) << PtyScreenText(s);
        }
    }
}
