// Pre-rendered backgrounds: which cells land on the start, present and past
// pictures, pixel by pixel, and the era switch.

#include <memory>

#include <gtest/gtest.h>

#include "engine/Core.hpp"
#include "engine/graphics/atlas/AtlasData.hpp"
#include "game/tiles/BackgroundCollab.hpp"
#include "tests/tiles/SheetFixture.hpp"

using namespace game;
using tiletest::cell;
using tiletest::cellColour;

namespace {

class Backgrounds : public tiletest::SheetTest {
protected:
    // The pixel one in from the top-left corner of the cell drawn at (x, y).
    static std::uint32_t at(const std::shared_ptr<CollabImage>& image, int x, int y) {
        return image->Bit->getPixel32(x + 1, y + 1);
    }
};

} // namespace

TEST_F(Backgrounds, CellsLandOnTheImagesOfTheirEras) {
    auto b = std::make_shared<BackgroundCollab>();
    ASSERT_EQ(b->StartScreen->Bit->width(), 800);
    ASSERT_EQ(b->StartScreen->Bit->height(), 600);
    struct Case { int x, y; bool startPresent, past, present; std::uint32_t start, pastPixel, presentPixel; };
    const Case cases[] = {
        // A "PlatformsPast" platform in a level that starts in the present.
        {0, 0, true, true, false, 0, cellColour(2, 1, false), 0},
        // The same in a level that starts in the past.
        {25, 0, false, true, false, cellColour(2, 1, false), cellColour(2, 1, false), 0},
        // A "PlatformsPresent" platform in a level that starts in the past.
        {50, 0, false, false, true, 0, 0, cellColour(2, 1, true)},
        // A background cell, both eras, starting in the present.
        {75, 0, true, true, true, cellColour(2, 1, true), cellColour(2, 1, false), cellColour(2, 1, true)},
    };
    for (const Case& c : cases) b->addImage(c.x, c.y, cell(2, 1), c.startPresent, c.past, c.present);
    for (const Case& c : cases) {
        EXPECT_EQ(at(b->StartScreen, c.x, c.y), c.start) << c.x;
        EXPECT_EQ(at(b->PastScreen, c.x, c.y), c.pastPixel) << c.x;
        EXPECT_EQ(at(b->PresentScreen, c.x, c.y), c.presentPixel) << c.x;
    }
}

// While every cell starts in one era the start image is that era's picture, drawn
// once; a cell of the other start era gives it a canvas of its own.
TEST_F(Backgrounds, StartImageSharesItsEraUntilTheStartErasMix) {
    auto b = std::make_shared<BackgroundCollab>();
    b->addImage(0, 0, cell(2, 1), false, true, true);
    EXPECT_EQ(b->StartScreen->Bit, b->PastScreen->Bit);
    b->addImage(25, 0, cell(3, 2), true, false, true);
    ASSERT_NE(b->StartScreen->Bit, b->PastScreen->Bit);
    ASSERT_NE(b->StartScreen->Bit, b->PresentScreen->Bit);
    EXPECT_EQ(at(b->StartScreen, 0, 0), cellColour(2, 1, false));
    EXPECT_EQ(at(b->StartScreen, 25, 0), cellColour(3, 2, true));
    EXPECT_EQ(at(b->PastScreen, 25, 0), 0u);

}

// Era images left undrawn until shown: the start image is whole at once, an era
// image is drawn with every cell of its era when first shown.
TEST_F(Backgrounds, ErasDrawnWhenFirstShown) {
    auto b = std::make_shared<BackgroundCollab>(true);
    b->addImage(0, 0, cell(2, 1), true, true, true);
    b->addImage(25, 0, cell(3, 2), false, true, false);
    b->FinalizeImage();
    EXPECT_EQ(b->get_graphic(), b->StartScreen);
    EXPECT_EQ(at(b->StartScreen, 0, 0), cellColour(2, 1, true));
    EXPECT_EQ(at(b->StartScreen, 25, 0), cellColour(3, 2, false));
    EXPECT_EQ(b->PastScreen->Bit->width(), 1);
    b->updatePresent(false);
    EXPECT_EQ(b->get_graphic(), b->PastScreen);
    ASSERT_EQ(b->PastScreen->Bit->width(), 800);
    EXPECT_EQ(at(b->PastScreen, 0, 0), cellColour(2, 1, false));
    EXPECT_EQ(at(b->PastScreen, 25, 0), cellColour(3, 2, false));
    EXPECT_EQ(b->PresentScreen->Bit->width(), 1);
    b->updatePresent(true);
    EXPECT_EQ(at(b->PresentScreen, 0, 0), cellColour(2, 1, true));
    EXPECT_EQ(at(b->PresentScreen, 25, 0), 0u);
}

// A wholly opaque sheet cell covers what lies beneath; once the sheet changes and the
// cell has a hole, what lies beneath shows through it.
TEST_F(Backgrounds, OpaqueCellsCoverUntilTheSheetChanges) {
    auto sheet = platform::BitmapData::create(50, 25, true, 0xFFFF0000);
    sheet->fillRect({25, 0, 25, 25}, 0xFF0000FF);
    auto image = std::make_shared<CollabImage>(sheet, 100, 50);
    image->addImage(0, 0, cell(1, 0));
    image->addImage(0, 0, cell(0, 0));
    EXPECT_EQ(image->Bit->getPixel32(3, 3), 0xFFFF0000u);
    sheet->setPixel32(3, 3, 0);
    image->addImage(25, 0, cell(1, 0));
    image->addImage(25, 0, cell(0, 0));
    EXPECT_EQ(image->Bit->getPixel32(28, 3), 0xFF0000FFu);
    EXPECT_EQ(image->Bit->getPixel32(29, 3), 0xFFFF0000u);
}

TEST_F(Backgrounds, CopiesAreUnflippedMergedAndClipped) {
    auto b = std::make_shared<BackgroundCollab>();
    b->addImage(10, 10, cell(4, 4), true, true, true);
    TileInfo flipped = cell(5, 6);
    flipped.Flipped_Horizontally = true;
    b->addImage(11, 11, flipped, true, true, true);
    const auto& present = b->PresentScreen->Bit;
    // The later cell's transparent corner shows the earlier cell beneath.
    EXPECT_EQ(present->getPixel32(11, 11), cellColour(4, 4, true));
    EXPECT_EQ(present->getPixel32(12, 11), cellColour(5, 6, true));
    EXPECT_EQ(present->getPixel32(35, 11), cellColour(5, 6, true)); // unflipped: only the left corner is clear
    EXPECT_EQ(present->getPixel32(10, 10), 0u);

    b->addImage(800, 0, cell(1, 1), true, true, true);
    b->addImage(0, 600, cell(1, 1), true, true, true);
    b->addImage(790, 590, cell(1, 1), true, true, true);
    EXPECT_EQ(present->getPixel32(799, 599), cellColour(1, 1, true));
    EXPECT_EQ(present->getPixel32(0, 599), 0u);
}

TEST_F(Backgrounds, ShowsTheStartImageUntilTheFirstSwitch) {
    auto b = std::make_shared<BackgroundCollab>();
    EXPECT_EQ(b->get_graphic(), nullptr);
    EXPECT_EQ(b->get_xPos(), 0);
    b->FinalizeImage();
    EXPECT_EQ(b->get_graphic(), b->StartScreen);
    b->updatePresent(true);
    EXPECT_EQ(b->get_graphic(), b->PresentScreen);
    b->updatePresent(false);
    EXPECT_EQ(b->get_graphic(), b->PastScreen);
}

TEST_F(Backgrounds, ReleaseKeepsSharedSheetsAlive) {
    auto sheet = platform::Assets::getBitmapData("assets/Sheet.png");
    auto b = std::make_shared<BackgroundCollab>();
    auto other = std::make_shared<BackgroundCollab>();
    EXPECT_EQ(b->PresentSource, sheet);
    b->FinalizeImage();
    b->Destory();
    EXPECT_EQ(b->get_graphic(), nullptr);
    EXPECT_EQ(b->PresentSource, nullptr);
    EXPECT_FALSE(sheet->disposed());
    // The level's other backgrounds still draw from the same sheet.
    other->addImage(0, 0, cell(3, 2), true, true, true);
    EXPECT_EQ(other->PresentScreen->Bit->getPixel32(5, 5), cellColour(3, 2, true));
}

TEST_F(Backgrounds, CanvasesAreReleasedWithTheirLevelAndReusedCleared) {
    engine::Core::set_renderMode(engine::RenderMode::HARDWARE);
    const std::size_t atlases = engine::graphics::atlas::AtlasData::_atlases.size();
    std::weak_ptr<platform::BitmapData> canvas;
    {
        auto b = std::make_shared<BackgroundCollab>();
        canvas = b->PresentScreen->Bit;
        b->addImage(0, 0, cell(3, 2), true, true, true);
        b->FinalizeImage();
        b->updatePresent(true);
        b->FinalizeImage(); // a second showing replaces, not adds, the registration
        EXPECT_EQ(engine::graphics::atlas::AtlasData::_atlases.size(), atlases + 3);
        b->Destory();
    }
    EXPECT_EQ(engine::graphics::atlas::AtlasData::_atlases.size(), atlases);
    // The next level's images take the released canvases, cleared; the pool is bounded.
    std::vector<std::shared_ptr<BackgroundCollab>> next;
    for (int i = 0; i < 4; ++i) next.push_back(std::make_shared<BackgroundCollab>());
    bool reused = false;
    for (const auto& b : next)
        for (const auto& image : {b->StartScreen, b->PastScreen, b->PresentScreen}) {
            reused |= image->Bit == canvas.lock();
            EXPECT_EQ(image->Bit->getPixel32(5, 5), 0u);
        }
    EXPECT_TRUE(reused);
    next.clear();
    EXPECT_FALSE(canvas.expired());
}
