#pragma once
// Shared set-up of the menu tests: the pictures from the run-time tree, a stage of the
// test's own whose pointer the test moves, a scene, the web opener and the sound
// player replaced by recorders, and every shared instance of Constants cleared again
// afterwards (the screens are tested alone unless a test sets one).

#include "../foundation/PlantedAssets.hpp"

#include "engine/Core.hpp"
#include "engine/Scene.hpp"
#include "engine/utils/Input.hpp"
#include "game/foundation/Constants.hpp"
#include "game/foundation/CustomEntity.hpp"
#include "game/foundation/JoyStickConfig.hpp"
#include "game/foundation/SaveData.hpp"
#include "game/foundation/SoundPlayer.hpp"
#include "game/menus/WebLink.hpp"
#include "platform/MouseEvent.hpp"
#include "platform/Stage.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace menutest {

// Records the names it is asked to play; plays nothing.
class RecordingSoundPlayer : public game::SoundPlayer {
public:
    RecordingSoundPlayer() : game::SoundPlayer([](const std::string&) { return nullptr; }) {}
    void playSound(const std::string& name) override { requests.push_back(name); }
    std::vector<std::string> requests;
};

// Counts the events of each type an entity dispatches on itself.
struct EventLog {
    std::map<std::string, int> counts;
    std::vector<std::string> order;
    void watch(game::CustomEntity& e, const std::vector<std::string>& types) {
        for (const auto& type : types)
            e.addEventListener(type, [this, type](platform::Event&) {
                ++counts[type];
                order.push_back(type);
            });
    }
    int operator[](const std::string& type) const {
        auto it = counts.find(type);
        return it == counts.end() ? 0 : it->second;
    }
};

// What the level does on the controller screen's "Save": the layout, the movement
// binding and every action binding of the current mapping into the saved record, saved.
inline void saveBindings() {
    using game::Constants;
    auto& save = *Constants::SaveInfo;
    save.storeBindings(*Constants::StickConfig);
    save.Save();
}

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets = PlantedAssets::install();
        engine::Input::reset();
        engine::Core::stage = &stage;
        stage.setSize(800, 600);
        game::WebLink::setOpener([this](const std::string& address) {
            opened.push_back(address);
            return true;
        });
    }
    void TearDown() override {
        using game::Constants;
        Constants::SoundPlay.reset();
        Constants::SaveInfo.reset();
        Constants::StickConfig.reset();
        Constants::JoystickMenu.reset();
        Constants::JoyStick.reset();
        Constants::PauseBed.reset();
        Constants::Pause.reset();
        Constants::TempConfig.reset();
        game::WebLink::setOpener(nullptr);
        engine::Input::reset();
        engine::Core::stage = nullptr;
        platform::Assets::reset();
    }

    std::shared_ptr<RecordingSoundPlayer> recordSounds() {
        auto player = std::make_shared<RecordingSoundPlayer>();
        game::Constants::SoundPlay = player;
        return player;
    }
    void pointer(double x, double y) { stage.setMousePosition(x, y); }
    // Applies the scene's queued additions and removals.
    void settle() { scene->updateLists(); }
    bool inScene(const game::CustomEntity& e) const { return e.get_scene() == scene.get(); }

    std::shared_ptr<PlantedAssets> assets;
    platform::Stage stage;
    std::shared_ptr<engine::Scene> scene = std::make_shared<engine::Scene>();
    std::vector<std::string> opened;
};

} // namespace menutest
