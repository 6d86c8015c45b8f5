# libFuzzer target for the TMX map reader (fuzz build only: clang, -DEF_FUZZ=ON).
# It links only the reader's own sources, pugixml and zlib. The CTest test
# (label "fuzz") runs it for a bounded time over the seed corpus in
# tests/tmx/fuzz/corpus; new inputs go to a corpus folder in the build tree.
if(EF_FUZZ)
  file(GLOB EF_TMX_FUZZ_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tmx/*.cpp)
  add_executable(fuzz_tmx ${CMAKE_CURRENT_LIST_DIR}/fuzz/TmxReaderFuzz.cc ${EF_TMX_FUZZ_SOURCES})
  target_include_directories(fuzz_tmx PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(fuzz_tmx PRIVATE -fsanitize=fuzzer,address -g -Wall -Wextra)
  target_link_options(fuzz_tmx PRIVATE -fsanitize=fuzzer,address)
  target_link_libraries(fuzz_tmx PRIVATE pugixml::pugixml ZLIB::ZLIB)
  # ef_fuzz_all is defined after the extra files are read.
  cmake_language(DEFER CALL add_dependencies ef_fuzz_all fuzz_tmx)

  set(EF_TMX_FUZZ_WORK ${CMAKE_CURRENT_BINARY_DIR}/fuzz_tmx_corpus)
  file(MAKE_DIRECTORY ${EF_TMX_FUZZ_WORK})
  add_test(NAME fuzz_tmx
    COMMAND fuzz_tmx -max_total_time=25 -timeout=5 -rss_limit_mb=2048 -max_len=4096
            -dict=${CMAKE_CURRENT_LIST_DIR}/fuzz/tmx.dict
            ${EF_TMX_FUZZ_WORK} ${CMAKE_CURRENT_LIST_DIR}/fuzz/corpus)
  set_tests_properties(fuzz_tmx PROPERTIES LABELS "fuzz" TIMEOUT 120
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1")
endif()
