// The clock and delays, from the backend in use: real time on the terminal,
// virtual time headless.
#include "platform/clock.h"

#include "platform/backend.h"
#include "platform/backend_table.h"
#include "platform/printer_port_internal.h"

DosDateTime GetDateTime() { return Backend().DateTime(); }

void Delay(int ms) {
    PrinterFlush();
    PresentScreen();
    if (ms > 0) Backend().Sleep(ms);
}

uint64_t MillisecondsNow() { return Backend().Milliseconds(); }
