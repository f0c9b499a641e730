# What `cmake --install` lays out for a client, per architecture built into the same prefix:
#   include/tarnlib.h                      the one header, for both architectures
#   bin/TARNLIB.DLL        bin/x64/...     the DLL (32-bit in bin/, 64-bit in bin/x64/)
#   lib/libtarnlib.dll.a   lib/x64/...     import library for mingw-w64 linkers
#   lib/TARNLIB.lib        lib/x64/...     import library for Microsoft's linker (llvm-dlltool)
#   lib/pkgconfig/tarnlib.pc, lib/x64/pkgconfig/tarnlib.pc
#   lib/cmake/TARNLIB/     TARNLIBConfig.cmake, its version file: TARNLIB::tarnlib picks the
#                          consumer's architecture
# The 64-bit files sit in an x64 folder beside the 32-bit ones, as the system's own SDKs keep them.
include(CMakePackageConfigHelpers)

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(TARN_ARCH_DIR "/x64")
  set(TARN_DLLTOOL_MACHINE i386:x86-64)
else()
  set(TARN_ARCH_DIR "")
  set(TARN_DLLTOOL_MACHINE i386)
endif()
set(TARN_PACKAGE_DIR ${CMAKE_BINARY_DIR}/package)

# The same sources give the same DLL: no link time stamp in its header.
target_link_options(tarnlib PRIVATE -Wl,--no-insert-timestamp)

install(TARGETS tarnlib RUNTIME DESTINATION bin${TARN_ARCH_DIR} ARCHIVE DESTINATION lib${TARN_ARCH_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/include/tarnlib.h DESTINATION include)

# TARNLIB.lib from the module definition. The 32-bit one maps each stdcall name (_Name@16, as
# Microsoft's compiler decorates it) to the DLL's plain export name; 64-bit names carry no decoration.
find_program(TARN_DLLTOOL NAMES llvm-dlltool llvm-dlltool-14 REQUIRED)
set(TARN_MSVC_IMPLIB ${CMAKE_BINARY_DIR}/lib/TARNLIB.lib)
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  file(READ ${PROJECT_SOURCE_DIR}/frame/tarnlib.def tarn_def)
  string(REGEX REPLACE "([A-Za-z0-9_])@[0-9]+" "\\1" tarn_def "${tarn_def}")
  file(WRITE ${TARN_PACKAGE_DIR}/tarnlib64.def "${tarn_def}")
  set(TARN_IMPLIB_DEF ${TARN_PACKAGE_DIR}/tarnlib64.def)
  set(TARN_KILL_AT "")
else()
  set(TARN_IMPLIB_DEF ${PROJECT_SOURCE_DIR}/frame/tarnlib.def)
  set(TARN_KILL_AT -k)
endif()
add_custom_command(OUTPUT ${TARN_MSVC_IMPLIB}
  COMMAND ${TARN_DLLTOOL} -m ${TARN_DLLTOOL_MACHINE} ${TARN_KILL_AT} -D TARNLIB.DLL
          -d ${TARN_IMPLIB_DEF} -l ${TARN_MSVC_IMPLIB}
  DEPENDS ${TARN_IMPLIB_DEF} ${PROJECT_SOURCE_DIR}/frame/tarnlib.def
  COMMENT "Import library for Microsoft's linker"
  VERBATIM)
add_custom_target(tarnlib_msvc_implib ALL DEPENDS ${TARN_MSVC_IMPLIB})

# The linker's own libtarnlib.dll.a of a --kill-at DLL names the 32-bit exports without their
# decoration, so a client calling one through the header's WINAPI declaration would not link: it is
# made again from the module definition, stdcall symbols importing the plain names.
if(NOT CMAKE_SIZEOF_VOID_P EQUAL 8)
  find_program(TARN_MINGW_DLLTOOL NAMES i686-w64-mingw32-dlltool REQUIRED)
  add_custom_command(TARGET tarnlib POST_BUILD
    COMMAND ${TARN_MINGW_DLLTOOL} -m i386 -k -D TARNLIB.DLL -d ${PROJECT_SOURCE_DIR}/frame/tarnlib.def
            -l $<TARGET_LINKER_FILE:tarnlib>
    VERBATIM)
endif()
install(FILES ${TARN_MSVC_IMPLIB} DESTINATION lib${TARN_ARCH_DIR})

configure_file(${PROJECT_SOURCE_DIR}/cmake/TARNLIBConfig.cmake.in ${TARN_PACKAGE_DIR}/TARNLIBConfig.cmake @ONLY)
# Before 1.0 a minor version may change the message set: only the same minor version is compatible.
write_basic_package_version_file(${TARN_PACKAGE_DIR}/TARNLIBConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion ARCH_INDEPENDENT)
install(FILES ${TARN_PACKAGE_DIR}/TARNLIBConfig.cmake ${TARN_PACKAGE_DIR}/TARNLIBConfigVersion.cmake
        DESTINATION lib/cmake/TARNLIB)

if(TARN_ARCH_DIR)
  set(TARN_PC_PREFIX "\${pcfiledir}/../../..")
else()
  set(TARN_PC_PREFIX "\${pcfiledir}/../..")
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/tarnlib.pc.in ${TARN_PACKAGE_DIR}/tarnlib.pc @ONLY)
install(FILES ${TARN_PACKAGE_DIR}/tarnlib.pc DESTINATION lib${TARN_ARCH_DIR}/pkgconfig)

# A client project outside the tree uses this install (tools/package-test.sh).
get_filename_component(tarn_toolchain ${CMAKE_TOOLCHAIN_FILE} ABSOLUTE BASE_DIR ${PROJECT_SOURCE_DIR})
math(EXPR tarn_bits "${CMAKE_SIZEOF_VOID_P} * 8")
add_test(NAME package_consumer
  COMMAND ${PROJECT_SOURCE_DIR}/tools/package-test.sh ${CMAKE_BINARY_DIR} ${tarn_toolchain} ${tarn_bits})
set_tests_properties(package_consumer PROPERTIES TIMEOUT 300)

# The release archive (tools/dist.sh) is reproducible, holds what README.md lists, and works.
add_test(NAME dist_archive COMMAND ${PROJECT_SOURCE_DIR}/tools/dist-test.sh ${CMAKE_BINARY_DIR} ${tarn_bits})
set_tests_properties(dist_archive PROPERTIES TIMEOUT 300)
