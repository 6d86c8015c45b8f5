#pragma once
// PNG files for the asset tools (libpng's simplified API): a canvas is
// written as 8-bit RGBA with no time stamp or other varying chunk, so the
// same pixels always give the same bytes. Errors throw std::runtime_error
// naming the file.

#include <string>

#include "tools/assetgen/Canvas.hpp"

namespace assetgen {

class Png {
public:
    static void write(const Canvas& canvas, const std::string& path);
    static Canvas read(const std::string& path);
};

} // namespace assetgen
