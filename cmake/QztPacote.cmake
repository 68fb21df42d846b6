# Installation (cmake --install) and the Debian package (cpack -G DEB, run by
# scripts/empacotar.sh). The layout is the one PastaBaseDe() recognises: the
# executables in <prefix>/bin, the shipped data in <prefix>/share/qzt (copied
# into each user's $XDG_DATA_HOME/qzt on first use), so these two destinations
# are fixed rather than taken from GNUInstallDirs.
include_guard(GLOBAL)

set(QZT_ID_APLICACAO org.qzt.Solver)
set(QZT_EMPACOTAMENTO ${PROJECT_SOURCE_DIR}/packaging)

install(TARGETS qzt_cli qzt_gerar_vei qzt_gerar_gtfs RUNTIME DESTINATION bin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/dados/Arquivos/ DESTINATION share/qzt/Arquivos)
install(FILES ${PROJECT_SOURCE_DIR}/dados/amostras/amostra_80_veiculos.vei DESTINATION share/qzt/Amostras)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION share/qzt)
# Debian's copyright file, where every package keeps it.
install(FILES ${QZT_EMPACOTAMENTO}/copyright DESTINATION share/doc/qzt)

# Man pages are installed compressed, as Debian's policy asks.
find_program(QZT_GZIP gzip REQUIRED)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/man/qzt_cli.1.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${QZT_EMPACOTAMENTO}/qzt_cli.1 ${CMAKE_BINARY_DIR}/man/qzt_cli.1
  COMMAND ${QZT_GZIP} -9nf ${CMAKE_BINARY_DIR}/man/qzt_cli.1
  DEPENDS ${QZT_EMPACOTAMENTO}/qzt_cli.1
  VERBATIM)
add_custom_target(qzt_manual ALL DEPENDS ${CMAKE_BINARY_DIR}/man/qzt_cli.1.gz)
install(FILES ${CMAKE_BINARY_DIR}/man/qzt_cli.1.gz DESTINATION share/man/man1)

if(QZT_GUI)
  install(TARGETS qzt_solver RUNTIME DESTINATION bin)
  install(FILES ${QZT_EMPACOTAMENTO}/${QZT_ID_APLICACAO}.desktop DESTINATION share/applications)
  install(FILES ${QZT_EMPACOTAMENTO}/${QZT_ID_APLICACAO}.metainfo.xml DESTINATION share/metainfo)
  # The window icon, and a picture of it for desktops that want one.
  install(FILES ${PROJECT_SOURCE_DIR}/src/janelas/imagens/icone.svg
    DESTINATION share/icons/hicolor/scalable/apps RENAME ${QZT_ID_APLICACAO}.svg)
  install(FILES ${QZT_EMPACOTAMENTO}/icone-256.png
    DESTINATION share/icons/hicolor/256x256/apps RENAME ${QZT_ID_APLICACAO}.png)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qzt)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "QZT")
# Who answers for the package: given by whoever builds it
# (bash scripts/empacotar.sh -DQZT_MANTENEDOR="Nome <e-mail>").
set(QZT_MANTENEDOR "QZT <qzt@localhost>" CACHE STRING "Maintainer of the Debian package: Nome <e-mail>")
set(CPACK_PACKAGE_CONTACT "${QZT_MANTENEDOR}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QZT_MANTENEDOR}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "crew schedules for an urban bus operation")
# The long description in lines of at most 80 characters, as Debian asks.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "QZT takes the planner of an urban bus operation from a timetable to crews:"
  "GTFS import and vehicle blocks, daily crew schedules (simulated annealing"
  "and an exact method with a proven bound), monthly rosters, reports,"
  "spreadsheet export and pictures. Desktop application qzt_solver (Portuguese"
  "user interface) and batch tool qzt_cli.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The libraries come from dpkg-shlibdeps; Qt's plugins (the platform the
# windows and the pictures start on) and its Portuguese dialogs are loaded at
# run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core, xdg-utils")
# The package's changelog (a native package's is changelog.gz), with this
# version and maintainer, compressed as Debian's policy asks.
configure_file(${QZT_EMPACOTAMENTO}/changelog.in ${CMAKE_BINARY_DIR}/doc/changelog @ONLY)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/doc/changelog.gz
  COMMAND ${QZT_GZIP} -9nkf ${CMAKE_BINARY_DIR}/doc/changelog
  DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog
  VERBATIM)
add_custom_target(qzt_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/doc/changelog.gz DESTINATION share/doc/qzt)

include(CPack)
