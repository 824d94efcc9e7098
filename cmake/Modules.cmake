# Each source folder is one static library. Programs that run the game take every
# library's objects whole, so components that register themselves are never dropped.

# g++ 12 reports false "restrict" overlaps inside std::string at -O3.
# The fuzz build uses clang, whose warnings differ: there they only warn.
function(outrider_warnings target)
  if(OUTRIDER_FUZZ)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-restrict)
  endif()
endfunction()

# A finding's report needs only files and lines: full debug information would
# make the fuzz build's compile take a good part longer.
if(OUTRIDER_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined -gline-tables-only)
  add_link_options(-fsanitize=address,undefined)
elseif(OUTRIDER_SANITIZE)
  # The sanitizers' instrumentation makes g++ 12 see uninitialised members inside
  # std::regex and std::function that are not there.
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
                      -Wno-maybe-uninitialized)
  add_link_options(-fsanitize=address,undefined)
endif()

# outrider_module(NAME [DEPENDS targets...]): every .cpp under the current folder.
function(outrider_module name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  outrider_warnings(${name})
  # At 1 no batch files are made: each file compiles as written, and the
  # compiler cache can share its object with other builds.
  if(NOT OUTRIDER_MODULE_BATCH EQUAL 1)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${OUTRIDER_MODULE_BATCH})
  endif()
  set_property(GLOBAL APPEND PROPERTY OUTRIDER_MODULES ${name})
endfunction()

# outrider_link_modules(TARGET modules...): link the modules whole.
# The modules' object files go in directly (so every registration is kept);
# linking the libraries too brings their include folders and outside libraries,
# and the linker never needs their archives' copies of the same objects.
function(outrider_link_modules target)
  foreach(module ${ARGN})
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${module}>)
    target_link_libraries(${target} PRIVATE ${module})
  endforeach()
endfunction()

# outrider_link_game(TARGET): every module of the game.
function(outrider_link_game target)
  get_property(modules GLOBAL PROPERTY OUTRIDER_MODULES)
  outrider_link_modules(${target} ${modules})
endfunction()

# outrider_tests(NAME LINK modules... [GAME]): a test program from the .cpp files of
# the current folder. GAME links every module and needs the outrider program built.
function(outrider_tests name)
  cmake_parse_arguments(ARG "GAME" "" "LINK" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  foreach(module ${ARG_LINK})
    if(NOT TARGET ${module})
      message(STATUS "${name}: skipped, ${module} is not part of this tree yet")
      return()
    endif()
  endforeach()
  add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/support/TestEnvironment.cpp
                 ${PROJECT_SOURCE_DIR}/tests/support/CodeMistakesFailTests.cpp)
  if(ARG_GAME)
    outrider_link_game(${name})
    add_dependencies(${name} outrider)
    target_compile_definitions(${name} PRIVATE OUTRIDER_BINARY="$<TARGET_FILE:outrider>")
  endif()
  outrider_link_modules(${name} ${ARG_LINK})
  target_link_libraries(${name} PRIVATE platform_core GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE OUTRIDER_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  outrider_warnings(${name})
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${OUTRIDER_TEST_BATCH})
  # The graphics driver leaks a little and is unloaded before the leak report,
  # so its leaks cannot be suppressed by name: programs that draw skip the check.
  if(OUTRIDER_SANITIZE AND (ARG_GAME OR "platform_render" IN_LIST ARG_LINK))
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/NoLeakCheck.cpp)
  endif()
  gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_MODE PRE_TEST)
endfunction()

# Adds the CMakeLists.txt of every direct subfolder that has one.
function(outrider_add_subfolders)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# Gives `target` the header generated/<header> holding `constant`, a 64-bit key
# of the files' contents (made again when any of them changes), so code can
# tell when what was made from them is out of date.
function(outrider_key_of_files target header constant comment)
  list(SORT ARGN)
  list(JOIN ARGN "|" files)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/generated/${header})
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} -DNAME=${constant} -DFILES=${files}
            -P ${PROJECT_SOURCE_DIR}/cmake/HashSources.cmake
    DEPENDS ${ARGN} ${PROJECT_SOURCE_DIR}/cmake/HashSources.cmake
    COMMENT ${comment}
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/generated)
endfunction()
