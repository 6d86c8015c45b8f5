#include "game/foundation/CustomSound.hpp"

namespace game {

CustomSound::CustomSound(std::shared_ptr<platform::Sound> noise, double volume)
    : Noise(std::move(noise)), Volume(volume) {}

std::shared_ptr<platform::SoundChannel> CustomSound::play(double startMs) {
    if (!Noise) return nullptr;
    if (Volume == 1.0) return Noise->play(startMs);
    platform::SoundTransform transform(Volume, 0);
    return Noise->play(startMs, 0, &transform);
}

} // namespace game
