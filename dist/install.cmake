# `make install`: the game laid out as Linux games are. The executable goes to bin/, the painted
# assets and the sprite description to share/brindlemoor/ in the build's own layout, and the
# desktop entry, the hicolor icons and the AppStream metadata where menus and software stores
# look for them.
include(GNUInstallDirs)

# The reverse-DNS id of the desktop entry and the store listing. brindlemoor.example stands for
# the maker's site until its real domain is known; an id should not change once published.
set(BM_APP_ID "example.brindlemoor.Brindlemoor")
set(BM_EXECUTABLE brindlemoor)
set(BM_ICON brindlemoor)
set(BM_DATA_DIR ${CMAKE_INSTALL_DATADIR}/brindlemoor)

# The installed game finds its data relative to its own executable, so a moved prefix still works.
file(RELATIVE_PATH BM_DATA_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/brindlemoor)
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/engine/io/Paths.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS BM_DATA_FROM_BIN="${BM_DATA_FROM_BIN}")

configure_file(${CMAKE_SOURCE_DIR}/dist/linux/brindlemoor.desktop.in
  ${CMAKE_BINARY_DIR}/dist/${BM_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/linux/brindlemoor.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/dist/${BM_APP_ID}.metainfo.xml @ONLY)

install(TARGETS brindlemoor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets DESTINATION ${BM_DATA_DIR})
install(FILES ${CMAKE_BINARY_DIR}/scripts/data/pack_sprites.json DESTINATION ${BM_DATA_DIR}/scripts/data)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${CMAKE_BINARY_DIR}/dist/${BM_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/dist/${BM_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/dist/linux/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

include(${CMAKE_SOURCE_DIR}/dist/package.cmake)
