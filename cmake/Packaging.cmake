# What one Windows build ships: `cmake --install` lays it out, CPack packs it
# as Velmora-<version>-<win64|win32>.zip (scripts/package.sh makes both):
#   bin/        the files that go beside the host executable: Velmora.dll,
#               the driver dbexpint.dll and the commented sample settings
#               and connection files (CRLF, as Windows editors expect)
#   sdk/        VelmoraHost.h and the import libraries, MinGW's
#               (libVelmora.dll.a) and a COFF one for Microsoft's linker
#               (Velmora.lib)
#   tools/      the installation check (VelmoraCheck.exe) and the demo host,
#               which opens the dialog
#   DEPLOY.md   the deployment guide
#   LICENSE     the licence (MIT)
if(NOT WIN32)
  return()
endif()

# The import libraries, both from the module's own .def, which names the
# i686 exports as the compiler decorates them (ShowDlg@0): -k makes those
# names import the undecorated exports. MinGW's dlltool makes MinGW's,
# llvm-dlltool the COFF one.
find_program(VELMORA_COFF_DLLTOOL NAMES llvm-dlltool llvm-dlltool-14 REQUIRED)
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(machine i386)
else()
  set(machine i386:x86-64)
endif()
set(module_def ${CMAKE_BINARY_DIR}/plugin/Velmora.def)
set(mingw_implib ${CMAKE_BINARY_DIR}/sdk/libVelmora.dll.a)
set(coff_implib ${CMAKE_BINARY_DIR}/sdk/Velmora.lib)
add_custom_command(
  OUTPUT ${mingw_implib} ${coff_implib}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/sdk
  COMMAND ${CMAKE_DLLTOOL} -m ${machine} -k -D Velmora.dll -d ${module_def} -l ${mingw_implib}
  COMMAND ${VELMORA_COFF_DLLTOOL} -m ${machine} -k -D Velmora.dll -d ${module_def} -l ${coff_implib}
  DEPENDS ${module_def}
  COMMENT "Making the import libraries of Velmora.dll"
  VERBATIM)
add_custom_target(velmora_import_libraries ALL DEPENDS ${mingw_implib} ${coff_implib})
install(FILES ${mingw_implib} ${coff_implib} DESTINATION sdk/lib)

install(TARGETS Velmora RUNTIME DESTINATION bin)
install(FILES $<TARGET_FILE:dbexpint> DESTINATION bin)
install(FILES ${PROJECT_SOURCE_DIR}/plugin/VelmoraHost.h DESTINATION sdk/include)
install(TARGETS VelmoraHost VelmoraCheck RUNTIME DESTINATION tools)
foreach(sample Velmora.ini dbxconnections.ini dbxdrivers.ini)
  configure_file(${PROJECT_SOURCE_DIR}/deploy/${sample} ${CMAKE_BINARY_DIR}/deploy/${sample}
                 @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${CMAKE_BINARY_DIR}/deploy/${sample} DESTINATION bin)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/DEPLOY.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Velmora)
set(CPACK_PACKAGE_VENDOR "The Velmora authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME Velmora-${PROJECT_VERSION}-${VELMORA_WINE_ARCH})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
include(CPack)
