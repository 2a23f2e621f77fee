# The browser build (emcmake): the libraries web/libraries built into its
# cache, as the same targets the desktop build finds on the system, and the
# sound synthesiser built for this machine. Set by web/build:
#   BRISKAL_WEB_LIBRARIES  the CMake file web/libraries wrote
#   BRISKAL_HOST_SYNTH     briskal-synth, built for the machine that builds
#   BRISKAL_HOST_ART       briskal-art-sheet, likewise, which draws the app's icons
include(${BRISKAL_WEB_LIBRARIES})

# Exceptions are caught (the protected store survives a failing cipher), and
# emcc leaves them off unless told.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Its libc++ has the coroutine types only under their experimental name
# (engine/coroutine.h), which clang 14 warns will go.
add_compile_options(-Wno-deprecated-experimental-coroutine)

function(briskal_web_library target prefix)
  set(archives)
  foreach(name ${ARGN})
    list(APPEND archives ${prefix}/lib/lib${name}.a)
  endforeach()
  add_library(${target} INTERFACE IMPORTED)
  target_include_directories(${target} INTERFACE ${prefix}/include)
  target_link_libraries(${target} INTERFACE ${archives})
endfunction()

briskal_web_library(briskal_web_sdl2 ${BRISKAL_WEB_SDL2} SDL2)
# SDL's companions include "SDL.h" as pkg-config's -I.../SDL2 lets them.
target_include_directories(briskal_web_sdl2 INTERFACE ${BRISKAL_WEB_SDL2}/include/SDL2)
briskal_web_library(briskal_web_freetype ${BRISKAL_WEB_FREETYPE} freetype)
briskal_web_library(briskal_web_sdl2_image ${BRISKAL_WEB_SDL2_IMAGE} SDL2_image)
briskal_web_library(briskal_web_sdl2_ttf ${BRISKAL_WEB_SDL2_TTF} SDL2_ttf)
briskal_web_library(briskal_web_sdl2_mixer ${BRISKAL_WEB_SDL2_MIXER} SDL2_mixer)

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
# Static archives in the order they use one another.
target_link_libraries(PkgConfig::SDL2 INTERFACE briskal_web_sdl2_ttf briskal_web_freetype
                                                briskal_web_sdl2_image briskal_web_sdl2_mixer
                                                briskal_web_sdl2)
briskal_web_library(OpenSSL::Crypto ${BRISKAL_WEB_OPENSSL} crypto)
briskal_web_library(SQLite::SQLite3 ${BRISKAL_WEB_SQLITE3} sqlite3)

briskal_render_sounds(${BRISKAL_HOST_SYNTH})
