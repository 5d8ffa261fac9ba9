# Run as a script (cmake -DSOURCE_DIR=... -DOUTPUT=... -P ChromaRevision.cmake) at every
# build: writes OUTPUT, a header that defines CHROMA_REVISION as the git revision of
# SOURCE_DIR ("5e42417", "5e42417-dirty" with changes not committed, "" outside git). The
# file is rewritten only when the revision changed, so an unchanged tree rebuilds nothing.
set(revision "")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse --show-toplevel
                  OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE not_git ERROR_QUIET)
  # Only the game's own repository: a source tree unpacked inside another one has none.
  if(NOT not_git)
    file(REAL_PATH "${top}" top)
    file(REAL_PATH "${SOURCE_DIR}" source)
  endif()
  if(NOT not_git AND top STREQUAL source)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} describe --always --dirty
                            --abbrev=7 --exclude=*
                    OUTPUT_VARIABLE revision OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE failed ERROR_QUIET)
    if(failed)
      set(revision "")
    endif()
  endif()
endif()
set(content "#pragma once\n// Written by the build (cmake/ChromaRevision.cmake).\n"
            "#define CHROMA_REVISION \"${revision}\"\n")
string(CONCAT content ${content})
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
endif()
if(NOT old STREQUAL content)
  file(WRITE ${OUTPUT} "${content}")
endif()
