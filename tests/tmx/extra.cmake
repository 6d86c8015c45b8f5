# libFuzzer target for the TMX map reader (fuzz build only: clang, -DEF_FUZZ=ON).
# It links only the reader's own sources (with the in-program text registry its
# maps may come from), pugixml and zlib. The CTest test
# (label "fuzz") runs it for a bounded time over the seed corpus in
# tests/tmx/fuzz/corpus; new inputs go to a corpus folder in the build tree.
if(EF_FUZZ)
  file(GLOB EF_TMX_FUZZ_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tmx/*.cpp)
  ef_fuzz_target(fuzz_tmx
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz/TmxReaderFuzz.cc ${EF_TMX_FUZZ_SOURCES}
            ${PROJECT_SOURCE_DIR}/platform/Resources.cpp
    LIBS pugixml::pugixml ZLIB::ZLIB
    SANITIZE address SECONDS 25 MAX_LEN 4096
    DICT ${CMAKE_CURRENT_LIST_DIR}/fuzz/tmx.dict CORPUS ${CMAKE_CURRENT_LIST_DIR}/fuzz/corpus)
endif()
