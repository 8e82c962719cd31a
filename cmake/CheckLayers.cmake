# What each folder may include, checked over the sources under ROOT:
#   cmake -DROOT=<tree> [-DSTAMP=<file>] -P cmake/CheckLayers.cmake
# Prints one line per include that breaks a rule and fails when there is one;
# writes STAMP when there is none. The rules are docs/ARCHITECTURE.md's
# ("What each folder may include").
cmake_minimum_required(VERSION 3.25)

set(windows_headers "windows|windowsx|commctrl|imm|objbase|oleacc|ole2|oleauto|shellapi|winuser")
set(portable_folders "base/|os/[^/]+$|db/|ui/core/|ui/[a-z]+/rules/")

# rule: <folder regex> | <kind> | <include regex> | <what the rule says>
# kind "only": project includes must match; "never": no include may match.
set(rules
  "^ui/core/|^ui/[a-z]+/rules/|never|^<(${windows_headers})\\.h>$|a portable folder includes no Windows header"
  "^ui/core/|^ui/[a-z]+/rules/|only|^\"(${portable_folders})|a portable folder includes only portable headers"
  "^ui/framework/|only|^\"(base/|os/|ui/core/|ui/framework/)|the framework takes only base/, os/ and ui/core/"
  "^ui/accessibility/|only|^\"(base/|os/|ui/core/|ui/framework/|ui/accessibility/)|accessibility includes no control's header"
  "^ui/grid/|never|^\"ui/navigator/|the grid does not use the navigator"
  "^ui/navigator/|never|^\"ui/grid/|the navigator does not use the grid"
  "^(ui|skin|db|driver|os|base)/|never|^\"(dialog|data|plugin)/|a stand-in includes none of the system's code"
)

file(GLOB_RECURSE sources RELATIVE ${ROOT}
     ${ROOT}/ui/*.h ${ROOT}/ui/*.cpp ${ROOT}/skin/*.h ${ROOT}/skin/*.cpp ${ROOT}/db/*.h
     ${ROOT}/db/*.cpp ${ROOT}/driver/*.h ${ROOT}/driver/*.cpp ${ROOT}/os/*.h ${ROOT}/os/*.cpp
     ${ROOT}/base/*.h ${ROOT}/base/*.cpp)
set(broken 0)
foreach(source IN LISTS sources)
  file(STRINGS ${ROOT}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+([<\"][^>\"]*[>\"]).*" "\\1" included "${line}")
    foreach(rule IN LISTS rules)
      string(REPLACE "|never|" ";never;" fields "${rule}")
      string(REPLACE "|only|" ";only;" fields "${fields}")
      list(GET fields 0 folder)
      list(GET fields 1 kind)
      list(GET fields 2 rest)
      string(FIND "${rest}" "|" bar REVERSE)
      string(SUBSTRING "${rest}" 0 ${bar} pattern)
      math(EXPR text_at "${bar} + 1")
      string(SUBSTRING "${rest}" ${text_at} -1 says)
      if(NOT source MATCHES "${folder}")
        continue()
      endif()
      set(breaks FALSE)
      if(kind STREQUAL "never" AND included MATCHES "${pattern}")
        set(breaks TRUE)
      elseif(kind STREQUAL "only" AND included MATCHES "^\"" AND NOT included MATCHES "${pattern}")
        set(breaks TRUE)
      endif()
      if(breaks)
        message("${source} includes ${included}: ${says}")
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
