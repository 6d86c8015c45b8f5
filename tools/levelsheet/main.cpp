// ef_levelsheet [out.png]: every level map drawn in both eras, present on the
// left of each pair, on one review sheet. It runs headless in the run-time
// tree beside the game's executable (the nearest folder above its own that
// holds the asset manifest) and writes <runtime-dir>/levelsheet.png unless
// told otherwise.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/DefaultAssetLibrary.hpp"
#include "platform/Application.hpp"
#include "platform/Assets.hpp"
#include "platform/Font.hpp"
#include "platform/SdlPresenter.hpp"
#include "game/foundation/LevelCount.hpp"
#include "platform/System.hpp"
#include "tools/assetgen/Fonts.hpp"
#include "tools/common/CommandLine.hpp"
#include "tools/common/StopSignal.hpp"
#include "tools/assetgen/Png.hpp"
#include "tools/contactsheet/ContactSheet.hpp"
#include "tools/mapviewer/MapViewer.hpp"

namespace fs = std::filesystem;

namespace {

constexpr int kShrink = 3;  // 800x600 frames become 266x200 thumbnails

// The run-time tree: the first folder from the executable's upwards that holds "manifest" and assets/.
fs::path runtimeRoot() {
    fs::path dir = platform::System::executableDirectory();
    if (dir.empty()) dir = fs::current_path();
    for (fs::path p = fs::absolute(dir); !p.empty(); p = p.parent_path()) {
        if (fs::exists(p / "manifest") && fs::is_directory(p / "assets")) return p;
        if (p == p.parent_path()) break;
    }
    throw std::runtime_error("no run-time tree (a folder with 'manifest' and assets/) above " + dir.string());
}

// Box-filtered thumbnail of a frame.
assetgen::Canvas shrink(const platform::BitmapData& frame) {
    const int w = frame.width() / kShrink, h = frame.height() / kShrink;
    assetgen::Canvas out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned sum[3] = {0, 0, 0};
            for (int j = 0; j < kShrink; ++j)
                for (int i = 0; i < kShrink; ++i) {
                    const std::uint32_t p = frame.getPixel32(x * kShrink + i, y * kShrink + j);
                    sum[0] += (p >> 16) & 0xFF;
                    sum[1] += (p >> 8) & 0xFF;
                    sum[2] += p & 0xFF;
                }
            const unsigned n = kShrink * kShrink;
            out.set(x, y, 0xFF000000u | ((sum[0] / n) << 16) | ((sum[1] / n) << 8) | (sum[2] / n));
        }
    return out;
}

assetgen::Canvas snapshot(platform::Application& app, mapviewer::MapViewer& viewer) {
    viewer.step();
    viewer.render(0);
    platform::SdlPresenter presenter(*app.renderer());
    presenter.draw(app.stage());
    const auto frame = presenter.readPixels();
    if (!frame) throw std::runtime_error(std::string("cannot read the frame back: ") + SDL_GetError());
    return shrink(*frame);
}

} // namespace

int main(int argc, char** argv) {
    tools::StopSignal::watch();
    std::string out;
    tools::CommandLine args(argc, argv, "ef_levelsheet",
                            "usage: ef_levelsheet [out.png]\n"
                            "\n"
                            "Draws every level map in both eras on one sheet, headless, and writes it to\n"
                            "out.png (default: levelsheet.png in the run-time tree).\n");
    if (auto exit = args.parse([&] {
            if (out.empty() && args.isPlain()) out = args.arg();
            else args.refuse();
        }))
        return *exit;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    try {
        const fs::path root = runtimeRoot();
        out = !out.empty() ? fs::absolute(out).string() : (root / "levelsheet.png").string();
        fs::current_path(root);
        platform::Assets::setDefaultLibraryFactory([] { return std::make_shared<game::DefaultAssetLibrary>(); });
        platform::Application app;
        platform::WindowRequest request;
        request.width = 800;
        request.height = 600;
        request.frameRate = 30;
        request.title = "Epochflip level sheet";
        app.open(request);

        assetgen::ContactSheet sheet(8 * (800 / kShrink + 12) + 12);
        for (int level = 1; level <= game::LevelCount; ++level) {
            tools::StopSignal::check();
            const std::string map = "assets/Level" + std::to_string(level) + ".tmx";
            auto viewer = engine::Engine::create<mapviewer::MapViewer>(map, std::vector<mapviewer::MovingPath>{});
            sheet.add("Level " + std::to_string(level) + " present", snapshot(app, *viewer));
            viewer->swapEra();
            sheet.add("Level " + std::to_string(level) + " past", snapshot(app, *viewer));
        }
        assetgen::Fonts fonts(root.string());
        assetgen::Png::write(sheet.render(fonts.display(13)), out);
        platform::Font::closeAll();
        std::printf("ef_levelsheet: %d levels on %s\n", game::LevelCount, out.c_str());
    } catch (const tools::Stopped&) {
        // Stopped before the sheet was written.
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ef_levelsheet: %s\n", e.what());
        return 1;
    }
    return tools::StopSignal::finish(0);
}
