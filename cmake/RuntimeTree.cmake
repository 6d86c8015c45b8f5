# Lays the run-time tree beside the executable:
#   assets/   the repository's hand-made data (level maps) plus everything the
#             asset generator draws and synthesises
#   font/     the pixel font
#   manifest  written from both folders by the manifest tool
set(EF_RUNTIME_DIR ${CMAKE_BINARY_DIR})
set(EF_FONT_SLAB /usr/share/fonts/opentype/roboto/slab/RobotoSlab-Bold.otf)
set(EF_FONT_PIXEL /usr/share/fonts/pc/Px_IBM_VGA8.ttf)

set(EF_RUNTIME_STAMP ${CMAKE_BINARY_DIR}/runtime.stamp)
file(GLOB_RECURSE EF_REPO_ASSETS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)

set(EF_RUNTIME_COMMANDS
  COMMAND ${CMAKE_COMMAND} -E make_directory ${EF_RUNTIME_DIR}/assets ${EF_RUNTIME_DIR}/font
  COMMAND ${CMAKE_COMMAND} -E copy ${EF_FONT_SLAB} ${EF_RUNTIME_DIR}/assets/Chunkfive.ttf
  COMMAND ${CMAKE_COMMAND} -E copy ${EF_FONT_PIXEL} ${EF_RUNTIME_DIR}/font/04B_03__.ttf
  COMMAND ${CMAKE_COMMAND} -E copy /usr/share/doc/fonts-roboto-slab/copyright ${EF_RUNTIME_DIR}/assets/Chunkfive.LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -E copy /usr/share/doc/fonts-pc/copyright ${EF_RUNTIME_DIR}/font/04B_03__.LICENSE.txt)
set(EF_RUNTIME_DEPENDS ${EF_REPO_ASSETS})
# A fresh clone has no assets/ folder until level maps are committed.
if(EF_REPO_ASSETS)
  list(APPEND EF_RUNTIME_COMMANDS
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/assets ${EF_RUNTIME_DIR}/assets)
endif()

# The asset generator, when built, draws every picture and sound into assets/.
if(TARGET ef_assetgen)
  list(APPEND EF_RUNTIME_COMMANDS COMMAND $<TARGET_FILE:ef_assetgen> ${EF_RUNTIME_DIR})
  list(APPEND EF_RUNTIME_DEPENDS ef_assetgen)
endif()
# The manifest tool lists both folders last.
if(TARGET ef_manifest)
  list(APPEND EF_RUNTIME_COMMANDS COMMAND $<TARGET_FILE:ef_manifest> ${EF_RUNTIME_DIR})
  list(APPEND EF_RUNTIME_DEPENDS ef_manifest)
endif()

add_custom_command(OUTPUT ${EF_RUNTIME_STAMP}
  ${EF_RUNTIME_COMMANDS}
  COMMAND ${CMAKE_COMMAND} -E touch ${EF_RUNTIME_STAMP}
  DEPENDS ${EF_RUNTIME_DEPENDS}
  COMMENT "Laying out the run-time tree"
  VERBATIM)
add_custom_target(runtime_tree ALL DEPENDS ${EF_RUNTIME_STAMP})
add_dependencies(epochflip runtime_tree)
