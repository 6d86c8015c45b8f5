// The game's statics by name.

#include "game/foundation/Constants.hpp"

#include "engine/PropertyTable.hpp"
#include "game/foundation/ComputedMember.hpp"
#include "game/foundation/JoyStickConfig.hpp"
#include "game/foundation/JoyStickController.hpp"
#include "game/foundation/MusicPlayer.hpp"
#include "game/foundation/SaveData.hpp"
#include "game/foundation/SoundPlayer.hpp"
#include "game/menus/ConfigJoyStick.hpp"
#include "game/menus/PauseMenu.hpp"
#include "game/play/EnemyModel.hpp"
#include "game/tiles/CameraTile.hpp"
#include "game/tiles/DataLoadedFromTiles.hpp"
#include "game/tiles/PlatformTile.hpp"
#include "platform/DisplayObject.hpp"

namespace game {

namespace {

// Has no data of its own. Every member it lists reads or writes a static of Constants, so any
// instance would see the same values.
class ConstantsStatics : public engine::Object {
    EF_CLASS(ConstantsStatics, "game.foundation.Constants")
    const engine::PropertyTable& propertyTable() const override {
        using C = Constants;
        using T = ConstantsStatics;
        using engine::sharedValue;
        // Builds a numeric member that has only a getter, so the name can be read but not written.
        // The lambda holds its own copy of the value. The int constants are widened to double
        // here; for example, stageWidth 800 is read as 800.0.
        auto fixed = [](const char* name, double value) {
            return computedMember<T, double>(name, [value](const T&) { return value; });
        };
        // Built once, on the first call, and chained to engine::Object's table. FPSInfo goes
        // through computedMember with a getter only, so unlike the other single instances it is
        // read only by name.
        static const engine::PropertyTable table(engine::Object::propertyTable(), {
            fixed("CharacterLayer", C::CharacterLayer),
            fixed("ForegroundLayer", C::ForegroundLayer),
            fixed("BackgroundLayer2", C::BackgroundLayer2),
            fixed("BackgroundLayer1", C::BackgroundLayer1),
            fixed("stageWidth", C::stageWidth),
            fixed("stageHeight", C::stageHeight),
            fixed("xStart", C::xStart),
            fixed("yStart", C::yStart),
            fixed("SpeedAdj", C::SpeedAdj),
            fixed("ToRadian", C::ToRadian),
            sharedValue("PlatNum", &C::PlatNum),
            sharedValue("DoorNum", &C::DoorNum),
            sharedValue("CameraNum", &C::CameraNum),
            sharedValue("EnemyNum", &C::EnemyNum),
            sharedValue("PlatformTiles", &C::PlatformTiles),
            sharedValue("Cameras", &C::Cameras),
            sharedValue("Enemies", &C::Enemies),
            sharedValue("BackgroundTiles", &C::BackgroundTiles),
            sharedValue("BackgroundTiles2", &C::BackgroundTiles2),
            sharedValue("SoundPlay", &C::SoundPlay),
            sharedValue("Music", &C::Music),
            sharedValue("SaveInfo", &C::SaveInfo),
            sharedValue("DefaultTiles", &C::DefaultTiles),
            sharedValue("TileSheet", &C::TileSheet),
            computedMember<T, std::shared_ptr<platform::DisplayObject>>("FPSInfo",
                                                                        [](const T&) { return C::FPSInfo; }),
            sharedValue("StickConfig", &C::StickConfig),
            sharedValue("JoystickMenu", &C::JoystickMenu),
            sharedValue("JoyStick", &C::JoyStick),
            sharedValue("PauseBed", &C::PauseBed),
            sharedValue("Pause", &C::Pause),
            sharedValue("TempConfig", &C::TempConfig),
        });
        return table;
    }
};

} // namespace

// One function-local instance, made on first use. Every caller gets the same object, whose members
// are views onto the Constants statics.
engine::Object& Constants::statics() {
    static ConstantsStatics statics;
    return statics;
}

} // namespace game
