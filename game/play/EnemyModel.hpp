#pragma once
// A guard: stands where the map puts it and, when it may chase in the current
// era (Follow), runs at the tracked point once it has a clear line of sight at
// that point's height. Kinds by EnemyType: "" (plain: chases in the past only),
// "FBI" (always), "Robot" (present only; aims once and keeps its speed until a
// wall or the era stops it). The level collides guards with the grid, stops
// them at walls (HitWall) and decides the catch; the guard only aims.
//
// The line of sight reads the level's collision grid, borrowed from the level
// (borrowPlatformMap) and given up when the level is gone (none: nothing blocks);
// only solid cells (code 1) block, and cells outside the grid block nothing.
//
// Two-phase start: make guards with create() (or Constants::AddEnemy()), which
// runs LoadSprite() once the whole object exists. Units: pixels and steps.

#include <memory>
#include <string>
#include <vector>

#include "game/play/ActorState.hpp"
#include "game/tiles/TileModel.hpp"
#include "platform/Point.hpp"

namespace engine::graphics {
class Image;
}

namespace game {

class EnemyModel : public TileModel {
    EF_CLASS(EnemyModel, "game.play.EnemyModel")
    // The values of EnemyType: a plain guard, an FBI agent, a robot.
    static constexpr const char* PLAIN = "";
    static constexpr const char* FBI = "FBI";
    static constexpr const char* ROBOT = "Robot";
    static constexpr const char* BOSS = "Boss";
    // The level's collision grid, [row][column]: -1 empty, 1 solid, 2 one-way, 3 see-through.
    using Grid = std::vector<std::vector<int>>;

    static constexpr int SolidCell = 1;
    // Sight range in pixels (Robot: no upper limit) and height bands.
    static constexpr double MinSight = 10;
    static constexpr double MaxSight = 400;
    static constexpr double Band = 35;
    static constexpr double RobotBand = 50;
    // Speed kept per step when not chasing.
    static constexpr double Damping = 0.702;

    // Places the guard at (mapColumn * size, mapRow * size); no sprite yet.
    explicit EnemyModel(int size = 25, int mapColumn = 0, int mapRow = 0, int tileSheetColumn = 0,
                        int tileSheetRow = 0, int width = 50, int height = 50);

    // A started guard: constructed, then LoadSprite().
    static std::shared_ptr<EnemyModel> create(int size = 25, int mapColumn = 0, int mapRow = 0,
                                              int tileSheetColumn = 0, int tileSheetRow = 0, int width = 50,
                                              int height = 50);

    // Empty until the first update.
    std::string State;
    int FramesPerState = 0;
    // The era the guard draws and follows in.
    bool Present = true;
    // Set by the level when this guard caught the player: no more chasing.
    bool Stop = false;
    // The alert mark, shown above the guard while it chases.
    std::shared_ptr<engine::graphics::Image> Mark;
    // "" (plain), "FBI", "Robot" or "Boss".
    std::string EnemyType;
    // Set by the level when the guard ran into a wall sideways this step.
    bool HitWall = false;
    // Set by the level on every guard when the level is won.
    bool Won = false;
    // A Robot's charge is running (its speed is no longer re-aimed).
    bool IsFollow = false;
    // The point chased; renewed every step through the view and controller.
    platform::Point TrackPoint;
    // Borrows `grid` from `owner` (an object whose lifetime() token expires when the
    // grid goes): read after the owner is gone, the guard has no grid. Without an
    // owner the caller keeps the grid alive for the guard's updates. Null: none.
    void borrowPlatformMap(const Grid* grid, std::weak_ptr<const void> owner);
    void borrowPlatformMap(const Grid* grid);
    // The borrowed grid; null when none was handed in or its owner is gone.
    const Grid* platformMap() const;

    void update() override;
    void Interlop(double t) override;
    // (x + 14, y + 15), 17 by 35; its centre (x + 22.5, y + 32.5) starts sight lines.
    SquareModel GetHitBox() const override;
    // MapImage over "assets/Characters.png" with every kind's animations, then
    // the hidden Mark as a second graphic.
    void LoadSprite() override;
    // The pooled reset: facing right, present, not stopped, won or charging,
    // plain kind, TrackPoint (0, 0), mark hidden.
    void Reset() override;

    virtual void updateState();
    virtual void Dead();
    // Whether this guard may chase now (kind, era, Won).
    virtual bool Follow() const;
    virtual bool IsDead() const;
    // The chase decision, at the start of every update.
    virtual void SetTracking();
    // Whether a solid grid cell lies on the sight line from the centre of the
    // guard's cell to the centre of the point's cell (the same answer either way
    // round and in mirrored rooms); cells outside the grid block nothing.
    virtual bool BlockedView(const platform::Point& point) const;
    virtual std::string GetTime() const;
    // Sets the era and restarts the animation of its kind and state in it.
    virtual void updatePresent(bool present);
    // Drops MapImage and the graphic (the level's unload).
    virtual void Delete();

    // The animation name of kind, state and era ("Idle" before the first update).
    std::string animationName() const;

    const engine::PropertyTable& propertyTable() const override;

private:
    void showMark(bool shown);
    const Grid* _platformMap = nullptr;
    std::weak_ptr<const void> _platformMapOwner;
    bool _platformMapOwned = false;
};

} // namespace game
