# House rules of the source tree that a build cannot see, run as a test:
#  - an include runs only from a folder to a folder of the same or a lower layer (no cycles follow);
#    inside loads/ and elements/ the same holds between their sub-folders;
#  - no raw work-space pointer "IW + (" / "RW + (" outside workarray/ and platform/ (named arrays are
#    reached through the typed accessor of workarray/);
#  - stand-in files are named <topic>_standins.hpp/.cpp.
# Usage: cmake -DSRC=<src folder> -P check_layering.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT SRC)
  message(FATAL_ERROR "SRC not given")
endif()

# Top-level folders from the bottom layer up.
set(layers platform common workarray input model surfmesh loads records solver elements foundation
    analysis dynamics eigen print results writers submodel modes driver)

# Sub-folders of loads/ and elements/ from the bottom up (a deeper folder, loads/wind/control, counts as
# its sub-folder).
set(sublayers_loads common sea wind hydro ice mass combine)
set(sublayers_elements section transform framework spring joint beam fibre shell general dispatch)

# One fault: printed at once (a source line may hold semicolons, so faults are never kept in a list).
macro(fault text)
  message(STATUS "${text}")
  math(EXPR nfaults "${nfaults} + 1")
endmacro()

function(layer_of folder out)
  list(FIND layers "${folder}" i)
  set(${out} ${i} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE "${SRC}" "${SRC}/*.cpp" "${SRC}/*.hpp")
set(nfaults 0)
foreach(rel ${sources})
  string(REGEX MATCH "^[^/]+" top "${rel}")
  if(top STREQUAL rel)
    continue() # main.cpp: the process entry sits above every layer
  endif()
  layer_of("${top}" mine)
  if(mine LESS 0)
    fault("${rel}: folder ${top} has no layer in tests/layering/check_layering.cmake")
    continue()
  endif()
  file(STRINGS "${SRC}/${rel}" incs REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${incs})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" inc "${line}")
    string(REGEX MATCH "^[^/]+" itop "${inc}")
    if(itop STREQUAL inc OR NOT EXISTS "${SRC}/${inc}")
      continue()
    endif()
    layer_of("${itop}" theirs)
    if(theirs GREATER mine)
      fault("${rel}: includes ${inc} from a higher layer (${top} -> ${itop})")
    endif()
    if(itop STREQUAL top AND DEFINED sublayers_${top})
      string(REGEX MATCH "^[^/]+/([^/]+)/" m1 "${rel}")
      set(mysub "${CMAKE_MATCH_1}")
      string(REGEX MATCH "^[^/]+/([^/]+)/" m2 "${inc}")
      set(theirsub "${CMAKE_MATCH_1}")
      if(m1 AND m2 AND NOT mysub STREQUAL theirsub)
        list(FIND sublayers_${top} "${mysub}" i1)
        list(FIND sublayers_${top} "${theirsub}" i2)
        if(i1 LESS 0 OR i2 LESS 0)
          fault("${rel}: a sub-folder of ${top} has no layer in tests/layering/check_layering.cmake")
        elseif(i2 GREATER i1)
          fault("${rel}: includes ${inc} from a higher sub-folder (${top}/${mysub} -> ${top}/${theirsub})")
        endif()
      endif()
    endif()
  endforeach()
  if(NOT top STREQUAL "workarray" AND NOT top STREQUAL "platform")
    file(STRINGS "${SRC}/${rel}" raws REGEX "(^|[^A-Za-z0-9_])(IW|RW)[ \t]*\\+[ \t]*\\(")
    foreach(line ${raws})
      string(STRIP "${line}" line)
      fault("${rel}: raw work-space pointer: ${line}")
    endforeach()
  endif()
  string(TOLOWER "${rel}" lower)
  if(lower MATCHES "stand[-_]?in" AND NOT rel MATCHES "_standins\\.(hpp|cpp)$")
    fault("${rel}: a stand-in file is named <topic>_standins.hpp/.cpp")
  endif()
endforeach()

if(nfaults GREATER 0)
  message(FATAL_ERROR "layering: ${nfaults} faults")
endif()
list(LENGTH sources n)
message(STATUS "layering: ${n} files checked")
