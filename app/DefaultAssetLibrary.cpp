/*
 * Reads the manifest into two maps keyed by asset id, one for the path and one for the kind, and
 * answers every asset question from them. The constructor takes the working directory as the
 * tree's root, then reads the file; a missing or damaged manifest leaves a fault text and keeps
 * the records parsed before the fault. treeProblem turns that fault, an empty listing, or an
 * unusable top-level folder into one clause for start-up. getPath checks each listed path against
 * the root through TreePath before handing it out, and getSound uses the stored kind to choose
 * music.
 */
#include "app/DefaultAssetLibrary.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iterator>
#include <stdexcept>

#include "platform/Assets.hpp"
#include "platform/Serializer.hpp"
#include "platform/Trace.hpp"
#include "platform/TreePath.hpp"

namespace game {

using platform::AssetType;

namespace {

// A missing field and a field of another type both throw; readManifest lets the throw escape,
// after earlier records were already stored.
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
    // An enum given only by index (non-negative, with an empty name) is mapped by index; any other
    // is looked up by its name, and an unknown one throws.
    const auto type = kind->index >= 0 && kind->name.empty() ? platform::assetTypeFromIndex(kind->index)
                                                             : platform::assetTypeFromName(kind->name);
    if (!type) throw std::runtime_error("unknown asset kind \"" + kind->name + "\"");
    return *type;
}

} // namespace

DefaultAssetLibrary::DefaultAssetLibrary(const std::string& manifestPath) : _manifestPath(manifestPath) {
    std::error_code error;
    // The error_code overload does not throw: a failure leaves _root empty.
    _root = std::filesystem::current_path(error);
    std::string reason;
    auto bytes = readFile(manifestPath, &reason);
    if (!bytes) {
        EF_TRACE("Warning: Could not load asset manifest");
        if (!reason.empty()) EF_TRACE("  \"" + manifestPath + "\" " + reason);
        _manifestFault = reason.empty() ? "does not exist" : reason;
        return;
    }
    // An empty file counts as read whole, with no fault; treeProblem then reports that it lists no
    // assets.
    if (bytes->empty()) return;
    try {
        readManifest(std::string(bytes->begin(), bytes->end()));
    } catch (const std::exception& e) {
        EF_TRACE("Warning: Could not load asset manifest");
        EF_TRACE(std::string("  ") + e.what());
        _manifestFault = std::string("is damaged: ") + e.what();
    }
}

std::optional<std::string> DefaultAssetLibrary::treeProblem() const {
    namespace fs = std::filesystem;
    if (!_manifestFault.empty()) return "its asset manifest \"" + _manifestPath + "\" " + _manifestFault;
    if (_path.empty()) return "its asset manifest \"" + _manifestPath + "\" lists no assets";
    std::set<std::string> folders;
    for (const auto& [id, path] : _path) {
        const fs::path given(path);
        // Only the first component is collected, from relative paths of two or more parts:
        // "assets/UI/Title.png" adds "assets", while a bare file name or a rooted path adds
        // nothing. The set keeps each folder once.
        if (given.has_root_path() || std::next(given.begin()) == given.end()) continue; // refused, or not in a folder
        folders.insert(given.begin()->string());
    }
    for (const std::string& folder : folders) {
        if (folder == "." || folder == "..") continue;
        const fs::path entry = _root / folder;
        std::error_code statusError;
        const fs::file_status status = fs::status(entry, statusError); // follows links
        if (fs::is_directory(status) && ::access(entry.c_str(), R_OK | X_OK) == 0) continue;
        // errno is read straight after access(), before later calls can change it; it is only used
        // when the entry is a directory that access() refused.
        const int accessError = errno;
        std::string name = "\"" + folder + "\"";
        std::error_code linkError;
        // symlink_status looks at the link itself, so a dangling link is still named with its
        // target even though status() found nothing.
        if (fs::is_symlink(fs::symlink_status(entry, linkError))) {
            const fs::path target = fs::read_symlink(entry, linkError);
            name += " (a link to " + (linkError ? std::string("somewhere it cannot tell") : target.string()) + ")";
        }
        if (fs::is_directory(status)) return name + " cannot be read: " + std::strerror(accessError);
        if (status.type() == fs::file_type::not_found) return name + " does not exist";
        if (statusError) return name + " cannot be looked at: " + statusError.message();
        return name + " is not a folder";
    }
    return std::nullopt;
}

void DefaultAssetLibrary::readManifest(const std::string& text) {
    if (text.empty()) return;
    platform::Unserializer reader(text);
    reader.knownClass = [](const std::string& name) { return name == RECORD_CLASS; };
    reader.knownEnum = [](const std::string& name) { return name == platform::ASSET_TYPE_ENUM; };
    reader.unserializeArray([this](platform::SerialValue&& record) {
        // Null entries are skipped without error.
        if (record.isNull()) return; // an absent entry
        if (!record.is<platform::SerialRecord>()) throw std::runtime_error("manifest entry is not an asset record");
        const std::string& id = requireString(record, "id");
        const std::string& path = requireString(record, "path");
        const AssetType type = requireType(record);
        // A later record with the same id replaces the earlier path and kind.
        _path[id] = path;
        _type[id] = type;
    });
}

bool DefaultAssetLibrary::exists(const std::string& id, std::optional<AssetType> type) const {
    auto found = _type.find(id);
    if (found == _type.end()) return false;
    // An asked kind of BINARY, or no kind at all, matches any listed kind.
    if (!type || *type == AssetType::BINARY || *type == found->second) return true;
    const auto isSound = [](AssetType t) { return t == AssetType::MUSIC || t == AssetType::SOUND; };
    return isSound(*type) && isSound(found->second);
}

std::optional<std::string> DefaultAssetLibrary::getPath(const std::string& id) const {
    auto found = _path.find(id);
    if (found == _path.end()) return std::nullopt;
    const platform::TreePath::Result inside = platform::TreePath::resolve(_root, found->second);
    if (!inside.resolved) {
        // insert() reports true only the first time, so each id's refusal is traced once; _refused
        // is mutable so this const method can record it.
        if (_refused.insert(id).second)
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
