#pragma once
// An Image showing one frame of a sheet of equal frames (rows, left to
// right, top to bottom) and playing named Animations at a rate. On the tile
// path each frame is one tile of a TileAtlas; on the bitmap path the frame
// rectangle moves over the source bitmap.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/graphics/Animation.hpp"
#include "engine/graphics/Image.hpp"

namespace engine::graphics {

namespace atlas {
class TileAtlas;
}

using SpritemapSource = std::variant<std::shared_ptr<atlas::TileAtlas>, std::shared_ptr<platform::BitmapData>,
                                     std::string>;

class Spritemap : public Image {
    EF_CLASS(Spritemap, "engine.graphics.Spritemap")
public:
    // A zero frame size means the whole sheet (bitmap path); on the tile path
    // it raises an error. Throws "Source image width and height should be
    // multiples of the frame width and height." when they are not.
    Spritemap(const SpritemapSource& source, int cellWidth = 0, int cellHeight = 0,
              std::function<void()> endCallback = {}, const std::string& name = "");

    bool complete = true;
    // Called at the end of each lap of a looping animation and once when a
    // non-looping one ends.
    std::function<void()> callbackFunc;
    double rate = 1;

    // Frames are reduced modulo the frame count (negatives wrap); a rate of 0
    // means the engine's step rate. Throws "Cannot have multiple animations
    // with the same name".
    std::shared_ptr<Animation> add(const std::string& name, std::vector<int> frames, double frameRate = 0,
                                   bool loop = true);
    // A name never added stops animating and shows frame 0.
    std::shared_ptr<Animation> play(const std::string& name = "", bool reset = false);
    void update() override;
    void updateBuffer(bool clearFirst = false) override;

    void setFrame(int column = 0, int row = 0);
    int getFrame(int column = 0, int row = 0) const;
    int get_frame() const { return _frame; }
    int set_frame(int value);
    int get_index() const { return _anim ? _index : 0; }
    int set_index(int value);
    // Throws std::invalid_argument for a name never added or an empty list.
    void setAnimFrame(const std::string& name, int index);
    void randFrame();

    std::string get_currentAnim() const { return _anim ? _anim->name : ""; }
    int get_frameCount() const { return _frameCount; }
    int get_columns() const { return _columns; }
    int get_rows() const { return _rows; }
    const std::shared_ptr<atlas::TileAtlas>& tileAtlas() const { return _atlas; }

    const PropertyTable& propertyTable() const override;

private:
    // Entry `index` of the animation's frames; 0 for an index outside the list or a
    // frame outside the sheet (both can be written by name).
    int frameAt(const Animation& anim, int index) const;
    void runCallback();
    // Passes the whole frames due (`_timer` of at least 1) at once: the index lands
    // where frame-by-frame stepping would leave it, and the callback runs once per
    // completed lap, at most CALLBACKS_SKIPPED times.
    void skipFrames();
    // Frames one update steps one by one; more are passed by skipFrames. No real
    // speed comes near it (the game's fastest animation moves one frame a step).
    static constexpr int FRAMES_STEPPED = 4096;
    static constexpr int CALLBACKS_SKIPPED = 8;

    std::shared_ptr<platform::Rectangle> _rect;
    int _width = 0;
    int _height = 0;
    int _columns = 0;
    int _rows = 0;
    int _frameCount = 0;
    std::map<std::string, std::shared_ptr<Animation>> _anims;
    std::shared_ptr<Animation> _anim;
    int _index = 0;
    int _frame = 0;
    double _timer = 0;
    std::shared_ptr<atlas::TileAtlas> _atlas;
};

} // namespace engine::graphics
