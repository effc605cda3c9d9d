// Forms: the field and page descriptions, the global state of the form being
// edited, and the field types.
//
// A form is a table of FieldDef records laid over a byte buffer of values.
// FieldAction runs up to four phases for one field: load (buffer to
// EditText), show (EditText to the screen), edit (prompt and input routine)
// and store (EditText back to the buffer). The engine knows nothing of what
// the values mean; the caller fills the buffer and takes the bytes back.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct FieldDef {
    // 0 or 998: nothing before the label; 999: five blanks; any other value:
    // three blanks and the mark cell ("*" when Marked, else a blank).
    uint16_t Marker = 0;
    std::string Label;          // at most 40 characters; also the help topic's title
    uint16_t ValueOffset = 0;   // of the value in the value buffer
    uint16_t FieldType = 0;     // FieldTypes code
    uint16_t Size = 0;          // meaning depends on the type
    uint16_t Page = 0;          // from 1; 0 marks the entry after the last field
    uint16_t Line = 0;          // within the page, from 1, running on across screens
    uint16_t HelpPage = 0;      // first page of the field's help topic; 0 = no help
    uint8_t Flags = 0;          // FieldMarked, FieldReadOnly
};
constexpr uint8_t FieldMarked = 0x01;
constexpr uint8_t FieldReadOnly = 0x02;
constexpr int FieldLabelLength = 40;

// The type codes. Codes 11, 14, 16..20, 25, 40, 42, 43 and 49 have no meaning.
struct FieldTypes {
    enum : uint16_t {
        Number = 1, Digits = 2, DialDigits = 3, FixedDigits = 4, Money = 5, Weight20 = 6,
        AreaCode = 7, YesNo = 8, Hour = 9, MacroCodes = 10, DigitArray = 12, HalfHour = 13,
        MoneyCapped = 15, FilePath = 21, Text = 22, PaddedText = 23, DateTime = 24,
        BlankDigits = 26, AlnumName = 27, AnyName = 28, CheckedDigits = 29,
        CheckedFixedDigits = 30, DigitChars = 31, FileName = 32, AreaCodeText = 33,
        NumberFrom1 = 34, NumberWord = 35, DialPattern = 36, Amount = 37, Caption = 38,
        BcdTime = 39, BcdDigits = 41, ClockTime = 44, MonthDay = 45, BcdHourMinute = 46,
        CountedDigitChars = 47, Routing = 48, Exchange = 50, KeypadChars = 51,
        TerminatedText = 52
    };
};

struct PageDef {
    std::string Title;          // at most 34; not shown (the header uses PageTitles)
    uint8_t FirstScreen = 0;    // the page's first screen in the form-wide count
    uint8_t ScreenCount = 0;    // screens the page occupies
    uint16_t Reserved1 = 0;
    uint16_t Reserved2 = 0;
};

// The form being edited; the caller sets all of it before the editor runs.
// FieldTable points at field 1; the entry after the last field has Page 0.
extern FieldDef* FieldTable;
extern uint8_t* ValueBuffer;
// Bytes of the value buffer; no field reads or writes beyond them.
extern size_t ValueBufferSize;
// PageTable points at page 1.
extern PageDef* PageTable;
extern int FieldCount;
extern int PageCount;
extern int ScreenTotal;
// Header title of each page, indexed by page from 1 (at most 60 characters;
// the header shows 34).
extern std::vector<std::string> PageTitles;
// Shown in the header before the page title, followed by " - " (at most 13).
extern std::string FormName;
extern int ValueColumn;
// The editor's position: page shown, first field on the screen, fields of
// the page above the screen, current field counted from ScreenStart.
extern int CurrentPage;
extern int ScreenStart;
extern int ScreenOffset;
extern int FieldOffset;
// Field lines per screen: 19, 37 or 44 (set by EditForm).
extern int BodyLines;

// Text form of the value of the field being processed (at most 60).
extern std::string EditText;
constexpr int EditTextLength = 60;
// Set whenever a load finds a stored value out of range and resets it;
// never cleared by the engine.
extern bool RangeReset;
// ShowPrompt writes only while it is set.
extern bool PromptsOn;
// The current value position (window column and row) that the show and edit
// phases use; the editor sets it before each call.
extern int ValueX;
extern int ValueY;
// The window the form runs in (ShowPrompt writes on its last row).
extern int FormWindow;
// The field FieldAction works on now.
extern int CurrentFormField;

// What a form is made of, in the caller's storage: its fields from field 1
// (the entry after the last has Page 0), its pages from page 1 with their
// header titles (indexed by page from 1), the value buffer and its size, the
// form's name and the column its values stand at.
struct FormSetup {
    FieldDef* Fields = nullptr;
    int FieldCount = 0;
    PageDef* Pages = nullptr;
    int PageCount = 0;
    int ScreenTotal = 0;
    std::vector<std::string> PageTitles;
    uint8_t* Values = nullptr;
    size_t ValueSize = 0;
    std::string Name;
    int ValueColumn = 1;
};
// The form engine set to edit form, from the first screen of page 1.
void SetUpForm(const FormSetup& form);
// The engine lets go of the caller's storage: no form is set up.
void ReleaseForm();

// Field i of a table (1-based); an empty entry (Page 0) outside 1..FieldCount.
const FieldDef& FieldAt(const FieldDef* fields, int i);
// Page p of PageTable; an empty entry outside 1..PageCount.
const PageDef& PageAt(int p);
// The window row of a field line: ((Line - 1) mod BodyLines) + 4.
int FieldRow(const FieldDef& field);

// Run the chosen phases, in the order load, show, edit, store, for field
// index of fields over values.
void FieldAction(uint8_t* values, const FieldDef* fields, int index, bool load, bool show,
                 bool edit, bool store);
// Write text on the status line of the form window (column 40 of its last
// row) in KeyLabelAttr, padded so that the write ends at column 67.
void ShowPrompt(const std::string& text);
// For a read-only current field: "Read-Only Field", one key read (left in
// KeyCode and ExtendedKey), false. True for an editable field.
bool CheckReadOnly();
