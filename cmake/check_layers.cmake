# Fails when an include points the wrong way between the source folders:
#   - src/base includes nothing but base; src/formats includes only base and formats;
#   - a subsystem never includes a window header (FX_*.h, *_qt.h) of another subsystem. The frame is the
#     host of every window, so its window headers are open to all; main() in src/app assembles everything.
# Call with -DSRC=<source root>.
cmake_minimum_required(VERSION 3.25)
set(subsystems frame link overview curve programs settings views)
set(findings "")
file(GLOB_RECURSE files "${SRC}/*.h" "${SRC}/*.cpp")
foreach(f IN LISTS files)
  file(RELATIVE_PATH rel "${SRC}" "${f}")
  string(REGEX MATCH "^[^/]+" own "${rel}")
  file(STRINGS "${f}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[a-z]+/[^\"]+\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[^\"]*\"([a-z]+)/([^\"]+)\".*$" "\\1" folder "${line}")
    string(REGEX REPLACE "^[^\"]*\"([a-z]+)/([^\"]+)\".*$" "\\2" header "${line}")
    if(own STREQUAL "base" AND NOT folder STREQUAL "base")
      list(APPEND findings "${rel}: base includes ${folder}/${header}")
    elseif(own STREQUAL "formats" AND NOT folder MATCHES "^(base|formats)$")
      list(APPEND findings "${rel}: formats includes ${folder}/${header}")
    elseif(own IN_LIST subsystems AND folder IN_LIST subsystems AND NOT folder STREQUAL own
           AND NOT folder STREQUAL "frame" AND header MATCHES "^(FX_.*|.*_qt)\\.h$")
      list(APPEND findings "${rel}: includes the window header ${folder}/${header} of another subsystem")
    endif()
  endforeach()
endforeach()
if(findings)
  list(JOIN findings "\n  " text)
  message(FATAL_ERROR "include rule broken:\n  ${text}")
endif()
message(STATUS "include rules hold")
