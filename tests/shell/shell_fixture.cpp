/*
 * Puts the program into a known state for a test, runs it in process and reads back the files and
 * screen cells it leaves. SetUp resets the globals before it links in the module operations, and
 * TearDown undoes what a test may have switched. A test writes its data files first, may then
 * replace the setup file, queues its keys and calls RunProgram, which can be repeated in the same
 * directory.
 */
#include "shell_fixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "database/match_records.h"
#include "database/roster.h"
#include "database/setup_file.h"
#include "errors/io_errors.h"
#include "initial/initial_files.h"
#include "screen/palettes.h"
#include "screen/windows.h"
#include "shell/darovov.h"
#include "shell/module_file.h"
#include "support/system_state.h"

void ShellTest::SetUp() {
    HeadlessTest::SetUp();
    ResetReportsState();
    Dir = TempDir();
    UseModuleOperations(GrapplexModuleOperations());
}

void ShellTest::TearDown() {
    UseModuleOperations(nullptr);
    FreeRoster();
    FreeMatchTable();
    SetupLoaded = false;
    IoPromptEnabled = true;
    HeadlessTest::TearDown();
}

void StartToolkitAsTheProgram() {
    char name[] = "DAROVOV.EXE";
    char* argv[] = {name, nullptr};
    InitScreen(1, argv);
    InitWindows();
}

void WriteDataFiles() {
    // With the prompt off, a file error here cannot stop to wait for a key. The caller's own
    // setting is put back afterwards, as a test may have turned it off.
    bool prompt = IoPromptEnabled;
    IoPromptEnabled = false;
    WriteInitialFiles();
    IoPromptEnabled = prompt;
}

void WriteSetupFile(uint8_t palette, uint8_t options) {
    std::vector<uint8_t> setup(1024, 0);
    setup[1] = 24;
    setup[3] = options;
    setup[14] = palette;
    WriteFileBytes("SETUP.GX1", setup);
}

HaltResult RunProgram(const std::vector<std::string>& args) {
    std::vector<std::string> words{"DAROVOV.EXE"};
    words.insert(words.end(), args.begin(), args.end());
    // The pointers lead into the strings of words, so words must not change until the run is over.
    // The closing null is not counted: {"M", "A"} gives a count of 3.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    SetupLoaded = false;
    return RunUntilHalt([&] { RunDarovov(static_cast<int>(words.size()), argv.data()); });
}

std::vector<uint8_t> ReadFileBytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    // A file that cannot be opened gives an empty vector, just like an empty file; FileThere tells
    // the two apart.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool FileThere(const std::string& name) { return std::filesystem::exists(name); }

int TextAttrAt(int x, int y, int len) {
    int attr = AttrAt(x, y);
    for (int i = 1; i < len; ++i)
        if (AttrAt(x + i, y) != attr) return -1;
    return attr;
}
