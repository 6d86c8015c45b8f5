# The level tests read their fixture maps from the source tree.
target_compile_definitions(test_play PRIVATE EF_PLAY_TEST_DATA="${CMAKE_CURRENT_LIST_DIR}/data")
