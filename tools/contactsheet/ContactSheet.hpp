#pragma once
// Lays pictures out on one review sheet: each on a checkerboard (so
// transparency shows), small ones enlarged, with its run-time path beneath.

#include <string>
#include <vector>

#include "tools/assetgen/Canvas.hpp"
#include "tools/assetgen/Font.hpp"

namespace assetgen {

class ContactSheet {
public:
    struct Entry {
        std::string label;
        Canvas picture;
    };

    explicit ContactSheet(int width) : _width(width) {}
    void add(std::string label, Canvas picture) { _entries.push_back({std::move(label), std::move(picture)}); }
    // The finished sheet, as tall as its contents need.
    Canvas render(const Font& font) const;

private:
    int _width;
    std::vector<Entry> _entries;
};

} // namespace assetgen
