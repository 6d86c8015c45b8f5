#pragma once
// A platform sound with its own playback volume.

#include "engine/Object.hpp"
#include "platform/Sound.hpp"

#include <memory>

namespace game {

class CustomSound : public engine::Object {
    EF_CLASS(CustomSound, "game.foundation.CustomSound")
    explicit CustomSound(std::shared_ptr<platform::Sound> noise, double volume = 1.0);
    virtual ~CustomSound() = default;

    // Null when the sound could not be loaded.
    std::shared_ptr<platform::Sound> Noise;
    double Volume;

    // Starts the sound once at startMs milliseconds; a volume other than exactly 1 goes
    // with the channel as its transform. Null when there is no sound or nothing can play.
    virtual std::shared_ptr<platform::SoundChannel> play(double startMs);

    const engine::PropertyTable& propertyTable() const override;
};

} // namespace game
