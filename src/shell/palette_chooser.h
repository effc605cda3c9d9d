// The palette chooser of Configuration > Color Palettes.
#pragma once

// Show the "COLOR PALETTES" menu (cascading from the current menu) and leave
// the choice in LastMenuChoice: the palette number 1..11, or 0 for Esc. A
// chosen palette is put in force, and the menusOpen menu windows below the
// chooser are closed so that the caller can draw them again in the new
// colours; after Esc everything stays as it was.
void ChoosePalette(int menusOpen);
