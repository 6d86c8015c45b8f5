#pragma once
// The title menu: the full-screen background (the menu entity itself, layer 200), the
// title picture, the Play button and the music and sound icons. One object lives for
// the run; the main game class shows it with Load(scene) and hides it with
// UnLoad(scene). It never switches scenes or starts a level: it dispatches "Start"
// (Play), "VolumeToggle" and "SoundToggle" (presses on the icons) on itself and its
// owner acts on them, calling UpdateVolume / UpdateSound with the new switch states.
//
// Built but never added to a scene (so never seen and never pressed): the credit line
// naming the game-jam event, the sponsor's name and the two sponsor link buttons.
//
// Load and UnLoad only queue additions and removals; the scene applies them at its
// next update.

#include "game/foundation/CustomEntity.hpp"
#include "game/foundation/TypingText.hpp"
#include "game/menus/GenericButton.hpp"
#include "game/menus/LikeUsButton.hpp"
#include "game/menus/LogoSprite.hpp"
#include "game/menus/MoreGamesLink.hpp"
#include "game/menus/SoundButton.hpp"
#include "game/menus/VolumeButton.hpp"

#include <memory>
#include <string>

namespace engine {
class Scene;
}

namespace game {

class MainMenu : public CustomEntity {
    EF_CLASS(MainMenu, "game.menus.MainMenu")
public:
    static constexpr const char* START = "Start";
    static constexpr const char* VOLUME_TOGGLE = "VolumeToggle";
    static constexpr const char* SOUND_TOGGLE = "SoundToggle";

    MainMenu();

    // True from Load to UnLoad: the main game class lets Enter and the pad start play
    // only while it is true.
    bool OnScreen = false;
    std::shared_ptr<GenericButton> Start;
    std::shared_ptr<CustomEntity> Torvenfest;
    std::shared_ptr<LogoSprite> Logo;
    std::shared_ptr<TypingText> LogoText;
    std::shared_ptr<CustomEntity> Title;
    std::shared_ptr<MoreGamesLink> MoreGames;
    std::shared_ptr<LikeUsButton> Like;
    std::shared_ptr<VolumeButton> VolBut;
    std::shared_ptr<SoundButton> SoundBut;

    // The credit line's text.
    static std::string creditText();

    // Both dispatch "Start"; only onStart is attached (the Play button's "Click").
    virtual void onContinue(platform::Event& event);
    virtual void onStart(platform::Event& event);
    // OnScreen false, the Play button cleared, the six entities queued for removal.
    virtual void UnLoad(engine::Scene& scene);
    // OnScreen true, the menu entity, Play, the logo area, the icons and the title
    // queued for addition.
    virtual void Load(engine::Scene& scene);
    // Opens the game-jam event's page.
    virtual void onSpeedRunClick(platform::Event& event);
    virtual void onSoundDown(platform::Event& event);
    virtual void onVolDown(platform::Event& event);
    virtual void UpdateSound(bool on);
    virtual void UpdateVolume(bool on);

    const engine::PropertyTable& propertyTable() const override;

private:
    void send(const char* type);
};

} // namespace game
