// The tests' seam into the file services.
#include "platform/file_test_seam.h"

namespace {

FileTestSeam Seam;

}  // namespace

void SetFileTestSeam(const FileTestSeam& seam) { Seam = seam; }

int64_t SeamDiskFree() { return Seam.DiskFree ? Seam.DiskFree() : -1; }

void FileStepDone() {
    if (Seam.StepDone) Seam.StepDone();
}
