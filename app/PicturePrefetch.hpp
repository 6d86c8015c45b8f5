#pragma once
// Decodes pictures on a worker thread while the window opens, and hands them to
// the engine's picture cache (Core::_bitmap) on the main thread, so the first
// screen finds them decoded.
//
// The worker only reads and decodes files (ImageFile::load); everything shared
// (the asset front, the cache) is touched by install() alone, on the main
// thread. A picture is installed only when the asset library lists its id as an
// image at the same path and the cache does not hold it yet; otherwise it is
// dropped and the picture loads as usual when first asked for. Ids are paths
// relative to the run-time tree. A damaged picture is reported from the worker
// (and again when it loads as usual).

#include <future>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class BitmapData;
}

namespace game {

class PicturePrefetch {
public:
    // Starts decoding `ids` below `directory` (the run-time tree); nothing when
    // the directory is empty (unknown).
    PicturePrefetch(std::string directory, std::vector<std::string> ids);
    // Waits for the worker if install() never ran.
    ~PicturePrefetch();
    PicturePrefetch(const PicturePrefetch&) = delete;
    PicturePrefetch& operator=(const PicturePrefetch&) = delete;

    // Waits for the worker and puts what it decoded into the engine's cache;
    // returns how many pictures went in. Main thread, after the asset library
    // can be asked (the working directory is the run-time tree). Once only.
    int install();

private:
    using Decoded = std::vector<std::pair<std::string, std::shared_ptr<platform::BitmapData>>>;
    std::future<Decoded> _work;
};

} // namespace game
