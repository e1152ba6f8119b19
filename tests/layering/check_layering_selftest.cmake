# The layering check against small trees of its own: an include from a lower folder to a higher one
# must fail however it is spelled (relative to the including file, or in angle brackets through the
# include folder), and includes that only look alike (a standard header, a sibling in the same
# folder, a downward relative path) must pass.
# Usage: cmake -DCHECK=<check_layering.cmake> -DWORK=<scratch folder> -P check_layering_selftest.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT CHECK OR NOT WORK)
  message(FATAL_ERROR "CHECK and WORK must be given")
endif()

set(nfailed 0)

# run_case(<name> <expect: pass|fail> <text of src/common/a.hpp>): a tree of src/common/a.hpp,
# src/common/b.hpp and src/driver/entry.hpp (which includes the common header downward).
function(run_case name expect text)
  set(src "${WORK}/${name}/src")
  file(REMOVE_RECURSE "${WORK}/${name}")
  file(WRITE "${src}/common/a.hpp" "${text}")
  file(WRITE "${src}/common/b.hpp" "#pragma once\n")
  file(WRITE "${src}/driver/entry.hpp" "#pragma once\n#include \"../common/a.hpp\"\n#include <common/b.hpp>\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${src} -P ${CHECK} RESULT_VARIABLE rc
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(all "${out}${err}")
  if(expect STREQUAL "fail")
    if(rc EQUAL 0 OR NOT all MATCHES "common/a.hpp: includes driver/entry.hpp from a higher layer")
      message(STATUS "FAILED ${name}: expected the upward include to be named\n${all}")
      math(EXPR n "${nfailed} + 1")
      set(nfailed ${n} PARENT_SCOPE)
    endif()
  elseif(NOT rc EQUAL 0)
    message(STATUS "FAILED ${name}: expected a pass\n${all}")
    math(EXPR n "${nfailed} + 1")
    set(nfailed ${n} PARENT_SCOPE)
  endif()
endfunction()

run_case(quoted_from_root fail "#pragma once\n#include \"driver/entry.hpp\"\n")
run_case(quoted_relative fail "#pragma once\n#include \"../driver/entry.hpp\"\n")
run_case(bracketed fail "#pragma once\n#include <driver/entry.hpp>\n")
run_case(lookalikes pass "#pragma once\n#include <vector>\n#include \"b.hpp\"\n#include <common/b.hpp>\n#include \"./b.hpp\"\n")

# An include through a macro cannot be resolved, so it could hide an upward include: it is a fault.
set(src "${WORK}/macro_include/src")
file(REMOVE_RECURSE "${WORK}/macro_include")
file(WRITE "${src}/common/a.hpp" "#pragma once\n#define UP \"driver/entry.hpp\"\n#include UP\n")
file(WRITE "${src}/driver/entry.hpp" "#pragma once\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${src} -P ${CHECK} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT "${out}${err}" MATCHES "common/a.hpp: an include through a macro: #include UP")
  message(STATUS "FAILED macro_include: expected the include through a macro to be named\n${out}${err}")
  math(EXPR nfailed "${nfailed} + 1")
endif()

# Pointers taken from a view in each spelling are counted; a logical and before a call is not one.
set(src "${WORK}/pointer_takes/src")
file(REMOVE_RECURSE "${WORK}/pointer_takes")
file(WRITE "${src}/common/a.cpp"
     "void f(Ref1<int> v, bool b) {\n  int* p = &v(1);\n  int* q = v.at(2);\n  int* r = view_head(v, 3);\n  bool c = b && v(1) > 0;\n}\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${src} -P ${CHECK} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT "${out}${err}" MATCHES "layering: 3 view_pointer_takes")
  message(STATUS "FAILED pointer_takes: expected 3 pointers taken from the view\n${out}${err}")
  math(EXPR nfailed "${nfailed} + 1")
endif()

# A definition of more than 20 parameters is counted against its ceiling; the commas of a template's
# arguments or of a function pointer's parameters are no parameters of their own, and a declaration
# is no definition.
set(src "${WORK}/long_parameters/src")
file(REMOVE_RECURSE "${WORK}/long_parameters")
set(ints21 "int a0")
foreach(i RANGE 1 20)
  string(APPEND ints21 ", int a${i}")
endforeach()
set(ints18 "int a0")
foreach(i RANGE 1 17)
  string(APPEND ints18 ", int a${i}")
endforeach()
file(WRITE "${src}/common/a.cpp"
     "void twenty_one(${ints21}) {\n}\nvoid twenty(std::map<int, int> m, ${ints18},\n  int (*cb)(int, int)) {\n}\nvoid declared(${ints21});\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${src} -P ${CHECK} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT "${out}${err}" MATCHES "layering: 1 long_parameters"
   OR NOT "${out}${err}" MATCHES "common/a.cpp: twenty_one is defined with more than 20 parameters")
  message(STATUS "FAILED long_parameters: expected the one definition of 21 parameters counted\n${out}${err}")
  math(EXPR nfailed "${nfailed} + 1")
endif()

# Named values looked up or stored under a quoted text are counted in each spelling (the first
# argument may hold a call with a quoted array name); declared keys and texts of other calls are not.
set(src "${WORK}/literal_value_names/src")
file(REMOVE_RECURSE "${WORK}/literal_value_names")
file(WRITE "${src}/common/a.cpp"
     "void f(int* IW, double* RW, ModelPhase& M, int e) {\n  int a = GTSTRU(mstru(), \"NEL\", 6, e);\n"
     "  PTSTRU(ar_ref<int>(IW, RW, \"MSTRU\"),\n         \"NNP\", a, 6);\n  int b = mstru_value(IW, RW, \"QAL\", 6);\n"
     "  int c = M.geti( \"NEL\");\n  PTTSTR(ar_ref<int>(IW, RW, \"MSTRU\"), key::NEL, 1.0, 6);\n"
     "  int d = mstru_value(IW, RW, key::QAL, 6) + M.geti(key::NEL) + widget(\"NEL\") + xgeti(\"A\");\n}\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${src} -P ${CHECK} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT "${out}${err}" MATCHES "layering: 4 literal_value_names")
  message(STATUS "FAILED literal_value_names: expected 4 named values under quoted texts\n${out}${err}")
  math(EXPR nfailed "${nfailed} + 1")
endif()

if(nfailed GREATER 0)
  message(FATAL_ERROR "layering self-test: ${nfailed} cases failed")
endif()
message(STATUS "layering self-test: 7 cases passed")
