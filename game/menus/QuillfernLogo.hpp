#pragma once
// The sponsor's intro: a full-window display sprite (not an entity) of colour 0x01172F
// that hosts the sponsor's clip at (40, 80), counts the clip's frames, sends "Start" on
// the second and "Done" on the 200th, and opens the sponsor's more-games page when
// clicked after play().
//
// The game puts the intro on the stage and takes it off again in the same call at the
// end of start-up, without play(): it is never drawn and never clicked there.
// play() asks for no content: the clip arrives only through swfComplete.

#include "engine/Object.hpp"
#include "game/menus/IntroClip.hpp"
#include "platform/Event.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/Sprite.hpp"

#include <memory>

namespace game {

class QuillfernLogo : public platform::Sprite, public engine::Object {
    EF_CLASS(QuillfernLogo, "game.menus.QuillfernLogo")
    static constexpr const char* START = "Start";
    static constexpr const char* DONE = "Done";
    static constexpr int StartFrame = 2;
    static constexpr int DoneFrame = 200;

    QuillfernLogo();
    ~QuillfernLogo() override;

    // Frames counted since play().
    int Frames = 0;
    // Never set.
    std::shared_ptr<IntroClip> kid;
    // The clip once it arrived; null before and after it finished.
    std::shared_ptr<IntroClip> libMC;
    // From play() until the 200th counted frame.
    bool isPlay = false;

    // One frame of the clip.
    virtual void onFrameEnter(platform::Event& event);
    // Stops the clip and every clip nested in it, depth first in child order.
    virtual void stopMovieClip(IntroClip& clip);
    // Opens the more-games page; a failure is ignored.
    virtual void onBackgroundClick(platform::Event& event);
    // The clip arrived (the loader's "complete"): it is listened to and shown.
    virtual void swfComplete(std::shared_ptr<IntroClip> clip);
    // Starts counting and listens for clicks on the intro.
    virtual void play();

    const engine::PropertyTable& propertyTable() const override;

private:
    platform::ListenerId _clickListener = 0;
    platform::ListenerId _clipFrameListener = 0;
    platform::ListenerId _clipClickListener = 0;
};

} // namespace game
