// View cones, their picture, the sight test, and the cameras that own them.

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <tuple>

#include <gtest/gtest.h>

#include "engine/Core.hpp"
#include "engine/graphics/Stamp.hpp"
#include "engine/graphics/atlas/AtlasData.hpp"
#include "game/foundation/Constants.hpp"
#include "game/play/ConeRay.hpp"
#include "game/play/LOVInfo.hpp"
#include "game/play/LineOfViewModel.hpp"
#include "game/tiles/CameraTile.hpp"
#include "game/tiles/TileCollisionController.hpp"
#include "platform/BitmapData.hpp"
#include "tests/tiles/SheetFixture.hpp"

using namespace game;
using tiletest::cell;
using platform::Point;

namespace {

std::shared_ptr<LineOfViewModel> cameraCone(double angle = 0) {
    auto cone = std::make_shared<LineOfViewModel>(Point(0, 0), Point(70, 170), Point(-70, 170));
    cone->set_angle(angle);
    cone->UpdateLine();
    return cone;
}

// Where a picture lies over its entity, and its size.
std::tuple<double, double, int, int> placeOf(const engine::graphics::Stamp& s) {
    return {s.x, s.y, s.get_width(), s.get_height()};
}

// Edge angles brought into [0, 360) so that both orders compare alike.
double positive(double a) { return a < 0 ? a + 360 : a; }

} // namespace

TEST(LineOfView, ShapeReachAndAngles) {
    auto cone = cameraCone();
    EXPECT_NEAR(cone->TransformPointLeft->x, 70, 1e-9);
    EXPECT_NEAR(cone->TransformPointRight->y, 170, 1e-9);
    EXPECT_NEAR(cone->GetM(), 183.848, 1e-3);
    EXPECT_NEAR(cone->GetLeftAngle(), 67.62, 0.01);
    EXPECT_NEAR(cone->GetRightAngle(), 112.38, 0.01);
    EXPECT_TRUE(cone->ContainsAngle(90));
    EXPECT_FALSE(cone->ContainsAngle(60));
    EXPECT_TRUE(cone->ContainsAngle(cone->GetLeftAngle()));

    struct Turn { double angle, left, right; };
    for (const Turn& t : {Turn{60, 127.62, 172.38}, Turn{-60, 7.62, 52.38}}) {
        auto turned = cameraCone(t.angle);
        EXPECT_NEAR(positive(turned->GetLeftAngle()), t.left, 0.01) << t.angle;
        EXPECT_NEAR(positive(turned->GetRightAngle()), t.right, 0.01) << t.angle;
    }

    cone->set_setX(10);
    cone->set_setY(20);
    const SquareModel box = cone->GetHitBox();
    EXPECT_NEAR(box.xPos, -60, 1e-9);
    EXPECT_NEAR(box.yPos, 20, 1e-9);
    EXPECT_NEAR(box.width, 140, 1e-9);
    EXPECT_NEAR(box.height, 170, 1e-9);
    auto lines = cone->GetLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]->CollisionSide, "left");
    EXPECT_NEAR(lines[0]->get_b().x, -60, 1e-9); // the right edge comes first
    EXPECT_EQ(lines[1]->CollisionSide, "right");
    EXPECT_EQ(lines[2]->CollisionSide, "right");
}

TEST(LineOfView, SwitchesAndRecalc) {
    auto cone = cameraCone();
    cone->Recalc = false;
    cone->set_LOVDisabled(2);
    EXPECT_TRUE(cone->Recalc);
    int counts[3];
    for (int& c : counts) {
        cone->update();
        c = cone->get_LOVDisabled();
    }
    EXPECT_EQ(counts[0], 1);
    EXPECT_EQ(counts[1], 0);
    EXPECT_EQ(counts[2], -1);
    EXPECT_TRUE(cone->Recalc);

    cone->Recalc = false;
    cone->set_LOVDisabled(0);
    cone->set_LOVDisabled(-1);
    EXPECT_FALSE(cone->Recalc);
    cone->set_LOVPermDisable(true);
    EXPECT_TRUE(cone->Recalc);
    cone->Recalc = false;
    cone->set_LOVPermDisable(true);
    EXPECT_FALSE(cone->Recalc);
    cone->UpdateGraphic();
    EXPECT_EQ(cone->get_graphic(), nullptr);
    cone->set_LOVPermDisable(false);
    cone->UpdateGraphic();
    EXPECT_NE(cone->get_graphic(), nullptr);

    cone->UpdateCollisions(Point(10, 10), std::nullopt);
    EXPECT_EQ(*cone->TransformPointLeft, Point(10, 10));
    cone->UpdateLine();
    EXPECT_NEAR(cone->TransformPointLeft->x, 70, 1e-9);
}

// A picture is drawn once for what it shows: a redraw from the same keeps it, a
// change of any of its sources draws it again.
TEST(LineOfView, PictureIsDrawnAgainOnlyWhenItsSourceChanges) {
    auto cone = cameraCone();
    cone->set_setX(400);
    cone->set_setY(300);
    cone->UpdateGraphic();
    const auto first = cone->get_graphic();
    ASSERT_NE(first, nullptr);
    cone->UpdateGraphic();
    EXPECT_EQ(cone->get_graphic(), first);

    struct Change {
        const char* what;
        void (*apply)(LineOfViewModel&);
        std::uint32_t colour;
    };
    const auto none = [](LineOfViewModel&) {};
    const Change changes[] = {
        {"colour", none, 0xFF0000},
        {"place", [](LineOfViewModel& c) { c.set_setX(401); }, 0xFF0000},
        {"working point", [](LineOfViewModel& c) { c.TransformPointLeft = Point(60, 170); }, 0xFF0000},
        {"sub-cone", [](LineOfViewModel& c) { c.NotCollided.push_back(cameraCone()); }, 0xFF0000},
        {"sub-cone's point", [](LineOfViewModel& c) { c.NotCollided[0]->TransformPointLeft = Point(0, 50); }, 0xFF0000},
        {"picture replaced", [](LineOfViewModel& c) { c.set_graphic(nullptr); }, 0xFF0000},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        const auto before = cone->get_graphic();
        change.apply(*cone);
        cone->UpdateGraphic(change.colour);
        EXPECT_NE(cone->get_graphic(), nullptr);
        EXPECT_NE(cone->get_graphic(), before);
        const auto drawn = cone->get_graphic();
        cone->UpdateGraphic(change.colour);
        EXPECT_EQ(cone->get_graphic(), drawn) << "drawn again from the same";
    }
    cone->set_LOVDisabled(1);
    cone->UpdateGraphic(0xFF0000);
    EXPECT_EQ(cone->get_graphic(), nullptr);
    cone->set_LOVDisabled(-1);
    cone->UpdateGraphic(0xFF0000);
    EXPECT_NE(cone->get_graphic(), nullptr) << "drawn again once switched on";
}

// However the cone moved or changed shape since its picture was drawn (x or y written
// by name, the entity's own setter, a point written by name), drawing the cone draws
// its picture again for where and what it is, in the colour it had; drawn again
// unchanged, or deleted, it keeps the picture.
TEST(LineOfView, DrawingTheConeDrawsThePictureForWhereItIs) {
    engine::Core::set_renderMode(engine::RenderMode::BUFFER);
    struct Move {
        const char* what;
        void (*apply)(LineOfViewModel&);
    };
    const Move moves[] = {
        {"x by name", [](LineOfViewModel& c) { c.setValue("x", 37.5); }},
        {"y by name", [](LineOfViewModel& c) { c.setValue("y", 500.0); }},
        {"the entity's setter", [](LineOfViewModel& c) { c.set_x(750); }},
        {"a working point by name", [](LineOfViewModel& c) { c.setValue("TransformPointLeft", Point(300, 0)); }},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.what);
        auto cone = cameraCone();
        cone->set_setX(337.5);
        cone->set_setY(300);
        cone->UpdateGraphic(0xFF0000);
        cone->Recalc = false;
        const auto before = cone->get_graphic();
        move.apply(*cone);
        cone->render();
        const auto drawn = std::dynamic_pointer_cast<engine::graphics::Stamp>(cone->get_graphic());
        const auto fresh = std::dynamic_pointer_cast<engine::graphics::Stamp>(createRay(*cone, 0xFF0000));
        ASSERT_NE(drawn, nullptr);
        ASSERT_NE(fresh, nullptr);
        EXPECT_NE(drawn.get(), before.get());
        EXPECT_EQ(placeOf(*drawn), placeOf(*fresh));
        cone->UpdateGraphic(0xFF0000);
        cone->render();
        EXPECT_EQ(cone->get_graphic().get(), drawn.get()) << "drawn again from the same";
        cone->Delete();
        cone->render(); // no points to draw a picture from: the last one stays
        EXPECT_EQ(cone->get_graphic().get(), drawn.get());
    }
}

TEST(LineOfView, SightTestUsesReachAndAngle) {
    TileCollisionController c;
    auto cone = cameraCone();
    cone->set_setX(100);
    cone->set_setY(50);
    const double reach = cone->GetM();
    struct Case { double x, y; bool seen; };
    const Case cases[] = {
        {100, 50 + 100, true},            // straight down
        {100, 50 + reach, true},          // exactly at the reach
        {100, 50 + reach + 0.01, false},  // beyond it
        {100 + 100, 50 + 20, false},      // inside the reach, outside the angle
        {100 + 70, 50 + 170, true},       // the end of the left edge
        {100, 40, false},                 // behind the camera
    };
    for (const Case& k : cases)
        EXPECT_EQ(c.CollisionCircleLineOfView(CircleModel{5, k.x, k.y}, *cone), k.seen) << k.x << "," << k.y;
    EXPECT_TRUE(c.CollisionSquarePointsLineOfView(SquareModel{10, 10, 95, 140}, *cone));
    EXPECT_FALSE(c.CollisionSquarePointsLineOfView(SquareModel{10, 10, 300, 300}, *cone));
}

TEST(ConeRay, WedgesOfTheCameraCone) {
    const ConeRay ray = planConeRay({Point(0, 0), Point(70, 170), Point(-70, 170)});
    EXPECT_EQ(ray.wedges, 15);
    EXPECT_EQ(ray.inner10, 12); // i = 2 .. 13
    EXPECT_EQ(ray.inner20, 8);  // i = 4 .. 11
    EXPECT_EQ(ray.fills.size(), 35u);
    EXPECT_DOUBLE_EQ(ray.offX, -120);
    EXPECT_DOUBLE_EQ(ray.offY, -50);
    EXPECT_EQ(ray.width, 230);
    EXPECT_EQ(ray.height, 260);
    // The last wedge ends about 0.25 degrees past the right edge.
    const Point apex = ray.fills.front()[0];
    Point end;
    for (const auto& f : ray.fills)
        if (f[0] == apex) end = f[2];
    const double endAngle = std::atan2(end.y - apex.y, end.x - apex.x) * 180 / std::numbers::pi;
    EXPECT_NEAR(endAngle, 112.38 + 0.25, 0.02);
}

TEST(ConeRay, EmptyPictures) {
    const ConeRay reversed = planConeRay({Point(0, 0), Point(-70, 170), Point(70, 170)});
    EXPECT_TRUE(reversed.fills.empty());
    EXPECT_EQ(reversed.width, 230);
    EXPECT_EQ(reversed.height, 260);
    const ConeRay point = planConeRay({Point(0, 0), Point(0, 0), Point(0, 0)});
    EXPECT_TRUE(point.fills.empty());
    EXPECT_EQ(point.width, 90);
    EXPECT_EQ(point.height, 90);
    // No picture at all where one could not be a bitmap: not finite, or too wide.
    for (const ConeShape& none : {ConeShape{Point(0, 0), Point(std::nan(""), 1), Point(0, 1)},
                                  ConeShape{Point(0, 0), Point(1, 1), Point(-1e9, 0)},
                                  ConeShape{Point(0, 0), Point(16295, 0), Point(0, 1)}}) {
        const ConeRay ray = planConeRay(none);
        EXPECT_TRUE(ray.fills.empty());
        EXPECT_EQ(ray.width, 0);
        EXPECT_FALSE(coneFitsPicture(none));
    }
    EXPECT_TRUE(coneFitsPicture({Point(0, 0), Point(16294, 0), Point(0, 0)})) << "just fits at every turn";
    EXPECT_FALSE(coneFitsPicture({Point(0, 0), Point(8148, 0), Point(0, 8148)})) << "edges end to end";
}

TEST(ConeRay, SubConesCutWedgesToTheirShorterEdge) {
    const ConeRay full = planConeRay({Point(0, 0), Point(70, 170), Point(-70, 170)});
    const ConeRay cut = planConeRay({Point(0, 0), Point(70, 170), Point(-70, 170)},
                                    {{Point(0, 0), Point(0, 50), Point(-20, 50)}});
    ASSERT_EQ(cut.wedges, full.wedges);
    // A wedge pointing straight down (90 degrees) lies in the sub-cone: radius 50.
    const Point o = cut.fills[0][0];
    bool sawShort = false;
    for (const auto& f : cut.fills)
        if (f[0] == o && std::hypot(f[1].x - o.x, f[1].y - o.y) < 51) sawShort = true;
    EXPECT_TRUE(sawShort);

    LOVInfo info(std::make_unique<VectorModel>(0, 0, 0, -10), std::make_unique<VectorModel>(0, 0, 10, 10),
                 std::make_unique<VectorModel>(0, -10, 10, 10));
    EXPECT_DOUBLE_EQ(info.LeftAngle, 270);
    EXPECT_DOUBLE_EQ(info.RightAngle, 45);
    EXPECT_DOUBLE_EQ(info.LeftM, 10);
}

TEST(ConeRay, PictureIsAStampOverTheConeCutToTheStage) {
    struct Case {
        const char* what;
        double x, y;
        double offX, offY;
        int width, height;
    };
    const Case cases[] = {
        {"within the stage", 400, 300, -120, -50, 230, 260},
        // Cut at the stage's edges, a pixel to spare (the left edge lies a hair left of
        // -120, so the picture keeps a part of a pixel more on the right).
        {"at the stage's corner", 0, 0, -1, -1, 111, 211},
        {"at its far corner", 800, 600, -120, -50, 122, 51},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto cone = cameraCone();
        cone->set_setX(c.x);
        cone->set_setY(c.y);
        auto stamp = std::dynamic_pointer_cast<engine::graphics::Stamp>(createRay(*cone, 0xFF0000));
        ASSERT_NE(stamp, nullptr);
        EXPECT_NEAR(stamp->x, c.offX, 1e-9);
        EXPECT_NEAR(stamp->y, c.offY, 1e-9);
        EXPECT_EQ(stamp->get_width(), c.width);
        EXPECT_EQ(stamp->get_height(), c.height);
    }
    auto away = cameraCone();
    away->set_setX(-400);
    EXPECT_EQ(createRay(*away, 0xFF0000), nullptr) << "nothing of it on the stage";
}

// A camera's cone hung in the map's cells, turned either way: cut to the stage, its
// picture shows each pixel of the stage as the whole picture would, where the whole
// picture would, and is never more than three pixels wider or taller than the stage.
// The cells are those of the top, middle and bottom rows and of the left, middle and
// right columns: every cut a camera's cell can make, at each edge and corner.
TEST(ConeRay, CutPicturesShowWhatTheWholeOnesShow) {
    constexpr int kStageWidth = Constants::stageWidth, kStageHeight = Constants::stageHeight;
    for (double angle : {60.0, -60.0}) {
        SCOPED_TRACE(angle);
        const ConeShape shape = workingShape(*cameraCone(angle));
        const ConeRay whole = planConeRay(shape);
        const auto wholePixels = drawRay(whole, LineOfViewModel::DefaultColour);
        ASSERT_NE(wholePixels, nullptr);
        int cutPictures = 0;
        constexpr int kRows = kStageHeight / 25, kColumns = kStageWidth / 25;
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                const bool onALine = row == 0 || row == kRows / 2 || row == kRows - 1 || column == 0 ||
                                     column == kColumns / 2 || column == kColumns - 1;
                if (!onALine) continue;
                const double x = column * 25 + 12.5, y = row * 25 + 12.5;
                const platform::Rectangle stage(-x, -y, kStageWidth, kStageHeight);
                const ConeRay cut = planConeRay(shape, {}, &stage);
                if (cut.width == whole.width && cut.height == whole.height) {
                    ASSERT_EQ(cut.fills, whole.fills) << "not cut, not moved";
                    continue;
                }
                ++cutPictures;
                ASSERT_LE(cut.width, kStageWidth + 3);
                ASSERT_LE(cut.height, kStageHeight + 3);
                const auto cutPixels = drawRay(cut, LineOfViewModel::DefaultColour);
                ASSERT_NE(cutPixels, nullptr);
                // Where each picture's first pixel lands on the stage, as its stamp places it.
                const int wholeX = platform::BitmapData::firstPixel(x + whole.offX);
                const int wholeY = platform::BitmapData::firstPixel(y + whole.offY);
                const int cutX = platform::BitmapData::firstPixel(x + cut.offX);
                const int cutY = platform::BitmapData::firstPixel(y + cut.offY);
                ASSERT_LE(cutX, std::max(0, wholeX)) << column << "," << row;
                ASSERT_LE(cutY, std::max(0, wholeY)) << column << "," << row;
                ASSERT_GE(cutX + cut.width, std::min(kStageWidth, wholeX + whole.width)) << column << "," << row;
                ASSERT_GE(cutY + cut.height, std::min(kStageHeight, wholeY + whole.height)) << column << "," << row;
                int differing = 0;
                for (int j = 0; j < cut.height; ++j)
                    for (int i = 0; i < cut.width; ++i)
                        differing += cutPixels->getPixel32(i, j) !=
                                     wholePixels->getPixel32(cutX + i - wholeX, cutY + j - wholeY);
                ASSERT_EQ(differing, 0) << column << "," << row;
            }
        EXPECT_GT(cutPictures, 0);
    }
}

// Points that reach far past the stage draw a picture never more than three pixels
// wider or taller than the stage, wherever the cone stands; a cone with nothing on
// the stage, or at no place, draws none.
TEST(ConeRay, FarPointsDrawNoMoreThanTheStage) {
    constexpr int kStageWidth = Constants::stageWidth, kStageHeight = Constants::stageHeight;
    const ConeShape far[] = {
        {Point(0, 0), Point(8000, 0), Point(0, 8000)},
        {Point(0, 0), Point(4000, 7000), Point(-4000, -7000)},
        {Point(-3000, 2000), Point(-3000, 9000), Point(-9000, 2000)},
        {Point(0, 0), Point(16294, 0), Point(0, 0)},
    };
    const Point places[] = {Point(0, 0), Point(400, 300), Point(762.5, 37.5), Point(800, 600), Point(5000, -3000)};
    for (const ConeShape& shape : far)
        for (const Point& place : places) {
            SCOPED_TRACE(::testing::Message() << "left " << shape.left.x << "," << shape.left.y << " at " << place.x
                                              << "," << place.y);
            const platform::Rectangle stage(-place.x, -place.y, kStageWidth, kStageHeight);
            const ConeRay whole = planConeRay(shape);
            const ConeRay cut = planConeRay(shape, {}, &stage);
            EXPECT_GT(std::max(whole.width, whole.height), 8000);
            EXPECT_LE(cut.width, kStageWidth + 3);
            EXPECT_LE(cut.height, kStageHeight + 3);
            EXPECT_EQ(cut.wedges, cut.width > 0 ? whole.wedges : 0);
        }
    const ConeShape camera = workingShape(*cameraCone());
    const double nan = std::nan("");
    for (const platform::Rectangle& nowhere : {platform::Rectangle(1000, 0, 800, 600), platform::Rectangle(nan, 0, 800, 600),
                                               platform::Rectangle(0, nan, 800, 600)}) {
        const ConeRay none = planConeRay(camera, {}, &nowhere);
        EXPECT_EQ(none.width, 0);
        EXPECT_EQ(none.height, 0);
        EXPECT_TRUE(none.fills.empty());
    }
}

// Ends that lie opposite about the apex make the half plane clockwise (on screen) of
// the left end, planned in a half plane's 60 wedges whatever the ends, turned or not;
// the picture holds the whole half disc, and the sight test sees in that half only.
// Ends just short of opposite plan no more; ends just past it plan none.
TEST(ConeRay, OppositeEndsMakeAHalfPlaneInBoundedWork) {
    struct Case {
        Point left, right;
        double turn; // degrees, as a camera turns its cone
    };
    const Case cases[] = {
        {Point(0, 170), Point(0, -170), 0},      {Point(170, 0), Point(-170, 0), 0},
        {Point(4000, 4000), Point(-4000, -4000), 0}, {Point(4000, 4000), Point(-4000, -4000), 60},
        {Point(7970, 697), Point(-7970, -697), 0}, {Point(3381, 7250), Point(-3381, -7250), -60},
        {Point(170, 0), Point(-170, 0), 60},     {Point(170, 0), Point(-17, 0), 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.left.x << "," << c.left.y << " / " << c.right.x << "," << c.right.y
                                          << " turned " << c.turn);
        auto cone = std::make_shared<LineOfViewModel>(Point(0, 0), c.left, c.right);
        cone->set_angle(c.turn);
        cone->UpdateLine();
        const ConeShape shape = workingShape(*cone);
        const ConeRay ray = planConeRay(shape);
        EXPECT_EQ(ray.wedges, 60);
        EXPECT_EQ(ray.fills.size(), 60u + ray.inner10 + ray.inner20);
        // The fan's rim lies within the picture: the whole half disc is drawn.
        double left = 0, top = 0, right = 0, bottom = 0;
        for (const auto& fill : ray.fills)
            for (const Point& p : fill) {
                left = std::min(left, p.x);
                top = std::min(top, p.y);
                right = std::max(right, p.x);
                bottom = std::max(bottom, p.y);
            }
        EXPECT_GE(std::min(left, top), 0);
        EXPECT_LE(right, ray.width);
        EXPECT_LE(bottom, ray.height);
        // The half plane clockwise of the left end: its middle direction is seen, the
        // opposite one is not.
        const double leftEnd = std::atan2(shape.left.y, shape.left.x);
        const double reach = cone->GetM() * 0.9;
        TileCollisionController sight;
        const auto seen = [&](double turn) {
            return sight.CollisionCircleLineOfView(
                CircleModel{1, reach * std::cos(leftEnd + turn), reach * std::sin(leftEnd + turn)}, *cone);
        };
        EXPECT_TRUE(seen(std::numbers::pi / 2));
        EXPECT_FALSE(seen(-std::numbers::pi / 2));
        // A pixel halfway along the middle direction is painted (the picture cut to a
        // few pixels around it).
        const double inside = std::min(cone->GetM(), std::hypot(shape.left.x, shape.left.y)) * 0.5;
        const Point middle(inside * std::cos(leftEnd + std::numbers::pi / 2),
                           inside * std::sin(leftEnd + std::numbers::pi / 2));
        const platform::Rectangle around(middle.x - 2, middle.y - 2, 4, 4);
        const ConeRay cut = planConeRay(shape, {}, &around);
        const auto pixels = drawRay(cut, 0xFFFFFF);
        ASSERT_NE(pixels, nullptr);
        EXPECT_NE(pixels->getPixel32(static_cast<int>(middle.x - cut.offX), static_cast<int>(middle.y - cut.offY)) >> 24, 0u)
            << "the half disc is drawn";
    }

    // Bounded on either side of opposite: just short of it, a fan a hair under a half
    // plane; just past it, the right end lies more than 180 degrees clockwise: none.
    for (const double past : {-1e-6, 1e-6}) {
        SCOPED_TRACE(past);
        const double a = std::numbers::pi + past * std::numbers::pi / 180;
        const ConeRay ray = planConeRay({Point(0, 0), Point(170, 0), Point(170 * std::cos(a), 170 * std::sin(a))});
        EXPECT_EQ(ray.wedges, past < 0 ? 60 : 0);
    }
}

// The picture holds a wide cone's arc, not only the box of its apex and ends.
TEST(ConeRay, PictureHoldsTheArcOfAWideCone) {
    const ConeShape wide{Point(0, 0), Point(170, 170), Point(-170, 170)};
    const ConeRay ray = planConeRay(wide);
    // The arc reaches 240.4 pixels below the apex, past the box's 170 and its margin.
    EXPECT_DOUBLE_EQ(ray.offY, -50);
    EXPECT_GE(ray.height, 50 + 241);
    const auto pixels = drawRay(ray, 0xFFFFFF);
    ASSERT_NE(pixels, nullptr);
    EXPECT_NE(pixels->getPixel32(static_cast<int>(-ray.offX), 50 + 230) >> 24, 0u);
}

using Camera = tiletest::SheetTest;

TEST_F(Camera, TurnsItsConeBySheetRowAndEra) {
    struct Case { int row; double left, right; };
    for (const Case& c : {Case{4, 127.62, 172.38}, Case{5, 7.62, 52.38}}) {
        auto camera = std::make_shared<CameraTile>();
        camera->set_setX(4 * 25);
        camera->set_setY(2 * 25);
        camera->setFrame(cell(9, c.row), true);
        ASSERT_NE(camera->LOV, nullptr);
        EXPECT_DOUBLE_EQ(camera->LOV->get_xPos(), 112.5);
        EXPECT_DOUBLE_EQ(camera->LOV->get_yPos(), 62.5);
        EXPECT_NEAR(positive(camera->LOV->GetLeftAngle()), c.left, 0.01);
        EXPECT_NEAR(positive(camera->LOV->GetRightAngle()), c.right, 0.01);
        EXPECT_EQ(camera->LOV->get_layer(), 10);
    }
    auto camera = std::make_shared<CameraTile>();
    camera->setFrame(cell(9, 4), true);
    camera->LOV->Recalc = false;
    camera->UpdatePresent(false);
    EXPECT_TRUE(camera->LOV->Recalc);
    EXPECT_TRUE(camera->LOV->get_LOVPermDisable());
    camera->LOV->Recalc = false;
    camera->UpdatePresent(false);
    EXPECT_FALSE(camera->LOV->Recalc);

    camera->LOV->set_LOVDisabled(700);
    camera->Reset();
    EXPECT_EQ(camera->LOV->get_LOVDisabled(), -1);
    EXPECT_FALSE(camera->LOV->get_LOVPermDisable());
    EXPECT_TRUE(camera->LOV->Recalc);
    camera->Destory();
    EXPECT_EQ(camera->LOV, nullptr);
    camera->Reset(); // no cone any more: nothing to switch
    camera->UpdatePresent(true);
}

TEST(ConeRay, RedrawsReplaceTheirAtlasRegistration) {
    engine::Core::set_renderMode(engine::RenderMode::HARDWARE);
    const std::size_t atlases = engine::graphics::atlas::AtlasData::_atlases.size();
    {
        auto cone = cameraCone();
        for (int i = 0; i < 5; ++i) cone->UpdateGraphic(i % 2 ? 0xFF0000 : LineOfViewModel::DefaultColour);
        EXPECT_EQ(engine::graphics::atlas::AtlasData::_atlases.size(), atlases + 1);
        cone->set_LOVPermDisable(true);
        cone->UpdateGraphic();
        EXPECT_EQ(engine::graphics::atlas::AtlasData::_atlases.size(), atlases);
        cone->set_LOVPermDisable(false);
        cone->UpdateGraphic();
    }
    EXPECT_EQ(engine::graphics::atlas::AtlasData::_atlases.size(), atlases);
}
