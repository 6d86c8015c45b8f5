#pragma once
// Texts held in the program itself, by name (as opposed to assets, which are files
// of the run-time tree). A source holds one as a static Resources::Text, which
// registers it before main runs; readers fetch it by name. The text is not copied:
// it must live for the whole run (a string literal).

#include <optional>
#include <string_view>

namespace platform {

class Resources {
public:
    Resources() = delete;

    // Registers `text` under `name`; a later registration of the same name replaces it.
    struct Text {
        Text(std::string_view name, std::string_view text);
    };

    // The text of that name, or none when the program holds no such text.
    static std::optional<std::string_view> getString(std::string_view name);
};

} // namespace platform
