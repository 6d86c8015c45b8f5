#pragma once
// Shared by the level-class tests: an asset library that serves a level map
// text for "assets/Level<N>.tmx" (built here from a list of painted cells, or
// an empty 32 x 24 map) and every other id from the run-time tree, recording
// which maps were asked for; and a rig that loads a level class over such a
// map and steps it the way the main game class does.

#include "engine/Core.hpp"
#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "engine/utils/Input.hpp"
#include "game/foundation/Constants.hpp"
#include "game/foundation/SoundPlayer.hpp"
#include "game/play/BaseLevel.hpp"
#include "game/play/MainCharacterModel.hpp"
#include "platform/AssetLibrary.hpp"
#include "platform/Assets.hpp"
#include "platform/KeyboardEvent.hpp"
#include "platform/Stage.hpp"
#include "tests/common/LevelEngineRig.hpp"
#include "tests/tmx/TmxText.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace leveltest {

// The layers a cell can be painted on.
enum class Layer { Background, Background2, Platforms, PlatformsPresent, PlatformsPast };

// Which sheet a painted cell comes from.
enum class Sheet { Present, Past, Characters };

struct Paint {
    Layer layer;
    int column;
    int row;
    Sheet sheet;
    int sheetColumn;
    int sheetRow;
};

inline constexpr int MapColumns = 32;
inline constexpr int MapRows = 24;

// A 32 x 24 level map with the three sheets (firstgid 1, 193 and 385) and the
// five layers, base64 and zlib encoded, holding the painted cells.
inline std::string levelMap(const std::vector<Paint>& cells) {
    const char* names[] = {"Background", "Background2", "Platforms", "PlatformsPresent", "PlatformsPast"};
    std::vector<std::vector<std::uint32_t>> layers(5, std::vector<std::uint32_t>(MapColumns * MapRows, 0));
    for (const Paint& p : cells) {
        std::uint32_t gid = p.sheet == Sheet::Characters ? 385 + p.sheetRow * 8 + p.sheetColumn
                                                         : (p.sheet == Sheet::Present ? 1 : 193) + p.sheetRow * 16 +
                                                               p.sheetColumn;
        layers[static_cast<int>(p.layer)][p.row * MapColumns + p.column] = gid;
    }
    std::string children =
        "<tileset firstgid=\"1\" name=\"Sheet\" tilewidth=\"25\" tileheight=\"25\">"
        "<image source=\"Sheet.png\" width=\"400\" height=\"300\"/></tileset>"
        "<tileset firstgid=\"193\" name=\"Sheet2\" tilewidth=\"25\" tileheight=\"25\">"
        "<image source=\"Sheet2.png\" width=\"400\" height=\"300\"/></tileset>"
        "<tileset firstgid=\"385\" name=\"Characters\" tilewidth=\"50\" tileheight=\"50\">"
        "<image source=\"Characters.png\" width=\"400\" height=\"200\"/></tileset>";
    for (int i = 0; i < 5; ++i)
        children += tmxtest::layer(names[i], MapColumns, MapRows, tmxtest::base64Data(layers[i], true));
    return tmxtest::map(children, MapColumns, MapRows);
}

// Serves level maps from memory: the map given for a level number, else an
// empty level map. Other ids come from the working directory.
class LevelAssets : public platform::AssetLibrary {
public:
    static std::shared_ptr<LevelAssets> install() {
        platform::Assets::reset();
        auto library = std::make_shared<LevelAssets>();
        platform::Assets::registerLibrary("default", library);
        return library;
    }
    ~LevelAssets() override = default;

    // The level maps asked for, in order.
    std::vector<std::string> requested;
    // Maps by level number; a level not listed gets an empty map.
    std::map<int, std::string> maps;

    bool exists(const std::string& id, std::optional<platform::AssetType>) const override {
        return levelNumber(id) > 0 || std::filesystem::exists(id);
    }
    std::optional<std::string> getPath(const std::string& id) const override { return id; }
    std::optional<std::string> getText(const std::string& id) override {
        const int number = levelNumber(id);
        if (number <= 0) return platform::AssetLibrary::getText(id);
        requested.push_back(id);
        auto it = maps.find(number);
        return it != maps.end() ? it->second : levelMap({});
    }
    std::optional<Bytes> getBytes(const std::string& id) override {
        if (levelNumber(id) <= 0) return platform::AssetLibrary::getBytes(id);
        auto text = getText(id);
        return Bytes(text->begin(), text->end());
    }

private:
    static int levelNumber(const std::string& id) {
        static const std::regex pattern("assets/Level([0-9]+)\\.tmx");
        std::smatch m;
        return std::regex_match(id, m, pattern) ? std::stoi(m[1]) : 0;
    }
};

// Plays nothing; remembers what it was asked.
class SilentSounds : public game::SoundPlayer {
public:
    SilentSounds() : game::SoundPlayer([](const std::string&) { return nullptr; }) {}
    void playSound(const std::string& name) override { log.push_back("play " + name); }
    void stopSound(const std::string& name) override { log.push_back("stop " + name); }
    void stopAll() override {}
    std::vector<std::string> log;
};

// Loads level class L over a map of painted cells and steps it.
class LevelRig : public ::testing::Test {
public:
    void SetUp() override {
        assets = LevelAssets::install();
        sounds = std::make_shared<SilentSounds>();
        engine = startLevelEngine(sounds);
    }
    void TearDown() override {
        // Ends the attempt the way the game does, so the level's listeners on the
        // stage go with it.
        if (level && level->Loaded) {
            level->UnLoad();
            level->FinializeUnload();
        }
        level.reset();
        stopLevelEngine(engine);
    }

    // Makes level `number` (class L) over a map of the cells, loads it and runs
    // one step, so the scene holds what Load added.
    template <class L> L& load(int number, const std::vector<Paint>& cells) {
        assets->maps[number] = levelMap(cells);
        auto made = game::BaseLevel::create<L>();
        level = made;
        engine->level = level.get();
        level->Load(number - 1);
        step();
        return *made;
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) engine->step();
    }
    void key(const char* type, int code) {
        platform::KeyboardEvent e(type, true, false, 0, code);
        platform::Stage::current().dispatchEvent(e);
    }
    // A fresh press of the key (released first).
    void press(int code) {
        key("keyUp", code);
        key("keyDown", code);
    }
    // Puts the player's hit box (25 x 41 at +12, +8) with its top-left corner at
    // (x, y), at rest.
    void placePlayerBox(double x, double y) {
        level->PlayerModel->set_setX(x - 12);
        level->PlayerModel->set_setY(y - 8);
        level->PlayerModel->set_vx(0);
        level->PlayerModel->set_vy(0);
    }
    bool inScene(const engine::Entity& e) const { return e.get_scene() == level->Area.get(); }

    std::shared_ptr<LevelAssets> assets;
    std::shared_ptr<SilentSounds> sounds;
    std::unique_ptr<LevelEngine> engine;
    std::shared_ptr<game::BaseLevel> level;
};

// A floor of solid cells on `row` from column `from` to column `to`.
inline std::vector<Paint> floorRow(int row, int from = 0, int to = MapColumns - 1) {
    std::vector<Paint> cells;
    for (int column = from; column <= to; ++column) cells.push_back({Layer::Platforms, column, row, Sheet::Present, 1, 1});
    return cells;
}

} // namespace leveltest
