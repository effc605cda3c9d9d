// Fuzz target: a help file of any content, browsed with keys taken from the
// input. The first byte chooses the page to start on, the next bytes the
// keys; the rest is the file. The viewer must never read or write outside its
// records, and it must leave the window stack as it found it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "forms/help_file.h"
#include "fuzz_support.h"
#include "platform/headless.h"
#include "screen/windows.h"

namespace {
void QueueHelpKey(uint8_t byte) {
    static const uint8_t scans[] = {72, 80, 75, 77, 73, 81, 71, 79};  // arrows, pages, Home, End
    switch (byte % 12) {
        case 8: HeadlessQueueKey(13, 0); break;  // Enter
        case 9: HeadlessQueueKey(8, 0); break;   // Backspace
        case 10: HeadlessQueueKey(27, 0); break; // Esc
        case 11: HeadlessQueueText("x"); break;
        default: HeadlessQueueExtended(scans[byte % 12]); break;
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 5) return 0;
    FuzzStart();
    int page = data[0];
    for (size_t i = 1; i < 5; ++i) QueueHelpKey(data[i]);
    for (int i = 0; i < 8; ++i) HeadlessQueueKey(27, 0);  // leave every level
    FuzzWriteFile("DAROVOV.SOS", std::string(reinterpret_cast<const char*>(data + 5), size - 5));
    HelpFileName = "Darovov.SOS";
    FuzzRun([&] {
        int before = CurrentWindow;
        HelpPageNo = page;
        ShowHelp();
        if (CurrentWindow != before) __builtin_trap();
    });
    CloseHelpFile();
    return 0;
}
