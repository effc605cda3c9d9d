// What the database fuzz targets share: a headless platform in a scratch
// directory, files written and read back, keys, and a run that survives the
// program's own stops.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

// Reset the headless platform, the windows and the palette; the first call
// also makes a scratch directory the current directory.
void FuzzStart();
void FuzzWriteFile(const std::string& name, const std::string& bytes);
std::string FuzzReadFile(const std::string& name);
void FuzzQueueKeys(const std::string& chars);
// One key of the roster window chosen by a byte.
void FuzzQueueRosterKey(uint8_t byte);
// Run body; a Halt or a wait for a key that is not queued ends it.
void FuzzRun(const std::function<void()>& body);
// Files of an input placed in dir: each a name (up to a byte 0; cut to 12
// characters, "/" dropped) and its bytes (up to a byte 0xFF), at most limit
// input bytes in all.
void FuzzPlaceFiles(const std::string& dir, const std::string& input, size_t limit);
// The regular files of dir with their bytes, by name.
std::map<std::string, std::string> FuzzContents(const std::string& dir);
