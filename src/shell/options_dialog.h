// Configuration > Options: the five settings of the setup file as a one-page
// form (school name, 43/50-line display, beep, monochrome display, backup
// directory), put into effect at once and saved when something changed.
#pragma once

// Called from the Configuration menu with that menu's window current; the
// Configuration menu is current again when it returns.
void OptionsDialog();
