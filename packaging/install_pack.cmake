# Installs the pack the installed game reads (run by `cmake --install`, with PACK and DESTINATION
# set). The game reads each file's scrambled twin (suffix "x"), except where a reader takes the plain
# name: the files at the pack's top (the opaque list, the particles), the effect sounds directly in
# a language's Sounds/ folder, and the two sheets the desktop host's own question and pause sign draw
# with. Only those plain files are installed beside the twins.
set(_plain_read
    "^[^/]+$"
    "^[^/]+/Sounds/[^/]+\\.ogg$"
    "^default/GameScene/layer\\.(plist|png)$"
    "^default/LevelScene/btn\\.(plist|png)$")
file(GLOB_RECURSE _files RELATIVE "${PACK}" "${PACK}/*")
set(_installed 0)
foreach(_file IN LISTS _files)
  set(_wanted TRUE)
  if(NOT _file MATCHES "x$" AND EXISTS "${PACK}/${_file}x")
    set(_wanted FALSE)
    foreach(_pattern IN LISTS _plain_read)
      if(_file MATCHES "${_pattern}")
        set(_wanted TRUE)
      endif()
    endforeach()
  endif()
  if(_wanted)
    get_filename_component(_folder "${_file}" DIRECTORY)
    file(INSTALL "${PACK}/${_file}" DESTINATION "${DESTINATION}/${_folder}" MESSAGE_NEVER)
    math(EXPR _installed "${_installed} + 1")
  endif()
endforeach()
list(LENGTH _files _all)
message(STATUS "Installing the pack: ${_installed} of its ${_all} files, the ones the game reads")
