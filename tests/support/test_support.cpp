// Helpers for tests that drive the system through the headless backend.
#include "test_support.h"

#include <signal.h>
#include <sys/resource.h>

#include <fstream>
#include <iterator>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/screen_memory.h"

namespace {

// Puts a test on a headless platform, feeds it keys, reads the screen back and gives it throwaway
// directories, child processes and file limits. Queued keys are consumed by the code under test;
// when they run out, an exception ends the wait, and the run helpers turn it into a result.
// StartDir and MadeDirs are shared by TempDir and LeaveTempDir, which the fixture calls at the end
// of each test.
std::string StartDir;                // where the test was before TempDir
std::vector<std::string> MadeDirs;   // removed when the test leaves them

}  // namespace

void StartHeadless() {
    HeadlessReset();
    StartHeadlessPlatform();
}

void HeadlessTest::SetUp() { StartHeadless(); }

void HeadlessTest::TearDown() {
    LeaveTempDir();
    StopPlatform();
}

std::string ScreenText(int x, int y, int len) {
    std::string text;
    if (y < 1 || y > MaxScreenRows) return text;
    // Columns off the screen are skipped, not padded: x = -1 with len 4 gives only columns 1 and
    // 2.
    for (int i = 0; i < len && x + i <= ScreenCols; ++i) {
        if (x + i >= 1) text.push_back(static_cast<char>(ScreenCell(x + i, y).Char));
    }
    return text;
}

std::string ScreenRow(int y) { return ScreenText(1, y, ScreenCols); }
uint8_t AttrAt(int x, int y) { return ScreenCell(x, y).Attr; }
uint8_t CharAt(int x, int y) { return ScreenCell(x, y).Char; }

std::string ScreenDump() {
    std::string dump;
    for (int y = 1; y <= DisplayRows(); ++y) {
        char number[16];
        std::snprintf(number, sizeof number, "%2d|", y);
        dump += number;
        // Control codes become dots so that each row stays on one line; without the cast, bytes
        // from 128 up could be negative and become dots too.
        for (char ch : ScreenRow(y)) dump.push_back(static_cast<unsigned char>(ch) < 32 ? '.' : ch);
        dump += "|\n";
    }
    return dump;
}

bool ScreenShows(const std::string& text) {
    for (int y = 1; y <= DisplayRows(); ++y)
        if (ScreenRow(y).find(text) != std::string::npos) return true;
    return false;
}

void Keys(const std::string& chars) { HeadlessQueueText(chars); }
void Key(uint8_t scan) { HeadlessQueueExtended(scan); }
void KeyStream(const std::string& keys) {
    for (size_t i = 0; i < keys.size(); ++i) {
        // A 0 that ends the string has no scan code after it and is queued as an ordinary key.
        if (keys[i] == '\0' && i + 1 < keys.size()) {
            HeadlessQueueExtended(static_cast<uint8_t>(keys[++i]));
        } else {
            HeadlessQueueKey(static_cast<uint8_t>(keys[i]), 0);
        }
    }
}
void PressEnter() { HeadlessQueueKey(13, 0); }
void PressEsc() { HeadlessQueueKey(27, 0); }
void PressBackspace() { HeadlessQueueKey(8, 0); }
void PressTab() { HeadlessQueueKey(9, 0); }
void KeyF(int n) {
    if (n >= 1 && n <= 10) Key(static_cast<uint8_t>(ScanF1 + n - 1));
}

HaltResult RunUntilHalt(std::function<void()> body) {
    HaltResult result;
    try {
        body();
    } catch (const HaltSignal& halt) {
        result.Halted = true;
        result.Code = halt.Code;
    } catch (const HeadlessOutOfKeys&) {
        result.Message = "waited for a key with none queued; cursor row: " +
                         ScreenRow(CursorScreenY());
    }
    return result;
}

void UntilKeysRunOut(const std::function<void()>& body) {
    bool ranOut = false;
    try {
        body();
    } catch (const HeadlessOutOfKeys&) {
        ranOut = true;
    }
    EXPECT_TRUE(ranOut) << "did not wait for a key";
}

int InChild(const std::function<int()>& check) {
    pid_t child = fork();
    // _exit skips the exit handlers and stdio buffers the child inherited, so the parent's pending
    // output is not written twice. Only the exit status comes back: a gtest failure recorded in
    // the child is lost to the parent.
    if (child == 0) _exit(check());
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool MountTmpfs(const std::string& dir, const char* options, unsigned long flags) {
    // The mounts are made private first; otherwise the tmpfs could spread back to the namespace
    // the child came from.
    return unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount("tmpfs", dir.c_str(), "tmpfs", flags, options) == 0;
}

std::string TempDir() {
    namespace fs = std::filesystem;
    // Recorded on the first call only: a second TempDir in the same test already stands in the
    // first one's directory.
    if (StartDir.empty()) StartDir = fs::current_path().string();
    std::string pattern = (fs::temp_directory_path() / "grapplex-test-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    // mkdtemp needs a terminated, writable buffer, because it puts the chosen name over the X's.
    name.push_back('\0');
    if (!mkdtemp(name.data())) {
        ADD_FAILURE() << "cannot make a temporary directory";
        return StartDir + "/";
    }
    std::string dir = name.data();
    MadeDirs.push_back(dir);
    fs::current_path(dir);
    return dir + "/";
}

void LeaveTempDir() {
    namespace fs = std::filesystem;
    if (StartDir.empty()) return;
    std::error_code ignored;
    fs::current_path(StartDir, ignored);
    for (const std::string& dir : MadeDirs) {
        // A test may have taken its own rights to the directory away, which would stop the removal
        // of what is in it.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(dir, ignored);
    }
    MadeDirs.clear();
    StartDir.clear();
}

std::string ReadFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream out(name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

FileSizeLimit::FileSizeLimit(uint64_t bytes) {
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    Saved[0] = old.rlim_cur;
    Saved[1] = old.rlim_max;
    // The default action of SIGXFSZ ends the process; with it ignored, the write returns EFBIG
    // instead.
    SavedHandler = signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit changes. A lowered hard limit could not be raised again by an
    // unprivileged process, and the destructor could not restore it.
    rlimit limit{static_cast<rlim_t>(bytes), old.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
    rlimit old{static_cast<rlim_t>(Saved[0]), static_cast<rlim_t>(Saved[1])};
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, SavedHandler);
}
