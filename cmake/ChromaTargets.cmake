# One place that gives every target of ours its language level, warnings and options.
function(chroma_setup_target target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
  # Replays must hold across optimisation choices: no fused multiply-add contraction.
  target_compile_options(${target} PRIVATE -ffp-contract=off)
  # The optimised build goes as far as the compiler will without touching arithmetic
  # (a tenth faster a physics step than -O2, the same results to the bit). GCC 12 at -O3
  # raises false overlap alarms inside std::string's own copies (its bug 105329).
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O3>
                                           $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
  if(CHROMA_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()

# chroma_room(<target> [DEPS ...]) : a static library from every .cpp in the calling folder.
function(chroma_room target)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  chroma_setup_target(${target})
endfunction()

# chroma_test(<target> [DEPS ...]) : a GoogleTest executable from every .cpp in the calling folder.
function(chroma_test target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  chroma_setup_target(${target})
  gtest_discover_tests(${target} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60)
endfunction()
