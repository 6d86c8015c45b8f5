#include "game/foundation/MusicPlayer.hpp"

#include "engine/PropertyTable.hpp"
#include "game/foundation/ComputedMember.hpp"

namespace game {

MusicPlayer::MusicPlayer(const SoundPlayer::Loader& load)
    : Music(std::make_shared<CustomSound>(load(TrackPath), 0.25)), sound(Music),
      _self(std::make_shared<MusicPlayer*>(this)) {}

void MusicPlayer::play() {
    if (!Volume || isSoundPlaying || !sound || !sound->Noise) return;
    ch = sound->play(Position);
    if (!ch) return; // no free channel: the switch stays on and the next play() tries again
    std::weak_ptr<MusicPlayer*> self = _self;
    ch->addEventListener(platform::Event::SOUND_COMPLETE, [self](platform::Event& e) {
        if (auto player = self.lock()) (*player)->handleSoundComplete(e);
    });
    isSoundPlaying = true;
}

void MusicPlayer::stop() {
    if (!isSoundPlaying) return;
    Position = ch->position();
    ch->stop();
    isSoundPlaying = false;
}

void MusicPlayer::handleSoundComplete(platform::Event&) {
    Position = 0;
    isSoundPlaying = false;
    play();
}

// `Music` and `sound` name one track: writing either sets both. The channel and
// isSoundPlaying are read only: play and stop keep them with the running track.
const engine::PropertyTable& MusicPlayer::propertyTable() const {
    using T = MusicPlayer;
    auto track = [](const char* name) {
        return computedMember<T, std::shared_ptr<CustomSound>>(
            name, [](const T& p) { return p.Music; },
            [](T& p, std::shared_ptr<CustomSound> s) {
                p.Music = s;
                p.sound = std::move(s);
            });
    };
    static const engine::PropertyTable table(engine::Object::propertyTable(), {
        track("Music"),
        track("sound"),
        engine::valueReadOnlyField("ch", &T::ch),
        engine::readOnlyField("isSoundPlaying", &T::isSoundPlaying),
        engine::field("Volume", &T::Volume),
        engine::field("Position", &T::Position),
    });
    return table;
}

} // namespace game
