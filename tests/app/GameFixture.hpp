#pragma once
// The main game object on the process's stage, headless: saved records in
// memory, silent sound, assets from the run-time tree (the tests' working directory), and a
// level factory that makes recording test levels instead of Level1..Level40.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/DefaultAssetLibrary.hpp"
#include "app/Epochflip.hpp"
#include "engine/Core.hpp"
#include "engine/Scene.hpp"
#include "engine/utils/Input.hpp"
#include "game/foundation/Constants.hpp"
#include "game/play/BaseLevel.hpp"
#include "platform/Assets.hpp"
#include "platform/AudioSystem.hpp"
#include "platform/SilentAudioBackend.hpp"
#include "platform/KeyboardEvent.hpp"
#include "platform/MemorySharedObjectStorage.hpp"
#include "platform/SharedObject.hpp"
#include "platform/Stage.hpp"
#include "platform/Trace.hpp"

namespace apptest {

// A level that records what the main game object asks of it; it loads no map.
class RecordingLevel : public game::BaseLevel {
public:
    int index = -1;
    std::vector<std::string> calls;
    int updates = 0;
    // Dispatched on the level from inside its next update, as a level reports endings.
    std::string endOnUpdate;

    void LevelData() override {}
    void Load(int level) override {
        calls.push_back("Load " + std::to_string(level));
        Level = level;
        Loaded = true;
        State = "Play";
    }
    void UnLoad() override {
        calls.push_back("UnLoad");
        Loaded = false;
        State = "Done";
    }
    void update(bool) override {
        ++updates;
        if (endOnUpdate.empty()) return;
        platform::Event ending(endOnUpdate);
        endOnUpdate.clear();
        dispatchEvent(ending);
    }
    void UpdateSound(bool on) override { calls.push_back(std::string("UpdateSound ") + (on ? "on" : "off")); }
    void UpdateVolume(bool on) override { calls.push_back(std::string("UpdateVolume ") + (on ? "on" : "off")); }
};

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SharedObject::setStorage(storage);
        platform::AudioSystem::install(std::make_shared<platform::SilentAudioBackend>());
        platform::Assets::setDefaultLibraryFactory([] { return std::make_shared<game::DefaultAssetLibrary>(); });
        stage.setSize(800, 600);
        engine::Input::reset();
        engine::Core::_scene = std::make_shared<engine::Scene>();
        engine::Core::_goto.reset();
        engine::Core::camera = &engine::Core::_startCamera;
        engine::Core::width = engine::Core::height = 0;
    }
    void TearDown() override {
        game.reset();
        engine::Input::reset();
        engine::Core::stage = nullptr;
        platform::SharedObject::setStorage(nullptr);
    }

    // Makes the game (after the test has stored what it wants saved).
    void start() {
        game = engine::Engine::create<game::Epochflip>();
        game->levelFactory = [this](int index) {
            auto level = game::BaseLevel::create<RecordingLevel>();
            level->index = index;
            made.push_back(level);
            return level;
        };
    }

    RecordingLevel* level() const { return static_cast<RecordingLevel*>(game->CurrentLevelVar.get()); }

    void key(int code, bool down = true) {
        platform::KeyboardEvent e(down ? platform::KeyboardEvent::KEY_DOWN : platform::KeyboardEvent::KEY_UP, true,
                                  false, 0, code);
        stage.dispatchKeyboardEvent(e);
    }
    void press(int code) {
        key(code, true);
        key(code, false);
    }

    std::shared_ptr<platform::MemorySharedObjectStorage> storage =
        std::make_shared<platform::MemorySharedObjectStorage>();
    platform::Stage& stage = platform::Stage::current();
    std::unique_ptr<game::Epochflip> game;
    std::vector<std::shared_ptr<RecordingLevel>> made;
};

// Captures trace lines while it lives.
struct TraceCapture {
    std::vector<std::string> lines;
    platform::TraceSink previous;
    TraceCapture() {
        previous = platform::setTraceSink(
            [this](std::string_view, int, std::string_view message) { lines.emplace_back(message); });
    }
    ~TraceCapture() { platform::setTraceSink(previous); }
    bool has(const std::string& text) const {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
};

} // namespace apptest
