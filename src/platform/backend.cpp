// Start and stop of the platform; the flush point; what the display offers.
#include "platform/backend.h"

#include <cstdio>
#include <cstdlib>

#include "platform/headless.h"
#include "platform/printer_port.h"
#include "platform/terminal.h"

namespace {

BackendKind Active = BackendKind::None;
bool BreakOn = false;
uint64_t Presents = 0;

}  // namespace

bool TerminalActive() { return Active == BackendKind::Terminal || Active == BackendKind::LineMode; }

// Without a terminal the program cannot run: it says so and ends with code 1.
void StartPlatform(BackendKind kind) {
    if (kind == BackendKind::Terminal || kind == BackendKind::LineMode) {
        if (!TerminalStart(kind == BackendKind::LineMode)) {
            std::fputs("Grapplex needs a terminal to run in.\n", stderr);
            std::exit(1);
        }
    }
    Active = kind;
    if (TerminalActive()) TerminalSetBreak(BreakOn);
}

void StopPlatform() {
    if (TerminalActive()) {
        PrinterEndJob();  // a spooler job not yet ended still gets its bytes
        PresentScreen();
        TerminalStop();
    }
    Active = BackendKind::None;
}

BackendKind ActiveBackend() { return Active; }

void PresentScreen() {
    ++Presents;
    if (Active == BackendKind::Terminal) TerminalPresent();
}

uint64_t PresentCount() { return Presents; }

bool DisplayHasColour() {
    if (!TerminalActive()) return HeadlessColour();
    const char* noColour = std::getenv("NO_COLOR");
    if (noColour && *noColour) return false;
    return TerminalHasColour();
}

int TerminalRowsAvailable() {
    if (!TerminalActive()) return HeadlessTerminalRows();
    return TerminalRows();
}

void SetBreakEnabled(bool enabled) {
    BreakOn = enabled;
    if (TerminalActive()) TerminalSetBreak(enabled);
}

bool BreakEnabled() { return BreakOn; }

