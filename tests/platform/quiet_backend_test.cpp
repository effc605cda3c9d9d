// The quiet backend of GXDATA and INITIAL's quiet mode: nothing waits for a
// key that no keyboard can give.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/backend.h"
#include "platform/key_input.h"
#include "test_support.h"

namespace {

struct QuietBackendTest : HeadlessTest {};

// A question asked there ends the program with code 1 and a line that says
// why, at once; a look at the keyboard finds no key.
TEST_F(QuietBackendTest, AKeyAskedForEndsTheProgramWithCodeOne) {
    StopPlatform();
    StartPlatform(BackendKind::None);
    EXPECT_FALSE(BiosKeyWaiting());
    testing::internal::CaptureStderr();
    auto start = std::chrono::steady_clock::now();
    HaltResult r = RunUntilHalt([] { BiosReadKey(); });
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(r.Halted);
    EXPECT_EQ(r.Code, 1);
    EXPECT_EQ(said, "stopped: a key was asked for, and there is no keyboard here\n");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    StopPlatform();
    StartHeadless();
}

}  // namespace
