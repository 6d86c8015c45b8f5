/*
 * Serves pictures planted in memory ahead of anything on disk, for tests. install() replaces the
 * global asset registry with one fresh instance under "default"; plant() then fills the pictures
 * map, which exists() and getBitmapData() consult first. Other ids fall back to std::filesystem
 * and the base library, and getPath() hands ids back unchanged, so they resolve against the
 * working directory.
 */
#pragma once
// A test asset library: pictures planted by id, and other ids answered from files
// relative to the working directory (the run-time tree). Installed as "default".

#include "platform/AssetLibrary.hpp"
#include "platform/Assets.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

class PlantedAssets : public platform::AssetLibrary {
public:
    static std::shared_ptr<PlantedAssets> install() {
        // Resetting first leaves this instance as the only registered library, so nothing planted
        // by an earlier test is still reachable.
        platform::Assets::reset();
        auto library = std::make_shared<PlantedAssets>();
        platform::Assets::registerLibrary("default", library);
        return library;
    }

    void plant(const std::string& id, int width, int height, std::uint32_t argb = 0xFF808080) {
        // Planting an id again replaces its bitmap.
        pictures[id] = platform::BitmapData::create(width, height, true, argb);
    }

    bool exists(const std::string& id, std::optional<platform::AssetType> type) const override {
        // A planted id is only an image: a query for any other asset type answers false without
        // looking on disk.
        if (pictures.contains(id)) return !type || *type == platform::AssetType::IMAGE;
        return std::filesystem::exists(id);
    }
    std::optional<std::string> getPath(const std::string& id) const override { return id; }
    std::shared_ptr<platform::BitmapData> getBitmapData(const std::string& id) override {
        auto it = pictures.find(id);
        // Ids never planted are passed to the base implementation.
        return it == pictures.end() ? platform::AssetLibrary::getBitmapData(id) : it->second;
    }

    std::map<std::string, std::shared_ptr<platform::BitmapData>> pictures;
};
