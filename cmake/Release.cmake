# What a shipped Windows library gets: a version resource from the
# project's version, and its debug information (Release builds compile with
# -g too) split off into <file>.debug beside it, the file itself stripped
# with a debug link to it, so a crash address from a store can still be read:
#   x86_64-w64-mingw32-addr2line -e Velmora.dll.debug -f -C ADDRESS
# LegalCopyright of the version resources: the holder and the licence of
# LICENSE at the root.
set(VELMORA_COPYRIGHT "Copyright (c) The Velmora authors. MIT License.")
if(WIN32)
  enable_language(RC)
  # Release code keeps its debug information until it is split off.
  add_compile_options($<$<CONFIG:Release>:-g>)
endif()

# velmora_release_library(TARGET DESCRIPTION): a shipped library.
function(velmora_release_library target description)
  set(VELMORA_RC_NAME ${target})
  set(VELMORA_RC_FILE "$<TARGET_FILE_NAME:${target}>")
  # Both builds make files of the same names: the description tells which
  # hosts a file is for.
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(VELMORA_RC_DESCRIPTION "${description} (32-bit hosts)")
  else()
    set(VELMORA_RC_DESCRIPTION "${description} (64-bit hosts)")
  endif()
  set(VELMORA_RC_VERSION
      "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.version.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/VersionInfo.rc.in ${rc}.in @ONLY)
  file(GENERATE OUTPUT ${rc} INPUT ${rc}.in)
  target_sources(${target} PRIVATE ${rc})

  velmora_split_debug(${target})
endfunction()

# velmora_split_debug(TARGET): TARGET's file stripped, its debug information
# in <file>.debug beside it. The debug link names the file without its
# folder: a debugger looks for it beside the program.
function(velmora_split_debug target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE_NAME:${target}>
            $<TARGET_FILE_NAME:${target}>.debug
    COMMAND ${CMAKE_OBJCOPY} --strip-debug --strip-unneeded
            --add-gnu-debuglink=$<TARGET_FILE_NAME:${target}>.debug $<TARGET_FILE_NAME:${target}>
    WORKING_DIRECTORY $<TARGET_FILE_DIR:${target}>
    COMMENT "Splitting the debug information off $<TARGET_FILE_NAME:${target}>"
    VERBATIM)
endfunction()
