// The entry of the module file: the table of the operations it holds.
#include "reports/about_pages.h"
#include "reports/printer_selections.h"
#include "shell/backup_menu.h"
#include "shell/config_sys.h"
#include "shell/module_file.h"

extern "C" const ModuleOperations* GrapplexModuleOperations() {
    static const ModuleOperations operations{
        &WriteConfigSys,
        &ShowAboutMenu,
        &ShowExitScreen,
        &BackupAndRestore,
        &PrinterSelections,
    };
    return &operations;
}
