# The level tests play the level replays of replays/ with the replay runner.
if(TARGET test_levels AND TARGET ef_replaylib)
  target_link_libraries(test_levels PRIVATE ef_replaylib)
  target_compile_definitions(test_levels PRIVATE EF_LEVEL_REPLAYS="${PROJECT_SOURCE_DIR}/replays")
endif()
