# The warnings every build of ours compiles with. The checked build (the asan preset, which the
# test command builds) turns on VMQ_WERROR and VMQ_STRICT_ERRORS: any of them fails it. Release
# and browser builds show them.
#
# Third-party headers (SDL, sqlite, CLI11, gtest, benchmark, nlohmann_json …) come in through
# imported targets, whose include folders CMake passes as -isystem (or sit in /usr/include), so
# their own code does not count, in a precompiled header either. Only the folders of this tree
# are plain -I.
#
#   -Wall -Wextra -Wpedantic   the common base; standard C++ only
#   -Wshadow                   a local that hides a member or an outer name
#   -Wconversion               narrowing arithmetic (int <- size_t, float <- double, int <- float)
#   -Wsign-conversion          signed <-> unsigned, the usual source of index faults
#   -Wold-style-cast           C casts hide which of the four casts was meant
#   -Wcast-qual                casting const away
#   -Wnon-virtual-dtor         a class with virtual functions deleted through its base
#   -Woverloaded-virtual       an overload that hides a base's virtual
#   -Wnull-dereference         clang only: a dereference of what is plainly null
#   -Wdouble-promotion         float silently done in double
#   -Wformat=2                 printf-style formats checked, non-literal formats flagged
#   -Wimplicit-fallthrough     a case that runs into the next without saying so
#   -Wmissing-declarations     GCC: a non-static function with no declaration (belongs in an
#                              anonymous namespace or a header)
#   GCC only: -Wduplicated-cond -Wduplicated-branches -Wlogical-op (copy-paste faults in
#   conditions) and -Wmisleading-indentation (in -Wall).
#
# Left out: -Wuseless-cast (a cast that is needed on one platform's integer types is useless on
# another's, e.g. int64_t vs long long in the browser build) and -Weffc++ (its rules predate
# C++11 and fight the rule of zero). GCC's -Wnull-dereference depends on the optimiser: the
# checked build (-O1) sees nothing, the release build (-O2) reports some fifty paths, most inside
# libstdc++'s stream iterators (reading a file into a string) and the rest a pointer checked by one
# call and used through a second, which it cannot follow; a check that changes with -O cannot
# gate a build.
add_compile_options(-Wall -Wextra)
set(VMQ_WARNINGS
  -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast -Wcast-qual
  -Wnon-virtual-dtor -Woverloaded-virtual -Wdouble-promotion
  -Wformat=2 -Wimplicit-fallthrough -Wmissing-declarations)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND VMQ_WARNINGS -Wduplicated-cond -Wduplicated-branches -Wlogical-op)
else()
  list(APPEND VMQ_WARNINGS -Wnull-dereference)
endif()
# With VMQ_WERROR, the stricter checks fail the build too. VMQ_STRICT_ERRORS=OFF keeps them
# warnings while -Wall -Wextra still fail: for bringing older work up to them, where seeing every
# site in one build beats stopping at the first.
option(VMQ_STRICT_ERRORS "Treat the stricter warnings as errors too (with VMQ_WERROR)" ON)
set(VMQ_NOT_YET_ERRORS "")
if(VMQ_WERROR AND NOT VMQ_STRICT_ERRORS)
  # -Wformat was an error before (in -Wall) and the tree is clean of -Wformat=2.
  set(newer ${VMQ_WARNINGS} -Wunused-parameter)
  list(FILTER newer EXCLUDE REGEX "^-Wformat")
  foreach(flag ${newer})
    string(REGEX REPLACE "^-W([a-z-]+).*$" "-Wno-error=\\1" noerror ${flag})
    list(APPEND VMQ_NOT_YET_ERRORS ${noerror})
  endforeach()
endif()
if(EMSCRIPTEN)
  # EM_ASM's JavaScript names its arguments $0, $1 …, which -Wpedantic calls an extension.
  list(APPEND VMQ_WARNINGS -Wno-dollar-in-identifier-extension)
endif()
foreach(flag ${VMQ_WARNINGS} ${VMQ_NOT_YET_ERRORS})
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:${flag}>)
endforeach()
