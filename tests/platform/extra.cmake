# The asset library of the program lives in app/, which only the executable
# links; the platform tests read manifests through it.
target_sources(test_platform PRIVATE ${PROJECT_SOURCE_DIR}/app/DefaultAssetLibrary.cpp)

# libFuzzer target for the text serialization reader (fuzz build only:
# clang, -DEF_FUZZ=ON), run for a bounded time by the "fuzz" label.
if(EF_FUZZ)
  add_executable(fuzz_serializer ${CMAKE_CURRENT_LIST_DIR}/fuzz/SerializerFuzz.cc
                 ${PROJECT_SOURCE_DIR}/platform/Serializer.cpp)
  target_include_directories(fuzz_serializer PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(fuzz_serializer PRIVATE -fsanitize=fuzzer,address,undefined -g -Wall -Wextra)
  target_link_options(fuzz_serializer PRIVATE -fsanitize=fuzzer,address,undefined)
  cmake_language(DEFER CALL add_dependencies ef_fuzz_all fuzz_serializer)

  set(EF_SERIALIZER_FUZZ_WORK ${CMAKE_CURRENT_BINARY_DIR}/fuzz_serializer_corpus)
  file(MAKE_DIRECTORY ${EF_SERIALIZER_FUZZ_WORK})
  add_test(NAME fuzz_serializer
    COMMAND fuzz_serializer -max_total_time=20 -timeout=5 -rss_limit_mb=2048 -max_len=2048
            -dict=${CMAKE_CURRENT_LIST_DIR}/fuzz/serializer.dict
            ${EF_SERIALIZER_FUZZ_WORK} ${CMAKE_CURRENT_LIST_DIR}/fuzz/corpus)
  set_tests_properties(fuzz_serializer PROPERTIES LABELS "fuzz" TIMEOUT 120
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1")
endif()
