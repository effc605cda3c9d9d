// Fuzz target: "ID.GX1" of any content, loaded and shown in the roster
// window. The first bytes are the keys pressed there (Up, Down, Space,
// Enter, Esc, F1, Y, N), up to the first byte 0xFF; the rest is the file,
// which its codec gives back byte for byte.
#include <cstddef>
#include <cstdint>
#include <string>

#include "database/data_files.h"
#include "database/roster.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzStart();
    size_t keys = 0;
    while (keys < size && keys < 64 && data[keys] != 0xFF) ++keys;
    for (size_t i = 0; i < keys; ++i) FuzzQueueRosterKey(data[i]);
    size_t fileAt = keys < size ? keys + 1 : size;
    const std::string bytes(reinterpret_cast<const char*>(data) + fileAt, size - fileAt);
    RosterFile decoded;
    DecodeRosterFile(bytes, decoded);
    if (EncodeRosterFile(decoded) != bytes || decoded.Records.size() > RosterMax) __builtin_trap();
    FuzzWriteFile("ID.GX1", bytes);
    FuzzRun([] {
        LoadRoster();
        if (RosterCount > RosterMax) __builtin_trap();
        for (int i = 1; i <= RosterCount; ++i) {
            std::string name = WrestlerFileName(Roster[i].IdNumber.Text());
            if (name.find('/') != std::string::npos) __builtin_trap();
            (void)FindRosterEntry(Roster[i].IdNumber.Text());
            (void)RosterLine(i);
        }
        ShowRoster("   ");
    });
    FreeRoster();
    return 0;
}
