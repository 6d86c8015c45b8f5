#pragma once
// Static readers of one attribute of an XML element: fetch, convert, check.
// A failed check raises TiledError naming the attribute and the element.
// Texts are optional: std::nullopt is an absent text, distinct from "".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace tmx {

using OptString = std::optional<std::string>;

class TiledAttributes {
public:
    static OptString get(const pugi::xml_node& xml, const std::string& name,
                         const OptString& defaultValue = std::nullopt, bool required = true);
    static OptString getNonEmpty(const pugi::xml_node& xml, const std::string& name,
                                 const OptString& defaultValue = std::nullopt, bool required = true);
    static std::int32_t getInt(const pugi::xml_node& xml, const std::string& name,
                               const OptString& defaultValue = std::nullopt, bool required = true);
    static double getFloat(const pugi::xml_node& xml, const std::string& name,
                           const OptString& defaultValue = std::nullopt, bool required = true);
    static std::int32_t getNonNegativeInt(const pugi::xml_node& xml, const std::string& name,
                                          const OptString& defaultValue = std::nullopt, bool required = true);
    static std::int32_t getPositiveInt(const pugi::xml_node& xml, const std::string& name,
                                       const OptString& defaultValue = std::nullopt, bool required = true);
    static OptString getEnum(const pugi::xml_node& xml, const std::string& name,
                             const std::vector<std::string>& values,
                             const OptString& defaultValue = std::nullopt, bool required = true);

    // The integer reading shared by every reader of the map: decimal with an
    // optional sign, saturating at the 32-bit signed range, or hexadecimal
    // after "0x"/"0X" with its 32-bit pattern kept; no digit gives 0.
    static std::int32_t parseInt(std::string_view text);
    // As parseInt, but a decimal value between 2^31 and 2^32 - 1 keeps its
    // bit pattern (a tile id with flip bits written as unsigned decimal).
    static std::int32_t parseGid(std::string_view text);
    // The longest decimal floating-point prefix; no number gives NaN.
    static double parseFloat(std::string_view text);
};

} // namespace tmx
