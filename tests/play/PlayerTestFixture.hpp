#pragma once
// Shared rig of the player and guard tests: assets answered from the run-time
// tree, a recording sound player, an optional pad, and a player (model,
// controller, view) standing on a flat floor whose landing rule stands in for
// the level's: after each model update, a player not jumping is marked in the
// air, and a bottom strip that overlaps the floor while not rising puts the
// feet on the floor top (vy = 0, jumping = 0).

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Core.hpp"
#include "game/foundation/Constants.hpp"
#include "game/foundation/JoyStickConfig.hpp"
#include "game/foundation/JoyStickController.hpp"
#include "game/foundation/JoyStickInfo.hpp"
#include "game/foundation/SoundPlayer.hpp"
#include "game/play/MainCharacterController.hpp"
#include "game/play/MainCharacterModel.hpp"
#include "game/play/MainCharacterView.hpp"
#include "platform/AssetLibrary.hpp"
#include "platform/Assets.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/KeyboardEvent.hpp"
#include "tests/common/TreeAssets.hpp"

namespace playtest {

using testrig::TreeAssets;

// Plays nothing; remembers what it was asked to play.
class RecordingSounds : public game::SoundPlayer {
public:
    RecordingSounds() : game::SoundPlayer([](const std::string&) { return nullptr; }) {}
    void playSound(const std::string& name) override { played.push_back(name); }
    std::vector<std::string> played;
};

// Installs the assets, the sounds and a controller configuration for one test
// and takes every shared instance away afterwards.
class ActorTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Assets::reset();
        platform::Assets::registerLibrary("default", std::make_shared<TreeAssets>());
        sounds = std::make_shared<RecordingSounds>();
        game::Constants::SoundPlay = sounds;
        game::Constants::StickConfig = std::make_shared<game::JoyStickConfig>();
    }
    void TearDown() override {
        game::Constants::SoundPlay = nullptr;
        game::Constants::StickConfig = nullptr;
        game::Constants::JoyStick = nullptr;
        engine::Core::removeBitmap("assets/Characters.png");
        engine::Core::removeBitmap("assets/UI/Mark.png");
        platform::Assets::reset();
    }

    // Connects pad 0 as the player's pad and returns its state.
    game::JoyStickInfo& connectPad() {
        game::Constants::JoyStick = std::make_shared<game::JoyStickController>();
        game::Constants::JoyStick->addJoyStick(0);
        return *game::Constants::JoyStick->pad(0);
    }

    std::shared_ptr<RecordingSounds> sounds;
};

// A player standing on a floor whose top is at y = FloorTop, fed keys through
// a stage of its own.
class PlayerOnFloor {
public:
    static constexpr double FloorTop = 400;
    static constexpr double Feet = 49; // feet below the model's y (hit box y + 8, height 41)

    PlayerOnFloor(double x = 100) {
        model = game::MainCharacterModel::create(25);
        model->set_layer(10);
        controller = std::make_shared<game::MainCharacterController>(model);
        view = std::make_shared<game::MainCharacterView>(model, controller, &stage);
        model->set_setX(x);
        model->set_setY(FloorTop - Feet);
        model->updatePresent(true);
    }
    ~PlayerOnFloor() { view->Delete(); }

    void press(int key) {
        platform::KeyboardEvent e(platform::KeyboardEvent::KEY_DOWN, true, false, 0, key);
        stage.dispatchEvent(e);
    }
    void release(int key) {
        platform::KeyboardEvent e(platform::KeyboardEvent::KEY_UP, true, false, 0, key);
        stage.dispatchEvent(e);
    }

    // One step: the model's update (the controller polls inside it), then the landing rule.
    void step() {
        model->update();
        if (model->jumping == 0) model->jumping = 1;
        const double bottomStripTop = model->get_yPos() + 38.75;
        const double bottomStripEnd = model->get_yPos() + Feet;
        const bool overlaps = bottomStripEnd > FloorTop && bottomStripTop < FloorTop + 25;
        if (overlaps && model->get_vy() >= 0) {
            model->set_yPos(FloorTop - Feet);
            model->set_vy(0);
            model->jumping = 0;
        }
    }

    double x() const { return model->get_xPos(); }
    // Height of the feet above the floor top.
    double height() const { return FloorTop - (model->get_yPos() + Feet); }
    bool standing() const { return model->jumping == 0; }

    platform::EventDispatcher stage;
    std::shared_ptr<game::MainCharacterModel> model;
    std::shared_ptr<game::MainCharacterController> controller;
    std::shared_ptr<game::MainCharacterView> view;
};

} // namespace playtest
