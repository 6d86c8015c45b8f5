#pragma once
// Base of asset libraries: answers asset requests by id for the asset front
// (Assets). Getters do no checking of their own: the front asks exists()
// with the kind it needs first. Absent results (null, empty optional) mean
// "no such asset" or "could not load".

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/AssetType.hpp"
#include "platform/BitmapData.hpp"

namespace platform {

class Sound;

class AssetLibrary {
public:
    using Bytes = std::vector<std::uint8_t>;

    virtual ~AssetLibrary() = default;

    // Whether the id is known as the kind; an absent kind asks only for the id.
    virtual bool exists(const std::string& id, std::optional<AssetType> type) const = 0;
    // The file of an id, relative to the working directory.
    virtual std::optional<std::string> getPath(const std::string& id) const = 0;

    virtual std::shared_ptr<BitmapData> getBitmapData(const std::string& id);
    virtual std::optional<Bytes> getBytes(const std::string& id);
    virtual std::optional<std::string> getText(const std::string& id);
    virtual std::optional<FontAsset> getFont(const std::string& id);
    virtual std::shared_ptr<Sound> getSound(const std::string& id);
    virtual std::shared_ptr<Sound> getMusic(const std::string& id);

    bool isLocal() const { return true; }

    // The "asynchronous" loads: each calls the getter, then the handler at once.
    void loadBitmapData(const std::string& id, const std::function<void(std::shared_ptr<BitmapData>)>& handler);
    void loadBytes(const std::string& id, const std::function<void(std::optional<Bytes>)>& handler);
    void loadText(const std::string& id, const std::function<void(std::optional<std::string>)>& handler);
    void loadFont(const std::string& id, const std::function<void(std::optional<FontAsset>)>& handler);
    void loadSound(const std::string& id, const std::function<void(std::shared_ptr<Sound>)>& handler);
    void loadMusic(const std::string& id, const std::function<void(std::shared_ptr<Sound>)>& handler);

    // Largest asset file read whole.
    static constexpr std::size_t MaxFileBytes = std::size_t{64} << 20;

    // Reads a whole regular file of at most MaxFileBytes; empty optional when there is
    // none or it cannot be read. `reason`, when given, then says why ("is a folder",
    // "is larger than 64 MB", ...), and stays empty when there is no such file.
    static std::optional<Bytes> readFile(const std::string& path, std::string* reason = nullptr);
};

} // namespace platform
