#include "platform/TreePath.hpp"

#include <algorithm>
#include <system_error>

namespace platform {

namespace {

// Whether `path` lies below `folder` (both absolute and normal), not at it.
bool below(const std::filesystem::path& folder, const std::filesystem::path& path) {
    const auto end = std::find_if(folder.begin(), folder.end(), [](const std::filesystem::path& p) { return p.empty(); });
    auto [f, p] = std::mismatch(folder.begin(), end, path.begin(), path.end());
    return f == end && p != path.end();
}

} // namespace

TreePath::Result TreePath::resolve(const std::filesystem::path& root, const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path given(path);
    if (path.empty()) return {std::nullopt, "is empty"};
    if (given.has_root_path()) return {std::nullopt, "is an absolute path (only paths inside the run-time tree are read)"};
    std::error_code error;
    const fs::path base = fs::canonical(root, error);
    if (error) return {std::nullopt, "cannot be checked: the run-time tree " + root.string() + ": " + error.message()};
    // Follows every link of the existing part; the missing rest is normalised as written.
    fs::path resolved = fs::weakly_canonical(base / given, error);
    if (error) return {std::nullopt, "cannot be resolved: " + error.message()};
    resolved = resolved.lexically_normal();
    if (below(base, resolved)) return {resolved, {}};
    // The top-level folder the path starts in, where a link placed there leads.
    const fs::path top = *given.begin();
    if (top != "." && top != "..") {
        const fs::path folder = fs::canonical(base / top, error);
        if (!error && fs::is_directory(folder, error) && below(folder, resolved)) return {resolved, {}};
    }
    return {std::nullopt, "leads outside the run-time tree (to " + resolved.string() + ")"};
}

} // namespace platform
