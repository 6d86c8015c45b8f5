# The asset checks decode the generated sounds with vorbisfile, and compare a
# second run of the generator with the run-time tree.
pkg_check_modules(EF_VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
target_link_libraries(test_assets PRIVATE PkgConfig::EF_VORBISFILE)
if(TARGET ef_assetgen)
  target_compile_definitions(test_assets PRIVATE EF_ASSETGEN="$<TARGET_FILE:ef_assetgen>")
  add_dependencies(test_assets ef_assetgen)
endif()
