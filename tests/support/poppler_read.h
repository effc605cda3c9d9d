// A PDF as poppler reads it, for the tests of every PDF the system writes:
// its text, its fonts and pages, and whatever poppler's tools complained
// about. A PDF that opens cleanly leaves their standard error empty.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "shell_quote.h"

struct PopplerRead {
    bool Ran = false;         // pdftotext read it (exit 0, some output)
    std::string Text;         // pdftotext -layout of the pages read
    int Pages = 0;            // pdfinfo's page count
    std::string Complaints;   // the standard error of pdftotext, pdftoppm, pdffonts and pdfinfo
    std::vector<std::string> FontNames;  // pdffonts: the fonts' names (subset prefix dropped)
    bool FontsEmbedded = false;          // every font listed is embedded, and there is one
};

namespace poppler_detail {

// Runs a shell command; its standard output, its standard error appended to
// errors; false when it did not exit 0.
inline bool Run(const std::string& command, std::string& out, std::string& errors) {
    char errName[] = "/tmp/poppler-stderr-XXXXXX";
    int fd = mkstemp(errName);
    if (fd < 0) return false;
    close(fd);
    out.clear();
    int status = -1;
    if (FILE* p = popen((command + " 2>" + errName).c_str(), "r")) {
        char buffer[65536];
        size_t got;
        while ((got = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, got);
        status = pclose(p);
    }
    std::ifstream err(errName, std::ios::binary);
    errors.append(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    std::remove(errName);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace poppler_detail

// Reads the PDF at path with pdftotext, pdftoppm (rendered, the picture
// thrown away), pdffonts and pdfinfo; lastPage 0 reads to the end.
inline PopplerRead ReadPdfWithPoppler(const std::string& path, int firstPage = 1, int lastPage = 0) {
    using poppler_detail::Run;
    PopplerRead r;
    std::string range = " -f " + std::to_string(firstPage) + (lastPage > 0 ? " -l " + std::to_string(lastPage) : "");
    std::string out;
    r.Ran = Run("pdftotext -layout" + range + " " + ShellQuoted(path) + " -", r.Text, r.Complaints) && !r.Text.empty();
    Run("pdftoppm -r 24 -gray" + range + " " + ShellQuoted(path) + " >/dev/null", out, r.Complaints);
    Run("pdffonts" + range + " " + ShellQuoted(path), out, r.Complaints);
    std::istringstream fonts(out);
    std::string line;
    int row = 0;
    r.FontsEmbedded = true;
    while (std::getline(fonts, line))
        if (++row > 2 && !line.empty()) {
            std::istringstream words(line);
            std::vector<std::string> w{std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
            // name type... encoding emb sub uni object ID
            if (w.size() < 7) continue;
            std::string name = w[0];
            if (name.size() > 7 && name[6] == '+') name = name.substr(7);
            r.FontNames.push_back(name);
            if (w[w.size() - 5] != "yes") r.FontsEmbedded = false;
        }
    if (r.FontNames.empty()) r.FontsEmbedded = false;
    Run("pdfinfo " + ShellQuoted(path), out, r.Complaints);
    size_t at = out.find("\nPages:");
    if (out.rfind("Pages:", 0) == 0) at = 0;
    if (at != std::string::npos) r.Pages = std::atoi(out.c_str() + out.find(':', at) + 1);
    return r;
}

// A text's lines with their runs of blanks made one blank, blank lines and
// form feeds dropped.
inline std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::string words;
        std::istringstream w(line);
        std::string word;
        while (w >> word) words += (words.empty() ? "" : " ") + word;
        if (!words.empty()) lines.push_back(words);
    }
    return lines;
}
