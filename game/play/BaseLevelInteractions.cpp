// Interactions: the callbacks of exit doors, keys, era switches, teleport doors, hack
// terminals and locks, and the lock machinery.
//
// A callback is stored on its own object and captures that object by plain pointer
// (the object outlives its callbacks) and the level by `this` (the level outlives the
// objects of its scene).

#include "game/play/BaseLevel.hpp"

#include <cmath>

#include "engine/Scene.hpp"
#include "game/foundation/Constants.hpp"
#include "game/play/DefaultSign.hpp"
#include "game/play/HackTime.hpp"
#include "game/play/LineOfViewModel.hpp"
#include "game/play/LockPick.hpp"
#include "game/play/MainCharacterModel.hpp"
#include "game/tiles/CameraTile.hpp"
#include "game/tiles/DoorTile.hpp"
#include "game/tiles/PlatformTile.hpp"

namespace game {

namespace {

constexpr int HackSteps = 700;

// A null pointer counts as not in the scene, so callers can pass door slots that LockComplete has
// not filled yet.
bool inScene(const std::shared_ptr<PlatformTile>& t) { return t && t->InArea; }

} // namespace

// Runs the object's callbacks once for each interact circle. With two circles where only one
// touches the player, both InteractPassive and InteractPassiveFinished run in the same call.
void BaseLevel::checkInteract(TileModel& object) {
    // Present chooses which era flag applies. In the present an object whose PresentEnabled is
    // false is skipped, and in the past one whose PastEnabled is false.
    if (Present ? !object.PresentEnabled : !object.PastEnabled) return;
    const SquareModel player = PlayerModel->GetHitBox();
    for (const CircleModel& circle : object.GetIneractCircleHitBox()) {
        const bool touching = CollisionController.checkCollisionCircleSquare(circle, player);
        if (object.InteractPassive) {
            if (touching) object.InteractPassive();
            else if (object.InteractPassiveFinished) object.InteractPassiveFinished();
        }
        if (object.InteractActive) {
            // Touching without the key pressed also runs InteractActiveFinished, the same as not
            // touching at all.
            if (PlayerModel->InteractPressed && touching) object.InteractActive();
            else if (object.InteractActiveFinished) object.InteractActiveFinished();
        }
    }
}

// Grows the list with zeros as needed, and ignores negative indices. Example: {1} with index 3 and
// value 1 becomes {1,0,0,1}.
void BaseLevel::setPopupEntry(std::vector<int>& list, int index, int value) {
    if (index < 0) return;
    if (static_cast<std::size_t>(index) >= list.size()) list.resize(static_cast<std::size_t>(index) + 1, 0);
    list[static_cast<std::size_t>(index)] = value;
}

// Only an entry equal to 1 counts as active, so the zeros added by setPopupEntry never keep a sign
// up.
bool BaseLevel::anyActive(const std::vector<int>& list) {
    for (int v : list)
        if (v == 1) return true;
    return false;
}

// Both lifetime handles are taken by value, so the wrapper holds neither the level nor the tile.
// The body runs only while neither handle has expired.
std::function<void()> BaseLevel::tileCallback(const engine::Object& tile, std::function<void()> body) const {
    return [level = lifetime(), tile = tile.lifetime(), body = std::move(body)] {
        if (!level.expired() && !tile.expired()) body();
    };
}

// The passive callback turns a win into LevelState::Win only when the door is open, the level is
// in the present and the player's hit box meets one of the door's win circles.
void BaseLevel::attachExitDoor(DoorTile& door) {
    door.InteractPassive = tileCallback(door, [this, d = &door] {
        // It opens in either era in which it stands; only the present's wins.
        if (d->DoorType == DoorTile::BLUE) d->OpenDoor();
        // The Winning check keeps a level that is already winning from being set back to Win.
        if (!d->IsOpen || !Present || State == LevelState::Winning) return;
        const SquareModel player = PlayerModel->GetHitBox();
        for (const CircleModel& centre : d->GetWinCircleHitBox())
            if (CollisionController.checkCollisionCircleSquare(centre, player)) {
                State = LevelState::Win;
                return;
            }
    });
    // Leaving the interact range closes the door again, whatever its type.
    door.InteractPassiveFinished = tileCallback(door, [d = &door] { d->CloseDoor(); });
}

// The pickup happens on touch. InfoPoint holds a map cell, and a door matches it when its pixel
// position divided by MAX_TILE_SIZE truncates to that cell. Example: a door at x = 6.5 ×
// MAX_TILE_SIZE is in column 6.
void BaseLevel::attachKey(PlatformTile& key, bool startPresent) {
    key.InteractPassive = tileCallback(key, [this, k = &key, startPresent] {
        if (k->InfoPoint) {
            for (const auto& door : Doors)
                if (static_cast<int>(door->get_xPos() / MAX_TILE_SIZE) == static_cast<int>(k->InfoPoint->x) &&
                    static_cast<int>(door->get_yPos() / MAX_TILE_SIZE) == static_cast<int>(k->InfoPoint->y)) {
                    // Only the first matching door is turned blue, because of the break.
                    door->setDoor(DoorTile::BLUE, startPresent);
                    break;
                }
        }
        // The key leaves both the scene and MiscTiles in the same step, so it cannot be picked up
        // twice.
        Area->remove(k);
        std::erase_if(MiscTiles, [k](const auto& t) { return t.get() == k; });
    });
}

void BaseLevel::attachEraSwitch(PlatformTile& eraSwitch) {
    eraSwitch.InteractPassive = tileCallback(eraSwitch, [this, s = &eraSwitch] {
        // Refused where he stands: the switch stays and tries again while he touches it.
        if (!swapEra()) return;
        Area->remove(s);
        std::erase_if(MiscTiles, [s](const auto& t) { return t.get() == s; });
    });
}

// All objects of one type share one sign. The active list, indexed by InteractNumber, records
// which of them currently show it, and the sign is cleared only when no entry is 1.
void BaseLevel::attachPopup(BaseTile& object, std::vector<int>& active, DefaultSign& sign) {
    object.InteractPassive = tileCallback(object, [this, o = &object, &active, &sign] {
        if (Present) {
            setPopupEntry(active, o->InteractNumber, 1);
            // The sign is drawn 40 pixels left of and 30 pixels above the object's position.
            sign.set_x(o->get_xPos() - 40);
            sign.set_y(o->get_yPos() - 30);
            sign.Draw();
        } else {
            setPopupEntry(active, o->InteractNumber, 0);
            if (!anyActive(active)) sign.Clear();
        }
    });
    object.InteractPassiveFinished = tileCallback(object, [this, o = &object, &active, &sign] {
        setPopupEntry(active, o->InteractNumber, 0);
        if (!anyActive(active)) sign.Clear();
    });
}

void BaseLevel::attachTeleport(DoorTile& door) {
    // Teleport doors are numbered by TeleportNum in GetPlatformTiles, so InteractNumber indexes
    // TeleportActive.
    attachPopup(door, TeleportActive, *Teleport);
    door.InteractActive = tileCallback(door, [this, d = &door] {
        // A door no hook gave a destination leads nowhere.
        if (!Present || !d->TeleportLocation) return;
        // Clearing the flag makes later circles and objects in the same checkInteract pass see the
        // key as released, so one press moves the player once.
        PlayerModel->InteractPressed = false;
        PlayerModel->set_setX(d->TeleportLocation->x);
        PlayerModel->set_setY(d->TeleportLocation->y);
        // No fall from the door he left: a one-way platform at his body's height
        // at the destination must not catch him as if he had dropped onto it.
        PlayerModel->LastHitBox.reset();
        // A swap is judged from here on, in this step and the next.
        _settledHitBox = PlayerModel->GetHitBox();
    });
}

void BaseLevel::attachTerminal(PlatformTile& terminal) {
    attachPopup(terminal, CameraActive, *Camera);
    // Works only in the present. The hack bar appears 40 pixels above the terminal.
    terminal.InteractActive = tileCallback(terminal, [this, t = &terminal] {
        if (!Present) return;
        PlayerModel->InteractPressed = false;
        Hack->set_x(t->get_xPos());
        Hack->set_y(t->get_yPos() - 40);
        Hack->Start();
        // HackSteps is passed as both the current and the total amount of the bar.
        Hack->Draw(HackSteps, HackSteps);
        for (const auto& camera : Cameras)
            if (camera->LOV) {
                camera->LOV->set_LOVDisabled(HackSteps);
                // Recalc is set so that each camera's line of view is worked out again with the
                // disabled value.
                camera->LOV->Recalc = true;
            }
    });
}

// Only the cell at column 6, row 19 becomes a lock. Its door takes column 6, rows 18 to 20, and
// locks are numbered in build order by LockNum.
void BaseLevel::SetPickLocation(const std::shared_ptr<PlatformTile>& tile, int column, int row) {
    if (column != 6 || row != 19) return;
    tile->InteractNumber = LockNum;
    LockNum += 1;
    tile->InteractSize = 12.5;
    SetPicking(tile, {platform::Point(6, 18), platform::Point(6, 19), platform::Point(6, 20)});
}

// A lock is picked in the past by holding interact. Once PercentComplete reaches TotalComplete,
// the door tiles created by LockComplete appear or disappear with the player's distance.
void BaseLevel::SetPicking(const std::shared_ptr<PlatformTile>& tile, std::vector<platform::Point> cells) {
    // The tile is added to InteractiveObjects only once, even when this is called again for it.
    if (std::find(InteractiveObjects.begin(), InteractiveObjects.end(), tile) == InteractiveObjects.end())
        InteractiveObjects.push_back(tile);
    tile->InteractSize = 25;
    PlatformTile* lock = tile.get();
    auto placeBar = [this, lock] {
        // The progress bar sits 63 pixels left of and 50 pixels above the lock.
        Lock->set_x(lock->get_xPos() - 63);
        Lock->set_y(lock->get_yPos() - 50);
    };
    tile->InteractPassive = tileCallback(*tile, [this, lock, placeBar] {
        // While picking is unfinished, the present only clears the bar, and the past shows
        // progress and marks this lock's entry.
        if (lock->PercentComplete < lock->TotalComplete) {
            if (Present) {
                Lock->Clear();
            } else {
                placeBar();
                setPopupEntry(LockActive, lock->InteractNumber, 1);
                Lock->Draw(lock->PercentComplete, lock->TotalComplete);
            }
            return;
        }
        Lock->Clear();
        // After completion the interact radius grows to 75, so the distance steps below have room
        // to act.
        lock->InteractSize = 75;
        // The doors stay null until LockComplete runs, so a finished lock without doors stops
        // here.
        if (!lock->Door1 || !lock->Door2 || !lock->Door3) return;
        // The open door loses its tiles from the bottom up as the player comes near.
        const auto circles = lock->GetIneractCircleHitBox();
        const platform::Point centre = PlayerModel->getCenter();
        const double cx = circles.empty() ? lock->getCenter().x : circles.front().xPos;
        const double cy = circles.empty() ? lock->getCenter().y : circles.front().yPos;
        const double d = std::hypot(centre.x - cx, centre.y - cy);
        // Worked example: at d = 60, shown is 1, so Door1 is put in the scene and Door2 and Door3
        // are taken out. Below 55 all three are hidden, and from 95 upward all three are shown.
        const int shown = d < 55 ? 0 : d < 75 ? 1 : d < 95 ? 2 : 3;
        const std::shared_ptr<PlatformTile> doors[] = {lock->Door1, lock->Door2, lock->Door3};
        for (int i = 0; i < 3; ++i) {
            if (i < shown && !inScene(doors[i])) Area->add(doors[i]);
            else if (i >= shown && inScene(doors[i])) Area->remove(doors[i].get());
        }
    });
    // Each call in the past draws the bar and then adds 1. With TotalComplete 100, the 100 calls
    // take PercentComplete from 0 to 100, and the next call completes the lock.
    tile->InteractActive = tileCallback(*tile, [this, lock, placeBar, cells = std::move(cells)] {
        if (Present) {
            Lock->Clear();
            return;
        }
        placeBar();
        if (lock->PercentComplete >= lock->TotalComplete) {
            Lock->Clear();
            // Finished makes LockComplete run once, even though the key may still be held.
            if (!lock->Finished) {
                lock->Finished = true;
                LockComplete(*lock, cells);
            }
        } else {
            Lock->Draw(lock->PercentComplete, lock->TotalComplete);
            lock->PercentComplete += 1;
        }
    });
    tile->InteractPassiveFinished = tileCallback(*tile, [this, lock] {
        // On leaving the range, a finished lock puts every existing door tile back into the scene,
        // so the door stands whole again.
        if (lock->PercentComplete >= lock->TotalComplete)
            for (const auto& door : {lock->Door1, lock->Door2, lock->Door3})
                if (door && !door->InArea) Area->add(door);
        setPopupEntry(LockActive, lock->InteractNumber, 0);
        if (!anyActive(LockActive)) Lock->Clear();
    });
}

// Creates three platform tiles with sheet frame (9, 3), enabled in both eras. Each of the first
// three cells takes one of them, and every listed cell is emptied in the grids and in
// PlatformTiles.
void BaseLevel::LockComplete(PlatformTile& tile, const std::vector<platform::Point>& cells) {
    TileInfo frame;
    frame.Col = 9;
    frame.Row = 3;
    std::shared_ptr<PlatformTile>* doors[] = {&tile.Door1, &tile.Door2, &tile.Door3};
    for (auto* door : doors) {
        *door = Constants::AddPlat();
        (*door)->setFrame(frame, Present);
        (*door)->PresentEnabled = (*door)->PastEnabled = true;
        (*door)->UpdatePresent(Present);
        (*door)->set_layer(Constants::ForegroundLayer);
    }
    // Keeps the lock tile alive while its cells are emptied.
    std::shared_ptr<PlatformTile> self;
    // The lock tile is found in the list because its cell is among the emptied cells for the (6,
    // 19) lock.
    for (const auto& t : PlatformTiles)
        if (t.get() == &tile) self = t;
    // Cells after the third get no door tile; they are only emptied.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int column = static_cast<int>(cells[i].x);
        const int row = static_cast<int>(cells[i].y);
        if (i < 3) {
            (*doors[i])->set_setX(column * MAX_TILE_SIZE);
            (*doors[i])->set_setY(row * MAX_TILE_SIZE);
        }
        // Cells outside the grid skip the grid update, but they are still filtered out of
        // PlatformTiles.
        if (row >= 0 && row < static_cast<int>(PlatformMap.size()) && column >= 0 &&
            column < static_cast<int>(PlatformMap[static_cast<std::size_t>(row)].size())) {
            PlatformMap[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = -1;
            PlatformMapTiles[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].clear();
        }
        // Each tile is matched by its truncated cell, and a tile in the scene is removed from it
        // as well as from the list.
        std::erase_if(PlatformTiles, [&](const std::shared_ptr<PlatformTile>& t) {
            const bool here = static_cast<int>(t->get_xPos() / MAX_TILE_SIZE) == column &&
                              static_cast<int>(t->get_yPos() / MAX_TILE_SIZE) == row;
            if (here) Area->remove(t.get());
            return here;
        });
    }
    // The lock goes back at the end of PlatformTiles. It stays out of the scene, because its own
    // cell was emptied above.
    if (self) PlatformTiles.push_back(self);
}

} // namespace game
