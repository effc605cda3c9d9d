// The CONFIG.SYS writer.
#include "shell/config_sys.h"

#include "platform/dos_files.h"
#include "platform/exit_steps.h"
#include "platform/screen_memory.h"
#include "reports/about_pages.h"
#include "screen/formatting.h"
#include "screen/palettes.h"
#include "screen/prompts.h"

namespace {

// The first code other than 0 stays in rc and skips the writes after it, but an opened file is
// closed all the same. A failure of the close counts only when no earlier step failed, so the
// fault shows the first cause.
void WriteConfigFile() {
    DosFile file;
    int rc = DosRewrite(file, "CONFIG.SYS", 0);
    if (rc == 0) rc = DosWriteLine(file, "");
    if (rc == 0) rc = DosWriteLine(file, "BUFFERS=4");
    if (rc == 0) rc = DosWriteLine(file, "FILES=12");
    int closed = DosIsOpen(file) ? DosClose(file) : 0;
    if (rc == 0) rc = closed;
    if (rc != 0) RunError(rc);
}

void ShowConfigHelp() {
    TextAttr = DesktopAttr();
    SetRegion(1, 1, ScreenCols, ScreenRows);
    ClearRegion();
    WriteCentred(2, "CONFIGURATION HELP");
    WriteCentred(4, "A CONFIG.SYS file has been created.  You now need to");
    WriteCentred(5, "copy this file to either your DOS diskette, if you  ");
    WriteCentred(6, "are running on a floppy system, or copy this file to");
    WriteCentred(7, "the root directory of your hard drive. (ie C:\\)     ");
    WriteCentred(9, "Once done, re-boot your computer and your computer  ");
    WriteCentred(10, "will be configured correctly.                       ");
    // The maker's line is cut or padded to exactly 52 characters, the width of the lines above, so
    // that centring starts it in their column.
    WriteCentred(13, PadRight(std::string(MakerHelpLine).substr(0, 52), 52));
}

}  // namespace

// The help text says that the file has been created, so it is shown after the writing.
void WriteConfigSys() {
    WriteConfigFile();
    ShowConfigHelp();
    GotoXY(1, 23);
    Halt(0);
}
