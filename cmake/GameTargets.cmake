# Shared target helpers: warnings as errors on our own code, one library per folder.

# GCC 12 reports false -Wrestrict errors on string concatenation at -O3 (its bug 105329).
set(GAME_WARNINGS -Wall -Wextra -Werror -Wno-missing-field-initializers
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
set(GAME_LAST_LIBRARY "" CACHE INTERNAL "")

function(game_warnings target)
  target_compile_options(${target} PRIVATE ${GAME_WARNINGS})
endfunction()

# game_library(<folder> [DEPS lib...] [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# Every .cpp under <folder>/ builds into the library of that name. A folder with no sources
# yet becomes an interface target, so later folders can already name it.
function(game_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${name}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
    game_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS} ${ARG_PUBLIC_LIBS} ${ARG_PRIVATE_LIBS})
  endif()
  set(GAME_LAST_LIBRARY ${name} CACHE INTERNAL "")
endfunction()
