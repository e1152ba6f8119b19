# House rules of the source tree that a build cannot see, run as a test:
#  - an include runs only from a folder to a folder of the same or a lower layer (no cycles follow);
#    inside loads/ and elements/ the same holds between their sub-folders;
#  - no raw work-space pointer "IW + (" / "RW + (" outside workarray/ and platform/ (named arrays are
#    reached through the typed accessor of workarray/);
#  - stand-in files are named <topic>_standins.hpp/.cpp;
#  - outside workarray/ and platform/, four ways around the checked views are counted and may not
#    grow: a named-array view turned into a raw pointer on the spot (ar_ref/ar_opt/ar_mat(...).data(),
#    the call may run over several lines), the same through the model phase's accessors
#    (M.ints(...).data(), M.reals(...).data(), and M.ints_all/M.reals_all(...), which hand out the
#    whole booked array as a pointer, checked only where it is taken), a reinterpret_cast (one array
#    type read as another),
#    and static_cast<int>(std::lround(...)) on a real (a NaN or a huge value wraps instead of failing);
#    and a view held in a name turned into a raw pointer (name.data(), where the file declares the
#    name as a Ref1/Ref2 view or takes it from a named-array accessor, or obj.name.data() /
#    obj->name.data() where a header declares the member name as a view): the same escape as the
#    first, taken in two lines; and a pointer taken from a view in its other spellings
#    (view_head(...)/view_span(...), name.at(...) and &name(...) where the name is a view as above):
#    checked where it is taken, unchecked wherever the pointer is used after;
#  - an include names its header in quotes or angle brackets: an include through a macro is a fault
#    (the check could not resolve it, so it could hide an upward include);
#  - the functions defined with more than 20 parameters are counted (in every folder) and may not
#    grow: a longer list takes a struct of named fields, filled by field name.
#  - in every folder, a named value looked up or stored under a text written at the call (GTSTRU,
#    PTSTRU, GTTSTR, PTTSTR or mstru_value with a quoted name, or the accessors geti, puti, getr and
#    putr with one) is counted and may not grow: a name fixed in the code is a declared ValueKey,
#    whose misspelling does not compile, where a misspelt text reads an absent value as 0.
#    The recorded ceilings below are lowered as code is converted.
# A check of no file at all (a wrong or relative SRC) fails: it would otherwise pass on nothing.
# Usage: cmake -DSRC=<src folder> -P check_layering.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT SRC)
  message(FATAL_ERROR "SRC not given")
endif()
get_filename_component(SRC "${SRC}" ABSOLUTE)
if(NOT IS_DIRECTORY "${SRC}")
  message(FATAL_ERROR "layering: SRC ${SRC} is not a folder")
endif()

# Top-level folders from the bottom layer up.
set(layers platform common workarray input model surfmesh loads records solver elements foundation
    analysis dynamics eigen print results writers submodel run_modes driver)

# Sub-folders of loads/ and elements/ from the bottom up (a deeper folder, loads/wind/control, counts as
# its sub-folder).
set(sublayers_loads common sea wind hydro ice mass impact combine)
set(sublayers_elements section transform framework spring joint beam fibre shell general dispatch)

# One fault: printed at once (a source line may hold semicolons, so faults are never kept in a list).
macro(fault text)
  message(STATUS "${text}")
  math(EXPR nfaults "${nfaults} + 1")
endmacro()

# Ceilings of the counted escapes (see above): a count above its ceiling fails the test.
set(max_view_escapes 751)
set(max_model_view_escapes 38)
set(max_reinterpret_casts 31)
set(max_lround_casts 0)
set(max_held_view_escapes 314)
set(max_view_pointer_takes 931)
# Ceiling of the functions defined with more than 20 parameters (anywhere under src/): a longer list
# takes a struct of named fields, filled by field name.
set(max_long_parameters 0)
# Ceiling of the named values looked up or stored under a quoted text: fixed names are declared keys.
set(max_literal_value_names 0)

# A named-value call whose name is a quoted text: the store's own calls (name after the first argument,
# which may hold one level of parentheses; after the second for mstru_value) and the accessors'.
set(literal_value_name_re
    "(^|[^A-Za-z0-9_])((GTSTRU|PTSTRU|GTTSTR|PTTSTR)[ \t\n]*\\(([^();,]|\\([^();]*\\))*|mstru_value[ \t\n]*\\(([^();,]|\\([^();]*\\))*,([^();,]|\\([^();]*\\))*),[ \t\n]*\"|(^|[^A-Za-z0-9_])(geti|puti|getr|putr)[ \t\n]*\\([ \t\n]*\"")

# A named-array accessor call (arguments of up to one level of parentheses) ending in .data().
set(escape_re
    "(ar_ref|ar_opt|ar_mat)[ \t\n]*<[A-Za-z0-9_:<> \t\n]*>[ \t\n]*\\(([^();]|\\([^();]*\\))*\\)[ \t\n]*\\.data\\(\\)")

# The model phase's accessor call M.ints(...)/M.reals(...) (of any object) ending in .data(), or its
# whole-array pointer M.ints_all(...)/M.reals_all(...) (and their _opt forms).
set(model_escape_re
    "\\.[ \t\n]*(ints|reals)[ \t\n]*\\(([^();]|\\([^();]*\\))*\\)[ \t\n]*\\.data\\(\\)|\\.[ \t\n]*(ints|reals)_all(_opt)?[ \t\n]*\\(")

# A function definition: a name, a parameter list (a parameter may hold one level of parentheses), the
# qualifiers and the opening brace. Those of more than 20 parameters are counted (long_parameters).
set(definition_re
    "[A-Za-z_][A-Za-z0-9_]*[ \t\n]*\\(([^;{}()]|\\([^;{}()]*\\))*\\)[ \t\n]*(const[ \t\n]*)?(noexcept[ \t\n]*)?(->[^;{}()]*)?\\{")

# Number of matches of REGEX in TEXT (counted through a marker: a match may hold list separators).
function(count_matches regex text out)
  string(REGEX REPLACE "${regex}" "\n@MATCH@\n" marked "${text}")
  string(REGEX MATCHALL "@MATCH@" hits "${marked}")
  list(LENGTH hits n)
  set(${out} ${n} PARENT_SCOPE)
endfunction()

function(layer_of folder out)
  list(FIND layers "${folder}" i)
  set(${out} ${i} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE "${SRC}" "${SRC}/*.cpp" "${SRC}/*.hpp")
list(LENGTH sources nsources)
if(nsources EQUAL 0)
  message(FATAL_ERROR "layering: no .cpp or .hpp file under ${SRC}: nothing was checked")
endif()
# Names of views: declared as Ref1<...>/Ref2<...> (a variable, parameter or member), or taken from
# a named-array accessor with auto. VIEW_DECL_RE ends in the declared name.
set(view_decl_re
    "(Ref[12][ \t\n]*<[^;{}()<>]*(<[^;{}()<>]*>[^;{}()<>]*)?>|auto)[ \t\n&]+[A-Za-z_][A-Za-z0-9_]*[ \t\n]*([=,;)({]|$)")
function(view_names_of text out)
  string(REGEX MATCHALL "${view_decl_re}" decls "${text}")
  set(names "")
  foreach(d IN LISTS decls)
    if(d MATCHES "^auto")
      continue() # auto names are taken below, only when an accessor gives them
    endif()
    string(REGEX MATCH "([A-Za-z_][A-Za-z0-9_]*)[ \t\n]*[=,;)({]?$" m "${d}")
    list(APPEND names "${CMAKE_MATCH_1}")
  endforeach()
  string(REGEX MATCHALL
         "auto[ \t\n&]+[A-Za-z_][A-Za-z0-9_]*[ \t\n]*=[ \t\n]*(ar_ref|ar_opt|ar_mat|[A-Za-z_][A-Za-z0-9_]*[ \t\n]*\.[ \t\n]*(ints|reals))[ \t\n]*[<(]"
         autos "${text}")
  foreach(d IN LISTS autos)
    string(REGEX REPLACE "^auto[ \t\n&]+([A-Za-z_][A-Za-z0-9_]*).*" "\\1" n "${d}")
    list(APPEND names "${n}")
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(${out} "${names}" PARENT_SCOPE)
endfunction()
set(member_views "")
foreach(rel ${sources})
  if(rel MATCHES "\\.hpp$")
    file(READ "${SRC}/${rel}" text)
    view_names_of("${text}" n)
    list(APPEND member_views ${n})
  endif()
endforeach()
list(REMOVE_DUPLICATES member_views)

set(nfaults 0)
set(held_view_escapes 0)
set(view_escapes 0)
set(model_view_escapes 0)
set(reinterpret_casts 0)
set(lround_casts 0)
set(view_pointer_takes 0)
set(long_parameters 0)
set(literal_value_names 0)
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
  # Each include is resolved as the compiler reads it: a quoted name first beside the including
  # file, then below src/ (the include folder); a bracketed name below src/ only. A name found in
  # neither (a standard or library header) or resolved outside src/ is no layer's business.
  get_filename_component(here "${SRC}/${rel}" DIRECTORY)
  file(STRINGS "${SRC}/${rel}" macro_incs REGEX "^[ \t]*#[ \t]*include[ \t]*[^ \t\"<]")
  foreach(line ${macro_incs})
    string(STRIP "${line}" line)
    fault("${rel}: an include through a macro: ${line} (name the header in quotes or brackets)")
  endforeach()
  file(STRINGS "${SRC}/${rel}" incs REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line ${incs})
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(name "${CMAKE_MATCH_1}")
      set(candidates "${here}/${name}" "${SRC}/${name}")
    elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<([^>]+)>")
      set(name "${CMAKE_MATCH_1}")
      set(candidates "${SRC}/${name}")
    else()
      continue()
    endif()
    set(found "")
    foreach(c ${candidates})
      if(EXISTS "${c}" AND NOT IS_DIRECTORY "${c}")
        get_filename_component(found "${c}" ABSOLUTE)
        break()
      endif()
    endforeach()
    if(NOT found)
      continue()
    endif()
    file(RELATIVE_PATH inc "${SRC}" "${found}")
    string(REGEX MATCH "^[^/]+" itop "${inc}")
    if(inc MATCHES "^\\.\\./" OR itop STREQUAL inc)
      continue() # outside src/, or main.cpp's folder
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
    file(READ "${SRC}/${rel}" text)
    count_matches("${escape_re}" "${text}" n)
    math(EXPR view_escapes "${view_escapes} + ${n}")
    count_matches("${model_escape_re}" "${text}" n)
    math(EXPR model_view_escapes "${model_view_escapes} + ${n}")
    view_names_of("${text}" own)
    string(REGEX MATCHALL "[.>]?[A-Za-z_][A-Za-z0-9_]*[ \t\n]*\\.[ \t\n]*data[ \t\n]*\\(\\)" hits "${text}")
    foreach(h IN LISTS hits)
      string(REGEX MATCH "^[.>]?[A-Za-z_][A-Za-z0-9_]*" h "${h}")
      string(REGEX REPLACE "^[.>]" "" name "${h}")
      list(FIND own "${name}" i)
      if(i LESS 0 AND h MATCHES "^[.>]")
        list(FIND member_views "${name}" i)
      endif()
      if(i GREATER_EQUAL 0)
        math(EXPR held_view_escapes "${held_view_escapes} + 1")
      endif()
    endforeach()
    # pointers taken from views in the other spellings
    count_matches("(^|[^A-Za-z0-9_])view_(head|span)[ \t\n]*\\(" "${text}" n)
    math(EXPR view_pointer_takes "${view_pointer_takes} + ${n}")
    string(REGEX MATCHALL "[.>]?[A-Za-z_][A-Za-z0-9_]*[ \t\n]*\\.[ \t\n]*at[ \t\n]*\\(|(^|[^&])&[ \t\n]*[A-Za-z_][A-Za-z0-9_]*[ \t\n]*\\(" takes "${text}")
    foreach(h IN LISTS takes)
      string(REGEX REPLACE "^[^.>&A-Za-z_]" "" h "${h}")
      string(REGEX MATCH "[.>]?[A-Za-z_][A-Za-z0-9_]*" h "${h}")
      string(REGEX REPLACE "^[.>]" "" name "${h}")
      list(FIND own "${name}" i)
      if(i LESS 0)
        list(FIND member_views "${name}" i)
      endif()
      if(i GREATER_EQUAL 0)
        math(EXPR view_pointer_takes "${view_pointer_takes} + 1")
      endif()
    endforeach()
    count_matches("reinterpret_cast" "${text}" n)
    math(EXPR reinterpret_casts "${reinterpret_casts} + ${n}")
    count_matches("static_cast<int>\\(std::lround" "${text}" n)
    math(EXPR lround_casts "${lround_casts} + ${n}")
  endif()
  # definitions with more than 20 parameters, in the text without comments and literals
  file(READ "${SRC}/${rel}" code)
  string(REGEX REPLACE "//[^\n]*" "" code "${code}")
  string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" code "${code}")
  string(REGEX REPLACE "'(\\\\.|[^'\\\\])'" "0" code "${code}")
  string(REGEX REPLACE "\"(\\\\.|[^\"\\\\\n])*\"" "\"\"" code "${code}")
  string(REGEX MATCHALL "${definition_re}" heads "${code}")
  foreach(h IN LISTS heads)
    string(REGEX MATCHALL "," commas "${h}")
    list(LENGTH commas n)
    if(n LESS 20)
      continue()
    endif()
    # the commas of the list itself: nested parentheses and template arguments taken out
    string(REGEX MATCH "^[A-Za-z_][A-Za-z0-9_]*" name "${h}")
    string(REGEX REPLACE "^[^(]*\\((.*)\\)[^)]*$" "\\1" list "${h}")
    string(REGEX REPLACE "\\([^()]*\\)" "" list "${list}")
    set(prev "")
    while(NOT list STREQUAL prev)
      set(prev "${list}")
      string(REGEX REPLACE "<[^<>]*>" "" list "${list}")
    endwhile()
    string(REGEX MATCHALL "," commas "${list}")
    list(LENGTH commas n)
    if(n GREATER_EQUAL 20)
      math(EXPR long_parameters "${long_parameters} + 1")
      message(STATUS "layering: ${rel}: ${name} is defined with more than 20 parameters")
    endif()
  endforeach()
  file(READ "${SRC}/${rel}" all_text)
  count_matches("${literal_value_name_re}" "${all_text}" n)
  math(EXPR literal_value_names "${literal_value_names} + ${n}")
  string(TOLOWER "${rel}" lower)
  if(lower MATCHES "stand[-_]?in" AND NOT rel MATCHES "_standins\\.(hpp|cpp)$")
    fault("${rel}: a stand-in file is named <topic>_standins.hpp/.cpp")
  endif()
endforeach()

foreach(kind view_escapes held_view_escapes model_view_escapes reinterpret_casts lround_casts view_pointer_takes)
  message(STATUS "layering: ${${kind}} ${kind} (at most ${max_${kind}})")
  if(${kind} GREATER max_${kind})
    fault("${${kind}} ${kind} outside workarray/ and platform/: more than the ${max_${kind}} recorded in tests/layering/check_layering.cmake (use the checked views)")
  endif()
endforeach()
message(STATUS "layering: ${long_parameters} long_parameters (at most ${max_long_parameters})")
if(long_parameters GREATER max_long_parameters)
  fault("${long_parameters} functions defined with more than 20 parameters: more than the ${max_long_parameters} recorded in tests/layering/check_layering.cmake (take a struct of named fields, filled by field name)")
endif()

message(STATUS "layering: ${literal_value_names} literal_value_names (at most ${max_literal_value_names})")
if(literal_value_names GREATER max_literal_value_names)
  set(text "${literal_value_names} named-value calls name their value by a quoted text: more than the")
  fault("${text} ${max_literal_value_names} recorded in tests/layering/check_layering.cmake (declare a ValueKey)")
endif()

if(nfaults GREATER 0)
  message(FATAL_ERROR "layering: ${nfaults} faults")
endif()
message(STATUS "layering: ${nsources} files checked")
