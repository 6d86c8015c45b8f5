# Shared build helpers.

add_library(ef_options INTERFACE)
target_include_directories(ef_options INTERFACE ${PROJECT_SOURCE_DIR})
if(EF_SANITIZE)
  target_compile_options(ef_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(ef_options INTERFACE -fsanitize=address,undefined)
endif()

function(ef_warnings target)
  # -Wmaybe-uninitialized is off: g++ 12 reports false positives inside
  # std::variant of std::string (the serializer's values) at -O2.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local -Wno-unused-parameter
    $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)
  target_link_libraries(${target} PRIVATE ef_options)
endfunction()

# Everything the game links, for executables and tests.
add_library(ef_all INTERFACE)

# ef_layer(<target> <folder> <deps...>): a static library of every source under <folder>.
function(ef_layer target folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_link_libraries(${target} PUBLIC ef_options ${ARGN})
    ef_warnings(${target})
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ef_options ${ARGN})
  endif()
  target_link_libraries(ef_all INTERFACE ${target})
endfunction()
