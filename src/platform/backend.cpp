// Start and stop of the platform; the flush point; what the display offers.
#include "platform/backend.h"

#include <cstdio>
#include <cstdlib>

#include "platform/backend_table.h"

namespace {

const PlatformBackend* Active = &QuietBackend;
bool BreakOn = false;
uint64_t Presents = 0;

}  // namespace

const PlatformBackend& Backend() { return *Active; }

// Without a terminal the program cannot run: it says so and ends with code 1.
void StartPlatform(BackendKind kind) {
    const PlatformBackend* chosen = &QuietBackend;
    if (kind == BackendKind::Terminal || kind == BackendKind::LineMode) {
        chosen = StartTerminalBackend(kind == BackendKind::LineMode);
        if (!chosen) {
            std::fputs("Grapplex needs a terminal to run in.\n", stderr);
            std::exit(1);
        }
    }
    Active = chosen;
    Active->SetBreak(BreakOn);
}

void StartPlatformOn(const PlatformBackend& backend) {
    Active = &backend;
    Active->SetBreak(BreakOn);
}

void StopPlatform() {
    const PlatformBackend* stopping = Active;
    stopping->Stop();
    Active = &QuietBackend;
}

void PresentScreen() {
    ++Presents;
    Active->Present();
}

uint64_t PresentCount() { return Presents; }

bool DisplayHasColour() { return Active->HasColour(); }

int TerminalRowsAvailable() { return Active->Rows(); }

void SetBreakEnabled(bool enabled) {
    BreakOn = enabled;
    Active->SetBreak(enabled);
}

bool BreakEnabled() { return BreakOn; }
