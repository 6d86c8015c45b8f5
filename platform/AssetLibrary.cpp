#include "platform/AssetLibrary.hpp"

#include <fstream>
#include <iterator>

#include "platform/Assets.hpp"
#include "platform/Font.hpp"
#include "platform/ImageFile.hpp"
#include "platform/Trace.hpp"

namespace platform {

std::optional<AssetLibrary::Bytes> AssetLibrary::readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::shared_ptr<BitmapData> AssetLibrary::getBitmapData(const std::string& id) {
    auto path = getPath(id);
    return path ? ImageFile::load(*path) : nullptr;
}

std::optional<AssetLibrary::Bytes> AssetLibrary::getBytes(const std::string& id) {
    auto path = getPath(id);
    if (!path) return std::nullopt;
    auto bytes = readFile(*path);
    if (!bytes) EF_TRACE("Could not read \"" + *path + "\"");
    return bytes;
}

std::optional<std::string> AssetLibrary::getText(const std::string& id) {
    auto bytes = getBytes(id);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::optional<FontAsset> AssetLibrary::getFont(const std::string& id) {
    auto path = getPath(id);
    if (!path) return std::nullopt;
    std::string name = Font::registerFont(*path);
    if (name.empty()) return std::nullopt;
    return FontAsset{std::move(name), *path};
}

std::shared_ptr<Sound> AssetLibrary::getSound(const std::string& id) {
    auto path = getPath(id);
    return path ? Assets::loadSoundFile(*path, false) : nullptr;
}

std::shared_ptr<Sound> AssetLibrary::getMusic(const std::string& id) {
    auto path = getPath(id);
    return path ? Assets::loadSoundFile(*path, true) : nullptr;
}

void AssetLibrary::loadBitmapData(const std::string& id,
                                  const std::function<void(std::shared_ptr<BitmapData>)>& handler) {
    handler(getBitmapData(id));
}

void AssetLibrary::loadBytes(const std::string& id, const std::function<void(std::optional<Bytes>)>& handler) {
    handler(getBytes(id));
}

void AssetLibrary::loadText(const std::string& id, const std::function<void(std::optional<std::string>)>& handler) {
    handler(getText(id));
}

void AssetLibrary::loadFont(const std::string& id, const std::function<void(std::optional<FontAsset>)>& handler) {
    handler(getFont(id));
}

void AssetLibrary::loadSound(const std::string& id, const std::function<void(std::shared_ptr<Sound>)>& handler) {
    handler(getSound(id));
}

void AssetLibrary::loadMusic(const std::string& id, const std::function<void(std::shared_ptr<Sound>)>& handler) {
    handler(getMusic(id));
}

} // namespace platform
