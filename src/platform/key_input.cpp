// The BIOS keyboard: keys from the backend in use.
#include "platform/key_input.h"

#include "platform/backend.h"
#include "platform/backend_table.h"
#include "platform/printer_port_internal.h"

namespace {
// How long one poll of the keyboard waits for input, so that a loop that
// only polls the keyboard does not burn a core.
constexpr int PollWaitMs = 5;
// Set when the caller worked a device since the last poll (the printer):
// a loop that prints is no idle loop, and its keyboard polls answer at once.
bool DeviceWorkSinceLastPoll = false;
}  // namespace

void NoteDeviceWork() { DeviceWorkSinceLastPoll = true; }

KeyPair BiosReadKey() {
    PrinterFlush();
    PresentScreen();
    return Backend().ReadKey();
}

bool BiosKeyWaiting() {
    bool deviceWork = DeviceWorkSinceLastPoll;
    DeviceWorkSinceLastPoll = false;
    if (deviceWork && !Backend().DevicePollDue()) return false;
    if (!deviceWork) PrinterFlush();
    PresentScreen();
    return Backend().KeyWaiting(deviceWork ? 0 : PollWaitMs);
}

bool BiosKeyWaitingFor(int ms) {
    DeviceWorkSinceLastPoll = false;
    PrinterFlush();
    PresentScreen();
    return Backend().KeyWaiting(ms);
}

uint8_t BiosShiftFlags() { return 0; }
