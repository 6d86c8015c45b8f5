#pragma once
// PNG files for the asset tools (libpng's simplified API): a canvas is
// written as 8-bit RGBA with no time stamp or other varying chunk, so the
// same pixels always give the same bytes. Errors throw std::runtime_error
// naming the file.

#include <string>
#include <vector>

#include "tools/assetgen/Canvas.hpp"

namespace assetgen {

class Png {
public:
    static void write(const Canvas& canvas, const std::string& path);
    // The two halves of write(), for a tool that may be stopped between them: the
    // file's bytes, made in memory (most of the work), then the file (made anew or
    // replaced) written from them.
    static std::vector<unsigned char> encode(const Canvas& canvas);
    static void writeFile(const std::vector<unsigned char>& png, const std::string& path);
    static Canvas read(const std::string& path);
};

} // namespace assetgen
