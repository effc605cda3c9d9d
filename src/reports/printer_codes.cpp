// The printer control strings of PRT.FDF.
#include "reports/printer_codes.h"

#include "database/data_files.h"
#include "errors/io_errors.h"
#include "platform/clock.h"
#include "platform/dos_files.h"
#include "screen/prompts.h"

// Turns the 48 bytes of PRT.FDF into the control strings reports send, and falls back to empty
// strings when the file cannot be read. LoadPrinterCodes fills this shared set, either from the
// decoded bytes or with an empty set after writing a generic file.
PrinterCodeSet PrinterCodes;

namespace {

// Read the 48 bytes of PRT.FDF; false when the file is missing, unreadable or
// short (after the DOS-error prompt of the guarded operations).
bool ReadPrinterFile(uint8_t (&bytes)[PrinterFileSize]) {
    DosFile file;
    if (CheckedReset(file, PrinterFileName, 1) != 0) return false;
    bool ok = CheckedBlockRead(file, bytes, PrinterFileSize) == 0;
    CheckedClose(file);
    return ok;
}

}  // namespace

int WriteGenericPrinterFile() {
    uint8_t bytes[PrinterFileSize];
    for (uint8_t& b : bytes) b = PrinterCodeEmpty;
    return SafeReplaceFile(PrinterFileName, "PRT.XXX", bytes, sizeof bytes);
}

void LoadPrinterCodes() {
    uint8_t bytes[PrinterFileSize];
    if (ReadPrinterFile(bytes)) {
        PrinterCodes = DecodePrinterCodes(bytes);
        return;
    }
    PressAnyKey("PRT.FDF corrupted, setting to generic printer...");
    Delay(1500);
    WriteGenericPrinterFile();  // a failure here leaves the codes empty all the same
    PrinterCodes = PrinterCodeSet{};
}
