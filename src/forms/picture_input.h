// Picture-mask line input and its validating wrappers.
//
// PictureInput edits one line of text in place under a picture mask: one
// mask character per position says what may be typed there; ".", blank, ":"
// and "/" are literal positions the cursor steps over. Every routine returns
// on one of a fixed set of navigation keys and leaves that key in KeyCode and
// ExtendedKey for the caller (the form editor) to act on. Positions are
// columns and rows of the current window.
#pragma once
#include <cstdint>
#include <string>

// Typed characters are inserted (true) or overwrite (false). Off at program
// start; flipped by Ins in any input routine and in the form editor.
extern bool InsertMode;
// Set when an input routine ends: true when the text it returns differs from
// the one it started with.
extern bool FieldChanged;
// Set by every input routine that ends with a changed text; callers clear it
// before a form and look at it afterwards.
extern bool DataChanged;

constexpr int PictureMaxLength = 80;

void PictureInput(std::string& result, const std::string& initial, const std::string& mask,
                  int column, int row, int indicatorColumn, bool noDelete, bool autoExit);

// An integer between the decimal texts minimum and maximum. keep: Del,
// Backspace and Ctrl-L are refused and the text is not normalised (a
// leading zero stays).
void RangeInput(std::string& result, const std::string& initial, int column, int row,
                int indicatorColumn, const std::string& minimum, const std::string& maximum,
                bool keep);
// A money text "9.95" up to maximum.
void MoneyInput(std::string& result, const std::string& initial, int column, int row,
                int indicatorColumn, const std::string& maximum);
// An amount "$$$$.99" up to maximum.
void AmountInput(std::string& result, const std::string& initial, int column, int row,
                 int indicatorColumn, const std::string& maximum);
// Three digits: empty or an area code / empty or 200..999.
void AreaCodeInput(std::string& result, const std::string& initial, int column, int row,
                   int indicatorColumn);
void ExchangeInput(std::string& result, const std::string& initial, int column, int row,
                   int indicatorColumn);
// "hh:30" with hours up to 23 and minutes 00 or 30.
void HalfHourInput(std::string& result, const std::string& initial, int column, int row,
                   int indicatorColumn);
// "hh:mm" or "hh:mm:ss" (the mask follows the starting text's length).
void TimeInput(std::string& result, const std::string& initial, int column, int row,
               int indicatorColumn);
// "mm/dd/yy hh:mm".
void DateTimeInput(std::string& result, const std::string& initial, int column, int row,
                   int indicatorColumn);
// "mm/dd" with month 1..12 and day 1..31.
void MonthDayInput(std::string& result, const std::string& initial, int column, int row,
                   int indicatorColumn);
// A path of at most length characters. With checkDirectory it must name an
// existing directory, written from the root ("/...") or from the home
// directory ("~/..."); it comes back with a trailing "/". An empty text is
// accepted (no directory chosen). Esc returns the starting text unchanged.
void PathInput(std::string& result, const std::string& initial, int length, int column, int row,
               int indicatorColumn, bool checkDirectory);
// Cycle through up to five options with Space; choice (0..4) is in and out.
// An empty option ends the list. show: write the starting option first;
// edit: false returns after that.
void ChoiceInput(uint8_t& choice, const std::string& option0, const std::string& option1,
                 const std::string& option2, const std::string& option3,
                 const std::string& option4, int column, int row, bool show, bool edit);

// Start-up: overwrite mode, nothing changed yet.
void ResetPictureInput();

// Flip InsertMode and show the normal cursor; the caller then sets the
// cursor for the new mode.
void ToggleInsert();
// Write "Insert" or six blanks at (column, 1) in KeyLabelAttr.
void ShowInsertIndicator(int column);
