#include "tools/soundbalance/SoundBalance.hpp"

#include "game/foundation/MusicPlayer.hpp"
#include "game/foundation/SoundPlayer.hpp"
#include "tools/assetgen/GameMixer.hpp"

#include <SDL_mixer.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace soundbalance {

static_assert(assetgen::GameMixer::Steps == MIX_MAX_VOLUME, "the game's mixer scales by other steps");

namespace {

// A loader that only names the file: the players then hold their paths and
// volumes without any audio device.
std::shared_ptr<platform::Sound> nameOnly(const std::string& path) {
    return std::make_shared<platform::Sound>(path, nullptr, std::weak_ptr<platform::AudioBackend>{});
}

SoundBalance::Voice voiceOf(const char* name, const game::CustomSound& sound) {
    return {name, sound.Noise ? sound.Noise->path() : std::string(), sound.Volume};
}

SoundBalance::Row measureOne(const SoundBalance::Voice& voice) {
    int channels = 0, rate = 0;
    std::vector<float> samples = SoundBalance::decode(voice.path, channels, rate);
    SoundBalance::Row row;
    row.voice = voice;
    row.gain = assetgen::GameMixer::gain(voice.volume);
    row.file = LoudnessMeter::measure(samples, channels, rate);
    row.loudness = row.file.loudness + assetgen::GameMixer::heardOffset(voice.volume, channels);
    row.peak = row.file.peak * row.gain;
    return row;
}

} // namespace

bool SoundBalance::Report::balanced() const {
    return std::all_of(effects.begin(), effects.end(),
                       [](const Row& r) { return std::fabs(r.fromMusic) <= Tolerance; });
}

bool SoundBalance::Report::clips() const {
    if (music.file.peak >= 1.0 || mixPeak >= 1.0) return true;
    return std::any_of(effects.begin(), effects.end(), [](const Row& r) { return r.file.peak >= 1.0; });
}

std::vector<SoundBalance::Voice> SoundBalance::effects() {
    const game::SoundPlayer player(nameOnly);
    return {voiceOf(game::SoundPlayer::JUMP, player.Jump), voiceOf(game::SoundPlayer::DOOR_OPEN, player.DoorOpen),
            voiceOf(game::SoundPlayer::DOOR_CLOSE, player.DoorClose), voiceOf(game::SoundPlayer::HAZE, player.Haze)};
}

SoundBalance::Voice SoundBalance::music() {
    const game::MusicPlayer player(nameOnly);
    return voiceOf("Music", *player.Music);
}

std::vector<float> SoundBalance::decode(const std::string& path, int& channels, int& rate) {
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) throw std::runtime_error(path + ": not an Ogg Vorbis file, or missing");
    const vorbis_info* info = ov_info(&file, -1);
    channels = info ? info->channels : 0;
    rate = info ? static_cast<int>(info->rate) : 0;
    std::vector<float> out;
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        const long n = ov_read_float(&file, &pcm, 4096, &section);
        if (n < 0) {
            ov_clear(&file);
            throw std::runtime_error(path + ": damaged Ogg Vorbis data");
        }
        if (n == 0) break;
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c) out.push_back(pcm[c][i]);
    }
    ov_clear(&file);
    if (channels <= 0 || rate <= 0) throw std::runtime_error(path + ": no channels");
    return out;
}

SoundBalance::Report SoundBalance::measure(const Voice& music, const std::vector<Voice>& effects) {
    Report report;
    report.music = measureOne(music);
    report.mixPeak = report.music.peak;
    for (const Voice& v : effects) {
        Row row = measureOne(v);
        row.fromMusic = row.loudness - report.music.loudness;
        report.mixPeak += row.peak;
        report.effects.push_back(row);
    }
    return report;
}

std::string SoundBalance::describe(const Report& report) {
    std::string out;
    char line[256];
    std::snprintf(line, sizeof line, "%-10s %7s %11s %11s %10s %14s\n", "sound", "volume", "file LUFS",
                  "heard LUFS", "vs music", "peak heard dB");
    out += line;
    auto add = [&](const Row& r, bool isMusic) {
        char diff[32];
        if (isMusic) std::snprintf(diff, sizeof diff, "%10s", "-");
        else std::snprintf(diff, sizeof diff, "%+10.1f", r.fromMusic);
        std::snprintf(line, sizeof line, "%-10s %7.3f %11.1f %11.1f %s %14.1f\n", r.voice.name.c_str(), r.voice.volume,
                      r.file.loudness, r.loudness, diff, LoudnessMeter::decibels(r.peak));
        out += line;
    };
    add(report.music, true);
    for (const Row& r : report.effects) add(r, false);
    std::snprintf(line, sizeof line, "all at once: peak %.1f dBFS\n", LoudnessMeter::decibels(report.mixPeak));
    out += line;
    std::snprintf(line, sizeof line, "%.0f dB", Tolerance);
    out += report.balanced() ? std::string("every effect within ") + line + " of the music"
                             : std::string("OUT OF BALANCE: an effect is more than ") + line + " from the music";
    out += report.clips() ? "; CLIPS\n" : "; nothing clips\n";
    return out;
}

} // namespace soundbalance
