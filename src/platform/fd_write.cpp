// The write loop.
#include "platform/fd_write.h"

#include <unistd.h>

#include <cerrno>

ssize_t WriteAvailable(int fd, const char* bytes, size_t count) {
    size_t done = 0;
    while (done < count) {
        ssize_t n = write(fd, bytes + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        // A write of 0 bytes also ends as an error, since repeating it might never finish; bytes
        // already written go unreported.
        if (n <= 0) return -1;
        done += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

bool WriteAll(int fd, const char* bytes, size_t count) {
    // A partial count, such as 4 of 10, gives false just as -1 does.
    return WriteAvailable(fd, bytes, count) == static_cast<ssize_t>(count);
}
