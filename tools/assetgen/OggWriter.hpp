#pragma once
// Ogg Vorbis files from float samples (libvorbisenc, variable bit rate).
// The stream serial number is fixed and no comment but the encoder's vendor
// string is written, so the same samples always give the same bytes.

#include <string>
#include <vector>

namespace assetgen {

class OggWriter {
public:
    // samples: interleaved frames of `channels` values in [-1, 1]; quality in
    // [-0.1, 1]. Throws std::runtime_error naming the file on failure.
    static void write(const std::string& path, const std::vector<float>& samples, int channels, int rate,
                      float quality);
};

} // namespace assetgen
