#include "tools/assetgen/Png.hpp"

#include <png.h>

#include <cstring>
#include <stdexcept>
#include <vector>

namespace assetgen {

void Png::write(const Canvas& canvas, const std::string& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(canvas.width());
    image.height = png_uint_32(canvas.height());
    // 0xAARRGGBB words laid out little-endian are B, G, R, A bytes.
    image.format = PNG_FORMAT_BGRA;
    const void* pixels = canvas.bitmap().data();
    if (!png_image_write_to_file(&image, path.c_str(), 0, pixels, 0, nullptr)) {
        throw std::runtime_error(path + ": cannot write PNG: " + image.message);
    }
}

Canvas Png::read(const std::string& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        throw std::runtime_error(path + ": cannot read PNG: " + image.message);
    }
    image.format = PNG_FORMAT_BGRA;
    Canvas canvas(int(image.width), int(image.height));
    if (!png_image_finish_read(&image, nullptr, canvas.bitmap().mutableData(), 0, nullptr)) {
        throw std::runtime_error(path + ": cannot decode PNG: " + image.message);
    }
    return canvas;
}

} // namespace assetgen
