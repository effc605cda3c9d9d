// The real port LPT1 (a device, a file or a spooler, as GRAPPLEX_LPT1 or a
// forced target chooses): the terminal backend's printer. Inside the
// platform layer only.
#pragma once
#include <cstdint>

uint8_t PortStatus();
uint8_t PortWrite(uint8_t byte);
bool PortEndJob();
// Write the bytes a device or file took so far.
void PortFlush();

// Before any wait (a key read, an idle keyboard poll, a delay) the printer's
// bytes go out.
void PrinterFlush();
