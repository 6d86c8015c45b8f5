// Every member the game's classes list is reachable by name on a real object of the
// class: declared, read as the member's value, and, where it is writable, written and
// read back; a read-only member refuses a write with "Invalid field:" and keeps its
// value. One table over the classes; the objects come from a loaded level over the
// fixture map (every kind of grid object), the menus and the services made as the game
// makes them.

#include "tests/play/LevelTestFixture.hpp"

#include "engine/PropertyTable.hpp"
#include "engine/graphics/Image.hpp"
#include "engine/graphics/Text.hpp"
#include "game/foundation/CircleModel.hpp"
#include "game/foundation/CustomJoyStickEvent.hpp"
#include "game/foundation/CustomSound.hpp"
#include "game/foundation/EntityWrapper.hpp"
#include "game/foundation/FadeEntity.hpp"
#include "game/foundation/HighlightTextEntity.hpp"
#include "game/foundation/JoyStickConfig.hpp"
#include "game/foundation/JoyStickController.hpp"
#include "game/foundation/MusicPlayer.hpp"
#include "game/foundation/PNGSequence.hpp"
#include "game/foundation/SaveData.hpp"
#include "game/foundation/SquareModel.hpp"
#include "game/foundation/TypingText.hpp"
#include "game/foundation/Zentrova.hpp"
#include "game/levels/Level38.hpp"
#include "game/levels/Level6.hpp"
#include "game/levels/Level8.hpp"
#include "game/menus/ConfigJoyStick.hpp"
#include "game/menus/EntityMouseEvent.hpp"
#include "game/menus/LevelSelectButton.hpp"
#include "game/menus/LevelSelectButtonEvent.hpp"
#include "game/menus/LikeUsButton.hpp"
#include "game/menus/LostFocus.hpp"
#include "game/menus/MainMenu.hpp"
#include "game/menus/MoreGamesLink.hpp"
#include "game/menus/PauseButton.hpp"
#include "game/menus/PauseMenu.hpp"
#include "game/menus/QuillfernLogo.hpp"
#include "game/menus/SoundButton.hpp"
#include "game/menus/Victory.hpp"
#include "game/menus/VolumeButton.hpp"
#include "game/play/BossController.hpp"
#include "game/play/BossModel.hpp"
#include "game/play/DefaultSign.hpp"
#include "game/play/EnemyController.hpp"
#include "game/play/EnemyView.hpp"
#include "game/play/HUDView.hpp"
#include "game/play/HackTime.hpp"
#include "game/play/LOVInfo.hpp"
#include "game/play/LineOfViewModel.hpp"
#include "game/play/LineSideModel.hpp"
#include "game/play/LockPick.hpp"
#include "game/play/MainCharacterView.hpp"
#include "game/tiles/BackgroundCollab.hpp"
#include "game/tiles/CameraTile.hpp"
#include "game/tiles/CustomLimits.hpp"
#include "game/tiles/DataLoadedFromTiles.hpp"
#include "game/tiles/DoorTile.hpp"
#include "game/tiles/PlatformTile.hpp"

#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <stdexcept>

using namespace game;
using namespace leveltest;
using engine::FieldFunction;
using engine::FieldList;
using engine::FieldMap;
using engine::FieldValue;
using platform::Point;

namespace {

// A member as the table of its class lists it: what it reads as (unchecked when
// absent), and for a writable one the value written and what it then reads as. A
// written value is still read once the whole row is written (so that no two names
// reach one member), unless the member moves with another one written after it.
struct Member {
    // The name used for hasField, getValue and setValue on the row's object, and the trace label
    // when a read or write fails.
    std::string name;
    // When empty, check still reads the member but compares nothing, neither on the first read nor
    // after a refused write; members whose value depends on the run are left empty this way.
    std::optional<FieldValue> value;
    // Absence is what makes a member read-only in check: it writes the member's own current value
    // back and expects std::invalid_argument rather than a change.
    std::optional<FieldValue> write;
    // Used where the class does not simply store what was written, such as TileModel's mapColumn,
    // which takes 99 and still reads 2; when absent the read after the write must equal write
    // itself.
    std::optional<FieldValue> readBack;
    // Cleared only by moving(); ro and rw leave the default, so every plain writable member is
    // checked a second time after its whole row has been written.
    bool kept = true;
};

// Read only, reading as `value`.
Member ro(std::string name, std::optional<FieldValue> value) { return {std::move(name), std::move(value), {}, {}}; }
// Writable: reads as `value`, then `write` is written and read back (as `readBack` when given).
Member rw(std::string name, std::optional<FieldValue> value, FieldValue write,
          std::optional<FieldValue> readBack = std::nullopt) {
    // Four initialisers leave kept at its default of true.
    return {std::move(name), std::move(value), std::move(write), std::move(readBack)};
}
// A writable member that a later write of its row moves (a position and its velocity).
Member moving(Member m) {
    // The read straight after this member's own write is still checked; only the after-row
    // comparison in check skips it.
    m.kept = false;
    return m;
}

// The listed members of one class on a real object of exactly that class.
struct Listed {
    // Compared exactly with className() of the object, so a row fails if the object is really a
    // subclass or a base of the named class.
    std::string className;
    // Not owned: the object lives in the level, in a static, or in the fixture's kept list, and
    // must outlive the call to check.
    engine::Object* object;
    // Checked in this order, so a member listed after a write reads the object as that write left
    // it.
    std::vector<Member> members;
};

// A value as its member reads by name.
template <class M> FieldValue V(const M& member) { return engine::property_detail::toValue(member); }
// Wraps a literal so the FieldValue holds a std::string, the form a text member reads as.
FieldValue S(const char* text) { return std::string(text); }
// For members held by value rather than through a shared pointer: the expected value is the
// member's address. The const_cast only makes the pointer fit the FieldValue alternative; the test
// only compares it.
FieldValue borrowed(const engine::Object& o) { return const_cast<engine::Object*>(&o); }

// Works in two passes: the first reads, refuses or writes each member in turn, and the second
// checks that the writes still hold once the whole row is done.
void check(const Listed& row) {
    // Tags every failure below with the class, and the inner trace adds the member, so one table
    // can report exactly which entry failed.
    SCOPED_TRACE(row.className);
    engine::Object& o = *row.object;
    EXPECT_EQ(o.className(), row.className);
    for (const Member& m : row.members) {
        SCOPED_TRACE(m.name);
        // ASSERT_TRUE returns from check on a missing name, skipping the rest of this row; the
        // loop at the end of the first test then goes on with the next row.
        ASSERT_TRUE(o.hasField(m.name));
        // Read whether or not an expected value is given, so reading by name is exercised even for
        // unchecked members.
        const FieldValue before = o.getValue(m.name);
        if (m.value) {
            EXPECT_EQ(before, *m.value);
        }
        if (!m.write) {
            try {
                // Writing back the value just read means a refusal can only come from the member
                // being read-only, not from an unusable value.
                o.setValue(m.name, before);
                ADD_FAILURE() << "a read-only member took a write";
            } catch (const std::invalid_argument& err) {
                // what() is a C string; comparing it with a std::string compares the text, so the
                // message must be exactly "Invalid field:" followed by the name.
                EXPECT_EQ(err.what(), "Invalid field:" + m.name);
            }
            if (m.value) {
                // A second read after the refusal proves the failed write left the value as it
                // was.
                EXPECT_EQ(o.getValue(m.name), *m.value);
            }
            continue;
        }
        // Any exception here, including a refused value, fails the test, so every writable entry
        // must list a value the class accepts.
        o.setValue(m.name, *m.write);
        EXPECT_EQ(o.getValue(m.name), m.readBack ? *m.readBack : *m.write);
    }
    // Catches two names that reach one storage: a later write through the other name would
    // overwrite this one. For example, EntityWrapper's _xPos written 13 would be lost when xPos is
    // written 20, which is why both are marked moving.
    for (const Member& m : row.members) {
        if (m.write && m.kept) {
            EXPECT_EQ(o.getValue(m.name), m.readBack ? *m.readBack : *m.write) << m.name << " after the row";
        }
    }
}

// Adds a joystick configuration to the loaded-level fixture and a list that keeps the objects
// built by the rows alive until the test ends.
class ListedMembers : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        // The button-info and config rows, and objects made from the menus, read
        // Constants::StickConfig; it is installed after the base set-up and before any row is
        // built.
        Constants::StickConfig = std::make_shared<JoyStickConfig>();
    }
    void TearDown() override {
        // Cleared before the base tear-down, the reverse of SetUp, so the global does not carry
        // one test's configuration into the next.
        Constants::StickConfig = nullptr;
        LevelTest::TearDown();
    }
    // Keeps an object alive for the test and hands it out as its class.
    template <class T> T& keep(std::shared_ptr<T> object) {
        // Stored as shared_ptr<void>, which still runs T's own deleter, so objects of any class
        // can share one list and die with the fixture, after every check.
        kept.push_back(object);
        // Returned as a reference of the exact class, so a row can both read the object's fields
        // and pass its address to Listed.
        return *object;
    }
    // Also holds a null pointer with a deleter, registered by the Constants row, whose only job is
    // to restore static values when the fixture is destroyed.
    std::vector<std::shared_ptr<void>> kept;
};

// Builds each row lazily and checks it at once, over one loaded level. The rows are ordered so
// that those reading level objects come before the BaseLevel row, which rewrites the level's own
// members.
TEST_F(ListedMembers, EveryListedMemberIsReachableByName) {
    // Loads the level over the fixture map, so the tile, door, camera, enemy and platform rows
    // below have real objects to index.
    FixtureLevel& level = load();
    // step() runs once before any row is built, so every row reads the level as it stands after
    // that call.
    step();
    // Each call makes a new 4×4 image, so a write can use an image that differs from any the
    // object already holds, as the BaseTile row does.
    auto picture = [] { return std::make_shared<engine::graphics::Image>(platform::BitmapData::create(4, 4)); };
    const auto image = picture();

    // Each row is built just before it is checked, so it reads the objects as the rows
    // before it left them.
    std::vector<std::function<Listed()>> rows;

    // ---- Game foundation --------------------------------------------------------
    rows.push_back([&] {
        // A fresh entity read with its defaults: text members empty, flags 0, and SelectedBox
        // empty. Events reads as the address of the entity's own Events member.
        auto& e = keep(std::make_shared<CustomEntity>());
        return Listed{"game.foundation.CustomEntity", &e,
                      {ro("Events", &e.Events), rw("ObjectType", S(""), S("crate")), rw("Id", S(""), S("crate-7")),
                       rw("listeners", FieldList{}, FieldList{3.0}), rw("rolledOver", 0.0, 1.0),
                       rw("InArea", 0.0, 1.0), ro("SelectedBox", FieldValue{}), rw("SelectedBoxSpacing", 0.0, 10.0),
                       rw("_IsKeySelected", 0.0, 1.0)}};
    });
    rows.push_back([&] {
        // Position, velocity and rotation are linked: writing xPos, yPos, vx or vy later in the
        // row changes the underscored and previous values, so those are marked moving. The public
        // xPos, yPos, vx and vy start unchecked because they are derived.
        auto& w = keep(std::make_shared<EntityWrapper>());
        return Listed{"game.foundation.EntityWrapper", &w,
                      {ro("frictionConstant", 0.96), moving(rw("previousX", 0.0, 1.0)), moving(rw("previousY", 0.0, 2.0)),
                       rw("temporaryX", 0.0, 3.0), rw("temporaryY", 0.0, 4.0), rw("rotationSpeed", 0.0, 5.0),
                       rw("acceleration_X", 0.0, 6.0), rw("acceleration_Y", 0.0, 7.0), rw("acceleration", 0.0, 8.0),
                       rw("friction", 0.96, 1.0), rw("friction_Vx", 0.0, 9.0), rw("friction_Vy", 0.0, 10.0),
                       rw("gravity_Vx", 0.0, 11.0), rw("gravity_Vy", 0.0, 12.0), rw("color", double(0x999999), 1.0),
                       rw("UseInterlop", 1.0, 0.0), moving(rw("_xPos", 0.0, 13.0)), moving(rw("_yPos", 0.0, 14.0)),
                       moving(rw("_angle", 0.0, 15.0)), rw("_visible", 1.0, 0.0), moving(rw("_rotationValue", 0.0, 16.0)),
                       rw("DispatchUpdate", 1.0, 0.0), rw("DispatchChange", 1.0, 0.0), moving(rw("xPos", {}, 20.0)),
                       moving(rw("yPos", {}, 21.0)), moving(rw("vx", {}, 2.0)), moving(rw("vy", {}, 3.0)), rw("angle", {}, 30.0),
                       rw("rotationValue", {}, 40.0), rw("setX", {}, 50.0), rw("setY", {}, 60.0)}};
    });
    rows.push_back([&] {
        // The constructor arguments read back as width 25, height 41, xPos 12 and yPos 8, so their
        // order is width, height, x, y.
        auto& r = keep(std::make_shared<SquareModel>(25, 41, 12, 8));
        return Listed{"game.foundation.SquareModel", &r,
                      {rw("width", 25.0, 5.0), rw("height", 41.0, 6.0), rw("xPos", 12.0, 7.0), rw("yPos", 8.0, 9.0)}};
    });
    rows.push_back([&] {
        // The arguments read back as radius 12.5, xPos 3 and yPos 4.
        auto& c = keep(std::make_shared<CircleModel>(12.5, 3, 4));
        return Listed{"game.foundation.CircleModel", &c,
                      {rw("radius", 12.5, 1.0), rw("xPos", 3.0, 2.0), rw("yPos", 4.0, 5.0)}};
    });
    rows.push_back([&] {
        // TotalText reads exactly as passed, and CurrentText is read as the object holds it when
        // the row is built.
        auto& t = keep(std::make_shared<TypingText>("Press \\I"));
        return Listed{"game.foundation.TypingText", &t,
                      {rw("TotalText", S("Press \\I"), S("Hint")), rw("CurrentChar", 0.0, 2.0),
                       ro("CurrentText", V(t.CurrentText)), rw("TotalFrames", 0.0, 3.0), rw("TimeDelay", 0.0, 20.0),
                       rw("Fading", 0.0, 1.0), rw("PastEnabled", 0.0, 1.0), rw("PresentEnabled", 0.0, 1.0),
                       rw("Finished", 0.0, 1.0), ro("SpecialGraphic", FieldValue{}),
                       rw("DefaultSpecialGraphic", FieldValue{}, V(image)), rw("ButtonType", S(""), S("ButtonLeft")),
                       rw("Center", Point(0, 0), Point(75, 11)), rw("addedSpecial", 0.0, 1.0),
                       rw("TextWidth", t.get_TextWidth(), 999.0, t.get_TextWidth())}};
    });
    rows.push_back([&] {
        // The progress bar of the level's HackTime object, so it is owned by the level. The
        // HackTime row later expects to read the same Bar.
        auto& bar = *level.Hack->Bar;
        return Listed{"game.foundation.PNGSequence", &bar,
                      {rw("Sequence", V(bar.Sequence), V(bar.Sequence)), rw("complete", V(bar.complete), 0.0),
                       rw("callbackFunc", FieldValue{}, FieldValue{}), rw("_anims", V(bar._anims), V(bar._anims)),
                       rw("_anim", V(bar._anim), FieldValue{}), ro("_frameCount", 10.0), rw("_index", 0.0, 1.0),
                       rw("_frame", V(bar._frame), 2.0), ro("_timer", 0.0), rw("flipped", 0.0, 1.0),
                       rw("rate", 1.0, 2.0)}};
    });
    rows.push_back([&] {
        // The arguments set TextId to "ButtonDown" and Name to "Jump". The row uses the members'
        // names as they are spelled, including "TextContainter" and "MulitpleValue".
        auto& h = keep(std::make_shared<HighlightTextEntity>(300, 50, 0, "ButtonDown", "Jump"));
        return Listed{"game.foundation.HighlightTextEntity", &h,
                      {rw("Name", S("Jump"), S("Leap")), rw("Value", V(h.Value), S("Button# 4")),
                       ro("Highlight", V(h.Highlight)), rw("Text", V(h.Text), S("Leap")),
                       ro("TextContainter", V(h.TextContainter)), rw("Direction", 1.0, -1.0),
                       rw("TextId", S("ButtonDown"), S("ButtonUp")), rw("Loc", FieldValue{}, Point(1, 2)),
                       rw("MulitpleValue", 1.0, 2.0), rw("Active", 1.0, 0.0), rw("MinAlpha", 0.0, 0.5),
                       ro("ButtonImage", FieldValue{}), rw("GoLeft", Point(0, 0), Point(-1, 0)),
                       rw("GoRight", Point(0, 0), Point(1, 0)), rw("GoUp", Point(0, 0), Point(-2, 0)),
                       rw("GoDown", Point(0, 0), Point(1, 0))}};
    });
    rows.push_back([&] {
        // FadeImage must read as the very image passed to the constructor; only State is writable.
        auto& f = keep(std::make_shared<FadeEntity>(image));
        return Listed{"game.foundation.FadeEntity", &f, {rw("State", V(f.State), S("FadeOut")), ro("FadeImage", V(image))}};
    });
    rows.push_back([&] {
        // A vector from (0,0) to (3,4). The four underscored writes come first, and every derived
        // member after them is read from the new state.
        auto& v = keep(std::make_shared<VectorModel>(0, 0, 3, 4));
        return Listed{"game.foundation.VectorModel", &v,
                      {rw("_a", Point(0, 0), Point(1, 1)), rw("_b", Point(3, 4), Point(4, 5)), rw("_vx", 0.0, 0.0),
                       rw("_vy", 0.0, 2.0), ro("a", Point(1, 1)), ro("b", Point(4, 5)), ro("vx", 3.0), ro("vy", 2.0),
                       ro("m", std::sqrt(13.0)), ro("dx", 3 / std::sqrt(13.0)), ro("dy", 2 / std::sqrt(13.0)),
                       ro("angle", std::atan2(2.0, 3.0) * 180 / std::numbers::pi), ro("slope", 2.0 / 3.0), ro("y_intercept", 5 - 4 * 2.0 / 3.0),
                       ro("rx", -2.0), ro("ry", 3.0), ro("lx", 2.0), ro("ly", -3.0), ro("rn", {}), ro("ln", {})}};
    });
    rows.push_back([&] {
        // The loader returns null for every name. The four named sounds are held by value, so each
        // reads as its own address through borrowed.
        auto& sounds = keep(std::make_shared<SoundPlayer>([](const std::string&) { return nullptr; }));
        return Listed{"game.foundation.SoundPlayer", &sounds,
                      {ro("ActiveSounds", FieldList{}), ro("Jump", borrowed(sounds.Jump)), ro("Haze", borrowed(sounds.Haze)),
                       ro("DoorOpen", borrowed(sounds.DoorOpen)), ro("DoorClose", borrowed(sounds.DoorClose)),
                       rw("Volume", 1.0, 0.0)}};
    });
    rows.push_back([&] {
        // Noise reads as the asset path passed in, and writing an empty value is accepted.
        auto& jump = keep(std::make_shared<CustomSound>(platform::Assets::getSound("assets/Sound/edited jump.ogg"), 0.02));
        return Listed{"game.foundation.CustomSound", &jump,
                      {rw("Noise", S("assets/Sound/edited jump.ogg"), FieldValue{}), rw("Volume", 0.02, 0.5)}};
    });
    rows.push_back([&] {
        // Built with a null channel, so ch reads empty.
        auto& entry = keep(std::make_shared<SoundAndChannel>("Haze", nullptr));
        return Listed{"game.foundation.SoundAndChannel", &entry, {rw("Name", S("Haze"), S("Jump")), ro("ch", FieldValue{})}};
    });
    rows.push_back([&] {
        auto& music = keep(std::make_shared<MusicPlayer>([](const std::string&) { return nullptr; }));
        // A sound with no source and volume 0.25. Writing it as Music makes sound read as the
        // track, which is why sound's expected first read is V(track).
        auto track = std::make_shared<CustomSound>(nullptr, 0.25);
        return Listed{"game.foundation.MusicPlayer", &music,
                      {moving(rw("Music", V(music.Music), V(track))), rw("sound", V(track), FieldValue{}), ro("ch", FieldValue{}),
                       ro("isSoundPlaying", 0.0), rw("Volume", 1.0, 0.0), rw("Position", 0.0, 1500.0)}};
    });
    rows.push_back([&] {
        auto& save = keep(std::make_shared<SaveData>());
        // A movement stick on a two-axis input (axes 0 and 1), written into MovementStick.
        auto move = std::make_shared<JoyStickButtonInfo>("Move", true, std::make_shared<JoyStickAxisInfo>("Double", 0, 1));
        return Listed{"game.foundation.SaveData", &save,
                      {rw("MaxLevel", 0.0, 12.0), rw("LastLevel", 0.0, 12.0), rw("Scores", FieldList{}, FieldList{3.0}),
                       rw("Buttons", V(save.Buttons), FieldValue{}), rw("ControllerType", S(""), S("PS3")),
                       rw("MovementStick", FieldValue{}, V(move)), ro("SavedInfo", FieldValue{})}};
    });
    rows.push_back([&] {
        // Only two axes are given, so AxisZ reads −1; AxisX and AxisY read 0 and 1 as passed.
        auto& axes = keep(std::make_shared<JoyStickAxisInfo>("Double", 0, 1));
        return Listed{"game.foundation.JoyStickAxisInfo", &axes,
                      {rw("AxisType", S("Double"), S("Single")), rw("AxisX", 0.0, 2.0), rw("AxisY", 1.0, 3.0),
                       rw("AxisZ", -1.0, 4.0), rw("LastChange", 0.0, 3.0)}};
    });
    rows.push_back([&] {
        // The ButtonDown entry of the configuration made in SetUp. This row renames and rewires it
        // before the configuration's own row is built, and that row reads V(c.ButtonDown)
        // afterwards, so its expectation follows.
        auto& jump = *Constants::StickConfig->ButtonDown;
        // A single-axis input on axis 2, written as AxisInfo.
        auto axes = std::make_shared<JoyStickAxisInfo>("Single", 2);
        return Listed{"game.foundation.JoyStickButtonInfo", &jump,
                      {rw("Name", S("ButtonDown"), S("ButtonUp")), rw("isAxis", 0.0, 1.0),
                       rw("AxisInfo", FieldValue{}, V(axes)), rw("ButtonNum", 0.0, 6.0),
                       rw("ButtonImage", V(jump.ButtonImage), V(image))}};
    });
    rows.push_back([&] {
        auto& c = *Constants::StickConfig;
        // One button info, written into many slots. Each slot still reads it after the row, so the
        // slots do not share storage.
        auto other = std::make_shared<JoyStickButtonInfo>("ButtonDown", false, nullptr, 3);
        auto list = std::make_shared<JoyStickButtonInfoList>();
        return Listed{"game.foundation.JoyStickConfig", &c,
                      {rw("MovementStick", V(c.MovementStick), V(other)), rw("Buttons", V(c.Buttons), V(list)),
                       rw("ButtonDown", V(c.ButtonDown), V(other)), rw("ButtonRight", V(c.ButtonRight), FieldValue{}),
                       rw("ButtonUp", V(c.ButtonUp), V(other)), rw("ButtonLeft", V(c.ButtonLeft), V(other)),
                       rw("LeftShoulder", V(c.LeftShoulder), V(other)), rw("RightShoulder", V(c.RightShoulder), V(other)),
                       rw("LeftTrigger", V(c.LeftTrigger), V(other)), rw("RightTrigger", V(c.RightTrigger), V(other)),
                       rw("Select", V(c.Select), V(other)), rw("Start", V(c.Start), V(other)),
                       rw("LeftAxis", V(c.LeftAxis), V(other)), rw("IgnoreAxisForButtons", 0.0, 1.0),
                       rw("RightAxis", V(c.RightAxis), V(other)), rw("Tolerance", 0.25, 0.5), rw("Player1", -1.0, 2.0),
                       rw("ControllerType", S(""), S("Ouya")), rw("ControllerChanged", 0.0, 1.0),
                       rw("_useController", 0.0, 1.0), rw("IgnoreAxis", FieldList{}, FieldList{4.0, 5.0})}};
    });
    rows.push_back([&] {
        auto& pads = keep(std::make_shared<JoyStickController>());
        // Adding pad 1 makes JoySticks read as two entries: index 0 empty and index 1 the new pad.
        // The list is indexed by pad number, and a gap reads empty.
        pads.addJoyStick(1);
        return Listed{"game.foundation.JoyStickController", &pads,
                      {ro("stage", FieldValue{}), ro("JoySticks", FieldList{FieldValue{}, V(pads.JoySticks[1])})}};
    });
    rows.push_back([&] {
        auto& pad = keep(std::make_shared<JoyStickInfo>());
        // Pressing "Start" puts one entry in KeysDown, held by value, so the list reads as that
        // entry's address.
        pad.ButtonDown("Start");
        return Listed{"game.foundation.JoyStickInfo", &pad,
                      {rw("Direction", FieldValue{}, Point(0.5, -1)), ro("KeysDown", FieldList{borrowed(pad.KeysDown[0])})}};
    });
    rows.push_back([&] {
        // The second argument reads back as Changed being 1.
        auto& held = keep(std::make_shared<ButtonInfo>("Start", true));
        return Listed{"game.foundation.ButtonInfo", &held,
                      {rw("Name", S("Start"), S("Select")), rw("Changed", 1.0, 0.0), rw("Remove", 0.0, 1.0)}};
    });
    rows.push_back([&] {
        // Up reads 1 and Direction reads (1,0), as passed; Direction then accepts an empty value.
        auto& move = keep(std::make_shared<CustomJoyStickEvent>("Move", true, Point(1, 0)));
        return Listed{"game.foundation.CustomJoyStickEvent", &move,
                      {rw("Action", S("Move"), S("Start")), rw("Up", 1.0, 0.0), rw("Direction", Point(1, 0), FieldValue{})}};
    });
    rows.push_back([&] {
        // An Api whose calls do nothing, so the write puts a real object in place without any
        // portal work.
        struct Portal : Zentrova::Api {
            void connect() override {}
            void submitStat(const std::string&, double) override {}
            void submitScore(double, const std::string&) override {}
        };
        auto& hook = keep(std::make_shared<Zentrova>());
        // Wrapped as a shared pointer to engine::Object so the FieldValue holds an object, the
        // form an object member reads as.
        return Listed{"game.foundation.Zentrova", &hook,
                      {rw("zentrova", FieldValue{}, V(std::shared_ptr<engine::Object>(std::make_shared<Portal>())))}};
    });
    rows.push_back([&] {
        // PlatNum and PlatformTiles are the only statics this row writes with new values; copies
        // are taken so they can be put back.
        const auto platNum = Constants::PlatNum;
        const auto pools = Constants::PlatformTiles;
        // When the fixture drops this null-owning pointer, its deleter restores both statics, so
        // later tests see the level's own values.
        kept.push_back(std::shared_ptr<void>(nullptr, [platNum, pools](void*) {
            Constants::PlatNum = platNum;
            Constants::PlatformTiles = pools;
        }));
        auto tile = std::make_shared<PlatformTile>();
        using C = Constants;
        // The object that exposes the class's statics by name. The layer and stage values are
        // read-only constants, and the other writable statics are written with their own values,
        // so only PlatNum and PlatformTiles change.
        return Listed{"game.foundation.Constants", &Constants::statics(),
                      {ro("CharacterLayer", 100.0), ro("ForegroundLayer", 150.0), ro("BackgroundLayer2", 199.0),
                       ro("BackgroundLayer1", 200.0), ro("stageWidth", 800.0), ro("stageHeight", 600.0),
                       ro("xStart", 0.0), ro("yStart", 0.0), ro("SpeedAdj", 2.0 / 3.0), ro("ToRadian", C::ToRadian),
                       rw("PlatNum", V(C::PlatNum), 7.0), rw("DoorNum", V(C::DoorNum), V(C::DoorNum)),
                       rw("CameraNum", V(C::CameraNum), V(C::CameraNum)), rw("EnemyNum", V(C::EnemyNum), V(C::EnemyNum)),
                       rw("PlatformTiles", V(C::PlatformTiles), FieldList{V(tile)}),
                       rw("Cameras", V(C::Cameras), V(C::Cameras)), rw("Enemies", V(C::Enemies), V(C::Enemies)),
                       rw("BackgroundTiles", V(C::BackgroundTiles), V(C::BackgroundTiles)),
                       rw("BackgroundTiles2", V(C::BackgroundTiles2), V(C::BackgroundTiles2)),
                       rw("SoundPlay", V(C::SoundPlay), V(C::SoundPlay)), rw("Music", V(C::Music), V(C::Music)),
                       rw("SaveInfo", V(C::SaveInfo), V(C::SaveInfo)),
                       rw("DefaultTiles", V(C::DefaultTiles), V(C::DefaultTiles)),
                       rw("TileSheet", V(C::TileSheet), V(C::TileSheet)), ro("FPSInfo", V(C::FPSInfo)),
                       rw("StickConfig", V(C::StickConfig), V(C::StickConfig)),
                       rw("JoystickMenu", V(C::JoystickMenu), V(C::JoystickMenu)),
                       rw("JoyStick", V(C::JoyStick), V(C::JoyStick)), rw("PauseBed", V(C::PauseBed), V(C::PauseBed)),
                       rw("Pause", V(C::Pause), V(C::Pause)), rw("TempConfig", V(C::TempConfig), V(C::TempConfig))}};
    });

    // ---- Level maps and tiles -----------------------------------------------------
    rows.push_back([&] {
        auto& map = *level.LevelTiles;
        // Data is compared piece by piece here rather than as one value, which is why its row
        // entry has no expected value. These EXPECTs run when the row is built, just before it is
        // checked.
        const auto data = std::get<FieldMap>(map.getValue("Data"));
        EXPECT_EQ(data.entries.at("width"), FieldValue(32.0));
        EXPECT_EQ(std::get<FieldList>(data.entries.at("tilesets")).items.size(), map.Data->tilesets.size());
        const auto& firstLayer = std::get<FieldMap>(std::get<FieldList>(data.entries.at("layers")).items.at(0));
        // The first layer's tiles must read exactly as the tile storage converts, so the map
        // exposes the loaded layer and not a copy that differs.
        EXPECT_EQ(firstLayer.entries.at("tiles"), V(*map.Data->layers.at(0).tiles));
        FieldList lookups;
        // The tile sets are held by value, so TileSetData reads as the list of their addresses, in
        // order.
        for (const auto& set : map.TileSetData) lookups.items.push_back(borrowed(set));
        return Listed{"game.tiles.DataLoadedFromTiles", &map,
                      {ro("Data", {}), rw("StartTileNum", 0.0, 1.0), rw("EndTileNum", 0.0, 2.0),
                       ro("TileSetData", lookups)}};
    });
    rows.push_back([&] {
        // Every writable measure is written with its own value, so no derived value changes here.
        // MaxNumber stays read-only, and the second test shows it follows a write of Rows.
        auto& set = level.LevelTiles->TileSetData.at(0);
        return Listed{"game.tiles.CustomLevelTiles", &set,
                      {rw("TilesheetName", V(set.TilesheetName), V(set.TilesheetName)),
                       rw("MinNumber", V(set.MinNumber), V(set.MinNumber)), ro("MaxNumber", V(set.MaxNumber)),
                       rw("Columns", V(set.Columns), V(set.Columns)), rw("Rows", V(set.Rows), V(set.Rows)),
                       ro("FlippedHorizontallyFlag", double(0x80000000u)), ro("FlippedVerticallyFlag", double(0x40000000u)),
                       ro("FlippedDiagonallyFlag", double(0x20000000u))}};
    });
    rows.push_back([&] {
        // The id 18 has the horizontal flip bit set. The cell the first tile set finds for it
        // reads row 1 and column 1, with only the horizontal flag set.
        auto& info = keep(std::make_shared<TileInfo>(level.LevelTiles->TileSetData.at(0).GetColumnRow(int(0x80000000u | 18))));
        return Listed{"game.tiles.TileInfo", &info,
                      {rw("Row", 1.0, 2.0), rw("Col", 1.0, -1.0), rw("Flipped_Horizontally", 1.0, 0.0),
                       rw("Flipped_vertically", 0.0, 1.0), rw("Flipped_diagonally", 0.0, 1.0)}};
    });
    rows.push_back([&] {
        // The arguments read back as Left 1, Right 2, Bottom 3 and Top 4, so their order is left,
        // right, bottom, top.
        auto& limits = keep(std::make_shared<CustomLimits>(1, 2, 3, 4));
        return Listed{"game.tiles.CustomLimits", &limits,
                      {rw("Top", 4.0, 5.0), rw("Bottom", 3.0, 6.0), rw("Right", 2.0, 7.0), rw("Left", 1.0, 0.0)}};
    });
    rows.push_back([&] {
        // The read-only tile neighbours, the id of 34, and the map and sheet cells are all read as
        // this construction sets them.
        auto& t = keep(std::make_shared<TileModel>(25, 3, 4, 6, 5, 25, 25));
        // A callable that returns an empty value. It is written into the four interaction
        // callbacks so each has something to hold and read back.
        const FieldFunction touched("touched", [](const FieldList&) { return FieldValue{}; });
        return Listed{"game.tiles.TileModel", &t,
                      {ro("centerYTile", 6.0), ro("centerXTile", 5.0), ro("rightTile", 6.0), ro("leftTile", 5.0),
                       ro("bottomTile", 7.0), ro("topTile", 6.0), ro("id", 34.0),
                       rw("InteractActiveFinished", FieldValue{}, touched), rw("InteractActive", FieldValue{}, touched),
                       rw("InteractPassiveFinished", FieldValue{}, touched), rw("InteractPassive", FieldValue{}, touched),
                       rw("Interacting", 0.0, 1.0), rw("InteractSize", 0.0, 12.5),
                       rw("LastHitBox", FieldValue{}, platform::Rectangle(1, 2, 3, 4)), rw("Invincible", 0.0, 1.0),
                       rw("PastEnabled", 0.0, 1.0), rw("PresentEnabled", 0.0, 1.0), rw("jumping", 0.0, 2.0),
                       ro("MapImage", FieldValue{}), rw("Health", 0.0, 3.0), rw("TileSheet", S(""), S("Boss")),
                       rw("Bouncing", 0.0, 4.0), rw("EpochflippedHit", 0.0, 1.0), rw("Spinning", 0.0, 5.0),
                       rw("direction", S(""), S("Left")), rw("_maxTileSize", 25.0, 50.0), rw("_currentTile", 0.0, 6.0),
                       moving(rw("_mapColumn", {}, 7.0)), moving(rw("_mapRow", {}, 8.0)), rw("mapColumn", 2.0, 99.0, 2.0),
                       rw("mapRow", 3.0, 99.0, 3.0), rw("tileSheetColumn", 3.0, 1.0), rw("tileSheetRow", 4.0, 2.0)}};
    });
    rows.push_back([&] {
        auto& t = keep(std::make_shared<BaseTile>());
        // The cell is column 2, row 3. It is set in the present era before the row, so Col and Row
        // read 2 and 3 and both maps hold frames.
        TileInfo cell;
        cell.Col = 2;
        cell.Row = 3;
        t.PresentEnabled = true;
        t.setFrame(cell, true);
        // A new image, so the map writes differ from the frames setFrame produced.
        const auto other = picture();
        return Listed{"game.tiles.BaseTile", &t,
                      {rw("LoadMap", 1.0, 0.0), rw("Override", 0.0, 1.0), rw("Finished", 0.0, 1.0),
                       rw("TotalComplete", 100.0, 50.0), rw("PercentComplete", 0.0, 25.0),
                       rw("InfoPoint", FieldValue{}, Point(4, 5)), rw("InteractNumber", 0.0, 2.0), ro("Col", 2.0),
                       ro("Row", 3.0), rw("PastMap", V(t.PastMap), V(other)), rw("PresentMap", V(t.PresentMap), V(other)),
                       rw("Present", 1.0, 0.0)}};
    });
    rows.push_back([&] {
        auto lock = level.PlatformTiles.front();
        // Keeps the last platform tile that has an InteractPassive callback, or the first tile
        // when none has one; the chosen tile reads as a "Normal" platform.
        for (const auto& tile : level.PlatformTiles)
            if (tile->InteractPassive) lock = tile;
        // A new tile used only as the value written to Door1, Door2 and Door3.
        auto door = std::make_shared<PlatformTile>();
        return Listed{"game.tiles.PlatformTile", lock.get(),
                      {rw("PlatformType", S("Normal"), S("UpOnly")), rw("SeeThrough", 0.0, 1.0),
                       rw("Door1", FieldValue{}, V(door)), rw("Door2", FieldValue{}, V(door)),
                       rw("Door3", FieldValue{}, V(door))}};
    });
    rows.push_back([&] {
        // The first moving platform in the fixture map: it moves along x at speed 1 from (350,350)
        // towards (300,350).
        auto& p = *level.MovingPlatforms.at(0);
        return Listed{"game.tiles.MovingPlatform", &p,
                      {rw("Attached", 0.0, 1.0), rw("MoveEnabledPresent", 1.0, 0.0), rw("MoveEnabledPast", 0.0, 1.0),
                       rw("GoesOffY", 0.0, 1.0), rw("GoesOffX", 1.0, 0.0), rw("SpeedVY", 0.0, 2.0),
                       rw("SpeedVX", 1.0, 3.0), rw("Forward", V(p.Forward), 0.0),
                       rw("MoveStart", Point(350, 350), Point(1, 2)), rw("MoveEnd", Point(300, 350), Point(3, 4)),
                       rw("StartPoint", FieldValue{}, Point(5, 6))}};
    });
    rows.push_back([&] {
        // The first door in the fixture map is a teleport door, closed when the row is built.
        auto& d = *level.Doors.at(0);
        return Listed{"game.tiles.DoorTile", &d,
                      {ro("PastSpriteMap", V(d.PastSpriteMap)), ro("PresentSpriteMap", V(d.PresentSpriteMap)),
                       rw("IsOpen", 0.0, 1.0), rw("DoorType", S("Teleport"), S("Red")),
                       rw("TeleportLocation", V(d.TeleportLocation), Point(100, 200))}};
    });
    rows.push_back([&] {
        auto& camera = *level.Cameras.at(0);
        return Listed{"game.tiles.CameraTile", &camera, {ro("LOV", V(camera.LOV))}};
    });
    rows.push_back([&] {
        auto& b = *level.Background1;
        // A 25×25 sheet, written as both sources. The screens stay read-only.
        auto sheet = platform::BitmapData::create(25, 25);
        return Listed{"game.tiles.BackgroundCollab", &b,
                      {ro("StartScreen", V(b.StartScreen)), ro("PastScreen", V(b.PastScreen)),
                       ro("PresentScreen", V(b.PresentScreen)), rw("PastSource", V(b.PastSource), V(sheet)),
                       rw("PresentSource", V(b.PresentSource), V(sheet))}};
    });
    rows.push_back([&] {
        auto& c = *level.StaticPlatforms->PresentScreen;
        // _source and _sourceRect read through accessors. The writable source reads as the
        // object's sheet member, and writing it replaces that sheet.
        auto sheet = platform::BitmapData::create(25, 25);
        return Listed{"game.tiles.CollabImage", &c,
                      {ro("_source", V(c.source())), ro("_sourceRect", V(c.get_clipRect())), ro("Bit", V(c.Bit)),
                       rw("source", V(c.sheet), V(sheet))}};
    });

    // ---- Level play -----------------------------------------------------------------
    rows.push_back([&] {
        auto& m = *level.PlayerModel;
        // Reads the player model the level built. State and FramesPerState are read as they stand
        // after step().
        return Listed{"game.play.MainCharacterModel", &m,
                      {rw("State", V(m.State), S("Moving")), rw("FramesPerState", V(m.FramesPerState), 3.0),
                       rw("GoThroughUp", 0.0, 1.0), rw("InteractPressed", 0.0, 1.0), rw("UpPressed", 0.0, 1.0),
                       rw("IncreaseJump", 0.0, 4.0), rw("Present", 1.0, 0.0)}};
    });
    rows.push_back([&] {
        auto& c = *level.PlayerController;
        // mKeyDown reads as the keys the controller holds down, converted as a list.
        return Listed{"game.play.MainCharacterController", &c,
                      {ro("_model", V(level.PlayerModel)), ro("mKeyDown", V(c.mKeyDown.held())),
                       rw("ActionEnabled", 1.0, 0.0), rw("MovementEnabled", 1.0, 0.0), rw("StickDownPrev", 0.0, 0.5)}};
    });
    rows.push_back([&] {
        auto& v = *level.PlayerView;
        // All three are read-only, and the model and controller must be the very objects the level
        // holds.
        return Listed{"game.play.MainCharacterView", &v,
                      {ro("_model", V(level.PlayerModel)), ro("_controller", V(level.PlayerController)),
                       ro("_stage", V(v._stage))}};
    });
    rows.push_back([&] {
        auto& hud = *level.PlayerHud;
        // model must read as the level's player model, so the HUD watches the model the level
        // plays.
        return Listed{"game.play.HUDView", &hud,
                      {ro("model", V(level.PlayerModel)), ro("_foregroundBitmapData", V(hud._foregroundBitmapData)),
                       ro("_foregroundBitmap", V(hud._foregroundBitmap)), ro("Text", V(hud.Text))}};
    });
    rows.push_back([&] {
        // The first guard's model. Present is written as the opposite of its current value, so the
        // write always changes it; PlatformMap must read as the level's own grid.
        auto& guard = *level.Enemies.at(0)->Model;
        return Listed{"game.play.EnemyModel", &guard,
                      {rw("State", V(guard.State), S("Moving")), rw("FramesPerState", V(guard.FramesPerState), 2.0),
                       rw("Present", V(guard.Present), V(!guard.Present)), rw("Stop", 0.0, 1.0), ro("Mark", V(guard.Mark)),
                       rw("EnemyType", S(""), S("FBI")), rw("HitWall", V(guard.HitWall), 1.0), rw("Won", 0.0, 1.0),
                       rw("IsFollow", V(guard.IsFollow), 1.0), rw("TrackPoint", V(guard.TrackPoint), Point(5, 6)),
                       ro("PlatformMap", V(level.PlatformMap))}};
    });
    rows.push_back([&] {
        auto& guard = *level.Enemies.at(0);
        // A new model put into the first guard's controller. The view and container rows use the
        // second and third guards, so this rewiring does not reach them.
        auto other = EnemyModel::create();
        return Listed{"game.play.EnemyController", guard.Controller.get(),
                      {rw("_model", V(guard.Model), V(other))}};
    });
    rows.push_back([&] {
        auto& guard = *level.Enemies.at(1);
        // The second guard's view. Its controller and tracked model both accept an empty value;
        // the tracked model starts as the player's model.
        return Listed{"game.play.EnemyView", guard.View.get(),
                      {ro("_model", V(guard.Model)), rw("_controller", V(guard.Controller), FieldValue{}),
                       rw("TrackedModel", V(level.PlayerModel), FieldValue{})}};
    });
    rows.push_back([&] {
        auto& guard = *level.Enemies.at(2);
        return Listed{"game.play.EnemyContainer", &guard,
                      {ro("Model", V(guard.Model)), ro("Controller", V(guard.Controller)), ro("View", V(guard.View))}};
    });
    rows.push_back([&] {
        // A new boss model, so the controller's _model reads as that boss and can then be replaced
        // by another new one.
        auto boss = BossModel::create();
        auto& control = keep(std::make_shared<BossController>(boss));
        return Listed{"game.play.BossController", &control, {rw("_model", V(boss), V(BossModel::create()))}};
    });
    rows.push_back([&] {
        // The second camera's cone. PointOrigin, PointLeft and PointRight are written with their
        // current values, so the shape is unchanged until TransformPointLeft is written.
        auto& cone = *level.Cameras.at(1)->LOV;
        // A sub-cone used only as the single entry written to NotCollided.
        auto sub = std::make_shared<LineOfViewModel>(Point(0, 0), Point(10, 20), Point(-10, 20));
        // Captured before the row is checked, as the expected first read of TransformPointLeft.
        const Point left = *cone.TransformPointLeft;
        return Listed{"game.play.LineOfViewModel", &cone,
                      {rw("PointOrigin", Point(0, 0), Point(0, 0)), rw("PointLeft", Point(70, 170), Point(70, 170)),
                       rw("PointRight", Point(-70, 170), Point(-70, 170)), rw("tempDistance", 0.0, 5.0),
                       rw("UpperCut", FieldValue{}, Point(1, 2)), rw("LowerCut", FieldValue{}, Point(3, 4)),
                       ro("TransformPointOrigin", Point(0, 0)), rw("TransformPointLeft", left, Point(50, 100)),
                       rw("TransformPointRight", V(cone.TransformPointRight), Point(-50, 100)),
                       rw("CollidedLeft", FieldValue{}, Point(5, 6)), rw("CollidedRight", FieldValue{}, Point(7, 8)),
                       rw("NotCollided", FieldList{}, FieldList{V(sub)}), moving(rw("Recalc", 1.0, 0.0)),
                       rw("LOVDisabled", -1.0, 700.0), rw("LOVPermDisable", V(cone.get_LOVPermDisable()), 1.0)}};
    });
    rows.push_back([&] {
        // The first camera's left side, wrapped in a shared pointer and kept so it outlives the
        // row.
        auto side = std::shared_ptr<LineSideModel>(level.Cameras.at(0)->LOV->GetLeftSide());
        auto& edge = keep(side);
        return Listed{"game.play.LineSideModel", &edge, {rw("CollisionSide", V(edge.CollisionSide), S("above"))}};
    });
    rows.push_back([&] {
        auto& info = keep(std::make_shared<LOVInfo>(std::make_shared<VectorModel>(0, 0, 0, -10),
                                                    std::make_shared<VectorModel>(0, 0, 10, 10),
                                                    std::make_shared<VectorModel>(0, -10, 10, 10)));
        // A vector from (0,0) to (0,30), of length 30. It is written as both Left and Right before
        // the derived values are read.
        auto longer = std::make_shared<VectorModel>(0, 0, 0, 30);
        return Listed{"game.play.LOVInfo", &info,
                      {rw("Left", V(info.Left), V(longer)), rw("Right", V(info.Right), V(longer)),
                       rw("Connect", V(info.Connect), FieldValue{}), ro("LeftM", 30.0), ro("LeftAngle", 90.0),
                       ro("RightAngle", 90.0)}};
    });
    rows.push_back([&] {
        // The teleport sign the level placed. Its Center reads (116,24), and Button starts empty.
        auto& sign = *level.Teleport;
        return Listed{"game.play.DefaultSign", &sign,
                      {ro("Icon", V(sign.Icon)), ro("EmptyIcon", V(sign.EmptyIcon)), rw("Button", FieldValue{}, V(image)),
                       rw("Center", Point(116, 24), Point(100, 20))}};
    });
    rows.push_back([&] {
        // The lock the level placed. Bar must read as the lock's own progress bar.
        auto& lock = *level.Lock;
        return Listed{"game.play.LockPick", &lock,
                      {ro("Icon", V(lock.Icon)), ro("EmptyIcon", V(lock.EmptyIcon)), rw("Button", FieldValue{}, V(image)),
                       rw("Center", V(lock.Center), Point(127, 14)), ro("Bar", V(lock.Bar))}};
    });
    rows.push_back([&] {
        // Bar is read-only and is the same sequence the PNGSequence row wrote. The totals start at
        // 0.
        auto& hack = *level.Hack;
        return Listed{"game.play.HackTime", &hack,
                      {ro("Bar", V(hack.Bar)), rw("Total", 0.0, 700.0), rw("Complete", 0.0, 350.0),
                       rw("Present", V(hack.Present), 0.0)}};
    });

    // ---- Level content ----------------------------------------------------------------
    rows.push_back([&] {
        // A level made by BaseLevel::create and never loaded, so its text members read empty.
        auto& l6 = keep(BaseLevel::create<Level6>());
        return Listed{"game.levels.Level6", &l6,
                      {rw("TextFinished", 0.0, 50.0), ro("PresentText", FieldValue{}), ro("PastText", FieldValue{})}};
    });
    rows.push_back([&] {
        // Not loaded, so GuardText reads empty.
        auto& l8 = keep(BaseLevel::create<Level8>());
        return Listed{"game.levels.Level8", &l8, {ro("GuardText", FieldValue{})}};
    });
    rows.push_back([&] {
        // Not loaded, so HiddenText reads empty and SetHat 0.
        auto& l38 = keep(BaseLevel::create<Level38>());
        return Listed{"game.levels.Level38", &l38, {ro("HiddenText", FieldValue{}), rw("SetHat", 0.0, 1.0)}};
    });

    // ---- Menus and screens ------------------------------------------------------------
    auto& title = keep(std::make_shared<MainMenu>());
    // The menus are built once, outside the rows, because several rows share them and the loops
    // below take pointers into them.
    auto& pause = keep(std::make_shared<PauseMenu>());
    rows.push_back([&] {
        // The title's Start button, checked as the plain button class it is.
        auto& play = *title.Start;
        return Listed{"game.menus.GenericButton", &play,
                      {ro("ButtonMap", V(play.ButtonMap)), rw("State", S("Normal"), S("Over")), rw("Hover", 0.0, 1.0),
                       rw("Down", 0.0, 1.0)}};
    });
    // The level's volume and sound buttons, checked as their shared base class. Each row expects
    // the name the object reports, so each is checked under its own class.
    for (SwitchIcon* icon : {static_cast<SwitchIcon*>(level.VolBut.get()), static_cast<SwitchIcon*>(level.SoundBut.get())})
        rows.push_back([icon] {
            return Listed{std::string(icon->className()), icon,
                          {ro("VolumeMap", V(icon->VolumeMap)), rw("State", S("Normal"), S("Hover")),
                           rw("Mute", V(icon->Mute), V(!icon->Mute))}};
        });
    for (WebLinkButton* link : {static_cast<WebLinkButton*>(title.MoreGames.get()),
                                static_cast<WebLinkButton*>(title.Like.get())})
        rows.push_back([link] {
            return Listed{std::string(link->className()), link,
                          {ro("MoreGameMap", V(link->ButtonMap)), rw("State", S("Normal"), S("Over")),
                           rw("Hover", 0.0, 1.0), rw("Down", 0.0, 1.0)}};
        });
    rows.push_back([&] {
        // Index 6 is the button for level 7, which starts locked.
        auto& seven = *pause.LevelButtons.at(6);
        return Listed{"game.menus.LevelSelectButton", &seven,
                      {ro("ButtonMap", V(seven.ButtonMap)), rw("State", S("Locked"), S("Normal")), rw("Hover", 0.0, 1.0),
                       rw("Down", 0.0, 1.0), rw("Level", 7.0, 8.0), rw("Locked", 1.0, 0.0),
                       ro("NumberText", V(seven.NumberText))}};
    });
    rows.push_back([&] {
        // The pause button the level built; only State is writable.
        auto& button = *level.PauseBut;
        return Listed{"game.menus.PauseButton", &button,
                      {ro("PauseButtonMap", V(button.PauseButtonMap)), rw("State", S("Normal"), S("Hover"))}};
    });
    rows.push_back([&] {
        // Every member is read-only. OnScreen reads 0, because the menu has not been put on
        // screen.
        return Listed{"game.menus.MainMenu", &title,
                      {ro("OnScreen", 0.0), ro("Start", V(title.Start)), ro("Torvenfest", V(title.Torvenfest)),
                       ro("Logo", V(title.Logo)), ro("LogoText", V(title.LogoText)), ro("Title", V(title.Title)),
                       ro("MoreGames", V(title.MoreGames)), ro("Like", V(title.Like)), ro("VolBut", V(title.VolBut)),
                       ro("SoundBut", V(title.SoundBut))}};
    });
    rows.push_back([&] {
        // Background is written with the shared test image; the play button stays read-only.
        auto& overlay = keep(std::make_shared<LostFocus>());
        return Listed{"game.menus.LostFocus", &overlay,
                      {rw("Background", V(overlay.Background), V(image)), ro("PlayButton", V(overlay.PlayButton))}};
    });
    rows.push_back([&] {
        // Bed starts empty and takes a new entity.
        auto& end = keep(std::make_shared<Victory>());
        return Listed{"game.menus.Victory", &end,
                      {rw("Bed", FieldValue{}, V(std::make_shared<CustomEntity>())), ro("TryAgain", V(end.TryAgain))}};
    });
    rows.push_back([&] {
        // The intro has no clip or child yet: kid and libMC read empty, and isPlay reads 0.
        auto& intro = keep(std::make_shared<QuillfernLogo>());
        return Listed{"game.menus.QuillfernLogo", &intro,
                      {rw("Frames", 0.0, 3.0), ro("kid", FieldValue{}), ro("libMC", FieldValue{}), ro("isPlay", 0.0)}};
    });
    rows.push_back([&] {
        FieldList grid;
        // EntityMap reads as a list of its rows, each converted on its own; the list is rebuilt
        // here in the same form.
        for (const auto& row : pause.EntityMap) grid.items.push_back(V(row));
        return Listed{"game.menus.PauseMenu", &pause,
                      {ro("CurrentEnt", FieldValue{}), ro("Bed", V(pause.Bed)), ro("Resume", V(pause.Resume)),
                       ro("Restart", V(pause.Restart)), ro("Menu", V(pause.Menu)), rw("MusicOn", 1.0, 0.0),
                       ro("Music", V(pause.Music)), ro("JoyButton", V(pause.JoyButton)), ro("EntityMap", grid),
                       ro("MaxArrayX", 10.0), ro("MaxArrayY", 4.0), rw("StickDownPrev", 0.0, 0.5),
                       rw("StickXPrev", 0.0, -0.5), rw("SoundOn", 1.0, 0.0), ro("Sound", V(pause.Sound)),
                       ro("LevelButtons", V(pause.LevelButtons)), ro("CurrentPos", Point(0, 0))}};
    });
    rows.push_back([&] {
        auto& screen = keep(std::make_shared<ConfigJoyStick>());
        FieldList grid;
        // ButtonLayout reads as a list of its rows, each converted on its own.
        for (const auto& row : screen.ButtonLayout) grid.items.push_back(V(row));
        return Listed{"game.menus.ConfigJoyStick", &screen,
                      {ro("MoveButton", V(screen.MoveButton)), ro("MoveHelperButton", V(screen.MoveHelperButton)),
                       ro("CurrentContollerButton", V(screen.CurrentContollerButton)),
                       ro("ButtonDown", V(screen.ButtonDown)), ro("ButtonRight", V(screen.ButtonRight)),
                       ro("ButtonLeft", V(screen.ButtonLeft)), ro("ButtonStart", V(screen.ButtonStart)),
                       ro("ButtonSelect", V(screen.ButtonSelect)), ro("OKButton", V(screen.OKButton)),
                       ro("CancelButton", V(screen.CancelButton)), ro("OuyaButton", V(screen.OuyaButton)),
                       ro("XboxButton", V(screen.XboxButton)), ro("PS3Button", V(screen.PS3Button)),
                       ro("LogitechButton", V(screen.LogitechButton)), ro("CurrentButton", V(screen.MoveButton)),
                       rw("InputState", S("Normal"), S("Movement")), ro("Buttons", V(screen.Buttons)),
                       ro("MainStage", FieldValue{}), rw("AxisInfo", V(screen.AxisInfo), FieldList{0.5}),
                       rw("CurrentSelected", Point(0, 0), Point(1, 2)), ro("JoyStick", V(screen.JoyStick)),
                       rw("Loaded", 0.0, 1.0), ro("ButtonLayout", grid), ro("MaxX", 3.0),
                       rw("JoyDirection", V(screen.JoyDirection), Point(1, 0)),
                       rw("JoyLastDirection", V(screen.JoyLastDirection), Point(0, 1)),
                       rw("SinceLastDirection", V(screen.SinceLastDirection), 20.0)}};
    });
    rows.push_back([&] {
        // Built with a null target, so PassTarget reads empty.
        auto& e = keep(std::make_shared<EntityMouseEvent>(nullptr));
        return Listed{"game.menus.EntityMouseEvent", &e, {ro("PassTarget", FieldValue{})}};
    });
    rows.push_back([&] {
        // The level number passed in reads back as LevelNum 7.
        auto& e = keep(std::make_shared<LevelSelectButtonEvent>(7));
        return Listed{"game.menus.LevelSelectButtonEvent", &e, {rw("LevelNum", 7.0, 12.0)}};
    });

    // ---- The level itself, last: the rows above read its objects as it built them ----
    rows.push_back([&] {
        // The level itself is checked last. Its writes replace grids, counters and flags that the
        // earlier rows read.
        BaseLevel& l = level;
        auto grid = l.PlatformMap;
        // A copy of the grid with one cell set to 1, so the written grid differs from the level's
        // and the level's own grid stays untouched until the write.
        grid[0][0] = 1;
        return Listed{"game.play.BaseLevel", &l,
                      {rw("LevelTiles", V(l.LevelTiles), V(l.LevelTiles)), rw("StartPnt", Point(0, 15), Point(1, 20)),
                       rw("EnableEpochflip", 1.0, 0.0), rw("StartInPresent", 1.0, 0.0), rw("FadeOut", 0.0, 1.0),
                       rw("Mirror", 0.0, 1.0), rw("AllowBothTiles", 0.0, 1.0), rw("State", S("Play"), S("Play")),
                       rw("Present", 1.0, 0.0), ro("Loaded", 1.0), rw("isPaused", 0.0, 1.0),
                       rw("CurrentFrame", V(l.CurrentFrame), 40.0), rw("Level", 0.0, 3.0),
                       rw("EndEvent", FieldValue{}, FieldMap{{"type", S("Level")}, {"bubbles", 0.0},
                                                             {"cancelable", 0.0}, {"LevelNum", 4.0}}),
                       ro("mKeyDown", V(l.mKeyDown.held())), rw("Volume", 0.0, 1.0), ro("Area", V(l.Area)),
                       ro("EmptyScene", V(l.EmptyScene)), ro("PlayerModel", V(l.PlayerModel)),
                       ro("PlayerController", V(l.PlayerController)), ro("PlayerView", V(l.PlayerView)),
                       ro("PlayerHud", V(l.PlayerHud)), ro("MirrorModel", FieldValue{}),
                       ro("CollisionController", borrowed(l.CollisionController)), ro("Lock", V(l.Lock)),
                       ro("Hack", V(l.Hack)), ro("Teleport", V(l.Teleport)), ro("Camera", V(l.Camera)),
                       ro("VolBut", V(l.VolBut)), ro("SoundBut", V(l.SoundBut)), ro("PauseBut", V(l.PauseBut)),
                       ro("AddedText", FieldList{}), rw("PlatformMap", V(l.PlatformMap), V(grid)),
                       rw("CharacterMap", V(l.CharacterMap), FieldList{}), ro("PlatformMapTiles", V(l.PlatformMapTiles)),
                       ro("MAP_COLUMNS", 32.0), ro("MAP_ROWS", 24.0), ro("MAX_TILE_SIZE", 25.0), rw("MinX", 0.0, 1.0),
                       rw("MaxX", 800.0, 700.0), rw("MinY", 0.0, 2.0), rw("MaxY", 600.0, 500.0),
                       ro("PlatformTiles", V(l.PlatformTiles)), ro("BackgroundTiles", FieldList{}),
                       ro("MiscTiles", V(l.MiscTiles)), ro("Doors", V(l.Doors)), ro("Cameras", V(l.Cameras)),
                       ro("MovingPlatforms", V(l.MovingPlatforms)),
                       rw("MovingPlatLoc", FieldList{Point(12, 14), Point(13, 14)}, FieldList{}),
                       ro("Enemies", V(l.Enemies)), ro("InteractiveObjects", V(l.InteractiveObjects)),
                       ro("Background1", V(l.Background1)), ro("Background2", V(l.Background2)),
                       ro("StaticPlatforms", V(l.StaticPlatforms)), rw("PlatNum", V(l.PlatNum), 1.0),
                       rw("BackNum", V(l.BackNum), 2.0), rw("BackNum2", V(l.BackNum2), 3.0),
                       rw("CameraNum", V(l.CameraNum), 4.0), rw("TeleportNum", V(l.TeleportNum), 5.0),
                       rw("LockNum", V(l.LockNum), 6.0), rw("CameraActive", V(l.CameraActive), FieldList{1.0}),
                       rw("TeleportActive", V(l.TeleportActive), FieldList{0.0, 1.0}),
                       rw("LockActive", V(l.LockActive), FieldList{})}};
    });

    // Each row is built only here, immediately before its check, so a row sees every write made by
    // the rows checked before it.
    for (const auto& row : rows) check(row());
}

// The writes that go through the class's own operations keep it consistent: what
// depends on the member follows it, and a value the class cannot take is refused
// and changes nothing.
TEST_F(ListedMembers, WritesKeepTheObjectConsistent) {
    // A new fixture and load, so none of the first test's writes reach these checks.
    FixtureLevel& level = load();
    step();

    // An era written by name is a swap: the player and the cameras follow.
    level.setValue("Present", 0.0);
    EXPECT_FALSE(level.PlayerModel->Present);
    EXPECT_TRUE(level.Cameras.at(0)->LOV->get_LOVPermDisable());
    EXPECT_EQ(sounds->log.back(), "play Haze");

    // A door opened by name shows the open frame, with its sound.
    auto& door = *level.Doors.at(2);
    // Opening the third door by name sets IsOpen and logs the door-open sound, so the write runs
    // the door's own open step.
    door.setValue("IsOpen", 1.0);
    EXPECT_TRUE(door.IsOpen);
    EXPECT_EQ(sounds->log.back(), "play DoorOpen");

    // A cone's construction point, written, is turned into the working shape.
    auto& cone = *level.Cameras.at(0)->LOV;
    // The written point is rotated into the working shape. It comes out different from (0,100) but
    // keeps length 100, so the turn is a rotation, and the cone is marked for recalculation.
    cone.setValue("PointLeft", Point(0, 100));
    EXPECT_NE(*cone.TransformPointLeft, Point(0, 100)) << "turned by the cone's angle";
    EXPECT_NEAR(std::hypot(cone.TransformPointLeft->x, cone.TransformPointLeft->y), 100, 1e-9);
    EXPECT_TRUE(cone.Recalc);

    // A sheet measure written by name moves the set's last id with it.
    auto& set = level.LevelTiles->TileSetData.at(0);
    // Writing Rows derives MaxNumber again. For example, with MinNumber 1 and 8 columns, 2 rows
    // give 1 + 2·8 − 1 = 16.
    set.setValue("Rows", 2.0);
    EXPECT_EQ(set.MaxNumber, set.MinNumber + 2 * set.Columns - 1);

    // A sub-cone's edge, written, derives the picture's values again.
    LOVInfo info(std::make_shared<VectorModel>(0, 0, 0, -10), std::make_shared<VectorModel>(0, 0, 10, 0),
                 std::make_shared<VectorModel>());
    // Right becomes a vector from (0,0) to (0,4), and the derived values follow it: LeftM reads
    // its length, 4, and RightAngle its angle, 90°.
    info.setValue("Right", std::shared_ptr<engine::Object>(std::make_shared<VectorModel>(0, 0, 0, 4)));
    EXPECT_DOUBLE_EQ(info.LeftM, 4);
    EXPECT_DOUBLE_EQ(info.RightAngle, 90);

    // Values the class cannot take: nothing changes.
    const auto gridBefore = level.PlatformMap;
    // A refusal of a value has its own message, "Invalid value for field:" followed by the name,
    // unlike the read-only refusal in check.
    auto refused = [](engine::Object& o, const char* name, const FieldValue& value) {
        SCOPED_TRACE(name);
        try {
            o.setValue(name, value);
            ADD_FAILURE() << "took a value it cannot use";
        } catch (const std::invalid_argument& err) {
            EXPECT_EQ(err.what(), std::string("Invalid value for field:") + name);
        }
    };
    // A grid with one short row is refused.
    refused(level, "PlatformMap", FieldList{FieldList{1.0}});
    // An empty value is refused, so the level always keeps a tile map.
    refused(level, "LevelTiles", FieldValue{});
    // An event map holding only LevelNum is refused, unlike the full event written in the first
    // test.
    refused(level, "EndEvent", FieldMap{{"LevelNum", 4.0}});
    // Zero columns is refused, so MaxNumber is never derived from an empty sheet.
    refused(set, "Columns", 0.0);
    refused(*Constants::StickConfig, "MovementStick", FieldValue{});
    refused(cone, "PointOrigin", FieldValue{});
    // A list holding an empty entry is refused; the first test wrote a list holding a real
    // sub-cone.
    refused(cone, "NotCollided", FieldList{FieldValue{}});
    refused(info, "Left", FieldValue{});
    // After all eight refusals the values they would have replaced are still there: the same grid,
    // the tile map, the movement stick and the cone's origin.
    EXPECT_EQ(level.PlatformMap, gridBefore);
    EXPECT_TRUE(level.LevelTiles);
    EXPECT_TRUE(Constants::StickConfig->MovementStick);
    EXPECT_TRUE(cone.PointOrigin);
}

} // namespace
