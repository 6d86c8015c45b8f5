// The sound-effect and music players on the silent audio back end, driven by hand.

#include "game/foundation/MusicPlayer.hpp"
#include "game/foundation/SoundPlayer.hpp"
#include "platform/AudioSystem.hpp"
#include "platform/SilentAudioBackend.hpp"

#include <gtest/gtest.h>

using namespace game;

namespace {

// Each test gets a fresh silent back end with known clip lengths, installed before any player is
// built, and the audio system is shut down afterwards.
class Players : public ::testing::Test {
protected:
    void SetUp() override {
        backend = std::make_shared<platform::SilentAudioBackend>();
        // Haze lasts 2000 ms, so a play started at time 0 ends exactly when a later run brings the
        // total to 2000 ms.
        backend->setLength("assets/Sound/edited scratchy haze.ogg", 2000);
        // The track lasts 120000 ms: a resume at 40000 plus run(80000) reaches its end.
        backend->setLength(MusicPlayer::TrackPath, 120000);
        platform::AudioSystem::install(backend);
    }
    void TearDown() override { platform::AudioSystem::shutdown(); }

    // Lets the given time pass and delivers completions as the main loop would.
    void run(double ms) {
        backend->advance(ms);
        // Advance first so channels that ended are pending, then dispatch them, so players react
        // within the same step.
        platform::AudioSystem::dispatchCompleted();
    }
    int playsOf(const std::string& path) const {
        int n = 0;
        // The bool comparison adds 1 for each recorded play of the path, counting repeats and
        // overlaps alike.
        for (const auto& p : backend->plays()) n += p.path == path;
        return n;
    }

    // The default loader reads real paths, so the back end's recorded plays show the asset path
    // for each effect name.
    SoundPlayer::Loader load = [](const std::string& path) { return platform::Sound::fromFile(path); };
    std::shared_ptr<platform::SilentAudioBackend> backend;
    const std::string haze = "assets/Sound/edited scratchy haze.ogg";
};

TEST_F(Players, EffectsPlayOnceAtTheirVolume) {
    SoundPlayer sounds(load);
    sounds.playSound("Jump");
    sounds.playSound("DoorOpen");
    sounds.playSound("Hover");
    ASSERT_EQ(backend->plays().size(), 2u);
    EXPECT_EQ(backend->plays()[0].path, "assets/Sound/edited jump.ogg");
    EXPECT_DOUBLE_EQ(backend->plays()[0].volume, 0.02);
    EXPECT_DOUBLE_EQ(backend->plays()[1].volume, 0.3);
    EXPECT_TRUE(sounds.ActiveSounds.empty());
}

TEST_F(Players, HazeLoopsAndADoublePlayTracksOnlyTheLatest) {
    SoundPlayer sounds(load);
    sounds.playSound("Haze");
    run(500);
    // The first Haze started at 0 ends at 2000; this one, started at 500, ends at 2500.
    sounds.playSound("Haze");
    ASSERT_EQ(sounds.ActiveSounds.size(), 1u);
    EXPECT_EQ(backend->playingCount(), 2);
    run(1500); // the first channel ends: not repeated
    EXPECT_EQ(playsOf(haze), 2);
    run(500); // the tracked one ends: repeated
    EXPECT_EQ(playsOf(haze), 3);
    EXPECT_EQ(sounds.ActiveSounds.size(), 1u);
    EXPECT_DOUBLE_EQ(backend->plays().back().volume, 1.0);

    // Stopping silences every channel but keeps the entry, which only stopAll clears.
    sounds.stopSound("Haze");
    EXPECT_EQ(backend->playingCount(), 0);
    EXPECT_EQ(sounds.ActiveSounds.size(), 1u);
    run(5000);
    EXPECT_EQ(playsOf(haze), 3);
    sounds.stopAll();
    EXPECT_TRUE(sounds.ActiveSounds.empty());
}

TEST_F(Players, SwitchedOffPlaysNothingAndAnEndedLoopStaysSilent) {
    SoundPlayer sounds(load);
    sounds.playSound("Haze");
    sounds.Volume = false;
    sounds.playSound("Jump");
    // Haze started at 0 ends here; with the switch off it is neither repeated nor tracked.
    run(2000); // the loop ends while the switch is off
    EXPECT_EQ(playsOf(haze), 1);
    EXPECT_TRUE(sounds.ActiveSounds.empty());
    sounds.Volume = true;
    run(5000);
    // Only the first Haze play is recorded: Jump was asked for while off.
    EXPECT_EQ(backend->plays().size(), 1u);
    sounds.playSound("Haze");
    EXPECT_EQ(playsOf(haze), 2);
}

TEST_F(Players, MusicResumesWhereItStoppedAndRestartsAtItsEnd) {
    MusicPlayer music(load);
    music.play();
    music.play();
    ASSERT_EQ(backend->plays().size(), 1u);
    EXPECT_DOUBLE_EQ(backend->plays()[0].volume, 0.25);
    run(40000);
    music.Volume = false;
    music.stop();
    EXPECT_DOUBLE_EQ(music.Position, 40000);
    music.play();
    EXPECT_EQ(backend->plays().size(), 1u) << "switched off";
    music.Volume = true;
    music.play();
    ASSERT_EQ(backend->plays().size(), 2u);
    EXPECT_DOUBLE_EQ(backend->plays()[1].startMs, 40000);
    // 40000 + 80000 = 120000 ms, the track's end, so the player starts again from 0.
    run(80000);
    ASSERT_EQ(backend->plays().size(), 3u);
    EXPECT_DOUBLE_EQ(backend->plays()[2].startMs, 0);
    EXPECT_TRUE(music.isSoundPlaying);
}

TEST_F(Players, MissingAssetsStaySilentWithoutFailing) {
    SoundPlayer::Loader none = [](const std::string&) { return std::shared_ptr<platform::Sound>(); };
    SoundPlayer sounds(none);
    MusicPlayer music(none);
    sounds.playSound("Haze");
    music.play();
    music.stop();
    EXPECT_TRUE(backend->plays().empty());
    EXPECT_FALSE(music.isSoundPlaying);
}

TEST_F(Players, ChannelsOutlivingTheirPlayerAreHarmless) {
    {
        SoundPlayer sounds(load);
        MusicPlayer music(load);
        sounds.playSound("Haze");
        music.play();
    }
    // Both channels end within 200000 ms after their players are gone, and neither is played
    // again.
    run(200000);
    EXPECT_EQ(backend->plays().size(), 2u);
}

} // namespace
