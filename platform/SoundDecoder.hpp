#pragma once
// Decodes a whole sound effect file (Ogg Vorbis or WAV) into samples of the mixer's
// format, a piece at a time: the length is checked as the samples come, so a small
// file that would decode to hours (an hour of compressed silence, a WAV whose sample
// rate is 1 Hz) is refused before its memory is spent. Pure code: no device is needed.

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
    };

    // Decodes `bytes` (the whole file) to `out`, refusing a sound longer than
    // `maxSeconds`.
    static Result decode(std::string_view bytes, const Format& out, double maxSeconds);

    // The length a WAV file's header declares at most (seconds), read from its format
    // and data chunks without decoding; negative when the header is not a WAV's or
    // declares no channels, sample size or rate. `reason` then says why.
    static double declaredWavSeconds(std::string_view bytes, std::string* reason = nullptr);
};

} // namespace platform
