// Sounds and channels on the silent back end (driven by hand) and on SDL_mixer with
// the dummy driver (real time, short clip), or the disk driver where what is heard is
// looked at.

#include "platform/AudioSystem.hpp"
#include "platform/SdlAudioBackend.hpp"
#include "platform/SilentAudioBackend.hpp"
#include "platform/Sound.hpp"
#include "platform/Trace.hpp"
#include "tests/common/ReadFile.hpp"
#include "tests/common/ScratchFolder.hpp"
#include "tests/common/VorbisEdits.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace platform;

namespace {

class SilentAudio : public ::testing::Test {
protected:
    void SetUp() override {
        backend = std::make_shared<SilentAudioBackend>();
        backend->setLength("beep", 1000);
        AudioSystem::install(backend);
    }
    void TearDown() override { AudioSystem::shutdown(); }

    std::shared_ptr<SilentAudioBackend> backend;
};

TEST_F(SilentAudio, CompletionArrivesOnlyWhenDrainedAndOnlyOnce) {
    auto sound = Sound::fromFile("beep");
    ASSERT_TRUE(sound);
    auto channel = sound->play(250);
    ASSERT_TRUE(channel);
    int completions = 0;
    channel->addEventListener(Event::SOUND_COMPLETE, [&](Event& e) {
        ++completions;
        EXPECT_EQ(e.target(), channel.get());
    });

    backend->advance(500);
    EXPECT_DOUBLE_EQ(channel->position(), 750);
    backend->advance(500);
    EXPECT_EQ(completions, 0) << "completion must wait for the main thread's drain";
    EXPECT_EQ(AudioSystem::dispatchCompleted(), 1);
    EXPECT_EQ(AudioSystem::dispatchCompleted(), 0);
    EXPECT_EQ(completions, 1);
    EXPECT_DOUBLE_EQ(channel->position(), 1000);
    EXPECT_FALSE(channel->playing());
    EXPECT_EQ(AudioSystem::trackedCount(), 0);
}

TEST_F(SilentAudio, StopFreezesPositionAndSendsNoCompletion) {
    auto channel = Sound::fromFile("beep")->play();
    int completions = 0;
    channel->addEventListener(Event::SOUND_COMPLETE, [&](Event&) { ++completions; });
    backend->advance(400);
    channel->stop();
    backend->advance(2000);
    AudioSystem::dispatchCompleted();
    EXPECT_EQ(completions, 0);
    EXPECT_DOUBLE_EQ(channel->position(), 400);
    EXPECT_FALSE(backend->isPlaying(channel->voice()));
}

TEST_F(SilentAudio, TransformSetsVolumeAndUnheldChannelsStillComplete) {
    SoundTransform quiet(0.25);
    int completions = 0;
    {
        auto channel = Sound::fromFile("beep")->play(0, 0, &quiet);
        EXPECT_DOUBLE_EQ(backend->volume(channel->voice()), 0.25);
        channel->setSoundTransform(SoundTransform(0.5));
        EXPECT_DOUBLE_EQ(backend->volume(channel->voice()), 0.5);
        channel->addEventListener(Event::SOUND_COMPLETE, [&](Event&) { ++completions; });
    }
    backend->advance(1000);
    AudioSystem::dispatchCompleted();
    EXPECT_EQ(completions, 1);
}

TEST_F(SilentAudio, LoopsRepeatBeforeCompleting) {
    auto channel = Sound::fromFile("beep")->play(0, 2);
    backend->advance(2500);
    EXPECT_EQ(AudioSystem::dispatchCompleted(), 0);
    EXPECT_DOUBLE_EQ(channel->position(), 500);
    backend->advance(500);
    EXPECT_EQ(AudioSystem::dispatchCompleted(), 1);
}

TEST_F(SilentAudio, SoundOfAReplacedBackendPlaysNothing) {
    auto sound = Sound::fromFile("beep");
    AudioSystem::install(std::make_shared<SilentAudioBackend>());
    EXPECT_EQ(sound->play(), nullptr);
}

TEST(AudioSystemDevice, NoDeviceFallsBackToSilence) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    AudioSystem::shutdown();
    auto backend = AudioSystem::backend();
    EXPECT_NE(std::dynamic_pointer_cast<SilentAudioBackend>(backend), nullptr);
    auto sound = Sound::fromFile("assets/anything.ogg");
    ASSERT_TRUE(sound);
    EXPECT_TRUE(sound->play());
    AudioSystem::shutdown();
    if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");
}

// A mono 16-bit PCM WAV file of the given length, a quiet square wave.
std::string writeWav(const std::string& name, int milliseconds) {
    const int rate = 22050;
    const auto samples = static_cast<std::uint32_t>(rate * milliseconds / 1000);
    std::vector<std::int16_t> pcm(samples);
    for (std::uint32_t i = 0; i < samples; ++i) pcm[i] = (i / 50) % 2 ? 800 : -800;
    auto put32 = [](std::ofstream& f, std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [](std::ofstream& f, std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    std::string path = "found_test_" + name + ".wav";
    std::ofstream f(path, std::ios::binary);
    f.write("RIFF", 4);
    put32(f, 36 + samples * 2);
    f.write("WAVEfmt ", 8);
    put32(f, 16);
    put16(f, 1);
    put16(f, 1);
    put32(f, rate);
    put32(f, rate * 2);
    put16(f, 2);
    put16(f, 16);
    f.write("data", 4);
    put32(f, samples * 2);
    f.write(reinterpret_cast<const char*>(pcm.data()), static_cast<std::streamsize>(samples * 2));
    return path;
}

// Plays the sound from startMs and delivers completions as the main loop would, for
// up to 3 s: the position at which it completed, or -1 when it did not.
double playToCompletion(Sound& sound, double startMs) {
    auto channel = sound.play(startMs);
    if (!channel) return -1;
    EXPECT_GE(channel->position(), startMs - 1);
    double endPosition = -1;
    channel->addEventListener(Event::SOUND_COMPLETE, [&](Event&) { endPosition = channel->position(); });
    for (int i = 0; i < 300 && endPosition < 0; ++i) {
        SDL_Delay(10);
        AudioSystem::dispatchCompleted();
    }
    return endPosition;
}

TEST(AudioSystemDevice, MixerPlaysFromAPositionAndCompletesOnTheMainThread) {
    // CTest's environment list does not reach discovered tests whole: name the driver.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    AudioSystem::shutdown();
    auto backend = AudioSystem::backend();
    if (!std::dynamic_pointer_cast<SdlAudioBackend>(backend)) GTEST_SKIP() << "no audio device here";

    auto sound = Sound::fromFile(writeWav("short", 300));
    ASSERT_TRUE(sound);
    EXPECT_NEAR(sound->length(), 300, 5);
    EXPECT_EQ(Sound::fromFile("found_test_missing.wav"), nullptr);

    EXPECT_NEAR(playToCompletion(*sound, 200), 300, 5);

    // Past its end a sound completes at once; a stopped one never does.
    auto late = sound->play(5000);
    ASSERT_TRUE(late);
    bool lateCompleted = false;
    late->addEventListener(Event::SOUND_COMPLETE, [&](Event&) { lateCompleted = true; });
    auto stopped = sound->play();
    bool stoppedCompleted = false;
    stopped->addEventListener(Event::SOUND_COMPLETE, [&](Event&) { stoppedCompleted = true; });
    stopped->stop();
    SDL_Delay(50);
    AudioSystem::dispatchCompleted();
    EXPECT_TRUE(lateCompleted);
    EXPECT_FALSE(stoppedCompleted);
    AudioSystem::shutdown();
}

TEST(AudioSystemDevice, StreamedTrackStartsAtAPositionCompletesAndPlaysOneAtATime) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    AudioSystem::shutdown();
    auto backend = AudioSystem::backend();
    if (!std::dynamic_pointer_cast<SdlAudioBackend>(backend)) GTEST_SKIP() << "no audio device here";

    auto track = Sound::fromFile(writeWav("track", 300), true);
    ASSERT_TRUE(track);
    EXPECT_NEAR(track->length(), 300, 5);
    EXPECT_EQ(Sound::fromFile("found_test_missing.wav", true), nullptr);

    // A second track replaces the first, which is stopped and never completes.
    auto replaced = track->play(0);
    ASSERT_TRUE(replaced);
    bool replacedCompleted = false;
    replaced->addEventListener(Event::SOUND_COMPLETE, [&](Event&) { replacedCompleted = true; });
    EXPECT_NEAR(playToCompletion(*track, 200), 300, 5);
    EXPECT_FALSE(replacedCompleted);

    // Past its end a track completes at once; sound effects still play beside a track.
    auto late = track->play(5000);
    ASSERT_TRUE(late);
    bool lateCompleted = false;
    late->addEventListener(Event::SOUND_COMPLETE, [&](Event&) { lateCompleted = true; });
    auto music = track->play(0);
    auto effect = Sound::fromFile(writeWav("effect", 100))->play();
    EXPECT_TRUE(music && effect);
    AudioSystem::dispatchCompleted();
    EXPECT_TRUE(lateCompleted);
    AudioSystem::shutdown(); // halts and frees a playing track before the device closes
}

TEST(AudioSystemDevice, SoundsThatAreNotFilesOrTooLongAreRefusedBeforeDecoding) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    AudioSystem::shutdown();
    auto backend = AudioSystem::backend();
    if (!std::dynamic_pointer_cast<SdlAudioBackend>(backend)) GTEST_SKIP() << "no audio device here";

    const std::string endless = "found_test_endless.ogg";
    std::filesystem::remove(endless);
    std::filesystem::create_symlink("/dev/zero", endless);
    const std::string huge = writeWav("huge", 10);
    std::filesystem::resize_file(huge, SdlAudioBackend::MaxFileBytes + 1);
    // Its header turned to one frame a second: 36 KB of samples then last ten hours.
    const std::string hours = writeWav("hours", 800);
    {
        std::fstream f(hours, std::ios::binary | std::ios::in | std::ios::out);
        const std::uint32_t rate = 1, byteRate = 2;
        f.seekp(24);
        f.write(reinterpret_cast<const char*>(&rate), 4);
        f.write(reinterpret_cast<const char*>(&byteRate), 4);
    }
    std::vector<std::string> traces;
    auto previous = setTraceSink([&](std::string_view, int, std::string_view m) { traces.emplace_back(m); });
    EXPECT_EQ(Sound::fromFile(endless), nullptr);
    EXPECT_EQ(Sound::fromFile(huge), nullptr);
    EXPECT_EQ(Sound::fromFile(hours), nullptr);
    setTraceSink(previous);
    std::filesystem::remove(endless);
    std::filesystem::remove(huge);
    std::filesystem::remove(hours);
    AudioSystem::shutdown();
    ASSERT_EQ(traces.size(), 3u);
    EXPECT_NE(traces[0].find("\"" + endless + "\": it is a device"), std::string::npos) << traces[0];
    EXPECT_NE(traces[1].find("\"" + huge + "\": it is larger than 16 MB"), std::string::npos) << traces[1];
    EXPECT_NE(traces[2].find("\"" + hours + "\": it is sampled at 1 Hz"), std::string::npos) << traces[2];
}

// Music is held to the bounds a sound effect's headers are held to before the mixer
// opens it, and only Ogg Vorbis and WAV tracks are opened: the game's own music with
// one codebook more (the mixer's decoder set it up on the stack and crashed) or
// declaring 1 Hz (440 MB more, the sound stalled) is refused by name, and so is a
// format no check here reads; the game's music itself still opens. So is music with a
// codebook its decoder cannot set up, in any link: the decoder sets a link up as it
// reaches it, and a second link it could not set up ended the game (SIGFPE on the
// mixer's thread) when the music had played its first link.
TEST(AudioSystemDevice, MusicIsHeldToTheBoundsOfSoundEffects) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    AudioSystem::shutdown();
    auto backend = AudioSystem::backend();
    if (!std::dynamic_pointer_cast<SdlAudioBackend>(backend)) GTEST_SKIP() << "no audio device here";

    const std::string own = "assets/Music/creeping suspicion.ogg";
    const testrig::VorbisParts music = testrig::vorbisParts(testrig::readFile(own));
    testrig::VorbisParts oneBook = music, slow = music, firstSeconds = music, short1 = music, long1 = music, threeOf2 = music;
    testrig::addCodebooks(oneBook, 1, 1 << 20);
    testrig::declare(slow, 2, 1);
    firstSeconds.audio.resize(5); // its first 2 seconds
    testrig::changeFirstCodeLength(short1, 1);
    testrig::changeFirstCodeLength(long1, -1);
    testrig::addCodebooks(threeOf2, 1, 3); // three codes of two bits: a quarter of the tree empty
    const std::string chainedTo = testrig::vorbisFile(firstSeconds, 1);
    const std::string tree = "it has a Vorbis codebook whose codes do not make a whole tree";
    const testrig::ScratchFolder scratch;
    struct Case {
        std::string path;
        std::string bytes;
        std::string reason;
    };
    const Case cases[] = {
        {scratch / "book.ogg", testrig::vorbisFile(oneBook, 1), "it has a codebook of 1048576 entries (at most 65536)"},
        {scratch / "slow.ogg", testrig::vorbisFile(slow, 1), "it is sampled at 1 Hz"},
        {scratch / "song.mid", std::string("MThd\0\0\0\x06\0\0\0\x01\0\x60", 14), "it is not an Ogg Vorbis or WAV sound"},
        {scratch / "short.ogg", chainedTo + testrig::vorbisFile(short1, 2), tree + " (codebook 1 of link 2)"},
        {scratch / "overfull.ogg", chainedTo + testrig::vorbisFile(long1, 2), tree + " (codebook 1 of link 2)"},
        {scratch / "first.ogg", testrig::vorbisFile(short1, 1) + testrig::vorbisFile(music, 2), tree + " (codebook 1 of link 1)"},
        {scratch / "three.ogg", testrig::vorbisFile(threeOf2, 1), tree},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::ofstream(c.path, std::ios::binary) << c.bytes;
        std::vector<std::string> traces;
        auto previous = setTraceSink([&](std::string_view, int, std::string_view m) { traces.emplace_back(m); });
        EXPECT_EQ(Sound::fromFile(c.path, true), nullptr);
        EXPECT_EQ(Sound::fromFile(c.path), nullptr); // and as a sound effect
        setTraceSink(previous);
        ASSERT_EQ(traces.size(), 2u);
        for (const std::string& trace : traces)
            EXPECT_NE(trace.find("Could not load sound \"" + c.path + "\": " + c.reason), std::string::npos) << trace;
    }
    const auto track = Sound::fromFile(own, true);
    ASSERT_TRUE(track);
    EXPECT_NEAR(track->length(), 64000, 100);
    AudioSystem::shutdown();
}

// Music that passes the header check can still be refused by its decoder, which sets
// itself up only as the track starts: pages with negative positions. The track is named
// once, however often it is played; the effect's decoder, which reads the pages in
// order, takes it.
TEST(AudioSystemDevice, MusicItsDecoderRefusesAsItStartsIsNamedOnce) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    AudioSystem::shutdown();
    auto backend = AudioSystem::backend();
    if (!std::dynamic_pointer_cast<SdlAudioBackend>(backend)) GTEST_SKIP() << "no audio device here";

    testrig::VorbisParts negative = testrig::vorbisParts(testrig::readFile("assets/Sound/edited scratchy haze.ogg"));
    for (std::string& page : negative.audio)
        for (std::size_t k = 0; k < 8; ++k) page[6 + k] = static_cast<char>(k == 0 ? 0xFE : 0xFF); // -2
    const testrig::ScratchFolder scratch;
    const std::string path = scratch / "negative.ogg";
    std::ofstream(path, std::ios::binary) << testrig::vorbisFile(negative, 1);
    std::vector<std::string> traces;
    auto previous = setTraceSink([&](std::string_view, int, std::string_view m) { traces.emplace_back(m); });
    const auto track = Sound::fromFile(path, true);
    ASSERT_TRUE(track);
    // A second try could pass the seek that failed, and then play nothing.
    for (double start : {0.0, 0.0, 500.0}) EXPECT_EQ(track->play(start), nullptr) << start;
    EXPECT_NE(Sound::fromFile(path), nullptr);
    setTraceSink(previous);
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_NE(traces[0].find("Could not play music \"" + path + "\": it is a damaged Ogg Vorbis stream"), std::string::npos)
        << traces[0];
    AudioSystem::shutdown();
}

// An environment variable set while this lives, as it was again after.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : _name(name) {
        const char* was = std::getenv(name);
        if (was) _was = was;
        _set = was != nullptr;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (_set) setenv(_name, _was.c_str(), 1);
        else unsetenv(_name);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* _name;
    std::string _was;
    bool _set = false;
};

// The game's music with a page damaged at 2 seconds (a damaged download): the mixer's
// decoder reports the gap there, at which the mixer ended the track and the game
// started it again, looping its first 2 seconds with no word. The track is named once
// as it opens and plays on past the gap. It is played from 1 second on SDL's disk
// driver, which records what is heard as fast as it is mixed, until 4 seconds more are
// recorded: more than 2 of them are sound. A sound effect with a gap is named too.
TEST(AudioSystemDevice, MusicPlaysOnPastAGapInItsPagesAndIsNamedOnce) {
    AudioSystem::shutdown();
    const testrig::ScratchFolder scratch;
    const std::string recording = scratch / "heard.raw";
    const ScopedVariable driver("SDL_AUDIODRIVER", "disk"), file("SDL_DISKAUDIOFILE", recording),
        delay("SDL_DISKAUDIODELAY", "1");
    auto backend = AudioSystem::backend();
    if (!std::dynamic_pointer_cast<SdlAudioBackend>(backend)) GTEST_SKIP() << "no disk audio here";

    const std::string own = testrig::readFile("assets/Music/creeping suspicion.ogg");
    const std::string path = scratch / "damaged.ogg";
    std::ofstream(path, std::ios::binary) << testrig::withPagesDamaged(own, {testrig::pageAfter(own, 2 * 44100)});
    std::vector<std::string> traces;
    auto previous = setTraceSink([&](std::string_view, int, std::string_view m) { traces.emplace_back(m); });
    const auto track = Sound::fromFile(path, true);
    ASSERT_TRUE(track);
    EXPECT_NEAR(track->length(), 64000, 100);
    const auto channel = track->play(1000);
    ASSERT_TRUE(channel);
    bool completed = false;
    channel->addEventListener(Event::SOUND_COMPLETE, [&](Event&) { completed = true; });
    constexpr std::uintmax_t frameBytes = 4, rate = 44100;
    const std::uintmax_t from = std::filesystem::file_size(recording), until = from + 4 * rate * frameBytes;
    // A liveness bound only: the recording grows about 20 times as fast as it plays.
    for (int k = 0; k < 6000 && std::filesystem::file_size(recording) < until; ++k) SDL_Delay(5);
    AudioSystem::dispatchCompleted();
    const std::string haze = testrig::readFile("assets/Sound/edited scratchy haze.ogg");
    const std::string effect = scratch / "effect.ogg";
    std::ofstream(effect, std::ios::binary) << testrig::withPagesDamaged(haze, {testrig::pageAfter(haze, 44100)});
    EXPECT_NE(Sound::fromFile(effect), nullptr);
    AudioSystem::shutdown();
    setTraceSink(previous);
    EXPECT_FALSE(completed);
    ASSERT_EQ(traces.size(), 2u);
    EXPECT_NE(traces[0].find("Music \"" + path + "\" plays on past damage: it has a gap in its Ogg pages (pages damaged or missing), at 2 seconds"),
              std::string::npos) << traces[0];
    EXPECT_NE(traces[1].find("Sound \"" + effect + "\" plays on past damage: it has a gap in its Ogg pages (pages damaged or missing), at 1 second"),
              std::string::npos) << traces[1];
    const std::string heard = testrig::readFile(recording).substr(static_cast<std::size_t>(from));
    ASSERT_GE(heard.size(), 4 * rate * frameBytes);
    std::size_t sounding = 0;
    for (std::size_t at = 0; at + frameBytes <= heard.size(); at += frameBytes) {
        std::int16_t left = 0, right = 0;
        std::memcpy(&left, heard.data() + at, 2);
        std::memcpy(&right, heard.data() + at + 2, 2);
        if (std::abs(left) > 16 || std::abs(right) > 16) ++sounding;
    }
    EXPECT_GT(sounding, 2 * rate) << sounding / static_cast<double>(rate) << " s of sound";
}

} // namespace
