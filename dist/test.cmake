# The installed game: installed into a temporary prefix, played from there, validated, and
# packaged (scripts/install-test). The smoke run inside makes it one of the longer tests, so a
# high cost starts it early, beside the others.
add_test(NAME install COMMAND ${CMAKE_SOURCE_DIR}/scripts/install-test ${CMAKE_BINARY_DIR} ${BM_APP_ID} ${PROJECT_VERSION})
set_tests_properties(install PROPERTIES TIMEOUT 300 COST 1000
  ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
