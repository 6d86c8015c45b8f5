// ef_soundbalance [--runtime DIR]: measures every sound effect of the run-time
// tree at the volume the game plays it against the music at its volume, and
// prints their loudness, the difference from the music and the true peaks.
// Exits 1 when the music is off its target, an effect out of its place
// against the music, or anything clips or peaks over the mix's ceiling; 2 when
// the sounds cannot be read.
//
// ef_soundbalance --recording FILE [--f32] [--rate N] [--channels N]: measures
// what the game played, as SDL's disk audio driver writes it (raw interleaved
// samples in the mixer's output format: by default signed 16-bit, 44100 Hz,
// two channels, as the game opens its device): its integrated loudness and
// true peak.

#include "tools/common/RuntimeTree.hpp"
#include "tools/soundbalance/SoundBalance.hpp"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace {

int usage() {
    std::fprintf(stderr, "usage: ef_soundbalance [--runtime DIR]\n"
                         "       ef_soundbalance --recording FILE [--f32] [--rate N] [--channels N]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    using soundbalance::SoundBalance;
    std::string runtime, recording;
    auto format = SoundBalance::RawFormat::S16;
    int rate = 44100, channels = 2;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runtime" && i + 1 < argc) {
            runtime = argv[++i];
        } else if (arg == "--recording" && i + 1 < argc) {
            recording = argv[++i];
        } else if (arg == "--f32") {
            format = SoundBalance::RawFormat::F32;
        } else if ((arg == "--rate" || arg == "--channels") && i + 1 < argc) {
            const int value = std::atoi(argv[++i]);
            if (value <= 0 || value > 384000) return usage();
            (arg == "--rate" ? rate : channels) = value;
        } else {
            return usage();
        }
    }
    try {
        if (!recording.empty()) {
            const std::vector<float> samples = SoundBalance::readRaw(recording, format);
            std::fputs(SoundBalance::describeRecording(recording, samples, channels, rate).c_str(), stdout);
            return 0;
        }
        tools::enterRuntimeTree(runtime);
        const SoundBalance::Report report = SoundBalance::measure(SoundBalance::music(), SoundBalance::effects());
        std::fputs(SoundBalance::describe(report).c_str(), stdout);
        return report.musicOnTarget() && report.balanced() && !report.clips() && report.mixUnderCeiling() ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ef_soundbalance: %s\n", e.what());
        return 2;
    }
}
