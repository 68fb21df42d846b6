# qzt_add_test(NAME <name> SOURCES <files...> LIBS <targets...> [GUI])
# Builds one GoogleTest program and registers its tests with ctest. GUI tests run
# under the offscreen Qt platform. Does nothing when testing is off.
include_guard(GLOBAL)
find_package(GTest REQUIRED)
include(GoogleTest)

function(qzt_add_test)
  cmake_parse_arguments(T "GUI" "NAME" "SOURCES;LIBS" ${ARGN})
  if(NOT T_NAME)
    message(FATAL_ERROR "qzt_add_test: NAME is required")
  endif()
  if(NOT T_SOURCES)
    message(FATAL_ERROR "qzt_add_test(${T_NAME}): SOURCES is required")
  endif()
  if(NOT BUILD_TESTING)
    return()
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} qzt_testes_comum GTest::gtest GTest::gmock qzt_warnings)
  if(NOT T_GUI)
    target_link_libraries(${T_NAME} PRIVATE GTest::gtest_main)
  endif()
  # Per-user files (remembered line groups) go to the build tree, not home.
  set(env "QZT_FONTES_TESTE=${PROJECT_SOURCE_DIR}/tests/dados" "XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/tests/config")
  if(T_GUI)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  gtest_discover_tests(${T_NAME}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
endfunction()
