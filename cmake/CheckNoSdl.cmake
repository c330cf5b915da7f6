# cmake -DROOT=<source dir> -DSTAMP=<file to touch> -P CheckNoSdl.cmake
# Stops with an error naming every file of the platform library (platform/ without
# backend/sdl and backend/headless) that includes an SDL header.
file(GLOB_RECURSE files "${ROOT}/platform/*.cpp" "${ROOT}/platform/*.h")
list(FILTER files EXCLUDE REGEX "/platform/backend/(sdl|headless)/")
set(offenders "")
foreach(file IN LISTS files)
  file(STRINGS "${file}" hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](SDL2/)?SDL[A-Za-z0-9_]*\\.h[>\"]")
  if(hits)
    list(APPEND offenders "${file}: ${hits}")
  endif()
endforeach()
if(offenders)
  list(JOIN offenders "\n  " text)
  message(FATAL_ERROR "The platform library must not see SDL (only platform/backend/sdl does):\n  ${text}")
endif()
file(TOUCH "${STAMP}")
