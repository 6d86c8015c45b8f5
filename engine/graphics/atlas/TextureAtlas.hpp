#pragma once
// An atlas of named regions, defined one by one or read from a sprite-sheet
// description (XML: a root with "imagePath" and one child per region with
// "n", "x", "y", "w", "h" and "r").

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/graphics/atlas/Atlas.hpp"

namespace engine::graphics::atlas {

class TextureAtlas : public Atlas {
    EF_CLASS(TextureAtlas, "engine.graphics.atlas.TextureAtlas")
public:
    explicit TextureAtlas(const AtlasSource& source);

    // Reads the description asset; throws std::runtime_error naming the file
    // when it is missing or not XML.
    static std::shared_ptr<TextureAtlas> loadTexturePacker(const std::string& file);

    // Registers a region under the name, replacing an earlier one.
    std::shared_ptr<AtlasRegion> defineRegion(const std::string& name, const platform::Rectangle& rect,
                                              std::optional<platform::Point> center = std::nullopt);
    // Throws std::runtime_error("Region has not be defined yet: " + name).
    std::shared_ptr<AtlasRegion> getRegion(const std::string& name) const;

    const PropertyTable& propertyTable() const override;

private:
    std::map<std::string, std::shared_ptr<AtlasRegion>> _regions;
};

} // namespace engine::graphics::atlas
