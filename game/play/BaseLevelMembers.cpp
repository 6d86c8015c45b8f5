// The level's members by name.

#include "game/play/BaseLevel.hpp"

#include "engine/PropertyTable.hpp"
#include "engine/Scene.hpp"
#include "game/foundation/ComputedMember.hpp"
#include "game/foundation/TypingText.hpp"
#include "game/menus/LevelSelectButtonEvent.hpp"
#include "game/menus/PauseButton.hpp"
#include "game/menus/SoundButton.hpp"
#include "game/menus/VolumeButton.hpp"
#include "game/play/DefaultSign.hpp"
#include "game/play/EnemyContainer.hpp"
#include "game/play/HUDView.hpp"
#include "game/play/HackTime.hpp"
#include "game/play/LockPick.hpp"
#include "game/play/MainCharacterController.hpp"
#include "game/play/MainCharacterModel.hpp"
#include "game/play/MainCharacterView.hpp"
#include "game/tiles/BackgroundCollab.hpp"
#include "game/tiles/CameraTile.hpp"
#include "game/tiles/DataLoadedFromTiles.hpp"
#include "game/tiles/DoorTile.hpp"
#include "game/tiles/MovingPlatform.hpp"

namespace game {

namespace {

using engine::FieldMap;
using engine::FieldValue;

// An end event by name: a record of its type, flags and, for a level choice, the level
// number; null when there is none.
FieldValue eventRecord(const std::shared_ptr<platform::Event>& event) {
    if (!event) return {};
    // A missing event is stored as the empty value (monostate), which eventFrom turns back into
    // null, so a level with no end event survives a round trip.
    FieldMap r{{"type", event->type()}, {"bubbles", event->bubbles() ? 1.0 : 0.0},
               {"cancelable", event->cancelable() ? 1.0 : 0.0}};
    if (const auto* level = dynamic_cast<const LevelSelectButtonEvent*>(event.get()))
        r.entries.emplace("LevelNum", double(level->LevelNum));
    return r;
}

// The event such a record describes: a type is needed; a LevelNum makes a level choice.
std::shared_ptr<platform::Event> eventFrom(const FieldValue& value) {
    // The empty value is the only input that yields null; this is the inverse of the first return
    // in eventRecord.
    if (std::holds_alternative<std::monostate>(value)) return nullptr;
    // A value that is neither empty nor a map leaves r null, and the type check below then finds
    // no type.
    const auto* r = std::get_if<FieldMap>(&value);
    const auto entry = [r](const char* key) -> const FieldValue* {
        const auto it = r->entries.find(key);
        return it == r->entries.end() ? nullptr : &it->second;
    };
    // An absent flag reads as false and a non-number is reported as invalid. Any nonzero number
    // counts, so 2.0 is as true as 1.0.
    const auto flag = [&](const char* key) {
        const FieldValue* v = entry(key);
        if (v && !std::holds_alternative<double>(*v)) engine::property_detail::invalidValue("EndEvent");
        return v && std::get<double>(*v) != 0;
    };
    // The type entry must exist and hold a string; a numeric type is rejected just like a missing
    // one.
    const std::string* type = r && entry("type") ? std::get_if<std::string>(entry("type")) : nullptr;
    if (!type) engine::property_detail::invalidValue("EndEvent");
    const bool bubbles = flag("bubbles"), cancelable = flag("cancelable");
    // The presence of LevelNum alone picks the subclass, and its number is converted with
    // fromNumber<int> before the event is built.
    if (const FieldValue* level = entry("LevelNum")) {
        if (!std::holds_alternative<double>(*level)) engine::property_detail::invalidValue("EndEvent");
        return std::make_shared<LevelSelectButtonEvent>(
            engine::property_detail::fromNumber<int>(std::get<double>(*level)), bubbles, cancelable);
    }
    // Without LevelNum the result is a plain platform::Event that carries the recorded type and
    // flags.
    return std::make_shared<platform::Event>(*type, bubbles, cancelable);
}

} // namespace

// Read only: what Load builds and wires (scenes, actors, signs, icons, texts), what
// map building records of the scene (the object lists, PlatformMapTiles) and the
// grid's size, and Loaded and mKeyDown, which the attempt and the key handlers keep.
// Writing Present swaps the era (ToggleTime), isPaused pauses or resumes (PressPause)
// and Volume runs UpdateVolume; on a level not loaded they only store the value.
// LevelTiles takes a map a level can be built from (not null), and PlatformMap a grid
// of its own shape.
const engine::PropertyTable& BaseLevel::propertyTable() const {
    using T = BaseLevel;
    using engine::field;
    using engine::readOnlyField;
    using engine::valueField;
    using engine::valueReadOnlyField;
    // The table is a function-local static, built on the first call and shared by every level. It
    // chains to engine::Object's table, so inherited members are found too.
    static const engine::PropertyTable table(engine::Object::propertyTable(), {
        computedMember<T, std::shared_ptr<DataLoadedFromTiles>>(
            "LevelTiles", [](const T& l) { return l.LevelTiles; },
            [](T& l, std::shared_ptr<DataLoadedFromTiles> map) {
                // RequireLevelMap checks the map before it is stored, so a null or unusable map
                // leaves the current LevelTiles in place.
                if (!map) engine::property_detail::invalidValue("LevelTiles");
                map->RequireLevelMap();
                l.LevelTiles = std::move(map);
            }),
        valueField("StartPnt", &T::StartPnt),
        field("EnableEpochflip", &T::EnableEpochflip),
        field("StartInPresent", &T::StartInPresent),
        field("FadeOut", &T::FadeOut),
        field("Mirror", &T::Mirror),
        field("AllowBothTiles", &T::AllowBothTiles),

        valueField("State", &T::State),
        computedMember<T, bool>(
            "Present", [](const T& l) { return l.Present; },
            [](T& l, bool present) {
                // ToggleTime flips Present itself, so it must run only when the value really
                // changes; otherwise writing the current value would swap the era.
                if (present == l.Present) return;
                // On a loaded level the swap also updates every object that depends on the era.
                // Before loading there are no such objects, so only the flag is stored.
                if (l.Loaded) l.ToggleTime();
                else l.Present = present;
            }),
        readOnlyField("Loaded", &T::Loaded),
        computedMember<T, bool>(
            "isPaused", [](const T& l) { return l.isPaused; },
            [](T& l, bool paused) {
                // PressPause also toggles rather than sets, so the same guard applies. Once
                // loaded, a write suspends or resumes the controller and the scene as well as
                // storing the flag.
                if (paused == l.isPaused) return;
                if (l.Loaded) l.PressPause();
                else l.isPaused = paused;
            }),
        field("CurrentFrame", &T::CurrentFrame),
        field("Level", &T::Level),
        computedMember<T, FieldValue>(
            "EndEvent", [](const T& l) { return eventRecord(l.EndEvent); },
            [](T& l, const FieldValue& v) { l.EndEvent = eventFrom(v); }),
        computedMember<T, std::vector<bool>>("mKeyDown", [](const T& l) { return l.mKeyDown.held(); }),
        computedMember<T, bool>(
            "Volume", [](const T& l) { return l.Volume; }, [](T& l, bool on) { l.UpdateVolume(on); }),

        valueReadOnlyField("Area", &T::Area),
        valueReadOnlyField("EmptyScene", &T::EmptyScene),
        valueReadOnlyField("PlayerModel", &T::PlayerModel),
        valueReadOnlyField("PlayerController", &T::PlayerController),
        valueReadOnlyField("PlayerView", &T::PlayerView),
        valueReadOnlyField("PlayerHud", &T::PlayerHud),
        valueReadOnlyField("MirrorModel", &T::MirrorModel),
        computedMember<T, const TileCollisionController*>("CollisionController",
                                                          [](const T& l) { return &l.CollisionController; }),
        valueReadOnlyField("Lock", &T::Lock),
        valueReadOnlyField("Hack", &T::Hack),
        valueReadOnlyField("Teleport", &T::Teleport),
        valueReadOnlyField("Camera", &T::Camera),
        valueReadOnlyField("VolBut", &T::VolBut),
        valueReadOnlyField("SoundBut", &T::SoundBut),
        valueReadOnlyField("PauseBut", &T::PauseBut),
        valueReadOnlyField("AddedText", &T::AddedText),

        // The cells may change, not the grid's shape (PlatformMapTiles and the guards'
        // sight follow it cell by cell).
        computedMember<T, Grid>(
            "PlatformMap", [](const T& l) { return l.PlatformMap; },
            [](T& l, Grid grid) {
                // The shape must match row by row. For example, rows of lengths 5,5,5 cannot
                // replace rows of 5,5,4, even though both have three rows.
                bool sameShape = grid.size() == l.PlatformMap.size();
                for (std::size_t row = 0; sameShape && row < grid.size(); ++row)
                    sameShape = grid[row].size() == l.PlatformMap[row].size();
                if (!sameShape) engine::property_detail::invalidValue("PlatformMap");
                // The grid is moved in only after the whole check has passed, so a rejected grid
                // leaves the old cells untouched.
                l.PlatformMap = std::move(grid);
            }),
        valueField("CharacterMap", &T::CharacterMap),
        valueReadOnlyField("PlatformMapTiles", &T::PlatformMapTiles),
        readOnlyField("MAP_COLUMNS", &T::MAP_COLUMNS),
        readOnlyField("MAP_ROWS", &T::MAP_ROWS),
        readOnlyField("MAX_TILE_SIZE", &T::MAX_TILE_SIZE),
        field("MinX", &T::MinX),
        field("MaxX", &T::MaxX),
        field("MinY", &T::MinY),
        field("MaxY", &T::MaxY),
        valueReadOnlyField("PlatformTiles", &T::PlatformTiles),
        valueReadOnlyField("BackgroundTiles", &T::BackgroundTiles),
        valueReadOnlyField("MiscTiles", &T::MiscTiles),
        valueReadOnlyField("Doors", &T::Doors),
        valueReadOnlyField("Cameras", &T::Cameras),
        valueReadOnlyField("MovingPlatforms", &T::MovingPlatforms),
        valueField("MovingPlatLoc", &T::MovingPlatLoc),
        valueReadOnlyField("Enemies", &T::Enemies),
        valueReadOnlyField("InteractiveObjects", &T::InteractiveObjects),
        valueReadOnlyField("Background1", &T::Background1),
        valueReadOnlyField("Background2", &T::Background2),
        valueReadOnlyField("StaticPlatforms", &T::StaticPlatforms),
        field("PlatNum", &T::PlatNum),
        field("BackNum", &T::BackNum),
        field("BackNum2", &T::BackNum2),
        field("CameraNum", &T::CameraNum),
        field("TeleportNum", &T::TeleportNum),
        field("LockNum", &T::LockNum),
        valueField("CameraActive", &T::CameraActive),
        valueField("TeleportActive", &T::TeleportActive),
        valueField("LockActive", &T::LockActive),
    });
    // A reference to the static table is returned, and it stays valid for the rest of the program.
    return table;
}

} // namespace game
