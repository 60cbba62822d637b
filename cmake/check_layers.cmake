# Fails when an include points the wrong way between the source folders:
#   - src/base includes nothing but base; src/formats includes only base and formats;
#   - src/platform (the Qt stand-in) includes only base, formats and platform;
#   - src/frame includes no subsystem: the windows and the link reach it through the ports in base and the
#     services they register, never the other way round;
#   - the curve, programs and views folders include none of each other's headers: what two of them share
#     lives in base, formats or the frame;
#   - a subsystem never includes a window header (FX_*.h, *_qt.h) of another subsystem. The frame is the
#     host of every window, so its window headers are open to all; main() in src/app assembles everything.
# Call with -DSRC=<source root>.
cmake_minimum_required(VERSION 3.25)
set(subsystems frame link overview curve programs settings views)
set(features link overview curve programs settings views)
set(siblings curve programs views)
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
    elseif(own STREQUAL "platform" AND NOT folder MATCHES "^(base|formats|platform)$")
      list(APPEND findings "${rel}: platform includes ${folder}/${header}")
    elseif(own STREQUAL "frame" AND folder IN_LIST features)
      list(APPEND findings "${rel}: the frame includes ${folder}/${header} of a subsystem")
    elseif(own IN_LIST siblings AND folder IN_LIST siblings AND NOT folder STREQUAL own)
      list(APPEND findings "${rel}: ${own} includes ${folder}/${header}")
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
