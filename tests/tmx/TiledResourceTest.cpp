// A map read from a text held in the program itself.

#include <gtest/gtest.h>

#include "platform/Resources.hpp"
#include "tmx/TiledError.hpp"
#include "tmx/TiledMap.hpp"

namespace {

// The name given here is the one the first test passes to fromResource. The text is a 2 by 1 map
// whose CSV layer holds the cells 1 and 2.
const platform::Resources::Text SmallMap("tests/small.tmx", R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.0" orientation="orthogonal" width="2" height="1" tilewidth="25" tileheight="25">
 <tileset firstgid="1" name="Sheet" tilewidth="25" tileheight="25">
  <image source="Sheet.png" width="50" height="25"/>
 </tileset>
 <layer name="Platforms" width="2" height="1">
  <data encoding="csv">1,2</data>
 </layer>
</map>
)");

// This map has no size, tile set or layer. The second test expects reading it to throw TiledError
// rather than give back a map.
const platform::Resources::Text BrokenMap("tests/broken.tmx", R"(<map version="1.0" orientation="orthogonal"/>)");

TEST(TiledResource, ReadsTheMapHeldUnderItsName) {
    auto map = tmx::TiledMap::fromResource("tests/small.tmx");
    ASSERT_EQ(map->layers.size(), 1u);
    EXPECT_EQ(map->layers[0].name, "Platforms");
    // The CSV text "1,2" in a layer 2 wide and 1 high comes back as a single row holding the gids
    // 1 and 2.
    EXPECT_EQ(*map->layers[0].tiles, (tmx::TiledLayer::Rows{{1, 2}}));
    EXPECT_EQ(map->tilesets.at(0).firstgid, 1);
}

TEST(TiledResource, UnknownNamesAndMalformedTextsAreMapErrors) {
    try {
        tmx::TiledMap::fromResource("tests/none.tmx");
        ADD_FAILURE() << "read a resource that is not there";
    } catch (const tmx::TiledError& err) {
        // The message quotes the unknown resource name exactly as it was asked for.
        EXPECT_STREQ(err.what(), "No map resource named \"tests/none.tmx\".");
    }
    EXPECT_THROW(tmx::TiledMap::fromResource("tests/broken.tmx"), tmx::TiledError);
}

} // namespace
