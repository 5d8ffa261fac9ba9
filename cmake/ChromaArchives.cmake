# The libraries the game links come from static archives: those Debian ships (SQLite,
# libpng, zlib), and Box2D's, built from Debian's source package of the installed
# libbox2d-dev (scripts/box2d-static, once per machine, outside the tree). Each shared
# library costs every start of the game the loader's work of mapping it and binding its
# symbols, which a headless run of a few milliseconds feels. The targets bear the find
# modules' names, so the rooms link them as before (the find modules leave a target of that
# name alone; Box2D's package configuration is found in the archive's prefix).
option(CHROMA_LINK_ARCHIVES "Link SQLite, libpng, zlib and Box2D from static archives" ON)
option(CHROMA_BOX2D_ARCHIVE "Build Box2D's archive from Debian's source (else box2d_DIR holds)" ON)

if(CHROMA_LINK_ARCHIVES AND CHROMA_BOX2D_ARCHIVE)
  set(jobs $ENV{CHROMA_JOBS})
  if(NOT jobs)
    set(jobs 4)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env CHROMA_JOBS=${jobs}
                          ${PROJECT_SOURCE_DIR}/scripts/box2d-static
                  OUTPUT_VARIABLE box2d_prefix OUTPUT_STRIP_TRAILING_WHITESPACE
                  ERROR_VARIABLE box2d_problem RESULT_VARIABLE box2d_failed)
  if(box2d_failed)
    message(WARNING "Box2D's archive was not built, so its shared library is linked: "
                    "${box2d_problem}")
  else()
    set(box2d_DIR ${box2d_prefix}/lib/cmake/box2d CACHE PATH "Box2D's package configuration" FORCE)
  endif()
endif()

# chroma_archive_target(<target> <archive> [LINK ...]) : <target> as the archive, with the
# libraries it needs in turn; nothing when the system has no such archive.
function(chroma_archive_target target archive)
  cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
  if(NOT CHROMA_LINK_ARCHIVES OR TARGET ${target})
    return()
  endif()
  string(MAKE_C_IDENTIFIER ${archive} name)
  find_library(CHROMA_ARCHIVE_${name} NAMES ${archive})
  if(NOT CHROMA_ARCHIVE_${name})
    return()
  endif()
  add_library(${target} STATIC IMPORTED)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${CHROMA_ARCHIVE_${name}}
                                             INTERFACE_LINK_LIBRARIES "${ARG_LINK}")
endfunction()

chroma_archive_target(ZLIB::ZLIB libz.a)
if(TARGET ZLIB::ZLIB)
  chroma_archive_target(PNG::PNG libpng16.a LINK ZLIB::ZLIB m)
endif()
chroma_archive_target(SQLite::SQLite3 libsqlite3.a LINK m)
