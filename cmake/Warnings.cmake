# Warnings for our code: the interface target velmora_warnings, which the
# root file gives every target of ours (third-party code is left out), and
# the same options for tools compiled outside this build's toolchain.
# CI (scripts/test.sh) turns them into errors with VELMORA_WERROR.
option(VELMORA_WERROR "Treat warnings in our code as errors" OFF)
set(VELMORA_WARNING_OPTIONS -Wall -Wextra)
if(VELMORA_WERROR)
  list(APPEND VELMORA_WARNING_OPTIONS -Werror)
endif()
add_library(velmora_warnings INTERFACE)
# C and C++ only: the resource compiler takes no such options.
target_compile_options(velmora_warnings INTERFACE
  "$<$<COMPILE_LANGUAGE:C,CXX>:${VELMORA_WARNING_OPTIONS}>")

# The C++ runtime linked statically into every PE file so that only system
# DLLs are imported.
if(WIN32)
  add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
  add_link_options(-static -static-libgcc -static-libstdc++)
elseif(VELMORA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
