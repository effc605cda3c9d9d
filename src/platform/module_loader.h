// The module file: a shared object loaded from the program's directory.
#pragma once
#include <string>

// Load the module file name from the directory of the running program.
bool LoadModuleFile(const std::string& name);
// An operation of the loaded module file; nullptr when absent.
void* ModuleOperation(const char* symbol);
// The directory of the running program, with a trailing "/".
std::string ProgramDirectory();
// An operation of another module (the shared object path, loaded and kept);
// nullptr when it cannot be loaded or does not hold the operation.
void* OwnModuleOperation(const std::string& path, const char* symbol);
