#pragma once
// A level built from tables: the level class hands its win rule and its
// tables of keys, teleport doors, locks, moving platforms and story texts to
// this base at construction, and the hooks read them. A table left empty
// keeps the base level's own version of its hook (and so its cell-bound
// defaults); the win rule defaults to the exit door.
//
// The tables are views of the level class's constant arrays, which live as
// long as the program.

#include "game/levels/LevelLinks.hpp"
#include "game/play/BaseLevel.hpp"

#include <memory>
#include <span>
#include <vector>

namespace game {

enum class WinRule {
    ExitDoor,    // the base level's rule: State "Win"
    RightEdge,   // WinRules::rightEdge
    LeftEdge,    // WinRules::leftEdge
    LeftEdgeLow, // WinRules::leftEdgeLow
    EndingKey,   // WinRules::endingKey
};

struct LevelTables {
    WinRule win = WinRule::ExitDoor;
    std::span<const KeyLink> keys{};
    std::span<const TeleportLink> teleports{};
    std::span<const LockCell> locks{};
    std::span<const PlatformPath> paths{};
    std::span<const StoryText> texts{};
};

class TabledLevel : public BaseLevel {
public:
    explicit TabledLevel(const LevelTables& tables) : _tables(tables) {}

    bool checkWin() override;
    // Makes the story texts (LevelHooks::addTexts) and keeps them in StoryTexts.
    void AddText() override;
    void SetRedKey(const std::shared_ptr<PlatformTile>& key, int column, int row) override;
    void SetTeleportLocation(const std::shared_ptr<DoorTile>& door, int column, int row) override;
    void SetPickLocation(const std::shared_ptr<PlatformTile>& tile, int column, int row) override;
    void InitMovingPlat() override;
    void SetMovPath(const std::shared_ptr<MovingPlatform>& platform, int column, int row) override;

protected:
    // The texts the last AddText made, in table order.
    std::vector<std::shared_ptr<TypingText>> StoryTexts;

private:
    LevelTables _tables;
};

} // namespace game
