#include "app/DefaultAssetLibrary.hpp"

#include <stdexcept>

#include "platform/Assets.hpp"
#include "platform/Serializer.hpp"
#include "platform/Trace.hpp"
#include "platform/TreePath.hpp"

namespace game {

using platform::AssetType;

namespace {

const std::string& requireString(const platform::SerialValue& record, const char* name) {
    const auto* value = record.field(name);
    const auto* text = value ? value->as<std::string>() : nullptr;
    if (!text) throw std::runtime_error(std::string("asset record without a \"") + name + "\" string");
    return *text;
}

AssetType requireType(const platform::SerialValue& record) {
    const auto* value = record.field("type");
    const auto* kind = value ? value->as<platform::SerialEnum>() : nullptr;
    if (!kind) throw std::runtime_error("asset record without a \"type\"");
    const auto type = kind->index >= 0 && kind->name.empty() ? platform::assetTypeFromIndex(kind->index)
                                                             : platform::assetTypeFromName(kind->name);
    if (!type) throw std::runtime_error("unknown asset kind \"" + kind->name + "\"");
    return *type;
}

} // namespace

DefaultAssetLibrary::DefaultAssetLibrary(const std::string& manifestPath) {
    std::error_code error;
    _root = std::filesystem::current_path(error);
    std::string reason;
    auto bytes = readFile(manifestPath, &reason);
    if (!bytes) {
        EF_TRACE("Warning: Could not load asset manifest");
        if (!reason.empty()) EF_TRACE("  \"" + manifestPath + "\" " + reason);
        return;
    }
    if (bytes->empty()) return;
    try {
        readManifest(std::string(bytes->begin(), bytes->end()));
    } catch (const std::exception& e) {
        EF_TRACE("Warning: Could not load asset manifest");
        EF_TRACE(std::string("  ") + e.what());
    }
}

void DefaultAssetLibrary::readManifest(const std::string& text) {
    if (text.empty()) return;
    platform::Unserializer reader(text);
    reader.knownClass = [](const std::string& name) { return name == RECORD_CLASS; };
    reader.knownEnum = [](const std::string& name) { return name == platform::ASSET_TYPE_ENUM; };
    reader.unserializeArray([this](platform::SerialValue&& record) {
        if (record.isNull()) return; // an absent entry
        if (!record.is<platform::SerialRecord>()) throw std::runtime_error("manifest entry is not an asset record");
        const std::string& id = requireString(record, "id");
        const std::string& path = requireString(record, "path");
        const AssetType type = requireType(record);
        _path[id] = path;
        _type[id] = type;
    });
}

bool DefaultAssetLibrary::exists(const std::string& id, std::optional<AssetType> type) const {
    auto found = _type.find(id);
    if (found == _type.end()) return false;
    if (!type || *type == AssetType::BINARY || *type == found->second) return true;
    const auto isSound = [](AssetType t) { return t == AssetType::MUSIC || t == AssetType::SOUND; };
    return isSound(*type) && isSound(found->second);
}

std::optional<std::string> DefaultAssetLibrary::getPath(const std::string& id) const {
    auto found = _path.find(id);
    if (found == _path.end()) return std::nullopt;
    const platform::TreePath::Result inside = platform::TreePath::resolve(_root, found->second);
    if (!inside.resolved) {
        EF_TRACE("Refused asset \"" + id + "\": its path \"" + found->second + "\" " + inside.reason);
        return std::nullopt;
    }
    return found->second;
}

std::shared_ptr<platform::Sound> DefaultAssetLibrary::getSound(const std::string& id) {
    auto path = getPath(id);
    if (!path) return nullptr;
    auto type = _type.find(id);
    return platform::Assets::loadSoundFile(*path, type != _type.end() && type->second == AssetType::MUSIC);
}

} // namespace game
