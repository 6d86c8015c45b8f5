/*
 * Plays named animations over a sheet of equal frames. The constructor chooses the tile path or
 * the bitmap path. The tile path uses a TileAtlas, given or built from the picture in hardware
 * render mode, and draws one region per frame. The bitmap path moves the frame rectangle over the
 * source picture. The constructor then checks that the sheet divides into whole frames and derives
 * the columns, rows and frame count. add stores an Animation under its name with its frames
 * wrapped into the sheet, and play selects one. update advances the timer by the frame rate and
 * rate, moves the index, and maps it through frameAt to the frame shown. Every frame change ends
 * in updateBuffer, and the end callback runs per lap or once when a non-looping animation ends.
 */
#include "engine/graphics/Spritemap.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/Core.hpp"
#include "engine/PropertyTable.hpp"
#include "engine/graphics/atlas/AtlasRegion.hpp"
#include "engine/graphics/atlas/TileAtlas.hpp"

namespace engine::graphics {

namespace {
// Hands whichever alternative the variant holds to Image's source type unchanged; std::get is
// reached only when neither a bitmap nor a path is held.
ImageSource toImageSource(const SpritemapSource& s) {
    if (const auto* b = std::get_if<std::shared_ptr<platform::BitmapData>>(&s)) return *b;
    if (const auto* p = std::get_if<std::string>(&s)) return *p;
    return std::get<std::shared_ptr<atlas::TileAtlas>>(s);
}
// Called only on the hardware path when no atlas was given, so the variant holds a bitmap or a
// path here.
atlas::AtlasSource toAtlasSource(const SpritemapSource& s) {
    if (const auto* b = std::get_if<std::shared_ptr<platform::BitmapData>>(&s)) return *b;
    return std::get<std::string>(s);
}
// A sheet that is not a whole number of frames: names the picture when it has a path,
// and gives both sizes.
std::invalid_argument notWholeFrames(const SpritemapSource& source, double width, double height, double frameWidth,
                                     double frameHeight) {
    const auto* path = std::get_if<std::string>(&source);
    // Sizes print truncated toward zero: a width of 100.7 reads as 100.
    const auto whole = [](double v) { return std::to_string(static_cast<long long>(v)); };
    return std::invalid_argument((path ? *path + ": " : std::string()) +
                                 "Source image width and height should be multiples of the frame width and height "
                                 "(the picture is " + whole(width) + " x " + whole(height) + " pixels, a frame " +
                                 whole(frameWidth) + " x " + whole(frameHeight) + ").");
}

// Reduces v into 0 to count-1 with negatives wrapping: wrap(-1, 8) gives fmod -1, plus 8 is 7;
// wrap(10, 8) gives 2.
int wrap(double v, int count) {
    double r = std::fmod(v, count);
    if (r < 0) r += count;
    return static_cast<int>(r);
}
} // namespace

// Keeps the parent's lifetime token beside the raw pointer so get_parent can tell when the
// Spritemap is gone; null clears both.
void Animation::set_parent(Spritemap* value) {
    _parent = value;
    _parentAlive = value ? value->lifetime() : std::weak_ptr<const void>();
}

// A raw pointer is handed out only while the parent's token is alive, never after the Spritemap is
// destroyed.
Spritemap* Animation::get_parent() const { return _parentAlive.expired() ? nullptr : _parent; }

// Delegates to the parent's play under this animation's name; detached or orphaned animations do
// nothing.
void Animation::play(bool reset) {
    if (auto* parent = get_parent()) parent->play(name, reset);
}

const PropertyTable& Animation::propertyTable() const {
    // Built once, on first use, on top of Object's table.
    static const PropertyTable table(Object::propertyTable(), {
        [] {
            // The parent is written by hand: the value may be empty (detach), a shared or a
            // borrowed object pointer, and only a Spritemap is taken.
            PropertyTable::Property p{"parent", {}, {}, {}, {}};
            p.setValue = [](Object& o, const FieldValue& v) {
                auto& anim = static_cast<Animation&>(o);
                if (std::holds_alternative<std::monostate>(v)) return anim.set_parent(nullptr);
                Object* target = nullptr;
                if (const auto* shared = std::get_if<std::shared_ptr<Object>>(&v)) target = shared->get();
                else if (const auto* borrowed = std::get_if<Object*>(&v)) target = *borrowed;
                // dynamic_cast yields null both for a null target and for an object of another
                // class, so both reach invalidValue.
                auto* parent = dynamic_cast<Spritemap*>(target);
                if (!parent) property_detail::invalidValue("parent");
                anim.set_parent(parent);
            };
            return p;
        }(),
        valueField("name", &Animation::name),
        valueField("frames", &Animation::frames),
        field("frameRate", &Animation::frameRate),
        field("frameCount", &Animation::frameCount),
        field("loop", &Animation::loop),
        valueReadOnly("_parent", &Animation::get_parent),
    });
    return table;
}

Spritemap::Spritemap(const SpritemapSource& source, int cellWidth, int cellHeight, std::function<void()> endCallback,
                     const std::string& name)
    : Image(Deferred{}) {
    rate = 1;
    complete = true;
    _timer = 0;
    _frame = 0;
    // One rectangle object, handed to Image by build; updateBuffer moves it in place to select the
    // frame.
    _rect = std::make_shared<platform::Rectangle>(0, 0, cellWidth, cellHeight);
    if (const auto* tiles = std::get_if<std::shared_ptr<atlas::TileAtlas>>(&source)) {
        if (!*tiles) throw std::invalid_argument("Invalid source image.");
        blit = false;
        _atlas = *tiles;
        // Region of frame 0; null means the given atlas has no tiles.
        _region = _atlas->getRegion(_frame);
        if (!_region) throw std::invalid_argument("The tile atlas has no frames.");
    } else if (Core::get_renderMode() == RenderMode::HARDWARE) {
        // An atlas needs a real tile size, so the whole-sheet meaning of 0 is refused here.
        if (cellWidth <= 0 || cellHeight <= 0) {
            throw std::invalid_argument("Spritemap frame width and height must be positive on the tile path.");
        }
        blit = false;
        _atlas = std::make_shared<atlas::TileAtlas>(toAtlasSource(source), cellWidth, cellHeight);
        _region = _atlas->getRegion(_frame);
        // A built atlas with no first region is reported as a sheet that is not a whole number of
        // frames.
        if (!_region) throw notWholeFrames(source, _atlas->get_width(), _atlas->get_height(), cellWidth, cellHeight);
    }
    build(toImageSource(source), _rect, name);
    // The sheet's size comes from whatever draws: the bitmap, or the atlas on the tile path.
    if (blit) {
        _width = _source->width();
        _height = _source->height();
    } else {
        _width = _atlas->get_width();
        _height = _atlas->get_height();
    }
    // A zero size, reachable only on the bitmap path, becomes the whole sheet: one column or one
    // row.
    if (cellWidth == 0) _rect->width = _width;
    if (cellHeight == 0) _rect->height = _height;
    // Example: a 96 x 64 sheet with 32 x 32 frames passes (3 columns, 2 rows, 6 frames); 100 x 64
    // leaves 4 over and throws.
    if (_rect->width <= 0 || _rect->height <= 0 || std::fmod(_width, _rect->width) != 0 ||
        std::fmod(_height, _rect->height) != 0) {
        throw notWholeFrames(source, _width, _height, _rect->width, _rect->height);
    }
    // The check above makes both divisions exact, so ceil changes nothing here.
    _columns = static_cast<int>(std::ceil(_width / _rect->width));
    _rows = static_cast<int>(std::ceil(_height / _rect->height));
    _frameCount = _columns * _rows;
    callbackFunc = std::move(endCallback);
    // Shows frame 0 before the first update.
    updateBuffer();
    active = true;
}

void Spritemap::updateBuffer(bool clearFirst) {
    if (!blit) {
        if (_atlas) {
            // A frame the atlas has no region for keeps the region already shown.
            if (auto r = _atlas->getRegion(_frame)) _region = r;
        }
        return;
    }
    if (_width > 0 && _height > 0) {
        // Frames run in rows: with a 96-pixel-wide sheet and 32 x 32 frames, frame 4 gives fx 128,
        // y = trunc(128 / 96) * 32 = 32, x = 128 mod 96 = 32, the second column of the second row.
        double fx = _frame * _rect->width;
        _rect->y = std::trunc(fx / _width) * _rect->height;
        _rect->x = std::fmod(fx, _width);
        // Image::updateBuffer takes the mirrored column while flipped.
    }
    Image::updateBuffer(clearFirst);
}

void Spritemap::update() {
    if (!_anim || complete) return;
    double advance;
    // Fixed steps add frameRate over the step rate: 30 at a fixed 60 gives 0.5, a new frame every
    // second update.
    if (Core::fixed && Core::assignedFrameRate > 0) advance = _anim->frameRate / Core::assignedFrameRate;
    else advance = _anim->frameRate * Core::elapsed;
    // A rate or frame rate of no finite size (NaN, an infinity, or a product past
    // the largest number) gives no position to move to: the step changes nothing.
    const double timer = _timer + advance * rate;
    if (!std::isfinite(timer)) return;
    _timer = timer;
    if (_timer < 1) return;
    // Each whole unit of timer is one frame; the remainder carries over to the next update.
    for (int steps = 0; _timer >= 1; ++steps) {
        // Frames due past what any real speed gives in one step (or a callback
        // that keeps adding time) are passed in whole laps at once.
        if (_timer >= FRAMES_STEPPED || steps >= FRAMES_STEPPED) {
            skipFrames();
            break;
        }
        _timer -= 1;
        ++_index;
        // Passing the last entry: a looping animation restarts at 0 with a callback per lap; a
        // non-looping one holds its last entry, marks itself complete and stops.
        if (_index >= _anim->frameCount) {
            if (_anim->loop) {
                _index = 0;
                runCallback();
            } else {
                _index = _anim->frameCount - 1;
                complete = true;
                runCallback();
                break;
            }
        }
        // A callback that calls set_frame, setFrame or play with an unknown name clears _anim, so
        // stepping stops here.
        if (!_anim) break;
    }
    // The frame is looked up once after all steps, so only the final position is drawn.
    if (_anim) _frame = frameAt(*_anim, _index);
    updateBuffer();
}

std::shared_ptr<Animation> Spritemap::play(const std::string& name, bool reset) {
    // Replaying the running animation without reset keeps its place and timer.
    if (!reset && _anim && _anim->name == name) return _anim;
    auto it = _anims.find(name);
    if (it != _anims.end()) {
        _anim = it->second;
        _timer = 0;
        _index = 0;
        _frame = frameAt(*_anim, 0);
        complete = false;
    } else {
        // Unknown names, the default empty one included, stop animating.
        _anim.reset();
        _index = 0;
        _frame = 0;
        complete = true;
    }
    updateBuffer();
    return _anim;
}

std::shared_ptr<Animation> Spritemap::add(const std::string& name, std::vector<int> frames, double frameRate,
                                          bool loop) {
    if (_anims.count(name)) throw std::invalid_argument("Cannot have multiple animations with the same name");
    // 0 stands for the engine's assigned step rate; any other value, negative included, is kept.
    if (frameRate == 0) frameRate = Core::assignedFrameRate;
    // With 6 frames, -1 becomes 5 and 7 becomes 1.
    for (int& f : frames) f = wrap(f, _frameCount);
    auto anim = std::make_shared<Animation>(name, std::move(frames), frameRate, loop);
    _anims[name] = anim;
    anim->set_parent(this);
    return anim;
}

// Writing a frame stops any animation, even when the frame is unchanged; returns the frame shown.
int Spritemap::set_frame(int value) {
    _anim.reset();
    value = wrap(value, _frameCount);
    if (value == _frame) return _frame;
    _frame = value;
    updateBuffer();
    return _frame;
}

// C++ % keeps the sign of a negative operand, so only non-negative inputs wrap; with 3 columns,
// column 4 row 1 gives 1 * 3 + 1 = 4.
int Spritemap::getFrame(int column, int row) const { return (row % _rows) * _columns + (column % _columns); }

void Spritemap::setFrame(int column, int row) {
    _anim.reset();
    const int frame = getFrame(column, row);
    if (frame == _frame) return;
    _frame = frame;
    updateBuffer();
}

// Without a playing animation nothing changes and 0 is returned.
int Spritemap::set_index(int value) {
    if (!_anim) return 0;
    // An animation of no frames (its count written by name) keeps index 0.
    value = _anim->frameCount == 0 ? 0 : static_cast<int>(std::fmod(value, _anim->frameCount));
    if (value == _index) return _index;
    _index = value;
    _frame = frameAt(*_anim, value);
    updateBuffer();
    return _index;
}

// Example: 10 frames, index 7, 25 frames due: toEnd 3, rest 22, laps 1 + floor(22 / 10) = 3,
// landing 2; the callback runs 3 times and the index ends at 2.
void Spritemap::skipFrames() {
    const double due = std::floor(_timer);
    _timer -= due;
    const Animation& anim = *_anim;
    const int count = anim.frameCount;
    // Frames until the index first reaches the end of the animation.
    const double toEnd = std::max(1.0, static_cast<double>(count) - _index);
    if (due < toEnd) {
        _index += static_cast<int>(due);
        return;
    }
    if (!anim.loop) {
        _index = count - 1;
        complete = true;
        runCallback();
        return;
    }
    // Laps completed, and where the last one leaves the index.
    const double rest = due - toEnd;
    // With no frames, each due frame counts as one lap and the index lands on 0.
    const double laps = count > 0 ? 1 + std::floor(rest / count) : due;
    const int landing = count > 0 ? static_cast<int>(std::fmod(rest, count)) : 0;
    _index = 0;
    const std::shared_ptr<Animation> playing = _anim;
    // Callbacks are capped at CALLBACKS_SKIPPED however many laps passed.
    for (double lap = 0; lap < std::min(laps, static_cast<double>(CALLBACKS_SKIPPED)); ++lap) {
        runCallback();
        // The callback took over: it changed what plays or where.
        if (_anim != playing || complete || _index != 0) return;
    }
    // Reached only when every callback left the same animation running at index 0.
    _index = landing;
}

void Spritemap::runCallback() {
    // A copy runs, so the callback may replace itself.
    if (auto callback = callbackFunc) callback();
}

int Spritemap::frameAt(const Animation& anim, int index) const {
    const auto& frames = anim.frames;
    // Guards indexes and frames written by name past the list or sheet.
    if (index < 0 || index >= static_cast<int>(frames.size())) return 0;
    const int frame = frames[static_cast<std::size_t>(index)];
    return frame >= 0 && frame < _frameCount ? frame : 0;
}

void Spritemap::setAnimFrame(const std::string& name, int index) {
    auto it = _anims.find(name);
    if (it == _anims.end() || it->second->frames.empty())
        throw std::invalid_argument("No animation frames named: " + name);
    const auto& frames = it->second->frames;
    const int n = static_cast<int>(frames.size());
    // The index wraps both ways: with 4 frames, -1 gives ((-1 % 4) + 4) % 4 = 3. Going through
    // set_frame stops the animation.
    set_frame(frames[static_cast<std::size_t>(((index % n) + n) % n)]);
}

// Goes through set_frame, which wraps the pick into the sheet and stops the animation.
void Spritemap::randFrame() { set_frame(Core::rand(_frameCount)); }

// The sheet (the image's source picture), its layout (its size, columns, rows and
// frame count), the frame rectangle (the image's source rectangle, one object) and
// the tile atlas are read only: the frame setters and the renders index the sheet by
// them. "_frame" shows the frame
// written, reduced into the sheet as "frame" does, without stopping the animation
// (whose next frame replaces it); "frame" writes through its setter, which stops it.
// The timer takes any finite number. The animations by name, the animation playing
// and the position in it are plain stores: a frame outside the sheet shows frame 0.
const PropertyTable& Spritemap::propertyTable() const {
    static const PropertyTable table(Image::propertyTable(), {
        field("complete", &Spritemap::complete),
        valueField("callbackFunc", &Spritemap::callbackFunc),
        field("rate", &Spritemap::rate),
        readOnly("frameCount", &Spritemap::get_frameCount),
        readOnly("columns", &Spritemap::get_columns),
        readOnly("rows", &Spritemap::get_rows),
        valueReadOnly("currentAnim", &Spritemap::get_currentAnim),
        valueReadOnlyField("_source", &Spritemap::_source),
        valueReadOnly("_sourceRect", &Spritemap::get_clipRect),
        valueReadOnly("_rect", &Spritemap::get_clipRect),
        readOnlyField("_width", &Spritemap::_width),
        readOnlyField("_height", &Spritemap::_height),
        readOnlyField("_columns", &Spritemap::_columns),
        readOnlyField("_rows", &Spritemap::_rows),
        readOnlyField("_frameCount", &Spritemap::_frameCount),
        valueField("_anims", &Spritemap::_anims),
        valueField("_anim", &Spritemap::_anim),
        field("_index", &Spritemap::_index),
        computed<Spritemap>(
            "_frame", [](const Spritemap& s) { return s._frame; },
            [](Spritemap& s, int v) {
                // Unlike frame, writing _frame keeps the animation running.
                s._frame = wrap(v, s._frameCount);
                s.updateBuffer();
            }),
        computed<Spritemap>(
            "_timer", [](const Spritemap& s) { return s._timer; },
            [](Spritemap& s, double v) {
                // Rejects NaN and infinities, as update does before storing a timer.
                if (!std::isfinite(v)) property_detail::invalidValue("_timer");
                s._timer = v;
            }),
        valueReadOnlyField("_atlas", &Spritemap::_atlas),
        property("frame", &Spritemap::get_frame, &Spritemap::set_frame),
        property("index", &Spritemap::get_index, &Spritemap::set_index),
    });
    return table;
}

} // namespace engine::graphics
