/*
 * Shows the intro: a dark backdrop drawn over the whole stage, onto which swfComplete adds the
 * loaded clip, while play starts a frame count driven by the clip's enter-frame events. The count
 * dispatches START at StartFrame and DONE at DoneFrame, after which the whole clip tree is stopped
 * and detached. A click on the backdrop or on the clip opens one web page. The destructor unhooks
 * the clip's listeners, which call back into this object.
 */
#include "game/menus/QuillfernLogo.hpp"

#include "engine/PropertyTable.hpp"
#include "game/foundation/Constants.hpp"
#include "game/menus/WebLink.hpp"
#include "platform/MouseEvent.hpp"

namespace game {

QuillfernLogo::QuillfernLogo() {
    graphics().beginFill(0x01172F, 1);
    graphics().drawRect(0, 0, Constants::stageWidth, Constants::stageHeight);
    graphics().endFill();
    buttonMode = true;
}

QuillfernLogo::~QuillfernLogo() {
    // The clip's listeners capture this object, so they are removed when it is destroyed.
    if (libMC) {
        libMC->removeEventListener(_clipFrameListener);
        libMC->removeEventListener(_clipClickListener);
    }
}

void QuillfernLogo::play() {
    isPlay = true;
    Frames = 0;
    // The backdrop's click listener is added at most once, however often play runs; an id of zero
    // means it has not been added yet.
    if (_clickListener == 0)
        _clickListener = addEventListener(platform::MouseEvent::CLICK, [this](platform::Event& e) { onBackgroundClick(e); });
}

void QuillfernLogo::swfComplete(std::shared_ptr<IntroClip> clip) {
    if (!clip) return;
    libMC = std::move(clip);
    // The clip drives the frame count, so nothing is counted until a clip has been handed over and
    // play has run.
    _clipFrameListener =
        libMC->addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event& e) { onFrameEnter(e); });
    _clipClickListener =
        libMC->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event& e) { onBackgroundClick(e); });
    libMC->x = 40;
    libMC->y = 80;
    addChild(std::static_pointer_cast<platform::DisplayObject>(libMC));
}

void QuillfernLogo::onFrameEnter(platform::Event&) {
    if (!isPlay) return;
    Frames += 1;
    // Frames restarts at 0 on play, so START fires on the StartFrame-th clip frame after play.
    if (Frames == StartFrame) dispatchEvent(platform::Event(START));
    if (Frames == DoneFrame) {
        isPlay = false;
        dispatchEvent(platform::Event(DONE));
        // A "Done" listener may have dropped the clip already.
        if (auto clip = libMC) {
            // stopMovieClip goes down through the nested clips so that their animations stop too.
            // Only the frame listener is dropped here; the click listener stays until destruction.
            stopMovieClip(*clip);
            removeChild(clip.get());
            clip->removeEventListener(_clipFrameListener);
            _clipFrameListener = 0;
        }
    }
}

void QuillfernLogo::stopMovieClip(IntroClip& clip) {
    clip.stop();
    for (int i = 0; i < clip.numChildren(); ++i)
        if (auto* child = dynamic_cast<IntroClip*>(clip.getChildAt(i))) stopMovieClip(*child);
}

// A click on the clip also bubbles up to the intro's own listener: it opens one page.
void QuillfernLogo::onBackgroundClick(platform::Event& event) {
    event.stopPropagation();
    WebLink::open(WebLink::Page::SponsorGames);
}

// Read only: the clips (platform display objects, borrowed by name) and isPlay, which
// play sets as it starts its listeners.
const engine::PropertyTable& QuillfernLogo::propertyTable() const {
    // Frames is the only writable entry, so the count can be moved from outside; the other entries
    // are read only.
    static const engine::PropertyTable table(engine::Object::propertyTable(), {
        engine::field("Frames", &QuillfernLogo::Frames),
        engine::valueReadOnlyField("kid", &QuillfernLogo::kid),
        engine::valueReadOnlyField("libMC", &QuillfernLogo::libMC),
        engine::readOnlyField("isPlay", &QuillfernLogo::isPlay),
    });
    return table;
}

} // namespace game
