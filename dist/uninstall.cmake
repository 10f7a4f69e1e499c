# `make uninstall`: removes every file that the last `make install` from this build folder wrote
# (the list it keeps as MANIFEST, with any DESTDIR already in front), then the game's own
# folders that are left empty. Folders that
# other programs share (bin/, the icon theme, applications/) stay.
# Usage: cmake -DMANIFEST=<build>/installed_files.txt -P dist/uninstall.cmake
if(NOT MANIFEST OR NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "uninstall: no list of installed files at '${MANIFEST}': nothing was installed from this build folder")
endif()
file(STRINGS "${MANIFEST}" installed)
set(folders "")
foreach(f IN LISTS installed)
  if(EXISTS "${f}" OR IS_SYMLINK "${f}")
    file(REMOVE "${f}")
    message(STATUS "Removed ${f}")
  endif()
  # Only folders inside the game's own data and documentation folders are removed.
  get_filename_component(d "${f}" DIRECTORY)
  while(d MATCHES "/(share|doc)/brindlemoor(/.*)?$")
    list(APPEND folders "${d}")
    get_filename_component(d "${d}" DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES folders)
# Deepest first, so a folder is empty once its subfolders are gone.
list(SORT folders ORDER DESCENDING)
foreach(d IN LISTS folders)
  if(IS_DIRECTORY "${d}")
    file(GLOB entries "${d}/*" "${d}/.*")
    if(NOT entries)
      file(REMOVE_RECURSE "${d}")
      message(STATUS "Removed ${d}/")
    endif()
  endif()
endforeach()
