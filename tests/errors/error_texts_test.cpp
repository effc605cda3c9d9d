// The error texts of the three screens that show them: the abort/retry
// prompt, the database's fatal file stop and the crash screen differ from
// the one table in a few codes each.
#include "errors/error_texts.h"

#include <gtest/gtest.h>

TEST(ErrorTexts, EachScreenShowsTheTableWithItsOwnFewDifferences) {
    struct Case {
        int Code;
        const char* Prompt;
        const char* FatalStop;
        const char* Crash;
    } cases[] = {
        {2, "File not found", "File not found", "File not found"},
        {3, "Path not found", "Path not found", "File not found"},
        {4, "", "Too many open files", "Too many open files"},
        {8, "Not enough memory", "", ""},
        {18, "No more files", "", ""},
        {101, "Disk write error", "Disk write error", "Disk write error"},
        {152, "Drive not ready", "Drive not ready", "Drive not ready"},
        {162, "Hardware failure", "Hardware failure", "Hardware failure"},
        {201, "", "Range-check error", "Range-check error"},
        {7, "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorCodeText(c.Code, ErrorTextScreen::AbortRetryPrompt), c.Prompt) << c.Code;
        EXPECT_EQ(ErrorCodeText(c.Code, ErrorTextScreen::FatalFileStop), c.FatalStop) << c.Code;
        EXPECT_EQ(ErrorCodeText(c.Code, ErrorTextScreen::CrashScreen), c.Crash) << c.Code;
    }
}
