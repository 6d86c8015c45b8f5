#pragma once
// A graphic made of separate image files, one per frame: shows one of them at a time
// (a graphic list of at most one child) and can play named animations over them in the
// manner of a sprite map. Not active when made: the scene never steps it, so a frame
// chosen with SetFrame stays until the owner changes it.
//
// A frame whose file is missing is reported by the asset front and shows nothing.

#include "engine/graphics/Animation.hpp"
#include "engine/graphics/Graphiclist.hpp"
#include "engine/graphics/Image.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace game {

class PNGSequence : public engine::graphics::Graphiclist {
    EF_CLASS(PNGSequence, "game.foundation.PNGSequence")
public:
    // images: asset paths, one per frame; name: a label the callers give (not kept).
    PNGSequence(const std::vector<std::string>& images, const std::string& name, double scale = 1);

    std::vector<std::shared_ptr<engine::graphics::Image>> Sequence;
    // The animation has stopped (or none plays).
    bool complete = true;
    // Called at each lap of a looping animation and at the end of another one.
    std::function<void()> callbackFunc;
    std::map<std::string, std::shared_ptr<engine::graphics::Animation>> _anims;
    std::shared_ptr<engine::graphics::Animation> _anim;
    int _frameCount = 0;
    int _index = 0;
    int _frame = 0;
    double _timer = 0;
    bool flipped = false;
    double rate = 1;

    // Starts the named animation (an unknown name stops animating and shows image 0);
    // without reset the one already playing goes on. Returns the animation playing.
    virtual std::shared_ptr<engine::graphics::Animation> play(const std::string& name = "All", bool reset = false);
    // Shows Sequence[_frame].
    virtual void updateImage();
    // Shows one image now (none for an index outside the list) and stops animating.
    virtual void SetFrame(int index);
    // Frames are taken modulo the image count. Throws std::invalid_argument("Cannot have
    // multiple animations with the same name") for a name already added.
    virtual std::shared_ptr<engine::graphics::Animation> addAnim(const std::string& name, std::vector<int> frames,
                                                                 double frameRate = 0, bool loop = true);
    virtual void setframeRate(const std::string& name, double frameRate);
    virtual void setLoop(const std::string& name, bool loop);
    virtual int GetIndex() const { return _index; }
    // Back to the first frame of the animation; the image shown is not refreshed.
    virtual void Reset();

    // One step of the animation. Frame rates are per second of game time; while the
    // engine has measured no frame rate yet, the step does not advance.
    void update() override;

    const engine::PropertyTable& propertyTable() const override;

private:
    void show(int index);
    void runCallback();
};

} // namespace game
