#pragma once
// Where the generator's files go: paths relative to the run-time tree
// ("assets/UI/Mark.png"), folders made on demand. Keeps the list of files
// written, in order, for the summary line.

#include <string>
#include <vector>

#include "tools/assetgen/Canvas.hpp"

namespace assetgen {

class AssetSink {
public:
    explicit AssetSink(std::string root);

    const std::string& root() const { return _root; }
    // Absolute path of a run-time path; makes its folder.
    std::string prepare(const std::string& relative);

    void png(const std::string& relative, const Canvas& canvas);
    // Interleaved float samples, see OggWriter.
    void ogg(const std::string& relative, const std::vector<float>& samples, int channels, int rate, float quality);

    const std::vector<std::string>& written() const { return _written; }

private:
    std::string _root;
    std::vector<std::string> _written;
};

} // namespace assetgen
