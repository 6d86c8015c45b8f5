#pragma once
// The pause overlay a level shows while paused: the screen dimmed, a panel, the command
// buttons Resume, Restart, Music, Sound and Menu, the controller icon and the grid of
// forty level buttons, driven by mouse, keyboard or pad.
//
// One object lives for the run (Constants::Pause). The level adds the menu entity
// itself to its scene and calls Load(scene), which queues the buttons; UnLoad(scene)
// queues their removal (not the menu entity's). The menu never switches scenes or
// levels: it dispatches on itself "Resume", "Restart", "MusicToggle", "SoundToggle",
// "Menu", "JoyStick" (open the controller screen) and "Level" (a
// LevelSelectButtonEvent), and the level acts on them.
//
// Navigation grid EntityMap (row, then column; null or past a row's end = empty):
//   rows 0-3: Resume / Restart / Music / Sound, then level buttons 10r+1 .. 10r+10
//   row 4:    Menu, the controller icon
// Left/Right walk it in reading order, Up/Down column by column, all wrapping, and skip
// empty cells and locked level buttons.
//
// The level calls processKeyChange(-1) once per step and OnKeyDown for each new key.
// Both do nothing while the controller configuration screen (Constants::JoystickMenu)
// is open, so no key or pad input meant for that screen also moves or confirms here.
// The mouse is held off the same way: the menu's entities stay in the scene beneath the
// screen, but while it is open they send nothing, and a press on one of them is undone.
//
// Works without the Constants instances: no save record means only level 1 is open, no
// controller means keyboard only, no Constants::PauseBed means the panel picture is
// read from its asset path.

#include "engine/graphics/Image.hpp"
#include "game/foundation/CustomEntity.hpp"
#include "game/foundation/LevelCount.hpp"
#include "game/menus/GenericButton.hpp"
#include "game/menus/LevelSelectButton.hpp"
#include "platform/KeyboardEvent.hpp"
#include "platform/Point.hpp"

#include <memory>
#include <vector>

namespace engine {
class Scene;
}

namespace game {

class PauseMenu : public CustomEntity {
    EF_CLASS(PauseMenu, "game.menus.PauseMenu")
public:
    static constexpr const char* RESUME = "Resume";
    static constexpr const char* RESTART = "Restart";
    static constexpr const char* MUSIC_TOGGLE = "MusicToggle";
    static constexpr const char* SOUND_TOGGLE = "SoundToggle";
    static constexpr const char* MENU = "Menu";
    static constexpr const char* JOYSTICK = "JoyStick";
    static constexpr const char* PanelPath = "assets/UI/pause.png";
    // The level grid: rows of LevelGridColumns buttons, in EntityMap's columns 1 onwards
    // beside the command buttons.
    static constexpr int LevelGridColumns = 10;
    static constexpr int LevelGridRows = LevelCount / LevelGridColumns;
    static_assert(LevelGridRows * LevelGridColumns == LevelCount, "the level grid has no partial row");

    PauseMenu();

    // The selected entity; null until the first navigation input of the run.
    std::shared_ptr<CustomEntity> CurrentEnt;
    std::shared_ptr<engine::graphics::Image> Bed;
    std::shared_ptr<GenericButton> Resume;
    std::shared_ptr<GenericButton> Restart;
    std::shared_ptr<GenericButton> Menu;
    // Last switch states passed in; stored, not shown.
    bool MusicOn = true;
    std::shared_ptr<GenericButton> Music;
    std::shared_ptr<CustomEntity> JoyButton;
    std::vector<std::vector<std::shared_ptr<CustomEntity>>> EntityMap;
    // Highest column index of the grid.
    int MaxArrayX = LevelGridColumns;
    // Index of the last grid row (navigation uses EntityMap's row count).
    int MaxArrayY = 4;
    // Stick values of the previous poll after the dead zone.
    double StickDownPrev = 0;
    double StickXPrev = 0;
    bool SoundOn = true;
    std::shared_ptr<GenericButton> Sound;
    // Level buttons 1 to LevelCount in number order.
    std::vector<std::shared_ptr<LevelSelectButton>> LevelButtons;
    // Grid cell of the selection: x column, y row (whole numbers).
    platform::Point CurrentPos;

    virtual void GoUp();
    virtual void GoDown();
    virtual void GoRight();
    virtual void GoLeft();
    // One polling and input step: pad stick and confirm, then the key (-1 for none).
    virtual void processKeyChange(int key);
    // Forgets the "newly pressed" marks of the playing pad's held buttons.
    virtual void updateCurrentPlayer();
    virtual void OnKeyDown(platform::KeyboardEvent& event);
    virtual void onMenu(platform::Event& event);
    virtual void onRestart(platform::Event& event);
    virtual void onSoundToggle(platform::Event& event);
    virtual void onMusicToggle(platform::Event& event);
    virtual void UpdateSound(bool on);
    virtual void UpdateMusic(bool on);
    virtual void onResume(platform::Event& event);
    // Resume and Restart back to "Normal".
    virtual void Clear();
    virtual void UnLoad(engine::Scene& scene);
    // Queues the buttons and the level grid, locking the levels beyond
    // SaveData::MaxLevel + 1.
    virtual void Load(engine::Scene& scene);
    // Hit test of the command column by the pointer position; attached to nothing.
    virtual void onMouseDown(platform::Event& event);
    virtual void onLevelSelect(platform::Event& event);
    virtual void onJoyButtonMenu(platform::Event& event);

    // Whether the controller configuration screen is open over the menu.
    static bool configScreenOpen();

    const engine::PropertyTable& propertyTable() const override;

private:
    static void ignorePressesUnderTheConfigScreen(GenericButton& button);
    // Whether the cell holds an entity that navigation may land on.
    bool selectable(int column, int row) const;
    std::shared_ptr<CustomEntity> cell(int column, int row) const;
    // Steps one cell at a time by the step function until a selectable cell.
    template <class Step> void walk(Step step);
    void send(const char* type);
    // Resume, Restart, Music, Sound, Menu and the controller icon, in the order they are shown.
    std::vector<CustomEntity*> commandEntities() const;
};

} // namespace game
