# The sanitizer build in the tests: built first (in build/checks, by scripts/checks-build),
# then its test programs under AddressSanitizer and UndefinedBehaviorSanitizer, and a short,
# fixed run of every fuzzer. BM_CHECKS=OFF leaves them out of a build folder.
option(BM_CHECKS "Run the sanitizer build, its tests and the fuzzers in the tests" ON)
set(BM_FUZZ_RUNS 1000 CACHE STRING "inputs each fuzzer tries in the tests")
if(BM_CHECKS)
  include(${CMAKE_SOURCE_DIR}/checks/Checked.cmake)
  set(_checks ${CMAKE_BINARY_DIR}/checks)
  add_test(NAME checks_build COMMAND ${CMAKE_SOURCE_DIR}/scripts/checks-build ${_checks} ${CMAKE_BINARY_DIR})
  # The longest test: a high cost starts it first, while the others run beside it.
  set_tests_properties(checks_build PROPERTIES FIXTURES_SETUP checks TIMEOUT 1800 COST 100000)
  set(_sanitizers "ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:strict_string_checks=1;UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")
  set(_headless "BRINDLEMOOR_HEADLESS=1;SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;BRINDLEMOOR_ASSETS=${CMAKE_BINARY_DIR}")
  foreach(rel ${BM_CHECKED_TESTS})
    string(REPLACE "/" "_" tname "test_${rel}")
    # Through cmake -E env: the program is made by the first test, not when the tests are listed.
    add_test(NAME checked_${tname} COMMAND ${CMAKE_COMMAND} -E env ${_checks}/${tname} --gtest_brief=1)
    set_tests_properties(checked_${tname} PROPERTIES FIXTURES_REQUIRED checks TIMEOUT 600 COST 500
      ENVIRONMENT "${_sanitizers};${_headless}")
  endforeach()
  file(GLOB _fuzz_targets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*.cpp)
  foreach(src ${_fuzz_targets})
    get_filename_component(n ${src} NAME_WE)
    add_test(NAME fuzz_${n} COMMAND ${CMAKE_SOURCE_DIR}/scripts/fuzz test ${_checks} ${n} ${BM_FUZZ_RUNS})
    set_tests_properties(fuzz_${n} PROPERTIES FIXTURES_REQUIRED checks TIMEOUT 300 ENVIRONMENT "${_sanitizers}")
  endforeach()
endif()
