# Precompiled headers. Parsing the standard library, and in the tests
# GoogleTest and GoogleMock over it, was most of a file's compile time; every
# target takes those headers precompiled instead.
#
# A compiler takes a precompiled header only with the macros it was made
# with: SDL_mixer's flags (-D_XOPEN_SOURCE=600 and friends) reach every target
# over SDL, GoogleTest's reach the tests. So there is one header per flavour,
# game or test with its feature macros, each made once and reused.
#
# GCC 12 keeps no #pragma GCC diagnostic in a precompiled header, and
# libstdc++'s char_traits.h silences with one the false -Warray-bounds and
# -Wstringop-overflow of its inlined copies: a file that meets one compiles
# without the header (SKIP_PRECOMPILE_HEADERS, as tools/math/report.cpp).
#
# ccache caches nothing over a precompiled header unless its sloppiness allows
# it: with a compiler launcher they are on only for a ccache set up for them
# (ccache -o sloppiness=pch_defines,time_macros).
set(precompile_default ON)
if(CMAKE_CXX_COMPILER_LAUNCHER)
  set(precompile_default OFF)
  list(GET CMAKE_CXX_COMPILER_LAUNCHER 0 launcher)
  get_filename_component(launcher_name ${launcher} NAME)
  if(launcher_name STREQUAL "ccache")
    execute_process(COMMAND ${launcher} --get-config sloppiness
                    OUTPUT_VARIABLE sloppiness RESULT_VARIABLE failed ERROR_QUIET)
    if(NOT failed AND sloppiness MATCHES "pch_defines" AND sloppiness MATCHES "time_macros")
      set(precompile_default ON)
    endif()
  endif()
endif()
option(BRISKAL_PRECOMPILE_HEADERS "Precompile the standard, GoogleTest and GoogleMock headers"
       ${precompile_default})

set(briskal_game_headers
  <algorithm> <array> <chrono> <cmath> <coroutine> <cstdint> <filesystem> <functional> <map>
  <memory> <optional> <span> <sstream> <string> <string_view> <unordered_map> <vector>)
set(briskal_test_headers ${briskal_game_headers} <gmock/gmock.h> <gtest/gtest.h>)

# briskal_precompiled_flavour(OUT TARGET): what TARGET's precompiled header is
# made with, as "KIND;FLAG...": KIND is test when TARGET reaches GoogleTest,
# game otherwise; the flags are the feature macros that its libraries' usage
# requirements bring (names of the reserved _X form, and -pthread, which
# defines _REENTRANT), found along the link interfaces that carry them. Other
# macros may differ: the standard and GoogleTest headers never read them.
function(briskal_precompiled_flavour out target)
  set(kind game)
  set(flags)
  get_target_property(pending ${target} LINK_LIBRARIES)
  set(seen)
  while(pending)
    list(POP_FRONT pending lib)
    # "::@(...)" marks the links made from another folder; "$<...>" what only links.
    if(lib MATCHES "^(::@|\\$<)")
      continue()
    endif()
    if(lib MATCHES "::" AND NOT TARGET ${lib})
      # Its flags would go unseen.
      message(FATAL_ERROR "${lib}, linked by ${target}, is not visible from the top folder: "
                          "give it GLOBAL where it is found")
    endif()
    if(lib IN_LIST seen OR NOT TARGET ${lib})
      continue()
    endif()
    list(APPEND seen ${lib})
    if(lib STREQUAL "GTest::gtest")
      set(kind test)
    endif()
    foreach(property INTERFACE_COMPILE_OPTIONS INTERFACE_COMPILE_DEFINITIONS)
      get_target_property(values ${lib} ${property})
      foreach(value ${values})
        string(REGEX REPLACE "^_" "-D_" value "${value}")
        if(value MATCHES "^(-pthread|-D_.*)$")
          list(APPEND flags ${value})
        endif()
      endforeach()
    endforeach()
    get_target_property(next ${lib} INTERFACE_LINK_LIBRARIES)
    if(next)
      list(APPEND pending ${next})
    endif()
  endwhile()
  list(REMOVE_DUPLICATES flags)
  list(SORT flags)
  set(${out} ${kind} ${flags} PARENT_SCOPE)
endfunction()

# briskal_precompile_headers(DIR): every C++ target defined in DIR and below
# takes the precompiled header of its flavour, made once by a target of its
# own. A flavour of fewer than five source files goes without: making the
# header costs about as much as parsing it five times.
function(briskal_precompile_headers dir)
  if(NOT BRISKAL_PRECOMPILE_HEADERS)
    return()
  endif()
  set(dirs ${dir})
  set(targets)
  while(dirs)
    list(POP_FRONT dirs d)
    get_property(more DIRECTORY ${d} PROPERTY BUILDSYSTEM_TARGETS)
    list(APPEND targets ${more})
    get_property(more DIRECTORY ${d} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${more})
  endwhile()
  set(keys)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE|OBJECT_LIBRARY)$")
      continue()
    endif()
    briskal_precompiled_flavour(flavour ${target})
    string(MD5 key "${flavour}")
    string(SUBSTRING ${key} 0 8 key)
    if(NOT key IN_LIST keys)
      list(APPEND keys ${key})
      set(flavour_${key} ${flavour})
      set(files_${key} 0)
    endif()
    list(APPEND targets_${key} ${target})
    get_target_property(sources ${target} SOURCES)
    list(LENGTH sources count)
    math(EXPR files_${key} "${files_${key}} + ${count}")
  endforeach()
  set(source ${CMAKE_BINARY_DIR}/generated/precompiled.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "")
  foreach(key ${keys})
    if(files_${key} LESS 5)
      continue()
    endif()
    set(flags ${flavour_${key}})
    list(POP_FRONT flags kind)
    set(maker briskal_precompiled_${kind}_${key})
    add_library(${maker} OBJECT ${source})
    # Without the headers' file times in it, clang's is the same on every build,
    # so ccache finds again what was compiled over it.
    target_compile_options(${maker} PRIVATE ${flags}
                           $<$<CXX_COMPILER_ID:Clang>:SHELL:-Xclang -fno-pch-timestamp>)
    target_precompile_headers(${maker} PRIVATE ${briskal_${kind}_headers})
    if(kind STREQUAL "test")
      target_link_libraries(${maker} PRIVATE GTest::gmock)
    endif()
    foreach(target ${targets_${key}})
      target_precompile_headers(${target} REUSE_FROM ${maker})
    endforeach()
  endforeach()
endfunction()
