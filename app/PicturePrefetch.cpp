#include "app/PicturePrefetch.hpp"

#include <SDL.h>

#include <filesystem>

#include "engine/Core.hpp"
#include "platform/Assets.hpp"
#include "platform/BitmapData.hpp"
#include "platform/ImageFile.hpp"
#include "platform/TreePath.hpp"

namespace game {

PicturePrefetch::PicturePrefetch(std::string directory, std::vector<std::string> ids) {
    if (directory.empty()) return; // no tree known: the pictures load as usual
    _work = std::async(std::launch::async, [directory = std::move(directory), ids = std::move(ids)] {
        Decoded decoded;
        for (const auto& id : ids) {
            // A missing picture, or one outside the tree, is left to the usual load, which reports it.
            const platform::TreePath::Result inside = platform::TreePath::resolve(directory, id);
            std::error_code error;
            if (!inside.resolved || !std::filesystem::is_regular_file(*inside.resolved, error)) continue;
            decoded.emplace_back(id, platform::ImageFile::load(inside.resolved->string()));
        }
        SDL_TLSCleanup(); // SDL's per-thread data (its error text) of a thread SDL did not start
        return decoded;
    });
}

PicturePrefetch::~PicturePrefetch() {
    if (_work.valid()) _work.wait();
}

int PicturePrefetch::install() {
    if (!_work.valid()) return 0;
    int installed = 0;
    for (auto& [id, bitmap] : _work.get()) {
        if (!bitmap || engine::Core::_bitmap.count(id)) continue;
        if (!platform::Assets::exists(id, platform::AssetType::IMAGE) || platform::Assets::getPath(id) != id) continue;
        engine::Core::_bitmap.emplace(id, std::move(bitmap));
        ++installed;
    }
    return installed;
}

} // namespace game
