# The source lint reads the repository's own sources.
if(TARGET test_lint)
  target_compile_definitions(test_lint PRIVATE EF_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
