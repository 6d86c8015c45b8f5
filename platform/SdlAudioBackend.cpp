#include "platform/SdlAudioBackend.hpp"

#include "platform/BoundedFile.hpp"
#include "platform/OggPages.hpp"
#include "platform/SoundDecoder.hpp"
#include "platform/Trace.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace platform {

namespace {

constexpr int kMixerChannels = 32;
// The slot of the streamed track, after the mixer's channels.
constexpr int kMusicSlot = kMixerChannels;
constexpr int kSlots = kMixerChannels + 1;

// Shared with the mixer's audio thread: which voice each slot plays, and the
// slots that finished. The callbacks only read the one and append to the other.
std::atomic<int> g_voiceOnChannel[kSlots];
std::mutex g_finishedMutex;
std::vector<std::pair<int, int>> g_finished; // (channel, voice)
std::atomic<bool> g_instance{false};

void SDLCALL onChannelFinished(int channel) {
    if (channel < 0 || channel >= kSlots) return;
    int voice = g_voiceOnChannel[channel].load();
    std::lock_guard<std::mutex> lock(g_finishedMutex);
    g_finished.emplace_back(channel, voice);
}

void SDLCALL onMusicFinished() { onChannelFinished(kMusicSlot); }

int toMixVolume(double volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME));
}

void applyPanning(int channel, double pan) {
    pan = std::clamp(pan, -1.0, 1.0);
    auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0, 1.0 - pan)));
    auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0, 1.0 + pan)));
    Mix_SetPanning(channel, left, right);
}

} // namespace

class SdlAudioBackend::Clip final : public AudioClip {
public:
    // A decoded sound: the chunk plays `samples`, which the clip keeps.
    Clip(Mix_Chunk* chunk, std::vector<std::uint8_t> samples, double length)
        : chunk(chunk), _file(std::move(samples)), _length(length) {}
    // A streamed track, decoded from `file` (its whole encoded bytes, read from `path`)
    // as it plays.
    Clip(Mix_Music* music, std::vector<std::uint8_t> file, double length, std::string path)
        : music(music), path(std::move(path)), _file(std::move(file)), _length(length) {}
    ~Clip() override { release(); }
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;
    double lengthMs() const override { return _length; }

    // Frees the mixer's data (a playing track stops first); the clip stays, silent.
    void release() {
        if (chunk) Mix_FreeChunk(chunk);
        if (music) Mix_FreeMusic(music);
        chunk = nullptr;
        music = nullptr;
    }

    Mix_Chunk* chunk = nullptr; // a decoded sound; null once the device has closed
    Mix_Music* music = nullptr; // or a streamed track; null once the device has closed
    std::string path;           // of a streamed track, for what is logged of it

private:
    std::vector<std::uint8_t> _file; // read by the mixer while the sound or track plays
    double _length;
};

struct SdlAudioBackend::Slot {
    Voice voice = 0;
    Mix_Chunk* partial = nullptr; // the part of a clip after its start position
    double startMs = 0;
    double lengthMs = 0;
    Uint64 startTicks = 0;
    int loops = 0;
    bool stopped = false;
    double stoppedAtMs = 0;
};

SdlAudioBackend::SdlAudioBackend() {
    if (g_instance.exchange(true)) throw std::runtime_error("The audio device is already open.");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        g_instance = false;
        throw std::runtime_error(std::string("No audio: ") + SDL_GetError());
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::string reason = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_instance = false;
        throw std::runtime_error("No audio: " + reason);
    }
    Uint16 format = 0;
    Mix_QuerySpec(&_frequency, &format, &_channels);
    _bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    Mix_AllocateChannels(kMixerChannels);
    for (auto& v : g_voiceOnChannel) v = 0;
    _slots.resize(kSlots);
    Mix_ChannelFinished(onChannelFinished);
    Mix_HookMusicFinished(onMusicFinished);
}

SdlAudioBackend::~SdlAudioBackend() {
    Mix_ChannelFinished(nullptr);
    Mix_HookMusicFinished(nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (int c = 0; c < kSlots; ++c) releaseSlot(c);
    for (auto& weak : _clips)
        if (auto clip = weak.lock()) clip->release();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    {
        std::lock_guard<std::mutex> lock(g_finishedMutex);
        g_finished.clear();
    }
    g_instance = false;
}

double SdlAudioBackend::bytesPerMs() const {
    return static_cast<double>(_frequency) * _channels * _bytesPerSample / 1000.0;
}

std::shared_ptr<AudioClip> SdlAudioBackend::load(const std::string& path) {
    BoundedFile::Result file = BoundedFile::read(path, MaxFileBytes);
    if (file.status != BoundedFile::Status::Read) {
        EF_TRACE("Could not load sound \"" + path + "\": it " + file.reason);
        return nullptr;
    }
    Uint16 format = 0;
    Mix_QuerySpec(nullptr, &format, nullptr);
    SoundDecoder::Result decoded = SoundDecoder::decode(file.bytes, {format, _frequency, _channels}, MaxEffectSeconds);
    file.bytes = {};
    if (!decoded.decoded) {
        EF_TRACE("Could not load sound \"" + path + "\": it " + decoded.reason);
        return nullptr;
    }
    if (!decoded.gaps.empty()) EF_TRACE("Sound \"" + path + "\" plays on past damage: it " + decoded.gaps);
    // The mixer plays nothing from an empty buffer: an empty sound is one silent frame.
    if (decoded.samples.empty()) decoded.samples.resize(static_cast<std::size_t>(_channels * _bytesPerSample));
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(decoded.samples.data(), static_cast<Uint32>(decoded.samples.size()));
    if (!chunk) {
        EF_TRACE("Could not load sound \"" + path + "\": " + Mix_GetError());
        return nullptr;
    }
    const double length = bytesPerMs() > 0 ? chunk->alen / bytesPerMs() : 0.0;
    return keep(std::make_shared<Clip>(chunk, std::move(decoded.samples), length));
}

std::shared_ptr<AudioClip> SdlAudioBackend::loadStream(const std::string& path) {
    BoundedFile::Result file = BoundedFile::read(path, MaxFileBytes);
    if (file.status != BoundedFile::Status::Read) {
        EF_TRACE("Could not load sound \"" + path + "\": it " + file.reason);
        return nullptr;
    }
    std::string gaps;
    const std::string refused = SoundDecoder::refusal(file.bytes, MaxMusicSeconds, "a music track", &gaps);
    if (!refused.empty()) {
        EF_TRACE("Could not load sound \"" + path + "\": it " + refused);
        return nullptr;
    }
    // The mixer's decoder reports a gap as it reaches it and the mixer ends the track
    // there: it is given the file with its gaps closed, which decodes to what the decoder
    // gives passing over them.
    if (!gaps.empty()) {
        EF_TRACE("Music \"" + path + "\" plays on past damage: it " + gaps);
        file.bytes = OggPages::withGapsClosed(file.bytes);
    }
    // Never the mixer's guess of the format, which would reach decoders nothing here checked.
    const Mix_MusicType type = file.bytes.starts_with("OggS") ? MUS_OGG : MUS_WAV;
    std::vector<std::uint8_t> bytes(file.bytes.begin(), file.bytes.end());
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Music* music = source ? Mix_LoadMUSType_RW(source, type, 1) : nullptr;
    if (!music) {
        EF_TRACE("Could not load sound \"" + path + "\": " + Mix_GetError());
        return nullptr;
    }
    const double seconds = Mix_MusicDuration(music);
    return keep(std::make_shared<Clip>(music, std::move(bytes), seconds > 0 ? seconds * 1000.0 : 0.0, path));
}

std::shared_ptr<SdlAudioBackend::Clip> SdlAudioBackend::keep(std::shared_ptr<Clip> clip) {
    std::erase_if(_clips, [](const std::weak_ptr<Clip>& c) { return c.expired(); });
    _clips.push_back(clip);
    return clip;
}

AudioBackend::Voice SdlAudioBackend::play(const AudioClip& audioClip, double startMs, int loops, double volume,
                                          double pan) {
    auto* clip = dynamic_cast<const Clip*>(&audioClip);
    if (!clip) return 0;
    if (clip->music) return playStream(*clip, startMs, loops, volume);
    if (!clip->chunk) return 0;
    startMs = std::max(0.0, startMs);
    Voice voice = _nextVoice++;

    // Start on a whole sample frame inside the chunk.
    const int frameBytes = _channels * _bytesPerSample;
    auto offset = static_cast<Uint32>(std::floor(startMs * bytesPerMs() / frameBytes)) * frameBytes;
    if (startMs > 0 && offset >= clip->chunk->alen) {
        _ended.push_back(voice);
        _endPositions[voice] = clip->lengthMs();
        return voice;
    }
    Mix_Chunk* partial = nullptr;
    Mix_Chunk* source = clip->chunk;
    if (offset > 0) {
        partial = Mix_QuickLoad_RAW(clip->chunk->abuf + offset, clip->chunk->alen - offset);
        if (!partial) return 0;
        source = partial;
    }
    Mix_VolumeChunk(source, MIX_MAX_VOLUME);
    reap(); // frees the channels that ended since the last look

    // A slot is free only once the previous play's finish report was reaped, so no late
    // report of that play can carry the new voice.
    int channel = -1;
    for (int c = 0; c < kMixerChannels; ++c) {
        if (!Mix_Playing(c) && _slots[c].voice == 0) {
            channel = c;
            break;
        }
    }
    if (channel >= 0) {
        g_voiceOnChannel[channel] = voice;
        Mix_Volume(channel, toMixVolume(volume));
        if (Mix_PlayChannel(channel, source, loops) < 0) channel = -1;
    }
    if (channel < 0) {
        if (partial) Mix_FreeChunk(partial);
        EF_TRACE("No free sound channel");
        return 0;
    }
    if (pan != 0) applyPanning(channel, pan);
    Slot& slot = _slots[channel];
    slot = Slot{};
    slot.voice = voice;
    slot.partial = partial;
    slot.startMs = offset / bytesPerMs();
    slot.lengthMs = clip->lengthMs();
    slot.startTicks = SDL_GetTicks64();
    slot.loops = loops;
    return voice;
}

AudioBackend::Voice SdlAudioBackend::playStream(const Clip& clip, double startMs, int loops, double volume) {
    startMs = std::max(0.0, startMs);
    const Voice voice = _nextVoice++;
    if (startMs > 0 && clip.lengthMs() > 0 && startMs >= clip.lengthMs()) {
        _ended.push_back(voice);
        _endPositions[voice] = clip.lengthMs();
        return voice;
    }
    // A track the mixer would not start once stays silent: a second try can pass the
    // seek that failed and then play nothing.
    if (_unplayable.count(clip.path)) return 0;
    // One track at a time: a track still playing is stopped, as stop() would.
    reap();
    if (_slots[kMusicSlot].voice != 0) stop(_slots[kMusicSlot].voice);
    reap();
    releaseSlot(kMusicSlot);

    g_voiceOnChannel[kMusicSlot] = voice;
    Mix_VolumeMusic(toMixVolume(volume));
    // The mixer counts plays, not repeats; every repeat starts at the beginning.
    const int plays = loops < 0 ? -1 : loops + 1;
    if (Mix_FadeInMusicPos(clip.music, plays, 0, startMs / 1000.0) != 0) {
        g_voiceOnChannel[kMusicSlot] = 0;
        // The decoder sets itself up only as the track starts, and may refuse it then
        // (pages with negative positions): the track is named once, and no play of it is
        // tried again.
        _unplayable.insert(clip.path);
        const std::string error = Mix_GetError();
        EF_TRACE("Could not play music \"" + clip.path + "\": " +
                 (error.starts_with("ov_") ? "it is a damaged Ogg Vorbis stream (" + error + ")" : error));
        return 0;
    }
    Slot& slot = _slots[kMusicSlot];
    slot = Slot{};
    slot.voice = voice;
    slot.startMs = startMs;
    slot.lengthMs = clip.lengthMs();
    slot.startTicks = SDL_GetTicks64();
    slot.loops = loops;
    return voice;
}

SdlAudioBackend::Slot* SdlAudioBackend::findSlot(Voice voice) {
    for (auto& slot : _slots)
        if (voice != 0 && slot.voice == voice) return &slot;
    return nullptr;
}

const SdlAudioBackend::Slot* SdlAudioBackend::findSlot(Voice voice) const {
    return const_cast<SdlAudioBackend*>(this)->findSlot(voice);
}

void SdlAudioBackend::stop(Voice voice) {
    Slot* slot = findSlot(voice);
    if (!slot || slot->stopped) return;
    slot->stoppedAtMs = position(voice);
    slot->stopped = true;
    int channel = static_cast<int>(slot - _slots.data());
    if (channel == kMusicSlot)
        Mix_HaltMusic();
    else
        Mix_HaltChannel(channel);
}

void SdlAudioBackend::setVolume(Voice voice, double volume, double pan) {
    Slot* slot = findSlot(voice);
    if (!slot || slot->stopped) return;
    int channel = static_cast<int>(slot - _slots.data());
    if (channel == kMusicSlot) {
        Mix_VolumeMusic(toMixVolume(volume)); // a streamed track is not panned
        return;
    }
    Mix_Volume(channel, toMixVolume(volume));
    applyPanning(channel, pan);
}

double SdlAudioBackend::position(Voice voice) const {
    const Slot* slot = findSlot(voice);
    if (!slot) {
        auto ended = _endPositions.find(voice);
        return ended == _endPositions.end() ? 0.0 : ended->second;
    }
    if (slot->stopped) return slot->stoppedAtMs;
    double pos = slot->startMs + static_cast<double>(SDL_GetTicks64() - slot->startTicks);
    if (slot->lengthMs <= 0) return pos;
    if (slot->loops == 0) return std::min(pos, slot->lengthMs);
    if (static_cast<int>(slot - _slots.data()) == kMusicSlot && pos >= slot->lengthMs)
        return std::fmod(pos - slot->lengthMs, slot->lengthMs); // repeats start at the beginning
    return std::fmod(pos, slot->lengthMs);
}

void SdlAudioBackend::releaseSlot(int channel) {
    Slot& slot = _slots[channel];
    if (slot.partial) Mix_FreeChunk(slot.partial);
    slot = Slot{};
    g_voiceOnChannel[channel] = 0;
}

void SdlAudioBackend::reap() {
    std::vector<std::pair<int, int>> ended;
    {
        std::lock_guard<std::mutex> lock(g_finishedMutex);
        ended.swap(g_finished);
    }
    for (auto [channel, voice] : ended) {
        Slot& slot = _slots[channel];
        if (slot.voice != voice || voice == 0) continue;
        if (!slot.stopped) {
            _ended.push_back(voice);
            _endPositions[voice] = slot.lengthMs;
        }
        releaseSlot(channel);
    }
}

std::vector<AudioBackend::Voice> SdlAudioBackend::takeFinished() {
    // End positions stay readable until the next call (their channels read them now).
    std::map<Voice, double> kept;
    for (Voice v : _ended) kept[v] = _endPositions[v];
    _endPositions.swap(kept);
    reap();
    std::vector<Voice> out;
    out.swap(_ended);
    return out;
}

} // namespace platform
