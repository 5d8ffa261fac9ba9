# The libraries the game links come from their static archives where Debian ships one
# (SQLite, libpng, zlib). Each shared library costs every start of the game the loader's
# work of mapping it and binding its symbols, which a headless run of a few milliseconds
# feels. The targets bear the find modules' names, so the rooms link them as before (the
# find modules leave a target of that name alone).
option(CHROMA_LINK_ARCHIVES "Link SQLite, libpng and zlib from their static archives" ON)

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
