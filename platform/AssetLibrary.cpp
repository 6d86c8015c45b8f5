/*
 * Default implementations of the library getters, all built on the subclass's getPath(): images go
 * to the image loader, bytes and text go through a size-bounded whole-file read, fonts go through
 * font registration, and sounds and music go through the asset front's sound loader. The load
 * methods wrap each getter and call the handler before they return, so a handler runs inside the
 * load call. A missing path makes every getter return an absent result without touching the disk.
 */
#include "platform/AssetLibrary.hpp"

#include "platform/Assets.hpp"
#include "platform/BoundedFile.hpp"
#include "platform/Font.hpp"
#include "platform/ImageFile.hpp"
#include "platform/Trace.hpp"

namespace platform {

std::optional<AssetLibrary::Bytes> AssetLibrary::readFile(const std::string& path, std::string* reason) {
    BoundedFile::Result file = BoundedFile::read(path, MaxFileBytes);
    // Any status other than Read yields an empty optional; only Failed fills reason, so a file
    // that is not there leaves it empty.
    if (file.status != BoundedFile::Status::Read) {
        if (reason && file.status == BoundedFile::Status::Failed) *reason = file.reason;
        return std::nullopt;
    }
    return Bytes(file.bytes.begin(), file.bytes.end());
}

std::shared_ptr<BitmapData> AssetLibrary::getBitmapData(const std::string& id) {
    auto path = getPath(id);
    return path ? ImageFile::load(*path) : nullptr;
}

std::optional<AssetLibrary::Bytes> AssetLibrary::getBytes(const std::string& id) {
    auto path = getPath(id);
    if (!path) return std::nullopt;
    std::string reason;
    auto bytes = readFile(*path, &reason);
    // An empty reason means the read gave no Failed status, which the message reports as a missing
    // file.
    if (!bytes) EF_TRACE("Could not read \"" + *path + "\": it " + (reason.empty() ? "does not exist" : reason));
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
    // An empty name from registration is treated as a font that could not load.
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
    // Runs synchronously: the handler gets the result, possibly null, before loadBitmapData
    // returns.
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
