// Writing a buffer to a descriptor (the terminal, a printer, a file, a
// spooler's pipe): the one write loop of the platform layer.
// Async-signal-safe.
#pragma once
#include <cstddef>
#include <sys/types.h>

// Write until all is written or the descriptor takes no more for now
// (EAGAIN on a non-blocking one); the bytes written, -1 on an error.
ssize_t WriteAvailable(int fd, const char* bytes, size_t count);
// False when the descriptor stopped taking bytes.
bool WriteAll(int fd, const char* bytes, size_t count);
