// The small writers the pages of the team's site share.
#include "gxdata/html_site.h"

#include <algorithm>

#include "gxdata/html_parts.h"
#include "gxdata/readable_dates.h"
#include "reports/meets.h"

namespace html {

// Turns the fields of the site's model into pieces of HTML: links to wrestlers, date cells and
// cells that tell how a match ended. DecidedText puts the words together and DecidedCell cuts them
// into spans. The writers append to the caller's string and keep no state of their own.
std::string_view SchoolName(const Site& site) {
    return site.School.empty() ? std::string_view("Our team") : std::string_view(site.School);
}

std::string RecordText(const Record& r) { return WonLostText(r.Wins, r.Losses, r.Draws); }

void WrestlerLink(std::string& out, const WrestlerPage& w) {
    Put(out, "<a href=\"");
    PutText(out, w.File);
    Put(out, "\">");
    PutText(out, w.Name.empty() ? std::string_view("(no name)") : w.Name);
    Put(out, "</a>");
}

std::string DecidedText(const MatchLine& m) {
    std::string text(m.Decision);
    uint8_t code = m.Code;
    // Four decisions never show a score. No decision or a technical fall shows one only if either
    // side has points; others show even 0-0.
    bool score = code != DecisionFall && code != DecisionForfeit && code != DecisionDefault && code != DecisionDisq &&
                 ((code != DecisionNone && code != DecisionTechFall) || m.Scored != 0 || m.Allowed != 0);
    if (score) text += (text.empty() ? "" : " ") + std::to_string(m.Scored) + "-" + std::to_string(m.Allowed);
    bool timed = code == DecisionFall || code == DecisionTechFall;
    // After a score the time follows a comma, otherwise a space: Fall 1:05.
    if (timed && !m.FallTime.empty()) text += (score ? ", " : " ") + std::string(m.FallTime);
    return text;
}

void DecidedCell(std::string& out, const char* cls, const MatchLine& m) {
    std::string text = DecidedText(m);
    size_t name = text.compare(0, m.Decision.size(), m.Decision) == 0 ? m.Decision.size() : 0;
    Put(out, "<td class=\"");
    Put(out, cls);
    Put(out, "\">");
    for (size_t at = 0; at < text.size();) {
        // The first span takes the whole name, spaces included; later ones end at the next space.
        // For Major 12-3 the spans are Major and 12-3, and a line can break only between them.
        size_t end = at == 0 && name > 0 ? name : std::min(text.find(' ', at), text.size());
        if (at > 0) Put(out, " ");
        Put(out, "<span class=\"nw\">");
        PutText(out, std::string_view(text).substr(at, end - at));
        Put(out, "</span>");
        at = end + 1;
    }
    Put(out, "</td>");
}

const char* NoScoreMark(uint8_t decision) {
    switch (decision) {
        case DecisionFall: return "F";
        case DecisionTechFall: return "TF";
        case DecisionForfeit: return "FF";
        case DecisionDefault: return "DF";
        case DecisionDisq: return "DQ";
    }
    return "";
}

void DateCell(std::string& out, const char* cls, std::string_view iso) {
    std::string shown = ReadableDate(std::string(iso));
    Put(out, "<td class=\"");
    Put(out, cls);
    Put(out, "\">");
    // A date that ReadableDate gives no text for is shown as stored, without a time element.
    if (shown.empty()) {
        PutText(out, iso);
    } else {
        Put(out, "<time datetime=\"");
        PutText(out, iso);
        Put(out, "\">");
        PutText(out, shown);
        Put(out, "</time>");
    }
    Put(out, "</td>");
}

}  // namespace html
