#pragma once
// The level object: the base of the forty level classes. A display sprite (not a
// scene) that owns two scenes: `Area`, which holds every entity of the level while it
// is played, and `EmptyScene`, a black screen shown while the level is torn down.
//
// Life cycle. Made by BaseLevel::create<T>(): the constructors set plain defaults, then
// the second phase runs the LevelData hook (the level class's own version) and makes
// the two popup signs and the three HUD icons, which every later Load reuses. Each
// attempt: Load(index) builds the map, the player and the HUD and wires the level to
// the stage, the pause menu, the controller screen and the controller input; the main
// game class then calls update() once per engine step. An ending sets State "Done"
// through UnLoad (the engine shows EmptyScene from the next step), the next step runs
// FinializeUnload ("Done1"), and the step that finds Area empty dispatches EndEvent on
// the level ("Done2"). The same object may then be loaded again (a restart).
//
// Ownership. The level owns its scenes, its actors and every tile list; an entity
// added to Area is shared with that scene from the moment the scene applies the
// addition. The signs, the icons and CollisionController live as long as the level;
// everything Load makes is released by FinializeUnload and the next step's emptying of
// Area. The shared instances of Constants (pause menu, controller screen, controller
// input, sound player) are only listened to and driven; any of them may be null (the
// level then skips what needs it), so a level runs without the menus in tests.
//
// Events dispatched on the level for the main game class (names in LevelEvents):
// "SoundToggle" and "VolumeToggle" at once; "NextLevel", "LevelRestart", "Menu" and
// "Level" (a LevelSelectButtonEvent) as EndEvent when the teardown has finished.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/play/LevelEvents.hpp"
#include "game/play/LevelState.hpp"
#include "game/foundation/HeldKeys.hpp"
#include "game/tiles/TileCollisionController.hpp"
#include "platform/Event.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/Point.hpp"
#include "platform/Sprite.hpp"

namespace engine {
class Scene;
namespace graphics {
class Image;
}
} // namespace engine

namespace game {

class BackgroundCollab;
class BaseTile;
class CameraTile;
class CustomEntity;
class DataLoadedFromTiles;
class DefaultSign;
class DoorTile;
struct EnemyContainer;
class EnemyModel;
class HackTime;
class HUDView;
class LockPick;
class MainCharacterController;
class MainCharacterModel;
class MainCharacterView;
class MovingPlatform;
class PauseButton;
class PlatformTile;
class SoundButton;
class TileModel;
class TypingText;
class VolumeButton;

class BaseLevel : public platform::Sprite, public engine::Object {
    EF_CLASS(BaseLevel, "game.play.BaseLevel")
    // Plain defaults only; no hook runs here (see create).
    BaseLevel();
    ~BaseLevel() override;
    BaseLevel(const BaseLevel&) = delete;
    BaseLevel& operator=(const BaseLevel&) = delete;

    // Makes a T (a level class whose constructor only sets plain defaults) and runs
    // the construction steps that call hooks, so T's own versions run.
    template <class T> static std::shared_ptr<T> create() {
        static_assert(std::is_base_of_v<BaseLevel, T>);
        auto level = std::make_shared<T>();
        static_cast<BaseLevel&>(*level).construct();
        return level;
    }

    // ==== Level configuration (defaults, then the LevelData hook) =================

    // The level's map; the base LevelData loads "assets/test2.tmx".
    std::shared_ptr<DataLoadedFromTiles> LevelTiles;
    // The player's start cell (x column, y row).
    platform::Point StartPnt{0, 15};
    bool EnableEpochflip = true;
    bool StartInPresent = true;
    // A won level first fades the player out ("Winning").
    bool FadeOut = false;
    // The level has a second, mirrored player model.
    bool Mirror = false;
    // Background and platform cells start in the era of the sheet they come from.
    bool AllowBothTiles = false;

    // ==== Play state ================================================================

    // One of LevelState: "Play", "Win", "Winning", "Lose", "Done", "Done1", "Done2";
    // empty before Load.
    std::string State;
    bool Present = true;
    bool Loaded = false;
    bool isPaused = false;
    // Playing steps of the current attempt.
    int CurrentFrame = 0;
    // The level index given to Load.
    int Level = 0;
    // Dispatched on the level once the teardown has finished; null until an ending.
    std::shared_ptr<platform::Event> EndEvent;
    // Keys held down; see isKeyDown. The main game class hands in the keys already
    // held before Load, so that they act from the first step of the level.
    HeldKeys mKeyDown;
    // The music switch as the main game class last told it.
    bool Volume = false;

    // ==== Scenes, actors and services ============================================

    std::shared_ptr<engine::Scene> Area;
    std::shared_ptr<engine::Scene> EmptyScene;
    std::shared_ptr<MainCharacterModel> PlayerModel;
    std::shared_ptr<MainCharacterController> PlayerController;
    std::shared_ptr<MainCharacterView> PlayerView;
    // A display child of the level while an attempt runs.
    std::shared_ptr<HUDView> PlayerHud;
    // Only on Mirror levels; null otherwise.
    std::shared_ptr<MainCharacterModel> MirrorModel;
    TileCollisionController CollisionController;
    // Made anew by every Load.
    std::shared_ptr<LockPick> Lock;
    // Made anew by every Load and by FinializeUnload.
    std::shared_ptr<HackTime> Hack;
    // Made once by construction.
    std::shared_ptr<DefaultSign> Teleport;
    std::shared_ptr<DefaultSign> Camera;
    // The music, sound and pause icons stand side by side from (HudIconsLeft, 0) to
    // the right edge, HudIconsHeight pixels high, in both eras.
    static constexpr double HudIconsLeft = 700;
    static constexpr double HudIconsHeight = 25;
    std::shared_ptr<VolumeButton> VolBut;
    std::shared_ptr<SoundButton> SoundBut;
    std::shared_ptr<PauseButton> PauseBut;
    // Story and help texts, filled by the AddText hook; each stands in Area only in the
    // eras its PresentEnabled / PastEnabled allow.
    std::vector<std::shared_ptr<TypingText>> AddedText;

    // ==== Map and object collections (map building; emptied by FinializeUnload) ====

    using Grid = std::vector<std::vector<std::int32_t>>;
    // [row][column]: -1 empty, 1 solid, 2 one-way ("UpOnly"), 3 see-through.
    Grid PlatformMap;
    Grid CharacterMap;
    // [row][column]: the platform and lock tiles standing in each cell.
    std::vector<std::vector<std::vector<std::shared_ptr<PlatformTile>>>> PlatformMapTiles;
    int MAP_COLUMNS = 0;
    int MAP_ROWS = 0;
    int MAX_TILE_SIZE = 25; // pixels per grid cell
    // Play-field bounds in pixels.
    double MinX = 0;
    double MaxX = 800;
    double MinY = 0;
    double MaxY = 600;
    std::vector<std::shared_ptr<PlatformTile>> PlatformTiles;
    std::vector<std::shared_ptr<BaseTile>> BackgroundTiles;
    std::vector<std::shared_ptr<PlatformTile>> MiscTiles;
    std::vector<std::shared_ptr<DoorTile>> Doors;
    std::vector<std::shared_ptr<CameraTile>> Cameras;
    std::vector<std::shared_ptr<MovingPlatform>> MovingPlatforms;
    // Cells (x column, y row) whose platforms move; made by InitMovingPlat.
    std::vector<platform::Point> MovingPlatLoc;
    std::vector<std::shared_ptr<EnemyContainer>> Enemies;
    // Objects whose interaction callbacks update runs, in build order.
    std::vector<std::shared_ptr<TileModel>> InteractiveObjects;
    std::shared_ptr<BackgroundCollab> Background1;
    std::shared_ptr<BackgroundCollab> Background2;
    std::shared_ptr<BackgroundCollab> StaticPlatforms;
    int PlatNum = 0;
    int BackNum = 0;
    int BackNum2 = 0;
    // Next index handed to a hack terminal, a teleport door and a lock.
    int CameraNum = 0;
    int TeleportNum = 0;
    int LockNum = 0;
    // By InteractNumber: 1 while that object shows its popup. Writes grow the list.
    std::vector<int> CameraActive;
    std::vector<int> TeleportActive;
    std::vector<int> LockActive;

    // Whether key `code` is held (false for codes never seen).
    bool isKeyDown(int code) const;
    // Whether the controller configuration screen is open over the pause menu.
    bool controllerScreenOpen() const;
    // Whether key R or the pad's Select may end the attempt now: a loaded level in a
    // playing state ("Play", "Win", "Winning", "Lose") without the controller screen
    // open. An ending already on its way (a win being saved and shown as the next
    // level) is never replaced, and the screen's edits are left only by its Save or
    // Cancel (there Select is a button to bind like any other).
    bool mayRestart() const;

    // ==== Virtual operations ======================================================

    // Stops the attempt: entities of the current scene inactive, EmptyScene requested,
    // State "Done".
    virtual void UnLoad();
    // Releases everything the attempt held (the step after UnLoad).
    virtual void FinializeUnload();
    // Toggles the pause.
    virtual void PressPause();
    // Controller "JoyStick" events: "Start" pauses, "Select" restarts (presses only).
    virtual void onJoyStick(platform::Event& event);
    // Clamps a grid object into the play field; true when any side was clamped.
    virtual bool setBoundaries(TileModel& object);
    virtual void AddText();
    virtual void SpecialLogic();
    // Builds and starts an attempt of level `level`.
    virtual void Load(int level);
    virtual void InitMovingPlat();
    virtual void OnMouseHover(platform::Event& event);
    virtual void OnMouseUp(platform::Event& event);
    virtual void OnMouseDown(platform::Event& event);
    // Swaps the era, whatever stands where the player is (swapEra is play's swap).
    virtual void ToggleTime();
    // Whether a swap now leaves the player free: where he stands (the place the last
    // step or a teleport put him) is clear of every solid of the other era, its solid
    // moving platforms included. One-way platforms, which he may pass from below,
    // never count; touching is not overlapping.
    bool canSwapEra();
    // Every swap of play goes through here (the swap control, era switches, a level's
    // own swaps): ToggleTime when canSwapEra, else nothing at all, so nothing ever
    // carries him through a wall. True when the era swapped.
    bool swapEra();
    // Resolves a collision with a solid box: "top" (stands on it), "right", "left",
    // "bottom" (the face of the box touched) or "".
    virtual std::string GetHitSide(TileModel& object, const SquareModel& box);
    // "top" when the object's bottom strip (swept from LastHitBox when useLast) meets
    // the one-way box, else "".
    virtual std::string GetHitSideUp(TileModel& object, const SquareModel& box, bool useLast);
    virtual void SetObjectNextToBox(TileModel& object, const std::string& side, const SquareModel& box);
    virtual void OnEnter() {}
    // Runs one object's interaction callbacks for this step.
    virtual void checkInteract(TileModel& object);
    // One engine step; the argument is unused by the base.
    virtual void update(bool flag = false);
    virtual void UpdateSound(bool on);
    virtual void UpdateVolume(bool on);
    virtual bool checkLoss();
    virtual bool checkWin();
    virtual void onPauseRestart(platform::Event& event);
    virtual void onMenu(platform::Event& event);
    virtual void onLevelSelect(platform::Event& event);
    virtual void onJoyStickMenu(platform::Event& event);
    virtual void onPauseResume(platform::Event& event);
    virtual void onPauseSoundToggle(platform::Event& event);
    virtual void onPauseVolumeToggle(platform::Event& event);
    virtual void OnKeyDown(platform::Event& event);
    virtual void onCancel(platform::Event& event);
    virtual void onSave(platform::Event& event);
    // Gives the popups and texts the glyph of the bound controller button.
    virtual void updateHelpButtons();
    virtual void RemoveJoyStickMenu();
    virtual void AddJoyStickMenu();
    virtual void OnKeyUp(platform::Event& event);
    // Level hooks called by map building, once per object with its own cell.
    virtual void SetTeleportLocation(const std::shared_ptr<DoorTile>& door, int column, int row);
    virtual void SetRedKey(const std::shared_ptr<PlatformTile>& key, int column, int row);
    virtual void SetCameraLocation(const std::shared_ptr<PlatformTile>& terminal, int column, int row);
    virtual void SetMovPath(const std::shared_ptr<MovingPlatform>& platform, int column, int row);
    virtual void SetPickLocation(const std::shared_ptr<PlatformTile>& tile, int column, int row);
    virtual bool ContainsMovingPlatform(int column, int row) const;
    // Builds the object, if any, for one cell of a platform layer. `gid` is the raw
    // cell value (flip bits included); `present`, `past` the era flags of the layer.
    virtual void GetPlatformTiles(std::int32_t gid, const DataLoadedFromTiles& tiles, bool present, bool past,
                                  int column, int row);
    // Opens a picked lock: door cells passable, door tiles made (not shown).
    virtual void LockComplete(PlatformTile& tile, const std::vector<platform::Point>& cells);
    virtual void onSoundDown(platform::Event& event);
    virtual void onVolDown(platform::Event& event);
    virtual void onPause(platform::Event& event);
    // Makes `tile` a lock opening `cells` (x column, y row, top to bottom).
    virtual void SetPicking(const std::shared_ptr<PlatformTile>& tile, std::vector<platform::Point> cells);
    virtual void SecurityGuardText(const std::shared_ptr<EnemyModel>& guard, int column, int row);
    // Builds the whole play field from the map. Throws tmx::TiledError for a map
    // without one of the five layers or with cells outside the sheets it has.
    virtual void GeneratePlatformFromXml(const DataLoadedFromTiles& tiles, const std::string& layerId = "1");
    // Chooses the map, the start cell and the flags; the base loads "assets/test2.tmx".
    virtual void LevelData();

    const engine::PropertyTable& propertyTable() const override;

protected:
    // Second construction phase (create): LevelData and the check of its map
    // (RequireLevelMap), then the signs and icons.
    void construct();
    // `body` as one of `tile`'s interaction callbacks: it does nothing once this level
    // or the tile is gone (a tile, or a callback read by name, kept past the level).
    std::function<void()> tileCallback(const engine::Object& tile, std::function<void()> body) const;

private:
    struct Listener {
        platform::EventDispatcher* source;
        // Whether the source still exists (a shared instance may go first).
        std::shared_ptr<const bool> alive;
        std::string type;
        platform::ListenerId id;
    };
    // Every registration Load makes on shared objects, removed by FinializeUnload.
    std::vector<Listener> _listeners;
    // Where the player was last put: his hit box after this step's collision, or
    // after a teleport; the place a swap is judged at. (In the next step, before
    // collision, his box has already moved on by that step's speed.) Empty until the
    // first step of an attempt.
    std::optional<SquareModel> _settledHitBox;
    // The black screen of every EmptyScene, made once (a full-stage picture registers
    // a texture atlas in the batched render mode; released with the level).
    std::shared_ptr<engine::graphics::Image> _blackScreen;

    // A cell of the characters sheet: a guard or the player's start. False when the
    // map has no characters sheet or the cell is not in it.
    bool buildCharacter(std::int32_t gid, const DataLoadedFromTiles& tiles, int column, int row, bool start);
    void listen(platform::EventDispatcher* source, const std::string& type,
                void (BaseLevel::*handler)(platform::Event&));
    void removeListeners();
    // The callbacks of each interactive kind (BaseLevelInteractions.cpp).
    void attachExitDoor(DoorTile& door);
    // The passive pair of teleport doors and terminals: the popup `sign` shows while
    // the player is at the object in the present; `active` is the kind's activity list.
    void attachPopup(BaseTile& object, std::vector<int>& active, DefaultSign& sign);
    void attachTeleport(DoorTile& door);
    void attachTerminal(PlatformTile& terminal);
    void attachKey(PlatformTile& key, bool startPresent);
    void attachEraSwitch(PlatformTile& eraSwitch);
    // Collision of the player with one cell range of PlatformMapTiles; true when a
    // one-way tile was met while dropping through.
    bool collidePlayerWithGrid();
    bool collideMovingPlatforms();
    void collideGuards();
    void checkCameras();
    // The one-way rule of the player against one box; true when he is still inside a
    // one-way platform while dropping through. `side` receives the side found.
    bool oneWayContact(const SquareModel& box, std::string& side);
    // Whether TileCollisionController sees the boxes overlap.
    bool overlaps(const SquareModel& a, const SquareModel& b) const;
    // UnLoad, State "Done" and EndEvent of the type.
    void endAttempt(const char* event);
    // A key event standing for a controller button: presses or releases the bound
    // actions on the pad of Player1.
    void pressPadButton(int code, bool down);
    void setPopupEntry(std::vector<int>& list, int index, int value);
    static bool anyActive(const std::vector<int>& list);
};

} // namespace game
