# The command-line checks run the tools, the game and the measuring scripts as a
# user would: each tool's path is handed in as EF_TOOL_<NAME> (ef_replay ->
# EF_TOOL_REPLAY), the scripts are read from the source tree.
target_link_libraries(test_tools PRIVATE ef_toolcommon)
target_compile_definitions(test_tools PRIVATE EF_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
foreach(tool epochflip ef_assetgen ef_contactsheet ef_founddemo ef_gfxdemo ef_levelsheet ef_manifest ef_mapmake
        ef_mapviewer ef_menushots ef_mindless ef_replay ef_soundbalance ef_startuptime)
  string(REGEX REPLACE "^ef_" "" name ${tool})
  string(TOUPPER ${name} name)
  target_compile_definitions(test_tools PRIVATE EF_TOOL_${name}="$<TARGET_FILE:${tool}>")
  add_dependencies(test_tools ${tool})
endforeach()
