#include "game/foundation/CustomSound.hpp"

#include "engine/PropertyTable.hpp"
#include "game/foundation/ComputedMember.hpp"
#include "platform/Assets.hpp"

namespace game {

CustomSound::CustomSound(std::shared_ptr<platform::Sound> noise, double volume)
    : Noise(std::move(noise)), Volume(volume) {}

std::shared_ptr<platform::SoundChannel> CustomSound::play(double startMs) {
    if (!Noise) return nullptr;
    if (Volume == 1.0) return Noise->play(startMs);
    platform::SoundTransform transform(Volume, 0);
    return Noise->play(startMs, 0, &transform);
}

// Noise by name is the sound's asset path (null for none); writing a path loads
// that sound through the asset registry.
const engine::PropertyTable& CustomSound::propertyTable() const {
    using T = CustomSound;
    static const engine::PropertyTable table(engine::Object::propertyTable(), {
        computedMember<T, std::optional<std::string>>(
            "Noise",
            [](const T& s) { return s.Noise ? std::optional<std::string>(s.Noise->path()) : std::nullopt; },
            [](T& s, std::optional<std::string> path) {
                s.Noise = path ? platform::Assets::getSound(*path) : nullptr;
            }),
        engine::field("Volume", &T::Volume),
    });
    return table;
}

} // namespace game
