#include "platform/Font.hpp"

#include <SDL_ttf.h>

#include <climits>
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
    // The verdict on each file, given at its first open and kept for the run: a file
    // refused is not read or opened again.
    std::set<std::string> accepted;
    std::set<std::string> refused;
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

// Refuses the file for the run, naming it once. Its bytes are let go unless a face
// opened before still reads them.
void refuse(const std::string& path, const std::string& reason) {
    Registry& r = registry();
    r.refused.insert(path);
    reportMissing(path + " (" + reason + ")");
    const auto face = r.faces.lower_bound(std::make_tuple(path, INT_MIN, INT_MIN));
    if (face == r.faces.end() || std::get<0>(face->first) != path) r.fileByPath.erase(path);
}

// The bytes of the font file at `path`, read once for the run; null after a refusal.
const std::string* fileOf(const std::string& path) {
    auto& files = registry().fileByPath;
    if (auto it = files.find(path); it != files.end()) return it->second.get();
    BoundedFile::Result file = BoundedFile::read(path, AssetLibrary::MaxFileBytes);
    if (file.status != BoundedFile::Status::Read) {
        refuse(path, "it " + file.reason);
        return nullptr;
    }
    if (file.bytes.empty()) {
        refuse(path, "it is empty");
        return nullptr;
    }
    return files.emplace(path, std::make_unique<const std::string>(std::move(file.bytes))).first->second.get();
}

// Whether the face has a glyph for any letter, digit or sign of the game's text
// (printable ASCII). A font with none of them, such as one whose header declares no
// glyphs, would draw every text set in it as nothing.
bool mapsText(TTF_Font* face) {
    for (Uint32 c = 0x21; c < 0x7F; ++c)
        if (TTF_GlyphIsProvided32(face, c)) return true;
    return false;
}

struct SurfaceFreer {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

// Why the face cannot draw the letters, digits and signs of the game's text, drawn
// together as a line of text is; empty when they draw. A font whose table of glyph
// outlines is missing, cut short or pointed past maps its characters but draws
// none of them: SDL_ttf fails the line, or draws it as nothing.
std::string drawRefusal(TTF_Font* face) {
    std::string probe;
    for (char c = 0x21; c < 0x7F; ++c) probe.push_back(c);
    std::unique_ptr<SDL_Surface, SurfaceFreer> drawn(TTF_RenderUTF8_Blended(face, probe.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!drawn) return std::string("it cannot draw the letters, digits and signs of the game's text (") + TTF_GetError() + ")";
    std::unique_ptr<SDL_Surface, SurfaceFreer> argb(SDL_ConvertSurfaceFormat(drawn.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) return {}; // nothing here to look at it with: the font is not the fault
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            if (row[x] >> 24) return {};
    }
    return "it draws nothing for any letter, digit or sign of the game's text";
}

TTF_Font* faceOf(const std::string& path, int pixelSize, int style) {
    auto key = std::make_tuple(path, pixelSize, style);
    auto& faces = registry().faces;
    if (auto it = faces.find(key); it != faces.end()) return it->second.get();
    if (registry().refused.count(path)) return nullptr;
    const std::string* file = fileOf(path);
    if (!file) return nullptr;
    SDL_RWops* source = SDL_RWFromConstMem(file->data(), static_cast<int>(file->size()));
    TTF_Font* face = source ? TTF_OpenFontRW(source, 1, pixelSize) : nullptr;
    if (!face) {
        refuse(path, TTF_GetError());
        return nullptr;
    }
    if (!registry().accepted.count(path)) {
        std::string reason;
        if (!mapsText(face)) reason = "it has no glyph for any letter, digit or sign of the game's text";
        else reason = drawRefusal(face);
        if (!reason.empty()) {
            TTF_CloseFont(face);
            refuse(path, reason);
            return nullptr;
        }
        registry().accepted.insert(path);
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
