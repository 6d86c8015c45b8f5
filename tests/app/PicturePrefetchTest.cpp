/*
 * Tests that game::PicturePrefetch installs into the shared Core::_bitmap cache only listed ids
 * the tree's manifest names as pictures and that exist, and that install() returns how many it
 * added. Each test starts and ends with an empty cache and a fresh registry holding the default
 * library.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/DefaultAssetLibrary.hpp"
#include "app/PicturePrefetch.hpp"
#include "engine/Core.hpp"
#include "platform/Assets.hpp"
#include "platform/BitmapData.hpp"

using engine::Core;

namespace {

// The tests run in the run-time tree, whose manifest lists the game's pictures.
class Prefetch : public ::testing::Test {
protected:
    void SetUp() override {
        // The static cache must start empty, because install() skips ids it already holds and the
        // counts would change.
        Core::_bitmap.clear();
        platform::Assets::reset();
        platform::Assets::registerLibrary("default", std::make_shared<game::DefaultAssetLibrary>());
    }
    void TearDown() override {
        Core::_bitmap.clear();
        platform::Assets::reset();
    }
};

TEST_F(Prefetch, InstallsListedPicturesOnceAndKeepsWhatTheCacheHolds) {
    auto held = platform::BitmapData::create(1, 1, true, 0);
    // Seeding this id checks that install() keeps an entry it finds and does not count it.
    Core::_bitmap["assets/UI/Title.png"] = held;
    game::PicturePrefetch prefetch(std::filesystem::current_path().string(),
                                   {"assets/Menu/Menu.png", "assets/UI/Title.png", "assets/none.png", "manifest"});
    // Of the four ids only Menu.png is new, listed and present, so the count is 1.
    EXPECT_EQ(prefetch.install(), 1);
    ASSERT_EQ(Core::_bitmap.count("assets/Menu/Menu.png"), 1u);
    EXPECT_EQ(Core::_bitmap["assets/Menu/Menu.png"]->width(), 800);
    EXPECT_EQ(Core::_bitmap["assets/UI/Title.png"], held);
    EXPECT_EQ(Core::_bitmap.count("assets/none.png"), 0u);  // no such file
    EXPECT_EQ(Core::_bitmap.count("manifest"), 0u);         // not a picture
    // Every id is now held or unusable, so a second call adds nothing.
    EXPECT_EQ(prefetch.install(), 0);
}

TEST_F(Prefetch, UnknownTreeOrUnlistedIdInstallsNothing) {
    game::PicturePrefetch noTree("", {"assets/Menu/Menu.png"});
    EXPECT_EQ(noTree.install(), 0);
    // A picture file the manifest does not list as an image at that path.
    const auto tree = std::filesystem::current_path();
    // The copy is a real picture, so the zero below comes from the manifest, not the file.
    std::filesystem::copy_file(tree / "assets/Menu/Menu.png", tree / "prefetch_unlisted.png",
                               std::filesystem::copy_options::overwrite_existing);
    game::PicturePrefetch unlisted(tree.string(), {"prefetch_unlisted.png"});
    EXPECT_EQ(unlisted.install(), 0);
    std::filesystem::remove(tree / "prefetch_unlisted.png");
    EXPECT_TRUE(Core::_bitmap.empty());
}

} // namespace
