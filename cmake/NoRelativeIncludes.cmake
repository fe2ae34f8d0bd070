# Fails when a source of the package includes a header by a relative path ("../x.h"), which
# would step around the include roots that keep the layers apart.
file(GLOB_RECURSE sources ${ROOT}/platform/*.h ${ROOT}/platform/*.cpp ${ROOT}/control/*.h ${ROOT}/control/*.cpp
     ${ROOT}/design/*.h ${ROOT}/design/*.cpp ${ROOT}/include/*.h)
set(found "")
foreach(source ${sources})
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]\\.\\.")
  if(lines)
    list(APPEND found "${source}: ${lines}")
  endif()
endforeach()
if(found)
  message(FATAL_ERROR "relative includes:\n${found}")
endif()
