#pragma once
// The error every map reader raises for a malformed map: it carries only its
// message, which the top-level error report shows as it stands.

#include <stdexcept>
#include <string>

namespace tmx {

class TiledError : public std::runtime_error {
public:
    explicit TiledError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace tmx
