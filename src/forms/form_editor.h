// The form editor: a form shown full-screen, page by page, its fields walked
// with the cursor keys and edited in place. A page taller than the screen is
// shown in several screens; PgUp and PgDn move between the screens of a page
// and between pages. Every field is written back into the caller's value
// buffer as it is left; the caller copies the buffer out afterwards, and
// DataChanged tells whether anything changed.
#pragma once
#include <cstdint>
#include "forms/form_fields.h"

// Column where labels start (1).
extern int LabelColumn;
// Editing on (1, never changed by the system); off the editor only reads keys.
extern bool EditingEnabled;

// The full-screen entry point; the caller has set the form globals, page 1,
// first field 1, offsets 0.
void EditForm(uint8_t* values, FieldDef* fields);
// The key loop. pagedMode: the header is drawn, pages change inside the
// editor, only Esc ends it. Otherwise the keys that would leave the page end
// the editor and stay in KeyCode and ExtendedKey for the caller.
void RunFormEditor(uint8_t* values, FieldDef* fields, bool pagedMode);
// Draw the current screen (with the header when header is true; the field
// lines blanked first when clear is true).
void DrawFormScreen(uint8_t* values, FieldDef* fields, bool header, bool clear);
// ScreenStart := the first field of CurrentPage ("Page n not found" when
// there is none; ScreenStart is then FieldCount + 1).
void FindPageStart();
