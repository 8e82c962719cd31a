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
  # The copies are made again whenever one of the three is rebuilt: a copy
  # made only when the program is linked would go on testing an old module.
  set(bridge ${CMAKE_BINARY_DIR}/bridge/gds32.dll)
  set(copied ${CMAKE_CURRENT_BINARY_DIR}/${name}.copied)
  add_custom_command(OUTPUT ${copied}
    COMMAND ${CMAKE_COMMAND} -E make_directory $<TARGET_FILE_DIR:${name}>
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Velmora> $<TARGET_FILE:dbexpint>
            ${bridge} $<TARGET_FILE_DIR:${name}>
    COMMAND ${CMAKE_COMMAND} -E touch ${copied}
    DEPENDS Velmora dbexpint ${bridge}
    VERBATIM)
  add_custom_target(${name}_installation DEPENDS ${copied})
  add_dependencies(${name}_installation velmora_bridge)
  add_dependencies(${name} ${name}_installation)
  set_property(TEST ${name}.wine-${VELMORA_WINE_ARCH} PROPERTY TIMEOUT 600)
endfunction()
