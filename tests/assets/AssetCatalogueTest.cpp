// The generated run-time tree: every picture the game loads exists with the
// size and frames the code cuts it into, every sound decodes, and the
// generator writes the same bytes every time. Runs in the build directory.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "game/tiles/SheetCells.hpp"

namespace {

namespace fs = std::filesystem;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A picture as the game reads it: whole size, the frame grid it is cut into,
// how many frames must hold something, and optionally a rectangle that must
// stay fully transparent (kept clear for other elements) or the rule that the
// picture is opaque.
struct Picture {
    std::string path;
    int width, height;
    int frameW, frameH, frames;
    SDL_Rect clear = {0, 0, 0, 0};
    bool opaque = false;
};

std::ostream& operator<<(std::ostream& os, const Picture& p) { return os << p.path; }

std::vector<Picture> catalogue() {
    std::vector<Picture> list = {
        {"assets/Sheet.png", 400, 300, 25, 25, 192},
        {"assets/Sheet2.png", 400, 300, 25, 25, 192},
        {"assets/Characters.png", 400, 200, 50, 50, 27},
        {"assets/UI/Title.png", 800, 600, 800, 600, 1, {300, 315, 200, 60}},
        {"assets/UI/movement.png", 125, 163, 125, 163, 1},
        {"assets/Menu/Menu.png", 800, 600, 800, 600, 1, {0, 0, 0, 0}, true},
        {"assets/Menu/buttonPlay.png", 600, 60, 200, 60, 3},
        {"assets/UI/buttonsUI.png", 175, 25, 25, 25, 7},
        {"assets/UI/pause.png", 400, 200, 400, 200, 1},
        {"assets/UI/button2.png", 300, 150, 100, 30, 15},
        {"assets/UI/controller_icon.png", 30, 23, 30, 23, 1},
        {"assets/UI/buttons3.png", 80, 20, 20, 20, 4},
        {"assets/UI/buttonPlay.png", 150, 50, 50, 50, 3},
        {"assets/UI/Mark.png", 26, 24, 26, 24, 1},
        {"assets/UI/POPUP_TELE.png", 160, 48, 160, 48, 1},
        {"assets/UI/POPUP_HACK.png", 160, 48, 160, 48, 1},
        {"assets/UI/POPUP_LOCKPICK.png", 150, 50, 150, 50, 1},
        {"assets/UI/Empty/POPUP_TELE.png", 160, 48, 160, 48, 1},
        {"assets/UI/Empty/POPUP_HACK.png", 160, 48, 160, 48, 1},
        {"assets/UI/Empty/POPUP_LOCKPICK.png", 150, 50, 150, 50, 1},
        {"assets/OUYA_BUTTONS.png", 670, 376, 670, 376, 1},
        {"assets/Sponsorship/buttonMoreGames.png", 600, 20, 200, 20, 3},
        {"assets/Sponsorship/buttonLikeUs.png", 100, 50, 50, 50, 2},
        {"assets/tilesheet.png", 50, 25, 50, 25, 1},
    };
    // The top-right icon corner of the title card stays clear too.
    list.push_back({"assets/UI/Title.png", 800, 600, 800, 600, 1, {700, 0, 100, 25}});
    char name[64];
    for (int k = 1; k <= 15; ++k) {
        std::snprintf(name, sizeof name, "assets/UI/loadBar_%04d.png", k);
        list.push_back({name, 118, 14, 118, 14, 1});
    }
    for (int k = 1; k <= 10; ++k) {
        std::snprintf(name, sizeof name, "assets/UI/HackTime_%04d.png", k);
        list.push_back({name, 50, 8, 50, 8, 1});
    }
    for (const char* f : {"ButtonA", "ButtonB", "ButtonX", "ButtonY", "LeftShoulder", "RightShoulder", "Back", "Start",
                          "LeftThumbstick", "RightThumbstick", "LeftTrigger", "RightTrigger"}) {
        const std::string p = std::string("assets/XboxButtons/xboxController") + f + ".png";
        list.push_back({p, 0, 0, 0, 0, 1});
    }
    for (const char* f : {"cross", "circle", "square", "triangle", "L1_Borderless", "R1_Borderless", "L2_Borderless",
                          "R2_Borderless", "Select", "start", "L3_Borderless", "R3_Borderless"}) {
        const std::string p = std::string("assets/PS3_Button/") + f + ".png";
        list.push_back({p, 0, 0, 0, 0, 1});
    }
    for (const char* f : {"logo", "debug", "output", "play", "pause", "step", "visible", "hidden"}) {
        const std::string p = std::string("gfx/debug/console_") + f + ".png";
        list.push_back({p, 0, 0, 0, 0, 1});
    }
    return list;
}

Uint32 pixelAt(const SDL_Surface* s, int x, int y) {
    return static_cast<const Uint32*>(s->pixels)[std::size_t(y) * std::size_t(s->pitch / 4) + std::size_t(x)];
}

Surface load(const std::string& path) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return Surface();
    Surface converted(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0));
    SDL_FreeSurface(raw);
    return converted;
}

class PictureTest : public ::testing::TestWithParam<Picture> {};

TEST_P(PictureTest, HasTheSizeAndFramesTheGameUses) {
    const Picture& p = GetParam();
    ASSERT_TRUE(fs::exists(p.path)) << p.path << " is missing from the run-time tree";
    const Surface s = load(p.path);
    ASSERT_TRUE(s) << p.path << ": " << IMG_GetError();
    // Size 0 means "any size the glyph helpers scale": only non-empty is required.
    const int w = p.width ? p.width : s->w, h = p.height ? p.height : s->h;
    EXPECT_EQ(s->w, w);
    EXPECT_EQ(s->h, h);
    const int fw = p.frameW ? p.frameW : w, fh = p.frameH ? p.frameH : h;
    const int columns = s->w / fw;
    ASSERT_GE(columns * (s->h / fh), p.frames) << "too few frames";
    for (int f = 0; f < p.frames; ++f) {
        const int fx = (f % columns) * fw, fy = (f / columns) * fh;
        bool drawn = false;
        for (int y = fy; y < fy + fh && !drawn; ++y)
            for (int x = fx; x < fx + fw && !drawn; ++x) drawn = (pixelAt(s.get(), x, y) >> 24) != 0;
        EXPECT_TRUE(drawn) << "frame " << f << " is blank";
    }
    for (int y = p.clear.y; y < p.clear.y + p.clear.h; ++y)
        for (int x = p.clear.x; x < p.clear.x + p.clear.w; ++x)
            ASSERT_EQ(pixelAt(s.get(), x, y) >> 24, 0u) << "pixel (" << x << ", " << y << ") must stay clear";
    if (p.opaque) {
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) ASSERT_EQ(pixelAt(s.get(), x, y) >> 24, 0xFFu) << "(" << x << ", " << y << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(RuntimeTree, PictureTest, ::testing::ValuesIn(catalogue()));

// The Ouya sheet is cut at fixed rectangles; each must show a button.
TEST(OuyaSheet, EveryCellHoldsAGlyph) {
    const Surface s = load("assets/OUYA_BUTTONS.png");
    ASSERT_TRUE(s);
    const SDL_Rect cells[] = {{11, 11, 60, 60},   {158, 11, 60, 60},  {305, 11, 60, 60},  {452, 11, 60, 60},
                              {599, 11, 60, 60},  {15, 307, 97, 58},  {125, 307, 97, 58}, {232, 307, 97, 58},
                              {343, 307, 97, 58}, {11, 113, 60, 60},  {11, 213, 60, 60}};
    for (const SDL_Rect& r : cells) {
        ASSERT_LE(r.x + r.w, s->w);
        ASSERT_LE(r.y + r.h, s->h);
        int opaque = 0;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) opaque += (pixelAt(s.get(), x, y) >> 24) > 128;
        EXPECT_GT(opaque, r.w * r.h / 3) << "cell at (" << r.x << ", " << r.y << ") is nearly empty";
    }
}

// One-way platforms only hold the player on their top strip, so both sheets
// draw them as ledges along the top of the cell with nothing in its lower half.
TEST(TileSheets, OneWayCellsAreLedgesAlongTheTop) {
    const int cells[][2] = {{7, 0}, {8, 0}, {9, 0}, {10, 0}, {6, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}};
    for (const char* path : {"assets/Sheet.png", "assets/Sheet2.png"}) {
        const Surface s = load(path);
        ASSERT_TRUE(s) << path;
        for (const auto& cell : cells) {
            const int x0 = cell[0] * 25, y0 = cell[1] * 25;
            int top = 0;
            for (int x = x0; x < x0 + 25; ++x) top += (pixelAt(s.get(), x, y0) >> 24) == 0xFF;
            EXPECT_GE(top, 20) << path << " cell (" << cell[0] << ", " << cell[1] << ") has no walking surface";
            for (int y = y0 + 15; y < y0 + 25; ++y)
                for (int x = x0; x < x0 + 25; ++x)
                    ASSERT_EQ(pixelAt(s.get(), x, y) >> 24, 0u)
                        << path << " cell (" << cell[0] << ", " << cell[1] << ") is drawn below its ledge at (" << x
                        << ", " << y << ")";
        }
    }
}

// A decoration is placed on its own, on a floor or a wall: in either era every
// drawn pixel of its cell belongs to one piece (touching, diagonals included),
// or the detached bit floats in the room beside it.
TEST(TileSheets, DecorationCellsAreOnePiece) {
    for (const char* path : {"assets/Sheet.png", "assets/Sheet2.png"}) {
        const Surface s = load(path);
        ASSERT_TRUE(s) << path;
        for (const game::SheetSpan& span : game::SheetCells::Table) {
            if (span.kind != game::CellKind::Decoration) continue;
            for (int c = span.column; c < span.column + span.columns; ++c)
                for (int r = span.row; r < span.row + span.rows; ++r) {
                    constexpr int N = game::SheetCells::CellSize;
                    auto drawn = [&](int x, int y) {
                        return x >= 0 && y >= 0 && x < N && y < N && (pixelAt(s.get(), c * N + x, r * N + y) >> 24) != 0;
                    };
                    // Each piece flooded from its first pixel; the smallest is named.
                    std::vector<bool> reached(N * N, false);
                    int pieces = 0, smallest = N * N, at = 0;
                    for (int start = 0; start < N * N; ++start) {
                        if (!drawn(start % N, start / N) || reached[start]) continue;
                        ++pieces;
                        int size = 0;
                        reached[start] = true;
                        std::vector<int> open = {start};
                        while (!open.empty()) {
                            const int x = open.back() % N, y = open.back() / N;
                            open.pop_back();
                            ++size;
                            for (int dy = -1; dy <= 1; ++dy)
                                for (int dx = -1; dx <= 1; ++dx)
                                    if (drawn(x + dx, y + dy) && !reached[(y + dy) * N + x + dx]) {
                                        reached[(y + dy) * N + x + dx] = true;
                                        open.push_back((y + dy) * N + x + dx);
                                    }
                        }
                        if (size < smallest) {
                            smallest = size;
                            at = start;
                        }
                    }
                    EXPECT_EQ(pieces, 1) << path << " cell (" << c << ", " << r << "): the smallest piece, "
                                         << smallest << " pixels, starts at (" << at % N << ", " << at / N << ")";
                }
        }
    }
}

// The windows of the background, two panes wide at (9, 6) and three at
// (11, 6), are placed whole. Each cell is painted apart, yet the skyline
// (present) or hills (past) through the bottom panes must run on from pane to
// pane as one view, never show the same picture in every pane: neighbouring
// panes differ in many of the columns between their posts (a copy differs in
// none).
TEST(TileSheets, WindowPanesShowOneView) {
    constexpr int N = game::SheetCells::CellSize;
    constexpr int bottomRow = 7, firstOpen = 3, lastOpen = N - 4, sill = N - 4;
    const struct {
        int column, panes;
    } windows[] = {{9, 2}, {11, 3}};
    for (const char* path : {"assets/Sheet.png", "assets/Sheet2.png"}) {
        const Surface s = load(path);
        ASSERT_TRUE(s) << path;
        for (const auto& window : windows)
            for (int c = window.column; c + 1 < window.column + window.panes; ++c) {
                int differing = 0;
                for (int x = firstOpen; x <= lastOpen; ++x) {
                    bool differs = false;
                    for (int y = 0; y < sill && !differs; ++y)
                        differs = pixelAt(s.get(), c * N + x, bottomRow * N + y) !=
                                  pixelAt(s.get(), (c + 1) * N + x, bottomRow * N + y);
                    differing += differs;
                }
                EXPECT_GE(differing, (lastOpen - firstOpen + 1) / 4)
                    << path << ": pane (" << c << ", " << bottomRow << ") and the pane right of it show nearly the same view";
            }
    }
}

// Decoded sound: channels, rate, samples of the first channel.
struct Decoded {
    int channels = 0;
    long rate = 0;
    std::vector<float> first;
};

bool decode(const std::string& path, Decoded& out) {
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return false;
    const vorbis_info* vi = ov_info(&vf, -1);
    out.channels = vi->channels;
    out.rate = vi->rate;
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n <= 0) break;
        out.first.insert(out.first.end(), pcm[0], pcm[0] + n);
    }
    ov_clear(&vf);
    return true;
}

struct Sound {
    const char* path;
    double minSeconds, maxSeconds;
    bool loops;
};

class SoundTest : public ::testing::TestWithParam<Sound> {};

std::ostream& operator<<(std::ostream& os, const Sound& s) { return os << s.path; }

TEST_P(SoundTest, DecodesAsOggVorbis) {
    const Sound& snd = GetParam();
    ASSERT_TRUE(fs::exists(snd.path)) << snd.path << " is missing from the run-time tree";
    Decoded d;
    ASSERT_TRUE(decode(snd.path, d)) << snd.path << " is not Ogg Vorbis";
    EXPECT_EQ(d.rate, 44100);
    const double seconds = double(d.first.size()) / double(d.rate);
    EXPECT_GE(seconds, snd.minSeconds);
    EXPECT_LE(seconds, snd.maxSeconds);
    float peak = 0.0f;
    double meanStep = 0.0;
    for (std::size_t i = 0; i < d.first.size(); ++i) {
        peak = std::max(peak, std::fabs(d.first[i]));
        if (i) meanStep += std::fabs(d.first[i] - d.first[i - 1]);
    }
    meanStep /= double(d.first.size());
    EXPECT_GT(peak, 0.05f) << "silent";
    EXPECT_LE(peak, 1.0f) << "clips";
    if (snd.loops) {
        // Played end to start, the seam must be no bigger a step than the sound makes anyway.
        const double seam = std::fabs(d.first.front() - d.first.back());
        EXPECT_LE(seam, 4.0 * meanStep + 1e-3) << "the loop clicks at its seam";
    }
}

INSTANTIATE_TEST_SUITE_P(RuntimeTree, SoundTest,
                         ::testing::Values(Sound{"assets/Sound/edited jump.ogg", 0.05, 1.0, false},
                                           Sound{"assets/Sound/edited scratchy haze.ogg", 2.0, 20.0, true},
                                           Sound{"assets/Sound/edited boing door opening.ogg", 0.1, 2.0, false},
                                           Sound{"assets/Sound/edited poof door close.ogg", 0.1, 2.0, false},
                                           Sound{"assets/Music/creeping suspicion.ogg", 60.0, 600.0, true}));

#ifdef EF_ASSETGEN
// A second run into a fresh folder writes exactly the bytes of the run-time tree.
TEST(Generator, WritesTheSameBytesEveryRun) {
    const fs::path fresh = fs::temp_directory_path() / ("ef_assetgen_check_" + std::to_string(::getpid()));
    fs::remove_all(fresh);
    fs::create_directories(fresh);
    const std::string command = std::string("\"") + EF_ASSETGEN + "\" \"" + fresh.string() + "\" > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    int compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fresh)) {
        if (!entry.is_regular_file()) continue;
        const fs::path rel = fs::relative(entry.path(), fresh);
        std::ifstream a(entry.path(), std::ios::binary), b(rel, std::ios::binary);
        ASSERT_TRUE(b) << rel << " is not in the run-time tree";
        const std::string bytesA((std::istreambuf_iterator<char>(a)), std::istreambuf_iterator<char>());
        const std::string bytesB((std::istreambuf_iterator<char>(b)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(bytesA == bytesB) << rel << " differs between two runs";
        ++compared;
    }
    fs::remove_all(fresh);
    EXPECT_GT(compared, 80);
}
#endif

} // namespace
