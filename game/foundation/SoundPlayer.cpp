/*
 * Plays the four effects through CustomSound, looping "Haze": its channel is tracked in
 * ActiveSounds, and a completion listener restarts it through SoundCompleteRepeat. A listener
 * reaches the player only through the shared `_self` handle, held weakly, so a completion after
 * the player is gone does nothing. stopSound and stopAll stop tracked channels, and the property
 * table exposes the effects, switch and running entries by name.
 */
#include "game/foundation/SoundPlayer.hpp"

#include "engine/PropertyTable.hpp"
#include "game/foundation/ComputedMember.hpp"
#include "platform/Assets.hpp"

namespace game {

SoundPlayer::Loader SoundPlayer::assetLoader() {
    return [](const std::string& path) { return platform::Assets::getSound(path); };
}

// Each effect is fetched through `load`, so a caller can supply its own loader instead of the
// asset registry.
SoundPlayer::SoundPlayer(const Loader& load)
    : Jump(load("assets/Sound/edited jump.ogg"), 0.02),
      Haze(load("assets/Sound/edited scratchy haze.ogg"), 1.0),
      DoorOpen(load("assets/Sound/edited boing door opening.ogg"), 0.3),
      DoorClose(load("assets/Sound/edited poof door close.ogg"), 0.3),
      _self(std::make_shared<SoundPlayer*>(this)) {}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::playSound(const std::string& name) {
    if (name == JUMP) {
        play(&Jump);
    } else if (name == DOOR_CLOSE) {
        play(&DoorClose);
    } else if (name == DOOR_OPEN) {
        play(&DoorOpen);
    } else if (name == HAZE) {
        // Earlier "Haze" entries are dropped, so after a started channel the list holds just the
        // one this call adds.
        std::erase_if(ActiveSounds, [](const SoundAndChannel& s) { return s.Name == HAZE; });
        auto ch = play(&Haze);
        // A null channel (switch off, or the effect gave none) is not tracked and gets no
        // listener, so nothing loops.
        if (!ch) return;
        ActiveSounds.emplace_back(HAZE, ch);
        // Captured weakly: once the player is destroyed, `_self` is gone, lock() fails and the
        // listener returns.
        std::weak_ptr<SoundPlayer*> self = _self;
        ch->addEventListener(platform::Event::SOUND_COMPLETE, [self](platform::Event& e) {
            if (auto player = self.lock()) (*player)->SoundCompleteRepeat(e);
        });
    }
}

void SoundPlayer::stopSound(const std::string& name) {
    if (name != HAZE) return;
    for (auto& entry : ActiveSounds)
        if (entry.Name == HAZE && entry.ch) entry.ch->stop();
}

void SoundPlayer::stopAll() {
    // The list is emptied before any channel is stopped, so a completion handled from then on
    // matches no entry and restarts nothing; clear() leaves the moved-from vector surely empty.
    auto entries = std::move(ActiveSounds);
    ActiveSounds.clear();
    for (auto& entry : entries)
        if (entry.ch) entry.ch->stop();
}

std::shared_ptr<platform::SoundChannel> SoundPlayer::play(CustomSound* sound) {
    if (!Volume || !sound) return nullptr;
    return sound->play(0);
}

void SoundPlayer::SoundCompleteRepeat(platform::Event& event) {
    std::vector<std::string> restart;
    // Names are collected and replayed only after erase_if ends, because playSound("Haze") itself
    // edits ActiveSounds.
    std::erase_if(ActiveSounds, [&](const SoundAndChannel& s) {
        if (s.ch.get() != event.target()) return false;
        restart.push_back(s.Name);
        return true;
    });
    for (const auto& name : restart) playSound(name);
}

// The four effects are held by value and read as borrowed objects (their own Noise
// and Volume are written on them); the running "Haze" entries are the player's own
// record of the channels it loops.
const engine::PropertyTable& SoundPlayer::propertyTable() const {
    using T = SoundPlayer;
    // Turns a pointer to one of the four CustomSound members into a computed member that yields
    // that member's address on the player.
    auto effect = [](const char* name, CustomSound T::*sound) {
        return computedMember<T, const CustomSound*>(name, [sound](const T& p) { return &(p.*sound); });
    };
    static const engine::PropertyTable table(engine::Object::propertyTable(), {
        computedMember<T, engine::FieldValue>("ActiveSounds", [](const T& p) {
            engine::FieldList running;
            for (const SoundAndChannel& s : p.ActiveSounds)
                running.items.push_back(const_cast<engine::Object*>(static_cast<const engine::Object*>(&s)));
            return engine::FieldValue(running);
        }),
        effect("Jump", &T::Jump),
        effect("Haze", &T::Haze),
        effect("DoorOpen", &T::DoorOpen),
        effect("DoorClose", &T::DoorClose),
        engine::field("Volume", &T::Volume),
    });
    return table;
}

} // namespace game
