#pragma once
// The foundation demo: a ball moving under acceleration, friction and gravity with
// interpolated drawing; a typing text with its key glyph and glow; the looping "Haze"
// sound (H) and the music (M) switched on and off; pad actions traced as they arrive;
// and a run counter kept in the saved record, so it grows from one start to the next.

#include <memory>

#include "engine/Engine.hpp"
#include "engine/graphics/Text.hpp"
#include "game/foundation/EntityWrapper.hpp"
#include "game/foundation/MusicPlayer.hpp"
#include "game/foundation/SoundPlayer.hpp"
#include "game/foundation/TypingText.hpp"

namespace founddemo {

class FoundDemo : public engine::Engine {
public:
    FoundDemo();
    ~FoundDemo() override;
    void init() override;
    void preRender() override;

    // The run number read from the saved record (1 on the first run).
    int runs() const { return _runs; }

private:
    void onKey(int keyCode);
    void showSwitches();

    std::shared_ptr<game::EntityWrapper> _ball;
    std::shared_ptr<game::TypingText> _typing;
    std::shared_ptr<engine::graphics::Text> _status;
    bool _haze = false;
    bool _music = true;
    int _runs = 0;
    platform::ListenerId _keys = 0;
};

} // namespace founddemo
