// Writing to the terminal in few bytes.
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>

#include <string>

#include "platform/cp437_text.h"
#include "platform/terminal_internal.h"
#include "platform/terminal_writer.h"

namespace {

// Every function below reads this one set. It starts empty, with Combine false, and LoadTermCaps
// must fill it after ncurses has set the terminal up. An empty string means that the terminal
// lacks the capability.
TermCapSet Caps;

// A missing capability gives an empty string here, so tiparm is not handed an empty template and
// the caller adds no bytes.
std::string Param1(const std::string& cap, int a) {
    if (cap.empty()) return std::string();
    return TerminfoText(tiparm(cap.c_str(), a));
}

// The parameters go out in the order given. For cup, terminfo wants the row before the column,
// which is why MoveBytes passes y first.
std::string Param2(const std::string& cap, int a, int b) {
    if (cap.empty()) return std::string();
    return TerminfoText(tiparm(cap.c_str(), a, b));
}

// The parameters of an SGR sequence "ESC [ p ; q m"; false for anything else.
bool SgrParams(const std::string& seq, std::string& params) {
    // The shortest sequence accepted is "ESC [ m", three bytes. Cutting two bytes in front and one
    // behind leaves the parameters: "\033[38;5;9m" gives "38;5;9".
    if (seq.size() < 3 || seq.compare(0, 2, "\033[") != 0 || seq.back() != 'm') return false;
    params = seq.substr(2, seq.size() - 3);
    // Two sequences in one string, such as "\033[1m\033[7m", fail here on the inner ESC, since
    // they cannot be joined as one parameter list.
    for (char c : params)
        if ((c < '0' || c > '9') && c != ';') return false;
    // An SGR sequence without parameters means 0. Writing the 0 out keeps it from becoming an
    // empty item in a joined list.
    if (params.empty()) params = "0";
    return true;
}

// The attributes off: sgr0 holds a plain SGR reset (beside a character set
// choice, which this program never changes).
bool ResetIsSgr(const std::string& sgr0) {
    // A search, not a comparison, because sgr0 may hold other sequences beside the reset.
    return sgr0.find("\033[m") != std::string::npos || sgr0.find("\033[0m") != std::string::npos;
}

// An absent flag leaves Combine as it was. One that exists but is not plain SGR turns it off for
// the whole set, because SetPen either joins parameters or sends whole strings.
void LoadFlag(const char* name, std::string& cap, std::string& param) {
    cap = Capability(name);
    param.clear();
    if (!cap.empty() && !SgrParams(cap, param)) Caps.Combine = false;
}

void LoadColours() {
    // In mono the colour entries stay empty, and the absence of setaf and setab does not count
    // against Combine.
    if (TerminalDepth == ColourDepth::Mono) return;
    std::string setaf = Capability("setaf"), setab = Capability("setab");
    int colours = TerminalDepth == ColourDepth::Sixteen ? 16 : 8;
    for (int n = 0; n < colours; ++n) {
        Caps.FgCap[n] = Param1(setaf, n);
        // Unlike in LoadFlag, an empty string fails here too: a terminal said to have colours but
        // without setaf loses Combine.
        if (!SgrParams(Caps.FgCap[n], Caps.FgParam[n])) Caps.Combine = false;
    }
    for (int n = 0; n < colours; ++n) {
        Caps.BgCap[n] = Param1(setab, n);
        if (!SgrParams(Caps.BgCap[n], Caps.BgParam[n])) Caps.Combine = false;
    }
}

// The SGR parameter that undoes a flag set by its standard parameter.
std::string OffParam(const std::string& on) {
    // An empty result tells ChangedParams that the flag has no known counterpart, for example when
    // underline is switched on by "1;4", and a full reset is then used.
    if (on == "1") return "22";
    if (on == "4") return "24";
    if (on == "5") return "25";
    if (on == "7") return "27";
    return std::string();
}

void AddParam(std::string& params, const std::string& p) {
    if (!params.empty()) params += ';';
    params += p;
}

// Everything the style needs after a reset, as parameters.
std::string FullParams(const TerminalStyle& s) {
    // The leading 0 makes the result independent of the pen before it. Bold with a foreground
    // whose parameter is "31" gives "0;1;31".
    std::string params = "0";
    if (s.Bold) AddParam(params, Caps.BoldParam);
    if (s.Underline) AddParam(params, Caps.UnderlineParam);
    if (s.Blink) AddParam(params, Caps.BlinkParam);
    if (s.Reverse) AddParam(params, Caps.ReverseParam);
    // A negative colour is the terminal's default, which the leading 0 has already restored. The
    // mask keeps the index inside the 16 entries.
    if (s.Fg >= 0) AddParam(params, Caps.FgParam[s.Fg & 15]);
    if (s.Bg >= 0) AddParam(params, Caps.BgParam[s.Bg & 15]);
    return params;
}

// Only what changed; false when something cannot be undone on its own.
bool ChangedParams(const TerminalStyle& from, const TerminalStyle& to, std::string& params) {
    // params must come in empty, and after a false return it may hold part of a list, so the
    // caller has to discard it. On to off for bold alone gives "22".
    struct Flag {
        bool Was, Now;
        const std::string& On;
    };
    const Flag flags[] = {{from.Bold, to.Bold, Caps.BoldParam},
                          {from.Underline, to.Underline, Caps.UnderlineParam},
                          {from.Blink, to.Blink, Caps.BlinkParam},
                          {from.Reverse, to.Reverse, Caps.ReverseParam}};
    for (const Flag& f : flags) {
        if (f.Was == f.Now) continue;
        // Switching on uses the flag's own parameter. Switching off needs FlagsOff and a
        // counterpart from OffParam; if either is lacking, p is empty and the change fails.
        std::string p = f.Now ? f.On : Caps.FlagsOff ? OffParam(f.On) : std::string();
        if (p.empty()) return false;
        AddParam(params, p);
    }
    if (from.Fg != to.Fg) {
        // No parameter for the default colour is kept, so going back to it takes the full reset.
        if (to.Fg < 0) return false;
        AddParam(params, Caps.FgParam[to.Fg & 15]);
    }
    if (from.Bg != to.Bg) {
        if (to.Bg < 0) return false;
        AddParam(params, Caps.BgParam[to.Bg & 15]);
    }
    return true;
}

bool SameStyle(const TerminalStyle& a, const TerminalStyle& b) {
    return a.Fg == b.Fg && a.Bg == b.Bg && a.Bold == b.Bold && a.Blink == b.Blink &&
           a.Reverse == b.Reverse && a.Underline == b.Underline;
}

std::string Repeat(const std::string& step, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += step;
    return out;
}

// On equal length the earlier candidate stays. The have flag is needed because an empty best
// cannot tell "nothing found yet" from "no bytes needed".
void Consider(std::string& best, bool& have, const std::string& candidate) {
    if (!have || candidate.size() < best.size()) {
        best = candidate;
        have = true;
    }
}

// From column fx to x on the same row; false when no way is known.
bool ColumnMove(int fx, int x, std::string& best) {
    bool have = false;
    // Already in the column: success with no bytes, which lets MoveBytes use a pure row move.
    if (fx == x) {
        best.clear();
        return true;
    }
    if (!Caps.Hpa.empty()) Consider(best, have, Param1(Caps.Hpa, x));
    if (!Caps.Cr.empty()) Consider(best, have, x == 0 ? Caps.Cr : Caps.Cr + Param1(Caps.Cuf, x));
    if (x > fx) {
        if (!Caps.Cuf.empty()) Consider(best, have, Param1(Caps.Cuf, x - fx));
        // Single steps are tried over short distances alone, where a one-byte step can win. With
        // the three-byte "\033[C" even two steps, six bytes, lose to "\033[2C" with four.
        if (!Caps.Cuf1.empty() && x - fx <= 4) Consider(best, have, Repeat(Caps.Cuf1, x - fx));
    } else {
        if (!Caps.Cub.empty()) Consider(best, have, Param1(Caps.Cub, fx - x));
        if (!Caps.Cub1.empty() && fx - x <= 4) Consider(best, have, Repeat(Caps.Cub1, fx - x));
    }
    return have;
}

// From row fy to y keeping the column; false when no way is known.
bool RowMove(int fy, int y, std::string& best) {
    // Rows and columns are worked out apart and then joined by MoveBytes, so a step used here must
    // not change the column.
    bool have = false;
    if (fy == y) {
        best.clear();
        return true;
    }
    if (!Caps.Vpa.empty()) Consider(best, have, Param1(Caps.Vpa, y));
    if (y > fy) {
        if (!Caps.Cud.empty()) Consider(best, have, Param1(Caps.Cud, y - fy));
        if (!Caps.Cud1.empty() && y - fy <= 4) Consider(best, have, Repeat(Caps.Cud1, y - fy));
    } else {
        if (!Caps.Cuu.empty()) Consider(best, have, Param1(Caps.Cuu, fy - y));
        if (!Caps.Cuu1.empty() && fy - y <= 4) Consider(best, have, Repeat(Caps.Cuu1, fy - y));
    }
    return have;
}

std::string MoveBytes(int fx, int fy, int x, int y) {
    // The absolute move is the yardstick. From column 10 to 12 on row 5, "\033[6;13H" takes seven
    // bytes, while "\033[2C" takes four and is chosen.
    std::string best = Param2(Caps.Cup, y, x);
    // Relative moves need a known start; with -1 in either coordinate the absolute move is the one
    // usable answer.
    if (fx < 0 || fy < 0) return best;
    std::string rows, cols;
    if (RowMove(fy, y, rows) && ColumnMove(fx, x, cols) && rows.size() + cols.size() < best.size())
        best = rows + cols;
    return best;
}

}  // namespace

void LoadTermCaps() {
    // Starting from defaults matters on a second load: LoadColours returns early in mono and would
    // otherwise leave the old colours standing.
    Caps = TermCapSet{};
    Caps.Cup = Capability("cup");
    Caps.Hpa = Capability("hpa");
    Caps.Vpa = Capability("vpa");
    Caps.Cuf = Capability("cuf");
    Caps.Cub = Capability("cub");
    Caps.Cud = Capability("cud");
    Caps.Cuu = Capability("cuu");
    Caps.Ech = Capability("ech");
    Caps.Csr = Capability("csr");
    Caps.Cuf1 = Capability("cuf1");
    Caps.Cub1 = Capability("cub1");
    Caps.Cuu1 = Capability("cuu1");
    // a line feed as the step down may also return the carriage
    Caps.Cud1 = Capability("cud1") == "\n" ? std::string() : Capability("cud1");
    Caps.Cr = Capability("cr");
    Caps.El = Capability("el");
    Caps.Ind = Capability("ind");
    Caps.Ri = Capability("ri");
    Caps.Reset = Capability("sgr0");
    Caps.Clear = Capability("clear");
    Caps.Civis = Capability("civis");
    Caps.Cnorm = Capability("cnorm");
    Caps.Cvvis = Capability("cvvis");
    // tigetflag gives 0 for an absent flag and -1 for a name that is not a boolean, so both count
    // as no.
    Caps.Bce = tigetflag("bce") > 0;
    // Without am the cursor stays at the margin, and with xenl the wrap waits for the next
    // character. With am alone the terminal wraps at once and the corner cell scrolls the screen.
    Caps.WrapsAtCorner = !(tigetflag("am") > 0) || tigetflag("xenl") > 0;
    // This must come before LoadFlag and LoadColours, which can turn Combine off but do not turn
    // it on.
    Caps.Combine = ResetIsSgr(Caps.Reset);
    Caps.FlagsOff = tigetnum("colors") >= 8;
    LoadFlag("bold", Caps.BoldCap, Caps.BoldParam);
    LoadFlag("blink", Caps.BlinkCap, Caps.BlinkParam);
    LoadFlag("rev", Caps.ReverseCap, Caps.ReverseParam);
    LoadFlag("smul", Caps.UnderlineCap, Caps.UnderlineParam);
    LoadColours();
}

const TermCapSet& TermCaps() { return Caps; }

std::string CursorShapeBytes(CursorShape shape) {
    switch (shape) {
        case CursorShape::Hidden: return Caps.Civis;
        // cvvis is optional, so the insert shape falls back to the normal cursor and does not
        // leave a hidden one hidden.
        case CursorShape::Insert: return Caps.Cvvis.empty() ? Caps.Cnorm : Caps.Cvvis;
        case CursorShape::Normal: break;
    }
    return Caps.Cnorm;
}

// Erased cells take the background colour but not the other attributes. Reverse, blink and
// underline would show on written blanks, so such blanks have to be written.
bool PenCanErase(const TerminalStyle& style) {
    return Caps.Bce && !Caps.Ech.empty() && !style.Reverse && !style.Blink && !style.Underline;
}

void TermWriter::SetPen(const TerminalStyle& style) {
    // Equal styles cost no bytes. This also keeps an unchanged style from reaching ChangedParams,
    // whose empty list would go out as "\033[m", a reset.
    if (Pen.Known && SameStyle(Pen.Style, style)) return;
    if (Caps.Combine) {
        std::string params = FullParams(style), changed;
        // The difference is sent if it is no longer than the full list: dropping bold from green
        // on blue needs "22" against "0;32;44".
        if (Pen.Known && ChangedParams(Pen.Style, style, changed) && changed.size() <= params.size())
            params = changed;
        Out += "\033[" + params + "m";
    } else {
        // The reset has to go first, as it would wipe whatever was set before it; the strings
        // after it then only add.
        Out += Caps.Reset;
        if (style.Bold) Out += Caps.BoldCap;
        if (style.Underline) Out += Caps.UnderlineCap;
        if (style.Blink) Out += Caps.BlinkCap;
        if (style.Reverse) Out += Caps.ReverseCap;
        if (style.Fg >= 0) Out += Caps.FgCap[style.Fg & 15];
        if (style.Bg >= 0) Out += Caps.BgCap[style.Bg & 15];
    }
    Pen.Known = true;
    Pen.Style = style;
}

// x must be where the cursor already stands, because no move is made here. With 80 columns, a cell
// at x 79 leaves the position unknown.
void TermWriter::WriteCell(const Cell& cell, int x) {
    TerminalStyle style = StyleForAttr(cell.Attr, TerminalDepth);
    SetPen(style);
    AppendUtf8(Out, CellGlyph(cell.Char, style));
    // past the last column the cursor waits to wrap: its place is not known
    CursorX = x + 1 < COLS ? x + 1 : -1;
    // The row is given up too, so that the next MoveTo takes the absolute move.
    if (CursorX < 0) CursorY = -1;
}

// Builds the same bytes that MoveTo would add, so costs compared by the caller match what is sent.
// Nothing is added to Out.
size_t TermWriter::MoveCost(int x, int y) const { return MoveBytes(CursorX, CursorY, x, y).size(); }

void TermWriter::MoveTo(int x, int y) {
    if (x == CursorX && y == CursorY) return;
    Out += MoveBytes(CursorX, CursorY, x, y);
    CursorX = x;
    CursorY = y;
}

// Erasing leaves the cursor in place, hence the added cuf. Up to the line's end nothing follows on
// the row, so no move is counted. A pen change is not counted either.
size_t TermWriter::EraseCost(int n, bool toEnd) const {
    if (toEnd && !Caps.El.empty()) return Caps.El.size();
    return Param1(Caps.Ech, n).size() + Param1(Caps.Cuf, n).size();
}

// The pen is set first because the erase fills with the background in force. CursorX and CursorY
// stay as they are, and n has no effect when el is used. The style should be one that PenCanErase
// accepts.
void TermWriter::Erase(const Cell& cell, int n, bool toEnd) {
    SetPen(StyleForAttr(cell.Attr, TerminalDepth));
    Out += toEnd && !Caps.El.empty() ? Caps.El : Param1(Caps.Ech, n);
}
