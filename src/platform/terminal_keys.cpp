// The terminal backend's keyboard: the bytes of /dev/tty, read as they come
// (one read of what is there after each wait), decoded as BIOS pairs by the
// program's own table and the terminal's terminfo entry, in full screen and in
// line mode alike; Ctrl-C as a key or as the end. ncurses only learns of a
// resize.
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal.h"
#include "platform/terminal_internal.h"
#include "platform/time_source.h"
#include "platform/cp437_text.h"

namespace {

// How long the rest of an escape sequence, and of a UTF-8 character (which a
// slow link may split between two reads), may take.
constexpr int SequenceWaitMs = 25;
constexpr int Utf8WaitMs = 250;
// The longest escape sequence looked at.
constexpr size_t MaxSequence = 16;
// TIOCLINUX subcode: the shift state of the Linux console's keyboard.
constexpr char LinuxShiftState = 6;

bool HavePending = false;
KeyPair Pending{};
// The bytes read from the terminal and not yet taken as keys, and since when
// the first of them waits for the rest of its key (-1: none waits).
std::string Input;
int64_t WaitingSince = -1;

KeyPair Plain(uint8_t ch) { return KeyPair{ch, 0}; }
KeyPair Extended(uint8_t scan) { return KeyPair{0, scan}; }

struct KnownSequence {
    std::string Bytes;  // after the Esc
    KeyPair Key;
};

// The sequences a terminal sends for the keys, without their Esc: the
// common ones of xterm, the Linux console, tmux and PuTTY, and whatever the
// terminal's terminfo entry names (LearnKeySequence).
std::vector<KnownSequence>& KnownSequences() {
    static std::vector<KnownSequence> known = [] {
        struct Entry {
            const char* Seq;
            uint8_t Scan;
        };
        static const Entry Table[] = {
            {"[A", ScanUp}, {"[B", ScanDown}, {"[C", ScanRight}, {"[D", ScanLeft}, {"OA", ScanUp},
            {"OB", ScanDown}, {"OC", ScanRight}, {"OD", ScanLeft}, {"[H", ScanHome}, {"[F", ScanEnd},
            {"OH", ScanHome}, {"OF", ScanEnd}, {"[1~", ScanHome}, {"[7~", ScanHome}, {"[4~", ScanEnd},
            {"[8~", ScanEnd}, {"[2~", ScanIns}, {"[3~", ScanDel}, {"[5~", ScanPgUp}, {"[6~", ScanPgDn},
            {"[Z", ScanShiftTab}, {"OP", ScanF1}, {"OQ", ScanF2}, {"OR", ScanF3}, {"OS", ScanF4},
            {"[11~", ScanF1}, {"[12~", ScanF2}, {"[13~", ScanF3}, {"[14~", ScanF4}, {"[15~", ScanF5},
            {"[17~", ScanF6}, {"[18~", ScanF7}, {"[19~", ScanF8}, {"[20~", ScanF9}, {"[21~", ScanF10},
            {"[[A", ScanF1}, {"[[B", ScanF2}, {"[[C", ScanF3}, {"[[D", ScanF4}, {"[[E", ScanF5},
        };
        std::vector<KnownSequence> all;
        for (const Entry& e : Table) all.push_back({e.Seq, Extended(e.Scan)});
        all.push_back({"OM", Plain(KeyEnter)});  // Enter of the keypad
        return all;
    }();
    return known;
}

// The longest known sequence that rest begins with; prefix tells whether
// rest is the beginning of a longer one.
bool MatchSequence(std::string_view rest, KeyPair& key, size_t& length, bool& prefix) {
    length = 0;
    prefix = false;
    for (const KnownSequence& k : KnownSequences()) {
        if (rest.size() >= k.Bytes.size() && rest.compare(0, k.Bytes.size(), k.Bytes) == 0) {
            if (k.Bytes.size() > length) {
                length = k.Bytes.size();
                key = k.Key;
            }
        } else if (rest.size() < k.Bytes.size() && k.Bytes.compare(0, rest.size(), rest) == 0) {
            prefix = true;
        }
    }
    return length > 0;
}

int EscapeWaitMs() {
    static const int ms = [] {
        const char* given = std::getenv("ESCDELAY");
        int value = given ? std::atoi(given) : 0;
        return value > 0 ? value : SequenceWaitMs;
    }();
    return ms;
}

// The bytes after an Esc: alone it is Esc; with r or R at once behind it,
// Alt-R; another Esc behind it is the next key; a known sequence is its key;
// any other sequence, or Esc with another character, is dropped.
KeyBytes EscapeBytes(std::string_view rest, bool timedOut, KeyPair& key, size_t& used, int& waitMs) {
    waitMs = EscapeWaitMs();
    used = 1;
    if (rest.empty()) {
        key = Plain(KeyEsc);
        return timedOut ? KeyBytes::Key : KeyBytes::NeedMore;
    }
    if (rest[0] == 'r' || rest[0] == 'R' || rest[0] == KeyEsc) {
        key = rest[0] == KeyEsc ? Plain(KeyEsc) : Extended(ScanAltR);
        used = rest[0] == KeyEsc ? 1 : 2;
        return KeyBytes::Key;
    }
    size_t length = 0;
    bool prefix = false;
    if (MatchSequence(rest, key, length, prefix)) {
        used = 1 + length;
        return KeyBytes::Key;
    }
    used = 2;
    if (rest[0] != '[' && rest[0] != 'O') return KeyBytes::Dropped;
    for (size_t n = 1; n <= std::min(rest.size(), MaxSequence); ++n)
        if (EscapeSequenceComplete(std::string(rest.substr(0, n)))) {
            used = 1 + n;
            return KeyBytes::Dropped;
        }
    used = 1 + std::min(rest.size(), MaxSequence);
    if (timedOut || rest.size() >= MaxSequence) return KeyBytes::Dropped;
    waitMs = SequenceWaitMs;
    return KeyBytes::NeedMore;
}

// A character of more than one byte, kept until all its bytes are there.
KeyBytes Utf8Bytes(std::string_view bytes, bool timedOut, KeyPair& key, size_t& used, int& waitMs) {
    char32_t ch = 0;
    int length = DecodeUtf8(reinterpret_cast<const unsigned char*>(bytes.data()),
                            static_cast<int>(std::min<size_t>(bytes.size(), 4)), &ch);
    if (length == 0) {
        used = bytes.size();
        waitMs = Utf8WaitMs;
        return timedOut ? KeyBytes::Dropped : KeyBytes::NeedMore;
    }
    used = static_cast<size_t>(length);
    return ch != 0xFFFD && DecodeCursesKey(static_cast<unsigned>(ch), false, key) ? KeyBytes::Key : KeyBytes::Dropped;
}

// The terminal hung up (the window closed, the connection dropped): the
// program ends as on SIGHUP, instead of reading nothing for ever.
void TerminalGone() {
    RestoreTerminalNow();
    raise(SIGHUP);
}

// One wait for the terminal (and the wake-up pipe), at most waitMs (-1: for
// ever), and one read of what is there. False when nothing came.
bool ReadInput(int waitMs) {
    int wake = TerminalWakeFd();
    pollfd p[2] = {{TerminalFd, POLLIN, 0}, {wake, POLLIN, 0}};
    int ready = poll(p, wake >= 0 ? 2 : 1, waitMs);
    if (ready <= 0) return false;
    if (wake >= 0 && p[1].revents) DrainTerminalWake();
    if (p[0].revents & POLLIN) {
        char bytes[256];
        ssize_t got = read(TerminalFd, bytes, sizeof bytes);
        if (got > 0) Input.append(bytes, static_cast<size_t>(got));
        else if (got == 0 || (errno != EINTR && errno != EAGAIN)) TerminalGone();
    } else if (p[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
        TerminalGone();
    }
    return true;
}

// On the Linux console Shift-Tab arrives as Tab; the shift state tells.
bool ShiftHeldOnConsole() {
    if (!TerminalTypeLinux) return false;
    char arg = LinuxShiftState;
    return ioctl(TerminalFd, TIOCLINUX, &arg) == 0 && (arg & 1) != 0;
}

// A key as the program gets it: Ctrl-L also repaints the screen.
void Finish(KeyPair& key) {
    if (!TerminalFullScreen) return;
    if (key.Char == CtrlL && key.Scan == 0) TerminalRepaintPending = 1;
    if (key.Char == KeyTab && key.Scan == 0 && ShiftHeldOnConsole()) key = Extended(ScanShiftTab);
}

// The key at the front of the bytes read, once it is whole (or has waited
// long enough for the rest); else how long its bytes may still wait in
// waitMs (-1 when no byte waits).
bool TakeKey(KeyPair& key, int& waitMs) {
    for (;;) {
        waitMs = -1;
        if (Input.empty()) return false;
        size_t used = 0;
        int budget = 0;
        KeyBytes got = DecodeKeyBytes(Input, false, key, used, budget);
        if (got == KeyBytes::NeedMore) {
            int64_t now = MonotonicMs();
            if (WaitingSince < 0) WaitingSince = now;
            if (now - WaitingSince < budget) {
                waitMs = static_cast<int>(WaitingSince + budget - now);
                return false;
            }
            got = DecodeKeyBytes(Input, true, key, used, budget);
        }
        Input.erase(0, used);
        WaitingSince = -1;
        if (got == KeyBytes::Key) {
            Finish(key);
            return true;
        }
    }
}

// Full screen: after a resize signal, whether the terminal's size is not the
// one known before (at first, the one ncurses started with); ncurses is given
// the new size (LINES and COLS follow).
bool TakeResize() {
    static int knownRows = -1, knownCols = -1;
    if (!TerminalFullScreen || !TerminalResizeSignalled) return false;
    TerminalResizeSignalled = 0;
    if (knownRows < 0) {
        knownRows = LINES;
        knownCols = COLS;
    }
    winsize size{};
    if (ioctl(TerminalFd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return false;
    if (is_term_resized(size.ws_row, size.ws_col)) resize_term(size.ws_row, size.ws_col);
    bool changed = size.ws_row != knownRows || size.ws_col != knownCols;
    knownRows = size.ws_row;
    knownCols = size.ws_col;
    return changed;
}

enum class Event { Key, Resize, Nothing };

// The next key, a resize, or nothing within waitMs (-1: for ever) or when a
// repaint is due. Each wait is one poll, each read takes what is there.
Event NextInput(int waitMs, KeyPair& key) {
    int64_t deadline = waitMs < 0 ? -1 : MonotonicMs() + waitMs;
    for (;;) {
        int partialMs = -1;
        if (TakeKey(key, partialMs)) return Event::Key;
        if (TakeResize()) return Event::Resize;
        if (TerminalRepaintPending) return Event::Nothing;
        int wait = -1;
        if (deadline >= 0) wait = static_cast<int>(std::max<int64_t>(deadline - MonotonicMs(), 0));
        if (partialMs >= 0 && (wait < 0 || partialMs < wait)) wait = partialMs;
        if (!ReadInput(wait) && deadline >= 0 && MonotonicMs() >= deadline) return Event::Nothing;
    }
}

bool ReadOneKey(int waitMs, KeyPair& key) {
    EndSoundCue();
    if (!TerminalFullScreen && !TerminalLineMode) return false;
    Event got = NextInput(waitMs, key);
    if (got == Event::Key) return true;
    if (got == Event::Resize) TerminalRepaintPending = 1;
    if (TerminalFullScreen && TerminalRepaintPending) TerminalPresent();
    return false;
}

}  // namespace

KeyPair TerminalReadKey() {
    if (HavePending) {
        HavePending = false;
        return Pending;
    }
    KeyPair key{};
    while (!ReadOneKey(-1, key)) {
        if (!TerminalFullScreen && !TerminalLineMode) return KeyPair{KeyEsc, 0};
    }
    return key;
}

// A key read while looking stays pending for the next read.
bool TerminalKeyWaiting(int waitMs) {
    if (HavePending) return true;
    int64_t deadline = MonotonicMs() + (waitMs > 0 ? waitMs : 0);
    do {
        int left = static_cast<int>(deadline - MonotonicMs());
        if (ReadOneKey(left > 0 ? left : 0, Pending)) {
            HavePending = true;
            return true;
        }
    } while (MonotonicMs() < deadline);
    return false;
}

// Off, Ctrl-C is the key 3 (raw mode); on, it is the interrupt signal, whose
// handler puts the terminal back and ends the program at once.
void TerminalSetBreak(bool enabled) {
    if (TerminalFullScreen) {
        if (enabled) {
            cbreak();
        } else {
            raw();
        }
    } else if (TerminalLineMode) {
        termios modes{};
        tcgetattr(TerminalFd, &modes);
        if (enabled) {
            modes.c_lflag |= ISIG;
        } else {
            modes.c_lflag &= static_cast<tcflag_t>(~ISIG);
        }
        tcsetattr(TerminalFd, TCSADRAIN, &modes);
    } else {
        return;
    }
    termios now{};
    tcgetattr(TerminalFd, &now);
    UpdateProgramModes(now);
}

int TerminalGetKey(int waitMs, unsigned* code) {
    KeyPair key{};
    switch (NextInput(waitMs, key)) {
        case Event::Resize: *code = static_cast<unsigned>(KEY_RESIZE); return KEY_CODE_YES;
        case Event::Key: *code = key.Char; return OK;
        default: return ERR;
    }
}

// ---- the tables

// A character typed (or pasted) on a UTF-8 terminal: its code page 437
// byte, or the foreign-character key for one the code page lacks. Control
// characters without a key of their own are dropped.
bool TypedCharacter(char32_t ch, KeyPair& key) {
    int byte = UnicodeToCp437(ch);
    if (byte >= 0) {
        key = Plain(static_cast<uint8_t>(byte));
    } else if (ch >= 0xA0) {
        key = Extended(ScanForeignChar);
    } else {
        return false;
    }
    return true;
}

bool DecodeCursesKey(unsigned code, bool isKeyCode, KeyPair& key) {
    if (isKeyCode) {
        if (code >= static_cast<unsigned>(KEY_F(1)) && code <= static_cast<unsigned>(KEY_F(10))) {
            key = Extended(static_cast<uint8_t>(ScanF1 + code - KEY_F(1)));
            return true;
        }
        switch (code) {
            case KEY_HOME: case KEY_A1: key = Extended(ScanHome); return true;
            case KEY_END: case KEY_C1: key = Extended(ScanEnd); return true;
            case KEY_UP: key = Extended(ScanUp); return true;
            case KEY_DOWN: key = Extended(ScanDown); return true;
            case KEY_LEFT: key = Extended(ScanLeft); return true;
            case KEY_RIGHT: key = Extended(ScanRight); return true;
            case KEY_PPAGE: case KEY_A3: key = Extended(ScanPgUp); return true;
            case KEY_NPAGE: case KEY_C3: key = Extended(ScanPgDn); return true;
            case KEY_IC: key = Extended(ScanIns); return true;
            case KEY_DC: key = Extended(ScanDel); return true;
            case KEY_BTAB: key = Extended(ScanShiftTab); return true;
            case KEY_BACKSPACE: key = Plain(KeyBackspace); return true;
            case KEY_ENTER: key = Plain(KeyEnter); return true;
            case KEY_SUSPEND: key = Plain(CtrlZ); return true;  // Ctrl-Z where terminfo names it
            default: return false;
        }
    }
    if (code == KeyDelete || code == KeyBackspace) {
        key = Plain(KeyBackspace);
    } else if (code == KeyEnter || code == KeyLineFeed) {
        key = Plain(KeyEnter);
    } else if (code == KeyEsc || (code >= CtrlA && code <= CtrlZ)) {
        key = Plain(static_cast<uint8_t>(code));
    } else {
        return TypedCharacter(static_cast<char32_t>(code), key);
    }
    return true;
}

bool EscapeSequenceComplete(const std::string& seq) {
    if (seq.empty()) return false;
    if (seq[0] == 'O') return seq.size() >= 2;
    if (seq.size() < 2) return false;
    if (seq == "[[") return false;
    auto last = static_cast<unsigned char>(seq.back());
    return last >= 0x40 && last <= 0x7E;
}

bool DecodeEscapeSequence(const std::string& seq, KeyPair& key) {
    for (const KnownSequence& k : KnownSequences())
        if (seq == k.Bytes) {
            key = k.Key;
            return true;
        }
    return false;
}

void LearnKeySequence(const std::string& seq, KeyPair key) {
    KeyPair known{};
    if (seq.empty() || DecodeEscapeSequence(seq, known)) return;
    KnownSequences().push_back({seq, key});
}

KeyBytes DecodeKeyBytes(std::string_view bytes, bool timedOut, KeyPair& key, size_t& used, int& waitMs) {
    waitMs = 0;
    used = 1;
    if (bytes.empty()) return KeyBytes::Dropped;
    auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead == KeyEsc) return EscapeBytes(bytes.substr(1), timedOut, key, used, waitMs);
    if (lead >= 0x80) return Utf8Bytes(bytes, timedOut, key, used, waitMs);
    return DecodeCursesKey(lead, false, key) ? KeyBytes::Key : KeyBytes::Dropped;
}
