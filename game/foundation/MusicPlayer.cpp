#include "game/foundation/MusicPlayer.hpp"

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

} // namespace game
