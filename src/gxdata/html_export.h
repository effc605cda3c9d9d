// GXDATA EXPORT HTML: one season of the team as a small static site that any
// web host, a school's site or a USB stick can serve, and that opens from
// file:// as well:
//
//   index.html     the school and season, the team's standings (each
//                  wrestler with his weight), the dual meets with their
//                  team scores, the other meets
//   d-DATE-SCHOOL.html  one page per dual meet: its bouts weight by weight
//   w-ID.html      one page per wrestler, named by his ID number: his season
//                  and career records, every match of the season and a chart
//                  of the season
//   records.html   the year-to-date and lifetime record books
//   style.css      the one stylesheet, with its print rules
//
// The pages hold no script and load nothing but style.css; every text of the
// team's files goes through HtmlText. They are written from the team model
// (gxdata/team_model.h), read by field.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "gxdata/html_chart.h"
#include "gxdata/html_parts.h"
#include "gxdata/team_model.h"

// The name of a wrestler's page: "w-" and his ID number, every character but
// a letter, a digit or "-" written as "_" and its two hex digits ("w-12.html",
// "w-_26B.html" for "&B").
std::string WrestlerPageName(std::string_view idNumber);

// True for a season label such as "26-27": two years, one after the other.
bool IsSeasonLabel(std::string_view label);

struct HtmlFile {
    std::string Name;   // "index.html", "w-12.html", ...
    std::string Bytes;
};

// The site of one season (its label) of the team, style.css first.
std::vector<HtmlFile> HtmlSite(const TeamModel& team, const std::string& season);

// What an export found and wrote.
struct HtmlSummary {
    std::string Season;
    std::vector<std::string> Warnings;  // files of the team that could not be read
    size_t Wrestlers = 0;
    size_t Matches = 0;  // of the season
    size_t Pages = 0;    // files written, the stylesheet among them
};

// Read the team of the current directory and write the site of season (""
// for the team's current season) into dir, made when missing; each file
// through a temporary file put in place when complete, only a plain file
// replaced. A team file that is there but cannot be read, or a name in dir
// that is not a plain file, stops it before anything is written. Returns ""
// or what went wrong; summary (when given) receives the warnings and what
// was written.
std::string ExportHtml(const std::string& dir, const std::string& season, HtmlSummary* summary = nullptr);
