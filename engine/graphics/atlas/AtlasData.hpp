#pragma once
// One bitmap with its platform tile sheet and the batch buffer of tiles to
// draw from it. HARDWARE-mode graphics append one record per tile (x, y,
// tile index, a, b, c, d, then red, green, blue and alpha as the flags ask;
// see platform::Tilesheet); a batch is handed to the tile sheet, drawing
// into the current scene's sprite, whenever the drawing switches to another
// data or another layer, and at the end of the scene's render.
//
// Sharing: data made from an asset name is pooled under that name. Every
// holder counts one reference: create() (for an Atlas or a whole-image
// region) and every region made by createRegion() take one, destroy()
// releases one. The last release of a named data drops it from the pool and
// its bitmap from the engine's bitmap cache; releases beyond the references
// taken are ignored, so a bitmap still in use is never disposed of.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/Object.hpp"
#include "platform/BitmapData.hpp"
#include "platform/Point.hpp"
#include "platform/Rectangle.hpp"
#include "platform/Sprite.hpp"
#include "platform/Tilesheet.hpp"

namespace engine {
class Scene;
}

namespace engine::graphics::atlas {

class AtlasRegion;

// A bitmap, or the asset name (path) of one.
using AtlasSource = std::variant<std::shared_ptr<platform::BitmapData>, std::string>;

class AtlasData : public Object, public std::enable_shared_from_this<AtlasData> {
    EF_CLASS(AtlasData, "engine.graphics.atlas.AtlasData")
public:
    static constexpr int BLEND_NONE = 0;
    static constexpr int BLEND_ADD = platform::Tilesheet::TILE_BLEND_ADD;

    // Prefer create(); the data joins the list of live data.
    explicit AtlasData(std::shared_ptr<platform::BitmapData> bitmap);

    // A new unnamed data for a bitmap, or the pooled data for a name (loaded
    // through the bitmap cache on a miss); one reference taken. Null (nothing
    // counted) when no bitmap loads.
    static std::shared_ptr<AtlasData> create(const AtlasSource& source);
    // The pooled data for the name; on a miss with `create`, loads and pools
    // it. Null when absent. Counts nothing.
    static std::shared_ptr<AtlasData> getAtlasDataByName(const std::string& name, bool create = false);

    // Frame bracket: the scene's sprite becomes the target of the batches and
    // its drawing is cleared; endScene draws the pending batch.
    static void startScene(Scene& scene);
    static void startTarget(std::shared_ptr<platform::Sprite> sprite);
    static void endScene();
    // Releases once every data live when called.
    static void destroyAll();

    const int width;
    const int height;

    void prepareTile(int tile, double x, double y, int layer, double scaleX, double scaleY, double angle,
                     double red, double green, double blue, double alpha);
    void prepareTileMatrix(int tile, int layer, double x, double y, double a, double b, double c, double d,
                           double red, double green, double blue, double alpha);
    void checkForFlush(int layer);
    void flush();
    // Registers a tile (optionally with its centre) and returns its region,
    // which holds one reference.
    std::shared_ptr<AtlasRegion> createRegion(const platform::Rectangle& rect,
                                              std::optional<platform::Point> center = std::nullopt);
    // Releases one reference.
    void destroy();
    // Takes one more reference (regions do).
    void retain() { ++_refCount; }

    int set_blend(int value);
    int get_blend() const;
    bool set_rgb(bool on);
    bool get_rgb() const { return (_renderFlags & platform::Tilesheet::TILE_RGB) != 0; }
    bool set_alpha(bool on);
    bool get_alpha() const { return (_renderFlags & platform::Tilesheet::TILE_ALPHA) != 0; }

    int refCount() const { return _refCount; }
    int renderFlags() const { return _renderFlags; }
    int dataIndex() const { return _dataIndex; }
    int layerIndex() const { return _layerIndex; }
    const std::optional<std::string>& name() const { return _name; }
    const std::shared_ptr<platform::Tilesheet>& tilesheet() const { return _tilesheet; }
    const std::shared_ptr<platform::BitmapData>& bitmap() const { return _tilesheet->bitmap(); }

    const PropertyTable& propertyTable() const override;

    // Process-wide state (main thread only).
    static Scene* _scene;
    // Expires with _scene.
    static inline std::weak_ptr<const void> _sceneAlive;
    static std::shared_ptr<platform::Sprite> _target;
    static std::shared_ptr<AtlasData> _lastAtlas;
    static std::map<std::string, std::shared_ptr<AtlasData>> _dataPool;
    static std::vector<std::shared_ptr<AtlasData>> _atlases;

private:
    void append(double v) {
        if (_dataIndex == static_cast<int>(_data.size())) _data.push_back(v);
        else _data[static_cast<std::size_t>(_dataIndex)] = v;
        ++_dataIndex;
    }
    void appendColor(double red, double green, double blue, double alpha);

    std::optional<std::string> _name;
    int _refCount = 0;
    int _layerIndex = -1;
    int _renderFlags = 28;
    bool _flagRGB = true;
    bool _flagAlpha = true;
    std::shared_ptr<platform::Tilesheet> _tilesheet;
    // Tile index of each rectangle and centre registered: regions of one rectangle
    // share a tile, so a pooled bitmap's tile list stays as long as the set of
    // rectangles ever shown, however many pictures are made and dropped.
    std::map<std::array<double, 6>, int> _tileIndex;
    std::vector<double> _data;
    int _dataIndex = 0;
};

} // namespace engine::graphics::atlas
