# What each folder may include, checked over the sources under ROOT:
#   cmake -DROOT=<tree> [-DSTAMP=<file>] -P cmake/CheckLayers.cmake
# Prints one line per include that breaks a rule and fails when there is one;
# writes STAMP when there is none. The rules are docs/ARCHITECTURE.md's
# ("What each folder may include").
cmake_minimum_required(VERSION 3.25)

set(windows_headers "windows|windowsx|commctrl|imm|objbase|oleacc|ole2|oleauto|shellapi|winuser")
set(portable_folders "base/|os/[^/]+$|db/|ui/core/|ui/[a-z]+/rules/")

# A rule: sources whose path matches FOLDER include ONLY project headers
# ("...") that match PATTERN, or NEVER any header that matches it.
set(rule_count 0)
function(rule folder kind pattern says)
  foreach(field folder kind pattern says)
    set(rule_${field}_${rule_count} "${${field}}" PARENT_SCOPE)
  endforeach()
  math(EXPR next "${rule_count} + 1")
  set(rule_count ${next} PARENT_SCOPE)
endfunction()

rule("^ui/core/|^ui/[a-z]+/rules/" NEVER "^<(${windows_headers})\\.h>$"
     "a portable folder includes no Windows header")
rule("^ui/core/|^ui/[a-z]+/rules/" ONLY "^\"(${portable_folders})"
     "a portable folder includes only portable headers")
rule("^ui/framework/" ONLY "^\"(base/|os/|ui/core/|ui/framework/)"
     "the framework takes only base/, os/ and ui/core/")
rule("^ui/accessibility/" ONLY "^\"(base/|os/|ui/core/|ui/framework/|ui/accessibility/)"
     "accessibility includes no control's header")
rule("^ui/grid/" NEVER "^\"ui/navigator/" "the grid does not use the navigator")
rule("^ui/navigator/" NEVER "^\"ui/grid/" "the navigator does not use the grid")
rule("^(ui|skin|db|driver|os|base)/" NEVER "^\"(dialog|data|plugin)/"
     "a stand-in includes none of the system's code")
math(EXPR last_rule "${rule_count} - 1")

file(GLOB_RECURSE sources RELATIVE ${ROOT}
     ${ROOT}/ui/*.h ${ROOT}/ui/*.cpp ${ROOT}/skin/*.h ${ROOT}/skin/*.cpp ${ROOT}/db/*.h
     ${ROOT}/db/*.cpp ${ROOT}/driver/*.h ${ROOT}/driver/*.cpp ${ROOT}/os/*.h ${ROOT}/os/*.cpp
     ${ROOT}/base/*.h ${ROOT}/base/*.cpp)
set(broken 0)
foreach(source IN LISTS sources)
  file(STRINGS ${ROOT}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+([<\"][^>\"]*[>\"]).*" "\\1" included "${line}")
    foreach(i RANGE ${last_rule})
      if(NOT source MATCHES "${rule_folder_${i}}")
        continue()
      endif()
      set(breaks FALSE)
      set(pattern "${rule_pattern_${i}}")
      if(rule_kind_${i} STREQUAL "NEVER" AND included MATCHES "${pattern}")
        set(breaks TRUE)
      elseif(rule_kind_${i} STREQUAL "ONLY" AND included MATCHES "^\"" AND NOT included MATCHES "${pattern}")
        set(breaks TRUE)
      endif()
      if(breaks)
        message("${source} includes ${included}: ${rule_says_${i}}")
        math(EXPR broken "${broken} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()
if(broken GREATER 0)
  message(FATAL_ERROR "${broken} include rules broken")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
