# Test programs that act as a host of Velmora.dll: the module, the driver and
# the vendor client (the Wine bridge) are copied beside each program, because
# an installation keeps them beside the host executable, and Velmora.ini and
# the connection files are read from that folder too.
if(NOT TARGET velmora_hosttest)
  add_library(velmora_hosttest STATIC
    ${CMAKE_CURRENT_LIST_DIR}/HostInstallation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DialogScript.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DialogWindows.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HostTest.cpp)
  target_link_libraries(velmora_hosttest PUBLIC velmora_host velmora_testsupport GTest::gtest)
endif()

# velmora_host_test(NAME SOURCES...): one program driving real dialogs on the
# display; it writes the files of the host's folder, so the programs (and
# the connection tests, which set the dbExpress registry key) never overlap.
function(velmora_host_test name)
  velmora_test(${name} SOURCES ${ARGN} LIBS velmora_hosttest LABELS dialog
               RESOURCE_LOCK "display;dbx-registry")
  # A target of its own that runs at every build: a copy made after the
  # program's link would keep an old module once only the module changed.
  add_custom_target(${name}_modules
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Velmora> $<TARGET_FILE:dbexpint>
            ${CMAKE_BINARY_DIR}/bridge/gds32.dll $<TARGET_FILE_DIR:${name}>
    VERBATIM)
  add_dependencies(${name}_modules Velmora dbexpint velmora_bridge)
  add_dependencies(${name} ${name}_modules)
  set_property(TEST ${name}.wine-${VELMORA_WINE_ARCH} PROPERTY TIMEOUT 600)
endfunction()
