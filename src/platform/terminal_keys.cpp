// The terminal backend's keyboard: keys from ncursesw (or, in line mode, raw
// bytes from /dev/tty) as BIOS pairs, Ctrl-C as a key or as the end.
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <string>

#include "platform/terminal_internal.h"
#include "platform/time_source.h"
#include "platform/cp437_text.h"

namespace {

// How long the rest of an escape sequence or of a UTF-8 character may take.
constexpr int SequenceWaitMs = 25;
// TIOCLINUX subcode: the shift state of the Linux console's keyboard.
constexpr char LinuxShiftState = 6;

bool HavePending = false;
KeyPair Pending{};
// A byte read ahead in line mode and given back.
int LineAhead = -1;

KeyPair Plain(uint8_t ch) { return KeyPair{ch, 0}; }
KeyPair Extended(uint8_t scan) { return KeyPair{0, scan}; }

// The terminal hung up (the window closed, the connection dropped): the
// program ends as on SIGHUP, instead of reading nothing for ever.
void EndIfTerminalGone() {
    pollfd p{TerminalFd, POLLIN, 0};
    if (poll(&p, 1, 0) == 1 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) {
        RestoreTerminalNow();
        raise(SIGHUP);
    }
}

// ---- full screen

// On the Linux console Shift-Tab arrives as Tab; the shift state tells.
bool ShiftHeldOnConsole() {
    if (!TerminalTypeLinux) return false;
    char arg = LinuxShiftState;
    return ioctl(TerminalFd, TIOCLINUX, &arg) == 0 && (arg & 1) != 0;
}

// The rest of a sequence that ncurses did not know ("[" or "O" came after
// the Esc): read and dropped.
void DropUnknownSequence(wint_t introducer) {
    wtimeout(stdscr, SequenceWaitMs);
    wint_t wc;
    if (introducer == 'O') {
        wget_wch(stdscr, &wc);
        return;
    }
    for (int i = 0; i < 32; ++i) {
        int rc = wget_wch(stdscr, &wc);
        if (rc == ERR || rc == KEY_CODE_YES) return;
        if (wc >= 0x40 && wc <= 0x7E && !(i == 0 && wc == '[')) return;
    }
}

// An Esc: alone it is Esc; with r or R at once behind it, Alt-R. Another
// Esc behind it is the next key.
bool AfterEscape(KeyPair& key) {
    wtimeout(stdscr, 0);
    wint_t wc;
    int rc = wget_wch(stdscr, &wc);
    if (rc == ERR) {
        key = Plain(KeyEsc);
        return true;
    }
    if (rc == OK && (wc == 'r' || wc == 'R')) {
        key = Extended(ScanAltR);
        return true;
    }
    if (rc == OK && wc == KeyEsc) {
        unget_wch(KeyEsc);
        key = Plain(KeyEsc);
        return true;
    }
    if (rc == KEY_CODE_YES && wc == KEY_RESIZE) {
        TerminalRepaintPending = 1;
        key = Plain(KeyEsc);
        return true;
    }
    if (rc == OK && (wc == '[' || wc == 'O')) DropUnknownSequence(wc);
    return false;
}

bool CursesKey(int waitMs, KeyPair& key) {
    unsigned code = 0;
    int rc = TerminalGetKey(waitMs, &code);
    auto wc = static_cast<wint_t>(code);
    if (rc == ERR) {
        if (TerminalRepaintPending) TerminalPresent();
        return false;
    }
    if (rc == KEY_CODE_YES && wc == KEY_RESIZE) {
        TerminalRepaintPending = 1;
        TerminalPresent();
        return false;
    }
    if (rc == OK && wc == KeyEsc) return AfterEscape(key);
    if (rc == OK && wc == CtrlL) TerminalRepaintPending = 1;  // Ctrl-L also repaints
    if (rc == OK && wc == KeyTab && ShiftHeldOnConsole()) {
        key = Extended(ScanShiftTab);
        return true;
    }
    return DecodeCursesKey(static_cast<unsigned>(wc), rc == KEY_CODE_YES, key);
}

// Wait for input or a wake-up; false when waitMs passed.
bool WaitForInput(int waitMs) {
    pollfd p[2] = {{TerminalFd, POLLIN, 0}, {TerminalWakeFd(), POLLIN, 0}};
    int ready = poll(p, 2, waitMs);
    if (p[1].revents) DrainTerminalWake();
    return ready > 0;
}

// ---- line mode

bool ReadByte(int waitMs, unsigned char& byte) {
    if (LineAhead >= 0) {
        byte = static_cast<unsigned char>(LineAhead);
        LineAhead = -1;
        return true;
    }
    pollfd p{TerminalFd, POLLIN, 0};
    if (poll(&p, 1, waitMs) <= 0) return false;
    if (read(TerminalFd, &byte, 1) == 1) return true;
    EndIfTerminalGone();
    return false;
}

bool LineEscape(KeyPair& key) {
    unsigned char c;
    if (!ReadByte(SequenceWaitMs, c)) {
        key = Plain(KeyEsc);
        return true;
    }
    if (c == 'r' || c == 'R') {
        key = Extended(ScanAltR);
        return true;
    }
    if (c == KeyEsc) {
        LineAhead = c;
        key = Plain(KeyEsc);
        return true;
    }
    if (c != '[' && c != 'O') return false;
    std::string seq(1, static_cast<char>(c));
    while (!EscapeSequenceComplete(seq) && seq.size() < 16 && ReadByte(SequenceWaitMs, c))
        seq += static_cast<char>(c);
    return DecodeEscapeSequence(seq, key);
}

bool LineUtf8(unsigned char lead, KeyPair& key) {
    unsigned char bytes[4] = {lead, 0, 0, 0};
    int have = 1;
    char32_t ch = 0;
    int used = 0;
    while ((used = DecodeUtf8(bytes, have, &ch)) == 0 && have < 4) {
        unsigned char c;
        if (!ReadByte(SequenceWaitMs, c)) return false;
        bytes[have++] = c;
    }
    if (used == 0 || ch == 0xFFFD) return false;
    return DecodeCursesKey(static_cast<unsigned>(ch), false, key);
}

bool LineKey(int waitMs, KeyPair& key) {
    unsigned char b;
    if (!ReadByte(waitMs, b)) return false;
    if (b == KeyEsc) return LineEscape(key);
    if (b >= 0x80) return LineUtf8(b, key);
    return DecodeCursesKey(b, false, key);
}

bool ReadOneKey(int waitMs, KeyPair& key) {
    EndSoundCue();
    if (TerminalFullScreen) return CursesKey(waitMs, key);
    if (TerminalLineMode) return LineKey(waitMs, key);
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
    int64_t deadline = waitMs < 0 ? -1 : MonotonicMs() + waitMs;
    for (;;) {
        // Whatever ncurses holds or the terminal sent; with nothing there,
        // ncurses reports a resize it was told of.
        wtimeout(stdscr, 0);
        wint_t wc = 0;
        int rc = wget_wch(stdscr, &wc);
        if (rc != ERR) {
            *code = static_cast<unsigned>(wc);
            return rc;
        }
        EndIfTerminalGone();
        if (TerminalRepaintPending) return ERR;
        int left = -1;
        if (deadline >= 0) {
            int64_t rest = deadline - MonotonicMs();
            if (rest <= 0) return ERR;
            left = static_cast<int>(rest);
        }
        if (!WaitForInput(left) && deadline >= 0) return ERR;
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
    for (const Entry& e : Table) {
        if (seq == e.Seq) {
            key = Extended(e.Scan);
            return true;
        }
    }
    return false;
}
