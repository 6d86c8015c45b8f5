#pragma once
// The player character on the 25-pixel grid: its state name ("Idle", "Moving",
// "Jumping", "Dying", "Dead"), its animated sprite sheet, its hit boxes and the
// request flags that the controller writes and the level consumes.
//
// The model decides nothing about input: MainCharacterController sets its
// acceleration, facing, jump counters and requests (the controller's per-step
// poll runs inside update(), through the "update" event the motion step sends);
// the level collides it, kills it (Dead), swaps its era (updatePresent) and, on
// mirror levels, copies it into a second model (setMirror).
//
// Two-phase start: make models with create(), which runs LoadSprite() once the
// whole object exists (a constructor runs only TileModel's empty hook). A model
// made by its constructor alone has no sprite until LoadSprite() is called;
// until then, and after Delete(), update() and updatePresent() draw nothing.
//
// Units: pixels and steps. Ownership: the level holds the model (shared) and
// adds it to its scene; the controller, view and HUD share it.

#include <memory>
#include <string>
#include <vector>

#include "game/play/ActorState.hpp"
#include "game/tiles/TileModel.hpp"

namespace game {

class MainCharacterModel : public TileModel {
    EF_CLASS(MainCharacterModel, "game.play.MainCharacterModel")
    // Places the model at (mapColumn * size, mapRow * size); no sprite yet.
    explicit MainCharacterModel(int size = 25, int mapColumn = 0, int mapRow = 0, int tileSheetColumn = 0,
                                int tileSheetRow = 0, int width = 50, int height = 50);

    // A started model: constructed, then LoadSprite().
    static std::shared_ptr<MainCharacterModel> create(int size = 25, int mapColumn = 0, int mapRow = 0,
                                                      int tileSheetColumn = 0, int tileSheetRow = 0, int width = 50,
                                                      int height = 50);

    // Sprite cells: the past pose is the present pose + 4.
    static constexpr int PastCellOffset = 4;
    // Steps of the held-jump boost a jump grants (ceil(5 / SpeedAdj)).
    static constexpr int HeldJumpSteps = 8;
    // Updates after Dead() until "Dying" turns "Dead" (reached in the 12th).
    static constexpr int DyingFrames = 10;

    // Empty until the first update.
    std::string State;
    // Updates since State last changed.
    int FramesPerState = 0;
    // Drop-through counter: set to 1 by the controller, counted down by the level;
    // while above 0 the player falls through one-way platforms.
    int GoThroughUp = 0;
    // The interact control is down (read by the level's interaction check).
    bool InteractPressed = false;
    // The jump control is held (drives the held-jump boost).
    bool UpPressed = false;
    // Updates of held-jump boost left.
    int IncreaseJump = 0;
    // The era drawn: true present, false past.
    bool Present = true;

    void update() override;
    // Drawing position extrapolated by t steps; gravity counts only while jumping.
    void Interlop(double t) override;
    std::vector<SquareModel> RightSideHitBox() const override;
    std::vector<SquareModel> LeftSideHitBox() const override;
    // (x + 12, y + 8), 25 by 41.
    SquareModel GetHitBox() const override;
    // One circle of radius 12.5 at (x + 24.5, y + 24.5).
    std::vector<CircleModel> getCircleHitBox() const override;
    // (x + 24.5, y + 20.5): half the box width is added to both coordinates.
    platform::Point getCenter() const override;
    // Makes MapImage over "assets/Characters.png" (50 by 50 cells) with the six
    // animations and plays "IdlePresent"; MapImage becomes the graphic.
    void LoadSprite() override;

    // State from motion, unless dying or dead.
    virtual void updateState();
    // Starts dying ("Dying", FramesPerState 0); the running animation continues.
    virtual void Dead();
    // True while "Dying" or "Dead".
    virtual bool IsDead() const;
    // Makes this model the horizontal mirror image of `other` in the other era.
    virtual void setMirror(const MainCharacterModel& other);
    // "Present" or "Past".
    virtual std::string GetTime() const;
    // Sets the era and restarts the animation of State in it.
    virtual void updatePresent(bool present);
    // Drops the graphic and MapImage (the level's unload).
    virtual void Delete();

    // The animation of State in the era ("Idle" before the first update).
    std::string animationName() const;

    const engine::PropertyTable& propertyTable() const override;
};

} // namespace game
