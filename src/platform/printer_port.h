// The printer port LPT1 as the BIOS printer service sees it.
//
// Status byte: bit 7 not busy, 6 acknowledge, 5 out of paper, 4 selected,
// 3 I/O error, 0 time-out. Where LPT1 goes is chosen by GRAPPLEX_LPT1: a
// parallel or USB printer device, a plain file (appended to), or
// "|program args..." (a spooler started without a shell, fed when the job
// ends), or a PDF destination: "pdf:DIR" (each job a new PDF file in DIR) or
// "pdf:|program args..." (each job's PDF fed to the program; printer_pdf.h).
// Unset: "|lp" when lp is installed, else a port with nothing
// connected (time-out).
#pragma once
#include <cstdint>
#include <string>

constexpr uint8_t PrinterNotBusy = 0x80;
constexpr uint8_t PrinterAck = 0x40;
constexpr uint8_t PrinterOutOfPaper = 0x20;
constexpr uint8_t PrinterSelected = 0x10;
constexpr uint8_t PrinterIoError = 0x08;
constexpr uint8_t PrinterTimeOut = 0x01;

uint8_t PrinterStatus();
// Send one byte; returns the status after the attempt.
uint8_t PrinterWrite(uint8_t byte);
// The end of a print job: a spooler gets its bytes now. False when the job
// did not reach its destination (the spooler could not be started or failed,
// the PDF could not be made or written).
bool PrinterEndJob();
// The title of the print job being written: its report, and its wrestler
// when it is one wrestler's ("Match Histories Tyler Brennan"). A PDF
// destination names the job's file after it and titles the PDF with it;
// without one, after the job's first printed line. It holds until the job
// ends.
void PrinterJobTitle(const std::string& title);
// A spooler gets this long to take a job and end (30 s); one that neither
// reads its input nor ends is then ended, and the job has failed.
constexpr int SpoolerTimeLimitMs = 30000;
// Another limit (a test's), or the usual one again for 0.
void SetSpoolerTimeLimitMs(int ms);
// Whether the last job given to a spooler failed because the time ran out.
bool PrinterJobTimedOut();
// Map a Linux LPGETSTATUS register to the BIOS status byte.
uint8_t ParallelStatusToBios(int lpStatus);
uint8_t UsbStatusToBios(int lpStatus);

// Where LPT1 goes, in the form of GRAPPLEX_LPT1 ("/dev/lp0", "REPORT.TXT",
// "|lp -d QUEUE"); empty goes back to the usual choice (the headless capture
// under the headless backend, else GRAPPLEX_LPT1 or its default). An open
// device or file is closed and an unsent spooler job dropped.
void PrinterPortUse(const std::string& target);

// A port with nothing connected (no lp, or a device that cannot be opened)
// reads busy with time-out, so the printer channel's error box comes up as for
// a printer that is switched off. A spooler reads selected and not busy while
// its program can be found, an I/O error (not busy) when it cannot; a job the
// spooler fails is lost without a status (its stdout and stderr go to
// /dev/null so that nothing reaches the screen).
constexpr uint8_t PrinterNothingConnected = PrinterTimeOut;
