#pragma once
// Decodes a whole sound effect file (Ogg Vorbis or WAV) into samples of the mixer's
// format, a piece at a time: the length is checked as the samples come, so a small
// file that would decode to hours (an hour of compressed silence, a WAV whose sample
// rate is 1 Hz) is refused before its memory is spent. Before any of it is decoded its
// headers are looked at (refusal(), which music goes through too): a file whose sample
// rate, channels, chained links or codebooks would cost its decoder more than any real
// sound needs, or with a codebook its decoder cannot set up, is refused unread. Gaps in
// an Ogg file's pages are played past. Pure code: no device is needed.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class SoundDecoder {
public:
    SoundDecoder() = delete;

    // The samples wanted: SDL's audio format code (AUDIO_S16SYS, ...), frames per second
    // and interleaved channels.
    struct Format {
        std::uint16_t format = 0;
        int frequency = 0;
        int channels = 0;
    };

    struct Result {
        bool decoded = false;
        std::vector<std::uint8_t> samples; // whole frames of the wanted format
        // Why it was not decoded, as a predicate of the file ("is not an Ogg Vorbis or
        // WAV sound", "lasts longer than 20 seconds").
        std::string reason;
        // Where the decoded sound passed over damage, as refusal() reports gaps; empty
        // when it did not.
        std::string gaps;
    };

    // Bounds every sound file is held to before it is decoded, as an effect or as music,
    // read from its headers. Each leaves a wide margin over the game's own sounds: mono
    // or stereo at 44.1 kHz, one link each, at most 44 codebooks, the largest of 6,561
    // entries, at most 72,000 entries and values in all (the music), 4 KB of headers.
    static constexpr std::uint32_t MinRate = 8000;   // frames a second
    static constexpr std::uint32_t MaxRate = 192000;
    static constexpr int MaxChannels = 8;
    // Links of an Ogg file: logical streams chained one after another, each with headers
    // the decoder sets up anew.
    static constexpr std::size_t MaxLinks = 16;
    // Entries of one codebook. Setting one up takes 8 bytes of stack an entry (512 KB
    // here; a codebook of 2^20 entries overruns a thread's 8 MB stack).
    static constexpr std::uint32_t MaxCodebookEntries = std::uint32_t{1} << 16;
    // Entries, and values of the codebooks with a lookup table, of every codebook of
    // every link: each costs the decoder about 30 bytes and a little time to set up (at
    // most about 30 MB and a tenth of a second here; 221 codebooks of 2^19 entries took
    // 1.1 GB and 8 seconds).
    static constexpr std::uint64_t MaxCodebookEntriesInAll = std::uint64_t{1} << 20;
    // The header packets of every link together.
    static constexpr std::size_t MaxHeaderBytes = std::size_t{1} << 20;

    // Why the file cannot be decoded within the bounds above, or lasts longer than
    // `maxSeconds` (as its headers declare: a WAV's length counted from the samples that
    // are there, an Ogg link's from its granule positions), as a predicate of the file
    // ("has a codebook of 1048576 entries (at most 65536)"); empty when it may be
    // decoded. Only Ogg Vorbis and WAV files may. `use` names what the sound is for in a
    // refusal of its length ("a sound effect"). An Ogg Vorbis file must have every
    // codebook of every link one its decoder can set up: the decoder sets a link up only
    // as it reaches it, and one that does not set up breaks the decoder there.
    // When the file may be decoded, `gaps` (if given) is set to the gaps in its pages
    // (pages damaged or missing, which the decoder reports as it reaches them and plays
    // past), as a predicate of the file ("has a gap in its Ogg pages (pages damaged or
    // missing), at 2 seconds"); empty when there are none.
    static std::string refusal(std::string_view bytes, double maxSeconds, std::string_view use,
                               std::string* gaps = nullptr);

    // Decodes `bytes` (the whole file) to `out`, refusing a sound longer than
    // `maxSeconds` or one refusal() refuses.
    static Result decode(std::string_view bytes, const Format& out, double maxSeconds);

    // The length a WAV file's header declares at most (seconds), read from its format
    // and data chunks without decoding; negative when the header is not a WAV's or
    // declares no channels, sample size or rate. `reason` then says why.
    static double declaredWavSeconds(std::string_view bytes, std::string* reason = nullptr);
};

} // namespace platform
