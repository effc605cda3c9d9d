// A fixture for the shell's tests: a clean headless platform and system state
// in a fresh directory, with the module file's operations linked in directly.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "support/test_support.h"

struct ShellTest : HeadlessTest {
    void SetUp() override;
    void TearDown() override;
    std::string Dir;
};

// The screen utilities and the window toolkit started as DAROVOV starts them
// when it has no parameters.
void StartToolkitAsTheProgram();

// A fresh set of data files (INITIAL's) in the current directory.
void WriteDataFiles();
// The setup file with a palette number and options (season 24).
void WriteSetupFile(uint8_t palette, uint8_t options);

// DAROVOV with these parameters, until it halts or waits for a key with none queued.
HaltResult RunProgram(const std::vector<std::string>& args = {});

std::vector<uint8_t> ReadFileBytes(const std::string& name);
void WriteFileBytes(const std::string& name, const std::vector<uint8_t>& bytes);
bool FileThere(const std::string& name);

// The attribute byte every cell of the text at (x, y) has, or -1 when they differ.
int TextAttrAt(int x, int y, int len);
