#include "platform/Font.hpp"

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <system_error>
#include <tuple>

#include "platform/AssetLibrary.hpp"
#include "platform/Assets.hpp"
#include "platform/BoundedFile.hpp"
#include "platform/Trace.hpp"

namespace platform {

namespace {

struct FaceCloser {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

struct Registry {
    // Declared before the faces, which read from these bytes until they close.
    std::map<std::string, std::unique_ptr<const std::string>> fileByPath;
    std::map<std::string, std::string> pathByName;
    std::map<std::tuple<std::string, int, int>, std::unique_ptr<TTF_Font, FaceCloser>> faces;
    std::set<std::string> reported;
    std::set<std::string> drawNothing; // files that open but have no glyph for the game's text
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

// The bytes of the font file at `path`, read once for the run; null after a trace.
const std::string* fileOf(const std::string& path) {
    auto& files = registry().fileByPath;
    if (auto it = files.find(path); it != files.end()) return it->second.get();
    BoundedFile::Result file = BoundedFile::read(path, AssetLibrary::MaxFileBytes);
    if (file.status != BoundedFile::Status::Read) {
        reportMissing(path + " (it " + file.reason + ")");
        return nullptr;
    }
    if (file.bytes.empty()) {
        reportMissing(path + " (it is empty)");
        return nullptr;
    }
    return files.emplace(path, std::make_unique<const std::string>(std::move(file.bytes))).first->second.get();
}

// Whether the face has a glyph for any letter, digit or sign of the game's text
// (printable ASCII). A font with none of them, such as one whose header declares no
// glyphs, would draw every text set in it as nothing.
bool drawsText(TTF_Font* face) {
    for (Uint32 c = 0x21; c < 0x7F; ++c)
        if (TTF_GlyphIsProvided32(face, c)) return true;
    return false;
}

TTF_Font* faceOf(const std::string& path, int pixelSize, int style) {
    auto key = std::make_tuple(path, pixelSize, style);
    auto& faces = registry().faces;
    if (auto it = faces.find(key); it != faces.end()) return it->second.get();
    if (registry().drawNothing.count(path)) return nullptr;
    const std::string* file = fileOf(path);
    if (!file) return nullptr;
    SDL_RWops* source = SDL_RWFromConstMem(file->data(), static_cast<int>(file->size()));
    TTF_Font* face = source ? TTF_OpenFontRW(source, 1, pixelSize) : nullptr;
    if (!face) {
        reportMissing(path + " (" + TTF_GetError() + ")");
        return nullptr;
    }
    if (!drawsText(face)) {
        TTF_CloseFont(face);
        registry().drawNothing.insert(path);
        reportMissing(path + " (it has no glyph for any letter, digit or sign of the game's text)");
        return nullptr;
    }
    TTF_SetFontStyle(face, style);
    faces.emplace(key, std::unique_ptr<TTF_Font, FaceCloser>(face));
    return face;
}

} // namespace

std::string Font::registerFont(const std::string& path) {
    if (!ensureTtf()) return "";
    TTF_Font* face = faceOf(path, 16, TTF_STYLE_NORMAL);
    if (!face) return "";
    const char* family = TTF_FontFaceFamilyName(face);
    std::string name = family && *family ? family : path;
    registry().pathByName.emplace(name, path);
    return name;
}

std::optional<std::string> Font::pathOf(const std::string& nameOrPath) {
    auto& r = registry();
    if (auto it = r.pathByName.find(nameOrPath); it != r.pathByName.end()) return it->second;
    if (r.fileByPath.count(nameOrPath)) return nameOrPath;
    if (Assets::library()) return std::nullopt;
    std::error_code error;
    if (std::filesystem::exists(nameOrPath, error)) return nameOrPath;
    return std::nullopt;
}

TTF_Font* Font::open(const std::string& nameOrPath, int pixelSize, int style) {
    if (!ensureTtf()) return nullptr;
    if (pixelSize < 1) pixelSize = 1;
    auto path = pathOf(nameOrPath);
    if (!path) {
        // A font the asset library lists has been reported by it (refused, or its file
        // unreadable) when it was asked for.
        if (!Assets::exists(nameOrPath, AssetType::FONT)) reportMissing(nameOrPath);
        return nullptr;
    }
    return faceOf(*path, pixelSize, style);
}

void Font::closeAll() { registry().faces.clear(); }

} // namespace platform
