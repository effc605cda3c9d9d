// Fuzz target: a help file of any content read by the field help reader of a
// form (F1 in the form editor). The first byte chooses the field under the
// cursor, the next four the keys; the rest is the file. The reader must never
// read or write outside its records, and it must leave the window stack as it
// found it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "forms/form_fields.h"
#include "forms/help_file.h"
#include "forms/help_reader.h"
#include "fuzz_support.h"
#include "platform/headless.h"
#include "screen/windows.h"

namespace {

// A form page of five fields with their help pages, as the Options form has.
std::vector<FieldDef> Fields() {
    std::vector<FieldDef> fields = {
        {1, "Your School Name", 25, FieldTypes::Text, 30, 1, 1, 48, 0},
        {2, "Use 43/50 Line Display", 3, FieldTypes::YesNo, 3, 1, 2, 47, 0},
        {3, "Beep on Errors", 3, FieldTypes::YesNo, 4, 1, 3, 46, 0},
        {4, "Use Monochrome Display", 3, FieldTypes::YesNo, 0, 1, 4, 45, 0},
        {5, "Backup Directory", 57, FieldTypes::FilePath, 40, 1, 5, 1, 0},
    };
    fields.resize(fields.size() + 2);
    return fields;
}

void QueueReaderKey(uint8_t byte) {
    static const uint8_t scans[] = {72, 80, 75, 77, 73, 81};  // arrows, pages
    switch (byte % 9) {
        case 6: HeadlessQueueKey(13, 0); break;  // Enter
        case 7: HeadlessQueueKey(8, 0); break;   // Backspace
        case 8: HeadlessQueueKey(27, 0); break;  // Esc
        default: HeadlessQueueExtended(scans[byte % 9]); break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 5) return 0;
    FuzzStart();
    static std::vector<FieldDef> fields = Fields();
    FieldTable = fields.data();
    FieldCount = 5;
    CurrentPage = 1;
    ScreenStart = 1;
    FieldOffset = data[0] % 5;
    for (size_t i = 1; i < 5; ++i) QueueReaderKey(data[i]);
    for (int i = 0; i < 8; ++i) HeadlessQueueKey(27, 0);  // leave every level
    FuzzWriteFile("DAROVOV.SOS", std::string(reinterpret_cast<const char*>(data + 5), size - 5));
    HelpFileName = "Darovov.SOS";
    FuzzRun([] {
        int before = CurrentWindow;
        ShowFieldHelp(fields.data(), 0);
        if (CurrentWindow != before) __builtin_trap();
    });
    CloseHelpFile();
    return 0;
}
