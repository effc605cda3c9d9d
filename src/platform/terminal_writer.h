// Writing to the terminal in few bytes: its capabilities from terminfo, the
// attributes and cursor position it holds, and the shortest bytes that change
// them. Inside the terminal backend only.
#pragma once
#include <cstddef>
#include <string>

#include "platform/screen_memory.h"
#include "platform/terminal.h"

struct TermCapSet {
    // parametrised: cursor address, column, row, relative moves, erase
    std::string Cup, Hpa, Vpa, Cuf, Cub, Cud, Cuu, Ech, Csr;
    // plain: one step each way, carriage return, erase to the line's end,
    // index and reverse index, attributes off, clear screen
    std::string Cuf1, Cub1, Cud1, Cuu1, Cr, El, Ind, Ri, Reset, Clear;
    std::string Civis, Cnorm, Cvvis;
    // erasing fills with the background colour in force
    bool Bce = false;
    // writing the bottom right cell does not scroll the screen
    bool WrapsAtCorner = true;
    // every attribute is an SGR parameter, so several go in one sequence
    bool Combine = false;
    // a flag can be undone on its own (22, 24, 25, 27): the terminals of
    // colours know ECMA-48's parameters; without them only the reset undoes
    bool FlagsOff = false;
    std::string FgParam[16], BgParam[16], FgCap[16], BgCap[16];
    std::string BoldParam, BlinkParam, ReverseParam, UnderlineParam;
    std::string BoldCap, BlinkCap, ReverseCap, UnderlineCap;
};

// Read the capabilities of the terminal ncurses set up.
void LoadTermCaps();
const TermCapSet& TermCaps();

// The bytes that show the cursor in a shape.
std::string CursorShapeBytes(CursorShape shape);
// Whether blanks in this style can be erased instead of written.
bool PenCanErase(const TerminalStyle& style);

struct PenState {
    bool Known = false;
    TerminalStyle Style;
};

// What the terminal holds (-1: not known) and the bytes being gathered.
struct TermWriter {
    std::string Out;
    PenState Pen;
    int CursorX = -1, CursorY = -1;

    void SetPen(const TerminalStyle& style);
    // Cell at column x, where the cursor stands.
    void WriteCell(const Cell& cell, int x);
    size_t MoveCost(int x, int y) const;
    void MoveTo(int x, int y);
    // Erasing n blanks of a cell's style from the cursor on (toEnd: they
    // reach the end of the line); the cost counts the move past them.
    size_t EraseCost(int n, bool toEnd) const;
    void Erase(const Cell& cell, int n, bool toEnd);
};
