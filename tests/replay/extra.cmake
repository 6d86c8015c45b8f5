# The replay tests use the runner's library; the golden replays are the scripts
# in data/. The runner itself is also run as a command, from a folder other
# than the run-time tree, on a script and on a script it must refuse.
target_link_libraries(test_replay PRIVATE ef_replaylib ef_menushotslib)
# The golden frames: the scripts and stored pictures in frames/; a frame that
# differs is left, with a picture of the difference, in golden-frames/ here.
target_compile_definitions(test_replay PRIVATE EF_REPLAY_DATA="${CMAKE_CURRENT_LIST_DIR}/data"
  EF_GOLDEN_FRAMES="${CMAKE_CURRENT_LIST_DIR}/frames" EF_GOLDEN_FRAMES_OUT="${CMAKE_CURRENT_BINARY_DIR}/golden-frames")

set(EF_REPLAY_ENV "SDL_AUDIODRIVER=dummy")
add_test(NAME replay.command
  COMMAND ef_replay ${CMAKE_CURRENT_LIST_DIR}/data/door-swap-z.replay
          --screenshot 100:${CMAKE_CURRENT_BINARY_DIR}/replay-door-swap-z.png
  WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR})
set_tests_properties(replay.command PROPERTIES TIMEOUT 120 ENVIRONMENT "${EF_REPLAY_ENV}"
  PASS_REGULAR_EXPRESSION "door-swap-z.replay: win at step [0-9]+")

file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/bad.replay "epochflip-replay 1\nlevel 1\nlimit 10\n3 key shift down\nend\n")
add_test(NAME replay.command.refuses
  COMMAND ef_replay ${CMAKE_CURRENT_BINARY_DIR}/bad.replay WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR})
set_tests_properties(replay.command.refuses PROPERTIES TIMEOUT 60 WILL_FAIL TRUE)
add_test(NAME replay.command.names.the.line
  COMMAND ef_replay ${CMAKE_CURRENT_BINARY_DIR}/bad.replay WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR})
set_tests_properties(replay.command.names.the.line PROPERTIES TIMEOUT 60
  PASS_REGULAR_EXPRESSION "bad.replay:4: unknown key \"shift\"")
