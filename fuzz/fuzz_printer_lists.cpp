// Fuzz target: the printer lists PRT.VDF and PRT.MDF of any content (the
// input up to its first byte 0xFF is PRT.VDF, the rest PRT.MDF), read, and a
// printer chosen from them on the Printer Selections menus with the keys
// Enter, Enter: PRT.FDF then holds 48 bytes of the model chosen, or is as it
// was.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "platform/headless.h"
#include "reports/printer_codes.h"
#include "reports/printer_selections.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzStart();
    const std::string input(reinterpret_cast<const char*>(data), size);
    size_t split = input.find('\xFF');
    FuzzWriteFile(MakerListName, input.substr(0, split));
    FuzzWriteFile(ModelListName, split == std::string::npos ? "" : input.substr(split + 1));
    FuzzWriteFile(PrinterFileName, std::string(PrinterFileSize, '\xFE'));
    FuzzRun([] {
        PrinterLists lists;
        if (!ReadPrinterLists(lists)) return;
        for (const PrinterMaker& maker : lists.Makers) {
            if (maker.Key.size() > static_cast<size_t>(PrinterKeyLength) ||
                maker.Name.size() > static_cast<size_t>(PrinterNameLength))
                __builtin_trap();
            for (const PrinterModel* model : MakerModels(lists, maker.Key))
                if (model->Maker != maker.Key || model->Name.size() > static_cast<size_t>(PrinterNameLength))
                    __builtin_trap();
        }
    });
    FuzzStart();
    for (int i = 0; i < 2; ++i) HeadlessQueueKey(13, 0);
    for (int i = 0; i < 4; ++i) HeadlessQueueKey(27, 0);
    FuzzQueueKeys("    ");  // messages
    FuzzRun([] { PrinterSelections(); });
    if (FuzzReadFile(PrinterFileName).size() != static_cast<size_t>(PrinterFileSize)) __builtin_trap();
    return 0;
}
