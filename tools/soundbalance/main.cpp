// ef_soundbalance [--runtime DIR]: measures every sound effect of the run-time
// tree at the volume the game plays it against the music at its volume, and
// prints their loudness, the difference from the music and the true peaks.
// Exits 1 when the music is off its target, an effect out of its place
// against the music, or anything clips or peaks over the mix's ceiling; 2 when
// the sounds cannot be read.
//
// ef_soundbalance --recording FILE [--f32] [--rate N] [--channels 1|2]: measures
// what the game played, as SDL's disk audio driver writes it (raw interleaved
// samples in the mixer's output format: by default signed 16-bit, 44100 Hz,
// two channels, as the game opens its device): its integrated loudness and
// true peak. A recording that cannot be measured (not a whole number of
// frames, shorter than one 400 ms block, silent) is refused with exit code 2.

#include "tools/common/CommandLine.hpp"
#include "tools/common/RuntimeTree.hpp"
#include "tools/soundbalance/SoundBalance.hpp"

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv) {
    using soundbalance::SoundBalance;
    std::string runtime, recording;
    auto format = SoundBalance::RawFormat::S16;
    int rate = 44100, channels = 2;
    bool describesRecording = false; // --f32, --rate or --channels given
    tools::CommandLine args(argc, argv, "ef_soundbalance",
                            "usage: ef_soundbalance [--runtime DIR]\n"
                            "       ef_soundbalance --recording FILE [--f32] [--rate N] [--channels 1|2]\n"
                            "\n"
                            "Measures every sound of the run-time tree against the music as the game plays\n"
                            "them; with --recording, the integrated loudness and true peak of a raw\n"
                            "recording of the game's output (signed 16-bit, or 32-bit float with --f32;\n"
                            "N frames a second, 8000 to 384000, default 44100; stereo by default).\n");
    if (auto exit = args.parse([&] {
            if (args.is("--runtime")) {
                runtime = args.path();
            } else if (args.is("--recording")) {
                recording = args.path();
            } else if (args.is("--f32")) {
                format = SoundBalance::RawFormat::F32;
                describesRecording = true;
            } else if (args.is("--rate")) {
                rate = static_cast<int>(args.whole(8000, 384000));
                describesRecording = true;
            } else if (args.is("--channels")) {
                channels = static_cast<int>(args.whole(1, 2));
                describesRecording = true;
            } else {
                args.refuse();
            }
        }))
        return *exit;
    if (recording.empty() && describesRecording)
        return args.fail("--f32, --rate and --channels describe a --recording, and none is given");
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
        args.report(e.what());
        return 2;
    }
}
