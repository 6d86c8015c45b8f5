#pragma once
// The program's asset library: the file "manifest" in the working directory
// (the executable's directory) lists every asset with its id, its path and
// its kind, as an array of "AssetData" records in the platform's text
// serialization (the manifest tool writes it at build time).
//
// Reading is forgiving at the file's level: no manifest, or a broken one,
// traces "Warning: Could not load asset manifest" once and keeps the records
// read before the fault; the assets then missing are reported when asked for.
//
// Asset paths are relative to the working directory at construction, the run-time
// tree: a path that is absolute, or leads outside it or out of the top-level folder it
// starts in (through "..", or a symbolic link pointing elsewhere), is refused when asked
// for, with a trace naming it, given once per asset. The tree's top-level folders may
// themselves be links (TreePath).

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/AssetLibrary.hpp"

namespace game {

class DefaultAssetLibrary : public platform::AssetLibrary {
public:
    static constexpr const char* RECORD_CLASS = "AssetData";

    explicit DefaultAssetLibrary(const std::string& manifestPath = "manifest");

    // True when the id is listed and: its kind is the asked one; or both are
    // sounds (MUSIC or SOUND); or the asked kind is BINARY or absent.
    bool exists(const std::string& id, std::optional<platform::AssetType> type) const override;
    // The listed path; absent (after a trace) when it leads outside the run-time tree.
    std::optional<std::string> getPath(const std::string& id) const override;
    // Streamed as music when the id is listed as MUSIC.
    std::shared_ptr<platform::Sound> getSound(const std::string& id) override;

    std::size_t size() const { return _path.size(); }

    // What makes the run-time tree unusable, as a clause ("its asset manifest
    // \"manifest\" does not exist", "\"assets\" (a link to /x) does not exist");
    // empty when the manifest was read whole, lists something, and every top-level
    // folder its paths start in is a folder. Looks at the disk each call.
    std::optional<std::string> treeProblem() const;

    // Adds the records of a manifest text in order (a later record of the
    // same id replaces the earlier). Throws on malformed text, after the
    // records before the fault were added.
    void readManifest(const std::string& text);

private:
    std::filesystem::path _root; // the run-time tree: the working directory at construction
    std::string _manifestPath;
    std::string _manifestFault; // why the manifest was not read whole; empty when it was
    mutable std::set<std::string> _refused; // ids whose refusal was traced
    std::map<std::string, std::string> _path;
    std::map<std::string, platform::AssetType> _type;
};

} // namespace game
