// The help compiler: turns the readable help text into the help file.
//
//   help_compiler SOURCE OUTPUT
//
// The source is plain ASCII text:
//   # ...                  a comment line
//   @topic N Title         a topic that starts at help page N
//   @page                  the topic goes on on a new page here
//   @require N N ...       these pages must start topics
//   @single N N ...        these topics must fit on one page
//   anything else          a text line of the current topic (at most 40
//                          characters, link groups "[text|N]" included)
// A topic's text runs on to further pages by itself, 13 lines to a page.
// Line 1 and line 2 of every page hold the topic's title, lines 3 to 15 its
// text; the previous-page word of a page is the number of the page before it
// in the topic and its continuation word the number of the page after it (0
// when there is none). Pages no topic uses are written empty.
//
// Every fault of the source (a line too long, a page used twice, a link to
// a page that starts no topic, ...) is reported with its line number and the
// file is not written.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "forms/help_file.h"

namespace {

const int BodyLinesPerPage = HelpPageLines - 2;

struct SourceLine {
    int Number;
    std::string Text;
};

struct Topic {
    int FirstPage = 0;
    std::string Title;
    int Line = 0;
    std::vector<std::vector<SourceLine>> Pages;  // body lines of each page
};

struct Compiler {
    std::string SourceName;
    std::vector<Topic> Topics;
    std::set<int> Required, Single;
    std::vector<int> RequiredLines, SingleLines;
    int Errors = 0;

    void Fail(int line, const std::string& text) {
        std::cerr << SourceName << ":" << line << ": " << text << "\n";
        ++Errors;
    }
};

std::string TrimRight(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.pop_back();
    return text;
}

bool ParseNumber(const std::string& text, int& n) {
    if (text.empty() || text.size() > 5) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    n = std::stoi(text);
    return true;
}

void ReadNumbers(Compiler& c, std::istringstream& in, int line, std::set<int>& into) {
    std::string word;
    while (in >> word) {
        int n = 0;
        if (!ParseNumber(word, n) || n < 1 || n > HelpMaxPages)
            c.Fail(line, "not a page number: " + word);
        else
            into.insert(n);
    }
}

void EndPage(Topic& t) {
    if (t.Pages.empty()) return;
    auto& page = t.Pages.back();
    while (!page.empty() && page.back().Text.empty()) page.pop_back();
}

void AddLine(Compiler& c, Topic& t, const SourceLine& line) {
    if (t.Pages.empty()) t.Pages.emplace_back();
    if (t.Pages.back().size() == static_cast<size_t>(BodyLinesPerPage)) {
        if (line.Text.empty()) return;  // a blank line at a page break is not carried over
        t.Pages.emplace_back();
    }
    if (t.Pages.back().empty() && line.Text.empty() && t.Pages.size() > 1) return;
    t.Pages.back().push_back(line);
    (void)c;
}

void CheckText(Compiler& c, const SourceLine& line) {
    for (unsigned char ch : line.Text)
        if (ch < 32 || ch > 126) {
            c.Fail(line.Number, "only printable ASCII characters may stand in a help line");
            return;
        }
    if (line.Text.size() > static_cast<size_t>(HelpLineWidth))
        c.Fail(line.Number, "line longer than 40 characters (" + std::to_string(line.Text.size()) + ")");
}

bool Parse(Compiler& c, std::istream& in) {
    std::string raw;
    int number = 0;
    Topic* topic = nullptr;
    while (std::getline(in, raw)) {
        ++number;
        std::string text = TrimRight(raw);
        if (!text.empty() && text[0] == '#') continue;
        if (!text.empty() && text[0] == '@') {
            std::istringstream words(text);
            std::string directive;
            words >> directive;
            if (directive == "@topic") {
                if (topic) EndPage(*topic);
                std::string pageWord;
                words >> pageWord;
                Topic t;
                t.Line = number;
                if (!ParseNumber(pageWord, t.FirstPage) || t.FirstPage < 1 || t.FirstPage > HelpMaxPages)
                    c.Fail(number, "@topic needs a page number from 1 to " + std::to_string(HelpMaxPages));
                std::getline(words, t.Title);
                size_t start = t.Title.find_first_not_of(' ');
                t.Title = start == std::string::npos ? "" : t.Title.substr(start);
                if (t.Title.empty()) c.Fail(number, "@topic needs a title");
                CheckText(c, SourceLine{number, t.Title});
                c.Topics.push_back(t);
                topic = &c.Topics.back();
            } else if (directive == "@page") {
                if (!topic)
                    c.Fail(number, "@page outside a topic");
                else {
                    EndPage(*topic);
                    topic->Pages.emplace_back();
                }
            } else if (directive == "@require") {
                ReadNumbers(c, words, number, c.Required);
            } else if (directive == "@single") {
                ReadNumbers(c, words, number, c.Single);
            } else {
                c.Fail(number, "unknown directive " + directive);
            }
            continue;
        }
        if (!topic) {
            if (!text.empty()) c.Fail(number, "text before the first @topic");
            continue;
        }
        SourceLine line{number, text};
        CheckText(c, line);
        AddLine(c, *topic, line);
    }
    if (topic) EndPage(*topic);
    return c.Errors == 0;
}

// The pages each topic occupies, checked against each other.
std::map<int, const Topic*> PlacePages(Compiler& c) {
    std::map<int, const Topic*> owner;
    for (Topic& t : c.Topics) {
        while (t.Pages.size() > 1 && t.Pages.back().empty()) t.Pages.pop_back();
        if (t.Pages.empty()) t.Pages.emplace_back();
        if (t.Pages.front().empty()) c.Fail(t.Line, "topic \"" + t.Title + "\" has no text");
        for (size_t k = 0; k < t.Pages.size(); ++k) {
            int page = t.FirstPage + static_cast<int>(k);
            if (page > HelpMaxPages) {
                c.Fail(t.Line, "topic \"" + t.Title + "\" runs beyond page " + std::to_string(HelpMaxPages));
                break;
            }
            auto [it, fresh] = owner.emplace(page, &t);
            if (!fresh)
                c.Fail(t.Line, "page " + std::to_string(page) + " of \"" + t.Title + "\" is already used by \"" +
                                   it->second->Title + "\"");
        }
    }
    return owner;
}

void CheckLinks(Compiler& c, const std::set<int>& topicStarts) {
    for (const Topic& t : c.Topics)
        for (const auto& page : t.Pages) {
            int links = 0;
            for (const SourceLine& line : page) {
                const std::string& s = line.Text;
                for (size_t open = s.find('['); open != std::string::npos; open = s.find('[', open + 1)) {
                    size_t bar = s.find('|', open + 1);
                    size_t close = bar == std::string::npos ? std::string::npos : s.find(']', bar + 1);
                    size_t nextOpen = s.find('[', open + 1);
                    if (close == std::string::npos || (nextOpen != std::string::npos && nextOpen < close)) {
                        c.Fail(line.Number, "a \"[\" that does not start a link group [text|page]");
                        break;
                    }
                    std::string text = s.substr(open + 1, bar - open - 1);
                    int target = 0;
                    if (text.empty() || text.size() > static_cast<size_t>(HelpLinkTextLength))
                        c.Fail(line.Number, "link text must have 1 to 20 characters");
                    if (!ParseNumber(s.substr(bar + 1, close - bar - 1), target))
                        c.Fail(line.Number, "link target is not a page number");
                    else if (!topicStarts.count(target))
                        c.Fail(line.Number, "link to page " + std::to_string(target) + ", which starts no topic");
                    ++links;
                    open = close;
                }
            }
            if (links > HelpMaxLinks && !page.empty())
                c.Fail(page.front().Number, "more than 30 links on one page");
        }
}

void CheckDirectives(Compiler& c, const std::set<int>& topicStarts) {
    for (int page : c.Required)
        if (!topicStarts.count(page)) c.Fail(0, "no topic starts at the required page " + std::to_string(page));
    for (const Topic& t : c.Topics)
        if (c.Single.count(t.FirstPage) && t.Pages.size() != 1)
            c.Fail(t.Line, "topic \"" + t.Title + "\" must fit on one page");
}

// The help file's layout comes from the header alone; the compiler links no
// part of the system.
void PutLine(HelpPageRecord& record, int line, const std::string& text) {
    HelpText& t = record.Lines[line - 1];
    size_t n = std::min(text.size(), static_cast<size_t>(HelpLineWidth));
    std::memcpy(t.Chars, text.data(), n);
    t.Length = static_cast<uint8_t>(n);
}

HelpPageRecord MakePage(const Topic& t, size_t k) {
    HelpPageRecord record;
    std::memset(&record, 0, sizeof record);
    PutLine(record, 1, t.Title);
    PutLine(record, 2, t.Title);
    int line = 3;
    for (const SourceLine& s : t.Pages[k]) PutLine(record, line++, s.Text);
    int page = t.FirstPage + static_cast<int>(k);
    record.PreviousPage = static_cast<uint16_t>(k > 0 ? page - 1 : 0);
    record.Continues = static_cast<uint16_t>(k + 1 < t.Pages.size() ? page + 1 : 0);
    return record;
}

bool Write(const std::map<int, const Topic*>& owner, const std::string& name) {
    int pages = owner.empty() ? 0 : owner.rbegin()->first;
    std::vector<HelpPageRecord> records(static_cast<size_t>(pages));
    for (auto& r : records) std::memset(&r, 0, sizeof r);
    for (auto [page, topic] : owner)
        records[static_cast<size_t>(page - 1)] = MakePage(*topic, static_cast<size_t>(page - topic->FirstPage));
    HelpFile file;
    file.Pages = records;
    std::string bytes = EncodeHelpFile(file);
    std::string temp = name + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::cerr << "cannot write " << temp << "\n";
            return false;
        }
    }
    if (std::rename(temp.c_str(), name.c_str()) != 0) {
        std::cerr << "cannot replace " << name << "\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: help_compiler SOURCE OUTPUT\n";
        return 2;
    }
    Compiler c;
    c.SourceName = argv[1];
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    Parse(c, in);
    std::map<int, const Topic*> owner = PlacePages(c);
    std::set<int> starts;
    for (const Topic& t : c.Topics) starts.insert(t.FirstPage);
    CheckLinks(c, starts);
    CheckDirectives(c, starts);
    if (c.Errors > 0) {
        std::cerr << c.Errors << " fault(s); " << argv[2] << " not written\n";
        return 1;
    }
    return Write(owner, argv[2]) ? 0 : 1;
}
