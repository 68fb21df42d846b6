# Every outside library is looked up once, here, before the layers; each layer
# links the imported targets it includes. Qt only in the desktop build
# (QZT_GUI): the core, qzt_cli and their tests link none of it.
include_guard(GLOBAL)

find_package(PkgConfig REQUIRED)
# Zip archives: GTFS feeds, the synthetic feeds, the workbooks the tests open.
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
# Excel workbooks.
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
# The LP and IP solvers of the exact methods.
pkg_check_modules(COINOR REQUIRED IMPORTED_TARGET cbc osi-clp clp)

# RFC 4180 CSV (libcsv has no pkg-config file).
find_path(LIBCSV_INCLUDE_DIR csv.h REQUIRED)
find_library(LIBCSV_LIBRARY csv REQUIRED)
add_library(qzt_libcsv INTERFACE)
target_include_directories(qzt_libcsv SYSTEM INTERFACE ${LIBCSV_INCLUDE_DIR})
target_link_libraries(qzt_libcsv INTERFACE ${LIBCSV_LIBRARY})

# Minimum-cost flows (vehicle blocks): LEMON's network simplex, headers and
# a small shared library (named "emon" by Debian's package).
find_path(LEMON_INCLUDE_DIR lemon/network_simplex.h REQUIRED)
find_library(LEMON_LIBRARY NAMES lemon emon REQUIRED)
add_library(qzt_lemon INTERFACE)
target_include_directories(qzt_lemon SYSTEM INTERFACE ${LEMON_INCLUDE_DIR})
target_link_libraries(qzt_lemon INTERFACE ${LEMON_LIBRARY})

if(QZT_GUI)
  find_package(Qt6 REQUIRED COMPONENTS Gui Svg Widgets PrintSupport Test)
endif()
