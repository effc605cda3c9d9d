// Fuzz target: "SETUP.GX1" of any content, loaded, applied, read through its
// accessors and saved back; every byte past the four run-time values must
// survive the save. Its codec gives back the file byte for byte.
#include <cstddef>
#include <cstdint>
#include <string>

#include "database/setup_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzStart();
    SetupLoaded = false;
    std::string file(reinterpret_cast<const char*>(data), size);
    SetupFile decoded;
    DecodeSetupFile(file, decoded);
    if (EncodeSetupFile(decoded) != file) __builtin_trap();
    FuzzWriteFile("SETUP.GX1", file);
    FuzzRun([&] {
        ApplySetup();
        std::string school = GetSchoolName(), backup = GetBackupDirectory();
        if (school.size() > SchoolNameMax || backup.size() > BackupDirectoryMax) __builtin_trap();
        SaveSetup();
        // The run-time values went back where they came from: the file is its
        // first 1024 bytes, zero-filled to 1024.
        std::string expected = file.substr(0, SetupSize);
        expected.resize(SetupSize, '\0');
        if (FuzzReadFile("SETUP.GX1") != expected) __builtin_trap();
    });
    return 0;
}
