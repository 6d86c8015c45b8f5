#pragma once
// The level's test rig without the test framework (the level benchmarks use it too):
// assets answered from the run-time tree, a sound player that records instead of
// playing, a fixed-step engine whose per-step hook runs the level's update (as the main
// game class does), and a level class over the fixture map
// tests/play/data/everycell.tmx, which holds every cell kind map building knows (its
// layout is described in LevelMapTest.cpp). EF_PLAY_TEST_DATA names that folder.

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/foundation/SoundPlayer.hpp"
#include "game/foundation/TypingText.hpp"
#include "game/play/BaseLevel.hpp"
#include "game/tiles/DataLoadedFromTiles.hpp"
#include "game/tiles/MovingPlatform.hpp"
#include "platform/AssetLibrary.hpp"
#include "tests/common/LevelEngineRig.hpp"
#include "tests/common/TreeAssets.hpp"

namespace leveltest {

inline std::string fixtureText(const std::string& name) {
    const auto path = std::filesystem::path(EF_PLAY_TEST_DATA) / name;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

using testrig::TreeAssets;

// Plays nothing; remembers what it was asked.
class RecordingSounds : public game::SoundPlayer {
public:
    RecordingSounds() : game::SoundPlayer([](const std::string&) { return nullptr; }) {}
    void playSound(const std::string& name) override { log.push_back("play " + name); }
    void stopSound(const std::string& name) override { log.push_back("stop " + name); }
    void stopAll() override { log.push_back("stopAll"); }
    std::vector<std::string> log;
};

// The fixture map's level: the moving platforms at (12, 14), with a path, and at
// (13, 14), without one.
class FixtureLevel : public game::BaseLevel {
public:
    // The events the level dispatched on itself, in order.
    std::vector<std::string> events;
    // Texts AddText makes: the eras each one shows in (present, past).
    std::vector<std::pair<bool, bool>> textEras;

    void AddText() override {
        for (auto [present, past] : textEras) {
            auto text = std::make_shared<game::TypingText>("Hint");
            text->PresentEnabled = present;
            text->PastEnabled = past;
            AddedText.push_back(text);
            if (Present ? present : past) Area->add(text);
        }
    }

    void LevelData() override { LevelTiles = game::DataLoadedFromTiles::fromText(fixtureText("everycell.tmx")); }
    void InitMovingPlat() override { MovingPlatLoc = {platform::Point(12, 14), platform::Point(13, 14)}; }
    void SetMovPath(const std::shared_ptr<game::MovingPlatform>& platform, int column, int) override {
        if (column != 12) return;
        platform->SpeedVX = 1;
        platform->GoesOffX = true;
        platform->MoveStart = platform::Point(12 * 25 + 50, 14 * 25);
        platform->MoveEnd = platform::Point(12 * 25, 14 * 25);
    }
};

} // namespace leveltest
