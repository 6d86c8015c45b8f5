#include "platform/TreePath.hpp"

#include <algorithm>
#include <system_error>

namespace platform {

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
    // Inside when the base's components are a proper prefix of the resolved path's.
    const auto baseEnd = std::find_if(base.begin(), base.end(), [](const fs::path& p) { return p.empty(); });
    auto [b, r] = std::mismatch(base.begin(), baseEnd, resolved.begin(), resolved.end());
    if (b != baseEnd || r == resolved.end())
        return {std::nullopt, "leads outside the run-time tree (to " + resolved.string() + ")"};
    return {resolved, {}};
}

} // namespace platform
