// The printer channel: text to LPT1 with the "PRINTER ERROR" box.
#pragma once
#include <cstdint>
#include <string>

extern bool PrintAborted;
extern bool PrinterFailed;

void PrintChar(uint8_t ch);
void PrinterErrorBox();

// PrinterDevice: a text output device with a 128-byte buffer.
void OpenPrinterDevice();   // clears PrintAborted
void PrinterDeviceWrite(const std::string& text);  // one write statement
void PrinterDeviceWriteLine(const std::string& text);  // text + CR LF
void ClosePrinterDevice();  // flush, then LF CR, then EndPrintJob

// The end of a print job; a job the spooler or the PDF destination did not
// take is said in a box and leaves PrinterFailed set.
void EndPrintJob();
