// Forms: the engine of one field: the form set up, the four phases asked of
// a field, its status-line prompt and the read-only test.
#include "forms/form_fields.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "forms/field_editing.h"
#include "forms/picture_input.h"
#include "platform/screen_memory.h"
#include "screen/formatting.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/prompts.h"
#include "screen/windows.h"

// Turns the bytes of a form's value buffer into text, lets the user edit that text and writes it
// back. SetUpForm stores the tables, then FieldAction looks up one field, works out how many bytes
// its type occupies, checks them against ValueBufferSize and passes a Field to the function for
// that type. That function runs the requested phases in the order load, show, edit, store, with
// EditText carrying the text from one to the next. The position ValueX, ValueY must be set before
// a call that shows or edits.
FieldDef* FieldTable = nullptr;
uint8_t* ValueBuffer = nullptr;
// FieldAction measures against this size whatever buffer it is given, so a buffer passed there
// must be at least this long.
size_t ValueBufferSize = 0;
PageDef* PageTable = nullptr;
int FieldCount = 0;
int PageCount = 0;
int ScreenTotal = 0;
std::vector<std::string> PageTitles;
std::string FormName;
int ValueColumn = 1;
int CurrentPage = 1;
int ScreenStart = 1;
int ScreenOffset = 0;
int FieldOffset = 0;
int BodyLines = 19;

// One text shared by all fields. A store without a load or edit of the same field before it would
// write whatever the last field left here.
std::string EditText;
// Set when a load replaces a value that is out of range; nothing here sets it back.
bool RangeReset = false;
bool PromptsOn = true;
int ValueX = 1;
int ValueY = 1;
int FormWindow = 0;
int CurrentFormField = 0;

namespace {

using namespace fields;

// Handed out for an index outside the table, so callers can read a field without testing for null.
const FieldDef EmptyField{};
// The field table of the FieldAction call under way.
const FieldDef* ActionFields = nullptr;
const PageDef EmptyPage{};

// Where the status line's prompt starts, and the column its padding reaches.
const int PromptColumn = 40;
const int PromptPadEnd = 68;

// Size as the type can hold it (texts pass through the 60-character
// EditText, paths at most 40, bit numbers within their byte).
int UsableSize(uint16_t type, int size) {
    // The result also sets how many bytes StorageBytes counts, so a limit changed here moves the
    // end of the value. The number types are limited too, but they read their highest value from
    // Def.Size.
    switch (type) {
        case FieldTypes::YesNo: return std::min(size, 7);
        case FieldTypes::Routing: return std::min(size, 6);
        case FieldTypes::FilePath: return std::min(size, 40);
        // Twenty codes make 20 * 3 - 1 = 59 characters, the most that fits in 60.
        case FieldTypes::MacroCodes: return std::min(size, 20);
        // Sixteen bytes hold 32 digits.
        case FieldTypes::BcdDigits: return std::min(size, 16);
        // Raises as well as limits: two bytes are hours and minutes, three add seconds.
        case FieldTypes::BcdTime: return std::clamp(size, 2, 3);
        case FieldTypes::AreaCodeText: return std::clamp(size, 3, EditTextLength);
        default: return std::min(size, EditTextLength);
    }
}

// Bytes the value occupies from ValueOffset; -1 for a code without meaning.
int StorageBytes(uint16_t type, int s) {
    // FieldAction relies on this figure to keep a value inside the buffer, so it must cover every
    // byte the type's function touches. A new type needs an entry both here and in RunType.
    switch (type) {
        case FieldTypes::Number: case FieldTypes::Money: case FieldTypes::AreaCode:
        case FieldTypes::YesNo: case FieldTypes::Hour: case FieldTypes::MoneyCapped:
        case FieldTypes::NumberFrom1: case FieldTypes::DialPattern: case FieldTypes::Routing:
            return 1;
        case FieldTypes::Weight20: case FieldTypes::NumberWord: case FieldTypes::MonthDay:
        case FieldTypes::BcdHourMinute:
            return 2;
        case FieldTypes::Amount: case FieldTypes::ClockTime: return 3;
        case FieldTypes::HalfHour: return 4;
        case FieldTypes::DateTime: return 5;
        case FieldTypes::FileName: return 8;
        case FieldTypes::Caption: return 0;
        case FieldTypes::MacroCodes: case FieldTypes::DigitArray: case FieldTypes::PaddedText:
        case FieldTypes::BlankDigits: case FieldTypes::AlnumName: case FieldTypes::AnyName:
        case FieldTypes::BcdTime: case FieldTypes::BcdDigits:
            return s;
        case FieldTypes::Digits: case FieldTypes::DialDigits: case FieldTypes::FixedDigits:
        case FieldTypes::FilePath: case FieldTypes::Text: case FieldTypes::DigitChars:
        case FieldTypes::AreaCodeText: case FieldTypes::Exchange: case FieldTypes::KeypadChars:
        case FieldTypes::TerminatedText:
            // The extra byte is a count in front or a terminator behind.
            return s + 1;
        case FieldTypes::CheckedDigits: case FieldTypes::CheckedFixedDigits:
        case FieldTypes::CountedDigitChars:
            // One byte for the count and one for the check byte.
            return s + 2;
        default: return -1;
    }
}

// A field whose value would lie beyond the end of the value buffer: it shows
// nothing and is treated as read-only; nothing is read or written.
void UnreachableField(const Phases& p) {
    if (p.Load) EditText.clear();
    if (p.Edit) {
        FieldChanged = false;
        ShowPrompt("Read-Only Field");
        GotoXY(ValueX, ValueY);
        // A key is still read, so that the editor has one to act on and the user can move off the
        // field.
        ReadKeyEx();
    }
}

}  // namespace

void SetUpForm(const FormSetup& form) {
    // The tables and the value buffer are kept as pointers and must stay alive until ReleaseForm;
    // titles and name are copied.
    FieldTable = form.Fields;
    FieldCount = form.FieldCount;
    PageTable = form.Pages;
    PageCount = form.PageCount;
    ScreenTotal = form.ScreenTotal;
    PageTitles = form.PageTitles;
    ValueBuffer = form.Values;
    ValueBufferSize = form.ValueSize;
    FormName = form.Name;
    ValueColumn = form.ValueColumn;
    // The form opens at its first field. BodyLines is not set here; the editor sees to that.
    CurrentPage = 1;
    ScreenStart = 1;
    ScreenOffset = 0;
    FieldOffset = 0;
}

void ReleaseForm() {
    FieldTable = nullptr;
    ValueBuffer = nullptr;
    ValueBufferSize = 0;
    PageTable = nullptr;
    // With the counts at 0, FieldAt and PageAt return their empty entries even if a caller still
    // passes an old table.
    FieldCount = 0;
    PageCount = 0;
}

const FieldDef& FieldAt(const FieldDef* fields, int i) {
    // Indexes start at 1. FieldCount is the limit whatever table is passed, so that table must
    // have as many entries as the form set up last.
    if (!fields || i < 1 || i > FieldCount) return EmptyField;
    return fields[i - 1];
}

const PageDef& PageAt(int p) {
    if (!PageTable || p < 1 || p > PageCount) return EmptyPage;
    return PageTable[p - 1];
}

int FieldRow(const FieldDef& field) {
    int lines = std::max(BodyLines, 1);
    return static_cast<uint16_t>(field.Line - 1) % lines + 4;
}

void FieldAction(uint8_t* values, const FieldDef* fields, int index, bool load, bool show, bool edit,
                 bool store) {
    CurrentFormField = index;
    ActionFields = fields;
    const FieldDef& def = FieldAt(fields, index);
    const Phases phases{load, show, edit, store};
    const int size = UsableSize(def.FieldType, def.Size);
    const int bytes = StorageBytes(def.FieldType, def.FieldType == FieldTypes::FileName ? 8 : size);
    if (bytes < 0) {
        PressAnyKey("Unknown Token " + IntToText(def.FieldType));
        return;
    }
    if (!values || static_cast<size_t>(def.ValueOffset) + static_cast<size_t>(bytes) > ValueBufferSize) {
        UnreachableField(phases);
        return;
    }
    Field f{def, values + def.ValueOffset, size, phases};
    RunFieldKind(f);
}

void ShowPrompt(const std::string& text) {
    if (!PromptsOn) return;
    // Without an open form window there is no status line to write on.
    if (FormWindow < 0 || FormWindow >= WindowSlots || WindowTable[FormWindow].Kind == WindowFree) return;
    const int remembered = CurrentWindow;
    GotoWindow(FormWindow);
    TextAttr = KeyLabelAttr();
    // The prompt stays on the status line: it never reaches the window's last cell.
    const int room = std::max(RegionWidth() - PromptColumn, 0);
    const std::string shown = Cut(text, room - 1);
    // The padding covers the previous prompt: "Text" ends at column 43 and 24 blanks carry on to
    // column 67.
    const int pad = std::max(PromptPadEnd - (PromptColumn + Length(shown)), 1);
    PutText(PromptColumn, RegionHeight(), Cut(shown + std::string(static_cast<size_t>(pad), ' '), room));
    GotoWindow(remembered);
    // The caller's colour is not put back; whatever is written next comes out in the desktop
    // colour.
    TextAttr = DesktopAttr();
}

bool CheckReadOnly() {
    // Prefers the table of the FieldAction call under way and falls back on the form's own before
    // there has been one.
    const FieldDef& def = FieldAt(ActionFields ? ActionFields : FieldTable, CurrentFormField);
    if (!(def.Flags & FieldReadOnly)) return true;
    // Nothing can have been edited, so a mark left by an earlier field must not count for this
    // one.
    FieldChanged = false;
    ShowPrompt("Read-Only Field");
    GotoXY(ValueX, ValueY);
    // The key read here takes the place of the one that would have ended the edit, so it can move
    // the cursor on.
    ReadKeyEx();
    return false;
}

