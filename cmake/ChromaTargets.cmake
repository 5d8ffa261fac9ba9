# One place that gives every target of ours its language level, warnings and options.
function(chroma_setup_target target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
  # Replays must hold across optimisation choices: no fused multiply-add contraction.
  target_compile_options(${target} PRIVATE -ffp-contract=off)
  # The optimised builds use -O3, which leaves the arithmetic as written. GCC before 13
  # raises false overlap alarms at -O3 inside std::string's own copies (GCC bug 105329).
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O3>)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(CHROMA_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()

# chroma_room(<target> [DEPS ...] [PRIVATE_DEPS ...] [EXCLUDE <file> ...]) : a static library
# from every .cpp in the calling folder but the EXCLUDE ones (which a target of their own
# builds). Its headers are reached as "engine/<room>/x.h" or "game/<room>/x.h" through an
# include root of its own that holds that folder alone, so a room sees the headers of the
# rooms it links (and of theirs) and no others: an include from a room it does not use fails
# to compile. The engine rooms share one root. A game room may link only the game rooms the
# table in game/CMakeLists.txt gives it (CHROMA_ROOM_USES_<target>).
function(chroma_room target)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;EXCLUDE" ${ARGN})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(folder MATCHES "^game/")
    if(NOT DEFINED CHROMA_ROOM_USES_${target})
      message(FATAL_ERROR "${target}: no entry in the room table of game/CMakeLists.txt")
    endif()
    foreach(dep ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
      if(dep MATCHES "^game_" AND NOT dep IN_LIST CHROMA_ROOM_USES_${target})
        message(FATAL_ERROR "${target} may not use ${dep}: the rooms it may use are "
                            "'${CHROMA_ROOM_USES_${target}}' (game/CMakeLists.txt)")
      endif()
    endforeach()
    set(root ${PROJECT_BINARY_DIR}/include-roots/${target})
    chroma_link_folder(${root} ${folder})
  else()
    set(root ${PROJECT_BINARY_DIR}/include-roots/engine)
    chroma_link_folder(${root} engine)
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(file ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  endforeach()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${root})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  chroma_setup_target(${target})
endfunction()

# <root>/<folder> becomes a symbolic link to the source folder of that name.
function(chroma_link_folder root folder)
  set(link ${root}/${folder})
  if(IS_SYMLINK ${link})
    return()
  endif()
  get_filename_component(parent ${link} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${link} SYMBOLIC)
endfunction()

# chroma_test(<target> [DEPS ...]) : a GoogleTest executable from every .cpp in the calling folder.
function(chroma_test target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  # A test includes what it tests by its path from the top (its links still decide what it
  # may use).
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  chroma_setup_target(${target})
  gtest_discover_tests(${target} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60
                       NO_PRETTY_VALUES)
endfunction()
