#pragma once
// The game's fixed numbers, per-level counters, pooled tile lists and the single
// instances of the game-wide services. Statics only.
//
// The single instances are made once by the main game class at start-up and live for
// the run; they are null before that and no code reads them earlier.

#include "platform/BitmapData.hpp"

#include <memory>
#include <numbers>
#include <vector>

namespace platform {
class DisplayObject;
}

namespace engine {
class Entity;
class Object;
}

namespace game {

class CameraTile;
class ConfigJoyStick;
class DataLoadedFromTiles;
class EnemyModel;
class JoyStickConfig;
class JoyStickController;
class MusicPlayer;
class PauseMenu;
class PlatformTile;
class SaveData;
class SoundPlayer;

class Constants {
public:
    Constants() = delete;

    // Render layers: higher numbers are drawn first (further back).
    static constexpr int CharacterLayer = 100;
    static constexpr int ForegroundLayer = 150;
    static constexpr int BackgroundLayer2 = 199;
    static constexpr int BackgroundLayer1 = 200;
    // Stage size in pixels.
    static constexpr int stageWidth = 800;
    static constexpr int stageHeight = 600;
    // Pixel origin of the level grid.
    static constexpr int xStart = 0;
    static constexpr int yStart = 0;
    // Speed factor of the game's movement values.
    static constexpr double SpeedAdj = 2.0 / 3.0;
    static constexpr double ToRadian = std::numbers::pi / 180.0;

    // Per-level counters (zeroed by ResetTileNum).
    static inline int PlatNum = 0;
    static inline int DoorNum = 0;
    static inline int CameraNum = 0;
    static inline int EnemyNum = 0;

    // Pools kept across plays of a level.
    static inline std::vector<std::shared_ptr<PlatformTile>> PlatformTiles;
    static inline std::vector<std::shared_ptr<CameraTile>> Cameras;
    static inline std::vector<std::shared_ptr<EnemyModel>> Enemies;
    static inline std::vector<std::shared_ptr<engine::Entity>> BackgroundTiles;
    static inline std::vector<std::shared_ptr<engine::Entity>> BackgroundTiles2;

    // Single instances, in the order start-up makes them.
    static inline std::shared_ptr<SoundPlayer> SoundPlay;
    static inline std::shared_ptr<MusicPlayer> Music;
    static inline std::shared_ptr<SaveData> SaveInfo;
    static inline std::shared_ptr<DataLoadedFromTiles> DefaultTiles;
    static inline std::shared_ptr<platform::BitmapData> TileSheet;
    static inline std::shared_ptr<platform::DisplayObject> FPSInfo;
    static inline std::shared_ptr<JoyStickConfig> StickConfig;
    static inline std::shared_ptr<ConfigJoyStick> JoystickMenu;
    static inline std::shared_ptr<JoyStickController> JoyStick;
    static inline std::shared_ptr<platform::BitmapData> PauseBed;
    static inline std::shared_ptr<PauseMenu> Pause;
    // The bindings as they were when the configuration screen opened; null before.
    static inline std::shared_ptr<JoyStickConfig> TempConfig;

    // Zeroes the four per-level counters; lists and instances stay.
    static void ResetTileNum() { PlatNum = DoorNum = CameraNum = EnemyNum = 0; }

    // Factories of the grid objects the level's map building makes. Each call
    // makes a new object with default arguments; none counts or touches the pools.
    // A plain "Normal" platform tile.
    static std::shared_ptr<PlatformTile> AddPlat();
    static std::shared_ptr<CameraTile> AddCamera();
    // A plain guard, started (its sprite loaded).
    static std::shared_ptr<EnemyModel> AddEnemy();
    // Zeroes the counters and resets every pooled platform, camera and guard,
    // in list order (null entries skipped). The level calls it when it unloads.
    static void ResetTiles();

    // The statics above by name, as the members of one object: the fixed values read
    // only, the counters, pools and single instances read and written (FPSInfo, a
    // platform display object, read only).
    static engine::Object& statics();
};

} // namespace game
