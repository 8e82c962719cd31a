# GoogleTest from Debian's sources, built with this build's compiler and
# flags (MinGW for the Wine tests, g++ with sanitizers natively).
enable_testing()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

# PE test programs run under Wine through scripts/wine-run.sh: the project's
# prefix, code page 950, and this build's bridge/ on WINEDLLPATH.
if(WIN32 AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      ${PROJECT_SOURCE_DIR}/scripts/wine-run.sh --arch=${VELMORA_WINE_ARCH} --build=${CMAKE_BINARY_DIR})
endif()

# velmora_test(NAME SOURCES ... LIBS ... [LABELS ...] [RESOURCE_LOCK ...])
# One CTest entry per test program; PE programs run under Wine through the
# cross-compiling emulator (each Wine start costs time, so cases are grouped
# into programs, not into one process each).
function(velmora_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS;RESOURCE_LOCK;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  if(WIN32)
    set(kind wine-${VELMORA_WINE_ARCH})
  else()
    set(kind native)
  endif()
  add_test(NAME ${name}.${kind} COMMAND ${name})
  set_tests_properties(${name}.${kind} PROPERTIES LABELS "${kind};${T_LABELS}")
  if(T_RESOURCE_LOCK)
    set_tests_properties(${name}.${kind} PROPERTIES RESOURCE_LOCK "${T_RESOURCE_LOCK}")
  endif()
  if(T_ENVIRONMENT)
    set_tests_properties(${name}.${kind} PROPERTIES ENVIRONMENT "${T_ENVIRONMENT}")
  endif()
  # Wine 8 finds the Winelib bridge gds32.dll on the DLL search path
  # (WINEPATH extends PATH), not through WINEDLLPATH.
  if(WIN32)
    set_property(TEST ${name}.${kind} APPEND PROPERTY ENVIRONMENT "WINEPATH=${CMAKE_BINARY_DIR}/bridge")
  endif()
endfunction()
