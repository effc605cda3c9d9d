// A text as one word of a shell command line.
#pragma once
#include <string>

// The text in single quotes, each single quote of it written '\'' : the
// shell reads it back as the text itself, whatever it holds.
inline std::string ShellQuoted(const std::string& text) {
    std::string q = "'";
    for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}
