#include "platform/TreePath.hpp"

#include <algorithm>
#include <system_error>

namespace platform {

namespace {

// Whether `path` lies below `folder` (both absolute and normal), or is `folder` itself
// when `orAt` is set.
bool inside(const std::filesystem::path& folder, const std::filesystem::path& path, bool orAt = false) {
    const auto end = std::find_if(folder.begin(), folder.end(), [](const std::filesystem::path& p) { return p.empty(); });
    auto [f, p] = std::mismatch(folder.begin(), end, path.begin(), path.end());
    return f == end && (p != path.end() || orAt);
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
    // The entry of the tree the path starts in, past any leading ".".
    auto top = given.begin();
    while (top != given.end() && *top == ".") ++top;
    if (top != given.end() && *top == "..") return {std::nullopt, "leads outside the run-time tree (it starts with \"..\")"};
    // Follows every link of the existing part; the missing rest is normalised as written.
    fs::path resolved = fs::weakly_canonical(base / given, error);
    if (error) return {std::nullopt, "cannot be resolved: " + error.message()};
    resolved = resolved.lexically_normal();
    const bool inTree = inside(base, resolved);
    if (top == given.end() || std::next(top) == given.end()) {
        // An entry at the top of the tree.
        if (inTree) return {resolved, {}};
    } else {
        // Inside a top-level folder: what it names stays in that folder, wherever a link
        // placed at the top leads it.
        const fs::path folder = fs::weakly_canonical(base / *top, error).lexically_normal();
        if (error) return {std::nullopt, "cannot be resolved: " + error.message()};
        if (inside(folder, resolved, true) && (inTree || fs::is_directory(folder, error))) return {resolved, {}};
        if (inTree)
            return {std::nullopt, "leads out of its folder \"" + top->string() + "\" (to " + resolved.string() + ")"};
    }
    return {std::nullopt, "leads outside the run-time tree (to " + resolved.string() + ")"};
}

} // namespace platform
