// Writing all of a buffer to a descriptor (the terminal, a spooler's pipe):
// the one write loop of the platform layer. Async-signal-safe.
#pragma once
#include <cstddef>

// False when the descriptor stopped taking bytes (an error other than EINTR).
bool WriteAll(int fd, const char* bytes, size_t count);
