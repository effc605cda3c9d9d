# The source files (relative to src/) whose operations live in the module file
# DAROVOV.OVR instead of DAROVOV.EXE: the less-used operations. They are left
# out of their folder's library; src/programs.cmake builds the module file
# from them, and the test programs link them directly.
set(GX_OVERLAY_SOURCES
    shell/module_entry.cpp
    shell/config_sys.cpp
    reports/about_pages.cpp
    database/backup_restore.cpp
    shell/backup_menu.cpp
    reports/printer_selections.cpp
)
