/*
 * Checks Ogg Vorbis and WAV bytes, then decodes them into samples of a requested format. refusal
 * reads only headers (Vorbis through VorbisHeaders, WAV chunks directly) and returns the first
 * reason to refuse as a predicate of the file, such as "is not a WAV sound". decode calls refusal
 * first and only then decodes: Vorbis through vorbisfile reading from memory, WAV through SDL.
 * Both feed a Converter, which resamples with an SDL audio stream and stops as soon as the source
 * frames pass the limit.
 */
#include "platform/SoundDecoder.hpp"

#include "platform/BoundedFile.hpp"
#include "platform/VorbisHeaders.hpp"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>

namespace platform {

namespace {

// Reads `bytes` bytes at `at` as a little-endian number: the bytes 10 27 (hex) give 0x2710, which
// is 10000. There is no bounds check here; readWavHeader only reads inside the chunk headers and
// fmt body it has checked.
std::uint32_t little(std::string_view b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int k = bytes - 1; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(k)]);
    return v;
}

// Rounds to whole seconds for messages, and uses the singular only for exactly 1: 0.6 gives "1
// second", 2.4 gives "2 seconds".
std::string seconds(double s) {
    const double whole = std::round(s);
    return std::to_string(static_cast<long long>(whole)) + (whole == 1 ? " second" : " seconds");
}

// Example: maxSeconds 10 with use "a sound effect" gives "lasts longer than 10 seconds (the most a
// sound effect may last)".
std::string tooLong(double maxSeconds, std::string_view use) {
    return "lasts longer than " + seconds(maxSeconds) + " (the most " + std::string(use) + " may last)";
}

struct StreamCloser {
    void operator()(SDL_AudioStream* s) const { SDL_FreeAudioStream(s); }
};

// Converts source samples to the wanted format as they come, counting the source
// frames against the length limit before any are converted.
class Converter {
public:
    // _frameBytes is the size of one source frame (16-bit stereo: 4 bytes), and _maxFrames is the
    // limit in source frames (10 s at 44100 Hz: 441000). A null stream is reported by put and
    // finish.
    Converter(SDL_AudioFormat format, int channels, int rate, const SoundDecoder::Format& out, double maxSeconds)
        : _frameBytes(static_cast<std::size_t>(SDL_AUDIO_BITSIZE(format) / 8 * channels)),
          _outFrameBytes(static_cast<std::size_t>(SDL_AUDIO_BITSIZE(out.format) / 8 * out.channels)),
          _silence(format == AUDIO_U8 ? 0x80 : 0), _rate(rate), _outRate(out.frequency),
          _maxFrames(static_cast<std::uint64_t>(maxSeconds * rate)), _maxSeconds(maxSeconds),
          _stream(SDL_NewAudioStream(format, static_cast<Uint8>(channels), rate, out.format,
                                     static_cast<Uint8>(out.channels), out.frequency)) {}

    // False, with `reason` set, when the sound gets too long or cannot be converted.
    bool put(const void* data, std::size_t bytes) {
        if (!_stream) return fail(std::string("has samples that cannot be converted: ") + SDL_GetError());
        // Counts the source frames before converting any of them, so the piece that crosses the
        // limit fails. The max avoids dividing by a zero frame size.
        _frames += bytes / std::max<std::size_t>(_frameBytes, 1);
        if (_frames > _maxFrames) return fail(tooLong(_maxSeconds, "a sound effect"));
        if (SDL_AudioStreamPut(_stream.get(), data, static_cast<int>(bytes)) != 0)
            return fail(std::string("cannot be converted: ") + SDL_GetError());
        return drain();
    }

    // Converts what the resampler still holds: the stream keeps back the last few hundred
    // source frames even when flushed, so silence follows the sound and the result is
    // cut to the sound's own length.
    bool finish() {
        if (!_stream) return fail(std::string("has samples that cannot be converted: ") + SDL_GetError());
        // 4096 frames of the source format's silence: 0x80 is the midpoint for unsigned 8-bit
        // samples, and 0 is the midpoint for the others. These frames are never added to _frames.
        const std::vector<std::uint8_t> silence(_frameBytes * 4096, _silence);
        if (SDL_AudioStreamPut(_stream.get(), silence.data(), static_cast<int>(silence.size())) != 0 ||
            SDL_AudioStreamFlush(_stream.get()) != 0)
            return fail(std::string("cannot be converted: ") + SDL_GetError());
        if (!drain()) return false;
        // The output length that matches the source at the new rate. Example: 22050 frames at
        // 22050 Hz converted to 44100 Hz gives 44100 frames; the converted padding past that is
        // cut off.
        const std::uint64_t frames = _frames * static_cast<std::uint64_t>(_outRate) / static_cast<std::uint64_t>(std::max(_rate, 1));
        samples.resize(std::min<std::size_t>(samples.size(), static_cast<std::size_t>(frames) * _outFrameBytes));
        return true;
    }

    std::vector<std::uint8_t> samples;
    std::string reason;

private:
    bool drain() {
        // Takes converted bytes until none are ready. The buffer grows by what is announced, then
        // shrinks back to what was really read.
        for (;;) {
            const int available = SDL_AudioStreamAvailable(_stream.get());
            if (available <= 0) return true;
            const std::size_t at = samples.size();
            samples.resize(at + static_cast<std::size_t>(available));
            const int got = SDL_AudioStreamGet(_stream.get(), samples.data() + at, available);
            if (got < 0) return fail(std::string("cannot be converted: ") + SDL_GetError());
            samples.resize(at + static_cast<std::size_t>(got));
            if (got == 0) return true;
        }
    }
    // Stores the reason for the caller and returns false, so callers can return it directly.
    bool fail(std::string why) {
        reason = std::move(why);
        return false;
    }

    std::size_t _frameBytes;
    std::size_t _outFrameBytes;
    std::uint8_t _silence;
    int _rate;
    int _outRate;
    std::uint64_t _maxFrames;
    double _maxSeconds;
    std::uint64_t _frames = 0;
    std::unique_ptr<SDL_AudioStream, StreamCloser> _stream;
};

SoundDecoder::Result refused(std::string reason) {
    SoundDecoder::Result result;
    result.reason = std::move(reason);
    return result;
}

// Flushes the converter and turns it into a decoded result, or into a refusal when that flush
// fails.
SoundDecoder::Result done(Converter& converter) {
    if (!converter.finish()) return refused(converter.reason);
    SoundDecoder::Result result;
    result.decoded = true;
    result.samples = std::move(converter.samples);
    return result;
}

// ---- Ogg Vorbis, read from memory as a stream (no seeking: one pass, in order) ----

struct MemoryReader {
    std::string_view bytes;
    std::size_t at = 0;
};

// vorbisfile's read callback. It copies at most size*count bytes from where the reader stopped and
// reports whole items read; 0 at the end tells vorbisfile the stream is over.
size_t readMemory(void* into, size_t size, size_t count, void* source) {
    auto* reader = static_cast<MemoryReader*>(source);
    const std::size_t wanted = size * count;
    const std::size_t n = std::min(wanted, reader->bytes.size() - reader->at);
    std::memcpy(into, reader->bytes.data() + reader->at, n);
    reader->at += n;
    return size ? n / size : 0;
}

struct VorbisCloser {
    void operator()(OggVorbis_File* file) const {
        ov_clear(file);
        delete file;
    }
};

SoundDecoder::Result decodeVorbis(std::string_view bytes, const SoundDecoder::Format& out, double maxSeconds) {
    MemoryReader reader{bytes};
    // With no seek, close or tell callbacks, vorbisfile reads the source as unseekable in one
    // pass, and never frees the caller's bytes.
    const ov_callbacks callbacks{readMemory, nullptr, nullptr, nullptr};
    auto* opened = new OggVorbis_File{};
    if (ov_open_callbacks(&reader, opened, nullptr, 0, callbacks) != 0) {
        delete opened; // ov_open_callbacks clears what it made when it fails
        return refused("is not a readable Ogg Vorbis stream");
    }
    // From here on VorbisCloser runs ov_clear and then delete on every return.
    std::unique_ptr<OggVorbis_File, VorbisCloser> file(opened);
    const vorbis_info* info = ov_info(file.get(), -1);
    if (!info || info->channels < 1 || info->rate < 1) return refused("declares no channels or sample rate");
    const int channels = info->channels;
    const long rate = info->rate;
    Converter converter(AUDIO_S16LSB, channels, static_cast<int>(rate), out, maxSeconds);
    char buffer[16384];
    for (;;) {
        int section = 0;
        // Asks for 16-bit signed little-endian samples (bigendianp 0, word 2, sgned 1), matching
        // the AUDIO_S16LSB given to the converter.
        const long n = ov_read(file.get(), buffer, sizeof buffer, 0, 2, 1, &section);
        if (n == 0) break;
        if (n == OV_HOLE) continue; // a gap in the stream: the data after it still plays
        if (n < 0) return refused("is a damaged Ogg Vorbis stream");
        // Checked after each read, because a chained stream can move to a link in another format,
        // and the converter was built for one format only.
        info = ov_info(file.get(), -1);
        if (!info || info->channels != channels || info->rate != rate)
            return refused("changes its channels or sample rate part way");
        if (!converter.put(buffer, static_cast<std::size_t>(n))) return refused(converter.reason);
    }
    return done(converter);
}

// ---- WAV: what its header declares ----

struct WavHeader {
    std::uint32_t channels = 0;
    std::uint32_t rate = 0;
    double seconds = 0;        // the most the samples that are there can last
    std::size_t dataAt = 0;    // where the data chunk starts
    std::size_t declared = 0;  // the bytes of samples it declares
    std::size_t present = 0;   // and those that are there
};

// The most frames `bytes` of samples can hold in this coding. The fewest bits a sample
// is stored in (4, compressed ADPCM) gives the most frames. ADPCM's blocks of
// `blockBytes` open with a header for each channel, which holds one sample of it (two in
// Microsoft's ADPCM) in 4 bytes (7): counted without them, an hour of ADPCM would be
// taken for an hour and a minute.
double mostFrames(std::uint32_t coding, std::uint32_t channels, std::uint32_t blockBytes, std::uint32_t bits,
                  std::size_t bytes) {
    constexpr std::uint32_t MicrosoftAdpcm = 0x0002, ImaAdpcm = 0x0011;
    const std::uint32_t headerBytes = coding == MicrosoftAdpcm ? 7 : 4, headerFrames = coding == MicrosoftAdpcm ? 2 : 1;
    // Example: mono IMA ADPCM with 256-byte blocks holds (256 - 4) * 2 + 1 = 505 frames per block;
    // MicrosoftAdpcm holds (256 - 7) * 2 + 2 = 500. A partly present block counts whole.
    if ((coding == MicrosoftAdpcm || coding == ImaAdpcm) && blockBytes > headerBytes * channels) {
        const double blocks = std::ceil(static_cast<double>(bytes) / blockBytes);
        return blocks * ((blockBytes - headerBytes * channels) * 2.0 / channels + headerFrames);
    }
    // For other codings, bits per frame with at least 4 bits per sample: 16-bit stereo PCM gives
    // bytes / 4 frames.
    return static_cast<double>(bytes) * 8.0 / (std::max<std::uint32_t>(bits, 4) * channels);
}

std::optional<WavHeader> readWavHeader(std::string_view b, std::string* reason) {
    auto refuse = [&](const char* why) -> std::optional<WavHeader> {
        if (reason) *reason = why;
        return std::nullopt;
    };
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return refuse("is not a WAV sound");
    std::uint32_t coding = 0, channels = 0, rate = 0, blockBytes = 0, bits = 0;
    bool format = false;
    std::size_t at = 12;
    // Walks the chunks after the 12-byte RIFF header. Each chunk is an id, a 4-byte size and a
    // body; one whose body runs past the end counts only the bytes that are present.
    while (at + 8 <= b.size()) {
        const std::string_view id = b.substr(at, 4);
        const std::size_t size = little(b, at + 4, 4);
        const std::size_t body = at + 8;
        const std::size_t present = std::min(size, b.size() - body);
        // Only the first fmt chunk is used; later ones are skipped like unknown chunks. The fields
        // sit at fixed offsets: coding 0, channels 2, rate 4, block size 12, bits per sample 14.
        if (id == "fmt " && !format) {
            if (present < 16) return refuse("has a format chunk cut short");
            format = true;
            coding = little(b, body, 2);
            channels = little(b, body + 2, 2);
            rate = little(b, body + 4, 4);
            blockBytes = little(b, body + 12, 2);
            bits = little(b, body + 14, 2);
        } else if (id == "data") {
            if (!format) return refuse("has its samples before their format");
            if (channels == 0 || rate == 0) return refuse("declares no channels or sample rate");
            // The first data chunk ends the walk, and its seconds come from the bytes present.
            // Example: 88200 bytes of 16-bit stereo at 44100 Hz are 22050 frames, 0.5 s.
            return WavHeader{channels, rate, mostFrames(coding, channels, blockBytes, bits, present) / rate, at, size, present};
        }
        at = body + size + (size & 1); // chunks are padded to an even length
    }
    return refuse("has no samples");
}

// ---- WAV, decoded by SDL once its header shows it is short enough ----

struct RwCloser {
    void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};

SoundDecoder::Result decodeWav(std::string_view bytes, const SoundDecoder::Format& out, double maxSeconds) {
    // SDL allocates the length a data chunk declares before it reads what is there: a
    // header declaring 4 GB over a few bytes is handed over declaring what is there.
    std::string clamped;
    // Rewrites the data chunk's size field (4 bytes after its id, little-endian) in a copy, so
    // only this case pays for copying.
    if (const std::optional<WavHeader> header = readWavHeader(bytes, nullptr); header && header->declared > header->present) {
        clamped = bytes;
        for (std::size_t k = 0; k < 4; ++k) clamped[header->dataAt + 4 + k] = static_cast<char>((header->present >> (8 * k)) & 0xFF);
        bytes = clamped;
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    // Passing freesrc 1 has SDL close the memory source itself.
    if (!source || !SDL_LoadWAV_RW(source, 1, &spec, &data, &length))
        return refused(std::string("is not a readable WAV sound: ") + SDL_GetError());
    std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(data, &SDL_FreeWAV);
    Converter converter(spec.format, spec.channels, spec.freq, out, maxSeconds);
    constexpr std::size_t piece = 4096;
    // Feeding 4096-byte pieces lets the length check stop a long file soon after the limit,
    // instead of converting all of it.
    for (std::size_t at = 0; at < length; at += piece)
        if (!converter.put(data + at, std::min<std::size_t>(piece, length - at))) return refused(converter.reason);
    return done(converter);
}

// A view shorter than 4 bytes compares unequal, so tiny input is neither Ogg nor RIFF.
bool isOgg(std::string_view b) { return b.substr(0, 4) == "OggS"; }
bool isRiff(std::string_view b) { return b.substr(0, 4) == "RIFF"; }

// Why a sound of these channels and this rate is refused; empty when it is not.
std::string formatRefusal(std::uint32_t channels, std::uint32_t rate) {
    if (channels < 1 || channels > static_cast<std::uint32_t>(SoundDecoder::MaxChannels))
        return "has " + std::to_string(channels) + " channels (1 to " + std::to_string(SoundDecoder::MaxChannels) + ")";
    if (rate < SoundDecoder::MinRate || rate > SoundDecoder::MaxRate)
        return "is sampled at " + std::to_string(rate) + " Hz (" + std::to_string(SoundDecoder::MinRate) + " to " +
               std::to_string(SoundDecoder::MaxRate) + " Hz)";
    return {};
}

// The gaps the decoder plays past, as a predicate of the file; empty when there are none.
std::string gapsOf(const VorbisHeaders::Result& headers) {
    if (headers.gaps.empty()) return {};
    const VorbisHeaders::Gap& first = headers.gaps.front();
    double at = 0;
    // Only the first gap is placed in time: the lengths of the links before it, plus its frame in
    // its own link. Example: a 10 s first link and a gap at frame 22050 of a 22050 Hz second link
    // give "at 11 seconds".
    for (std::size_t k = 0; k < first.link; ++k) at += static_cast<double>(headers.links[k].frames) / headers.links[k].rate;
    at += static_cast<double>(first.frame) / headers.links[first.link].rate;
    const std::size_t count = headers.gaps.size();
    return (count == 1 ? std::string("has a gap") : "has " + std::to_string(count) + " gaps") +
           " in its Ogg pages (pages damaged or missing), " + (count == 1 ? "at " : "the first at ") + seconds(at);
}

std::string vorbisRefusal(std::string_view bytes, double maxSeconds, std::string_view use, std::string* gaps) {
    const VorbisHeaders::Result headers = VorbisHeaders::read(bytes, SoundDecoder::MaxLinks, SoundDecoder::MaxHeaderBytes);
    // The checks run in a fixed order and the first one that fails gives the message: link count,
    // damage, no links, then each link's header bytes, format and codebooks, then the totals and
    // the length.
    if (headers.streams > SoundDecoder::MaxLinks)
        return "has more than " + std::to_string(SoundDecoder::MaxLinks) + " chained links (logical streams)";
    if (!headers.damage.empty()) return headers.damage;
    if (headers.links.empty()) return "is not a readable Ogg Vorbis stream";
    std::size_t headerBytes = 0;
    std::uint64_t entries = 0;
    double seconds = 0;
    for (std::size_t k = 0; k < headers.links.size(); ++k) {
        const VorbisHeaders::Link& link = headers.links[k];
        // Header bytes add up over all links, so many small links can still pass the limit.
        headerBytes += link.headerBytes;
        if (headerBytes > SoundDecoder::MaxHeaderBytes)
            return "has more than " + BoundedFile::describeSize(SoundDecoder::MaxHeaderBytes) + " of Vorbis headers";
        if (std::string refused = formatRefusal(static_cast<std::uint32_t>(link.channels), link.rate); !refused.empty())
            return refused;
        if (link.codebooks.largest > SoundDecoder::MaxCodebookEntries)
            return "has a codebook of " + std::to_string(link.codebooks.largest) + " entries (at most " +
                   std::to_string(SoundDecoder::MaxCodebookEntries) + ")";
        if (link.codebooks.badTree >= 0)
            return "has a Vorbis codebook whose codes do not make a whole tree (codebook " +
                   std::to_string(link.codebooks.badTree + 1) + " of link " + std::to_string(k + 1) + ")";
        entries += link.codebooks.entries;
        // Each link's frames are divided by that link's own rate, so links at different rates add
        // correctly.
        seconds += static_cast<double>(link.frames) / link.rate;
    }
    if (entries > SoundDecoder::MaxCodebookEntriesInAll)
        return "has codebooks of " + std::to_string(entries) + " entries and values in all (at most " +
               std::to_string(SoundDecoder::MaxCodebookEntriesInAll) + ")";
    if (seconds > maxSeconds) return tooLong(maxSeconds, use);
    // Gaps do not refuse a sound; they are only described for one that is otherwise accepted.
    if (gaps) *gaps = gapsOf(headers);
    return {};
}

} // namespace

double SoundDecoder::declaredWavSeconds(std::string_view bytes, std::string* reason) {
    const std::optional<WavHeader> header = readWavHeader(bytes, reason);
    // -1 when the header cannot be read; the reason goes into `reason` when one is given.
    return header ? header->seconds : -1.0;
}

std::string SoundDecoder::refusal(std::string_view bytes, double maxSeconds, std::string_view use, std::string* gaps) {
    // Cleared first, so a refused or gapless sound never carries text left from an earlier call.
    if (gaps) gaps->clear();
    if (isOgg(bytes)) return vorbisRefusal(bytes, maxSeconds, use, gaps);
    if (!isRiff(bytes)) return "is not an Ogg Vorbis or WAV sound";
    std::string reason;
    const std::optional<WavHeader> header = readWavHeader(bytes, &reason);
    if (!header) return reason;
    // For WAV only the format and the header's length are checked here; the coding is left to SDL
    // when decoding.
    if (std::string refused = formatRefusal(header->channels, header->rate); !refused.empty()) return refused;
    if (header->seconds > maxSeconds) return tooLong(maxSeconds, use);
    return {};
}

SoundDecoder::Result SoundDecoder::decode(std::string_view bytes, const Format& out, double maxSeconds) {
    std::string gaps;
    // Refusing from the headers first means nothing is decoded for a sound that would be refused.
    // The converter then checks the limit again on the real samples.
    if (std::string why = refusal(bytes, maxSeconds, "a sound effect", &gaps); !why.empty()) return refused(why);
    Result result = isOgg(bytes) ? decodeVorbis(bytes, out, maxSeconds) : decodeWav(bytes, out, maxSeconds);
    // Gaps go out only with samples; a failed decode returns just its reason.
    if (result.decoded) result.gaps = std::move(gaps);
    return result;
}

} // namespace platform
