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

# ka_add_library(<name> <folder> SOURCES ... [LIBS ...])
# A static library of one subsystem folder, position independent so that it
# can be linked into the deliverables' shared libraries.
function(ka_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# ka_add_gtest(<name> SOURCES ... [LIBS ...])
# One GoogleTest executable; its tests are listed for CTest when CTest runs,
# so building never executes test binaries.
function(ka_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} ka_test_support GTest::gtest_main GTest::gmock Threads::Threads)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
               TIMEOUT 300)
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
