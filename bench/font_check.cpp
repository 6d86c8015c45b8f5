// Judging a font file at its first open, as the game does at start-up for each of its
// two fonts: the face opened from the file's bytes at 16 pixels and its printable ASCII
// judged character by character (FontCheck), each character drawn alone.
//
// BM_OpenAndJudge/FONT: open, judge, close (a new face each time, so that SDL_ttf's
// glyph cache is as cold as at start-up). BM_OpenAndDrawLine/FONT: open, draw the 94
// characters as one line, close: the former check, for comparison. BM_Open/FONT: open
// and close only. FONT 0 is the display face (assets/Chunkfive.ttf), 1 the pixel face
// (font/04B_03__.ttf). Goal: the judgement of both fonts together well under a frame
// (16 ms) at start-up.
// Run from anywhere: the run-time tree is found as the tools find it.

#include <benchmark/benchmark.h>

#include <SDL_ttf.h>

#include <string>

#include "platform/FontCheck.hpp"
#include "tests/common/ReadFile.hpp"
#include "tools/common/RuntimeTree.hpp"

namespace {

const std::string& fontBytes(int which) {
    static const bool ready = [] {
        tools::enterRuntimeTree();
        return TTF_WasInit() || TTF_Init() == 0;
    }();
    (void)ready;
    static const std::string files[2] = {testrig::readFile("assets/Chunkfive.ttf"), testrig::readFile("font/04B_03__.ttf")};
    return files[which];
}

TTF_Font* openFace(const std::string& bytes) {
    return TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, 16);
}

void BM_Open(benchmark::State& state) {
    const std::string& bytes = fontBytes(static_cast<int>(state.range(0)));
    for (auto _ : state) TTF_CloseFont(openFace(bytes));
}
BENCHMARK(BM_Open)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_OpenAndJudge(benchmark::State& state) {
    const std::string& bytes = fontBytes(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TTF_Font* face = openFace(bytes);
        const platform::FontCheck::Verdict verdict = platform::FontCheck::judge(face);
        if (!verdict.refusal.empty()) state.SkipWithError(verdict.refusal.c_str());
        TTF_CloseFont(face);
    }
}
BENCHMARK(BM_OpenAndJudge)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_OpenAndDrawLine(benchmark::State& state) {
    const std::string& bytes = fontBytes(static_cast<int>(state.range(0)));
    std::string line;
    for (char c = 0x21; c < 0x7F; ++c) line.push_back(c);
    for (auto _ : state) {
        TTF_Font* face = openFace(bytes);
        SDL_FreeSurface(TTF_RenderUTF8_Blended(face, line.c_str(), SDL_Color{255, 255, 255, 255}));
        TTF_CloseFont(face);
    }
}
BENCHMARK(BM_OpenAndDrawLine)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
