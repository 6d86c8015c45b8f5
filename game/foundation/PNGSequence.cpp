/*
 * Builds one image per file path and shows at most one at a time as the graphic list's only child.
 * addAnim stores named frame lists, play selects one and resets the counters, and update grows
 * _timer by frame rate × rate × step time, stepping _index once per whole unit. It then maps
 * _index to an image number in _frame through the animation's list. show clears the children
 * before adding, so updateImage, SetFrame and play each replace what is displayed. callbackFunc
 * runs at each lap and at a non-looping end.
 */
#include "game/foundation/PNGSequence.hpp"

#include "engine/Core.hpp"
#include "engine/PropertyTable.hpp"
#include "platform/Assets.hpp"

#include <stdexcept>

namespace game {

PNGSequence::PNGSequence(const std::vector<std::string>& images, const std::string&, double scale) {
    std::vector<int> all;
    for (std::size_t i = 0; i < images.size(); ++i) {
        all.push_back(static_cast<int>(i));
        auto bitmap = platform::Assets::getBitmapData(images[i], true);
        std::shared_ptr<engine::graphics::Image> image;
        // A path that does not load leaves a null entry, so image numbers still match the path
        // list.
        if (bitmap) {
            auto clip = std::make_shared<platform::Rectangle>(0, 0, bitmap->width(), bitmap->height());
            // By its path, so every sequence of one picture shares the engine's cached
            // bitmap and, in the batched render mode, one pooled texture atlas.
            image = std::make_shared<engine::graphics::Image>(images[i], clip, images[i] + std::to_string(i));
            image->set_scale(scale);
        }
        Sequence.push_back(std::move(image));
    }
    // Must be set before addAnim below, which reduces frame numbers modulo this count.
    _frameCount = static_cast<int>(images.size());
    // Every image in order, 5 frames per second, looping.
    addAnim("All", all, 5, true);
}

void PNGSequence::show(int index) {
    removeAll();
    // Children are removed first, so an index outside the list or a null image leaves nothing
    // shown.
    if (index < 0 || index >= static_cast<int>(Sequence.size()) || !Sequence[index]) return;
    add(Sequence[index]);
}

void PNGSequence::updateImage() {
    if (_frame >= 0 && _frame < static_cast<int>(Sequence.size()) && Sequence[_frame])
        Sequence[_frame]->set_flipped(flipped);
    show(_frame);
}

void PNGSequence::SetFrame(int index) {
    complete = true;
    show(index);
}

std::shared_ptr<engine::graphics::Animation> PNGSequence::addAnim(const std::string& name, std::vector<int> frames,
                                                                  double frameRate, bool loop) {
    if (_anims.contains(name)) throw std::invalid_argument("Cannot have multiple animations with the same name");
    // With no images the frames are kept as given.
    if (_frameCount > 0) {
        for (int& f : frames) {
            f %= _frameCount;
            // With 4 images, 6 becomes 2 and -1 becomes 3, since % keeps the sign of the left
            // side.
            if (f < 0) f += _frameCount;
        }
    }
    auto anim = std::make_shared<engine::graphics::Animation>(name, std::move(frames), frameRate, loop);
    _anims[name] = anim;
    return anim;
}

void PNGSequence::setframeRate(const std::string& name, double frameRate) {
    auto it = _anims.find(name);
    if (it == _anims.end()) return;
    // A new object replaces the old one, so an _anim already playing keeps its old rate until play
    // is called with reset or another name.
    it->second = std::make_shared<engine::graphics::Animation>(name, it->second->frames, frameRate, it->second->loop);
}

void PNGSequence::setLoop(const std::string& name, bool loop) {
    auto it = _anims.find(name);
    if (it == _anims.end()) return;
    it->second = std::make_shared<engine::graphics::Animation>(name, it->second->frames, it->second->frameRate, loop);
}

void PNGSequence::Reset() {
    _index = 0;
    // _anim and _timer are kept.
    complete = false;
    _frame = 0;
}

std::shared_ptr<engine::graphics::Animation> PNGSequence::play(const std::string& name, bool reset) {
    // Same name without reset: the current animation goes on untouched.
    if (!reset && _anim && _anim->name == name) return _anim;
    auto it = _anims.find(name);
    if (it != _anims.end()) {
        _anim = it->second;
        _timer = 0;
        _index = 0;
        // An empty frame list shows image 0; the next update marks it complete.
        _frame = _anim->frames.empty() ? 0 : _anim->frames[0];
        complete = false;
    } else {
        _anim = nullptr;
        _index = 0;
        _frame = 0;
        complete = true;
    }
    updateImage();
    return _anim;
}

void PNGSequence::runCallback() {
    // A copy runs, so the callback may replace itself.
    if (auto callback = callbackFunc) callback();
}

void PNGSequence::update() {
    updateImage();
    // The image is refreshed first, so a change of flipped shows even when nothing animates.
    if (!_anim || complete) return;
    if (_anim->frames.empty()) {
        complete = true;
        return;
    }
    double perStep = 0;
    if (engine::Core::fixed) {
        if (engine::Core::frameRate <= 0) return;
        perStep = 1 / engine::Core::frameRate;
    } else {
        perStep = engine::Core::elapsed;
    }
    // With frameRate 5, rate 1 and 0.5 s elapsed, 2.5 is added: two frames advance and 0.5 carries
    // over.
    _timer += _anim->frameRate * rate * perStep;
    if (_timer < 1) return;
    // The local copy keeps stepping the animation that was running and keeps it alive.
    auto anim = _anim; // a callback may start another animation
    const int count = static_cast<int>(anim->frames.size());
    while (_timer >= 1) {
        ++_index;
        _timer -= 1;
        if (_index >= count) {
            if (anim->loop) {
                _index = 0;
                runCallback();
            } else {
                // A non-looping animation stops on its last frame; any timer left over stays.
                _index = count - 1;
                complete = true;
                runCallback();
                break;
            }
        }
    }
    // A callback may have rewritten the frames by name.
    const bool inList = _index >= 0 && _index < static_cast<int>(anim->frames.size());
    _frame = inList ? anim->frames[static_cast<std::size_t>(_index)] : 0;
    updateImage();
}

// The image count and the timer are read only: addAnim reduces frames by the count,
// and update steps one frame for each whole frame the timer holds. The rest are plain
// stores; an image or frame outside the list shows nothing.
const engine::PropertyTable& PNGSequence::propertyTable() const {
    static const engine::PropertyTable table(engine::graphics::Graphiclist::propertyTable(), {
        // A list of images (null for a frame whose file was missing).
        engine::valueField("Sequence", &PNGSequence::Sequence),
        engine::field("complete", &PNGSequence::complete),
        engine::valueField("callbackFunc", &PNGSequence::callbackFunc),
        engine::valueField("_anims", &PNGSequence::_anims),
        engine::valueField("_anim", &PNGSequence::_anim),
        engine::readOnlyField("_frameCount", &PNGSequence::_frameCount),
        engine::field("_index", &PNGSequence::_index),
        engine::field("_frame", &PNGSequence::_frame),
        engine::readOnlyField("_timer", &PNGSequence::_timer),
        engine::field("flipped", &PNGSequence::flipped),
        engine::field("rate", &PNGSequence::rate),
        engine::readOnly("index", &PNGSequence::GetIndex),
    });
    return table;
}

} // namespace game
