// The module file: a shared object loaded from the program's directory.
#pragma once
#include <string>

// Load the module file name from the directory of the running program.
bool LoadModuleFile(const std::string& name);
// An operation of the loaded module file; nullptr when absent.
void* ModuleOperation(const char* symbol);
// The directory of the running program, with a trailing "/".
std::string ProgramDirectory();
