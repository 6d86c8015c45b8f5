# The main game object lives in the application library.
target_link_libraries(test_app PRIVATE ef_app)
# A test starts the game's executable beside trees it cannot use.
add_dependencies(test_app epochflip)
