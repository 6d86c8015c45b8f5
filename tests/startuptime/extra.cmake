# The start-up timer's tests launch small shell scripts in place of the game.
target_link_libraries(test_startuptime PRIVATE ef_startuprun)
