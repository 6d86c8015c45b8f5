#pragma once
// The asset front: every image, sound, font and data file is asked for here
// by its id (in this program, its relative path, e.g. "assets/Level1.tmx").
// An id "name:rest" whose prefix names a registered library goes to that
// library; every other id goes to the library "default", which is created
// on first use by the default-library factory (start-up installs it).
//
// Each getter first asks the library whether the id exists as the kind it
// needs; an unknown id or a wrong kind traces a warning and returns an
// absent result. The warning is given once per id and kind, however often the
// asset is asked for, and again only once the libraries change (a library
// registered, or reset()). A listed asset whose file cannot be loaded is reported
// by the loader and is absent too. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/AssetLibrary.hpp"

namespace platform {

class Assets {
public:
    Assets() = delete;

    using LibraryFactory = std::function<std::shared_ptr<AssetLibrary>()>;
    // Loads a sound file; music = streamed as music.
    using SoundLoader = std::function<std::shared_ptr<Sound>(const std::string& path, bool music)>;

    static bool exists(const std::string& id, std::optional<AssetType> type = std::nullopt);
    static std::optional<std::string> getPath(const std::string& id);
    // Cached by id when useCache is set (the cache shares the bitmap).
    static std::shared_ptr<BitmapData> getBitmapData(const std::string& id, bool useCache = true);
    static std::optional<AssetLibrary::Bytes> getBytes(const std::string& id);
    static std::optional<std::string> getText(const std::string& id);
    static std::optional<FontAsset> getFont(const std::string& id);
    static std::shared_ptr<Sound> getSound(const std::string& id);
    static std::shared_ptr<Sound> getMusic(const std::string& id);

    static void registerLibrary(const std::string& name, std::shared_ptr<AssetLibrary> library);
    // The library of that name; "default" is created on first use. Null when
    // there is none (no factory installed for "default").
    static AssetLibrary* library(const std::string& name = "default");
    static void setDefaultLibraryFactory(LibraryFactory factory);
    // Replaces how sound files load (the audio side installs it); empty
    // restores the default loader.
    static void setSoundLoader(SoundLoader loader);
    static std::shared_ptr<Sound> loadSoundFile(const std::string& path, bool music);

    // Drops every library and cached asset (the factories stay); for tests.
    static void reset();
};

} // namespace platform
