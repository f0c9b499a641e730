# Helpers shared by every subsystem's CMakeLists.txt.
#
# Two builds share these files:
#   native  (TARN_WINDOWS OFF): the platform-free cores and their tests, with ASan and UBSan;
#   windows (TARN_WINDOWS ON):  TARNLIB.DLL, its Wine tests, the gallery and the benchmarks.

# tarn_core(name SOURCES...): a platform-free static library, built in both builds.
function(tarn_core name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/include)
  target_compile_options(${name} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions -fno-rtti>)
  if(TARN_WINDOWS)
    target_link_libraries(tarnlib PRIVATE ${name})
  endif()
endfunction()

# tarn_dll_sources(SOURCES...): window procedures, painting and input; only in TARNLIB.DLL.
function(tarn_dll_sources)
  if(TARN_WINDOWS)
    target_sources(tarnlib PRIVATE ${ARGN})
  endif()
endfunction()

# tarn_native_test(name SOURCES... [LIBS libs...]): a GoogleTest program for a core, native only.
function(tarn_native_test name)
  if(TARN_WINDOWS)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name})
endfunction()

# tarn_checked_library(): tarnlib_checked, the same DLL built with TARN_CHECKS (each control
# verifies its structures on entry to and exit from its window procedure), in bin/checked with
# its import library in lib/checked. Called once every source of tarnlib is known.
function(tarn_checked_library)
  get_target_property(sources tarnlib SOURCES)
  get_target_property(libraries tarnlib LINK_LIBRARIES)
  add_library(tarnlib_checked SHARED ${sources})
  set_target_properties(tarnlib_checked PROPERTIES
    OUTPUT_NAME TARNLIB PREFIX "" SUFFIX ".DLL" IMPORT_PREFIX "lib" IMPORT_SUFFIX ".dll.a"
    ARCHIVE_OUTPUT_NAME tarnlib
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/checked
    ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib/checked)
  target_include_directories(tarnlib_checked PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/include)
  target_link_libraries(tarnlib_checked PRIVATE ${libraries})
  target_link_options(tarnlib_checked PRIVATE -Wl,--kill-at)
  target_compile_options(tarnlib_checked PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions -fno-rtti>)
  target_compile_definitions(tarnlib_checked PRIVATE TARN_CHECKS)
  get_target_property(dependencies tarnlib MANUALLY_ADDED_DEPENDENCIES)
  if(dependencies)
    add_dependencies(tarnlib_checked ${dependencies})
  endif()
endfunction()

# tarn_wine_test(name SOURCES... [LIBS libs...] [USES_INPUT]): a GoogleTest program run under Wine,
# against the checked DLL: it is built into bin/checked, beside tarnlib_checked's TARNLIB.DLL.
# Its main loads TARNLIB.DLL before the tests run, as a client program would at start.
# USES_INPUT: the program moves the keyboard focus or sends real input. Focus and activation are
# shared by every program on the display (showing any top-level window activates it), so such a
# program runs alone.
function(tarn_wine_test name)
  if(NOT TARN_WINDOWS)
    return()
  endif()
  cmake_parse_arguments(T "USES_INPUT" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} tarn_test_main tarn_test_support tarnlib_checked GTest::gtest)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/checked)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300)
  if(T_USES_INPUT)
    set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
  endif()
endfunction()
