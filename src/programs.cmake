# The programs DAROVOV.EXE, INITIAL.EXE, INSTALL.EXE and GXDATA.EXE, the
# module file DAROVOV.OVR, and the distribution directory build/dist that
# holds everything they need to run: the sixteen files INSTALL copies,
# INSTALL.EXE itself and GXDATA.EXE.

set(GX_DIST_DIR ${CMAKE_BINARY_DIR}/dist)
file(MAKE_DIRECTORY ${GX_DIST_DIR})

# The maker's texts are build settings; empty means the program's own texts.
set(GX_MAKER_NOTICE "" CACHE STRING
    "Notice line of the banner, About pages, closing screen and printed footer (at most 50 characters)")
set(GX_MAKER_CONTACT "" CACHE STRING
    "Crash screen line before \"problem yourself.\" (at most 48 characters)")
set(GX_MAKER_HELPLINE "" CACHE STRING "Help line under the CONFIG.SYS explanation (52 characters)")
set(GX_MAKER_RIGHTS "" CACHE STRING "Rights line of the About > Program page")
foreach(setting NOTICE CONTACT HELPLINE RIGHTS)
  if(GX_MAKER_${setting})
    add_compile_definitions("GX_MAKER_${setting}=\"${GX_MAKER_${setting}}\"")
  endif()
endforeach()

# GXDATA's exports and roster import, on the database and reports libraries
# that DAROVOV links (one reading of the files, one set of statistics).
find_package(nlohmann_json 3 REQUIRED)
# SEED reads the district's exports with simdjson's on-demand parser.
find_package(simdjson 3 REQUIRED)
file(GLOB gx_gxdata_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/gxdata/*.cpp)
list(REMOVE_ITEM gx_gxdata_files ${CMAKE_SOURCE_DIR}/src/gxdata/main.cpp)
add_library(gx_gxdata STATIC ${gx_gxdata_files})
target_include_directories(gx_gxdata PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(gx_gxdata PUBLIC gx_reports gx_pdf nlohmann_json::nlohmann_json PRIVATE simdjson::simdjson)
# The workbook export, through libxlsxwriter, read back through zlib (the
# career report draws with gx_pdf's cairo and fonts).
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
target_link_libraries(gx_gxdata PRIVATE PkgConfig::XLSXWRITER PkgConfig::ZLIB)
# The team as one SQLite database (EXPORT SQLITE), through the SQLite library
# of the meet store.
target_link_libraries(gx_gxdata PRIVATE PkgConfig::SQLITE3)
add_executable(gxdata ${CMAKE_SOURCE_DIR}/src/gxdata/main.cpp)
set_target_properties(gxdata PROPERTIES
    OUTPUT_NAME GXDATA SUFFIX .EXE RUNTIME_OUTPUT_DIRECTORY ${GX_DIST_DIR})
target_link_libraries(gxdata PRIVATE gx_gxdata)

# The module file's code, compiled once: into DAROVOV.OVR and, for the tests,
# into a static library.
list(TRANSFORM GX_OVERLAY_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/src/ OUTPUT_VARIABLE gx_overlay_files)
add_library(gx_overlay_objects OBJECT ${gx_overlay_files})
target_include_directories(gx_overlay_objects PUBLIC ${CMAKE_SOURCE_DIR}/src)
add_library(gx_overlay STATIC $<TARGET_OBJECTS:gx_overlay_objects>)
target_link_libraries(gx_overlay PUBLIC gx_shell)

# DAROVOV.OVR links nothing: every toolkit and database call it makes is
# resolved against DAROVOV.EXE when it is loaded.
add_library(darovov_overlay MODULE $<TARGET_OBJECTS:gx_overlay_objects>)
set_target_properties(darovov_overlay PROPERTIES
    PREFIX "" OUTPUT_NAME DAROVOV SUFFIX .OVR
    LIBRARY_OUTPUT_DIRECTORY ${GX_DIST_DIR})

# GXPDF.OVR, the PDF renderer with cairo and FreeType, which DAROVOV loads
# from its directory when it first prints to pdf:; the rest of what it calls
# is DAROVOV's.
add_library(gx_pdf_module MODULE ${CMAKE_SOURCE_DIR}/src/platform/pdf_renderer.cpp
            ${CMAKE_SOURCE_DIR}/src/platform/pdf_module.cpp)
target_include_directories(gx_pdf_module PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_compile_definitions(gx_pdf_module PRIVATE GX_PDF_FONT_DIR="${GX_PDF_FONT_DIR}")
target_link_libraries(gx_pdf_module PRIVATE PkgConfig::CAIRO PkgConfig::FREETYPE)
set_target_properties(gx_pdf_module PROPERTIES
    PREFIX "" OUTPUT_NAME GXPDF SUFFIX .OVR
    LIBRARY_OUTPUT_DIRECTORY ${GX_DIST_DIR})

# DAROVOV.EXE holds every library whole and exports its symbols, so that the
# module files find whatever they call.
add_executable(darovov ${CMAKE_SOURCE_DIR}/src/shell/main.cpp)
set_target_properties(darovov PROPERTIES
    OUTPUT_NAME DAROVOV SUFFIX .EXE ENABLE_EXPORTS ON
    RUNTIME_OUTPUT_DIRECTORY ${GX_DIST_DIR})
set(gx_program_libraries gx_shell gx_reports gx_database gx_forms gx_errors gx_screen gx_teamfiles gx_platform)
target_link_libraries(darovov PRIVATE ${gx_program_libraries})
set(gx_whole_archive "LINKER:--whole-archive")
foreach(lib ${gx_program_libraries})
  list(APPEND gx_whole_archive "$<TARGET_FILE:${lib}>")
endforeach()
list(APPEND gx_whole_archive "LINKER:--no-whole-archive")
target_link_options(darovov PRIVATE ${gx_whole_archive})
add_dependencies(darovov darovov_overlay gx_pdf_module)

# INITIAL.EXE: a fresh set of data files.
file(GLOB gx_initial_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/initial/*.cpp)
list(REMOVE_ITEM gx_initial_files ${CMAKE_SOURCE_DIR}/src/initial/main.cpp)
add_library(gx_initial STATIC ${gx_initial_files})
target_include_directories(gx_initial PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(gx_initial PUBLIC gx_reports)
add_executable(initial ${CMAKE_SOURCE_DIR}/src/initial/main.cpp)
set_target_properties(initial PROPERTIES
    OUTPUT_NAME INITIAL SUFFIX .EXE RUNTIME_OUTPUT_DIRECTORY ${GX_DIST_DIR})
target_link_libraries(initial PRIVATE gx_initial)

# INSTALL.EXE: copies the distribution into a directory (the target is named
# "installer": CMake keeps "install" for itself).
add_executable(installer ${CMAKE_SOURCE_DIR}/src/install/main.cpp)
set_target_properties(installer PROPERTIES
    OUTPUT_NAME INSTALL SUFFIX .EXE RUNTIME_OUTPUT_DIRECTORY ${GX_DIST_DIR})
target_link_libraries(installer PRIVATE gx_install)

# DAROVOV.ICO, the program's icon, drawn by a small generator at build time.
add_executable(make_icon ${CMAKE_SOURCE_DIR}/src/install/icon/make_icon.cpp)
add_custom_command(OUTPUT ${GX_DIST_DIR}/DAROVOV.ICO
    COMMAND make_icon ${GX_DIST_DIR}/DAROVOV.ICO
    DEPENDS make_icon
    COMMENT "Drawing the icon DAROVOV.ICO")

# The distribution: the programs above, the help file, the icon, the text
# files of dist/ and a fresh set of data files written by INITIAL.
set(gx_fresh_files SETUP.GX1 YTD.GX1 LIFE.GX1 ID.GX1 PRT.FDF)
list(TRANSFORM gx_fresh_files PREPEND ${GX_DIST_DIR}/ OUTPUT_VARIABLE gx_fresh_paths)
add_custom_command(OUTPUT ${gx_fresh_paths}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${gx_fresh_paths}
    COMMAND $<TARGET_FILE:initial> /Q
    WORKING_DIRECTORY ${GX_DIST_DIR}
    DEPENDS initial
    COMMENT "Writing the fresh data files of the distribution")
file(GLOB gx_dist_texts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/dist/*)
set(gx_dist_copies "")
foreach(text ${gx_dist_texts})
  get_filename_component(name ${text} NAME)
  add_custom_command(OUTPUT ${GX_DIST_DIR}/${name}
      COMMAND ${CMAKE_COMMAND} -E copy ${text} ${GX_DIST_DIR}/${name}
      DEPENDS ${text})
  list(APPEND gx_dist_copies ${GX_DIST_DIR}/${name})
endforeach()
add_custom_target(dist ALL DEPENDS ${gx_fresh_paths} ${gx_dist_copies} ${GX_DIST_DIR}/DAROVOV.ICO)
add_dependencies(dist darovov darovov_overlay gx_pdf_module installer gxdata)

# The test programs reach the module file's code and INITIAL's directly; the
# end-to-end tests run the programs of build/dist.
function(gx_link_program_code_into_tests)
  foreach(test test_shell test_reports test_database test_gxdata test_teamfiles)
    if(TARGET ${test})
      target_link_libraries(${test} PRIVATE gx_overlay gx_initial)
    endif()
  endforeach()
  if(TARGET test_e2e)
    add_dependencies(test_e2e dist)
    target_compile_definitions(test_e2e PRIVATE GX_DIST_DIR="${GX_DIST_DIR}")
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL gx_link_program_code_into_tests)
