#include "platform/Resources.hpp"

#include <map>
#include <string>

namespace platform {

namespace {
// Built on first use, so registrations from other sources' static objects find it.
std::map<std::string, std::string_view, std::less<>>& table() {
    static std::map<std::string, std::string_view, std::less<>> texts;
    return texts;
}
} // namespace

Resources::Text::Text(std::string_view name, std::string_view text) {
    table().insert_or_assign(std::string(name), text);
}

std::optional<std::string_view> Resources::getString(std::string_view name) {
    const auto& texts = table();
    auto it = texts.find(name);
    if (it == texts.end()) return std::nullopt;
    return it->second;
}

} // namespace platform
