# The sound balance check links the measuring tool's library and reads the
# generated sounds of the run-time tree.
if(TARGET test_soundbalance)
  target_link_libraries(test_soundbalance PRIVATE ef_soundbalance_core)
endif()
