// The terminal backend's colours: attribute bytes as the terminal's colours
// and flags, the colour pairs, the glyph a cell shows.
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <cstdlib>
#include <string>

#include "platform/cp437_text.h"
#include "platform/terminal_internal.h"

ColourDepth TerminalDepth = ColourDepth::Mono;

bool NoColourWanted() {
    const char* v = std::getenv("NO_COLOR");
    return v != nullptr && *v != '\0';
}

// With 16 colours every attribute has a pair of its own and pair 0 stays the
// terminal's default colours. With 8 colours pair 0 is light grey on black.
bool SetUpColours() {
    TerminalDepth = ColourDepth::Mono;
    bool offered = has_colors();
    if (!offered || NoColourWanted()) return offered;
    start_color();
    if (COLORS >= 16 && COLOR_PAIRS > 128 && use_default_colors() == OK) {
        TerminalDepth = ColourDepth::Sixteen;
    } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
        assume_default_colors(COLOR_WHITE, COLOR_BLACK);
        TerminalDepth = ColourDepth::Eight;
    } else {
        return offered;
    }
    int foregrounds = TerminalDepth == ColourDepth::Sixteen ? 16 : 8;
    for (int bg = 0; bg < 8; ++bg)
        for (int fg = 0; fg < foregrounds; ++fg) {
            auto attr = static_cast<uint8_t>(fg | bg << 4);
            int pair = PairForAttr(attr, TerminalDepth);
            TerminalStyle style = StyleForAttr(attr, TerminalDepth);
            if (pair != 0) init_pair(static_cast<short>(pair), static_cast<short>(style.Fg),
                                     static_cast<short>(style.Bg));
        }
    return offered;
}

char32_t CellGlyph(uint8_t ch, const TerminalStyle& style) {
    if (style.Invisible) return U' ';
    char32_t u = Cp437ToUnicode[ch];
    if (!TerminalUtf8 && u > 0x7E) return U'?';
    return u;
}

int DosToAnsiColour(int dos) {
    return (dos & 0x0A) | ((dos & 1) << 2) | ((dos & 4) >> 2);
}

// The blink bit: with 16 colours the bright background a PC shows with
// blinking switched off, which every terminal shows (many do not blink); with
// 8 colours or none the terminal's blink attribute (the Linux console shows
// it as a bright background). A cell without the bit keeps its colours.
TerminalStyle StyleForAttr(uint8_t attr, ColourDepth depth) {
    TerminalStyle s;
    int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
    bool blink = (attr & 0x80) != 0;
    s.Blink = blink && depth != ColourDepth::Sixteen;
    switch (depth) {
        case ColourDepth::Sixteen:
            s.Fg = DosToAnsiColour(fg);
            s.Bg = DosToAnsiColour(blink ? bg | 8 : bg);
            break;
        case ColourDepth::Eight:
            s.Fg = DosToAnsiColour(fg & 7);
            s.Bg = DosToAnsiColour(bg);
            s.Bold = (fg & 8) != 0;
            break;
        case ColourDepth::Mono:
            // A monochrome display: a background lighter than the text is
            // reverse video, bright text is bold, 1 is the underline of the
            // monochrome adapter, text in its background colour is not seen.
            s.Invisible = fg == bg;
            s.Reverse = bg != 0 && bg >= (fg & 7);
            s.Bold = (fg & 8) != 0 && !s.Reverse;
            s.Underline = fg == 1 && bg == 0;
            break;
    }
    return s;
}

int PairForAttr(uint8_t attr, ColourDepth depth) {
    switch (depth) {
        case ColourDepth::Sixteen: return (attr & 0x7F) + 1;
        case ColourDepth::Eight: return ((attr & 0x07) | ((attr >> 4) & 0x07) << 3) ^ 0x07;
        case ColourDepth::Mono: break;
    }
    return 0;
}

std::string SgrForStyle(const TerminalStyle& style, ColourDepth depth) {
    std::string sgr = "\033[0";
    if (style.Fg >= 0) {
        bool bright = style.Fg >= 8 && depth == ColourDepth::Sixteen;
        sgr += ";" + std::to_string((bright ? 90 : 30) + (style.Fg & 7));
    }
    if (style.Bg >= 0) {
        bool bright = style.Bg >= 8 && depth == ColourDepth::Sixteen;
        sgr += ";" + std::to_string((bright ? 100 : 40) + (style.Bg & 7));
    }
    if (style.Bold) sgr += ";1";
    if (style.Underline) sgr += ";4";
    if (style.Blink) sgr += ";5";
    if (style.Reverse) sgr += ";7";
    return sgr + "m";
}
