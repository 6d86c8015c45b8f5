#pragma once
// Containment of file paths in a folder tree (the run-time tree beside the executable):
// a path is inside when it is relative, does not start with "..", and, with every
// symbolic link on the way followed and every ".." applied, it still names something
// in the top-level folder it starts in ("assets/x" stays in "assets"), or, for an entry
// at the top, something under the tree's folder. The tree's own top-level folders
// ("assets", "font", "gfx") may be links placed by whoever installed the game, as
// distributions lay data out, and the path then stays in the folder such a link leads
// to; what lies inside them may not lead out of them, not even into another of them.
// Paths from files (the asset manifest) pass through here before anything is opened,
// so that a path such as "../../etc/passwd", "/proc/self/mem", "assets/../../x",
// "assets/../gfx/x" or a link inside "assets" leading out is refused.

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

class TreePath {
public:
    TreePath() = delete;

    struct Result {
        std::optional<std::filesystem::path> resolved; // absolute, links followed; empty when refused
        // Why it was refused, as a predicate of the path ("is an absolute path", "leads
        // outside the run-time tree", "leads out of its folder \"assets\"").
        std::string reason;
    };

    // Resolves `path`, relative to the folder `root`, and checks it stays inside `root`
    // and inside the top-level folder it starts in.
    // A path that does not exist yet is still checked (its existing part is resolved,
    // the rest is taken as written).
    static Result resolve(const std::filesystem::path& root, const std::string& path);
};

} // namespace platform
