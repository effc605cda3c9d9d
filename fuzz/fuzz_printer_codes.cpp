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
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // The codes written back by the codec read as the same codes.
    PrinterCodeSet decoded, again;
    if (DecodePrinterFile(bytes, decoded) != FileProblem::PartialRecord &&
        (DecodePrinterFile(EncodePrinterFile(decoded), again) != FileProblem::None || again.TitleOn != decoded.TitleOn ||
         again.SmallPrint != decoded.SmallPrint || again.BoldOff != decoded.BoldOff))
        __builtin_trap();
    FuzzWriteFile(PrinterFileName, bytes);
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
