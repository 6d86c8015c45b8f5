/*
 * Measures the game's sounds as a player hears them. effects() and music() build the game's own
 * players with a loader that only records paths, so each Voice carries the path and volume the
 * game sets. measure() decodes each file, meters it through measureOne at the mixer's gain and
 * heard offset, then finds each effect's strongest third-octave band and weighs it against the
 * music in that same band. describe() turns the Report and its verdict predicates into a table,
 * while readRaw() and describeRecording() measure a raw recording of the mixer's output on their
 * own.
 */
#include "tools/soundbalance/SoundBalance.hpp"

#include "game/foundation/MusicPlayer.hpp"
#include "game/foundation/SoundPlayer.hpp"
#include "tools/assetgen/Biquad.hpp"
#include "tools/assetgen/GameMixer.hpp"

#include <SDL_mixer.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <system_error>

namespace soundbalance {

// GameMixer's gains are computed in steps like SDL_mixer's volume; if the step counts differ the
// build fails, since the computed gains would no longer be those the game's mixer applies.
static_assert(assetgen::GameMixer::Steps == MIX_MAX_VOLUME, "the game's mixer scales by other steps");

namespace {

// A loader that only names the file: the players then hold their paths and
// volumes without any audio device.
std::shared_ptr<platform::Sound> nameOnly(const std::string& path) {
    // With a null backend and an empty weak_ptr nothing is decoded or opened; the Sound only keeps
    // its path for voiceOf to read back.
    return std::make_shared<platform::Sound>(path, nullptr, std::weak_ptr<platform::AudioBackend>{});
}

SoundBalance::Voice voiceOf(const char* name, const game::CustomSound& sound) {
    // A sound without a Noise gives an empty path, which decode then fails to open.
    return {name, sound.Noise ? sound.Noise->path() : std::string(), sound.Volume};
}

// The bands a sound is weighed in: third octaves (about as narrow as the ear
// tells sounds apart) from 125 Hz to 8 kHz, by their centres.
constexpr int kBandCount = 19;
// Band 0 is 125 Hz, band 3 is 250 Hz and band 18 is 125 × 2^6 = 8000 Hz, so the 19 bands step by a
// third of an octave from 125 Hz to 8 kHz.
double bandCentre(int band) { return 125.0 * std::pow(2.0, band / 3.0); }

// The loudness of the third-octave band about `centre` alone: the sound
// through two high-passes at its lower edge and two low-passes at its upper.
double bandLoudness(const std::vector<float>& samples, int channels, int rate, double centre, double blockSeconds) {
    using assetgen::Biquad;
    std::vector<float> out(samples.size());
    const auto stride = static_cast<std::size_t>(channels);
    // 2^(1/6) ≈ 1.122 is half a third-octave, so for the 1000 Hz centre the passband runs from
    // about 891 Hz to 1122 Hz.
    const double edge = std::pow(2.0, 1.0 / 6.0);
    // Each channel gets fresh filters because a biquad carries state from one sample to the next;
    // a channel's samples are walked by striding over the interleaved data, so channels never
    // share filter history.
    for (std::size_t ch = 0; ch < stride; ++ch) {
        Biquad h1(Biquad::Kind::HighPass, centre / edge, 0.7071, rate);
        // Copied before it has processed anything, so both stages are identical; two Butterworth
        // (Q 0.7071) second-order stages in a row give a steeper fourth-order edge.
        Biquad h2 = h1;
        Biquad l1(Biquad::Kind::LowPass, centre * edge, 0.7071, rate);
        Biquad l2 = l1;
        for (std::size_t i = ch; i < samples.size(); i += stride)
            out[i] = float(l2.process(l1.process(h2.process(h1.process(samples[i])))));
    }
    // The filtered signal goes through the same meter as whole files, so band levels are on the
    // same scale as a file's loudness.
    return LoudnessMeter::measure(out, channels, rate, blockSeconds).loudness;
}

struct Decoded {
    std::vector<float> samples;
    int channels = 0, rate = 0;
};

Decoded decodeFile(const std::string& path) {
    Decoded d;
    // decode fills channels and rate through its reference parameters.
    d.samples = SoundBalance::decode(path, d.channels, d.rate);
    return d;
}

SoundBalance::Row measureOne(const SoundBalance::Voice& voice, const Decoded& d, double blockSeconds) {
    SoundBalance::Row row;
    row.voice = voice;
    row.gain = assetgen::GameMixer::gain(voice.volume);
    row.file = LoudnessMeter::measure(d.samples, d.channels, d.rate, blockSeconds);
    // The heard offset is added in dB to the file's loudness, while the true peak is scaled by the
    // linear gain.
    row.loudness = row.file.loudness + assetgen::GameMixer::heardOffset(voice.volume, d.channels);
    row.peak = row.file.truePeak * row.gain;
    return row;
}

} // namespace

// Music heard at -23.8 LUFS is on target (0.8 ≤ 1); at -24.2 LUFS it is not.
bool SoundBalance::Report::musicOnTarget() const { return std::fabs(music.loudness - MusicTarget) <= MusicTolerance; }

bool SoundBalance::Report::balanced() const {
    return std::all_of(effects.begin(), effects.end(), [](const Row& r) {
        // Only the jump may lie well under the music: its fromMusic must fall in [-8, +3] dB and
        // it must also stand 2 dB or more over the music in its strongest band; every other effect
        // must lie within ±3 dB. An empty effects list counts as balanced.
        if (r.voice.name == jumpName())
            return r.fromMusic <= Tolerance && r.fromMusic >= -JumpBelowMusic && r.overMusicInBand >= StandsOut;
        return std::fabs(r.fromMusic) <= Tolerance;
    });
}

bool SoundBalance::Report::clips() const {
    // The files are checked as decoded, before any gain, and the mix through its summed peak at
    // the gains; a single effect's heard peak counts only through mixPeak.
    if (music.file.truePeak >= 1.0 || mixPeak >= 1.0) return true;
    return std::any_of(effects.begin(), effects.end(), [](const Row& r) { return r.file.truePeak >= 1.0; });
}

bool SoundBalance::Report::mixUnderCeiling() const { return LoudnessMeter::decibels(mixPeak) <= MixCeiling; }

const char* SoundBalance::jumpName() { return game::SoundPlayer::JUMP; }

std::vector<SoundBalance::Voice> SoundBalance::effects() {
    // Built with nameOnly, the player creates no audio, only Sound objects holding their paths.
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
    // A null info leaves channels and rate at 0; the loop then copies nothing and the check after
    // ov_clear throws.
    channels = info ? info->channels : 0;
    rate = info ? static_cast<int>(info->rate) : 0;
    std::vector<float> out;
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        // ov_read_float returns frames per channel, at most 4096 here, with pcm[c] pointing at
        // channel c's samples; negative is an error and 0 the end of the stream.
        const long n = ov_read_float(&file, &pcm, 4096, &section);
        if (n < 0) {
            ov_clear(&file);
            throw std::runtime_error(path + ": damaged Ogg Vorbis data");
        }
        if (n == 0) break;
        // Interleaved frame by frame (L0 R0 L1 R1 …), the layout bandLoudness strides over.
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c) out.push_back(pcm[c][i]);
    }
    ov_clear(&file);
    // Checked after ov_clear so the file is released before throwing.
    if (channels <= 0 || rate <= 0) throw std::runtime_error(path + ": no channels");
    return out;
}

SoundBalance::Report SoundBalance::measure(const Voice& music, const std::vector<Voice>& effects) {
    Report report;
    // The music is decoded once, and its samples are reused for every band it is compared in.
    const Decoded track = decodeFile(music.path);
    // The music is metered with 400 ms integrated blocks, while the effects below use the shorter
    // effect blocks.
    report.music = measureOne(music, track, LoudnessMeter::IntegratedBlockSeconds);
    // Starts at the music's heard peak and gets every effect's heard peak added, a sum that stands
    // for all of them peaking at once.
    report.mixPeak = report.music.peak;
    const double musicOffset = assetgen::GameMixer::heardOffset(music.volume, track.channels);
    // Keyed by centre frequency: bandCentre gives the same double for the same band index, so
    // exact lookup works and each band of the music is filtered at most once however many effects
    // share it.
    std::map<double, double> musicBands; // heard loudness of the music by band, as asked for
    for (const Voice& v : effects) {
        const Decoded sound = decodeFile(v.path);
        Row row = measureOne(v, sound, LoudnessMeter::EffectBlockSeconds);
        row.fromMusic = row.loudness - report.music.loudness;
        // A floor for the strongest band so far; on a tie the lower band is kept, since only a
        // strictly louder band replaces it.
        double strongest = -400.0;
        for (int band = 0; band < kBandCount; ++band) {
            const double centre = bandCentre(band);
            const double level =
                    bandLoudness(sound.samples, sound.channels, sound.rate, centre, LoudnessMeter::EffectBlockSeconds);
            if (level > strongest) {
                strongest = level;
                row.band = centre;
            }
        }
        auto known = musicBands.find(row.band);
        if (known == musicBands.end()) {
            const double level = bandLoudness(track.samples, track.channels, track.rate, row.band,
                                              LoudnessMeter::IntegratedBlockSeconds);
            known = musicBands.emplace(row.band, level + musicOffset).first;
        }
        // Both sides are heard levels: the effect's band level plus its own offset, against the
        // music's band level plus musicOffset as stored in the map. An effect band at -30 with an
        // offset of -10 gives -40, against music at -43 a result of +3 dB, which meets the jump's
        // 2 dB.
        row.overMusicInBand = strongest + assetgen::GameMixer::heardOffset(v.volume, sound.channels) - known->second;
        report.mixPeak += row.peak;
        report.effects.push_back(row);
    }
    return report;
}

std::string SoundBalance::describe(const Report& report) {
    std::string out;
    char line[256];
    // The header's field widths match the row formats below, so the columns line up.
    std::snprintf(line, sizeof line, "%-10s %6s %9s %9s %10s %9s %13s %10s\n", "sound", "volume", "file LUFS",
                  "file dBTP", "heard LUFS", "vs music", "in its band", "heard dBTP");
    out += line;
    auto add = [&](const Row& r, bool isMusic) {
        char diff[32], band[32];
        if (isMusic) {
            // The music has no difference from itself and no band, so it gets dashes padded to the
            // same widths.
            std::snprintf(diff, sizeof diff, "%9s", "-");
            std::snprintf(band, sizeof band, "%13s", "-");
        } else {
            std::snprintf(diff, sizeof diff, "%+9.1f", r.fromMusic);
            // "%+5.1f @%4.0fHz" takes 5 + 2 + 4 + 2 = 13 characters for band centres up to 8000
            // Hz, matching the 13-wide column.
            std::snprintf(band, sizeof band, "%+5.1f @%4.0fHz", r.overMusicInBand, r.band);
        }
        std::snprintf(line, sizeof line, "%-10s %6.3f %9.1f %9.1f %10.1f %s %s %10.1f\n", r.voice.name.c_str(),
                      r.voice.volume, r.file.loudness, LoudnessMeter::decibels(r.file.truePeak), r.loudness, diff,
                      band, LoudnessMeter::decibels(r.peak));
        out += line;
    };
    add(report.music, true);
    for (const Row& r : report.effects) add(r, false);
    std::snprintf(line, sizeof line, "all at once: true peak %.1f dBTP (ceiling %.0f)\n",
                  LoudnessMeter::decibels(report.mixPeak), MixCeiling);
    out += line;
    std::snprintf(line, sizeof line, "music %s (%.0f LUFS); %s\n", report.musicOnTarget() ? "on target" : "OFF TARGET",
                  MusicTarget,
                  report.balanced() ? "doors and haze within 3 dB of it, the jump audible over it"
                                    : "OUT OF BALANCE: an effect lies out of its place against the music");
    out += line;
    // No newline follows CLIPS; the next string ends the line either way.
    out += report.clips() ? "CLIPS" : "nothing clips";
    out += report.mixUnderCeiling() ? "\n" : "; THE MIX PEAKS OVER ITS CEILING\n";
    return out;
}

std::vector<float> SoundBalance::readRaw(const std::string& path, RawFormat format) {
    // A folder opens as a stream, and fails only at the first read.
    if (std::error_code error; std::filesystem::is_directory(path, error))
        throw std::runtime_error(path + ": a folder, not a recording");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot be read: " + std::strerror(errno));
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t width = format == RawFormat::S16 ? 2 : 4;
    // Tested before the width check, because an empty file divides evenly and would pass with no
    // samples.
    if (bytes.empty()) throw std::runtime_error(path + ": empty, no sound recorded");
    if (bytes.size() % width != 0)
        throw std::runtime_error(path + ": " + std::to_string(bytes.size()) + " bytes are not a whole number of " +
                                 (format == RawFormat::S16 ? "16-bit" : "32-bit float") + " samples");
    std::vector<float> out(bytes.size() / width);
    for (std::size_t i = 0; i < out.size(); ++i) {
        std::uint32_t bits = 0; // little-endian
        // Bytes are taken from last to first and shifted in, so the first byte lands lowest: 0x34
        // 0x12 gives 0x1234 on a host of any byte order.
        for (std::size_t b = width; b-- > 0;) bits = (bits << 8) | static_cast<std::uint8_t>(bytes[width * i + b]);
        if (format == RawFormat::S16) {
            // The value is cut to 16 bits and read as signed before scaling: 0x8000 becomes
            // -32768, giving -1.0, and 0x7FFF gives about 0.99997.
            out[i] = float(static_cast<std::int16_t>(static_cast<std::uint16_t>(bits))) / 32768.0f;
        } else {
            // memcpy moves the 32 bits into the float unchanged, giving the float value without a
            // pointer cast.
            std::memcpy(&out[i], &bits, sizeof bits);
        }
    }
    return out;
}

std::string SoundBalance::describeRecording(const std::string& name, const std::vector<float>& samples, int channels,
                                            int rate) {
    if (channels <= 0 || rate <= 0) throw std::invalid_argument("no channels or no rate");
    const std::size_t width = static_cast<std::size_t>(channels);
    if (samples.size() % width != 0)
        throw std::runtime_error(name + ": " + std::to_string(samples.size()) + " samples are not a whole number of " +
                                 std::to_string(channels) + "-channel frames");
    // Frames divided by rate: 88200 stereo samples at 44100 Hz make 44100 frames, 1.0 s.
    const double seconds = double(samples.size() / width) / rate;
    if (seconds < LoudnessMeter::IntegratedBlockSeconds) {
        char why[160];
        std::snprintf(why, sizeof why, ": %.3f s is shorter than the %.1f s block a loudness measurement needs",
                      seconds, LoudnessMeter::IntegratedBlockSeconds);
        throw std::runtime_error(name + why);
    }
    const LoudnessMeter::Level level = LoudnessMeter::integrated(samples, channels, rate);
    if (level.loudness <= LoudnessMeter::AbsoluteGate)
        throw std::runtime_error(name + ": silent (no 400 ms block over the -70 LUFS gate)");
    long clipped = 0;
    for (float v : samples)
        if (std::fabs(v) >= 32767.0f / 32768.0f) ++clipped;
    char line[256];
    std::snprintf(line, sizeof line,
                  "%s: %.1f s, integrated %.1f LUFS, true peak %.1f dBTP, sample peak %.1f dBFS, %ld samples at full "
                  "scale\n",
                  name.c_str(), seconds,
                  level.loudness, LoudnessMeter::decibels(level.truePeak), LoudnessMeter::decibels(level.peak),
                  clipped);
    return line;
}

} // namespace soundbalance
