#pragma once
// The engine's in-game debug console: an overlay of platform display objects
// on the stage above the game. Running, it shows a statistics bar, the entity
// count and the newest log line; paused (toggle key, 192 by default), it halts
// the engine, dims the view and offers the output panel (the whole log,
// scrollable) or the debug panel (pointer and camera read-outs, entity
// outlines, selection, dragging, camera panning and the layer panel).
//
// Made only through Core::get_console(), once; nothing shows until enable().
// The engine calls update() once per step, after the scene update and before
// the input snapshot, also while the engine is paused.
//
// Ownership: the console owns every display object it made (the root sprite
// stays the console's while off the stage). The entity lists only observe
// entities owned by their scene: an entity destroyed meanwhile drops out of
// them. Main thread only.
//
// Images: "gfx/debug/console_*.png" through the asset front, or by path when
// the manifest does not list them. A missing image is traced and leaves the
// console disabled (enable() then changes nothing but the toggle key).

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/Rectangle.hpp"
#include "platform/TextFormat.hpp"
#include "platform/Trace.hpp"

namespace platform {
class Bitmap;
class Graphics;
class Sprite;
class Stage;
class TextField;
} // namespace platform

namespace engine {

class Entity;

namespace debug {

class LayerList;

// Whether enable() routes the program's traces into the console's log.
enum class TraceCapture { No, Yes };

class Console : public Object {
    EF_CLASS(Console, "engine.debug.Console")
public:
    Console();
    virtual ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Key code that pauses and resumes the console; 0 until enable().
    int toggleKey = 0;
    // Whether entity masks are drawn in the entity overlay; write it through set_debugDraw.
    bool debugDraw = true;

    // Builds the overlay, puts it on the stage and starts in running mode.
    // Traces are captured unless given TraceCapture::No. A second call only
    // changes the toggle key.
    virtual void enable(std::optional<TraceCapture> traceCapture = std::nullopt, int key = 192);
    virtual void show();
    virtual void hide();

    virtual bool get_visible() const;
    virtual bool set_visible(bool value);
    virtual bool get_paused() const { return _paused; }
    // Refused (false, nothing changed) before enable().
    virtual bool set_paused(bool value);
    virtual bool get_debug() const { return _debug; }
    // Refused (false, nothing changed) before enable().
    virtual bool set_debug(bool value);
    // The window's size in pixels.
    virtual int get_width() const;
    virtual int get_height() const;

    // The per-step work; nothing before enable() or while hidden.
    virtual void update();
    // Advances the halted engine by one update and one render.
    virtual void stepFrame();
    virtual void updateButtons();
    // Rebuilds the backdrop at the window's size; the event is not read.
    virtual void onResize(platform::Event* event = nullptr);
    // Sets the one shared text format and returns it; an unknown alignment
    // leaves the alignment as it was.
    virtual const platform::TextFormat& format(int size = 16, std::uint32_t color = 0xFFFFFF,
                                               const std::string& align = "left");

    // ---- Log ------------------------------------------------------------------------
    // Joins the texts with single blanks; every line of the result becomes a log line.
    virtual void log(const std::vector<std::string>& data);
    // The captured trace: one log line "className(lineNumber): value", echoed to standard output.
    virtual void traceLog(std::string_view value, std::string_view className, int lineNumber);
    // Redraws the output panel: the strip while running, the full panel while paused.
    virtual void updateLog();
    virtual void startScrolling();
    virtual void updateScrolling();

    // ---- Read-outs ----------------------------------------------------------------------
    virtual void updateFPSRead();
    virtual void updateEntityCount();
    virtual void updateDebugRead();
    // Appends the names to the watch list (only the first when at most one is given).
    virtual void watch(const std::vector<std::string>& properties);

    // ---- Entities, selection, panning ---------------------------------------------------
    // With fetch: refetches every entity of the current scene and the counts
    // per layer; always rebuilds the on-screen list.
    virtual void updateEntityLists(bool fetch = true);
    virtual void renderEntities();
    virtual bool set_debugDraw(bool value);
    virtual void startSelection();
    virtual void updateSelection();
    // Selects the on-screen entities whose 6 by 6 mark meets `rect` (stage
    // pixels; normalised in place). Control held toggles instead.
    virtual void selectEntities(platform::Rectangle& rect);
    virtual void selectAll();
    virtual void startDragging();
    virtual void updateDragging();
    // Moves the selection by whole scene pixels and redraws the game view.
    virtual void moveSelected(int dx, int dy);
    virtual void updateKeyMoving();
    virtual void startPanning();
    virtual void updatePanning();
    // Moves the camera by whole pixels and redraws the game view.
    virtual void panCamera(int dx, int dy);
    virtual void setCamera(int x, int y);
    virtual void updateKeyPanning();

    // ---- Read access for tools and tests ------------------------------------------------
    const std::vector<std::string>& logLines() const { return LOG; }
    const std::vector<std::string>& watchList() const { return WATCH_LIST; }
    // Lines the paused output panel shows.
    int visibleLogLines() const { return _logLines; }
    double logScroll() const { return _logScroll; }
    void set_logScroll(double value) { _logScroll = value; }
    bool enabled() const { return _enabled; }
    // The live entities of each list, in order.
    std::vector<Entity*> entityList() const { return live(ENTITY_LIST); }
    std::vector<Entity*> screenList() const { return live(SCREEN_LIST); }
    std::vector<Entity*> selectList() const { return live(SELECT_LIST); }
    const std::map<int, int>& layerCounts() const { return LAYER_LIST; }
    platform::Sprite& sprite() const { return *_sprite; }
    LayerList& layerList() const { return *_layerList; }
    platform::TextField& fpsReadText() const { return *_fpsReadText; }
    platform::TextField& memReadText() const { return *_memReadText; }
    platform::TextField& entReadText() const { return *_entReadText; }
    platform::TextField& logReadText() const { return *_logReadText1; }
    platform::TextField& debReadText() const { return *_debReadText1; }
    platform::Sprite& entScreen() const { return *_entScreen; }
    platform::Sprite& butRead() const { return *_butRead; }
    platform::Bitmap& back() const { return *_back; }
    platform::Bitmap& butDebug() const { return *_butDebug; }
    platform::Bitmap& butPlay() const { return *_butPlay; }
    platform::Bitmap& butStep() const { return *_butStep; }

    const PropertyTable& propertyTable() const override;

protected:
    // Makes the display objects and collections; adds nothing to the stage.
    virtual void init();

private:
    using EntityRefs = std::vector<std::weak_ptr<Entity>>;
    static std::vector<Entity*> live(const EntityRefs& list);
    static bool holds(const EntityRefs& list, const Entity* e);
    static FieldValue entitiesValue(const EntityRefs& list);

    // The stage the overlay goes on: Core::stage, else the process's stage.
    static platform::Stage& stage();
    bool wide() const { return get_width() >= 420; }
    bool enginePaused() const;
    void setEnginePaused(bool value);
    void renderGame();
    // Appends one line and refreshes the log view when it shows.
    void appendLine(std::string line);
    void refreshLog();
    void layout();
    void drawTitleTab(platform::Graphics& g, double w) const;
    void setReadoutsSelectable(bool value, bool withDebugTitle);
    bool loadImages();
    void debugInput();

    bool _enabled = false;
    bool _visible = false;
    bool _paused = false;
    bool _debug = false;
    bool _scrolling = false;
    bool _selecting = false;
    bool _dragging = false;
    bool _panning = false;
    std::shared_ptr<platform::Sprite> _sprite;
    platform::TextFormat _format;
    std::shared_ptr<platform::Bitmap> _back;
    std::shared_ptr<platform::Sprite> _fpsRead;
    std::shared_ptr<platform::TextField> _fpsReadText;
    std::shared_ptr<platform::Sprite> _fpsInfo;
    std::shared_ptr<platform::TextField> _fpsInfoText0;
    std::shared_ptr<platform::TextField> _fpsInfoText1;
    std::shared_ptr<platform::TextField> _memReadText;
    std::shared_ptr<LayerList> _layerList;
    std::shared_ptr<platform::Sprite> _logRead;
    std::shared_ptr<platform::TextField> _logReadText0;
    std::shared_ptr<platform::TextField> _logReadText1;
    int _logHeight = 0;
    platform::Rectangle _logBar;
    platform::Rectangle _logBarGlobal;
    double _logScroll = 0;
    std::shared_ptr<platform::Sprite> _entRead;
    std::shared_ptr<platform::TextField> _entReadText;
    std::shared_ptr<platform::Sprite> _debRead;
    std::shared_ptr<platform::TextField> _debReadText0;
    std::shared_ptr<platform::TextField> _debReadText1;
    std::shared_ptr<platform::Sprite> _butRead;
    std::shared_ptr<platform::Bitmap> _butDebug;
    std::shared_ptr<platform::Bitmap> _butOutput;
    std::shared_ptr<platform::Bitmap> _butPlay;
    std::shared_ptr<platform::Bitmap> _butPause;
    std::shared_ptr<platform::Bitmap> _butStep;
    std::shared_ptr<platform::Bitmap> _bmpLogo;
    std::shared_ptr<platform::Sprite> _entScreen;
    std::shared_ptr<platform::Sprite> _entSelect;
    platform::Rectangle _entRect;
    int _logLines = 33;
    std::vector<std::string> LOG;
    std::map<int, int> LAYER_LIST;
    EntityRefs ENTITY_LIST;
    EntityRefs SCREEN_LIST;
    EntityRefs SELECT_LIST;
    std::vector<std::string> WATCH_LIST;

    // The stage listened to for "resize", while it lives.
    platform::Stage* _listenedStage = nullptr;
    std::shared_ptr<const bool> _listenedAlive;
    platform::ListenerId _resizeListener = 0;
    // The sink replaced by trace capture; put back when the console goes.
    std::optional<platform::TraceSink> _previousSink;
};

} // namespace debug

using debug::Console;
using debug::TraceCapture;

} // namespace engine
