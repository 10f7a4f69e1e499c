# `make package`: a Debian package of the installed game, made by CPack from the install rules.
# Its dependencies come from the shared libraries the game links (dpkg-shlibdeps).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brindlemoor)
set(CPACK_PACKAGE_VENDOR "The Brindlemoor team")
set(CPACK_PACKAGE_CONTACT "The Brindlemoor team <team@brindlemoor.example>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://brindlemoor.example/brindlemoor/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "pixel-art action roguelike of endless generated dungeons")
# The long description, in lines of at most 80 characters as Debian asks.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Brindlemoor is a 2D action roguelike seen from the side. Pick a hero of one"
  "of five classes (knight, templar, swordsman, black knight, wizard) and fight"
  "down an endless chain of seeded, generated dungeons in six themes: run, jump,"
  "roll, guard and parry, chain light and heavy attacks into combos, find the"
  "key, open the door and rest at the merchant's camp before the next dungeon."
  "Every fifth dungeon is a boss arena. Death ends the run for good."
  ""
  "Every picture, sprite, sound and music track is painted and synthesised by"
  "the game's own code.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# gzip: every dpkg reads it, and it packs in a few seconds where xz takes half a minute to save
# a sixth of the size (most of it is the music, uncompressed WAV).
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
# The package's folders belong to root and are not writable by others, as dpkg expects.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
