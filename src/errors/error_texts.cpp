// The one table of error texts and each screen's differences from it.
#include "errors/error_texts.h"

#include "platform/dos_files.h"

namespace {

struct CodeText {
    int Code;
    const char* Text;  // nullptr: the screen shows no text for the code
};

constexpr CodeText ErrorTexts[] = {
    {DosInvalidFunction, "Invalid function number"},
    {DosFileNotFound, "File not found"},
    {DosPathNotFound, "Path not found"},
    {DosTooManyOpenFiles, "Too many open files"},
    {DosAccessDenied, "File access denied"},
    {DosInvalidHandle, "Invalid file handle"},
    {DosNotEnoughMemory, "Not enough memory"},
    {10, "Invalid environment"},
    {11, "Invalid format"},
    {12, "Invalid file access code"},
    {15, "Invalid drive number"},
    {16, "Cannot remove current directory"},
    {17, "Cannot rename across drives"},
    {DosNoMoreFiles, "No more files"},
    {DosReadFault, "Disk read error"},
    {DosWriteFault, "Disk write error"},
    {DosFileNotAssigned, "File not assigned"},
    {DosFileNotOpen, "File not open"},
    {104, "File not open for input"},
    {105, "File not open for output"},
    {106, "Invalid numeric format"},
    {DosWriteProtected, "Disk is write-protected"},
    {151, "Unknown unit"},
    {DosDriveNotReady, "Drive not ready"},
    {153, "Unknown command"},
    {154, "CRC error in data"},
    {155, "Bad drive request structure length"},
    {156, "Disk seek error"},
    {157, "Unknown media type"},
    {158, "Sector not found"},
    {159, "Printer out of paper"},
    {160, "Device write fault"},
    {161, "Device read fault"},
    {162, "Hardware failure"},
    {201, "Range-check error"},
};

// The prompt knows the codes a file operation gives, not the program's own.
constexpr CodeText PromptDifferences[] = {
    {DosInvalidFunction, nullptr}, {DosTooManyOpenFiles, nullptr}, {12, nullptr}, {15, nullptr},
    {16, nullptr},                 {17, nullptr},                  {201, nullptr},
};
// The database's stop names no memory, environment, format or search faults.
constexpr CodeText FatalStopDifferences[] = {
    {DosNotEnoughMemory, nullptr}, {10, nullptr}, {11, nullptr}, {DosNoMoreFiles, nullptr},
};
// The crash screen: the database's texts, a missing path read as a missing file.
constexpr CodeText CrashDifferences[] = {
    {DosNotEnoughMemory, nullptr}, {10, nullptr}, {11, nullptr}, {DosNoMoreFiles, nullptr},
    {DosPathNotFound, "File not found"},
};

template <size_t N>
const CodeText* Find(const CodeText (&table)[N], int code) {
    for (const CodeText& entry : table)
        if (entry.Code == code) return &entry;
    return nullptr;
}

const CodeText* Difference(int code, ErrorTextScreen screen) {
    switch (screen) {
        case ErrorTextScreen::AbortRetryPrompt: return Find(PromptDifferences, code);
        case ErrorTextScreen::FatalFileStop: return Find(FatalStopDifferences, code);
        case ErrorTextScreen::CrashScreen: return Find(CrashDifferences, code);
    }
    return nullptr;
}

}  // namespace

std::string ErrorCodeText(int code, ErrorTextScreen screen) {
    const CodeText* entry = Difference(code, screen);
    if (!entry) entry = Find(ErrorTexts, code);
    return entry && entry->Text ? entry->Text : "";
}
