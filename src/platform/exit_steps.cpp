// Ending the program: the exit steps, Halt and run-time errors.
#include "platform/exit_steps.h"

#include <dlfcn.h>

#include <cstdint>
#include <new>
#include <vector>

int ExitCode = 0;
int RunErrorCode = 0;
uint16_t ErrorAddrSegment = 0;
uint16_t ErrorAddrOffset = 0;

namespace {

std::vector<ExitStep> Steps;

uintptr_t RelativeToLoadAddress(void* address) {
    Dl_info info{};
    uintptr_t at = reinterpret_cast<uintptr_t>(address);
    if (dladdr(address, &info) && info.dli_fbase) at -= reinterpret_cast<uintptr_t>(info.dli_fbase);
    return at;
}

}  // namespace

void AddExitStep(ExitStep step) {
    if (step) Steps.push_back(step);
}

void ClearExitSteps() { Steps.clear(); }

// Each step is taken off the list before it runs, so a step that halts again
// does not run twice; the remaining steps still run.
void Halt(int code) {
    ExitCode = code;
    while (!Steps.empty()) {
        ExitStep step = Steps.back();
        Steps.pop_back();
        step();
    }
    throw HaltSignal{code};
}

void ClearRunError() {
    RunErrorCode = 0;
    ErrorAddrSegment = 0;
    ErrorAddrOffset = 0;
    ExitCode = 0;
}

__attribute__((noinline)) void RunError(int code) {
    uintptr_t at = RelativeToLoadAddress(__builtin_return_address(0));
    RunErrorCode = code;
    ErrorAddrSegment = static_cast<uint16_t>((at >> 16) & 0xFFFF);
    ErrorAddrOffset = static_cast<uint16_t>(at & 0xFFFF);
    Halt(code);
}

namespace {

void RunOutOfMemory() {
    try {
        RunError(203);
    } catch (const HaltSignal&) {
    }
}

}  // namespace

int RunGuarded(void (*body)()) {
    try {
        body();
        Halt(0);
    } catch (const HaltSignal&) {
    } catch (const std::bad_alloc&) {
        RunOutOfMemory();
    }
    return ExitCode;
}
