# The libraries of the browser build. SDL2 comes from our own build of Debian's source
# (scripts/web-sdl2), never Emscripten's port; header-only libraries come through a folder of
# links, so /usr/include itself (the desktop's C library) never joins the include path.
set(BM_WEB_SDL2 "" CACHE PATH "Install folder of SDL2 built for the browser")
if(NOT EXISTS "${BM_WEB_SDL2}/lib/cmake/SDL2/SDL2Config.cmake")
  message(FATAL_ERROR "BM_WEB_SDL2 must name the SDL2 install made by scripts/web-sdl2")
endif()
find_package(SDL2 REQUIRED CONFIG PATHS "${BM_WEB_SDL2}/lib/cmake/SDL2" NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 INTERFACE IMPORTED)
  target_link_libraries(SDL2::SDL2 INTERFACE SDL2::SDL2-static)
endif()

set(_links ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${_links})
foreach(_pair "nlohmann|nlohmann/json.hpp" "stb|stb/stb_image.h")
  string(REPLACE "|" ";" _pair "${_pair}")
  list(GET _pair 0 _name)
  list(GET _pair 1 _probe)
  find_path(_host_${_name} ${_probe} PATHS /usr/include /usr/local/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT _host_${_name})
    message(FATAL_ERROR "${_probe} not found (install the Debian package)")
  endif()
  file(CREATE_LINK ${_host_${_name}}/${_name} ${_links}/${_name} SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${_links})
set(STB_INCLUDE_DIR ${_links}/stb)

# No curl in the browser: asynchronous requests go through the browser's own (emscripten's
# fetch), and the blocking client reports failure there.
add_library(CURL::libcurl INTERFACE IMPORTED)
