#include "engine/graphics/atlas/AtlasData.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Core.hpp"
#include "engine/PropertyTable.hpp"
#include "engine/Scene.hpp"
#include "engine/graphics/atlas/Atlas.hpp"
#include "engine/graphics/atlas/AtlasRegion.hpp"

namespace engine::graphics::atlas {

using platform::Tilesheet;

Scene* AtlasData::_scene = nullptr;
std::shared_ptr<platform::Sprite> AtlasData::_target;
std::shared_ptr<AtlasData> AtlasData::_lastAtlas;
std::map<std::string, std::shared_ptr<AtlasData>> AtlasData::_dataPool;
std::vector<std::shared_ptr<AtlasData>> AtlasData::_atlases;

namespace {
// False once the lists above are being torn down at exit: pictures held by
// other statics may release their data after that, and must not touch them.
// (Defined after the lists, so it is destroyed before them.)
bool listsAlive = true;
struct ListsGuard {
    ~ListsGuard() { listsAlive = false; }
} listsGuard;
} // namespace

AtlasData::AtlasData(std::shared_ptr<platform::BitmapData> bitmap)
    : width(bitmap ? bitmap->width() : 0), height(bitmap ? bitmap->height() : 0),
      _tilesheet(Tilesheet::create(std::move(bitmap))) {}

std::shared_ptr<AtlasData> AtlasData::create(const AtlasSource& source) {
    std::shared_ptr<AtlasData> data;
    if (const auto* bitmap = std::get_if<std::shared_ptr<platform::BitmapData>>(&source)) {
        if (*bitmap) {
            data = std::make_shared<AtlasData>(*bitmap);
            _atlases.push_back(data);
        }
    } else {
        data = getAtlasDataByName(std::get<std::string>(source), true);
    }
    if (data) data->retain();
    return data;
}

std::shared_ptr<AtlasData> AtlasData::getAtlasDataByName(const std::string& name, bool create) {
    if (auto it = _dataPool.find(name); it != _dataPool.end()) return it->second;
    if (!create) return nullptr;
    auto bitmap = Core::getBitmap(name);
    if (!bitmap) return nullptr;
    auto data = std::make_shared<AtlasData>(bitmap);
    data->_name = name;
    _dataPool[name] = data;
    _atlases.push_back(data);
    return data;
}

void AtlasData::startScene(Scene& scene) {
    _scene = &scene;
    _sceneAlive = scene.lifetime();
    startTarget(scene.sprite);
}

void AtlasData::startTarget(std::shared_ptr<platform::Sprite> sprite) {
    _target = std::move(sprite);
    if (_target) _target->graphics().clear();
}

void AtlasData::endScene() {
    if (_lastAtlas && _lastAtlas->_dataIndex != 0) _lastAtlas->flush();
    _lastAtlas.reset();
}

void AtlasData::destroyAll() {
    const auto live = _atlases;
    for (const auto& data : live) data->destroy();
}

void AtlasData::checkForFlush(int layer) {
    if (_lastAtlas.get() != this) {
        if (_lastAtlas && _lastAtlas->_dataIndex != 0) _lastAtlas->flush();
        _lastAtlas = shared_from_this();
        return;
    }
    if (layer != _layerIndex) {
        if (_dataIndex != 0) flush();
        _layerIndex = layer;
    }
}

void AtlasData::flush() {
    if (_dataIndex == 0) return;
    // Without a scene render to draw into, the batch is dropped.
    if (_target) _tilesheet->drawTiles(_target->graphics(), _data, Atlas::smooth, _renderFlags, _dataIndex);
    _dataIndex = 0;
}

void AtlasData::appendColor(double red, double green, double blue, double alpha) {
    if (_flagRGB) {
        append(red);
        append(green);
        append(blue);
    }
    if (_flagAlpha) append(alpha);
}

void AtlasData::prepareTile(int tile, double x, double y, int layer, double scaleX, double scaleY, double angle,
                            double red, double green, double blue, double alpha) {
    checkForFlush(layer);
    append(x);
    append(y);
    append(tile);
    if (angle == 0) {
        append(scaleX);
        append(0);
        append(0);
        append(scaleY);
    } else {
        const double theta = -(angle * (std::numbers::pi / -180));
        const double c = std::cos(theta), s = std::sin(theta);
        append(c * scaleX);
        append(-(s * scaleY));
        append(s * scaleX);
        append(c * scaleY);
    }
    appendColor(red, green, blue, alpha);
}

void AtlasData::prepareTileMatrix(int tile, int layer, double x, double y, double a, double b, double c, double d,
                                  double red, double green, double blue, double alpha) {
    checkForFlush(layer);
    append(x);
    append(y);
    append(tile);
    append(a);
    append(b);
    append(c);
    append(d);
    appendColor(red, green, blue, alpha);
}

std::shared_ptr<AtlasRegion> AtlasData::createRegion(const platform::Rectangle& rect,
                                                     std::optional<platform::Point> center) {
    // A tile without a centre is placed by its top-left corner, as one centred on (0, 0).
    const platform::Point c = center.value_or(platform::Point(0, 0));
    const auto [tile, added] = _tileIndex.try_emplace({rect.x, rect.y, rect.width, rect.height, c.x, c.y}, 0);
    if (added) tile->second = _tilesheet->addTileRect(rect, center);
    const int index = tile->second;
    retain();
    return std::make_shared<AtlasRegion>(shared_from_this(), index, rect);
}

void AtlasData::destroy() {
    if (_refCount <= 0) return;  // nothing held: never release twice
    if (--_refCount > 0) return;
    if (!listsAlive) return;
    const auto keep = shared_from_this();  // leaving the lists may drop the last owner
    if (_name) {
        Core::removeBitmap(*_name);
        if (auto it = _dataPool.find(*_name); it != _dataPool.end() && it->second.get() == this) _dataPool.erase(it);
    }
    const auto self = std::find_if(_atlases.begin(), _atlases.end(), [this](const auto& d) { return d.get() == this; });
    if (self != _atlases.end()) _atlases.erase(self);
}

int AtlasData::set_blend(int value) {
    if (value == 0 || value == -1) _renderFlags &= ~BLEND_ADD;
    else if (value == BLEND_ADD) _renderFlags |= BLEND_ADD;
    return value;
}

int AtlasData::get_blend() const { return (_renderFlags & BLEND_ADD) ? BLEND_ADD : -1; }

bool AtlasData::set_rgb(bool on) {
    _flagRGB = on;
    if (on) _renderFlags |= Tilesheet::TILE_RGB;
    else _renderFlags &= ~Tilesheet::TILE_RGB;
    return on;
}

bool AtlasData::set_alpha(bool on) {
    _flagAlpha = on;
    if (on) _renderFlags |= Tilesheet::TILE_ALPHA;
    else _renderFlags &= ~Tilesheet::TILE_ALPHA;
    return on;
}


// The flag word writes through the properties "blend", "rgb" and "alpha", which keep
// the two flags with it (outside a render no batch is pending, so the next records
// take the new layout). The rest is read only: the size and tile sheet are the
// bitmap's, the name and count belong to the pool's life cycle, and the batch
// buffer, its fill and the layer of the pending batch are the batching's own. The
// tile sheet reads as the bitmap it is made on. The statics read as members: the
// scene drawn into, the data whose batch may be pending, the pool and the live data.
const PropertyTable& AtlasData::propertyTable() const {
    static const PropertyTable table(Object::propertyTable(), {
        readOnlyField("width", &AtlasData::width),
        readOnlyField("height", &AtlasData::height),
        valueReadOnlyField("_name", &AtlasData::_name),
        readOnlyField("_refCount", &AtlasData::_refCount),
        readOnlyField("_layerIndex", &AtlasData::_layerIndex),
        readOnlyField("_renderFlags", &AtlasData::_renderFlags),
        readOnlyField("_flagRGB", &AtlasData::_flagRGB),
        readOnlyField("_flagAlpha", &AtlasData::_flagAlpha),
        computed<AtlasData>("_tilesheet", [](const AtlasData& d) { return d.bitmap(); }),
        valueReadOnlyField("_data", &AtlasData::_data),
        readOnlyField("_dataIndex", &AtlasData::_dataIndex),
        property("blend", &AtlasData::get_blend, &AtlasData::set_blend),
        property("rgb", &AtlasData::get_rgb, &AtlasData::set_rgb),
        property("alpha", &AtlasData::get_alpha, &AtlasData::set_alpha),
        // Null once that scene is gone.
        computed<AtlasData>("_scene", [](const AtlasData&) { return _sceneAlive.expired() ? nullptr : _scene; }),
        sharedReadOnly("_lastAtlas", &AtlasData::_lastAtlas),
        sharedReadOnly("_dataPool", &AtlasData::_dataPool),
        sharedReadOnly("_atlases", &AtlasData::_atlases),
    });
    return table;
}
} // namespace engine::graphics::atlas
