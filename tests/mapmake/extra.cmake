# The converter's tests link its library and read the repository's text maps.
if(TARGET test_mapmake)
  target_link_libraries(test_mapmake PRIVATE ef_mapmake_core)
  target_compile_definitions(test_mapmake PRIVATE EF_MAPS_DIR="${PROJECT_SOURCE_DIR}/maps")
endif()
