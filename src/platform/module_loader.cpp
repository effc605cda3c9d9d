// The module file: a shared object loaded from the program's directory.
#include "platform/module_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <vector>

namespace {
// Finds shared objects with dlopen and hands out their operations by name. The one loaded by
// LoadModuleFile is held in Module, where ModuleOperation looks; OwnModuleOperation works apart
// from it.
void* Module = nullptr;
}  // namespace

std::string ProgramDirectory() {
    std::vector<char> buffer(4096);
    ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0) return "./";
    // readlink ends its result with no zero byte, so the length it returned bounds the path.
    std::string path(buffer.data(), static_cast<size_t>(length));
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

// Loading again replaces the module loaded before.
bool LoadModuleFile(const std::string& name) {
    void* loaded = dlopen((ProgramDirectory() + name).c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!loaded) return false;
    // The old module is closed only once the new one is open, so a failed load leaves the old one
    // in use.
    if (Module && Module != loaded) dlclose(Module);
    Module = loaded;
    return true;
}

void* OwnModuleOperation(const std::string& path, const char* symbol) {
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    return module ? dlsym(module, symbol) : nullptr;
}

void* ModuleOperation(const char* symbol) {
    if (!Module || !symbol) return nullptr;
    return dlsym(Module, symbol);
}
