// The tests' way into the file services: a free-space figure in place of the
// file system's, and a call after every step of the file work that changes a
// file (a create, a write, a flush, a close, a replace, an erase, a copy), so
// that a test can end the process there as a kill would. Set only by the
// test backend; a shipped program never sets it and the services then use
// the file system's own figures.
#pragma once
#include <cstdint>

struct FileTestSeam {
    int64_t (*DiskFree)() = nullptr;  // a figure, or -1 for the file system's own
    void (*StepDone)() = nullptr;
};

void SetFileTestSeam(const FileTestSeam& seam);
// The free bytes the seam gives, or -1.
int64_t SeamDiskFree();
// A step of the file work done.
void FileStepDone();
