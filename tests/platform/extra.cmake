# The asset library of the program lives in app/, which only the executable
# links; the platform tests read manifests through it.
target_sources(test_platform PRIVATE ${PROJECT_SOURCE_DIR}/app/DefaultAssetLibrary.cpp)
