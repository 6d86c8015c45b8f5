#include "platform/PngDecoder.hpp"

#include <array>
#include <bit>
#include <cstdio>
#include <cstring>
#include <optional>

namespace platform {

namespace {

// Raw bytes in one stored block of a zlib stream, and one stored IDAT chunk here.
constexpr std::size_t MaxStored = 65535;
// A chunk's length, type, zlib header, block header, data, stream checksum, chunk checksum.
constexpr std::size_t MaxStoredChunk = 4 + 4 + 2 + 5 + MaxStored + 4 + 4;

constexpr unsigned char End[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};

// The bytes the image data inflates to when it is what the header declares: a filter
// byte and the packed pixels of each row, of each of the seven interlace passes that
// holds pixels. Nullopt for a colour type, bit depth or interlace method libpng refuses
// (it says so itself before it reads any image data).
std::optional<std::uint64_t> imageBytes(std::uint64_t width, std::uint64_t height, unsigned depth, unsigned colour,
                                        unsigned interlace) {
    const std::array<unsigned, 7> channels{1, 0, 3, 1, 2, 0, 4};
    if (colour >= channels.size() || channels[colour] == 0 || (depth != 1 && depth != 2 && depth != 4 && depth != 8 && depth != 16))
        return std::nullopt;
    const std::uint64_t bits = channels[colour] * std::uint64_t{depth};
    const auto rows = [&](std::uint64_t w, std::uint64_t h) { return w == 0 ? 0 : h * (1 + (w * bits + 7) / 8); };
    if (interlace == 0) return rows(width, height);
    if (interlace != 1) return std::nullopt;
    struct Pass {
        std::uint64_t x, y, dx, dy;
    };
    constexpr std::array<Pass, 7> passes{{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}};
    std::uint64_t bytes = 0;
    for (const Pass& p : passes) {
        const auto span = [](std::uint64_t size, std::uint64_t first, std::uint64_t step) {
            return size > first ? (size - first + step - 1) / step : 0;
        };
        bytes += rows(span(width, p.x, p.dx), span(height, p.y, p.dy));
    }
    return bytes;
}

std::uint32_t crcOf(std::string_view type, std::string_view data) {
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(type.data()), static_cast<uInt>(type.size()));
    return static_cast<std::uint32_t>(crc32(crc, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

void putBigEndian32(unsigned char* at, std::size_t v) {
    for (int k = 0; k < 4; ++k) at[k] = static_cast<unsigned char>((v >> (24 - 8 * k)) & 0xFF);
}

} // namespace

PngDecoder::PngDecoder(std::string_view png, std::uint64_t maxExtraImageBytes) : _file(png), _maxExtra(maxExtraImageBytes) {
    _png = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, onError, onWarning);
    if (_png) _info = png_create_info_struct(_png);
    if (_info) {
        png_set_read_fn(_png, this, readBytes);
        // The stored chunks made here carry no checksums: libpng checks none of the
        // critical chunks' (readHeader() checks those it passes on as they are), nor the
        // stream's, which nothing checked before either.
        png_set_crc_action(_png, PNG_CRC_QUIET_USE, PNG_CRC_DEFAULT);
        png_set_option(_png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    }
    _zReady = inflateInit(&_z) == Z_OK;
    // Nor does the inflating here compute the stream's checksum: libpng never failed a
    // picture for it (a wrong one is only a warning after the last row).
    if (_zReady) inflateValidate(&_z, 0);
}

PngDecoder::~PngDecoder() {
    if (_png) png_destroy_read_struct(&_png, _info ? &_info : nullptr, nullptr);
    if (_zReady) inflateEnd(&_z);
}

bool PngDecoder::readHeader() {
    if (!_info || !_zReady) return fail("its decoder could not be set up");
    if (_file.size() >= 33 && _file.substr(12, 4) == "IHDR") {
        _width = bigEndian32(_file, 16);
        _height = bigEndian32(_file, 20);
        _depth = static_cast<unsigned char>(_file[24]);
        _colour = static_cast<unsigned char>(_file[25]);
        _interlace = static_cast<unsigned char>(_file[28]);
        _needed = imageBytes(_width, _height, _depth, _colour, _interlace).value_or(0);
    }
    bool found = false;
    const char* damaged = nullptr;
    const char* cutShort = nullptr;
    forEachChunk(_file, [&](std::string_view type, std::size_t begin, std::size_t end, std::string_view data) {
        if (found) return;
        if (type == "IDAT") {
            found = true;
            _runAt = begin;
            return;
        }
        // libpng takes a chunk's length at its word and sets that much memory aside
        // before it reads the data: a few bytes could ask for 2 GB.
        if (begin + 12 + data.size() != end) {
            cutShort = type.data();
            return;
        }
        const bool critical = (static_cast<unsigned char>(type[0]) & 0x20) == 0;
        if (critical && !damaged && crcOf(type, data) != bigEndian32(_file, end - 4)) damaged = type.data();
    });
    if (cutShort) {
        std::snprintf(_message, sizeof _message, "its %.4s chunk is cut short", cutShort);
        return false;
    }
    if (damaged) {
        std::snprintf(_message, sizeof _message, "its %.4s chunk fails its checksum", damaged);
        return false;
    }
    // Without image data libpng reads the whole file and then an end, and says what is missing.
    _prefixEnd = found ? _runAt : _file.size();
    _chunks = !found ? 0 : _needed == 0 ? 1 : (_needed + MaxStored - 1) / MaxStored;
    _stored.resize(MaxStoredChunk);
    if (!guarded(headerStep)) return false;
    _headerRead = true;
    return true;
}

bool PngDecoder::readPixels(std::uint32_t* pixels) {
    if (!_headerRead) return fail("its header was not read first");
    _pixels = pixels;
    _headerRead = false; // libpng reads the rows once
    return guarded(pixelStep);
}

// The one place libpng's errors come back to. No object with a destructor lives in
// this frame, nor in the steps.
bool PngDecoder::guarded(void (*step)(PngDecoder&)) {
    if (setjmp(png_jmpbuf(_png))) return false;
    step(*this);
    return true;
}

void PngDecoder::headerStep(PngDecoder& self) {
    png_structp png = self._png;
    png_infop info = self._info;
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
    if (width != self._width || height != self._height || static_cast<unsigned>(depth) != self._depth ||
        static_cast<unsigned>(colour) != self._colour || static_cast<unsigned>(interlace) != self._interlace)
        png_error(png, "its header reads two ways");
    // Transparent as SDL_image has it: an alpha channel, a transparent colour, or a palette
    // with a colour not wholly opaque.
    self._transparent = (colour & PNG_COLOR_MASK_ALPHA) != 0;
    png_bytep alphas = nullptr;
    int alphaCount = 0;
    png_color_16p key = nullptr;
    if (png_get_tRNS(png, info, &alphas, &alphaCount, &key) != 0) {
        if (colour != PNG_COLOR_TYPE_PALETTE) self._transparent = true;
        for (int i = 0; alphas && i < alphaCount; ++i) self._transparent = self._transparent || alphas[i] != 0xFF;
        png_set_tRNS_to_alpha(png);
    }
    png_set_strip_16(png);
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if ((colour & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png); // which scales grey of 1, 2 or 4 bits to 8
    // ARGB words: B, G, R, A in memory on a little-endian machine.
    if constexpr (std::endian::native == std::endian::little) {
        png_set_bgr(png);
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    } else {
        png_set_swap_alpha(png);
        png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
    }
    self._passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != std::size_t{width} * 4) png_error(png, "its rows do not convert to 32-bit pixels");
}

void PngDecoder::pixelStep(PngDecoder& self) {
    for (int pass = 0; pass < self._passes; ++pass)
        for (std::uint32_t y = 0; y < self._height; ++y)
            png_read_row(self._png, reinterpret_cast<png_bytep>(self._pixels + std::size_t{y} * self._width), nullptr);
}

void PngDecoder::readBytes(png_structp png, png_bytep out, std::size_t count) {
    PngDecoder& self = *static_cast<PngDecoder*>(png_get_io_ptr(png));
    while (count > 0) {
        if (self._pieceLeft == 0 && !self.nextPiece()) png_error(png, self._message);
        const std::size_t n = std::min(count, self._pieceLeft);
        std::memcpy(out, self._piece, n);
        out += n;
        count -= n;
        self._piece += n;
        self._pieceLeft -= n;
    }
}

void PngDecoder::onError(png_structp png, png_const_charp message) {
    PngDecoder& self = *static_cast<PngDecoder*>(png_get_error_ptr(png));
    if (message != self._message) std::snprintf(self._message, sizeof self._message, "%s", message);
    png_longjmp(png, 1);
}

// libpng's warnings are about what it passes over (an ancillary chunk it drops, a
// checksum it was told not to check): the picture is whole.
void PngDecoder::onWarning(png_structp, png_const_charp) {}

bool PngDecoder::fail(const char* reason) {
    std::snprintf(_message, sizeof _message, "%s", reason);
    return false;
}

bool PngDecoder::nextPiece() {
    switch (_stage) {
    case Stage::Prefix:
        _stage = Stage::ImageData;
        _piece = reinterpret_cast<const unsigned char*>(_file.data());
        _pieceLeft = _prefixEnd;
        return true;
    case Stage::ImageData:
        if (_chunk < _chunks) return nextStoredChunk();
        _stage = Stage::End;
        _piece = End;
        _pieceLeft = sizeof End;
        return true;
    case Stage::End: break;
    }
    return fail("it is cut short");
}

// The next stored IDAT chunk: the zlib header in the first, a stored block of the next
// (up to) 65,535 bytes the pixels need, and the stream's checksum in the last. Making
// the last one inflates what follows the pixels in the file's image data, up to the bound.
bool PngDecoder::nextStoredChunk() {
    const bool first = _chunk == 0, last = _chunk + 1 == _chunks;
    const std::size_t raw = static_cast<std::size_t>(std::min<std::uint64_t>(MaxStored, _needed - _chunk * MaxStored));
    unsigned char* at = _stored.data();
    putBigEndian32(at, (first ? 2 : 0) + 5 + raw + (last ? 4 : 0));
    std::memcpy(at + 4, "IDAT", 4);
    at += 8;
    if (first) {
        *at++ = 0x78; // deflate, a 32 KB window
        *at++ = 0x01;
    }
    *at++ = last ? 1 : 0; // the final block or not, stored
    const std::size_t inverse = ~raw & 0xFFFF;
    *at++ = static_cast<unsigned char>(raw & 0xFF);
    *at++ = static_cast<unsigned char>(raw >> 8);
    *at++ = static_cast<unsigned char>(inverse & 0xFF);
    *at++ = static_cast<unsigned char>(inverse >> 8);
    if (!inflateInto(at, raw)) return false;
    at += raw;
    if (last) {
        if (goesOnPast(_maxExtra)) {
            _inflatesBeyond = true;
            return fail("its image data inflates to more than its pixels need");
        }
        std::memset(at, 0, 4); // the stream's checksum, not checked
        at += 4;
    }
    std::memset(at, 0, 4); // the chunk's checksum, not checked
    at += 4;
    _piece = _stored.data();
    _pieceLeft = static_cast<std::size_t>(at - _stored.data());
    ++_chunk;
    return true;
}

// Sets the inflater's input to the data of the run's next IDAT chunk: null, or why not.
const char* PngDecoder::nextImageDataChunk() {
    if (_runAt + 8 > _file.size() || _file.substr(_runAt + 4, 4) != "IDAT") return "its image data ends before its pixels do";
    const std::uint32_t length = bigEndian32(_file, _runAt);
    if (length > 0x7FFFFFFFu || _runAt + 12 + std::size_t{length} > _file.size()) return "its image data is cut short";
    const std::string_view data = _file.substr(_runAt + 8, length);
    if (crcOf("IDAT", data) != bigEndian32(_file, _runAt + 8 + length)) return "its IDAT chunk fails its checksum";
    _z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    _z.avail_in = length;
    _runAt += 12 + std::size_t{length};
    return nullptr;
}

bool PngDecoder::inflateInto(unsigned char* out, std::size_t count) {
    _z.next_out = out;
    _z.avail_out = static_cast<uInt>(count);
    while (_z.avail_out > 0) {
        if (_streamEnded) return fail("its image data ends before its pixels do");
        if (_z.avail_in == 0) {
            if (const char* why = nextImageDataChunk()) return fail(why);
            continue; // an IDAT chunk may be empty
        }
        const int status = inflate(&_z, Z_NO_FLUSH);
        if (status == Z_STREAM_END) {
            _streamEnded = true;
        } else if (status != Z_OK && _z.avail_out == 0) {
            // Damage right past the pixels shows in the call that inflates their last bytes.
            _streamEnded = true;
        } else if (status != Z_OK) {
            std::snprintf(_message, sizeof _message, "its image data is damaged (%s)", _z.msg ? _z.msg : zError(status));
            return false;
        }
    }
    return true;
}

// Whether the image data inflates to more than `limit` bytes past those the pixels
// need. Inflating stops there, at the end of the stream, or where the run of IDAT
// chunks ends or is damaged: the pixels are whole, and nothing reads what follows.
bool PngDecoder::goesOnPast(std::uint64_t limit) {
    unsigned char sink[ExtraPiece];
    std::uint64_t extra = 0;
    while (!_streamEnded && extra <= limit) {
        if (_z.avail_in == 0) {
            if (nextImageDataChunk()) return false;
            continue;
        }
        _z.next_out = sink;
        _z.avail_out = sizeof sink;
        const int status = inflate(&_z, Z_NO_FLUSH);
        extra += sizeof sink - _z.avail_out;
        if (status == Z_STREAM_END) _streamEnded = true;
        else if (status != Z_OK) return false;
    }
    return extra > limit;
}

} // namespace platform
