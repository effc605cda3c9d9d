// Helpers for tests that drive the system through the headless backend.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/backend.h"
#include "platform/exit_steps.h"
#include "platform/headless.h"
#include "screen/keyboard.h"

// A clean headless platform: HeadlessReset, then StartPlatform(Headless).
void StartHeadless();

// Every test of this fixture starts on a clean headless platform and, when it
// asked for a TempDir, goes back to the directory it started in afterwards.
struct HeadlessTest : ::testing::Test {
    void SetUp() override;
    void TearDown() override;
};

// Screen memory, 1-based screen coordinates; texts are the raw cp437 bytes.
std::string ScreenText(int x, int y, int len);
std::string ScreenRow(int y);  // all 80 characters
uint8_t AttrAt(int x, int y);
uint8_t CharAt(int x, int y);
// Every shown row, numbered, for failure messages.
std::string ScreenDump();
// Whether a shown row holds text.
bool ScreenShows(const std::string& text);

// Keys appended to the headless queue. The key values and scan codes are
// those of screen/keyboard.h (KeyEnter = 13, KeyEsc = 27, ScanF1, ScanDown, ...);
// the Press helpers queue one such key.
void Keys(const std::string& chars);  // ordinary characters
void Key(uint8_t scan);               // an extended key: Key(ScanDown)
// A key sequence in which a 0 followed by a scan code is an extended key:
// KeyStream(std::string("a\0P", 3)) queues "a" then Down.
void KeyStream(const std::string& keys);
void KeyF(int n);                     // F1..F10
void PressEnter();
void PressEsc();
void PressBackspace();
void PressTab();

// How an operation under test ended: Halted with Code when it called Halt;
// Message says what went wrong otherwise ("waited for a key with none queued"
// when it ran out of keys, with the screen row of the cursor), empty when the
// body simply returned.
struct HaltResult {
    bool Halted = false;
    int Code = 0;
    std::string Message;
};
HaltResult RunUntilHalt(std::function<void()> body);
// Run body until it waits for a key that is not queued, so that the screen
// shows what the user sees while it waits; a test failure when body returns
// or halts instead.
void UntilKeysRunOut(const std::function<void()>& body);

// What a check run in a child process returned (-1 when it did not exit
// normally); the child may give up root or mount a file system of its own
// without touching the test's. A check that cannot be made here returns
// CannotTry.
constexpr int CannotTry = 99;
int InChild(const std::function<int()>& check);
// In the child of InChild: a mount namespace of its own with an empty tmpfs
// on dir (mount flags and options as given); false when that cannot be had.
bool MountTmpfs(const std::string& dir, const char* options, unsigned long flags = 0);

// A fresh empty directory that becomes the current directory; the directory
// the test started in comes back at HeadlessTest's TearDown (or at
// LeaveTempDir). Returns its path with a trailing "/".
std::string TempDir();
// A whole file as bytes (empty when missing), and a file written from bytes.
std::string ReadFile(const std::string& name);
void WriteFile(const std::string& name, const std::string& bytes);
void LeaveTempDir();

// While it lives, no file of the process can grow beyond bytes: a write past
// that fails (EFBIG, the DOS code 101) as it does on a full disk.
struct FileSizeLimit {
    explicit FileSizeLimit(uint64_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    uint64_t Saved[2];
    void (*SavedHandler)(int);
};
