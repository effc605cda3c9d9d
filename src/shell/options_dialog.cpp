// Configuration > Options.
#include "shell/options_dialog.h"

#include <cstring>
#include <vector>

#include "database/setup_file.h"
#include "forms/form_editor.h"
#include "forms/form_fields.h"
#include "forms/picture_input.h"
#include "screen/palettes.h"
#include "shell/darovov.h"

namespace {

// Working storage of the dialog: room for 18 pages and 28 fields, and an
// 8192-byte value buffer that holds a copy of the setup block.
const int PageRoom = 18;
const int FieldRoom = 28;
const size_t ValueRoom = 8192;

// The Options form: all five fields on page 1, in the setup block's layout.
const FieldDef OptionsFields[] = {
    {1, "Your School Name", 25, FieldTypes::Text, SchoolNameMax, 1, 1, 48, 0},
    {2, "Use 43/50 Line Display", 3, FieldTypes::YesNo, 3, 1, 2, 47, 0},
    {3, "Beep on Errors", 3, FieldTypes::YesNo, 4, 1, 3, 46, 0},
    {4, "Use Monochrome Display", 3, FieldTypes::YesNo, 0, 1, 4, 45, 0},
    {5, "Backup Directory", 57, FieldTypes::FilePath, BackupDirectoryMax, 1, 5, 44, 0},
};
const int OptionsFieldCount = 5;

// The form engine set up on the dialog's storage: one page, one screen.
void PrepareForm(std::vector<PageDef>& pages, std::vector<FieldDef>& fields, std::vector<uint8_t>& values) {
    for (int i = 0; i < OptionsFieldCount; ++i) fields[static_cast<size_t>(i)] = OptionsFields[i];
    std::memcpy(values.data(), &SetupBuffer, SetupSize);
    pages[0] = PageDef{"CONFIGURATION OPTIONS", 1, 1, 999, 0};
    FormSetup form;
    form.Fields = fields.data();
    form.FieldCount = OptionsFieldCount;
    form.Pages = pages.data();
    form.PageCount = 1;
    form.ScreenTotal = 1;
    form.PageTitles.assign(PageRoom + 1, std::string());
    form.PageTitles[1] = "Configuration Options";
    form.Values = values.data();
    form.ValueSize = values.size();
    form.ValueColumn = 33;
    SetUpForm(form);
}

}  // namespace

void OptionsDialog() {
    DataChanged = false;
    {
        std::vector<PageDef> pages(PageRoom);
        std::vector<FieldDef> fields(FieldRoom);
        std::vector<uint8_t> values(ValueRoom, 0);
        PrepareForm(pages, fields, values);
        EditForm(values.data(), fields.data());
        std::memcpy(&SetupBuffer, values.data(), SetupSize);
        ReleaseForm();
    }
    Options = SetupBuffer.Options;
    ApplyOptionSwitches();
    const bool wasColour = ColourMode;
    if (Options & OptionMonochrome) {
        if (ColourMode) ApplyMonoPalette();
        ColourMode = false;
    } else {
        if (!ColourMode) ApplyPalette(PaletteNumber);
        ColourMode = true;
    }
    if (ColourMode != wasColour) RepaintMenus();
    if (DataChanged) SaveSetup();
}
