/*
 * Turns a Canvas into PNG bytes and back through libpng's simplified API. encode() calls
 * png_image_write_to_memory twice, first to learn the size and then to fill a buffer of that size.
 * writeFile() stores the bytes and reports the C library's error, and write() chains the two,
 * prefixing encode errors with the path. read() decodes any PNG the library understands into a
 * BGRA canvas.
 */
#include "tools/assetgen/Png.hpp"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace assetgen {

std::vector<unsigned char> Png::encode(const Canvas& canvas) {
    png_image image;
    // The simplified API expects a zeroed structure with only the version set before use.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(canvas.width());
    image.height = png_uint_32(canvas.height());
    // 0xAARRGGBB words laid out little-endian are B, G, R, A bytes.
    image.format = PNG_FORMAT_BGRA;
    const void* pixels = canvas.bitmap().data();
    png_alloc_size_t size = 0;
    // The first call only measures.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, nullptr))
        throw std::runtime_error(std::string("cannot encode PNG: ") + image.message);
    std::vector<unsigned char> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels, 0, nullptr))
        throw std::runtime_error(std::string("cannot encode PNG: ") + image.message);
    // The second call reports the size it actually wrote, and the buffer is trimmed to it.
    bytes.resize(size);
    return bytes;
}

void Png::writeFile(const std::vector<unsigned char>& png, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) throw std::runtime_error(path + ": cannot write PNG: " + std::strerror(errno));
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // errno is saved before fclose, which may change it.
    const int error = errno;
    // fclose is checked even after a full fwrite, since buffered data only reaches the file on
    // close.
    if (std::fclose(file) != 0 || !written)
        throw std::runtime_error(path + ": cannot write PNG: " + std::strerror(written ? errno : error));
}

void Png::write(const Canvas& canvas, const std::string& path) {
    std::vector<unsigned char> png;
    try {
        png = encode(canvas);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
    writeFile(png, path);
}

Canvas Png::read(const std::string& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        throw std::runtime_error(path + ": cannot read PNG: " + image.message);
    }
    // The format is set after the header is read, so libpng converts the file's own format to
    // BGRA.
    image.format = PNG_FORMAT_BGRA;
    Canvas canvas(int(image.width), int(image.height));
    // A row stride of 0 means rows are packed at the canvas width.
    if (!png_image_finish_read(&image, nullptr, canvas.bitmap().mutableData(), 0, nullptr)) {
        throw std::runtime_error(path + ": cannot decode PNG: " + image.message);
    }
    return canvas;
}

} // namespace assetgen
