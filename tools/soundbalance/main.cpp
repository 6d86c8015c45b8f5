// ef_soundbalance [--runtime DIR]: measures every sound effect of the run-time
// tree at the volume the game plays it against the music at its volume, and
// prints their loudness, the difference from the music and the peaks. Exits 1
// when an effect lies more than 3 dB from the music or anything clips, 2 when
// the sounds cannot be read.

#include "tools/common/RuntimeTree.hpp"
#include "tools/soundbalance/SoundBalance.hpp"

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv) {
    std::string runtime;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runtime" && i + 1 < argc) {
            runtime = argv[++i];
        } else {
            std::fprintf(stderr, "usage: ef_soundbalance [--runtime DIR]\n");
            return 2;
        }
    }
    try {
        tools::enterRuntimeTree(runtime);
        using soundbalance::SoundBalance;
        const SoundBalance::Report report = SoundBalance::measure(SoundBalance::music(), SoundBalance::effects());
        std::fputs(SoundBalance::describe(report).c_str(), stdout);
        return report.balanced() && !report.clips() ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ef_soundbalance: %s\n", e.what());
        return 2;
    }
}
