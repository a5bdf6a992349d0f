# Platform files: a file name_web.cpp replaces its twin name.cpp in the browser build (EMSCRIPTEN)
# and is left out everywhere else. A few files have no place in the browser at all (the Java VM's
# support, the file download over libcurl): GAME_NATIVE_ONLY names them.
set(GAME_NATIVE_ONLY
  engine/platform/jni_support.cpp
  xxx/frame/net/http_download.cpp)

function(game_select_platform list_var)
  set(kept)
  foreach(file ${${list_var}})
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${file})
    string(REGEX REPLACE "\\.cpp$" "_web.cpp" twin ${file})
    if(file MATCHES "_web\\.cpp$")
      set(keep ${EMSCRIPTEN})
    elseif(EMSCRIPTEN AND (EXISTS ${twin} OR relative IN_LIST GAME_NATIVE_ONLY))
      set(keep OFF)
    else()
      set(keep ON)
    endif()
    if(keep)
      list(APPEND kept ${file})
      if(file MATCHES "_web\\.cpp$" OR EXISTS ${twin} OR relative IN_LIST GAME_NATIVE_ONLY)
        game_record_variant(${file})
      endif()
    endif()
  endforeach()
  set(${list_var} ${kept} PARENT_SCOPE)
endfunction()
