# TARNLIB_VERSION (major.minor.patch), read from the version macros of include/tarnlib.h, the one
# place the version is set. The string macro must agree with the three numbers.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../include/tarnlib.h tarn_version_lines
     REGEX "^#define TARNLIB_VERSION_(MAJOR|MINOR|PATCH|STRING) ")
foreach(part MAJOR MINOR PATCH STRING)
  string(REGEX MATCH "TARNLIB_VERSION_${part} +\"?([0-9.]+)\"?" found "${tarn_version_lines}")
  if(NOT found)
    message(FATAL_ERROR "include/tarnlib.h has no TARNLIB_VERSION_${part}")
  endif()
  set(TARNLIB_VERSION_${part} ${CMAKE_MATCH_1})
endforeach()
set(TARNLIB_VERSION ${TARNLIB_VERSION_MAJOR}.${TARNLIB_VERSION_MINOR}.${TARNLIB_VERSION_PATCH})
if(NOT TARNLIB_VERSION STREQUAL TARNLIB_VERSION_STRING)
  message(FATAL_ERROR "TARNLIB_VERSION_STRING ${TARNLIB_VERSION_STRING} is not ${TARNLIB_VERSION}")
endif()
