# The browser build: brindlemoor.js + brindlemoor.wasm + brindlemoor.data (the preloaded assets
# painted by a desktop build of tools/assetgen) and our own index.html.
set(BM_WEB_ASSETS "" CACHE PATH "A desktop build folder whose assets/ and scripts/data/ are preloaded")
if(NOT EXISTS "${BM_WEB_ASSETS}/assets")
  message(FATAL_ERROR "BM_WEB_ASSETS must name a desktop build folder with painted assets/")
endif()

add_executable(brindlemoor ${CMAKE_SOURCE_DIR}/src/main.cpp)
# The diagnostic library only for what the page calls (the probe): its modes need a command line.
target_link_libraries(brindlemoor PRIVATE
  game_diag game ui_kit engine_app engine_scene engine_physics
  engine_gfx engine_input engine_audio engine_net engine_io engine_core SDL2::SDL2)
set(_web ${CMAKE_SOURCE_DIR}/web)
# SHELL: keeps each "--preload-file X" pair whole (CMake would merge repeated options).
# The music stays out of the preloaded package: the game fetches each track from music/ beside
# the page when it is first wanted, so the page starts after a much smaller download.
set(_preload "SHELL:--preload-file ${BM_WEB_ASSETS}/assets@/assets" "SHELL:--exclude-file */audio/music/*")
if(EXISTS "${BM_WEB_ASSETS}/scripts/data")
  list(APPEND _preload "SHELL:--preload-file ${BM_WEB_ASSETS}/scripts/data@/scripts/data")
endif()
target_link_options(brindlemoor PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sENVIRONMENT=web
  -sFORCE_FILESYSTEM=1 -lidbfs.js --pre-js ${_web}/persist.js
  -sFETCH=1
  # The browser test's probe lives with the diagnostics, which are otherwise left out.
  -Wl,--undefined=bm_probe
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${_web}/library_funcs.json
  ${_preload})
set_property(TARGET brindlemoor APPEND PROPERTY LINK_DEPENDS
  ${_web}/persist.js ${_web}/library_funcs.json ${BM_WEB_ASSETS}/assets.stamp)
add_custom_command(TARGET brindlemoor POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_web}/index.html ${CMAKE_BINARY_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/music
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${BM_WEB_ASSETS}/assets/audio/music ${CMAKE_BINARY_DIR}/music)
