# The asset library of the program lives in app/, which only the executable
# links; the platform tests read manifests through it.
target_sources(test_platform PRIVATE ${PROJECT_SOURCE_DIR}/app/DefaultAssetLibrary.cpp)

# libFuzzer target for the text serialization reader (fuzz build only:
# clang, -DEF_FUZZ=ON), run for a bounded time by the "fuzz" label. Inputs
# reach 128 KB, so that string references can ask for gigabytes unless the
# reader caps what it decodes.
if(EF_FUZZ)
  ef_fuzz_target(fuzz_serializer
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz/SerializerFuzz.cc ${PROJECT_SOURCE_DIR}/platform/Serializer.cpp
    SANITIZE address,undefined SECONDS 20 MAX_LEN 131072
    DICT ${CMAKE_CURRENT_LIST_DIR}/fuzz/serializer.dict CORPUS ${CMAKE_CURRENT_LIST_DIR}/fuzz/corpus)
  # The Ogg Vorbis header reader and the closing of gaps in Ogg pages, over a seed of a
  # small sound of the game's kind.
  ef_fuzz_target(fuzz_vorbis_headers
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz/VorbisHeadersFuzz.cc ${PROJECT_SOURCE_DIR}/platform/VorbisHeaders.cpp
            ${PROJECT_SOURCE_DIR}/platform/OggPages.cpp
    LIBS PkgConfig::OGG
    SANITIZE address,undefined SECONDS 15 MAX_LEN 16384
    DICT ${CMAKE_CURRENT_LIST_DIR}/fuzz/vorbis.dict CORPUS ${CMAKE_CURRENT_LIST_DIR}/fuzz/vorbis_corpus)
  # The PNG decoder, over seeds of a few colour types, palette transparency and interlace.
  ef_fuzz_target(fuzz_png_decoder
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz/PngDecoderFuzz.cc ${PROJECT_SOURCE_DIR}/platform/PngDecoder.cpp
    LIBS PNG::PNG ZLIB::ZLIB
    SANITIZE address,undefined SECONDS 15 MAX_LEN 16384
    DICT ${CMAKE_CURRENT_LIST_DIR}/fuzz/png.dict CORPUS ${CMAKE_CURRENT_LIST_DIR}/fuzz/png_corpus)
endif()

# The sound decoder's tests write small Ogg Vorbis files with the asset generator's writer.
target_sources(test_platform PRIVATE ${PROJECT_SOURCE_DIR}/tools/assetgen/OggWriter.cpp)
target_link_libraries(test_platform PRIVATE PkgConfig::VORBIS)

# The picture tests write PNG and progressive JPEG files with those formats' own encoders.
find_package(JPEG REQUIRED)
target_link_libraries(test_platform PRIVATE PNG::PNG JPEG::JPEG)
