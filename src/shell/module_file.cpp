// Loading the module file DAROVOV.OVR.
#include "shell/module_file.h"

#include "platform/exit_steps.h"
#include "platform/module_loader.h"
#include "platform/screen_memory.h"

const ModuleOperations* Module = nullptr;

namespace {
const ModuleOperations* PresetOperations = nullptr;

// A file that does not load and a file without the entry both give nullptr, which LoadOverlays
// turns into the fatal error.
const ModuleOperations* OpenModuleFile() {
    if (!LoadModuleFile(ModuleFileName)) return nullptr;
    using Entry = const ModuleOperations* (*)();
    auto entry = reinterpret_cast<Entry>(ModuleOperation(ModuleEntryName));
    return entry ? entry() : nullptr;
}
}  // namespace

// Module is set here as well, so the operations can be called without LoadOverlays having run;
// nullptr clears both.
void UseModuleOperations(const ModuleOperations* ops) {
    PresetOperations = ops;
    Module = ops;
}

void LoadOverlays() {
    Module = PresetOperations ? PresetOperations : OpenModuleFile();
    if (!Module) {
        WriteText("FATAL ERROR: Cannot load overlays");
        WriteLineEnd();
        Halt(0);
    }
    WriteText("Doubling overlay buffer...");
}
