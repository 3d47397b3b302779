# Compiler settings and helpers shared by every target of the tree.

# The device is 32-bit ARM: sums of 16.16 values wrap in 32 bits, and float
# results must not depend on whether the compiler fuses multiply and add.
set(KA_COMMON_FLAGS -Wall -Wextra -fwrapv -ffp-contract=off -fno-strict-aliasing)

if(KA_SANITIZE)
  list(APPEND KA_COMMON_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer
       -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

add_compile_options(${KA_COMMON_FLAGS})

# ka_add_sanitizer_defaults()
# Under the sanitizers, KA_SANITIZE or a KA_FUZZ tree (whose flags come in
# CMAKE_CXX_FLAGS), every program of the tree (the host, the test programs,
# the fuzz replays and libFuzzer programs, the tools) takes the host's runtime
# defaults (host/SanitizerOptions.cpp): most load the GL driver in-process.
# Called once at the end of the tree, it links one object library into every
# executable declared by then; a static library would not do, as nothing
# refers to the hook that would pull it in.
function(ka_add_sanitizer_defaults)
  if(NOT KA_SANITIZE AND NOT KA_FUZZ)
    return()
  endif()
  add_library(ka_sanitizer_defaults OBJECT ${CMAKE_SOURCE_DIR}/host/SanitizerOptions.cpp)
  ka_programs_in(${CMAKE_SOURCE_DIR} programs)
  foreach(program IN LISTS programs)
    target_link_libraries(${program} PRIVATE ka_sanitizer_defaults)
  endforeach()
endfunction()

# ka_programs_in(<folder> <out>): the executables of folder and its subfolders.
function(ka_programs_in folder out)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  set(programs)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      list(APPEND programs ${target})
    endif()
  endforeach()
  foreach(subfolder IN LISTS subfolders)
    ka_programs_in(${subfolder} more)
    list(APPEND programs ${more})
  endforeach()
  set(${out} ${programs} PARENT_SCOPE)
endfunction()

# ka_add_library(<name> <folder> SOURCES ... [LIBS ...])
# A static library of one subsystem folder, position independent so that it
# can be linked into the deliverables' shared libraries.
# Libraries are declared lowest layer first, and a library may link only
# libraries declared before it: so they form no cycle, and a link that climbs
# stops the configuration (ka_check_library_order, at the end of the tree).
function(ka_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  get_property(declared GLOBAL PROPERTY KA_LIBRARIES)
  set_property(TARGET ${name} PROPERTY KA_DECLARED_BEFORE "${declared}")
  set_property(TARGET ${name} PROPERTY KA_LINKS "${ARG_LIBS}")
  set_property(GLOBAL APPEND PROPERTY KA_LIBRARIES ${name})
endfunction()

function(ka_check_library_order)
  get_property(libraries GLOBAL PROPERTY KA_LIBRARIES)
  foreach(library IN LISTS libraries)
    get_property(before TARGET ${library} PROPERTY KA_DECLARED_BEFORE)
    get_property(links TARGET ${library} PROPERTY KA_LINKS)
    foreach(link IN LISTS links)
      if(link IN_LIST libraries AND NOT link IN_LIST before)
        message(FATAL_ERROR "${library} links ${link}, which is not in a layer below it (see layers.txt)")
      endif()
    endforeach()
  endforeach()
endfunction()

# ka_add_gtest(<name> SOURCES ... [LIBS ...])
# One GoogleTest executable; its tests are listed for CTest when CTest runs,
# so building never executes test binaries. Each reads the test calendar
# (tests/support/TestCalendar.h), not the real one.
function(ka_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} ka_test_calendar ka_test_support GTest::gtest_main GTest::gmock
                        Threads::Threads)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
               TIMEOUT 300)
  # Listed for the runs of each program whole (tests/gtest-programs.txt).
  set_property(GLOBAL APPEND PROPERTY KA_GTEST_PROGRAMS "$<TARGET_FILE:${name}>")
endfunction()

# tests/gtest-programs.txt in the build tree: every GoogleTest program, one a
# line, for make test-whole and make test-calendar-sweep.
function(ka_write_gtest_programs)
  get_property(programs GLOBAL PROPERTY KA_GTEST_PROGRAMS)
  list(JOIN programs "\n" lines)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/tests/gtest-programs.txt CONTENT "${lines}\n")
endfunction()

# ka_add_benchmark(<name>_bench SOURCES ... [LIBS ...])
# A Google Benchmark executable; built with the tree, run by hand
# (make bench), never by CTest.
function(ka_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark_main Threads::Threads)
endfunction()
