#include "platform/Font.hpp"

#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "platform/Trace.hpp"

namespace platform {

namespace {

struct FaceCloser {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

struct Registry {
    std::map<std::string, std::string> pathByName;
    std::map<std::tuple<std::string, int, int>, std::unique_ptr<TTF_Font, FaceCloser>> faces;
    std::set<std::string> reported;
};

Registry& registry() {
    static Registry r;
    return r;
}

bool ensureTtf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        EF_TRACE(std::string("SDL_ttf could not start: ") + TTF_GetError());
        return false;
    }
    return true;
}

void reportMissing(const std::string& what) {
    if (registry().reported.insert(what).second) EF_TRACE("Missing font: " + what);
}

} // namespace

std::string Font::registerFont(const std::string& path) {
    TTF_Font* face = open(path, 16, TTF_STYLE_NORMAL);
    if (!face) return "";
    const char* family = TTF_FontFaceFamilyName(face);
    std::string name = family && *family ? family : path;
    registry().pathByName.emplace(name, path);
    return name;
}

std::optional<std::string> Font::pathOf(const std::string& nameOrPath) {
    auto& r = registry();
    if (auto it = r.pathByName.find(nameOrPath); it != r.pathByName.end()) return it->second;
    if (SDL_RWops* f = SDL_RWFromFile(nameOrPath.c_str(), "rb")) {
        SDL_RWclose(f);
        return nameOrPath;
    }
    return std::nullopt;
}

TTF_Font* Font::open(const std::string& nameOrPath, int pixelSize, int style) {
    if (!ensureTtf()) return nullptr;
    if (pixelSize < 1) pixelSize = 1;
    auto path = pathOf(nameOrPath);
    if (!path) {
        reportMissing(nameOrPath);
        return nullptr;
    }
    auto key = std::make_tuple(*path, pixelSize, style);
    auto& faces = registry().faces;
    if (auto it = faces.find(key); it != faces.end()) return it->second.get();
    TTF_Font* face = TTF_OpenFont(path->c_str(), pixelSize);
    if (!face) {
        reportMissing(*path + " (" + TTF_GetError() + ")");
        return nullptr;
    }
    TTF_SetFontStyle(face, style);
    faces.emplace(key, std::unique_ptr<TTF_Font, FaceCloser>(face));
    return face;
}

void Font::closeAll() { registry().faces.clear(); }

} // namespace platform
