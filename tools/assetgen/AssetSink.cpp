/*
 * Writes generated PNG and Ogg files under a root folder. It creates each file's folder first and
 * records the relative path of every file once it has been written.
 */
#include "tools/assetgen/AssetSink.hpp"

#include <filesystem>

#include "tools/assetgen/OggWriter.hpp"
#include "tools/assetgen/Png.hpp"

namespace assetgen {

AssetSink::AssetSink(std::string root) : _root(std::move(root)) {}

std::string AssetSink::prepare(const std::string& relative) {
    const std::filesystem::path path = std::filesystem::path(_root) / relative;
    // Does nothing for folders that already exist and throws std::filesystem::filesystem_error on
    // failure.
    std::filesystem::create_directories(path.parent_path());
    return path.string();
}

void AssetSink::png(const std::string& relative, const Canvas& canvas) {
    Png::write(canvas, prepare(relative));
    // The path is recorded only after the writer returns, so a write that throws leaves no entry.
    _written.push_back(relative);
}

void AssetSink::ogg(const std::string& relative, const std::vector<float>& samples, int channels, int rate,
                    float quality) {
    OggWriter::write(prepare(relative), samples, channels, rate, quality);
    _written.push_back(relative);
}

} // namespace assetgen
