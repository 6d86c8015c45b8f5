# The main game object lives in the application library.
target_link_libraries(test_app PRIVATE ef_app)
