#pragma once
// Sound-transform record: the volume (0 silent .. 1 full) and pan (-1 left .. 1 right)
// of one playing sound channel.

namespace platform {

struct SoundTransform {
    double volume = 1;
    double pan = 0;

    SoundTransform() = default;
    explicit SoundTransform(double vol, double panning = 0) : volume(vol), pan(panning) {}
    bool operator==(const SoundTransform&) const = default;
};

} // namespace platform
