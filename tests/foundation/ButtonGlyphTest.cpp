// The controller button glyphs: which picture (and its scale) or which text each
// layout gives for a button, a trigger or a stick.

#include "PlantedAssets.hpp"

#include "engine/Core.hpp"
#include "engine/graphics/Text.hpp"
#include "game/foundation/Constants.hpp"
#include "game/foundation/HelperMethods.hpp"
#include "game/foundation/JoyStickConfig.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace game;
using Glyph = std::shared_ptr<engine::graphics::Image>;

namespace {

// Fake pictures are planted with distinct sizes, so a described size names the file chosen.
// ButtonA through RightThumbstick are 40 to 45 wide. The shoulder-type Xbox files are 20 to 25
// high. The PS3 face and stick files are 60 to 65 wide, and the PS3 shoulders and menu buttons are
// 30 to 35 high.
class Glyphs : public ::testing::Test {
protected:
    void SetUp() override {
        assets = PlantedAssets::install();
        // Pictures told apart by their sizes.
        int w = 40;
        for (const char* f : {"ButtonA", "ButtonB", "ButtonX", "ButtonY", "LeftThumbstick", "RightThumbstick"})
            assets->plant(std::string("assets/XboxButtons/xboxController") + f + ".png", w++, 64);
        int h = 20;
        // Back is 22 high, so "Xbox back fits its height" at size 44 scales by 44/22 = 2.
        for (const char* f : {"LeftShoulder", "RightShoulder", "Back", "Start", "LeftTrigger", "RightTrigger"})
            assets->plant(std::string("assets/XboxButtons/xboxController") + f + ".png", 90, h++);
        w = 60;
        for (const char* f : {"cross", "circle", "square", "triangle", "L3_Borderless", "R3_Borderless"})
            assets->plant(std::string("assets/PS3_Button/") + f + ".png", w++, 64);
        h = 30;
        // start is last, at 35 high, which gives "PS3 start" at size 35 a scale of 1.
        for (const char* f : {"L1_Borderless", "R1_Borderless", "L2_Borderless", "R2_Borderless", "Select", "start"})
            assets->plant(std::string("assets/PS3_Button/") + f + ".png", 100, h++);
        // One sheet holds every Ouya glyph. The expectations show cells picked by clip offset,
        // such as +11,11 for O.
        assets->plant("assets/OUYA_BUTTONS.png", 670, 376);
        // BindingGlyphFollowsTheLayout changes this config and resets it, so a fresh one is made
        // per test.
        Constants::StickConfig = std::make_shared<JoyStickConfig>();
    }
    void TearDown() override {
        Constants::StickConfig.reset();
        // Both the static config and the asset registry are reset so the planted pictures do not
        // reach other tests.
        platform::Assets::reset();
    }

    std::shared_ptr<PlantedAssets> assets;
};

// "picture WxH@scale" (size of the picture or cell shown) or "text <text>/<font size>".
std::string describe(const Glyph& g) {
    // Font size prints 0 when the text format has none.
    if (!g) return "none";
    if (auto text = std::dynamic_pointer_cast<engine::graphics::Text>(g))
        return "text " + text->get_text() + "/" + std::to_string(static_cast<int>(text->format().size.value_or(0)));
    // For a whole picture the clip equals its planted size, as with ButtonA's 40x64. The offset is
    // printed only for a cut cell with x above 0.
    const auto& clip = g->get_clipRect();
    char scale[32];
    // %.4g keeps a scale such as 20/24 down to 0.8333.
    std::snprintf(scale, sizeof scale, "%.4g", g->get_scale());
    return "picture " + std::to_string(static_cast<int>(clip.width)) + "x" + std::to_string(static_cast<int>(clip.height)) +
           (clip.x > 0 ? "+" + std::to_string(static_cast<int>(clip.x)) + "," + std::to_string(static_cast<int>(clip.y))
                       : "") +
           "@" + scale;
}

TEST_F(Glyphs, Table) {
    struct Case {
        const char* what;
        std::function<Glyph()> make;
        std::string expected;
    };
    // Defaulted sizes work out to a width of 45. Xbox A gives 40 × 1.125 = 45, and the movement
    // stick, which is LeftThumbstick at 44 wide, gives 44 × 1.023 ≈ 45. Shoulders, triggers and
    // menu buttons fit height instead, so LeftTrigger at size 24 gives 24/24 = 1.
    const Case cases[] = {
        {"Xbox A fits its width", [] { return HelperMethods::ConvertToXboxButton(0); }, "picture 40x64@1.125"},
        {"Xbox back fits its height", [] { return HelperMethods::ConvertToXboxButton(6, 44); }, "picture 90x22@2"},
        {"Xbox button without picture", [] { return HelperMethods::ConvertToXboxButton(8); }, "text 8/43"},
        {"Xbox trigger axis", [] { return HelperMethods::ConvertToXboxAxis(2, 24); }, "picture 90x24@1"},
        {"Xbox right stick axis", [] { return HelperMethods::ConvertToXboxAxis(4, 45); }, "picture 45x64@1"},
        {"Xbox unknown axis", [] { return HelperMethods::ConvertToXboxAxis(7); }, "text A:7/43"},
        {"Xbox movement stick", [] { return HelperMethods::ConvertToXboxDualAxis(0, 1); }, "picture 44x64@1.023"},
        {"Xbox mixed stick pair", [] { return HelperMethods::ConvertToXboxDualAxis(0, 3); },
         "text Axis: 0 and 3/40"},
        {"PS3 cross", [] { return HelperMethods::ConvertToPS3Button(14, 30); }, "picture 60x64@0.5"},
        {"PS3 start", [] { return HelperMethods::ConvertToPS3Button(3, 35); }, "picture 100x35@1"},
        {"PS3 right stick", [] { return HelperMethods::ConvertToPS3DualAxis(3, 2, 65); }, "picture 65x64@1"},
        {"PS3 dpad has no picture", [] { return HelperMethods::ConvertToPS3Button(4); }, "text 4/43"},
        {"Ouya O", [] { return HelperMethods::ConvertToOuyaButton(0, 30); }, "picture 60x60+11,11@0.5"},
        {"Ouya home", [] { return HelperMethods::ConvertToOuyaButton(14, 30); }, "picture 60x60+599,11@0.5"},
        {"Ouya shoulder fits height", [] { return HelperMethods::ConvertToOuyaButton(12, 29); },
         "picture 97x58+343,307@0.5"},
        {"Ouya select has no cell", [] { return HelperMethods::ConvertToOuyaButton(6); }, "text 6/43"},
        {"Ouya right stick", [] { return HelperMethods::ConvertToOuyaDualAxis(4, 3, 60); }, "picture 60x60+11,213@1"},
        {"Logitech counts from one", [] { return HelperMethods::ConvertToLogitechButton(0, 30); }, "text 1/28"},
        {"Logitech axes have none", [] { return HelperMethods::ConvertToLogitechAxis(0); }, "none"},
    };
    for (const auto& c : cases) EXPECT_EQ(describe(c.make()), c.expected) << c.what;
}

TEST_F(Glyphs, BindingGlyphFollowsTheLayout) {
    auto& config = *Constants::StickConfig;
    EXPECT_EQ(describe(HelperMethods::ConvertToImageButton(*config.findButton("ButtonDown"))), "none")
        << "no layout named";
    // With PS3 set, ButtonDown shows cross, which is 60 wide: 45/60 = 0.75. LeftTrigger at size 20
    // on Xbox gives 20/24 ≈ 0.8333.
    config.SetPS3Buttons();
    config.ControllerType = "PS3";
    EXPECT_EQ(describe(HelperMethods::ConvertToImageButton(*config.findButton("ButtonDown"))), "picture 60x64@0.75");
    config.SetXboxButtons();
    config.ControllerType = "Xbox";
    EXPECT_EQ(describe(HelperMethods::ConvertToImageButton(*config.findButton("LeftTrigger"), 20)),
              "picture 90x24@0.8333");
    EXPECT_EQ(describe(HelperMethods::ConvertToImageButton(*config.MovementStick, 44)), "picture 44x64@1");
    // An axis binding of type "Triple" gets no glyph, whether a config exists or not.
    JoyStickButtonInfo odd("LeftTrigger", true, std::make_shared<JoyStickAxisInfo>("Triple", 1));
    EXPECT_EQ(describe(HelperMethods::ConvertToImageButton(odd)), "none");
    config.ControllerType = "Logitech";
    EXPECT_EQ(describe(HelperMethods::ConvertToImageButton(*config.MovementStick)), "none");
    Constants::StickConfig.reset();
    EXPECT_EQ(describe(HelperMethods::ConvertToImageButton(odd)), "none");
}

// Every existence check fails, and Core::_bitmap is cleared as well so no earlier picture is
// reused. The expectation is the text fallback.
TEST_F(Glyphs, MissingPictureFallsBackToText) {
    struct Nothing : PlantedAssets {
        bool exists(const std::string&, std::optional<platform::AssetType>) const override { return false; }
    };
    platform::Assets::reset();
    engine::Core::_bitmap.clear();
    platform::Assets::registerLibrary("default", std::make_shared<Nothing>());
    EXPECT_EQ(describe(HelperMethods::ConvertToPS3Button(12)), "text 12/43");
}

} // namespace
