// Lint of the map pieces as a player sees them, in each era they exist in:
//   - every interactive object (key, lock, terminal, era switch, exit, red and
//     teleport doors) stands in plain sight in the era where it is used: no
//     other object's picture (a door frame, a decoration, a camera, another
//     object) drawn in front of it over its cells. The objects of a map share
//     one render layer and are drawn in the order they are built (the present
//     layer, the past layer, then the layer of both eras, each row by row), so
//     a piece built later stands in front. A door is read by its middle column
//     (the lintel's light, the leaves and their lock, the portal): a piece in
//     front of one of its posts leaves it a door;
//   - every piece rests on something or hangs from something: the pieces that
//     stand (plant, monitor, gramophone, extinguisher, key, era switch, the 2 by 2
//     screen in the present, the stair piece, the lockers and machines of the
//     background) have a floor under them (a key card may instead hang pinned to
//     a notice board on the wall behind it), cameras hang from a solid cell,
//     wall pipes run from a floor or ceiling to a floor or ceiling, and the 2 by 2
//     piece is whole. Which piece stands, hangs or is fixed to the wall follows its
//     art in tools/assetgen/TileSheetArt.cpp;
//   - no camera's cone runs through a floor, a wall or a roof in the present
//     (the cone is a fixed sector that platforms do not cut);
//   - no moving platform crosses a door frame anywhere on its path (it is drawn
//     in front of the doors). A lift whose full width would cross one may leave
//     out the cells that would, so long as a cell of it beside them stays;
//   - every door, and the open frame of an edge exit, stands on a floor under
//     both posts and its middle in both eras (not over a notch, the edge of a
//     ledge, or a lift's cell);
//   - the puzzle levels shown to shut the player in without the swap still do.
// Maps that still fail are listed per level below, to be redrawn.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/DefaultAssetLibrary.hpp"
#include "game/levels/LevelFactory.hpp"
#include "game/play/BaseLevel.hpp"
#include "game/tiles/DoorTile.hpp"
#include "game/tiles/DataLoadedFromTiles.hpp"
#include "game/tiles/MovingPlatform.hpp"
#include "platform/Assets.hpp"
#include "tests/common/ReadFile.hpp"
#include "tmx/TiledMap.hpp"

namespace {

constexpr int kColumns = 32;
constexpr int kRows = 24;

// What is still wrong with each map, as the lint words it; to be redrawn. Take a
// line off when its map is mended (a listed fault that is gone fails, so that the
// table stays true).
const std::map<int, std::set<std::string>> kKnownFaults = {
        // The level's code names (8,21), under the post, as a cell of the lift in
        // the floor: whatever the map paints there is built as that lift and rises
        // through the post, so the map leaves it empty. Mended only where the
        // level's lift table gives up that cell.
        {28,
         {"teleport door (6,18) stands on nothing under its right post (8,21) in the past",
          "teleport door (6,18) stands on nothing under its right post (8,21) in the present"}},
};

enum class Era { Present, Past };
const char* eraName(Era e) { return e == Era::Present ? "present" : "past"; }

struct Sheet {
    int col = -1, row = -1;  // -1: empty or not a tile sheet cell
    bool is(int c, int r) const { return col == c && row == r; }
    bool in(int c0, int c1, int r0, int r1) const { return col >= c0 && col <= c1 && row >= r0 && row <= r1; }
};

bool isDoor(const Sheet& s) { return s.is(0, 3) || s.is(3, 3) || s.is(0, 6); }
bool isOneWay(const Sheet& s) { return s.in(7, 10, 0, 0) || s.is(6, 1) || s.in(0, 5, 2, 2); }
bool isDecoration(const Sheet& s) {
    return s.is(6, 2) || s.is(13, 2) || s.is(13, 3) || s.is(11, 3) || s.in(14, 15, 3, 4);
}
bool isCamera(const Sheet& s) { return s.is(9, 4) || s.is(9, 5); }
// Cells that build an object without collision, or nothing (door stamps, their art).
bool isPassable(const Sheet& s) {
    if (s.col < 0 || s.is(9, 3)) return s.col < 0;
    return s.in(0, 8, 3, 5) || s.in(0, 2, 6, 8) || s.is(7, 2) || s.is(8, 2) || isCamera(s) || s.is(10, 3) ||
           isDecoration(s);
}

// Doors, key, era switch, lock, terminal, cameras and decorations (the rest of a
// door stamp builds nothing).
bool buildsObject(const Sheet& s) {
    return isDoor(s) || s.is(7, 2) || s.is(8, 2) || s.is(9, 3) || s.is(10, 3) || isCamera(s) || isDecoration(s);
}

std::string cell(int c, int r) { return "(" + std::to_string(c) + "," + std::to_string(r) + ")"; }

// The name of the object a sheet cell builds, for messages.
std::string objectName(const Sheet& s) {
    if (s.is(0, 3)) return "exit door";
    if (s.is(3, 3)) return "red door";
    if (s.is(0, 6)) return "teleport door";
    if (s.is(7, 2)) return "key";
    if (s.is(8, 2)) return "era switch";
    if (s.is(9, 3)) return "lock";
    if (s.is(10, 3)) return "terminal";
    if (isCamera(s)) return "camera";
    if (s.is(6, 2)) return "plant";
    if (s.is(13, 2)) return "monitor";
    if (s.is(13, 3)) return "gramophone";
    if (s.is(11, 3)) return "extinguisher";
    return "2x2 screen";
}

// An object built from a platform layer cell, with the eras it exists in.
struct Object {
    Sheet sheet;
    int c = 0, r = 0, w = 1, h = 1;  // the cells its picture covers
    bool present = false, past = false;
    bool in(Era e) const { return e == Era::Present ? present : past; }
    bool covers(int cc, int rr) const { return cc >= c && cc < c + w && rr >= r && rr < r + h; }
    std::string name() const { return objectName(sheet) + " " + cell(c, r); }
};

// A moving platform cell the level names, with the pixels its coordinate runs
// between along its axis, and whether the map paints it (and on which layer).
struct Lift {
    int c = 0, r = 0;
    bool horizontal = false;
    int lo = 0, hi = 0;
    bool painted = false, pastOnly = false;
    std::string name() const { return "moving platform " + cell(c, r); }
};

class Map {
public:
    explicit Map(int level) {
        const std::string path = "assets/Level" + std::to_string(level) + ".tmx";
        const std::string text = testrig::readFile(path);
        if (text.empty()) throw std::runtime_error(path + " is missing or empty");
        _data = std::make_unique<game::DataLoadedFromTiles>(tmx::TiledMap::fromText(text));
        // Moving platforms leave their cell: nothing rests on them.
        platform::Assets::setDefaultLibraryFactory([] { return std::make_shared<game::DefaultAssetLibrary>(); });
        if ((made = game::createLevel(level - 1))) {
            made->InitMovingPlat();
            for (const auto& p : made->MovingPlatLoc) {
                Lift lift{static_cast<int>(p.x), static_cast<int>(p.y)};
                _moving.insert({lift.c, lift.r});
                auto probe = std::make_shared<game::MovingPlatform>();
                made->SetMovPath(probe, lift.c, lift.r);
                if (!probe->MoveStart || !probe->MoveEnd) continue;  // no path: the map lint says so
                lift.horizontal = probe->GoesOffX;
                const double a = lift.horizontal ? probe->MoveStart->x : probe->MoveStart->y;
                const double b = lift.horizontal ? probe->MoveEnd->x : probe->MoveEnd->y;
                lift.lo = static_cast<int>(std::floor(std::min(a, b)));
                lift.hi = static_cast<int>(std::ceil(std::max(a, b)));
                const bool onPast = at("PlatformsPast", lift.c, lift.r).col >= 0;
                const bool elsewhere = at("Platforms", lift.c, lift.r).col >= 0 ||
                                       at("PlatformsPresent", lift.c, lift.r).col >= 0;
                lift.painted = onPast || elsewhere;
                lift.pastOnly = onPast && !elsewhere;
                lifts.push_back(lift);
            }
        }
        struct LayerEras { const char* name; bool present, past; };
        for (const LayerEras& l : {LayerEras{"PlatformsPresent", true, false}, LayerEras{"PlatformsPast", false, true},
                                   LayerEras{"Platforms", true, true}})
            for (int r = 0; r < kRows; ++r)
                for (int c = 0; c < kColumns; ++c) {
                    const Sheet s = at(l.name, c, r);
                    if (s.col < 0 || _moving.count({c, r})) continue;
                    if (l.present) _present[r][c].push_back(s);
                    if (l.past) _past[r][c].push_back(s);
                    if (!buildsObject(s)) continue;
                    Object o{s, c, r, isDoor(s) ? 3 : 1, isDoor(s) ? 3 : 1, l.present, l.past};
                    if (isDoor(s)) o.present = o.past = true;  // doors stand in both eras always
                    if (s.is(7, 2) || isCamera(s)) o.past = false;
                    objects.push_back(o);
                }
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                for (const char* layer : {"Background", "Background2"}) {
                    const Sheet s = at(layer, c, r);
                    if (s.col >= 0) _background[r][c].push_back(s);
                }
    }

    Sheet at(const std::string& layer, int c, int r) const {
        const std::int32_t gid = (*_data->RequireLayer(layer).tiles)[r][c];
        if (gid == 0) return {};
        for (const char* name : {"Sheet.png", "Sheet2.png"})
            if (const auto* set = _data->GetTileSet(name)) {
                const game::TileInfo info = set->GetColumnRow(gid);
                if (info.Col >= 0) return {info.Col, info.Row};
            }
        return {};
    }

    bool inside(int c, int r) const { return c >= 0 && c < kColumns && r >= 0 && r < kRows; }

    // A cell that blocks the player in the era (lock cells always).
    bool solid(int c, int r, Era e) const {
        if (!inside(c, r)) return false;
        for (const Sheet& s : cellsOf(c, r, e))
            if (!isPassable(s) && !isOneWay(s)) return true;
        return false;
    }
    // Something to stand on at the top of cell (c, r): a solid or one-way cell, or
    // the bottom of the play field.
    bool floorAt(int c, int r, Era e) const {
        if (r >= kRows) return true;
        if (solid(c, r, e)) return true;
        for (const Sheet& s : cellsOf(c, r, e))
            if (isOneWay(s)) return true;
        return false;
    }
    // A cell that blocks sight as well: solid but not see-through (glass, grating).
    bool opaque(int c, int r, Era e) const {
        if (!inside(c, r)) return false;
        for (const Sheet& s : cellsOf(c, r, e))
            if (!isPassable(s) && !isOneWay(s) && !s.is(3, 0) && !s.is(15, 0)) return true;
        return false;
    }
    bool background(int c, int r, bool (*kind)(const Sheet&)) const {
        if (!inside(c, r)) return false;
        for (const Sheet& s : _background[r][c])
            if (kind(s)) return true;
        return false;
    }
    const std::vector<Sheet>& backgroundAt(int c, int r) const { return _background[r][c]; }

    // In build order, which is the order they are drawn in (the last in front).
    std::vector<Object> objects;
    // The moving platform cells the level's code names, in its order.
    std::vector<Lift> lifts;
    // The level class of the map (its start, era and teleport hooks); null when it cannot be made.
    std::shared_ptr<game::BaseLevel> made;

private:
    const std::vector<Sheet>& cellsOf(int c, int r, Era e) const {
        return e == Era::Present ? _present[r][c] : _past[r][c];
    }
    std::unique_ptr<game::DataLoadedFromTiles> _data;
    std::set<std::pair<int, int>> _moving;
    std::vector<Sheet> _present[kRows][kColumns], _past[kRows][kColumns], _background[kRows][kColumns];
};

// The eras in which an interactive object is used; none for the rest.
std::vector<Era> usedIn(const Object& o) {
    const Sheet& s = o.sheet;
    if (s.is(9, 3)) return {Era::Past};  // picked in the past
    if (s.is(8, 2)) {
        std::vector<Era> eras;
        if (o.present) eras.push_back(Era::Present);
        if (o.past) eras.push_back(Era::Past);
        return eras;
    }
    if (isDoor(s) || s.is(7, 2) || s.is(10, 3)) return {Era::Present};
    return {};
}

std::vector<std::string> hiddenObjects(const Map& map) {
    std::vector<std::string> faults;
    const std::vector<Object>& objects = map.objects;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const Object& o = objects[i];
        // The cells that show what the object is: a door's middle column, all of a smaller piece.
        const int c0 = o.w == 3 ? o.c + 1 : o.c, c1 = o.w == 3 ? o.c + 2 : o.c + o.w;
        for (Era e : usedIn(o))
            for (std::size_t j = i + 1; j < objects.size(); ++j) {  // drawn in front of it
                const Object& other = objects[j];
                if (!other.in(e)) continue;
                bool over = false;
                for (int r = o.r; r < o.r + o.h && !over; ++r)
                    for (int c = c0; c < c1 && !over; ++c) over = other.covers(c, r);
                if (over) faults.push_back(o.name() + " under the " + other.name() + " in the " + eraName(e));
            }
    }
    return faults;
}

bool pipe(const Sheet& s) { return s.is(12, 3) || s.is(13, 4) || s.is(15, 6) || s.is(15, 7); }
bool stairs(const Sheet& s) { return s.is(13, 8); }
bool lockersTop(const Sheet& s) { return s.is(14, 5); }
bool lockersBottom(const Sheet& s) { return s.is(15, 5); }
bool machineTop(const Sheet& s) { return s.is(14, 6); }
bool machineBottom(const Sheet& s) { return s.is(14, 7); }
bool noticeBoard(const Sheet& s) { return s.is(12, 4); }
bool anything(const Sheet& s) { return s.col >= 0; }

std::vector<std::string> floatingPieces(const Map& map) {
    std::vector<std::string> faults;
    for (Era e : {Era::Present, Era::Past}) {
        const std::string in = std::string(" in the ") + eraName(e);
        for (const Object& o : map.objects) {
            if (!o.in(e)) continue;
            const Sheet& s = o.sheet;
            const bool stands = s.is(6, 2) || s.is(13, 2) || s.is(13, 3) || s.is(11, 3) || s.is(7, 2) || s.is(8, 2);
            // A key card may hang pinned to a notice board on the wall behind it instead.
            const bool pinned = s.is(7, 2) && map.background(o.c, o.r, noticeBoard);
            if (stands && !pinned && !map.floorAt(o.c, o.r + 1, e))
                faults.push_back(o.name() + " stands on nothing" + in);
            // Rows 0 and 1 over a floor are above the ceiling: no room for the player there.
            else if (stands && o.r <= 1) faults.push_back(o.name() + " stands on the ceiling row" + in);
            if (isCamera(s) && o.r > 0 && !map.solid(o.c, o.r - 1, e))
                faults.push_back(o.name() + " hangs from nothing" + in);
            if (s.is(14, 3)) {
                // The 2x2 piece: whole; in the present a screen on its base, in the past a portrait on the wall.
                const auto part = [&](int dc, int dr, int col, int row) {
                    for (const Object& p : map.objects)
                        if (p.c == o.c + dc && p.r == o.r + dr && p.sheet.is(col, row) && p.in(e)) return true;
                    return false;
                };
                if (!part(1, 0, 15, 3) || !part(0, 1, 14, 4) || !part(1, 1, 15, 4))
                    faults.push_back(o.name() + " is not whole" + in);
                else if (e == Era::Present && !map.floorAt(o.c, o.r + 2, e) && !map.floorAt(o.c + 1, o.r + 2, e))
                    faults.push_back(o.name() + " stands on nothing" + in);
            }
        }
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                if (map.solid(c, r, e)) continue;  // hidden behind a platform
                const auto end = [&](int rr, bool (*kind)(const Sheet&)) {
                    return rr < 0 || rr >= kRows || map.solid(c, rr, e) || map.background(c, rr, kind);
                };
                const std::string at = cell(c, r);
                if (map.background(c, r, pipe) && (!end(r - 1, pipe) || !end(r + 1, pipe)))
                    faults.push_back("wall pipe " + at + " ends in mid-air" + in);
                if (map.background(c, r, stairs) && !map.floorAt(c, r + 1, e) && !map.background(c, r + 1, stairs))
                    faults.push_back("stair piece " + at + " stands on nothing" + in);
                if (map.background(c, r, lockersTop) && !map.floorAt(c, r + 1, e) &&
                    !map.background(c, r + 1, lockersBottom))
                    faults.push_back("lockers " + at + " stand on nothing" + in);
                if (map.background(c, r, lockersBottom) && !map.floorAt(c, r + 1, e) &&
                    !map.background(c, r + 1, lockersBottom))
                    faults.push_back("lockers " + at + " stand on nothing" + in);
                if (map.background(c, r, machineTop) && !map.floorAt(c, r + 1, e) &&
                    !map.background(c, r + 1, machineBottom))
                    faults.push_back("machine " + at + " stands on nothing" + in);
                if (map.background(c, r, machineBottom) && !map.floorAt(c, r + 1, e))
                    faults.push_back("machine " + at + " stands on nothing" + in);
            }
        // The past portrait hangs on a wall: background behind each of its cells.
        if (e == Era::Past)
            for (const Object& o : map.objects)
                if (o.in(e) && o.sheet.in(14, 15, 3, 4) && !map.background(o.c, o.r, anything))
                    faults.push_back(o.name() + " hangs on no wall" + in);
    }
    return faults;
}

// A door stands on the floor under its whole width: under each post and under
// its middle a cell to stand on in every era (a lift's cell does not count: it
// leaves). A post over a one-cell notch, or over the edge of a ledge, shows a
// frame standing on nothing. The open frame of an edge exit in the background
// is held to the same.
std::vector<std::string> doorsOnNothing(const Map& map) {
    std::vector<std::string> faults;
    struct Frame {
        std::string name;
        int c, r;
    };
    std::vector<Frame> frames;
    for (const Object& o : map.objects)
        if (isDoor(o.sheet)) frames.push_back({o.name(), o.c, o.r});
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            for (const Sheet& s : map.backgroundAt(c, r))
                if (s.is(6, 3)) frames.push_back({"door frame in the background " + cell(c, r), c, r});
    const char* const parts[] = {"left post", "middle", "right post"};
    for (const Frame& f : frames)
        for (Era e : {Era::Present, Era::Past})
            for (int dc = 0; dc < 3; ++dc)
                if (f.r + 3 < kRows && !map.floorAt(f.c + dc, f.r + 3, e))
                    faults.push_back(f.name + " stands on nothing under its " + parts[dc] + " " + cell(f.c + dc, f.r + 3) +
                                     " in the " + eraName(e));
    return faults;
}

// A camera's cone is a fixed sector that no platform cuts, in its picture or in
// what it sees: 183.85 pixels long from the camera's centre, between 127.62 and
// 172.38 degrees (looking down-left) or 7.62 and 52.38 degrees (down-right), y
// downwards. Drawn over a floor or a roof it shows the player a sight that walls
// do not stop, so it must lie in open air (glass and grating let it through).
std::vector<std::string> conesThroughSolids(const Map& map) {
    std::vector<std::string> faults;
    constexpr double kPi = 3.14159265358979323846;
    for (const Object& o : map.objects) {
        if (!isCamera(o.sheet) || !o.in(Era::Present)) continue;
        const double from = o.sheet.is(9, 4) ? 127.62 : 7.62;
        const double cx = o.c * 25 + 12.5, cy = o.r * 25 + 12.5;
        std::set<std::pair<int, int>> crossed;
        for (double a = from; a <= from + 44.76 + 1e-9; a += 0.5)
            for (double m = 0; m <= 183.85; m += 2) {
                const int c = static_cast<int>(std::floor((cx + m * std::cos(a * kPi / 180)) / 25));
                const int r = static_cast<int>(std::floor((cy + m * std::sin(a * kPi / 180)) / 25));
                if (map.opaque(c, r, Era::Present)) crossed.insert({r, c});
            }
        if (crossed.empty()) continue;
        std::string cells;
        for (const auto& [r, c] : crossed) cells += (cells.empty() ? "" : " ") + cell(c, r);
        faults.push_back(o.name() + "'s cone runs through solid cells " + cells + " in the present");
    }
    return faults;
}

struct Box {
    int x = 0, y = 0, w = 0, h = 0;  // pixels
    bool overlaps(const Box& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

// What a lift sweeps: its cell along the whole path, one pixel past each
// turning point (it turns after overshooting). A platform only the past has
// never moves (platforms move in the present only).
Box sweep(const Lift& l) {
    if (l.pastOnly) return {l.c * 25, l.r * 25, 25, 25};
    if (l.horizontal) return {l.lo - 1, l.r * 25, l.hi - l.lo + 27, 25};
    return {l.c * 25, l.lo - 1, 25, l.hi - l.lo + 27};
}

// Moving platforms are drawn in front of the doors, so a path through a door
// frame (a door's 75 pixels, or the open frame of an edge exit in the
// background) shows a lift running through the frame. A lift cell the map
// leaves out must be one that would cross a frame, beside a cell of the same
// lift that stays.
std::vector<std::string> liftsThroughDoorFrames(const Map& map) {
    std::vector<std::pair<Box, std::string>> frames;
    for (const Object& o : map.objects)
        if (isDoor(o.sheet)) frames.push_back({{o.c * 25, o.r * 25, 75, 75}, o.name()});
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            for (const Sheet& s : map.backgroundAt(c, r))
                if (s.in(0, 8, 3, 5) || s.in(0, 2, 6, 8))
                    frames.push_back({{c * 25, r * 25, 25, 25}, "door frame in the background " + cell(c, r)});
    std::vector<std::string> faults;
    for (const Lift& l : map.lifts) {
        std::string crossed;
        for (const auto& [frame, name] : frames)
            if (sweep(l).overlaps(frame)) {
                crossed = name;
                break;
            }
        if (l.painted) {
            if (!crossed.empty()) faults.push_back(l.name() + "'s path crosses the " + crossed);
            continue;
        }
        if (crossed.empty()) {
            faults.push_back(l.name() + " is left out of the map, though its path crosses no door frame");
            continue;
        }
        // The same lift: a painted cell beside it in its row that moves with it.
        const bool kept = std::any_of(map.lifts.begin(), map.lifts.end(), [&](const Lift& o) {
            const int step = (o.c - l.c) * 25;
            return o.painted && o.r == l.r && std::abs(o.c - l.c) == 1 && o.horizontal == l.horizontal &&
                   o.lo - l.lo == (l.horizontal ? step : 0) && o.hi - l.hi == (l.horizontal ? step : 0);
        });
        if (!kept) faults.push_back(l.name() + " is left out of the map with no cell of its lift beside it");
    }
    return faults;
}

// Whether the player is shut in without the swap: no way from the start to the
// win through the cells that are free in the start era. The search is generous
// (the body is one cell, it flies, it may pass era switches, teleport doors
// work from any of their cells, locks open in the past, keys need not be
// found), so a level it cannot solve surely needs the swap.
enum class Exit { Door, RightEdge, LeftEdge };
bool shutInWithoutSwap(const Map& map, Exit exit) {
    const game::BaseLevel& level = *map.made;
    const Era era = level.StartInPresent ? Era::Present : Era::Past;
    if (exit == Exit::Door && era == Era::Past) return true;  // a door wins only in the present
    const auto blocked = [&](int c, int r) {
        if (era == Era::Past)
            for (const Object& o : map.objects)
                if (o.sheet.is(9, 3) && o.c == c && o.r == r) return false;  // picked
        return map.solid(c, r, era);
    };
    bool seen[kRows][kColumns] = {};
    std::vector<std::pair<int, int>> todo;
    const auto reach = [&](int c, int r) {
        if (!map.inside(c, r) || seen[r][c] || blocked(c, r)) return;
        seen[r][c] = true;
        todo.push_back({c, r});
    };
    const int sc = static_cast<int>(level.StartPnt.x), sr = static_cast<int>(level.StartPnt.y);
    reach(std::min(sc, kColumns - 1), sr);
    reach(std::min(sc, kColumns - 1), sr + 1);
    std::set<const Object*> used;
    while (!todo.empty()) {
        while (!todo.empty()) {
            const auto [c, r] = todo.back();
            todo.pop_back();
            reach(c + 1, r);
            reach(c - 1, r);
            reach(c, r + 1);
            reach(c, r - 1);
        }
        if (era == Era::Past) break;  // teleports work in the present only
        for (const Object& o : map.objects) {
            if (!o.sheet.is(0, 6) || used.count(&o)) continue;
            bool at = false;
            for (int r = o.r; r < o.r + 3; ++r)
                for (int c = o.c; c < o.c + 3; ++c) at = at || (map.inside(c, r) && seen[r][c]);
            if (!at) continue;
            used.insert(&o);
            auto door = std::make_shared<game::DoorTile>();
            map.made->SetTeleportLocation(door, o.c, o.r);
            if (!door->TeleportLocation) continue;
            // The destination is the player's top-left: his body's cells.
            const int c = static_cast<int>(std::floor((door->TeleportLocation->x + 24.5) / 25));
            const int r = static_cast<int>(std::floor((door->TeleportLocation->y + 8) / 25));
            reach(c, r);
            reach(c, r + 1);
        }
    }
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            if (!seen[r][c]) continue;
            if ((exit == Exit::RightEdge && c == kColumns - 1) || (exit == Exit::LeftEdge && c == 0)) return false;
            if (exit == Exit::Door)
                for (const Object& o : map.objects)
                    if ((o.sheet.is(0, 3) || o.sheet.is(3, 3)) && c == o.c + 1 && r == o.r + 1) return false;
        }
    return true;
}

// The puzzle levels that are shown to need the swap. A redraw that lets the
// player win one of them without swapping fails here; a level that comes to
// need it is only noted.
const std::set<int> kNeedTheSwap = {12, 14, 15, 16, 37};

TEST(MapPieces, LevelsThatNeedTheSwap) {
    // Level 8 unlocks its swap at the desk and level 38 needs its hat: both scripted.
    std::set<int> shown;
    for (int level = 9; level <= 39; ++level) {
        if (level == 38) continue;
        const Map map(level);
        ASSERT_TRUE(map.made) << "level " << level;
        const Exit exit = level == 12 ? Exit::RightEdge : level >= 35 ? Exit::LeftEdge : Exit::Door;
        if (shutInWithoutSwap(map, exit)) shown.insert(level);
    }
    std::string list;
    for (int level : shown) list += " " + std::to_string(level);
    std::printf("levels shown to need the swap:%s\n", list.c_str());
    for (int level : kNeedTheSwap)
        EXPECT_TRUE(shown.count(level)) << "level " << level << " can now be won without the swap";
}

class MapPieces : public ::testing::TestWithParam<int> {};

TEST_P(MapPieces, InteractiveObjectsInPlainSightAndEveryPieceSupported) {
    const int level = GetParam();
    const Map map(level);
    std::vector<std::string> faults = hiddenObjects(map);
    for (auto& f : floatingPieces(map)) faults.push_back(std::move(f));
    for (auto& f : conesThroughSolids(map)) faults.push_back(std::move(f));
    for (auto& f : liftsThroughDoorFrames(map)) faults.push_back(std::move(f));
    for (auto& f : doorsOnNothing(map)) faults.push_back(std::move(f));
    std::sort(faults.begin(), faults.end());
    faults.erase(std::unique(faults.begin(), faults.end()), faults.end());

    const auto known = kKnownFaults.find(level);
    const std::set<std::string> listed = known != kKnownFaults.end() ? known->second : std::set<std::string>{};
    for (const auto& f : faults)
        if (!listed.count(f)) ADD_FAILURE() << "level " << level << ": " << f;
    for (const auto& f : listed)
        if (std::find(faults.begin(), faults.end(), f) == faults.end())
            ADD_FAILURE() << "level " << level << ": \"" << f << "\" is mended: take it off kKnownFaults";
}

INSTANTIATE_TEST_SUITE_P(AllLevels, MapPieces, ::testing::Range(1, 41),
                         [](const auto& p) { return "Level" + std::to_string(p.param); });

} // namespace
