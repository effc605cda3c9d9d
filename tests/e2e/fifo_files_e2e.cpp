// A FIFO in place of a data file, with the real program: DAROVOV never waits
// on it. A FIFO named PRT.FDF gets the file error of its open ("access
// denied") and is then a damaged printer definition, written anew; one named
// SETUP.GX1 is no setup file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "e2e_team.h"
#include "pty_harness.h"

namespace fs = std::filesystem;

TEST(FifoFilesE2E, AFifoOfADataFilesNameNeverHangsDarovov) {
    ScratchDir team("grapplex-fifo");
    CopyFreshTeam(team.Path);
    fs::remove(team / "PRT.FDF");
    ASSERT_EQ(mkfifo((team / "PRT.FDF").c_str(), 0644), 0);
    PtySession s;
    ASSERT_TRUE(StartIn(s, team.Path, Dist + "/DAROVOV.EXE"));
    ASSERT_TRUE(PtyWaitForText(s, "Error 5, File access denied:  (A)bort, (R)etry?")) << PtyScreenText(s);
    PtySend(s, "a");
    ASSERT_TRUE(PtyWaitForText(s, "PRT.FDF corrupted, setting to generic printer...")) << PtyScreenText(s);
    PtySend(s, " ");
    ASSERT_TRUE(PtyWaitForText(s, "school wrestling")) << PtyScreenText(s);
    PtySend(s, " ");
    ASSERT_TRUE(PtyWaitForText(s, "Enter  Esc=Exit  F1=Help")) << PtyScreenText(s);
    EXPECT_TRUE(fs::is_regular_file(team / "PRT.FDF"));
    EXPECT_EQ(team.Bytes("PRT.FDF"), std::string(48, '\xFE')) << "the generic printer";
    PtySend(s, "\x1b");
    ASSERT_TRUE(PtyWaitForText(s, "Press any key..."));
    PtySend(s, " ");
    ASSERT_TRUE(PtyWaitForExit(s));
    EXPECT_EQ(PtyExitCode(s), 0);

    fs::remove(team / "SETUP.GX1");
    ASSERT_EQ(mkfifo((team / "SETUP.GX1").c_str(), 0644), 0);
    PtySession again;
    ASSERT_TRUE(StartIn(again, team.Path, Dist + "/DAROVOV.EXE"));
    ASSERT_TRUE(PtyWaitForText(again, "No setup file")) << PtyScreenText(again);
    PtySend(again, " ");
    ASSERT_TRUE(PtyWaitForExit(again)) << PtyScreenText(again);
    EXPECT_EQ(PtyExitCode(again), 2);
}
