// The request for a bigger terminal: the screens need 80 columns and the rows
// of the display mode. The backend first asks the terminal to resize itself
// (CSI 8 ; rows ; cols t), and while it stays too small shows a centred
// request and waits for a resize.
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <string>
#include <vector>

#include "platform/screen_memory.h"
#include "platform/terminal_internal.h"
#include "platform/time_source.h"

namespace {

// The rows the terminal was last asked to grow to.
int AskedRows = 0;

std::vector<std::wstring> WrapWords(const std::wstring& text, int width) {
    std::vector<std::wstring> lines;
    std::wstring line, word;
    auto flushWord = [&] {
        if (word.empty()) return;
        if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
            lines.push_back(line);
            line.clear();
        }
        if (!line.empty()) line += L' ';
        line += word;
        word.clear();
    };
    for (wchar_t c : text) {
        if (c == L' ') {
            flushWord();
        } else {
            word += c;
        }
    }
    flushWord();
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// One line when it fits, else the need and the size on lines of their own.
void ShowRoomRequest(int rows) {
    std::wstring need = L"Grapplex needs a terminal of at least " + std::to_wstring(ScreenCols) +
                        L" \u00D7 " + std::to_wstring(rows);
    std::wstring have = L"this one is " + std::to_wstring(COLS) + L" \u00D7 " + std::to_wstring(LINES);
    std::wstring dash = L" \u2014 ";
    if (!TerminalUtf8) {
        for (std::wstring* part : {&need, &have})
            for (wchar_t& c : *part) c = c == L'\u00D7' ? L'x' : c;
        dash = L" - ";
    }
    int width = COLS > 0 ? COLS : 1;
    std::vector<std::wstring> lines;
    std::wstring whole = need + dash + have;
    if (static_cast<int>(whole.size()) <= width) {
        lines.push_back(whole);
    } else {
        for (const std::wstring& part : {need + dash.substr(0, dash.size() - 1), have})
            for (const std::wstring& line : WrapWords(part, width)) lines.push_back(line);
    }
    // ncurses does not know what the terminal shows: it clears first
    clearok(curscr, TRUE);
    werase(stdscr);
    int top = (LINES - static_cast<int>(lines.size())) / 2;
    for (size_t i = 0; i < lines.size(); ++i) {
        int length = static_cast<int>(lines[i].size());
        int left = (COLS - length) / 2;
        mvwaddnwstr(stdscr, top + static_cast<int>(i), left < 0 ? 0 : left, lines[i].c_str(),
                    length < COLS ? length : COLS);
    }
    curs_set(0);
    wnoutrefresh(stdscr);
    doupdate();
}

// Wait at most ms for a resize; keys typed meanwhile are dropped.
void WaitForResize(int ms) {
    int64_t deadline = MonotonicMs() + ms;
    for (;;) {
        int64_t left = deadline - MonotonicMs();
        if (left <= 0) return;
        unsigned code = 0;
        int rc = TerminalGetKey(static_cast<int>(left), &code);
        if (rc == KEY_CODE_YES && code == static_cast<unsigned>(KEY_RESIZE)) return;
        if (rc == ERR && TerminalRepaintPending) return;
    }
}

}  // namespace

bool RoomFor(int rows) { return COLS >= ScreenCols && LINES >= rows; }

void ForgetRoomRequest() { AskedRows = 0; }

// The terminal is asked once for each size.
void WaitForRoom(int rows) {
    if (AskedRows != rows) {
        AskedRows = rows;
        int cols = COLS > ScreenCols ? COLS : ScreenCols;
        int want = LINES > rows ? LINES : rows;
        WriteTty("\033[8;" + std::to_string(want) + ";" + std::to_string(cols) + "t");
        WaitForResize(300);
    }
    while (!RoomFor(rows)) {
        TerminalRepaintPending = 0;
        ShowRoomRequest(rows);
        for (;;) {
            unsigned code = 0;
            int rc = TerminalGetKey(-1, &code);
            if (rc == KEY_CODE_YES && code == static_cast<unsigned>(KEY_RESIZE)) break;
            if (rc == ERR && TerminalRepaintPending) break;
        }
    }
}
