#pragma once
// The game's one top-level object: the engine (800 by 600, 30 fixed steps per
// second), the title menu, the level sequence, the keys, switches and saved
// progress that live outside play.
//
// Life cycle. Epochflip::main() makes it through Engine::create: the
// constructor only sets plain defaults (and puts the engine on the stage);
// init(), run once the whole object exists, builds everything that lives for
// the run (menu scene, players, saved record, menus, the Constants instances),
// restores the saved controller layout and the level to resume, and shows the
// title menu with the music playing. Everything that calls overridable
// operations happens there, so a subclass's versions run.
//
// Title first. The game's launcher sets `titleFirst` before making the object:
// init() then builds only what the title menu needs, showTitleNow() draws it
// at once, and finishLoading(), called once the title is on screen, builds the
// rest (sound effects, music, victory and pause screens, focus overlay, default
// map and tile sheet) and starts the music. Everything that needs those parts
// calls finishLoading() first, so input that arrives before it is safe.
//
// Ownership. The object owns the menu scene Area, the menus and the current
// level object (CurrentLevelVar, replaced by a fresh object at each level
// start and kept across restarts). The Constants instances it makes are shared
// for the run. Listeners on the stage, the menu, the controller model and the
// level are removed again by the destructor.
//
// Level events. The level dispatches "NextLevel", "LevelRestart", "Menu",
// "Level", "VolumeToggle" and "SoundToggle" on itself; the four endings come
// from inside the level's update, which runs from preRender(), so their
// handlers run within the step.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "game/foundation/LevelCount.hpp"
#include "game/foundation/HeldKeys.hpp"
#include "platform/EventDispatcher.hpp"

namespace engine {
class Scene;
}

namespace platform {
class KeyboardEvent;
}

namespace game {

class BaseLevel;
class LostFocus;
class MainMenu;
class Notice;
class QuillfernLogo;
class Victory;
class Zentrova;

class Epochflip : public engine::Engine {
    EF_CLASS(Epochflip, "app.Epochflip")
public:
    // Makes the level object for an index 0..39; null when there is none.
    using LevelFactory = std::function<std::shared_ptr<BaseLevel>(int index)>;

    static constexpr int KeyEnter = 13;
    static constexpr int KeyPadStart = 14;  // a key event standing for a controller button
    static constexpr int KeyB = 66;
    static constexpr int KeyM = 77;
    static constexpr int KeyN = 78;

    // Makes the one game object (on the platform's root display container) and
    // starts it. The caller owns it for the run.
    static std::unique_ptr<Epochflip> main();

    // Read by init(): when set, the parts the title menu does not show wait for
    // finishLoading(). Off by default (init() builds everything).
    static inline bool titleFirst = false;

    // Plain defaults only; the engine joins the stage. Use main() or
    // Engine::create<Epochflip>(), which run init().
    Epochflip();
    ~Epochflip() override;

    // ==== State ====================================================================

    std::shared_ptr<Zentrova> zentrovaVar;
    // 0-based index of the level to play, 0..39.
    int CurrentLevel = 0;
    // The level being played or last played; null before the first start.
    std::shared_ptr<BaseLevel> CurrentLevelVar;
    // Music and sound-effect switches; not saved, on at every run.
    bool Volume = true;
    bool Sound = true;
    std::shared_ptr<MainMenu> Menu;
    std::shared_ptr<Victory> VictoryScreen;
    // Keys held down, by key code (grows on demand).
    HeldKeys mKeyDown;
    // The scene of the menus; current while the title menu shows.
    std::shared_ptr<engine::Scene> Area;
    // Filled only by initLevels (nothing in the game calls it).
    std::vector<std::shared_ptr<BaseLevel>> Levels;
    // The file address loadRequest names; never loaded.
    std::string request;
    std::shared_ptr<LostFocus> FocusImage;
    // Whether the window has the focus, as OnFocus and OnFocusOut last said (nothing
    // calls them: the engine's own focus hooks leave play running).
    bool InFocus = true;
    std::shared_ptr<QuillfernLogo> SponserSprite;
    // How InitNewLevel makes a level; createLevel (Level1..Level40) by default.
    LevelFactory levelFactory;

    int get_MaxLevel() const { return LevelCount; }

    const engine::PropertyTable& propertyTable() const override;
    // Whether key `code` is held (false for codes never seen).
    bool isKeyDown(int code) const;

    // ==== Engine hooks ===============================================================

    // Second phase of construction: everything that lives for the run.
    void init() override;
    // Per step, after the input snapshot: the current level's update, then a try of a
    // save left pending when one is due (SaveData::stepPendingSave) and the notices.
    void preRender() override;
    // Stretches the 800 by 600 picture over the window, each direction on its own;
    // the logical size stays 800 by 600 at every window size.
    void resize() override;

    // ==== Construction steps (Epochflip.cpp) ==========================================

    // The level data, tile sheet and instances every level shares; the saved controller
    // layout; then complete().
    virtual void loadConstants();
    // The level to resume (a saved index outside 0..39 resumes the first); then Done().
    virtual void complete();
    virtual void onComplete(platform::Event& event);
    // The title menu in Area, with the music playing.
    virtual void Done();
    virtual void onLogoDone(platform::Event& event);
    // Names the file address in `request`; nothing loads it.
    virtual void loadRequest();

    // ==== Level sequence (EpochflipLevels.cpp) ========================================

    // Makes the level object for CurrentLevel (an index outside 0..39 becomes 0).
    // A level that cannot be made (its map unreadable) is traced and leaves
    // CurrentLevelVar as it was.
    virtual void InitNewLevel();
    // Starts the level at CurrentLevel on a fresh level object.
    virtual void loadCurrentLevel();
    // The six level events on CurrentLevelVar, each added once.
    virtual void addEventListeners();
    virtual void removeEventListeners();
    virtual void onNextLevel(platform::Event& event);
    virtual void onLevelRestart(platform::Event& event);
    virtual void onMenu(platform::Event& event);
    virtual void onLevelSelect(platform::Event& event);
    virtual void onStart(platform::Event& event);
    virtual void onContinue(platform::Event& event);
    virtual void addVictory();
    virtual void onTryAgain(platform::Event& event);
    // One object of every level class in Levels (nothing in the game calls it).
    virtual void initLevels();

    // ==== Keys, pointer, focus and switches (EpochflipInput.cpp) =======================

    virtual void OnKeyDown(platform::KeyboardEvent& event);
    virtual void OnKeyUp(platform::KeyboardEvent& event);
    virtual void OnMouseDown(platform::Event& event);
    virtual void OnMouseUp(platform::Event& event);
    virtual void OnMouseHover(platform::Event& event);
    // Controller actions while the title menu listens: "Start" or "ButtonDown"
    // pressed starts play.
    virtual void onJoyStick(platform::Event& event);
    virtual void addMenuListeners();
    virtual void removeMenuListeners();
    virtual void SoundToggle();
    virtual void VolumeToggle();
    virtual void onSoundToggle(platform::Event& event);
    virtual void onVolumeToggle(platform::Event& event);
    // Not connected in the game: freeze the current scene under the overlay, and back.
    virtual void OnFocusOut(platform::Event& event);
    virtual void OnFocus(platform::Event& event);

    // Starts play when the title menu is on screen (Enter, the pad, "Start").
    void startFromMenu();

    // ==== Start-up order (Epochflip.cpp) ==============================================

    // Builds what init() left out under titleFirst and starts the music when the
    // title menu asked for it meanwhile. Runs once; later calls do nothing.
    void finishLoading();
    // Makes the title menu's scene current and renders it now rather than at the
    // first step, so the very first frame shows it.
    void showTitleNow();
    bool loadingFinished() const { return _loadingFinished; }
    // The notice about saved progress; null until the first one was shown.
    const std::shared_ptr<Notice>& saveNotice() const { return _saveNotice; }
    // The notice of a level that could not be made; null when none was shown since.
    const std::shared_ptr<Notice>& levelNotice() const { return _notice; }
    // Pixels between a level's notice and the notice about saved progress below it.
    static constexpr int NoticeGap = 6;
    // As the run ends (the window closed, a quit signal, an error): progress whose save is
    // still pending gets one more try, with the short wait for the lock; traced.
    void saveBeforeExit() noexcept;

private:
    struct Registration {
        platform::EventDispatcher* source;
        platform::ListenerId id;
    };
    // Shows the title menu in Area and makes Area the current scene (next step).
    void showMenu();
    // Writes MaxLevel and LastLevel after a won level; a failure is traced.
    void saveProgress();
    // Shows `text` to the player over the title menu in place of the notice before;
    // empty: only takes that one away.
    void showNotice(const std::string& text);
    void unlisten(std::vector<Registration>& registrations);
    // Tells the player once per run when the saved progress could not be read whole, and
    // when a save is refused; when one is left pending, and once it is stored; keeps a
    // showing notice in the current scene.
    void updateSaveNotice();
    // Takes that notice out of the scene it was last added to (at once when that scene
    // no longer shows).
    void takeSaveNoticeOut();
    // A level's notice shown while one about saved progress shows over the title sits
    // NoticeGap pixels above it, and back at the foot of the screen once that one is gone.
    void stackNotices();

    std::vector<Registration> _stageKeys;
    std::vector<Registration> _menuListeners;
    std::vector<Registration> _levelListeners;
    std::vector<Registration> _ownListeners;
    bool _menuListening = false;
    bool _loadingFinished = false;
    // Done() ran before the music existed: finishLoading() starts it.
    bool _musicRequested = false;
    std::shared_ptr<Notice> _saveNotice;
    // The scene the notice was last added to.
    std::weak_ptr<engine::Scene> _saveNoticeScene;
    bool _readNoticeShown = false;
    // What the last save came to as last told (SaveData::saveNotice), and whether a save
    // refused for the whole run was told.
    std::string _saveState;
    bool _saveFailedShown = false;
    // Why the last level could not be made ("assets/Level3.tmx: Missing layer ..."),
    // and the notice that tells the player.
    std::string _levelError;
    std::shared_ptr<Notice> _notice;
};

} // namespace game
