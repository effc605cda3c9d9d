// The module file DAROVOV.OVR: the less-used operations of DAROVOV.
//
// The module file is a shared object in the program's directory. It exports
// one entry, GrapplexModuleOperations, which hands back the table of its
// operations; everything else it calls (the toolkit, the database) it finds
// in the program itself. The program loads it at start-up and calls its
// operations through the table; an operation whose entry is empty is not part
// of this build and its menu item returns at once.
#pragma once
#include <cstdint>
#include <string>

struct ModuleOperations {
    // "C" on the command line: write CONFIG.SYS, explain it, end the program.
    void (*WriteConfigSys)();
    // Main menu > About...: the "ABOUT THE..." menu and its three pages.
    void (*ShowAboutMenu)(const std::string& title, const std::string& subtitle,
                          const std::string& notice, const std::string& version);
    // The screen left behind when the program ends.
    void (*ShowExitScreen)(const std::string& title, const std::string& subtitle,
                           const std::string& notice, const std::string& version, uint8_t attr);
    // Database > Backup and Restore.
    void (*BackupAndRestore)();
    // Configuration > Printer Selections.
    void (*PrinterSelections)();
};

inline const char* const ModuleFileName = "DAROVOV.OVR";
inline const char* const ModuleEntryName = "GrapplexModuleOperations";

// The operations of the loaded module file; nullptr before it is loaded.
extern const ModuleOperations* Module;

// Start-up: load the module file from the program's directory. Without it:
// "FATAL ERROR: Cannot load overlays" and the end of the program (exit code
// 0). This platform has no expanded memory for the module cache, so the step
// then writes "Doubling overlay buffer...".
void LoadOverlays();

// For tests: the operations to use instead of a module file (LoadOverlays then
// takes them without looking for the file). nullptr forgets them.
void UseModuleOperations(const ModuleOperations* ops);

// The module file's entry (defined in the module file itself).
extern "C" const ModuleOperations* GrapplexModuleOperations();
