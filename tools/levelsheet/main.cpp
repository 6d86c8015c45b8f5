// ef_levelsheet [out.png] [--runtime DIR]: every level map drawn in both eras,
// present on the left of each pair, on one review sheet. It runs headless in the
// run-time tree beside the game's executable (the nearest folder above its own
// that holds the asset manifest), or in DIR, and writes
// <runtime-dir>/levelsheet.png unless told otherwise.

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
#include "tools/assetgen/Fonts.hpp"
#include "tools/common/CommandLine.hpp"
#include "tools/common/OutputPath.hpp"
#include "tools/common/RuntimeTree.hpp"
#include "tools/common/StopSignal.hpp"
#include "tools/assetgen/Png.hpp"
#include "tools/contactsheet/ContactSheet.hpp"
#include "tools/mapviewer/MapViewer.hpp"

namespace fs = std::filesystem;

namespace {

// Integer division sets the thumbnail size: 800/3 = 266 and 600/3 = 200, so the last two pixel
// columns of an 800-wide frame fall outside every box.
constexpr int kShrink = 3;  // 800x600 frames become 266x200 thumbnails

// Box-filtered thumbnail of a frame.
assetgen::Canvas shrink(const platform::BitmapData& frame) {
    // Each output pixel averages a 3x3 block. Width and height round down, so a frame narrower or
    // shorter than 3 pixels yields an empty canvas.
    const int w = frame.width() / kShrink, h = frame.height() / kShrink;
    assetgen::Canvas out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Per-channel sums over nine pixels reach at most 9*255 = 2295, well inside unsigned.
            unsigned sum[3] = {0, 0, 0};
            for (int j = 0; j < kShrink; ++j)
                for (int i = 0; i < kShrink; ++i) {
                    // Only the low three bytes of each source pixel are read; its top byte is
                    // ignored.
                    const std::uint32_t p = frame.getPixel32(x * kShrink + i, y * kShrink + j);
                    sum[0] += (p >> 16) & 0xFF;
                    sum[1] += (p >> 8) & 0xFF;
                    sum[2] += p & 0xFF;
                }
            // The integer mean truncates, so nine values summing to 2294 give 254. The output's
            // top byte is forced to 0xFF.
            const unsigned n = kShrink * kShrink;
            out.set(x, y, 0xFF000000u | ((sum[0] / n) << 16) | ((sum[1] / n) << 8) | (sum[2] / n));
        }
    return out;
}

// Advances the viewer one step and draws it into the application's stage. It then presents the
// stage through a fresh presenter on the app's renderer, reads the pixels back and shrinks them to
// a thumbnail; a failed read-back throws with SDL's error text.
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
    std::string out, runtime;
    tools::CommandLine args(argc, argv, "ef_levelsheet",
                            "usage: ef_levelsheet [out.png] [--runtime DIR]\n"
                            "\n"
                            "Draws every level map in both eras on one sheet, headless, and writes it to\n"
                            "out.png (default: levelsheet.png in the run-time tree).\n");
    if (auto exit = args.parse([&] {
            if (args.is("--runtime")) {
                runtime = args.path();
            } else if (out.empty() && args.isPlain()) {
                out = args.arg();
                tools::requireFileToWrite(out, out);
            } else {
                args.refuse();
            }
        }))
        return *exit;
    // The dummy drivers keep the tool headless. Passing 0 keeps any driver already set in the
    // environment, while the render driver is always forced to software.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    // Made absolute before entering the run-time tree, so a relative name from the command line
    // stays relative to the folder the tool was started in.
    if (!out.empty()) out = fs::absolute(out).string();
    const auto tree = tools::enterRuntimeTree(args, runtime);
    // Exits with 2 when no run-time tree can be entered.
    if (!tree) return 2;
    const fs::path root = *tree;
    try {
        // The default output lies in the tree, so it can only be checked now; an unwritable path
        // fails before any window opens.
        if (out.empty()) {
            out = (root / "levelsheet.png").string();
            if (const auto reason = tools::cannotWriteFile(out); !reason.empty()) return args.fail(out + ": " + reason);
        }
        // The asset library factory is installed before the Application is built.
        platform::Assets::setDefaultLibraryFactory([] { return std::make_shared<game::DefaultAssetLibrary>(); });
        platform::Application app;
        platform::WindowRequest request;
        request.width = 800;
        request.height = 600;
        request.frameRate = 30;
        request.title = "Epochflip level sheet";
        app.open(request);

        // Width for eight thumbnails per row: 8 * (266 + 12) + 12 = 2236 pixels, a 12-pixel gap
        // with each thumbnail plus a 12-pixel margin.
        assetgen::ContactSheet sheet(8 * (800 / kShrink + 12) + 12);
        for (int level = 1; level <= game::LevelCount; ++level) {
            // A stop requested between levels throws Stopped here, which is caught below without
            // writing a file.
            tools::StopSignal::check();
            const std::string map = "assets/Level" + std::to_string(level) + ".tmx";
            // Each map is loaded from assets/LevelN.tmx, relative to the run-time tree, with no
            // moving paths.
            auto viewer = engine::Engine::create<mapviewer::MapViewer>(map, std::vector<mapviewer::MovingPath>{});
            sheet.add("Level " + std::to_string(level) + " present", snapshot(app, *viewer));
            // The present snapshot is added first, then the same viewer swaps era, so each level
            // gives a present then past pair.
            viewer->swapEra();
            sheet.add("Level " + std::to_string(level) + " past", snapshot(app, *viewer));
        }
        assetgen::Fonts fonts(root.string());
        // As the pictures, the layout and the encoding are work a stop ends: the
        // file is written only when no stop came before its bytes are ready.
        const assetgen::Canvas picture = sheet.render(fonts.display(13));
        tools::StopSignal::check();
        const std::vector<unsigned char> png = assetgen::Png::encode(picture);
        tools::StopSignal::check();
        assetgen::Png::writeFile(png, out);
        // Fonts are closed only after the sheet is written.
        platform::Font::closeAll();
        std::printf("%s: %d levels on %s\n", args.tool().c_str(), game::LevelCount, out.c_str());
    } catch (const tools::Stopped&) {
        // Stopped before the sheet was written.
    } catch (const std::exception& e) {
        args.report(e.what());
        return 1;
    }
    return tools::StopSignal::finish(0);
}
