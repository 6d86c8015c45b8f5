#pragma once
// Decodes a PNG held in memory into straight 32-bit ARGB pixels through libpng,
// inflating its image data once, and no further than its pixels need and a bounded
// amount more. libpng left to itself inflates the image data (the first run of IDAT
// chunks, one stream) to the stream's end, however far past the last row that is: a
// 2 MB file of 16 x 16 pixels can hold gigabytes. So libpng is handed the file's
// chunks up to that run as they are, and then the run as inflated here, in IDAT
// chunks of its own holding exactly the bytes the pixels need, stored uncompressed.
// Past those bytes, at most `maxExtraImageBytes` more are inflated to see whether the
// stream ends: a stream that goes on further is refused (inflatesBeyond()). Whatever
// follows the run (the chunks after the image data) is never read.
//
// The pixels are those SDL_image gives for the same file, converted to ARGB: 16-bit
// samples keep their high byte, grey and palette pictures become colour, and a
// transparent colour or palette alpha (tRNS) becomes alpha. transparent() is true for
// a picture with an alpha channel or a tRNS chunk, but for a palette whose tRNS makes
// every colour opaque. Two kinds are decoded as the format defines them, where
// SDL_image goes wrong: grey with a transparent grey value (SDL_image reads its grey
// and alpha bytes as 16-bit colour) and 16-bit colour with a transparent colour (SDL_image
// matches the colour's low bytes against the pixels' high bytes).
//
// Use: readHeader(), then, if it succeeds, readPixels() into width() x height()
// pixels, row after row. Each returns false, with the reason in error(), when the
// file is damaged or refused. libpng reports its errors by longjmp back into this
// class's guard, across libpng and the callbacks here: nothing on the stack in
// between may have a destructor.

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class PngDecoder {
public:
    // Reads from `png`, which must outlive the decoder.
    PngDecoder(std::string_view png, std::uint64_t maxExtraImageBytes);
    ~PngDecoder();
    PngDecoder(const PngDecoder&) = delete;
    PngDecoder& operator=(const PngDecoder&) = delete;

    // Reads the chunks up to the image data and sets up the conversion to ARGB.
    bool readHeader();
    // Decodes width() x height() pixels into `pixels`; after a successful readHeader().
    bool readPixels(std::uint32_t* pixels);

    std::uint32_t width() const { return _width; }
    std::uint32_t height() const { return _height; }
    bool transparent() const { return _transparent; }
    // The bytes the image data inflates to when it is what the header declares: a
    // filter byte and the packed pixels of each row of each interlace pass.
    std::uint64_t imageDataBytes() const { return _needed; }
    // The last step failed because the image data inflates to more than
    // imageDataBytes() + maxExtraImageBytes.
    bool inflatesBeyond() const { return _inflatesBeyond; }
    // The bytes the image data has inflated to so far, those past the pixels included:
    // never more than imageDataBytes() + maxExtraImageBytes + ExtraPiece (past the
    // pixels it is inflated a piece at a time, and the bound checked after each).
    std::uint64_t inflatedBytes() const { return _z.total_out; }
    static constexpr std::size_t ExtraPiece = 4096;
    std::string error() const { return _message; }

    // Calls visit(type, begin, end, data) for each chunk of a PNG as libpng reads them,
    // from the end of the signature up to IEND: `begin` and `end` are the chunk's
    // bounds in `png` (its length, type, data and checksum), `data` its data. A chunk
    // cut short by the end of the bytes is visited with what is there, and is the last;
    // a length over 2^31 - 1, which libpng refuses, ends the walk.
    template <typename Visit> static void forEachChunk(std::string_view png, Visit&& visit) {
        for (std::size_t at = 8; at + 8 <= png.size();) {
            const std::uint32_t length = bigEndian32(png, at);
            if (length > 0x7FFFFFFFu) return;
            const std::string_view type = png.substr(at + 4, 4);
            const std::size_t end = at + 12 + length;
            visit(type, at, std::min(end, png.size()),
                  png.substr(at + 8, std::min<std::size_t>(length, png.size() - at - 8)));
            if (type == "IEND" || end > png.size()) return;
            at = end;
        }
    }

    static std::uint32_t bigEndian32(std::string_view b, std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k) v = (v << 8) | static_cast<unsigned char>(b[at + k]);
        return v;
    }

private:
    enum class Stage { Prefix, ImageData, End };

    bool guarded(void (*step)(PngDecoder&));
    static void headerStep(PngDecoder& self);
    static void pixelStep(PngDecoder& self);
    static void readBytes(png_structp png, png_bytep out, std::size_t count);
    static void onError(png_structp png, png_const_charp message);
    static void onWarning(png_structp png, png_const_charp message);

    bool fail(const char* reason);
    bool nextPiece();
    bool nextStoredChunk();
    const char* nextImageDataChunk();
    bool inflateInto(unsigned char* out, std::size_t count);
    bool goesOnPast(std::uint64_t limit);

    std::string_view _file;
    std::uint64_t _maxExtra;
    png_structp _png = nullptr;
    png_infop _info = nullptr;
    z_stream _z{};
    bool _zReady = false;
    bool _streamEnded = false; // or damaged past the pixels: nothing more to inflate

    // The header as read here (the stored chunks are laid out from it), checked
    // against libpng's reading of it.
    std::uint32_t _width = 0, _height = 0;
    unsigned _depth = 0, _colour = 0, _interlace = 0;
    std::uint64_t _needed = 0;
    bool _transparent = false;
    bool _headerRead = false;
    int _passes = 1;
    std::uint32_t* _pixels = nullptr;

    // What libpng reads: the file up to `_prefixEnd`, then `_chunks` stored IDAT
    // chunks, then IEND. `_piece` is what is left of the part being read.
    Stage _stage = Stage::Prefix;
    std::size_t _prefixEnd = 0;
    std::size_t _runAt = 0; // the next IDAT chunk of the file to inflate
    std::uint64_t _chunk = 0, _chunks = 0;
    const unsigned char* _piece = nullptr;
    std::size_t _pieceLeft = 0;
    std::vector<unsigned char> _stored;

    bool _inflatesBeyond = false;
    char _message[200] = {};
};

} // namespace platform
