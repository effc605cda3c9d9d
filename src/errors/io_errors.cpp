// Guarded file operations with the "(A)bort, (R)etry?" prompt.
#include "errors/io_errors.h"

#include "errors/error_texts.h"
#include "platform/key_input.h"
#include "platform/screen_memory.h"
#include "screen/keyboard.h"
#include "screen/windows.h"

// Runs file operations and, when one fails, asks the user whether to give up or try again. The
// Checked functions hand their operation to Guarded, which stores its code in LastIoError, calls
// AskAbortRetry and repeats the operation while RetryRequested comes back true. With
// IoPromptEnabled off, a failure goes straight back to the caller. FileExists and FileSizeOf work
// outside that loop and never ask.
uint16_t LastIoError = 0;
bool RetryRequested = false;
bool IoPromptEnabled = true;
bool FileSizeReportsError = false;

namespace {

// A block is written only while more than this much more space is free.
constexpr int64_t DiskReserve = 8192;
constexpr size_t MaxPromptLength = 80;
constexpr uint8_t PromptAttr = 0x70;  // black on light grey

// One guarded operation: repeat the action while the user answers R.
template <typename Action>
int Guarded(Action action) {
    for (;;) {
        LastIoError = static_cast<uint16_t>(action());
        if (IoPromptEnabled && LastIoError != 0) {
            AskAbortRetry();
            // RetryRequested counts only right after a question: when nothing was asked it still
            // holds the previous answer.
            if (RetryRequested) continue;
        }
        // The caller gets the low byte, while LastIoError keeps the whole 16-bit code.
        return LastIoError & 0xFF;
    }
}

void DiscardTypedKeys() {
    while (BiosKeyWaiting()) BiosReadKey();
}

// Wait for a plain A or R, either case.
uint8_t ReadAbortOrRetry() {
    for (;;) {
        ReadKeyEx();
        uint8_t key = KeyChar >= 'a' && KeyChar <= 'z' ? static_cast<uint8_t>(KeyChar - 32) : KeyChar;
        // Ins has scan code 82, the number of 'R', so an extended key is turned away whatever its
        // value.
        if (!ExtendedKey && (key == 'A' || key == 'R')) return key;
    }
}

std::string PromptText() {
    // Built from LastIoError, so the code must be stored before the question is asked.
    std::string text = "Error " + std::to_string(LastIoError) + ", " + IoErrorText(LastIoError) +
                       ":  (A)bort, (R)etry? ";
    return text.size() > MaxPromptLength ? text.substr(0, MaxPromptLength) : text;
}

// The caller's attribute comes back when the box closes.
void AskInWindow(const std::string& text) {
    uint8_t saved = TextAttr;
    TextAttr = PromptAttr;
    // Half the text's length widens the box on both sides: 44 characters give h = 22 and columns
    // 14 to 66.
    int h = static_cast<int>(text.size() + 1) / 2;
    OpenFramedWindow(36 - h, 10, 44 + h, 12, FrameSingle);
    GotoXY(4, 2);
    WriteText(text);
    RetryRequested = ReadAbortOrRetry() == 'R';
    CloseWindow();
    TextAttr = saved;
}

void AskOnScreen(const std::string& text) {
    WriteLineEnd();
    WriteText(text);
    uint8_t key = ReadAbortOrRetry();
    WriteChar(key);
    RetryRequested = key == 'R';
}

const std::string& PathOf(const DosFile& file) { return file.Path.empty() ? file.Name : file.Path; }

int BlockRead(DosFile& file, void* buffer, size_t count) {
    if (!DosIsOpen(file)) return DosFileNotOpen;
    uint64_t size = DosFileSize(file), pos = DosFilePos(file);
    // Testing pos > size first keeps the unsigned subtraction from wrapping. With size 1000, pos
    // 900 and count 128 only 100 are left: the position moves to the end, the buffer stays
    // untouched and the result is a read fault.
    if (pos > size || size - pos < count) {
        DosSeek(file, size);
        return DosReadFault;
    }
    size_t done = 0;
    int result = DosBlockRead(file, buffer, count, &done);
    if (result == 0 && done < count) return DosReadFault;
    return result;
}

int BlockWrite(DosFile& file, const void* buffer, size_t count) {
    if (!DosIsOpen(file)) return DosFileNotOpen;
    int64_t free = DosDiskFree(PathOf(file));
    // A negative figure is refused before the cast could turn it into a huge one. For a count of
    // 512, exactly 8704 free is still too little and 8705 is enough.
    if (free < 0 || static_cast<uint64_t>(free) <= count + DiskReserve) return DosWriteFault;
    return DosBlockWrite(file, buffer, count);
}

}  // namespace

std::string IoErrorText(int code) {
    std::string text = ErrorCodeText(code, ErrorTextScreen::AbortRetryPrompt);
    // Codes that the prompt's table blanks out, such as 15, end up here as well as unknown ones.
    return text.empty() ? "Disk error" : text;
}

void AskAbortRetry() {
    // Keys typed ahead are dropped first, or an old A or R would answer a question the user has
    // not yet seen.
    DiscardTypedKeys();
    std::string text = PromptText();
    if (CurrentWindow > 0)
        AskInWindow(text);
    else
        AskOnScreen(text);
}

int CheckedReset(DosFile& file, const std::string& name, uint32_t recSize) {
    return Guarded([&] { return DosReset(file, name, recSize, false); });
}

int CheckedResetRW(DosFile& file, const std::string& name, uint32_t recSize) {
    return Guarded([&] { return DosReset(file, name, recSize, true); });
}

int CheckedRewrite(DosFile& file, const std::string& name, uint32_t recSize) {
    return Guarded([&] { return DosRewrite(file, name, recSize); });
}

int CheckedAppend(DosFile& file, const std::string& name) {
    return Guarded([&] { return DosAppend(file, name); });
}

int CheckedClose(DosFile& file) {
    return Guarded([&] { return DosClose(file); });
}

int CheckedErase(const std::string& name) {
    return Guarded([&] { return DosErase(name); });
}

int CheckedBlockRead(DosFile& file, void* buffer, size_t count) {
    return Guarded([&] { return BlockRead(file, buffer, count); });
}

int CheckedBlockWrite(DosFile& file, const void* buffer, size_t count) {
    return Guarded([&] { return BlockWrite(file, buffer, count); });
}

bool FileExists(const std::string& name) {
    if (name == "." || name == "..") return false;
    DosSearch search;
    bool found = DosFindFirst(name, DosAttrAny, search) == 0;
    return found;
}

uint32_t FileSizeOf(const std::string& name) {
    DosSearch search;
    int result = DosFindFirst(name, DosAttrAny, search);
    // A failed search and an empty file both give 0; only the result code tells them apart.
    uint32_t size = result == 0 ? search.Size : 0;
    if (FileSizeReportsError) LastIoError = static_cast<uint16_t>(result);
    return size;
}
