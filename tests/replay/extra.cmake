# The replay tests use the runner's library; the golden replays are scripts in
# data/ that also run through `ef_replay` itself, from another folder.
target_link_libraries(test_replay PRIVATE ef_replaylib)
target_compile_definitions(test_replay PRIVATE EF_REPLAY_DATA="${CMAKE_CURRENT_LIST_DIR}/data")
