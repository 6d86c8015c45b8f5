#pragma once
// The background track: loops while its switch is on, and resumes where it was stopped.

#include "game/foundation/CustomSound.hpp"
#include "game/foundation/SoundPlayer.hpp"

#include <memory>

namespace game {

class MusicPlayer : public engine::Object {
    EF_CLASS(MusicPlayer, "game.foundation.MusicPlayer")
    static constexpr const char* TrackPath = "assets/Music/creeping suspicion.ogg";

    explicit MusicPlayer(const SoundPlayer::Loader& load = SoundPlayer::assetLoader());
    virtual ~MusicPlayer() = default;
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // The track at volume 0.25 (`Music` and `sound` are the same object).
    std::shared_ptr<CustomSound> Music;
    std::shared_ptr<CustomSound> sound;
    // The running track's channel, or null.
    std::shared_ptr<platform::SoundChannel> ch;
    bool isSoundPlaying = false;
    // The music switch, set by the main game class before play() or stop().
    bool Volume = true;
    // Milliseconds into the track at which the next play() starts.
    double Position = 0;

    // Starts the track at Position while the switch is on and it is not playing.
    virtual void play();
    // Remembers the position and stops the track.
    virtual void stop();
    // The track ended by itself: start again from the beginning.
    virtual void handleSoundComplete(platform::Event& event);

    const engine::PropertyTable& propertyTable() const override;

private:
    std::shared_ptr<MusicPlayer*> _self;
};

} // namespace game
