// What the end-to-end tests share: the distribution directory the build
// assembled, scratch directories for a team and whole files.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "pty_harness.h"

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
