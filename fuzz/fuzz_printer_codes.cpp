// Fuzz target: PRT.FDF of any content, read at start-up into the six printer
// control strings; a file shorter than 48 bytes is reported and written anew
// for the generic printer.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "reports/output.h"
#include "reports/printer_codes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzStart();
    FuzzWriteFile(PrinterFileName, std::string(reinterpret_cast<const char*>(data), size));
    FuzzQueueKeys(" ");  // the message of a damaged file
    FuzzRun([] {
        LoadPrinterCodes();
        const PrinterCodeSet& codes = ReportCodes();
        for (const std::string* code : {&codes.TitleOn, &codes.TitleOff, &codes.BoldOn, &codes.BoldOff,
                                        &codes.NormalPrint, &codes.SmallPrint})
            if (code->size() > static_cast<size_t>(PrinterCodeLength)) __builtin_trap();
        // A short file was written anew; a longer one is read for its first 48 bytes.
        if (FuzzReadFile(PrinterFileName).size() < static_cast<size_t>(PrinterFileSize)) __builtin_trap();
    });
    return 0;
}
