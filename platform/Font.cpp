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
#include "platform/FontCheck.hpp"
#include "platform/Trace.hpp"

namespace platform {

namespace {

struct FaceCloser {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

// What an accepted file draws.
struct AcceptedFile {
    bool unhinted = false;
    std::string leftOut;                  // printable ASCII it cannot draw
    std::map<char32_t, bool> beyondAscii; // judged at first use: true when left out
};

struct Registry {
    // Declared before the faces, which read from these bytes until they close.
    std::map<std::string, std::unique_ptr<const std::string>> fileByPath;
    std::map<std::string, std::string> pathByName;
    // The verdict on each file, given at its first open and kept for the run: a file
    // refused is not read or opened again.
    std::map<std::string, AcceptedFile> accepted;
    std::set<std::string> refused;
    std::map<std::tuple<std::string, int, int>, std::unique_ptr<TTF_Font, FaceCloser>> faces;
    // Each open face's file, and what that file draws (entries of `accepted`).
    std::map<const TTF_Font*, std::pair<std::string, AcceptedFile*>> fileByFace;
    std::set<std::string> reported;
    std::set<std::string> sharedNamesReported; // by the file that found its name taken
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

// Characters of printable ASCII as a log line shows them: quoted, a quote or backslash
// among them escaped.
std::string quoted(const std::string& ascii) {
    std::string q = "\"";
    for (char c : ascii) {
        if (c == '"' || c == '\\') q.push_back('\\');
        q.push_back(c);
    }
    return q + "\"";
}

// A character beyond printable ASCII as a log line shows it.
std::string codePoint(char32_t c) {
    char text[16];
    SDL_snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

// Names once what an accepted file cannot draw of printable ASCII, or draws only
// unhinted.
void reportFaults(const std::string& path, const FontCheck::Verdict& v) {
    if (v.unhinted)
        EF_TRACE("Font " + path + ": its hinting fails" + (v.hintingError.empty() ? "" : " (" + v.hintingError + ")") +
                 ", so it is drawn unhinted");
    if (!v.leftOut.empty())
        EF_TRACE("Font " + path + " cannot draw " + quoted(v.leftOut) + " (" +
                 (v.error.empty() ? "no ink near its line" : v.error) + "): text set in it leaves " +
                 (v.leftOut.size() == 1 ? "it" : "them") + " out");
    if (!v.boxed.empty())
        EF_TRACE("Font " + path + " has no glyph for " + quoted(v.boxed) + ": text set in it shows its box in " +
                 (v.boxed.size() == 1 ? "its" : "their") + " place");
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
    auto& accepted = registry().accepted;
    auto known = accepted.find(path);
    if (known == accepted.end()) {
        const FontCheck::Verdict v = FontCheck::judge(face);
        if (!v.refusal.empty()) {
            TTF_CloseFont(face);
            refuse(path, "it " + v.refusal);
            return nullptr;
        }
        reportFaults(path, v);
        known = accepted.emplace(path, AcceptedFile{v.unhinted, v.leftOut, {}}).first;
    } else if (known->second.unhinted) {
        TTF_SetFontHinting(face, TTF_HINTING_NONE);
    }
    TTF_SetFontStyle(face, style);
    faces.emplace(key, std::unique_ptr<TTF_Font, FaceCloser>(face));
    registry().fileByFace.emplace(face, std::make_pair(path, &known->second));
    return face;
}

} // namespace

std::string Font::registerFont(const std::string& path) {
    if (!ensureTtf()) return "";
    TTF_Font* face = faceOf(path, 16, TTF_STYLE_NORMAL);
    if (!face) return "";
    const char* family = TTF_FontFaceFamilyName(face);
    std::string name = family && *family ? family : path;
    auto& r = registry();
    const auto [claim, first] = r.pathByName.emplace(name, path);
    if (first || claim->second == path) return name;
    // Another file answers to this family name: text set in this one names it by its path.
    if (r.sharedNamesReported.insert(path).second)
        EF_TRACE("Font files " + claim->second + " and " + path + " both name their family \"" + name +
                 "\": text set in each is drawn from its own file, and the name means " + claim->second);
    return path;
}

std::optional<std::string> Font::pathOf(const std::string& nameOrPath) {
    auto& r = registry();
    if (r.fileByPath.count(nameOrPath)) return nameOrPath;
    if (auto it = r.pathByName.find(nameOrPath); it != r.pathByName.end()) return it->second;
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

bool Font::draws(TTF_Font* face, char32_t c) {
    if (c <= 0x20 || (c >= 0x7F && c < 0xA0)) return true; // blanks and controls are not judged
    auto& r = registry();
    const auto file = r.fileByFace.find(face);
    if (file == r.fileByFace.end()) return true;
    const std::string& path = file->second.first;
    AcceptedFile& drawn = *file->second.second;
    if (c < 0x7F) return drawn.leftOut.find(static_cast<char>(c)) == std::string::npos;
    const auto [judged, first] = drawn.beyondAscii.try_emplace(c, false);
    if (!first) return !judged->second;
    if (FontCheck::fails(face, c)) {
        judged->second = true;
        EF_TRACE("Font " + path + " cannot draw " + codePoint(c) + " (" + FontCheck::notLoaded + "): text set in it leaves it out");
    } else if (!TTF_GlyphIsProvided32(face, static_cast<Uint32>(c))) {
        EF_TRACE("Font " + path + " has no glyph for " + codePoint(c) + ": text set in it shows its box in its place");
    }
    return !judged->second;
}

void Font::closeAll() {
    registry().faces.clear();
    registry().fileByFace.clear();
}

} // namespace platform
