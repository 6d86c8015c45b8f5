// Sound effects decoded a piece at a time, refused once they last too long, with small
// hostile files: an hour declared by a WAV header of a few bytes, Ogg streams longer
// than the limit, damaged and unknown data; and Ogg Vorbis files whose headers would
// cost the decoder more than any real sound needs (huge codebooks, many chained links,
// a sample rate of 1 Hz) or that it cannot set up (a code tree left part empty or
// overfull, in any link), refused before anything is decoded; the length of a chained
// file; and gaps in Ogg pages, played past and closed.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/OggPages.hpp"
#include "platform/SoundDecoder.hpp"
#include "tools/assetgen/OggWriter.hpp"
#include "tests/common/ReadFile.hpp"
#include "tests/common/ScratchFolder.hpp"
#include "tests/common/VorbisEdits.hpp"

using platform::SoundDecoder;

namespace {

// The mixer's format in the game: 16-bit stereo at 44.1 kHz, 4 bytes a frame.
const SoundDecoder::Format kMixer{AUDIO_S16SYS, 44100, 2};

void put(std::string& b, std::uint32_t v, int bytes) {
    for (int k = 0; k < bytes; ++k) b += static_cast<char>((v >> (8 * k)) & 0xFF);
}

// A PCM WAV file: its header declares `declaredBytes` of samples, `data` follows.
std::string wav(std::uint32_t rate, int channels, int bits, std::uint32_t declaredBytes, const std::string& data) {
    std::string b = "RIFF";
    put(b, 36 + static_cast<std::uint32_t>(data.size()), 4);
    b += "WAVEfmt ";
    put(b, 16, 4);
    put(b, 1, 2);
    put(b, static_cast<std::uint32_t>(channels), 2);
    put(b, rate, 4);
    put(b, rate * static_cast<std::uint32_t>(channels * bits / 8), 4);
    put(b, static_cast<std::uint32_t>(channels * bits / 8), 2);
    put(b, static_cast<std::uint32_t>(bits), 2);
    b += "data";
    put(b, declaredBytes, 4);
    return b + data;
}

// An Ogg Vorbis file of these mono samples.
std::string oggOf(const std::vector<float>& samples, int rate, float quality) {
    const testrig::ScratchFolder scratch;
    const auto path = scratch.path / "sound.ogg";
    assetgen::OggWriter::write(path.string(), samples, 1, rate, quality);
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// An Ogg Vorbis file of a quiet tone, mono at 8 kHz, of the given length.
std::string ogg(double seconds) {
    const int rate = 8000;
    std::vector<float> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.1f * static_cast<float>(std::sin(i * 0.2));
    return oggOf(samples, rate, 0.1f);
}

double decodedSeconds(const SoundDecoder::Result& r) { return static_cast<double>(r.samples.size()) / (44100 * 4); }

// The file with its parts edited, written back as one stream.
template <typename Edit> std::string edited(const std::string& file, Edit edit) {
    testrig::VorbisParts parts = testrig::vorbisParts(file);
    edit(parts);
    return testrig::vorbisFile(parts, 0x5EED);
}

// The file's stream chained `links` times, each link a stream of its own.
std::string chained(const std::string& file, int links) {
    const testrig::VorbisParts parts = testrig::vorbisParts(file);
    std::string out;
    for (int k = 0; k < links; ++k) out += testrig::vorbisFile(parts, 0x100 + k);
    return out;
}

TEST(SoundDecoder, ShortSoundsDecodeToTheMixersFormat) {
    const auto fromWav = SoundDecoder::decode(wav(22050, 1, 16, 22050, std::string(22050, '\x10')), kMixer, 20);
    ASSERT_TRUE(fromWav.decoded) << fromWav.reason;
    EXPECT_NEAR(decodedSeconds(fromWav), 0.5, 0.01);
    EXPECT_EQ(fromWav.samples.size() % 4, 0u);

    const auto fromOgg = SoundDecoder::decode(ogg(1.5), kMixer, 20);
    ASSERT_TRUE(fromOgg.decoded) << fromOgg.reason;
    EXPECT_NEAR(decodedSeconds(fromOgg), 1.5, 0.01);
    EXPECT_EQ(fromOgg.samples.size() % 4, 0u);
}

TEST(SoundDecoder, HostileOrLongSoundsAreRefusedBeforeTheyAreDecoded) {
    const std::string understated = edited(ogg(3), [](auto& v) { testrig::declareFrames(v, 4000); });
    struct Case {
        const char* what;
        std::string bytes;
        double maxSeconds;
        const char* reason;
    };
    const Case cases[] = {
        // 4 KB of samples at one frame a second: over an hour, 635 MB at the mixer's rate.
        {"a WAV at 1 Hz", wav(1, 1, 8, 4096, std::string(4096, '\x80')), 20, "is sampled at 1 Hz (8000 to 192000 Hz)"},
        {"a WAV of 21 s", wav(8000, 1, 8, 168000, std::string(168000, '\x80')), 20, "lasts longer than 20 seconds"},
        {"a WAV without channels", wav(8000, 0, 8, 16, std::string(16, '\x80')), 20, "declares no channels"},
        {"a WAV without samples", wav(8000, 1, 8, 16, "").substr(0, 36), 20, "has no samples"},
        {"a WAV cut short in its format", std::string("RIFF\x10\0\0\0WAVEfmt \x10\0\0\0\x01\0", 22), 20,
         "format chunk cut short"},
        // The same decoder, held to a second: an Ogg stream's length is read from its
        // pages, and counted as it decodes where the pages understate it.
        {"an Ogg stream of 3 s", ogg(3), 1, "lasts longer than 1 second"},
        {"an Ogg stream of 3 s declaring half a second", understated, 1,
         "lasts longer than 1 second (the most a sound effect may last)"},
        {"a damaged Ogg stream", "OggS" + std::string(200, '\x5a'), 20, "is not a readable Ogg Vorbis stream"},
        {"neither", "ID3\x04 an mp3 perhaps", 20, "is not an Ogg Vorbis or WAV sound"},
        {"nothing", "", 20, "is not an Ogg Vorbis or WAV sound"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto result = SoundDecoder::decode(c.bytes, kMixer, c.maxSeconds);
        EXPECT_FALSE(result.decoded);
        EXPECT_TRUE(result.samples.empty());
        EXPECT_NE(result.reason.find(c.reason), std::string::npos) << result.reason;
    }
    EXPECT_EQ(SoundDecoder::refusal(understated, 1, "a sound effect"), ""); // so counted as it decoded
}

// Each bound of the headers, just within it and just past it. The codebooks added are
// ordered ones, a run of codes of one length: 13 bytes however many entries they
// declare, and set up by the decoder entry by entry (one of 2^20 entries overran the
// stack; 221 of 2^19 took 1.1 GB and 8 seconds).
TEST(SoundDecoder, VorbisHeadersAreHeldToTheirBoundsBeforeDecoding) {
    const std::string tone = ogg(0.5);
    const auto books = [&](int count, std::uint32_t entries) {
        return edited(tone, [=](auto& v) { testrig::addCodebooks(v, count, entries); });
    };
    const auto declaring = [&](int channels, std::uint32_t rate) {
        return edited(tone, [=](auto& v) { testrig::declare(v, channels, rate); });
    };
    struct Case {
        const char* what;
        std::string bytes;
        const char* refused; // null: decoded
    };
    const Case cases[] = {
        {"a codebook of 2^16 entries", books(1, 1 << 16), nullptr},
        {"a codebook of 2^20 entries", books(1, 1 << 20), "has a codebook of 1048576 entries (at most 65536)"},
        {"fifteen codebooks of 2^16 entries", books(15, 1 << 16), nullptr},
        {"sixteen codebooks of 2^16 entries", books(16, 1 << 16), "entries and values in all (at most 1048576)"},
        {"sixteen chained links", chained(tone, 16), nullptr},
        {"seventeen chained links", chained(tone, 17), "has more than 16 chained links"},
        {"seventeen links of huge codebooks", chained(books(1, 1 << 20), 17), "has more than 16 chained links"},
        {"a link of huge codebooks after a plain one", tone + chained(books(1, 1 << 20), 1),
         "has a codebook of 1048576 entries"},
        {"1 Hz", declaring(1, 1), "is sampled at 1 Hz (8000 to 192000 Hz)"},
        {"384 kHz", declaring(1, 384000), "is sampled at 384000 Hz"},
        {"nine channels", declaring(9, 8000), "has 9 channels (1 to 8)"},
        {"no channels", declaring(0, 8000), "has 0 channels"},
        {"an hour declared", edited(tone, [](auto& v) { testrig::declareFrames(v, 3600 * 8000); }),
         "lasts longer than 20 seconds"},
        {"a setup header cut short", edited(tone, [](auto& v) { v.headers[2].resize(v.headers[2].size() / 2); }),
         "has a damaged Vorbis setup header"},
        {"no setup header", tone.substr(0, tone.find("OggS", 4)), "has Vorbis headers cut short"},
        // The decoder sets a link's codebooks up as it reaches the link, and refuses a
        // code tree that its codes leave part empty or overfill (but for one code of one
        // bit): a link it cannot set up broke it part way, on the mixer's thread.
        {"a code tree one code short in the second link", tone + edited(tone, [](auto& v) { testrig::changeFirstCodeLength(v, 1); }),
         "has a Vorbis codebook whose codes do not make a whole tree (codebook 1 of link 2)"},
        {"an overfull code tree in the second link", tone + edited(tone, [](auto& v) { testrig::changeFirstCodeLength(v, -1); }),
         "has a Vorbis codebook whose codes do not make a whole tree (codebook 1 of link 2)"},
        {"a code tree one code short in the only link", edited(tone, [](auto& v) { testrig::changeFirstCodeLength(v, 1); }),
         "(codebook 1 of link 1)"},
        {"three codes of two bits", edited(tone, [](auto& v) { testrig::addCodebooks(v, 1, 3); }), "do not make a whole tree"},
        {"one code of one bit", edited(tone, [](auto& v) { testrig::addCodebooks(v, 1, 1, 1); }), nullptr},
        {"one code of two bits", edited(tone, [](auto& v) { testrig::addCodebooks(v, 1, 1, 2); }), "do not make a whole tree"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Refused before the decoder sees it, which the file could break.
        if (c.refused) {
            ASSERT_NE(SoundDecoder::refusal(c.bytes, 20, "a sound effect").find(c.refused), std::string::npos);
        }
        const auto result = SoundDecoder::decode(c.bytes, kMixer, 20);
        if (!c.refused) {
            ASSERT_TRUE(result.decoded) << result.reason;
            EXPECT_GT(decodedSeconds(result), 0.4);
            continue;
        }
        EXPECT_FALSE(result.decoded);
        EXPECT_NE(result.reason.find(c.refused), std::string::npos) << result.reason;
        // Music is held to the same bounds, but for its length.
        if (!std::string_view(c.refused).starts_with("lasts longer")) {
            EXPECT_EQ(SoundDecoder::refusal(c.bytes, 3600, "a music track"), result.reason);
        }
    }
}

// A chained file lasts as long as its links together: the game's jump chained four
// times is refused by a bound of three jumps and a half, and taken by one of four and a
// half.
TEST(SoundDecoder, AChainedFileLastsAsLongAsItsLinksTogether) {
    const std::string jump = testrig::readFile("assets/Sound/edited jump.ogg");
    const auto once = SoundDecoder::decode(jump, kMixer, 20);
    ASSERT_TRUE(once.decoded) << once.reason;
    const std::string four = chained(jump, 4);
    EXPECT_EQ(SoundDecoder::refusal(four, 4.5 * decodedSeconds(once), "a music track"), "");
    EXPECT_NE(SoundDecoder::refusal(four, 3.5 * decodedSeconds(once), "a music track").find("lasts longer than"),
              std::string::npos);
}

// A page damaged part way (its checksum wrong) leaves a gap, which the decoder reports as
// it reaches it and plays past, going on with the next whole packet: such a file is
// decoded, with its gaps named (where the first is). The same file written anew with its
// gaps closed decodes to the same samples with no gap, also where the pages around a gap
// end and begin part way through packets, and where two gaps follow one another.
TEST(SoundDecoder, GapsInOggPagesArePlayedPastAndClosed) {
    // The first 2 seconds of one of the game's sounds, 44,100 frames a second, in pages of
    // whole packets as it is; and 1.2 seconds of noise, whose packets run to several
    // segments, laid in pages of 2 segments.
    testrig::VorbisParts haze = testrig::vorbisParts(testrig::readFile("assets/Sound/edited scratchy haze.ogg"));
    haze.audio.resize(6);
    std::vector<float> noise(static_cast<std::size_t>(1.2 * 44100));
    std::uint32_t seed = 1;
    for (float& v : noise) v = static_cast<float>((seed = seed * 1664525u + 1013904223u) >> 8) / (1 << 24) - 0.5f;
    const std::string noisy = oggOf(noise, 44100, 1.0f);
    const std::string tone = testrig::vorbisFile(haze, 0x5EED), across = testrig::pagedAcrossPackets(noisy, 2, 0x5EED);
    const std::size_t toneAt = testrig::pageAfter(tone, 44100);
    ASSERT_LT(toneAt + 1, testrig::pageStarts(tone).size()) << "a page past the gap";
    // Past a second, the first page whose neighbours end and begin part way through packets.
    const auto endsPartWay = [&](std::size_t page) {
        const std::size_t at = testrig::pageStarts(across).at(page);
        return across[at + 26 + static_cast<unsigned char>(across[at + 26])] == '\xFF';
    };
    std::size_t acrossAt = testrig::pageAfter(across, 44100);
    while (!endsPartWay(acrossAt - 1) || !endsPartWay(acrossAt)) ++acrossAt;
    const auto wholeTone = SoundDecoder::decode(tone, kMixer, 20), wholeNoise = SoundDecoder::decode(across, kMixer, 20);
    ASSERT_EQ(wholeNoise.samples, SoundDecoder::decode(noisy, kMixer, 20).samples);
    struct Case {
        const char* what;
        const std::string& intact;
        std::vector<std::size_t> damaged; // pages
        const char* gaps;
    };
    const Case cases[] = {
        {"a page of whole packets", tone, {toneAt}, "has a gap in its Ogg pages (pages damaged or missing), at 1 second"},
        {"a page inside packets", across, {acrossAt}, "has a gap in its Ogg pages (pages damaged or missing), at 1 second"},
        {"two gaps", across, {acrossAt, acrossAt + 2}, "has 2 gaps in its Ogg pages (pages damaged or missing), the first at 1 second"},
        {"two pages in a row", across, {acrossAt, acrossAt + 1}, "has a gap in its Ogg pages (pages damaged or missing), at 1 second"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bytes = testrig::withPagesDamaged(c.intact, c.damaged);
        std::string gaps;
        EXPECT_EQ(SoundDecoder::refusal(bytes, 20, "a sound effect", &gaps), "");
        EXPECT_EQ(gaps, c.gaps);
        const auto passed = SoundDecoder::decode(bytes, kMixer, 20);
        ASSERT_TRUE(passed.decoded) << passed.reason;
        EXPECT_EQ(passed.gaps, c.gaps);
        EXPECT_LT(passed.samples.size(), (&c.intact == &tone ? wholeTone : wholeNoise).samples.size());

        const std::string closed = platform::OggPages::withGapsClosed(bytes);
        EXPECT_EQ(SoundDecoder::refusal(closed, 20, "a sound effect", &gaps), "");
        EXPECT_EQ(gaps, "");
        const auto decoded = SoundDecoder::decode(closed, kMixer, 20);
        ASSERT_TRUE(decoded.decoded) << decoded.reason;
        EXPECT_TRUE(decoded.samples == passed.samples) << decoded.samples.size() << " bytes, not " << passed.samples.size();
    }
}

// The largest block SDL asks for while it is watched: its allocations go through
// functions that note the size and hand on to the ones it had.
class SdlAllocations {
public:
    SdlAllocations() {
        SDL_GetMemoryFunctions(&_malloc, &_calloc, &_realloc, &_free);
        SDL_SetMemoryFunctions([](std::size_t n) { return note(n), _malloc(n); },
                               [](std::size_t n, std::size_t size) { return note(n * size), _calloc(n, size); },
                               [](void* p, std::size_t n) { return note(n), _realloc(p, n); }, _free);
    }
    ~SdlAllocations() { SDL_SetMemoryFunctions(_malloc, _calloc, _realloc, _free); }
    static inline std::size_t largest = 0;

private:
    static void note(std::size_t n) { largest = std::max(largest, n); }
    static inline SDL_malloc_func _malloc = nullptr;
    static inline SDL_calloc_func _calloc = nullptr;
    static inline SDL_realloc_func _realloc = nullptr;
    static inline SDL_free_func _free = nullptr;
};

TEST(SoundDecoder, AWavHeaderDeclaringMoreThanTheFileHoldsCountsOnlyWhatIsThere) {
    // 4 GB declared, a tenth of a second present: decoded as the tenth of a second, and
    // no more than that is asked of memory (the WAV reader allocates what is declared).
    const std::string bytes = wav(8000, 1, 8, 0xFFFFFFF0u, std::string(800, '\x80'));
    EXPECT_NEAR(SoundDecoder::declaredWavSeconds(bytes), 0.1, 1e-9);
    SoundDecoder::Result result;
    {
        const SdlAllocations watched;
        SdlAllocations::largest = 0;
        result = SoundDecoder::decode(bytes, kMixer, 20);
    }
    ASSERT_TRUE(result.decoded) << result.reason;
    EXPECT_NEAR(decodedSeconds(result), 0.1, 0.01);
    EXPECT_LT(SdlAllocations::largest, std::size_t{1} << 20);
}

// A mono ADPCM WAV file at 8 kHz of `blocks` blocks of 256 bytes of silence, in IMA's
// coding (505 frames a block) or Microsoft's (500).
std::string adpcmWav(bool microsoft, std::size_t blocks) {
    std::string format;
    put(format, microsoft ? 0x0002 : 0x0011, 2);
    put(format, 1, 2);     // channels
    put(format, 8000, 4);  // frames a second
    put(format, 4096, 4);  // bytes a second, about
    put(format, 256, 2);   // bytes a block
    put(format, 4, 2);     // bits a sample
    if (microsoft) {
        put(format, 32, 2);
        put(format, 500, 2);
        put(format, 7, 2);
        for (const auto& [a, b] : {std::pair{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}}) {
            put(format, static_cast<std::uint32_t>(a), 2);
            put(format, static_cast<std::uint32_t>(b), 2);
        }
    } else {
        put(format, 2, 2);
        put(format, 505, 2);
    }
    std::string b = "RIFF";
    put(b, static_cast<std::uint32_t>(4 + 8 + format.size() + 8 + blocks * 256), 4);
    b += "WAVEfmt ";
    put(b, static_cast<std::uint32_t>(format.size()), 4);
    b += format + "data";
    put(b, static_cast<std::uint32_t>(blocks * 256), 4);
    // Each block's header: a sample of 0 and a step of 0 (IMA), or predictor 0, a step
    // of 16 and two samples of 0 (Microsoft); then codes of no change.
    const std::size_t data = b.size();
    b.resize(data + blocks * 256, '\0');
    if (microsoft)
        for (std::size_t k = 0; k < blocks; ++k) b[data + k * 256 + 1] = '\x10';
    return b;
}

// An ADPCM block opens with a header for each channel that holds a sample or two in 4 or
// 7 bytes: the length is counted from the blocks, not as if every byte held two samples,
// which took an ADPCM track of 3,590 s for one of over an hour (the hour music may last).
TEST(SoundDecoder, TheLengthOfAnAdpcmWavIsCountedFromItsBlocks) {
    for (const bool microsoft : {false, true}) {
        SCOPED_TRACE(microsoft ? "Microsoft ADPCM" : "IMA ADPCM");
        const double frames = microsoft ? 500 : 505;
        const std::string bytes = adpcmWav(microsoft, 32);
        EXPECT_NEAR(SoundDecoder::declaredWavSeconds(bytes), 32 * frames / 8000, 1e-9);
        const SoundDecoder::Result decoded = SoundDecoder::decode(bytes, kMixer, 20);
        ASSERT_TRUE(decoded.decoded) << decoded.reason;
        EXPECT_NEAR(decodedSeconds(decoded), 32 * frames / 8000, 0.001);

        const auto blocksOf = [&](double seconds) { return static_cast<std::size_t>(seconds * 8000 / frames); };
        // Within 1% of a bound, either side (counted as if every byte held two samples, these
        // were 1.4% and 2.4% longer).
        EXPECT_EQ(SoundDecoder::refusal(adpcmWav(microsoft, blocksOf(59.5)), 60, "a music track"), "");
        EXPECT_EQ(SoundDecoder::refusal(adpcmWav(microsoft, blocksOf(60.5)), 60, "a music track"),
                  "lasts longer than 60 seconds (the most a music track may last)");
    }
}

} // namespace
