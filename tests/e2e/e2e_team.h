// What the end-to-end tests share: the distribution directory the build
// assembled, scratch directories for a team and whole files.
#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "pty_harness.h"
#include "../support/shell_quote.h"

#ifndef GX_DIST_DIR
#error "GX_DIST_DIR names the distribution directory"
#endif

inline const std::string Dist = GX_DIST_DIR;

// A whole file as bytes ("" when missing), and a file written from bytes.
inline std::string ReadFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
inline void WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A fresh directory under the temporary directory, named prefix-XXXXXX, that
// goes with everything in it when the object goes.
struct ScratchDir {
    std::string Path;
    explicit ScratchDir(const std::string& prefix) {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (!mkdtemp(name.data())) std::abort();
        Path = name.data();
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    std::string operator/(const std::string& file) const { return Path + "/" + file; }
    // A file of the directory as bytes ("" when missing).
    std::string Bytes(const std::string& file) const { return ReadFile(*this / file); }
};

// What a command run through the shell gave: its exit code (-1 when it did
// not exit), its standard output and its standard error.
struct Ran {
    int Code = -1;
    std::string Out, Err;
};

// A command run in dir through the shell with no input, its output and
// error kept (the error passes through dir/.stderr, removed after).
inline Ran Shell(const std::string& dir, const std::string& command) {
    Ran r;
    std::string errFile = dir + "/.stderr";
    std::string full = "cd '" + dir + "' && { " + command + "; } 2>'" + errFile + "' </dev/null";
    if (FILE* p = popen(full.c_str(), "r")) {
        char buffer[65536];
        size_t got;
        while ((got = fread(buffer, 1, sizeof buffer, p)) > 0) r.Out.append(buffer, got);
        int status = pclose(p);
        r.Code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    r.Err = ReadFile(errFile);
    std::filesystem::remove(errFile);
    return r;
}

// The distribution's GXDATA run in team with the arguments args (shell words).
inline Ran Gxdata(const ScratchDir& team, const std::string& args) {
    return Shell(team.Path, "'" + Dist + "/GXDATA.EXE' " + args);
}

// A counted string of a team file: the length byte, the text, zeros to width.
inline std::string Counted(const std::string& text, size_t width) {
    std::string field(width + 1, '\0');
    field[0] = static_cast<char>(text.size());
    field.replace(1, text.size(), text);
    return field;
}

// A roster entry as ID.GX1 holds it: 32 bytes, the number and the name as
// counted strings of 4 and 25 characters, then the active flag.
inline std::string RosterEntryBytes(const std::string& number, const std::string& name, bool active = true) {
    return Counted(number, 4) + Counted(name, 25) + std::string(1, active ? '\1' : '\0');
}

// A program started on a pseudo-terminal of rows rows in dir, without
// NO_COLOR and ESCDELAY in its environment.
inline bool StartIn(PtySession& s, const std::string& dir, const std::string& program,
                    const std::vector<std::string>& args = {}, int rows = 25) {
    PtyOptions options;
    options.Program = program;
    options.Args = args;
    options.Directory = dir;
    options.Unset = {"NO_COLOR", "ESCDELAY"};
    options.Rows = rows;
    return PtyStart(s, options);
}

// The distribution's fresh data files and help file copied into dir,
// SETUP.GX1 left out unless withSetup.
inline void CopyFreshTeam(const std::string& dir, bool withSetup = true) {
    for (const char* file : {"SETUP.GX1", "YTD.GX1", "LIFE.GX1", "ID.GX1", "PRT.FDF", "DAROVOV.SOS"}) {
        if (!withSetup && std::string(file) == "SETUP.GX1") continue;
        std::filesystem::copy_file(Dist + "/" + file, dir + "/" + file);
    }
}

// DAROVOV's banner passed with a key; the main menu is up when its footer is.
inline bool ToMainMenu(PtySession& s) {
    if (!PtyWaitForText(s, "school wrestling")) return false;
    PtySend(s, " ");
    return PtyWaitForText(s, "Enter  Esc=Exit  F1=Help");
}

// From a screen of the Database menu (showing screenText) to the end: Esc
// from the screen, the Database menu and the main menu, then the key of the
// closing screen; true when the program ended with exit code 0.
inline bool LeaveFromDatabaseScreen(PtySession& s, const std::string& screenText) {
    PtySend(s, "\x1b");
    if (!PtyWaitFor(s, [&] { return !PtyScreenHas(s, screenText); })) return false;
    PtySend(s, "\x1b");
    if (!PtyWaitFor(s, [&] { return !PtyScreenHas(s, "DATABASE"); })) return false;
    PtySend(s, "\x1b");
    if (!PtyWaitForText(s, "Press any key...")) return false;
    PtySend(s, "x");
    return PtyWaitForExit(s) && PtyExitCode(s) == 0;
}

// The distribution's DAROVOV started in dir, its LPT1 going to printer (""
// leaves the program's own), and taken past its banner to the main menu.
inline bool StartDarovovAtMenu(PtySession& s, const std::string& dir, const std::string& printer = "") {
    PtyOptions options;
    options.Program = Dist + "/DAROVOV.EXE";
    options.Directory = dir;
    options.Unset = {"NO_COLOR", "ESCDELAY"};
    if (!printer.empty()) options.Env = {{"GRAPPLEX_LPT1", printer}};
    return PtyStart(s, options) && ToMainMenu(s);
}

// The Enters from the data sheet's Takedowns S to its result grid: the 14
// moves fields of the sheet, and two more for each row of 4- and 5-point
// near falls it shows (a season of newer scoring rules). Called once a
// school has been typed: the sheet then stands whole on the screen.
inline int EntersToResultGrid(PtySession& s) {
    PtyWaitFor(s, [&] { return PtyCellsText(s, 11, 9, 1) != " "; });
    int n = 14;
    for (const char* row : {"NearFall-4", "NearFall-5"})
        if (PtyScreenHas(s, row)) n += 2;
    return n;
}
