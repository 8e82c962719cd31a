# Test programs that act as a host of Velmora.dll: the module, the driver and
# the vendor client (the Wine bridge) are copied beside each program, because
# an installation keeps them beside the host executable, and Velmora.ini and
# the connection files are read from that folder too.
if(NOT TARGET velmora_hosttest)
  add_library(velmora_hosttest STATIC
    ${CMAKE_CURRENT_LIST_DIR}/HostInstallation.cpp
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
  add_dependencies(${name} Velmora dbexpint velmora_bridge)
  # Relinked (and so copied again) whenever one of the copied files changes.
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS
    $<TARGET_FILE:Velmora> $<TARGET_FILE:dbexpint> ${CMAKE_BINARY_DIR}/bridge/gds32.dll)
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Velmora> $<TARGET_FILE:dbexpint>
            ${CMAKE_BINARY_DIR}/bridge/gds32.dll $<TARGET_FILE_DIR:${name}>
    VERBATIM)
  set_property(TEST ${name}.wine-${VELMORA_WINE_ARCH} PROPERTY TIMEOUT 600)
endfunction()
