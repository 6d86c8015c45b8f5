/*
 * Keeps the asset front's shared state in one function-local static and routes each request
 * through it. resolve() splits an id into a library and a local id, find() adds the existence
 * check and the one-time warning, and each getter then forwards to the library it found. Libraries
 * are held by shared ownership in a name map, and the library "default" is built lazily from the
 * installed factory. Bitmaps are cached by full id, and the warning set is cleared whenever the
 * set of libraries changes, so missing assets are reported afresh.
 */
#include "platform/Assets.hpp"

#include <map>
#include <set>

#include "platform/Sound.hpp"
#include "platform/Trace.hpp"

namespace platform {

namespace {

struct State {
    std::map<std::string, std::shared_ptr<AssetLibrary>> libraries;
    std::map<std::string, std::shared_ptr<BitmapData>> bitmaps;
    Assets::LibraryFactory defaultFactory;
    Assets::SoundLoader soundLoader;
    std::set<std::string> warned; // the warnings given since the libraries last changed
};

State& state() {
    static State s;
    return s;
}

// The library an id belongs to, and the id within it.
std::pair<AssetLibrary*, std::string> resolve(const std::string& id) {
    // Only a colon after at least one character splits the id: "ui:icon.png" goes to a registered
    // library "ui" as "icon.png", while ":x", "default:x" and "nope:x" with no library "nope" all
    // go whole to the default library.
    const auto colon = id.find(':');
    if (colon != std::string::npos && colon > 0) {
        auto found = state().libraries.find(id.substr(0, colon));
        if (found != state().libraries.end() && found->first != "default")
            return {found->second.get(), id.substr(colon + 1)};
    }
    return {Assets::library("default"), id};
}

void warnOnce(const std::string& warning) {
    // set::insert reports whether the text is new, so each exact warning string is traced once
    // until warned is cleared.
    if (state().warned.insert(warning).second) EF_TRACE(warning);
}

// The library that holds the id as the kind, or null after a warning.
std::pair<AssetLibrary*, std::string> find(const std::string& id, std::optional<AssetType> type) {
    auto [lib, local] = resolve(id);
    if (!lib) {
        warnOnce("Warning: There is no asset library to look up \"" + id + "\"");
        return {nullptr, local};
    }
    if (!lib->exists(local, type)) {
        const std::string kind = type ? assetTypeName(*type) + " " : "";
        warnOnce("Warning: There is no " + kind + "asset with an ID of \"" + id + "\"");
        return {nullptr, local};
    }
    return {lib, local};
}

} // namespace

bool Assets::exists(const std::string& id, std::optional<AssetType> type) {
    auto [lib, local] = resolve(id);
    return lib && lib->exists(local, type);
}

std::optional<std::string> Assets::getPath(const std::string& id) {
    auto [lib, local] = find(id, std::nullopt);
    return lib ? lib->getPath(local) : std::nullopt;
}

std::shared_ptr<BitmapData> Assets::getBitmapData(const std::string& id, bool useCache) {
    // The cache is checked before find(), so a cached id returns without the existence check or
    // any warning.
    if (useCache) {
        auto cached = state().bitmaps.find(id);
        if (cached != state().bitmaps.end()) return cached->second;
    }
    auto [lib, local] = find(id, AssetType::IMAGE);
    if (!lib) return nullptr;
    auto bitmap = lib->getBitmapData(local);
    // Null results are not cached, so a failed load is tried again on the next request.
    if (bitmap && useCache) state().bitmaps[id] = bitmap;
    return bitmap;
}

std::optional<AssetLibrary::Bytes> Assets::getBytes(const std::string& id) {
    auto [lib, local] = find(id, AssetType::BINARY);
    return lib ? lib->getBytes(local) : std::nullopt;
}

std::optional<std::string> Assets::getText(const std::string& id) {
    auto [lib, local] = find(id, AssetType::TEXT);
    return lib ? lib->getText(local) : std::nullopt;
}

std::optional<FontAsset> Assets::getFont(const std::string& id) {
    auto [lib, local] = find(id, AssetType::FONT);
    return lib ? lib->getFont(local) : std::nullopt;
}

std::shared_ptr<Sound> Assets::getSound(const std::string& id) {
    auto [lib, local] = find(id, AssetType::SOUND);
    return lib ? lib->getSound(local) : nullptr;
}

std::shared_ptr<Sound> Assets::getMusic(const std::string& id) {
    auto [lib, local] = find(id, AssetType::MUSIC);
    return lib ? lib->getMusic(local) : nullptr;
}

void Assets::registerLibrary(const std::string& name, std::shared_ptr<AssetLibrary> library) {
    state().libraries[name] = std::move(library);
    state().warned.clear();
}

AssetLibrary* Assets::library(const std::string& name) {
    auto found = state().libraries.find(name);
    if (found != state().libraries.end()) return found->second.get();
    // Only "default" is created on demand; a null from the factory leaves no entry, so the next
    // call tries again.
    if (name != "default" || !state().defaultFactory) return nullptr;
    auto created = state().defaultFactory();
    if (!created) return nullptr;
    // A new default library may know ids that were already warned about, so those warnings are
    // allowed again.
    state().warned.clear();
    return (state().libraries["default"] = std::move(created)).get();
}

void Assets::setDefaultLibraryFactory(LibraryFactory factory) { state().defaultFactory = std::move(factory); }

void Assets::setSoundLoader(SoundLoader loader) { state().soundLoader = std::move(loader); }

std::shared_ptr<Sound> Assets::loadSoundFile(const std::string& path, bool music) {
    // An installed loader replaces Sound::fromFile entirely.
    if (state().soundLoader) return state().soundLoader(path, music);
    return Sound::fromFile(path, music);
}

void Assets::reset() {
    state().libraries.clear();
    state().bitmaps.clear();
    state().warned.clear();
}

} // namespace platform
