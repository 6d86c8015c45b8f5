// The loaded map's members by name, the map itself as a record of its elements.

#include "game/tiles/DataLoadedFromTiles.hpp"

#include "engine/PropertyTable.hpp"
#include "game/foundation/ComputedMember.hpp"

namespace game {

namespace {

using engine::FieldList;
using engine::FieldMap;
using engine::FieldValue;

// Absent attributes add no entry, so the record leaves them out instead of storing empty text.
void put(FieldMap& record, const char* name, const std::optional<std::string>& text) {
    if (text) record.entries.emplace(name, *text);
}

// Maps each property name to its text; a table with no properties gives an empty map.
FieldValue record(const tmx::TiledProperties& properties) {
    FieldMap map;
    for (const auto& [name, text] : properties.all()) map.entries.emplace(name, text);
    return map;
}

void put(FieldMap& record, const char* name, const std::unique_ptr<tmx::TiledProperties>& properties) {
    // Qualified because the parameter named record hides the function of that name here. Elements
    // without a property table get no "properties" entry.
    if (properties) record.entries.emplace(name, game::record(*properties));
}

// Converts items in their vector order, so child lists keep the map's order; an empty vector gives
// an empty list.
template <class T, class F> FieldList listOf(const std::vector<T>& items, F each) {
    FieldList list;
    for (const T& item : items) list.items.push_back(each(item));
    return list;
}

FieldValue record(const tmx::TiledImage& image) {
    // Numbers are stored as doubles; only source, trans and data are optional.
    FieldMap r{{"id", double(image.id)}, {"format", image.format}, {"width", double(image.width)},
               {"height", double(image.height)}};
    put(r, "source", image.source);
    put(r, "trans", image.trans);
    put(r, "data", image.data);
    return r;
}

FieldValue record(const tmx::TiledTile& tile) {
    FieldMap r{{"id", double(tile.id)}};
    put(r, "properties", tile.properties);
    // An image entry appears only for tiles that carry their own image.
    if (tile.image) r.entries.emplace("image", record(*tile.image));
    return r;
}

FieldValue record(const tmx::TiledTileSet& set) {
    // The images and tiles lists are always present, possibly empty; name and source only when
    // set.
    FieldMap r{{"firstgid", double(set.firstgid)},
               {"tilewidth", double(set.tilewidth)},
               {"tileheight", double(set.tileheight)},
               {"spacing", double(set.spacing)},
               {"images", listOf(set.images, [](const auto& i) { return record(i); })},
               {"tiles", listOf(set.tiles, [](const auto& t) { return record(t); })}};
    put(r, "name", set.name);
    put(r, "source", set.source);
    return r;
}

FieldValue record(const tmx::TiledLayer& layer) {
    FieldMap r{{"name", layer.name},
               {"width", double(layer.width)},
               {"height", double(layer.height)},
               {"opacity", layer.opacity}};
    put(r, "encoding", layer.encoding);
    put(r, "compression", layer.compression);
    put(r, "properties", layer.properties);
    // A layer whose cells were not decoded has no "tiles" entry.
    if (layer.tiles) r.entries.emplace("tiles", engine::property_detail::toValue(*layer.tiles));
    return r;
}

FieldValue record(const tmx::TiledObject& object) {
    FieldMap r{{"name", object.name},          {"type", object.type},
               {"x", double(object.x)},        {"y", double(object.y)},
               {"width", double(object.width)}, {"height", double(object.height)}};
    put(r, "properties", object.properties);
    return r;
}

// Object groups carry no properties, unlike layers and objects.
FieldValue record(const tmx::TiledObjectGroup& group) {
    return FieldMap{{"name", group.name},
                    {"width", double(group.width)},
                    {"height", double(group.height)},
                    {"objects", listOf(group.objects, [](const auto& o) { return record(o); })}};
}

FieldValue record(const tmx::TiledMap& map) {
    // The whole map as one nested record. Its tilesets, layers and objectGroups lists are always
    // present and keep the map's order.
    FieldMap r{{"version", map.version},
               {"orientation", map.orientation},
               {"width", double(map.width)},
               {"height", double(map.height)},
               {"tilewidth", double(map.tilewidth)},
               {"tileheight", double(map.tileheight)},
               {"tilesets", listOf(map.tilesets, [](const auto& t) { return record(t); })},
               {"layers", listOf(map.layers, [](const auto& l) { return record(l); })},
               {"objectGroups", listOf(map.objectGroups, [](const auto& g) { return record(g); })}};
    put(r, "properties", map.properties);
    return r;
}

} // namespace

const engine::PropertyTable& DataLoadedFromTiles::propertyTable() const {
    using T = DataLoadedFromTiles;
    // Built on the first call and reused after that, on top of engine::Object's members. "Data" is
    // an empty value while no map is held.
    static const engine::PropertyTable table(engine::Object::propertyTable(), {
        computedMember<T, FieldValue>("Data", [](const T& d) { return d.Data ? record(*d.Data) : FieldValue{}; }),
        engine::field("StartTileNum", &T::StartTileNum),
        engine::field("EndTileNum", &T::EndTileNum),
        computedMember<T, FieldValue>("TileSetData", [](const T& d) -> FieldValue {
            // Each element goes out as a pointer to the element in TileSetData, through its
            // engine::Object base, not as a copy.
            return listOf(d.TileSetData, [](const CustomLevelTiles& t) -> FieldValue {
                return const_cast<engine::Object*>(static_cast<const engine::Object*>(&t));
            });
        }),
    });
    return table;
}

} // namespace game
