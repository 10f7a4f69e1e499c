# The browser build and its test in headless Chromium, only where emscripten is installed
# (`make test` asks for them; other build folders leave them out).
option(BM_WEB_TEST "Build the page with emscripten and test it in headless Chromium" OFF)
find_program(BM_EMCC emcc)
if(BM_WEB_TEST AND BM_EMCC)
  set(_web ${CMAKE_SOURCE_DIR}/build-web)
  add_test(NAME web_build COMMAND ${CMAKE_SOURCE_DIR}/scripts/web-build ${_web} ${CMAKE_BINARY_DIR})
  # The longest test by far: a high cost starts it first, beside the others.
  set_tests_properties(web_build PROPERTIES FIXTURES_SETUP web_page TIMEOUT 1800 COST 10000)
  add_test(NAME web_browser COMMAND ${CMAKE_SOURCE_DIR}/scripts/web-test ${_web})
  set_tests_properties(web_browser PROPERTIES FIXTURES_REQUIRED web_page TIMEOUT 300 SKIP_RETURN_CODE 77)
endif()
