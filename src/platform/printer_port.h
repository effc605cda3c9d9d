// The printer port LPT1 as the BIOS printer service sees it.
//
// Status byte: bit 7 not busy, 6 acknowledge, 5 out of paper, 4 selected,
// 3 I/O error, 0 time-out. Where LPT1 goes is chosen by GRAPPLEX_LPT1: a
// parallel or USB printer device, a plain file (appended to), or
// "|program args..." (a spooler started without a shell, fed when the job
// ends). Unset: "|lp" when lp is installed, else a port with nothing
// connected (time-out).
#pragma once
#include <cstdint>

constexpr uint8_t PrinterNotBusy = 0x80;
constexpr uint8_t PrinterAck = 0x40;
constexpr uint8_t PrinterOutOfPaper = 0x20;
constexpr uint8_t PrinterSelected = 0x10;
constexpr uint8_t PrinterIoError = 0x08;
constexpr uint8_t PrinterTimeOut = 0x01;

uint8_t PrinterStatus();
// Send one byte; returns the status after the attempt.
uint8_t PrinterWrite(uint8_t byte);
// The end of a print job: a spooler gets its bytes now.
void PrinterEndJob();
// Map a Linux LPGETSTATUS register to the BIOS status byte.
uint8_t ParallelStatusToBios(int lpStatus);
uint8_t UsbStatusToBios(int lpStatus);
