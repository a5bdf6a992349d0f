# The browser build (configured with emcmake): the libraries come from the web prefix that
# scripts/web-libs builds (GAME_WEB_PREFIX), static and single-threaded, under the same target
# names the native build finds with pkg-config, so the folders link them alike. OpenAL is
# emscripten's own. Archives are linked by full path: emcc reads -lSDL2_mixer as one of its ports.
set(GAME_WEB_PREFIX "" CACHE PATH "Prefix of the web libraries (the last line scripts/web-libs prints)")
if(NOT GAME_WEB_PREFIX OR NOT EXISTS ${GAME_WEB_PREFIX}/lib)
  message(FATAL_ERROR "GAME_WEB_PREFIX must name the prefix scripts/web-libs built")
endif()
set(CMAKE_EXECUTABLE_SUFFIX ".js")
# No threads in a page a plain static host serves (shared memory needs headers it does not send):
# the background work runs in steps on the main loop, and the ad fetch on the browser's fetch.
set(GAME_THREADS OFF CACHE BOOL "Run the background work on threads of its own" FORCE)
set(GAME_HTTP_TRANSPORT fetch CACHE STRING "HTTP transport of the ad fetch without threads" FORCE)

function(game_web_library target)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES" ${ARGN})
  set(files)
  foreach(lib ${ARG_LIBS})
    set(path ${GAME_WEB_PREFIX}/lib/lib${lib}.a)
    if(NOT EXISTS ${path})
      message(FATAL_ERROR "${path} is missing: rebuild the prefix with scripts/web-libs")
    endif()
    list(APPEND files ${path})
  endforeach()
  set(includes ${GAME_WEB_PREFIX}/include)
  foreach(dir ${ARG_INCLUDES})
    list(APPEND includes ${GAME_WEB_PREFIX}/include/${dir})
  endforeach()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${files}"
                                             INTERFACE_INCLUDE_DIRECTORIES "${includes}")
endfunction()

game_web_library(SDL2::SDL2 LIBS SDL2 INCLUDES SDL2)
game_web_library(PkgConfig::SDL2_IMAGE LIBS SDL2_image webp INCLUDES SDL2)
game_web_library(PkgConfig::SDL2_TTF LIBS SDL2_ttf freetype INCLUDES SDL2 freetype2)
game_web_library(PkgConfig::VORBISFILE LIBS vorbisfile vorbis ogg)
game_web_library(PkgConfig::SQLITE LIBS sqlite3)
game_web_library(PkgConfig::TINYXML2 LIBS tinyxml2)
game_web_library(PkgConfig::CJSON LIBS cjson INCLUDES cjson)
add_library(PkgConfig::OPENAL INTERFACE IMPORTED GLOBAL)
set_target_properties(PkgConfig::OPENAL PROPERTIES INTERFACE_LINK_LIBRARIES "-lopenal")
set(SDL2_MIXER_LIB ${GAME_WEB_PREFIX}/lib/libSDL2_mixer.a)

# Every object: no SDL 1 headers on the include path (emscripten's default), exceptions that
# unwind instead of aborting.
add_compile_options(-sUSE_SDL=0 -fexceptions)
add_link_options(-sUSE_SDL=0 -fexceptions)
