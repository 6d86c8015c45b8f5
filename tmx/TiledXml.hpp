#pragma once
// Small helpers every element reader of the map uses: walking the element
// children in document order and the fixed messages for what is not allowed.

#include <cstring>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "tmx/TiledError.hpp"

namespace tmx {

// Calls fn(child) for every element child of xml (text and comments skipped).
template <typename Fn>
void forEachElement(const pugi::xml_node& xml, Fn&& fn) {
    for (pugi::xml_node child : xml.children())
        if (child.type() == pugi::node_element) fn(child);
}

inline bool isTag(const pugi::xml_node& xml, const char* tag) { return std::strcmp(xml.name(), tag) == 0; }

// "Invalid element <child> in <parent>" (these messages have no full stop).
[[noreturn]] inline void invalidElement(const pugi::xml_node& child, const char* parent) {
    throw TiledError(std::string("Invalid element <") + child.name() + "> in <" + parent + ">");
}

// Reads a single child into `slot`; a second one is "Duplicated <tag> tag.".
template <typename T>
void loadOnce(std::unique_ptr<T>& slot, const pugi::xml_node& child) {
    if (slot) throw TiledError(std::string("Duplicated <") + child.name() + "> tag.");
    slot = std::make_unique<T>(child);
}

} // namespace tmx
