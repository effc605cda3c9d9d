// Guarded file operations with the "(A)bort, (R)etry?" prompt.
#pragma once
#include <cstdint>
#include <string>
#include "platform/dos_files.h"

extern uint16_t LastIoError;
extern bool RetryRequested;
extern bool IoPromptEnabled;
// FileSizeOf also puts the search's result code into LastIoError (INSTALL
// sets it); false from program start.
extern bool FileSizeReportsError;

std::string IoErrorText(int code);
void AskAbortRetry();

int CheckedReset(DosFile& file, const std::string& name, uint32_t recSize);
int CheckedResetRW(DosFile& file, const std::string& name, uint32_t recSize);
int CheckedRewrite(DosFile& file, const std::string& name, uint32_t recSize);
int CheckedAppend(DosFile& file, const std::string& name);
int CheckedClose(DosFile& file);
int CheckedErase(const std::string& name);
int CheckedBlockRead(DosFile& file, void* buffer, size_t count);
int CheckedBlockWrite(DosFile& file, const void* buffer, size_t count);
bool FileExists(const std::string& name);
uint32_t FileSizeOf(const std::string& name);
