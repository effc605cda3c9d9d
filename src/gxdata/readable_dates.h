// Dates as people read them, from the exports' "YYYY-MM-DD".
#pragma once
#include <string>

// "Fri Dec 4, 2026"; "" when the text is no valid date.
std::string ReadableDate(const std::string& iso);
// "Dec 4"; "" when the text is no valid date.
std::string ShortDate(const std::string& iso);
