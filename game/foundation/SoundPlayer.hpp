#pragma once
// The four named sound effects, with one on/off switch. "Haze" loops until
// stopSound("Haze"); the others play once. Other names play nothing.

#include "game/foundation/CustomSound.hpp"
#include "game/foundation/SoundAndChannel.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

class SoundPlayer : public engine::Object {
    EF_CLASS(SoundPlayer, "game.foundation.SoundPlayer")
    // The names playSound knows.
    static constexpr const char* JUMP = "Jump";
    static constexpr const char* HAZE = "Haze";
    static constexpr const char* DOOR_OPEN = "DoorOpen";
    static constexpr const char* DOOR_CLOSE = "DoorClose";
    // Requested by the menus' pointer; no sound carries these names, so they play nothing.
    static constexpr const char* CLICK = "Click";
    static constexpr const char* HOVER = "Hover";

    // How a sound asset is fetched by path; the asset registry by default.
    using Loader = std::function<std::shared_ptr<platform::Sound>(const std::string& path)>;
    static Loader assetLoader();

    explicit SoundPlayer(const Loader& load = assetLoader());
    virtual ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // The running "Haze" entries (stopped ones stay until the next playSound("Haze")
    // or stopAll()).
    std::vector<SoundAndChannel> ActiveSounds;
    CustomSound Jump;
    CustomSound Haze;
    CustomSound DoorOpen;
    CustomSound DoorClose;
    // The sound-effects switch; effects already running are not cut.
    bool Volume = true;

    virtual void playSound(const std::string& name);
    // Only "Haze": stops every tracked "Haze" channel.
    virtual void stopSound(const std::string& name);
    virtual void stopAll();
    // The sound's channel while the switch is on; null otherwise.
    virtual std::shared_ptr<platform::SoundChannel> play(CustomSound* sound);
    // A "Haze" channel ended: starts the loop again for its entry.
    virtual void SoundCompleteRepeat(platform::Event& event);

    const engine::PropertyTable& propertyTable() const override;

private:
    // Lets channel listeners outlive the player safely.
    std::shared_ptr<SoundPlayer*> _self;
};

} // namespace game
