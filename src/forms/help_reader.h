// The field help reader of forms (F1 in the form editor).
//
// It shows, in a framed window, the help topic of the field under the cursor
// and lets the user page through the help of every field of the current form
// page in field order, with a running page count in the header. Links in the
// pages are picked with the cursor keys; Enter shows the link's page, and Esc
// or Backspace there comes back to the field's topic.
#pragma once
#include "forms/form_fields.h"

// fieldIndex 0: the field under the cursor (ScreenStart + FieldOffset)
// together with every other field of CurrentPage; otherwise that field's
// topic alone. The screen is as it was when it returns.
void ShowFieldHelp(const FieldDef* fields, int fieldIndex);
