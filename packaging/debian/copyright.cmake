# cmake -DINPUT=LICENSE -DOUTPUT=FILE -P copyright.cmake: the licence as the
# machine-readable copyright file of a Debian package.
file(STRINGS ${INPUT} lines)
set(copyright "")
set(text "")
foreach(line IN LISTS lines)
  if(line MATCHES "^Copyright \\(c\\) (.*)$")
    set(copyright "${CMAKE_MATCH_1}")
  elseif(copyright)
    if(line STREQUAL "")
      string(APPEND text " .\n")
    else()
      string(APPEND text " ${line}\n")
    endif()
  endif()
endforeach()
if(NOT copyright)
  message(FATAL_ERROR "${INPUT} has no line \"Copyright (c) YEAR HOLDER\"")
endif()
string(REGEX REPLACE "^ \\.\n" "" text "${text}")
file(WRITE ${OUTPUT} "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Quorvane

Files: *
Copyright: ${copyright}
License: Expat
${text}")
