// The controller configuration screen's members by name: its fourteen rows, the lists
// and grid that hold them and its state, written and read back or read only; a place
// written by name far off the grid still moves to a row.

#include "MenuFixture.hpp"

#include "game/foundation/JoyStickConfig.hpp"
#include "game/menus/ConfigJoyStick.hpp"
#include "tests/common/MembersByName.hpp"

using namespace game;
using engine::FieldList;
using engine::FieldValue;

namespace {

class ConfigMembers : public menutest::MenuTest {
protected:
    // A fresh shared controller config is installed before each screen is made, so no binding
    // carries over from another test.
    void SetUp() override {
        MenuTest::SetUp();
        Constants::StickConfig = std::make_shared<JoyStickConfig>();
        screen = std::make_shared<ConfigJoyStick>();
    }
    // Wraps a row as an engine object so it compares equal to the value read by name.
    static FieldValue object(const std::shared_ptr<HighlightTextEntity>& row) {
        return std::shared_ptr<engine::Object>(row);
    }
    static FieldList objects(const std::vector<std::shared_ptr<HighlightTextEntity>>& rows) {
        FieldList list;
        // A missing row becomes an empty value, so grid rows with gaps still compare slot for
        // slot.
        for (const auto& r : rows) list.items.push_back(r ? object(r) : FieldValue{});
        return list;
    }

    std::shared_ptr<ConfigJoyStick> screen;
};

TEST_F(ConfigMembers, EveryMemberByName) {
    auto& s = *screen;
    FieldList grid;
    // ButtonLayout reads as a list of lists, one inner list per grid row.
    for (const auto& gridRow : s.ButtonLayout) grid.items.push_back(objects(gridRow));
    // Before Load, CurrentButton is the movement row and MainStage is empty; MaxX reads as 3.
    testrig::expectReadOnly(s, {
        {"MoveButton", object(s.MoveButton)},
        {"MoveHelperButton", object(s.MoveHelperButton)},
        {"CurrentContollerButton", object(s.CurrentContollerButton)},
        {"ButtonDown", object(s.ButtonDown)},
        {"ButtonRight", object(s.ButtonRight)},
        {"ButtonLeft", object(s.ButtonLeft)},
        {"ButtonStart", object(s.ButtonStart)},
        {"ButtonSelect", object(s.ButtonSelect)},
        {"OKButton", object(s.OKButton)},
        {"CancelButton", object(s.CancelButton)},
        {"OuyaButton", object(s.OuyaButton)},
        {"XboxButton", object(s.XboxButton)},
        {"PS3Button", object(s.PS3Button)},
        {"LogitechButton", object(s.LogitechButton)},
        {"CurrentButton", object(s.MoveButton)},
        {"Buttons", objects(s.Buttons)},
        {"MainStage", FieldValue{}},
        {"JoyStick", std::shared_ptr<engine::Object>(s.JoyStick)},
        {"ButtonLayout", grid},
        {"MaxX", 3.0},
    });
    // The screen holds 14 rows laid out over 6 grid rows.
    EXPECT_EQ(std::get<FieldList>(s.getValue("Buttons")).items.size(), 14u);
    EXPECT_EQ(std::get<FieldList>(s.getValue("ButtonLayout")).items.size(), 6u);

    testrig::expectWritable(s, {
        {"InputState", std::string("Movement")},
        {"InputState", std::string("Normal")},
        {"AxisInfo", FieldList{0.5, -1.0}},
        {"CurrentSelected", platform::Point(1, 2)},
        {"Loaded", 1.0},
    });
    // A number is refused for AxisInfo, which takes a list, and an empty value is refused for
    // CurrentSelected, which takes a point.
    testrig::expectRefused(s, {{"AxisInfo", 0.5}, {"CurrentSelected", FieldValue{}}});

    scene->add(screen);
    s.Load(&stage, *scene);
    // After Load, MainStage is the dispatcher passed in.
    EXPECT_EQ(s.getValue("MainStage"), FieldValue(static_cast<platform::EventDispatcher*>(&stage)));
    s.UnLoad(*scene);
}

TEST_F(ConfigMembers, PlacesWrittenFarOffTheGridStillMoveToARow) {
    auto& s = *screen;
    // A huge point, a point at negative x and large y, and one with a NaN coordinate.
    for (const platform::Point far : {platform::Point(1e12, -1e12), platform::Point(-7, 40),
                                      platform::Point(std::nan(""), 2)}) {
        s.setValue("CurrentSelected", far);
        // Even from these, a step down lands on a real row, and CurrentSelected matches that row's
        // place.
        s.GoDown();
        ASSERT_TRUE(s.CurrentButton);
        ASSERT_TRUE(s.CurrentButton->Loc);
        EXPECT_EQ(s.CurrentSelected, *s.CurrentButton->Loc);
    }
    // The Ouya row's right neighbour is overwritten by name with an extreme point; GoRight must
    // still end on a row.
    s.OuyaButton->setValue("GoRight", platform::Point(-1e300, 0));
    s.CurrentButton = s.OuyaButton;
    s.CurrentSelected = *s.OuyaButton->Loc;
    s.GoRight();
    EXPECT_EQ(s.CurrentSelected, *s.CurrentButton->Loc);
}

} // namespace
