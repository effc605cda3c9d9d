// Ending the program: exit steps in reverse order, Halt, run-time errors.
#include "platform/exit_steps.h"

#include <dlfcn.h>

#include <new>
#include <string>

#include "support/test_support.h"

namespace {

// Ends a pretend program by Halt, by a run-time error, by running out of memory and by simply
// returning, then checks which exit steps ran and which code remains. Each step adds a letter to
// this string, so its content is the order of the calls. RunUntilHalt and RunGuarded bring control
// back to the test afterwards. The fixture empties the string before each test.
std::string Ran;

void StepA() { Ran += "A"; }
void StepB() { Ran += "B"; }
void StepC() { Ran += "C"; }
void StepHaltingAgain() {
    Ran += "H";
    Halt(7);
}

struct ExitStepsTest : HeadlessTest {
    void SetUp() override {
        HeadlessTest::SetUp();
        Ran.clear();
    }
};

TEST_F(ExitStepsTest, HaltRunsTheStepsNewestFirstAndEndsWithTheCode) {
    AddExitStep(StepA);
    AddExitStep(StepB);
    AddExitStep(StepC);
    HaltResult end = RunUntilHalt([] { Halt(3); });
    EXPECT_TRUE(end.Halted);
    EXPECT_EQ(end.Code, 3);
    EXPECT_EQ(ExitCode, 3);
    EXPECT_EQ(Ran, "CBA");
    // the steps ran once: a second halt finds none
    RunUntilHalt([] { Halt(0); });
    EXPECT_EQ(Ran, "CBA");
}

TEST_F(ExitStepsTest, AStepThatHaltsAgainDoesNotRunTwiceAndTheRestStillRun) {
    AddExitStep(StepA);
    AddExitStep(StepHaltingAgain);
    AddExitStep(StepC);
    // C runs first, then H halts again with 7, which replaces the 1. H must already be off the
    // list by then, or it would call itself without end; A still gets its turn.
    HaltResult end = RunUntilHalt([] { Halt(1); });
    EXPECT_TRUE(end.Halted);
    EXPECT_EQ(end.Code, 7);
    EXPECT_EQ(ExitCode, 7);
    EXPECT_EQ(Ran, "CHA");
}

TEST_F(ExitStepsTest, ClearExitStepsDropsEveryStep) {
    AddExitStep(StepA);
    ClearExitSteps();
    RunUntilHalt([] { Halt(0); });
    EXPECT_EQ(Ran, "");
}

// Must stay a real function: inlined into its caller, the recorded address would lie outside it.
__attribute__((noinline)) void Fault() {
    RunError(204);
}

uintptr_t RelativeAddress(void* address) {
    Dl_info info{};
    EXPECT_NE(dladdr(address, &info), 0);
    // Libraries and programs may load at a different base on each run; the distance from that base
    // is stable and can be compared with the recorded address.
    return reinterpret_cast<uintptr_t>(address) - reinterpret_cast<uintptr_t>(info.dli_fbase);
}

TEST_F(ExitStepsTest, RunErrorRecordsItsCodeAndTheCallersAddress) {
    AddExitStep(StepA);
    HaltResult end = RunUntilHalt(Fault);
    EXPECT_TRUE(end.Halted);
    EXPECT_EQ(end.Code, 204);
    EXPECT_EQ(RunErrorCode, 204);
    EXPECT_EQ(ExitCode, 204);
    EXPECT_EQ(Ran, "A");
    // The address is kept as two 16-bit halves, the segment word being the high one.
    uintptr_t at = static_cast<uintptr_t>(ErrorAddrSegment) << 16 | ErrorAddrOffset;
    uintptr_t fault = RelativeAddress(reinterpret_cast<void*>(&Fault));
    EXPECT_GT(at, fault);
    EXPECT_LT(at, fault + 64) << "the address lies inside Fault, just after its call";
}

void OutOfMemory() { throw std::bad_alloc(); }
void EndsNormally() { Ran += "body"; }
void HaltsWithTwo() { Halt(2); }

TEST_F(ExitStepsTest, RunGuardedTurnsOutOfMemoryIntoRunTimeError203) {
    AddExitStep(StepA);
    EXPECT_EQ(RunGuarded(OutOfMemory), 203);
    EXPECT_EQ(RunErrorCode, 203);
    EXPECT_EQ(Ran, "A");
}

TEST_F(ExitStepsTest, RunGuardedRunsTheExitStepsAtANormalEndToo) {
    AddExitStep(StepA);
    EXPECT_EQ(RunGuarded(EndsNormally), 0);
    // A body that returns normally still gets its steps, after its own work. The later run adds
    // only B, because A was used up here.
    EXPECT_EQ(Ran, "bodyA");
    EXPECT_EQ(RunErrorCode, 0);
    AddExitStep(StepB);
    EXPECT_EQ(RunGuarded(HaltsWithTwo), 2);
    EXPECT_EQ(Ran, "bodyAB");
}

TEST_F(ExitStepsTest, ResetClearsTheEndOfTheLastProgram) {
    RunUntilHalt(Fault);
    AddExitStep(StepA);
    HeadlessReset();
    EXPECT_EQ(ExitCode, 0);
    EXPECT_EQ(RunErrorCode, 0);
    EXPECT_EQ(ErrorAddrSegment, 0);
    EXPECT_EQ(ErrorAddrOffset, 0);
    // Had the reset kept StepA, this halt would add an A.
    RunUntilHalt([] { Halt(0); });
    EXPECT_EQ(Ran, "");
}

}  // namespace
