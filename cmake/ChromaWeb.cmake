# The browser build (emscripten): the same libraries under the same target names as on the
# desktop, found in the prefix that scripts/web-deps builds from Debian's sources. The
# desktop-only ones (libepoxy, fontconfig) become empty targets: WebGL 2 needs no loader
# and the fonts travel with the page.
if(NOT CHROMA_WEB_PREFIX)
  if(DEFINED ENV{CHROMA_WEB_PREFIX})
    set(CHROMA_WEB_PREFIX "$ENV{CHROMA_WEB_PREFIX}")
  else()
    message(FATAL_ERROR "The web build needs its library prefix: run scripts/web-build, "
                        "or pass -DCHROMA_WEB_PREFIX=<the folder scripts/web-deps prints>")
  endif()
endif()
set(CHROMA_WEB_PREFIX "${CHROMA_WEB_PREFIX}" CACHE PATH "Libraries built for emscripten")
# Before the emscripten sysroot, whose own SDL2 files would fetch its port from the internet.
list(PREPEND CMAKE_FIND_ROOT_PATH "${CHROMA_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${CHROMA_WEB_PREFIX}")

find_package(box2d REQUIRED CONFIG)
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SQLite3 REQUIRED)
find_package(PNG REQUIRED)

function(chroma_web_target name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_link_libraries(${name} INTERFACE ${ARGN})
endfunction()
chroma_web_target(PkgConfig::SDL2_MIXER SDL2_mixer::SDL2_mixer-static)
chroma_web_target(PkgConfig::SDL2_TTF SDL2_ttf::SDL2_ttf-static)
chroma_web_target(PkgConfig::EPOXY)
chroma_web_target(PkgConfig::FONTCONFIG)
# Header-only libraries: web-deps copies Debian's headers into the prefix.
foreach(lib glm::glm nlohmann_json::nlohmann_json CLI11::CLI11)
  add_library(${lib} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${lib} INTERFACE "${CHROMA_WEB_PREFIX}/include")
endforeach()

# No tests, benchmarks or tools in the browser: the replays run through the headless
# game under node instead.
set(CHROMA_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(CHROMA_BUILD_BENCH OFF CACHE BOOL "" FORCE)
