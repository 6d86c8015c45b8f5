# Shared build helpers.

add_library(ef_options INTERFACE)
target_include_directories(ef_options INTERFACE ${PROJECT_SOURCE_DIR})
if(EF_SANITIZE)
  target_compile_options(ef_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(ef_options INTERFACE -fsanitize=address,undefined)
endif()

# Cold code (error paths, the members-by-name tables and accessors) is linked
# apart from the rest, so that a running game does not map its pages. GNU ld's
# default script does so by itself; lld needs to be asked.
separate_arguments(ef_link_flags UNIX_COMMAND "${CMAKE_EXE_LINKER_FLAGS}")
execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${ef_link_flags} -Wl,--version
  OUTPUT_VARIABLE ef_linker_version ERROR_QUIET)
if(ef_linker_version MATCHES "LLD")
  target_link_options(ef_options INTERFACE LINKER:-z,keep-text-section-prefix)
endif()

# EF_PCH: the standard headers most sources include are parsed once, into one
# precompiled header every target of the tree reuses (the tests have their own,
# with the test framework). Parsing them is most of a compile. Off by default:
# a build without it still shows a header that forgets one of its includes, so
# CI turns it on for the sanitized build only.
option(EF_PCH "Precompile the common standard headers once for all targets" OFF)
set(EF_PCH_HEADERS <algorithm> <array> <charconv> <chrono> <cmath> <cstddef> <cstdint> <cstdio>
  <cstdlib> <cstring> <exception> <filesystem> <fstream> <functional> <limits> <map> <memory>
  <numbers> <optional> <set> <sstream> <stdexcept> <string> <string_view> <system_error>
  <unordered_map> <utility> <variant> <vector>)

function(ef_warnings target)
  # -Wmaybe-uninitialized is off: g++ 12 reports false positives inside
  # std::variant of std::string (the serializer's values) at -O2.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local -Wno-unused-parameter
    $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)
  target_link_libraries(${target} PRIVATE ef_options)
  # A target with precompiled headers of its own keeps them.
  get_target_property(own ${target} PRECOMPILE_HEADERS)
  get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
  if(EF_PCH AND NOT own AND NOT reused AND NOT target STREQUAL "ef_pch")
    set_target_properties(${target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM ef_pch)
  endif()
endfunction()

# ef_pch_owner(<target> <headers...>): a target of no code of its own that
# holds the precompiled <headers...> for others to reuse.
function(ef_pch_owner target)
  set(src ${CMAKE_CURRENT_BINARY_DIR}/${target}.cpp)
  file(CONFIGURE OUTPUT ${src} CONTENT "// Holds the precompiled headers of ${target}.\n")
  add_library(${target} STATIC ${src})
  target_precompile_headers(${target} PRIVATE ${ARGN})
  ef_warnings(${target})
endfunction()

if(EF_PCH)
  ef_pch_owner(ef_pch ${EF_PCH_HEADERS})
endif()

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
