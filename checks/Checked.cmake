# What the sanitizer build covers, read by the main build (which runs it in its tests) and by
# the sanitizer build itself (checks/CMakeLists.txt). Kept to what a two-core machine builds in
# a few minutes beside the main build.
#
# Compiled with the sanitizers: the whole engine, and the game below its interface (tile
# painters, data tables, services, effects, level text and generator, actors, the dungeon),
# with the two loaders that live above it (scenario files, the command line), the small stage
# the hero's tests play on, and the text measure the language service hands its translator to.
set(BM_CHECKED_SOURCES
  src/engine/*.cpp
  src/game/art/*.cpp src/game/data/*.cpp src/game/services/*.cpp src/game/core/*.cpp
  src/game/levels/*.cpp src/game/actors/*.cpp src/game/game/*.cpp
  src/ui/kit/UiText.cpp
  src/game/diag/Scenario.cpp src/game/diag/Stage.cpp src/game/diag/Diagnostics.cpp
  src/game/main/LaunchOptions.cpp)
# The test programs that run on them: the loaders (files, JSON, saves, profile, campaign, level
# text, pictures, sounds) and the fixed step (physics, the scene tree, the
# dungeon with its hero and monsters). The tests themselves are compiled without sanitizers.
set(BM_CHECKED_TESTS
  engine/core engine/io engine/physics engine/scene engine/gfx engine/audio
  game/services game/levels game/generator game/dungeon)
