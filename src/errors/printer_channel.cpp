// The printer channel: text to LPT1 with the "PRINTER ERROR" box.
#include "errors/printer_channel.h"

#include "platform/key_input.h"
#include "platform/printer_port.h"
#include "platform/screen_memory.h"
#include "screen/keyboard.h"
#include "screen/prompts.h"
#include "screen/windows.h"

// Characters go to the printer one at a time through PrintChar, which waits out a busy printer,
// repeats a character after a fault and stops when the user presses Esc. The device routines
// collect text in DeviceBuffer and pass it to PrintChar on a flush. Both paths share PrintAborted:
// once it is set PrintChar drops its characters, and OpenPrinterDevice clears it, so a job starts
// with that call and ends with ClosePrinterDevice.
bool PrintAborted = false;
bool PrinterFailed = false;

namespace {

constexpr uint8_t FaultBits = PrinterOutOfPaper | PrinterIoError | PrinterTimeOut;  // 0x29
constexpr int BusyPollLimit = 20000;
constexpr uint8_t ErrorBoxAttr = 0x47;  // light grey on red
constexpr size_t DeviceBufferSize = 128;

// PrinterDevice's output buffer.
std::string DeviceBuffer;

// Esc typed while printing gives up the report.
void CheckForEsc() {
    // Clearing the flag here loses no abort: the callers leave as soon as it is set and so arrive
    // with it false.
    PrintAborted = false;
    if (BiosKeyWaiting()) {
        ReadKeyEx();
        if (EscapePressed) PrintAborted = true;
    }
}

// Wait while the printer is busy; false when the user gave up meanwhile.
bool WaitUntilReady() {
    uint8_t status = PrinterStatus();
    int polls = 0;
    while ((status & PrinterNotBusy) == 0) {
        status = PrinterStatus();
        if (++polls >= BusyPollLimit) {
            PrinterErrorBox();
            if (PrintAborted) return false;
            // After a box closed without Esc the full count of polls starts again.
            polls = 0;
        }
        CheckForEsc();
        if (PrintAborted) return false;
    }
    return true;
}

void FlushDevice() {
    std::string pending;
    // The buffer is emptied before printing starts; after an abort PrintChar returns at once and
    // the rest of pending is dropped.
    pending.swap(DeviceBuffer);
    for (char c : pending) PrintChar(static_cast<uint8_t>(c));
}

void BufferChar(char c) {
    DeviceBuffer += c;
    if (DeviceBuffer.size() >= DeviceBufferSize) FlushDevice();
}

}  // namespace

void PrintChar(uint8_t ch) {
    if (PrintAborted) return;
    for (;;) {
        if (!WaitUntilReady()) return;
        bool printed = false;
        if (PrinterWrite(ch) & FaultBits) {
            PrinterErrorBox();
        } else {
            printed = true;
            PrinterFailed = false;
        }
        if (PrintAborted) return;
        CheckForEsc();
        // After a fault closed without Esc the loop sends the same ch again.
        if (printed || PrintAborted) return;
    }
}

void PrinterErrorBox() {
    uint8_t saved = TextAttr;
    TextAttr = ErrorBoxAttr;
    OpenDividedWindow(20, 9, 60, 17, FrameDoubleSingle);
    WriteCentred(2, "PRINTER ERROR");
    WriteCentred(5, "Please Check Printer!");
    const std::string enterKey = {static_cast<char>(17), static_cast<char>(188)};
    WriteCentred(WindowTable[CurrentWindow].Height - 1,
                 "Press " + enterKey + " when corrected   Esc-EXIT");
    Chime();
    ReadKeyEx();
    CloseWindow();
    TextAttr = saved;
    if (EscapePressed) {
        PrintAborted = true;
        PrinterFailed = true;
    }
}

void OpenPrinterDevice() {
    DeviceBuffer.clear();
    PrintAborted = false;
}

void PrinterDeviceWrite(const std::string& text) {
    for (char c : text) BufferChar(c);
    FlushDevice();
}

void PrinterDeviceWriteLine(const std::string& text) { PrinterDeviceWrite(text + "\r\n"); }

void ClosePrinterDevice() {
    FlushDevice();
    // Both do nothing after an abort, but EndPrintJob still runs and ends the job.
    PrintChar(10);
    PrintChar(13);
    EndPrintJob();
}

void EndPrintJob() {
    if (PrinterEndJob()) return;
    PrinterFailed = true;
    if (PrinterJobTimedOut())
        PressAnyKey("The printer program took too long and was stopped: nothing was printed");
    else
        PressAnyKey("The printer did not take the report: nothing was printed");
}
