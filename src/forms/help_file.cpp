// The help file and the general help viewer.
#include "forms/help_file.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/dos_files.h"
#include "platform/screen_memory.h"
#include "screen/formatting.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/prompts.h"
#include "screen/windows.h"

// Opens, checks and reads a paged help file and runs the general viewer over it. One file can stay
// open between reads: OpenHelpFile fills the handle, name and page count, and a read under another
// name opens and closes a file of its own. ShowHelp opens the file, tries the start page, opens
// the window and hands over to BrowseHelp, which reads a page, finds its topic, draws it and waits
// for a key. ReadHelpPage reports through HelpPageNo and HelpError and closes the shared file on
// failure, so callers test HelpError afterwards.
std::string HelpFileName = "Help.SOS";
int HelpPageNo = 0;
bool HelpFileOpen = false;
int HelpError = 0;

namespace {

// The help file opened by OpenHelpFile, its name and its page count.
DosFile OpenFile;
// Kept as the caller gave it, not cut to HelpNameLength, because IsOpenFile compares it with names
// in that same form.
std::string OpenName;
int OpenPages = 0;

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Open a help file and check its header; the page count comes back.
bool OpenChecked(DosFile& file, const std::string& name, int& pages) {
    if (name.empty() || DosReset(file, name.substr(0, std::min<size_t>(name.size(), HelpNameLength)), 1, false) != 0)
        return false;
    HelpFileHeader header{};
    size_t got = 0;
    // A file cut short holds only its whole records.
    bool ok = DosBlockRead(file, &header, sizeof header, &got) == 0 && got == sizeof header &&
              DecodeHelpHeader(header, DosFileSize(file), pages) != FileProblem::FieldOutOfRange;
    if (!ok) DosClose(file);
    return ok;
}

// Read page n of an open file into record; a DOS code on failure (DosFileNotFound for a page the file does not have).
int ReadRecord(DosFile& file, int pages, int n, HelpPageRecord& record) {
    std::memset(&record, 0, sizeof record);
    if (n < 1 || n > pages) return DosFileNotFound;
    uint64_t at = sizeof(HelpFileHeader) + static_cast<uint64_t>(n - 1) * sizeof(HelpPageRecord);
    size_t got = 0;
    if (DosSeek(file, at) != 0 || DosBlockRead(file, &record, sizeof record, &got) != 0 || got != sizeof record) {
        std::memset(&record, 0, sizeof record);
        return DosReadFault;
    }
    ClampHelpPage(record);
    return 0;
}

bool IsOpenFile(const std::string& name) {
    return HelpFileOpen && DosIsOpen(OpenFile) && Lower(name) == Lower(OpenName);
}

// Read a page without saying anything about a failure.
int ReadQuietly(HelpPageRecord& record, int n, const std::string& name) {
    // A matching name reuses the shared file; another name costs an open and a close for this one
    // read. HelpPageNo and HelpError stay untouched and the shared file stays open, which lets
    // FindTopic probe neighbouring pages freely.
    if (IsOpenFile(name)) return ReadRecord(OpenFile, OpenPages, n, record);
    DosFile file;
    int pages = 0;
    if (!OpenChecked(file, name, pages)) {
        std::memset(&record, 0, sizeof record);
        return DosFileNotFound;
    }
    int result = ReadRecord(file, pages, n, record);
    DosClose(file);
    return result;
}

}  // namespace

std::string HelpLineText(const HelpPageRecord& page, int line) {
    if (line < 1 || line > HelpPageLines) return std::string();
    const HelpText& t = page.Lines[line - 1];
    // The length is bounded here too, because a record filled by other means has not passed
    // through ReadRecord.
    return std::string(t.Chars, std::min<size_t>(t.Length, HelpLineWidth));
}

void SetHelpLine(HelpPageRecord& page, int line, const std::string& text) {
    if (line < 1 || line > HelpPageLines) return;
    HelpText& t = page.Lines[line - 1];
    size_t n = std::min<size_t>(text.size(), HelpLineWidth);
    // The whole array is zeroed, so no part of a longer earlier line stays in the record.
    std::memset(t.Chars, 0, sizeof t.Chars);
    std::memcpy(t.Chars, text.data(), n);
    t.Length = static_cast<uint8_t>(n);
}

// With firstColumn 5, "See [Menu|12] now" comes back as "See Menu now" and gives a link with text
// "Menu", column 9 and target 12. The search then resumes behind the kept text.
std::string TakeHelpLinks(const std::string& line, int firstColumn, int row, HelpLink* links, int& linkCount) {
    std::string out = line;
    size_t from = 0;
    for (;;) {
        size_t open = out.find('[', from);
        if (open == std::string::npos) break;
        size_t bar = out.find('|', open + 1);
        size_t close = bar == std::string::npos ? std::string::npos : out.find(']', bar + 1);
        if (close == std::string::npos) break;  // not a link group: shown as it stands
        std::string text = out.substr(open + 1, bar - open - 1);
        int32_t target = StrToInt(TrimText(out.substr(bar + 1, close - bar - 1)));
        // When links is null or already holds 30 entries, the group is still taken out of the text
        // but not recorded.
        if (links && linkCount < HelpMaxLinks) {
            HelpLink& link = links[linkCount++];
            link.Column = static_cast<uint8_t>(firstColumn + static_cast<int>(open));
            link.Row = static_cast<uint8_t>(row);
            link.Text = text.substr(0, std::min<size_t>(text.size(), HelpLinkTextLength));
            // A target outside 0..65535 becomes 0, a page number that ReadRecord refuses.
            link.Target = static_cast<uint16_t>(target >= 0 && target <= 0xFFFF ? target : 0);
        }
        // The tail is erased first; taking out the bracket at open first would shift bar and close
        // by one.
        out.erase(bar, close - bar + 1);
        out.erase(open, 1);
        from = open + text.size();
    }
    return out;
}

void OpenHelpFile(const std::string& name) {
    // Closing first means that a failed open leaves no file open, no name and a page count of 0.
    CloseHelpFile();
    HelpFileOpen = OpenChecked(OpenFile, name, OpenPages);
    if (HelpFileOpen) OpenName = name;
}

void ReadHelpPage(HelpPageRecord& record, int pageNo, const std::string& name) {
    HelpPageNo = pageNo;
    int result = ReadQuietly(record, pageNo, name);
    HelpError = result;
    if (result == 0) return;
    // The shared file is given up even when just the page number was wrong. A caller that goes on
    // calls OpenHelpFile again, otherwise each later read opens the file anew.
    if (IsOpenFile(name)) CloseHelpFile();
    if (result == DosFileNotFound)
        PressAnyKey("Help page " + IntToText(pageNo) + " not found in " + name);
    else
        PressAnyKey("Error reading help file " + name);
}

// May be called with nothing open, as ShowHelp does after a failed open or read.
void CloseHelpFile() {
    if (DosIsOpen(OpenFile)) DosClose(OpenFile);
    HelpFileOpen = false;
    OpenPages = 0;
    OpenName.clear();
}

// ---- the viewer's pieces ---------------------------------------------------------

std::string HelpHeader(bool more, bool continued, int page, int total) {
    auto keep = [](std::string t) { return t.substr(0, std::min<size_t>(t.size(), HelpLineWidth)); };
    std::string line = "Help ";
    if (more) line = keep(line + "  (more " + std::string(1, '\x19') + ")");
    if (continued) line = keep(line + "  (continued)");
    // Spaces go in where "Page" begins, which pushes it to the right edge. "Help  Page 1 of 3" has
    // 17 characters and "Page" at index 6, so 23 spaces are inserted there to reach 40.
    size_t pageAt = line.size() + 1;
    line = keep(line + " Page " + IntToText(page) + " of " + IntToText(total));
    if (pageAt < line.size())
        while (line.size() < static_cast<size_t>(HelpLineWidth)) line.insert(pageAt, 1, ' ');
    return line;
}

int DrawHelpPage(const HelpPageRecord& page, const std::string& header, const std::string& title, HelpLink* links) {
    WriteAt(5, 2, PadRight(header, HelpLineWidth));
    int count = 0;
    for (int j = 2; j <= HelpPageLines; ++j) {
        std::string line = j == 2 ? title.substr(0, std::min<size_t>(title.size(), HelpLineWidth)) : HelpLineText(page, j);
        line = TakeHelpLinks(line, 5, j + 2, links, count);
        WriteAt(5, j + 2, PadRight(line, HelpLineWidth));
    }
    return count;
}

void DrawHelpKeys(const std::string& left, bool up, bool down) {
    const WindowSlot& w = WindowTable[CurrentWindow];
    int row = w.Height - 1;
    // The left part is width - 17 characters long and starts at column 5, so it ends just before
    // the paging keys at width - 12. Blanks of equal length wipe a key name that no longer
    // applies.
    WriteAt(5, row, PadRight(left, w.Width - 12 - 5));
    WriteAt(w.Width - 12, row, std::string(up ? "PgUp  " : "      ") + (down ? "PgDn" : "    "));
}

namespace {

// Paints over text DrawHelpPage has already written, then puts TextAttr back so that later writes
// keep the window's colours.
void DrawLink(const HelpLink& link, bool selected) {
    uint8_t saved = TextAttr;
    if (selected)
        TextAttr = NoticeAttr();
    else
        SetFieldColours(15, 3);
    WriteAt(link.Column, link.Row, link.Text);
    TextAttr = saved;
}

}  // namespace

void SelectHelpLink(HelpLink* links, int count, int& selected, bool backspaceEnds) {
    // Without links the caller still gets one key to act on, and selected keeps its value.
    if (count <= 0) {
        ReadKeyEx();
        return;
    }
    selected = std::clamp(selected, 0, count - 1);
    for (int i = 0; i < count; ++i) DrawLink(links[i], i == selected);
    for (;;) {
        DrawLink(links[selected], true);
        ReadKeyEx();
        // These keys take the highlight off the old link before selected changes; the top of the
        // loop then puts it on the new one.
        const bool moves = ExtendedKey ? (KeyCode == ScanHome || KeyCode == ScanEnd || KeyCode == ScanPgUp ||
                                          KeyCode == ScanPgDn || KeyCode == ScanUp || KeyCode == ScanDown ||
                                          KeyCode == ScanLeft || KeyCode == ScanRight)
                                       : (KeyCode == ' ' || (KeyCode >= '1' && KeyCode <= '9'));
        if (moves) DrawLink(links[selected], false);
        if (ExtendedKey) {
            switch (KeyCode) {
                case ScanHome: selected = 0; break;
                case ScanEnd: selected = count - 1; break;
                // The selection wraps: with 3 links, Up from index 0 goes to 2 and Down from 2
                // goes to 0.
                case ScanUp: case ScanLeft: selected = selected == 0 ? count - 1 : selected - 1; break;
                case ScanDown: case ScanRight: selected = selected == count - 1 ? 0 : selected + 1; break;
                case ScanPgUp: case ScanPgDn: case ScanF1: return;
                default: break;
            }
        } else if (KeyCode == ' ') {
            selected = selected == count - 1 ? 0 : selected + 1;
        } else if (KeyCode == KeyEsc || KeyCode == KeyEnter || (backspaceEnds && KeyCode == KeyBackspace)) {
            return;
        }
    }
}

namespace {

// The first page of the topic that holds page n, and the topic's page count.
void FindTopic(int n, const std::string& name, int& first, int& count) {
    // For a topic on pages 7 to 9 and n = 8, the first loop steps back to 7, whose previous-page
    // word is 0, and the second counts 7, 8 and 9. The step limits end both loops when a file's
    // words chain without end.
    HelpPageRecord record;
    first = n;
    for (int steps = 0; steps < HelpMaxPages && first > 1; ++steps) {
        if (ReadQuietly(record, first, name) != 0 || record.PreviousPage == 0) break;
        --first;
    }
    count = 1;
    for (int p = first; count < HelpMaxPages; ++p, ++count)
        if (ReadQuietly(record, p, name) != 0 || record.Continues == 0) break;
    // If the two words of neighbouring pages disagree, the count is raised so that "Page n of m"
    // never shows n above m.
    count = std::max(count, n - first + 1);
}

}  // namespace

void BrowseHelp(const std::string& name, int start, bool linkView) {
    const int NoPage = 800;
    // Holds the page on which each followed link was chosen. PgUp and PgDn add nothing, so
    // Backspace returns to the page with the link.
    std::vector<int> history;
    std::vector<HelpLink> links(HelpMaxLinks);
    int page = start;
    for (;;) {
        HelpPageRecord record;
        ReadHelpPage(record, page, name);
        // A failed page leads back to the page with the link, or ends the viewer when history is
        // empty. ReadHelpPage has closed the file, hence the reopening. Each failure uses up one
        // entry, so the retries come to an end.
        if (HelpError != 0) {
            if (history.empty()) return;
            page = history.back();
            history.pop_back();
            OpenHelpFile(name);
            continue;
        }
        int first = page, count = 1;
        FindTopic(page, name, first, count);
        const int within = page - first + 1;
        const bool up = record.PreviousPage != 0 && page > 1;
        const bool down = record.Continues != 0;
        const int linkCount = DrawHelpPage(record, HelpHeader(within == 1 && down, within > 1, within, count),
                                           HelpLineText(record, 2), links.data());
        const bool canGoBack = linkView || !history.empty();
        std::string keys = linkView ? "Esc=Back" : "Esc=Exit";
        // Both strings have 11 characters, which keeps "Enter=Link" in the same column.
        keys += canGoBack ? "  Bksp=Back" : "           ";
        if (linkCount > 0) keys += "  Enter=Link";
        DrawHelpKeys(keys, up, down);
        int selected = 0;
        SelectHelpLink(links.data(), linkCount, selected, true);
        // KeyCode holds either a character or a scan code, so each test needs ExtendedKey to tell
        // which one it is.
        if (!ExtendedKey && KeyCode == KeyEsc) return;
        if (!ExtendedKey && KeyCode == KeyBackspace) {
            if (!history.empty()) {
                page = history.back();
                history.pop_back();
            } else if (linkView) {
                return;
            } else {
                WrongKeyBeep();
            }
        } else if (!ExtendedKey && KeyCode == KeyEnter && linkCount > 0) {
            history.push_back(page);
            page = links[static_cast<size_t>(selected)].Target;
        } else if (ExtendedKey && KeyCode == ScanPgUp) {
            if (up)
                --page;
            else
                Beep(NoPage);
        } else if (ExtendedKey && KeyCode == ScanPgDn) {
            if (down)
                ++page;
            else
                Beep(NoPage);
        } else {
            WrongKeyBeep();
        }
    }
}

// Leaves TextAttr at HelpAttr and the cursor hidden; ShowHelp puts both back after closing the
// window.
void OpenHelpWindow() {
    TextAttr = HelpAttr();
    OpenDividedWindow(29, 2, 76, 21, FrameDoubleSingle);
    HideCursor();
}

void ShowHelp() { ShowHelp(HelpFileName); }

// ReadHelpPage stores each page asked for in HelpPageNo, so a plain ShowHelp resumes at the last
// page viewed unless the number is set first, as here.
void ShowHelpPage(int page) {
    HelpPageNo = page;
    ShowHelp();
}

void ShowHelp(const std::string& name) {
    const uint8_t savedAttr = TextAttr;
    const CursorShape savedCursor = CurrentCursorShape();
    OpenHelpFile(name);
    if (!HelpFileOpen) {
        CloseHelpFile();
        return;
    }
    HelpPageRecord record;
    // A trial read before the window opens: a bad start page gives its message without an empty
    // help window behind it.
    ReadHelpPage(record, HelpPageNo, name);
    if (HelpError == 0) {
        OpenHelpWindow();
        BrowseHelp(name, HelpPageNo, false);
        CloseWindow();
    }
    CloseHelpFile();
    TextAttr = savedAttr;
    SetCursorShape(savedCursor);
}
