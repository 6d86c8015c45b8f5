/*
 * Implements an on-stage debug overlay. enable() loads the button images, stacks the display
 * objects on the stage, lays them out once, follows stage resizes and can route trace output into
 * the log. Each step, update() re-anchors the read-outs and checks the toggle key. In the paused
 * mode with the debug panel open, it keeps the entity lists from the current scene up to date, and
 * while the engine itself is halted it turns pointer and key input into selecting, dragging,
 * moving and camera panning; the output panel scrolls the log instead. The entity lists hold weak
 * references: SCREEN_LIST is the on-camera subset of ENTITY_LIST and SELECT_LIST the chosen part.
 * Each change to entities or the camera renders the game, then refetches the lists and redraws the
 * markers.
 */
#include "engine/debug/Console.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <unistd.h>

#include "engine/Engine.hpp"
#include "engine/PropertyTable.hpp"
#include "engine/graphics/TextByName.hpp"
#include "engine/Entity.hpp"
#include "engine/Core.hpp"
#include "engine/Scene.hpp"
#include "engine/Screen.hpp"
#include "engine/debug/ConsoleAssets.hpp"
#include "engine/debug/LayerList.hpp"
#include "engine/utils/Input.hpp"
#include "platform/Bitmap.hpp"
#include "platform/Sprite.hpp"
#include "platform/Stage.hpp"
#include "platform/TextField.hpp"

namespace engine::debug {

namespace {

// Key codes for Input checks; the four arrow codes also form the "_ARROWS" group that the
// constructor defines.
constexpr int kShift = 16;
constexpr int kControl = 17;
constexpr int kLetterA = 65;
constexpr int kRight = 39;
constexpr int kLeft = 37;
constexpr int kDown = 40;
constexpr int kUp = 38;
// The first log line, written by enable() after the trace sink is set.
constexpr const char* kBanner = "-- Epochflip Engine v1.0.5 --";

// Numbers as the log and the read-outs write them: whole values without a
// fraction, others in their shortest exact form.
std::string number(double v) {
    // A whole value such as 3.0 writes "3", while 2.5 goes to to_chars; the 1e15 bound keeps the
    // cast inside the range of long long.
    if (std::isfinite(v) && v == std::trunc(v) && std::abs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : std::string("NaN");
}

// Bytes resident in memory for this process; 0 when the system does not say.
double bytesInUse() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    // The second field of statm is the count of resident pages, which is multiplied by the page
    // size; a missing or unreadable file gives 0.
    if (!(statm >> pages >> resident)) return 0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

bool intersects(const platform::Rectangle& a, const platform::Rectangle& b) {
    // Strict comparisons: rectangles that only share an edge do not intersect.
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// Before a screen exists, the overlay draws at scale 1.
double fullScaleX() { return Core::screen ? Core::screen->fullScaleX : 1; }
double fullScaleY() { return Core::screen ? Core::screen->fullScaleY : 1; }

std::shared_ptr<platform::TextField> textField() { return std::make_shared<platform::TextField>(); }

} // namespace

// ---- Construction ----------------------------------------------------------------------------

Console::Console() {
    debugDraw = true;
    // init() only builds the objects; nothing reaches the stage until enable().
    init();
    // Lets debugInput test any arrow with one pressed("_ARROWS") or check("_ARROWS") call.
    Input::define("_ARROWS", {kRight, kLeft, kDown, kUp});
}

Console::~Console() {
    // Restores the sink that enable() replaced, only when it captured one.
    if (_previousSink) platform::setTraceSink(std::move(*_previousSink));
    // The shared liveness flag tells whether the stage still exists, so the listener is removed
    // only from a live stage.
    if (_listenedStage && _listenedAlive && *_listenedAlive) _listenedStage->removeEventListener(_resizeListener);
}

void Console::init() {
    _sprite = std::make_shared<platform::Sprite>();
    // This one TextFormat is rewritten by each format() call, so a returned reference reflects
    // only the latest call.
    _format = platform::TextFormat(ConsoleAssets::fontName(), 8, 0xFFFFFF);
    _back = std::make_shared<platform::Bitmap>();
    _fpsRead = std::make_shared<platform::Sprite>();
    _fpsReadText = textField();
    _fpsInfo = std::make_shared<platform::Sprite>();
    _fpsInfoText0 = textField();
    _fpsInfoText1 = textField();
    _memReadText = textField();
    _layerList = std::make_shared<LayerList>();
    _logRead = std::make_shared<platform::Sprite>();
    _logReadText0 = textField();
    _logReadText1 = textField();
    _logScroll = 0;
    // Replaced by layout(), which derives it from the window height.
    _logLines = 33;
    _entRead = std::make_shared<platform::Sprite>();
    _entReadText = textField();
    _debRead = std::make_shared<platform::Sprite>();
    _debReadText0 = textField();
    _debReadText1 = textField();
    _butRead = std::make_shared<platform::Sprite>();
    _entScreen = std::make_shared<platform::Sprite>();
    _entSelect = std::make_shared<platform::Sprite>();
    _entRect = platform::Rectangle(0, 0, 0, 0);
    LOG.clear();
    LAYER_LIST.clear();
    ENTITY_LIST.clear();
    SCREEN_LIST.clear();
    SELECT_LIST.clear();
    // Position fields that updateDebugRead reads without the camera offset.
    WATCH_LIST = {"x", "y"};
}

// Falls back to the platform's current stage before Core::stage is set.
platform::Stage& Console::stage() { return Core::stage ? *Core::stage : platform::Stage::current(); }

int Console::get_width() const { return Core::windowWidth; }
int Console::get_height() const { return Core::windowHeight; }

bool Console::enginePaused() const { return Core::engine && Core::engine->paused; }

void Console::setEnginePaused(bool value) {
    if (Core::engine) Core::engine->paused = value;
}

void Console::renderGame() {
    if (Core::engine) Core::engine->render();
}

const platform::TextFormat& Console::format(int size, std::uint32_t color, const std::string& align) {
    _format.size = size;
    _format.color = color;
    // Any other alignment text leaves the previous alignment in place.
    if (align == "left" || align == "right" || align == "center" || align == "justify") _format.align = align;
    return _format;
}

// ---- Enabling and layout --------------------------------------------------------------------

bool Console::loadImages() {
    struct Slot {
        std::shared_ptr<platform::Bitmap>* bitmap;
        const char* path;
    };
    const Slot slots[] = {{&_bmpLogo, "gfx/debug/console_logo.png"},     {&_butDebug, "gfx/debug/console_debug.png"},
                          {&_butOutput, "gfx/debug/console_output.png"}, {&_butPlay, "gfx/debug/console_play.png"},
                          {&_butPause, "gfx/debug/console_pause.png"},   {&_butStep, "gfx/debug/console_step.png"}};
    std::vector<std::shared_ptr<platform::BitmapData>> data;
    for (const Slot& slot : slots) {
        data.push_back(ConsoleAssets::image(slot.path));
        // All or nothing: if any image is missing, no slot is assigned. _butDebug then stays null,
        // and updateButtons takes that as "never enabled".
        if (!data.back()) return false;
    }
    for (std::size_t i = 0; i < data.size(); ++i) *slots[i].bitmap = std::make_shared<platform::Bitmap>(data[i]);
    return true;
}

void Console::enable(std::optional<TraceCapture> traceCapture, int key) {
    // Stored even when the console is already enabled or the images fail to load.
    toggleKey = key;
    if (_enabled) return;
    // Failure leaves the console disabled; a later enable() tries again.
    if (!loadImages()) return;
    _visible = _enabled = true;

    platform::Stage& s = stage();
    s.addChild(_sprite.get());
    // The timing box is added only for a wide layout; otherwise it is never on the stage.
    const bool isWide = wide();
    // The order of addChild is the drawing order: the backdrop first, at the back, and the buttons
    // last, on top.
    _sprite->addChild(_back.get());
    _sprite->addChild(_entScreen.get());
    _entScreen->addChild(_entSelect.get());
    _sprite->addChild(_entRead.get());
    _sprite->addChild(_fpsRead.get());
    _sprite->addChild(_layerList.get());
    if (isWide) _sprite->addChild(_fpsInfo.get());
    _sprite->addChild(_logRead.get());
    _sprite->addChild(_debRead.get());
    _sprite->addChild(_butRead.get());
    layout();

    updateButtons();
    platform::Graphics& bg = _butRead->graphics();
    bg.clear();
    bg.beginFill(0, 0.75);
    bg.drawRoundRect(-20, -20, 100, 40, 40, 40);
    bg.endFill();

    // Needs _enabled, set above; the overlay opens on the debug panel.
    set_debug(true);
    _listenedStage = &s;
    _listenedAlive = s.liveness();
    _resizeListener = s.addEventListener(platform::Event::RESIZE, [this](platform::Event& e) { onResize(&e); });
    // Builds the backdrop for the current size at once, without waiting for a resize event.
    onResize(nullptr);
    // Leaves the paused mode at once: the engine is unpaused, the backdrop, markers and buttons
    // are hidden, the one-line log shows and the entity lists are emptied.
    set_paused(false);

    // An empty optional compares unequal to TraceCapture::No, so no argument also captures the
    // trace output.
    if (traceCapture != TraceCapture::No) {
        // setTraceSink returns the sink it replaces; the destructor puts that sink back.
        _previousSink = platform::setTraceSink([this](std::string_view file, int line, std::string_view message) {
            traceLog(message, file, line);
        });
    }
    appendLine(kBanner);
}

// Places every box of the overlay; run once by enable().
void Console::layout() {
    const bool isWide = wide();
    const int w = get_width();
    const int h = get_height();
    // A 16-point header placed at (2, 3) on its panel.
    auto title = [this](platform::Sprite& panel, platform::TextField& field, const char* text) {
        field.setDefaultTextFormat(format(16, 0xFFFFFF));
        field.setWidth(80);
        field.setHeight(20);
        field.x = 2;
        field.y = 3;
        field.selectable = false;
        field.setText(text);
        panel.addChild(&field);
    };
    // The rounded rectangles have a corner size of 40; boxes that start at -20 push their top and
    // left corners outside the stage's origin.
    auto box = [](platform::Sprite& sprite, double alpha, double x, double y, double bw, double bh) {
        platform::Graphics& g = sprite.graphics();
        g.clear();
        g.beginFill(0, alpha);
        g.drawRoundRect(x, y, bw, bh, 40, 40);
        g.endFill();
    };

    _entReadText->setDefaultTextFormat(format(16, 0xFFFFFF, "right"));
    _entReadText->setWidth(100);
    _entReadText->setHeight(20);
    _entRead->addChild(_entReadText.get());
    // Right-aligned against the window; update() repeats this each step as the width changes.
    _entRead->x = w - _entReadText->width();
    box(*_entRead, 0.5, 0, -20, _entReadText->width() + 20, 40);

    _fpsReadText->setDefaultTextFormat(format(16));
    _fpsReadText->setWidth(70);
    _fpsReadText->setHeight(20);
    _fpsReadText->x = 2;
    _fpsReadText->y = 1;
    _fpsRead->addChild(_fpsReadText.get());
    _fpsRead->x = _fpsRead->y = 0;
    // The wide bar, 340 across, also covers the timing box.
    box(*_fpsRead, 0.75, -20, -20, isWide ? 340 : 180, 40);

    for (auto* field : {_fpsInfoText0.get(), _fpsInfoText1.get()}) {
        field->setDefaultTextFormat(format(8, 0xAAAAAA));
        field->setWidth(60);
        field->setHeight(20);
        _fpsInfo->addChild(field);
    }
    _fpsInfoText1->x = 60;
    _fpsInfo->x = 75;
    const double timingWidth = _fpsInfoText0->width() + _fpsInfoText1->width();

    _memReadText->setDefaultTextFormat(format(16));
    _memReadText->setWidth(110);
    _memReadText->setHeight(20);
    _memReadText->y = 1;
    // With the widths set above, a wide layout gives 75 + 60 + 60 + 5 = 200; a narrow layout,
    // without the timing box, gives 84.
    _memReadText->x = isWide ? _fpsInfo->x + timingWidth + 5 : _fpsInfo->x + 9;
    _memReadText->embedFonts = true;
    _fpsRead->addChild(_memReadText.get());

    title(*_logRead, *_logReadText0, "OUTPUT:");
    _logReadText1->setDefaultTextFormat(isWide ? format(16, 0xFFFFFF) : format(8, 0xFFFFFF));
    _logReadText1->setWidth(w);
    _logRead->addChild(_logReadText1.get());
    _logHeight = h - 60;
    // The scroll bar inside the log panel. _logBarGlobal is the same box in stage coordinates,
    // moved by the panel's paused y of 40, and is used for pointer hit tests.
    _logBar = platform::Rectangle(8, 24, 16, _logHeight - 8);
    _logBarGlobal = _logBar;
    _logBarGlobal.y += 40;
    // With h = 600: 540 / 16.5 gives 32 lines when wide, and 540 / 8.5 gives 63 when narrow.
    _logLines = static_cast<int>(_logHeight / (isWide ? 16.5 : 8.5));

    title(*_debRead, *_debReadText0, "DEBUG:");
    _debReadText1->setDefaultTextFormat(format(8, 0xFFFFFF));
    _debReadText1->setWidth(160);
    // A start size only; updateDebugRead fits it to the text each step.
    _debReadText1->setHeight(static_cast<int>(h * 0.25));
    _debReadText1->x = 2;
    _debReadText1->y = 24;
    _debRead->addChild(_debReadText1.get());
    // Anchors the debug panel to the bottom of the window.
    _debRead->y = h - (_debReadText1->y + _debReadText1->height());

    _butRead->addChild(_butDebug.get());
    _butRead->addChild(_butOutput.get());
    _butRead->addChild(_butPlay.get());
    _butRead->addChild(_butPause.get());
    _butRead->addChild(_butStep.get());
    // Play and pause share x 20, and debug and output share x 0, since only one of each pair is
    // visible at a time.
    _butPlay->x = _butPause->x = 20;
    _butStep->x = 40;
    _butRead->y = 0;
}

void Console::onResize(platform::Event*) {
    // The old backdrop bitmap is disposed before it is replaced, and the slot stays empty if the
    // window has no size.
    if (_back->bitmapData) _back->bitmapData->dispose();
    _back->bitmapData.reset();
    const int w = get_width();
    const int h = get_height();
    // No window yet: nothing to cover.
    if (w > 0 && h > 0) {
        auto back = Core::createBitmap(w, h, true, 0xFFFFFFFF);
        if (_bmpLogo && _bmpLogo->bitmapData) {
            const platform::BitmapData& logo = *_bmpLogo->bitmapData;
            platform::Matrix& m = Core::matrix;
            m.identity();
            // Centres the logo: an 800-pixel back and a 200-pixel logo give tx = 300; a logo wider
            // than the back is clamped to 0.
            m.tx = std::max((back->width() - logo.width()) * 0.5, 0.0);
            m.ty = std::max((back->height() - logo.height()) * 0.5, 0.0);
            // Both factors are at most 1, so the logo only shrinks when the created bitmap is
            // larger than the window.
            m.scale(std::min(static_cast<double>(w) / back->width(), 1.0),
                    std::min(static_cast<double>(h) / back->height(), 1.0));
            back->draw(logo, &m, nullptr, platform::BlendMode::MULTIPLY);
        }
        // The backdrop is inverted by drawing it onto itself, then its alpha is halved.
        back->draw(*back, nullptr, nullptr, platform::BlendMode::INVERT);
        back->colorTransform(back->rect(), platform::ColorTransform(1, 1, 1, 0.5));
        _back->bitmapData = back;
    }
    // Redraws the log panel for the new height.
    updateLog();
}

void Console::show() {
    if (_visible) return;
    stage().addChild(_sprite.get());
    _visible = true;
}

void Console::hide() {
    if (!_visible) return;
    // Removes the sprite from whichever parent holds it.
    if (_sprite->parent()) _sprite->parent()->removeChild(_sprite.get());
    _visible = false;
}

// Reads the sprite's visible flag, which is separate from _visible (whether the sprite is on the
// stage).
bool Console::get_visible() const { return _sprite->visible; }

bool Console::set_visible(bool value) {
    _sprite->visible = value;
    // Catches up with log lines added while hidden, since refreshLog skips drawing then.
    if (_enabled && value) updateLog();
    return _sprite->visible;
}

// ---- Modes and the step ------------------------------------------------------------------

bool Console::set_paused(bool value) {
    // Before enable(), nothing changes and false is returned.
    if (!_enabled) return false;
    _paused = value;
    // Pausing the console also halts the engine; the play button can later run the engine while
    // the console stays paused.
    setEnginePaused(value);
    _back->visible = _entScreen->visible = _butRead->visible = value;
    if (value) {
        // Reopens whichever panel was chosen last.
        if (_debug) set_debug(true);
        else updateLog();
    } else {
        _debRead->visible = false;
        _logRead->visible = true;
        updateLog();
        // The lists empty on leaving the paused mode; the next debug update fetches them again.
        ENTITY_LIST.clear();
        SCREEN_LIST.clear();
        SELECT_LIST.clear();
    }
    return _paused;
}

bool Console::set_debug(bool value) {
    if (!_enabled) return false;
    _debug = value;
    _debRead->visible = value;
    _logRead->visible = !value;
    // Opening the debug panel fetches the entity lists afresh.
    if (value) updateEntityLists(true);
    else updateLog();
    // Also hides the markers when the debug panel closes.
    renderEntities();
    return _debug;
}

void Console::update() {
    if (!_enabled || !_visible) return;
    _entRead->x = get_width() - _entReadText->width();
    _layerList->x = get_width() - _layerList->get_width() - 20;
    _layerList->y = (get_height() - _layerList->get_height()) * 0.5;
    // The layer list shows only while the engine is halted and the debug panel is open.
    _layerList->visible = enginePaused() && _debug;
    if (_butRead->visible) updateButtons();

    if (_paused) {
        if (_debug) {
            const int count = Core::get_scene() ? Core::get_scene()->get_count() : 0;
            // A full fetch happens only when the scene's count differs: 10 listed and one added
            // gives 11 ≠ 10. A same-step swap that keeps the count is missed until the next fetch.
            updateEntityLists(count != static_cast<int>(ENTITY_LIST.size()));
            // With the engine halted, the pointer edits the scene; with it running under the
            // paused console, the markers and read-outs follow the game.
            if (enginePaused()) {
                debugInput();
            } else {
                renderEntities();
                updateFPSRead();
                updateEntityCount();
            }
            updateDebugRead();
        } else if (_scrolling) {
            updateScrolling();
        } else if (Input::mousePressed) {
            startScrolling();
        }
    } else {
        updateFPSRead();
        updateEntityCount();
    }
    // Checked last, so this step's handling still follows the old mode.
    if (Input::pressed(toggleKey)) set_paused(!_paused);
}

// Advances and renders the engine once, whether or not it is paused, then refreshes the entity
// read-out, lists and markers.
void Console::stepFrame() {
    if (Core::engine) {
        Core::engine->update();
        Core::engine->render();
    }
    updateEntityCount();
    updateEntityLists(true);
    renderEntities();
}

void Console::updateButtons() {
    if (wide()) {
        const double a = _fpsInfo->x + _fpsInfoText0->width() + _fpsInfoText1->width();
        // Centres the button row between the end of the timing box and the entity read-out, 30 to
        // the left: a = 200 and _entRead->x = 700 give 420.
        _butRead->x = a + static_cast<int>((_entRead->x - a) * 0.5) - 30;
    } else {
        _butRead->x = 180;
    }
    if (!_butDebug) return;  // never enabled: no buttons
    _butDebug->visible = _paused && !_debug;
    _butOutput->visible = _paused && _debug;
    _butPlay->visible = enginePaused();
    _butPause->visible = !enginePaused();
    _butStep->visible = _paused;

    auto inside = [](const platform::Bitmap& b) {
        // Tests the pointer in each bitmap's own coordinates; as paired buttons share a spot, one
        // hit test serves both.
        return b.bitmapData && b.bitmapData->rect().contains(b.mouseX(), b.mouseY());
    };
    auto light = [](bool on, std::initializer_list<platform::Bitmap*> buttons) {
        for (platform::Bitmap* b : buttons) b->alpha = on ? 1 : 0.5;
    };
    const bool overDebug = inside(*_butDebug);
    light(overDebug, {_butDebug.get(), _butOutput.get()});
    if (overDebug && Input::mousePressed) set_debug(!_debug);
    const bool overPlay = inside(*_butPlay);
    light(overPlay, {_butPlay.get(), _butPause.get()});
    if (overPlay && Input::mousePressed) {
        // Toggles only the engine; the console's paused mode stays.
        setEnginePaused(!enginePaused());
        renderEntities();
    }
    const bool overStep = inside(*_butStep);
    light(overStep, {_butStep.get()});
    if (overStep && Input::mousePressed) stepFrame();
}

// ---- Log ------------------------------------------------------------------------------------

void Console::log(const std::vector<std::string>& data) {
    // Joins the parts with spaces, then splits at newlines: {"a", "b\nc"} logs "a b" and "c", and
    // a trailing newline adds an empty line.
    std::string text;
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (i > 0) text += ' ';
        text += data[i];
    }
    std::size_t start = 0;
    for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        LOG.push_back(text.substr(start, nl - start));
    LOG.push_back(text.substr(start));
    refreshLog();
}

void Console::traceLog(std::string_view value, std::string_view className, int lineNumber) {
    std::string line;
    // Written as className(lineNumber): value, for example "Main(12): hi".
    line.append(className).append("(").append(std::to_string(lineNumber)).append("): ").append(value);
    std::string out = line + "\n";
    // Also echoed to standard output and flushed at once.
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
    appendLine(std::move(line));
}

void Console::appendLine(std::string line) {
    LOG.push_back(std::move(line));
    refreshLog();
}

void Console::refreshLog() {
    // Draws only while enabled and visible; set_visible catches up later.
    if (_enabled && _sprite->visible) updateLog();
}

// A tab of width w: a rectangle w - 20 wide, then a curve up to w. With w = 80, the rectangle is
// 60 wide.
void Console::drawTitleTab(platform::Graphics& g, double w) const {
    g.drawRect(0, 0, w - 20, 20);
    g.moveTo(w, 20);
    g.lineTo(w - 20, 20);
    g.lineTo(w - 20, 0);
    g.curveTo(w, 0, w, 20);
}

void Console::setReadoutsSelectable(bool value, bool withDebugTitle) {
    for (auto* field : {_fpsReadText.get(), _fpsInfoText0.get(), _fpsInfoText1.get(), _memReadText.get(),
                        _entReadText.get(), _debReadText1.get()})
        field->selectable = value;
    if (withDebugTitle) _debReadText0->selectable = value;
}

void Console::updateLog() {
    _logHeight = get_height() - 60;
    _logBar.height = _logHeight - 8;
    const double tabWidth = _logReadText0->width();
    platform::Graphics& g = _logRead->graphics();
    g.clear();
    g.beginFill(0, 0.75);
    drawTitleTab(g, tabWidth);
    const int count = static_cast<int>(LOG.size());
    // Paused: the full panel with a scroll bar below the top bar. Running: one line at the bottom.
    if (_paused) {
        _logRead->y = 40;
        g.drawRect(0, 20, get_width(), _logHeight);
        g.beginFill(0x202020, 1);
        g.drawRoundRect(_logBar.x, _logBar.y, _logBar.width, _logBar.height, 16, 16);
        // The thumb shows only when there are more lines than fit. Bar height 532 and scroll 0.5
        // give y = 24 + 2 + 516 × 0.5 = 284.
        if (count > _logLines) {
            g.beginFill(0xFFFFFF, 1);
            g.drawRoundRect(_logBar.x + 2,
                            static_cast<int>(_logBar.y + 2 + (_logBar.height - 16) * _logScroll), 12, 12, 12, 12);
        }
        g.endFill();
        std::string text;
        if (count > 0) {
            const int first =
                count <= _logLines ? 0 : static_cast<int>(std::floor((count - _logLines) * _logScroll + 0.5));
            const int shown = std::min(_logLines, count);
            for (int i = first; i < first + shown && i < count; ++i) text += LOG[static_cast<std::size_t>(i)] + "\n";
        }
        _logReadText1->setText(text);
        _logReadText1->setHeight(_logHeight);
        _logReadText1->x = 32;
        _logReadText1->y = 24;
        // In the paused mode the read-outs become selectable, the debug title excepted.
        setReadoutsSelectable(true, false);
    } else {
        _logRead->y = get_height() - 40;
        _logReadText1->setHeight(20);
        g.drawRect(0, 20, get_width(), 20);
        g.endFill();
        // When running, only the newest line shows, and an empty log shows nothing.
        _logReadText1->setText(LOG.empty() ? std::string() : LOG.back());
        _logReadText1->x = 2;
        _logReadText1->y = 21;
        _logReadText1->selectable = false;
        setReadoutsSelectable(false, true);
    }
}

void Console::startScrolling() {
    // No scrolling when every line fits.
    if (static_cast<int>(LOG.size()) <= _logLines) return;
    _scrolling = _logBarGlobal.contains(Input::get_mouseStageX(), Input::get_mouseStageY());
}

void Console::updateScrolling() {
    // Scrolling lasts while the button is held; the step after release ends it.
    _scrolling = Input::mouseDown;
    // Maps the pointer across the bar to 0 to 1. A bar from 64 to 596 and y = 330 give 0.5.
    _logScroll = Core::scaleClamp(Input::get_mouseStageY(), _logBarGlobal.y, _logBarGlobal.bottom(), 0, 1);
    updateLog();
}

// ---- Read-outs ------------------------------------------------------------------------------

void Console::updateFPSRead() {
    _fpsReadText->setText("FPS: " + std::to_string(static_cast<int>(Core::frameRate)));
    _fpsInfoText0->setText("Update: " + number(Core::_updateTime) + "ms\nRender: " + number(Core::_renderTime) + "ms");
    _fpsInfoText1->setText("System: " + number(Core::_systemTime) + "ms\nGame: " + number(Core::_gameTime) + "ms");
    // Megabytes rounded to two places: 52,428,800 bytes give 50.
    const double mb = std::floor(bytesInUse() / 1024 / 1024 * 100 + 0.5) / 100;
    _memReadText->setText((wide() ? "Mem: " : "") + number(mb) + "MB");
}

void Console::updateEntityCount() {
    const int count = Core::get_scene() ? Core::get_scene()->get_count() : 0;
    _entReadText->setText(std::to_string(count) + " Entities");
}

void Console::updateDebugRead() {
    const bool isWide = wide();
    const std::shared_ptr<Scene>& scene = Core::get_scene();
    const double camX = scene ? scene->camera.x : Core::camera->x;
    const double camY = scene ? scene->camera.y : Core::camera->y;
    const int mouseX = Core::screen ? Core::screen->get_mouseX() : Input::get_mouseX();
    const int mouseY = Core::screen ? Core::screen->get_mouseY() : Input::get_mouseY();
    // The pointer in world coordinates (screen pixels plus the scene camera); the camera line
    // shows Core::camera.
    std::string text = "Mouse: " + std::to_string(static_cast<long long>(mouseX + camX)) + ", " +
                       std::to_string(static_cast<long long>(mouseY + camY)) + "\nCamera: " + number(Core::camera->x) +
                       ", " + number(Core::camera->y);
    // Entities that are gone are skipped, so the count shows only live selections.
    const std::vector<Entity*> selected = live(SELECT_LIST);
    if (selected.size() > 1) {
        text += "\n\nSelected: " + std::to_string(selected.size());
    } else if (selected.size() == 1) {
        const Entity& e = *selected.front();
        text += "\n\n- " + std::string(e.className()) + " -\n";
        for (const std::string& name : WATCH_LIST) {
            double value;
            // The stored position, without the camera offset the getters add.
            if (name == "x") value = e.get_x() - (e.followCamera ? Core::camera->x : 0);
            else if (name == "y") value = e.get_y() - (e.followCamera ? Core::camera->y : 0);
            else if (e.hasField(name)) value = e.getField(name);
            else continue;
            text += "\n" + name + ": " + number(value);
        }
    }
    _debReadText1->setText(text);
    _debReadText1->setTextFormat(isWide ? format(16) : format(8));
    // Fits the text plus 4, but never narrower than the title tab.
    _debReadText1->setWidth(std::max(_debReadText1->textWidth() + 4, _debReadText0->width()));
    _debReadText1->setHeight(_debReadText1->y + _debReadText1->textHeight() + 4);
    _debRead->y = static_cast<int>(get_height() - _debReadText1->height());

    platform::Graphics& g = _debRead->graphics();
    g.clear();
    g.beginFill(0, 0.75);
    drawTitleTab(g, _debReadText0->width());
    // The background runs from under the tab to the bottom of the window.
    g.drawRoundRect(-20, 20, _debReadText1->width() + 40, get_height() - _debRead->y, 40, 40);
    g.endFill();
}

void Console::watch(const std::vector<std::string>& properties) {
    // Both branches append, and duplicates are kept.
    if (properties.size() > 1) WATCH_LIST.insert(WATCH_LIST.end(), properties.begin(), properties.end());
    else if (!properties.empty()) WATCH_LIST.push_back(properties.front());
}

// ---- Entity lists and overlay ---------------------------------------------------------------

std::vector<Entity*> Console::live(const EntityRefs& list) {
    std::vector<Entity*> out;
    out.reserve(list.size());
    for (const auto& ref : list)
        if (auto e = ref.lock()) out.push_back(e.get());
    return out;
}

bool Console::holds(const EntityRefs& list, const Entity* e) {
    return std::any_of(list.begin(), list.end(), [e](const auto& ref) { return ref.lock().get() == e; });
}

void Console::updateEntityLists(bool fetch) {
    const std::shared_ptr<Scene>& scene = Core::get_scene();
    if (fetch) {
        ENTITY_LIST.clear();
        std::vector<Entity*> all;
        if (scene) scene->getAll(all);
        for (Entity* e : all) ENTITY_LIST.push_back(e->weak_from_this());
        // Counts go to zero but keys stay, so an emptied layer shows 0.
        for (auto& [layer, count] : LAYER_LIST) count = 0;
    }
    SCREEN_LIST.clear();
    for (const auto& ref : ENTITY_LIST) {
        const std::shared_ptr<Entity> e = ref.lock();
        if (!e) continue;
        // On camera, and on a visible layer when a scene exists.
        if (e->get_onCamera() && (!scene || scene->layerVisible(e->get_layer()))) SCREEN_LIST.push_back(e);
        if (fetch) ++LAYER_LIST[e->get_layer()];
    }
    // The layer panel is refreshed only on a full fetch.
    if (fetch) _layerList->set(LAYER_LIST);
}

void Console::renderEntities() {
    // Markers are cleared and hidden whenever the debug panel is closed.
    _entScreen->visible = _debug;
    if (!_debug) return;
    platform::Graphics& g = _entScreen->graphics();
    g.clear();
    const double sx = fullScaleX();
    const double sy = fullScaleY();
    const double cx = Core::camera->x;
    const double cy = Core::camera->y;
    for (Entity* e : live(SCREEN_LIST)) {
        const auto& graphic = e->get_graphic();
        // A graphic's scroll factor scales the camera offset: scrollX 0.5 with the camera at 100
        // shifts by 50.
        const double gx = graphic ? graphic->scrollX : 1;
        const double gy = graphic ? graphic->scrollY : 1;
        const double ex = e->get_x();
        const double ey = e->get_y();
        const bool selected = holds(SELECT_LIST, e);
        const std::uint32_t boxColor = selected ? 0xFFFFFF : 0xFF0000;
        const std::uint32_t markColor = selected ? 0xFFFFFF : 0x00FF00;
        if (e->width != 0 && e->height != 0) {
            g.lineStyle(1, boxColor);
            // x = 150, originX = 10, camera 100, scroll 1 and scale 2 give a left edge of (150 -
            // 10 - 100) × 2 = 80.
            g.drawRect((ex - e->originX - cx * gx) * sx, (ey - e->originY - cy * gy) * sy, e->width * sx,
                       e->height * sy);
            if (debugDraw && e->get_mask()) {
                g.lineStyle(1, 0x0000FF);
                e->get_mask()->debugDraw(g, sx, sy);
            }
        }
        g.lineStyle(1, markColor);
        // Every listed entity gets a radius-3 circle at its position, even with no size.
        g.drawCircle((ex - cx * gx) * sx, (ey - cy * gy) * sy, 3);
    }
}

bool Console::set_debugDraw(bool value) {
    debugDraw = value;
    updateEntityLists(false);
    renderEntities();
    return value;
}

// ---- Pointer and keys in the halted debug panel ---------------------------------------------

void Console::debugInput() {
    if (Input::mousePressed) {
        const int mx = Input::get_mouseStageX();
        const int my = Input::get_mouseStageY();
        // Presses on the top bar (y ≤ 20), or inside the debug panel's text area at the lower
        // left, are ignored.
        if (my > 20 && (mx > _debReadText1->width() || my < _debRead->y)) {
            // Shift with a selection drags it, and shift without one pans; a plain press starts a
            // rubber-band selection.
            if (Input::check(kShift)) {
                if (!live(SELECT_LIST).empty()) startDragging();
                else startPanning();
            } else {
                startSelection();
            }
        }
    } else {
        // Gestures advance only on steps without a fresh press.
        if (_selecting) updateSelection();
        if (_dragging) updateDragging();
        if (_panning) updatePanning();
    }
    if (Input::pressed(kLetterA)) selectAll();
    if (Input::check(kShift)) {
        if (!live(SELECT_LIST).empty()) {
            // With shift held, each arrow press moves the selection by one pixel; with no
            // selection, held arrows pan one pixel per step.
            if (Input::pressed("_ARROWS")) updateKeyMoving();
        } else if (Input::check("_ARROWS")) {
            updateKeyPanning();
        }
    }
}

void Console::startSelection() {
    _selecting = true;
    // A zero-size rectangle anchored at the press, in stage pixels.
    _entRect.setTo(Input::get_mouseStageX(), Input::get_mouseStageY(), 0, 0);
}

void Console::updateSelection() {
    _entRect.width = Input::get_mouseStageX() - _entRect.x;
    _entRect.height = Input::get_mouseStageY() - _entRect.y;
    platform::Graphics& g = _entSelect->graphics();
    g.clear();
    // On release, the rectangle is applied and the outline stays cleared.
    if (Input::mouseReleased) {
        selectEntities(_entRect);
        renderEntities();
        _selecting = false;
        return;
    }
    g.lineStyle(1, 0xFFFFFF);
    g.drawRect(_entRect.x, _entRect.y, _entRect.width, _entRect.height);
}

void Console::selectEntities(platform::Rectangle& rect) {
    // Normalises a leftward drag: x = 100 and width = -40 become x = 60 and width = 40. A width of
    // zero becomes 1, so a plain click can still hit.
    if (rect.width < 0) {
        rect.x += rect.width;
        rect.width = -rect.width;
    } else if (rect.width == 0) {
        rect.width = 1;
    }
    if (rect.height < 0) {
        rect.y += rect.height;
        rect.height = -rect.height;
    } else if (rect.height == 0) {
        rect.height = 1;
    }
    // Reuses Core::rect as a 6 × 6 probe centred on each entity's screen point.
    platform::Rectangle& probe = Core::rect;
    probe.width = probe.height = 6;
    // Without control, the selection is replaced; with it, hits toggle into the existing
    // selection.
    if (!Input::check(kControl)) SELECT_LIST.clear();
    const double sx = fullScaleX();
    const double sy = fullScaleY();
    for (const auto& ref : SCREEN_LIST) {
        const std::shared_ptr<Entity> e = ref.lock();
        if (!e) continue;
        probe.x = (e->get_x() - Core::camera->x) * sx - 3;
        probe.y = (e->get_y() - Core::camera->y) * sy - 3;
        if (!intersects(rect, probe)) continue;
        auto it = std::find_if(SELECT_LIST.begin(), SELECT_LIST.end(), [&e](const auto& s) { return s.lock() == e; });
        // Toggles: an entity already selected is removed instead.
        if (it == SELECT_LIST.end()) SELECT_LIST.push_back(e);
        else SELECT_LIST.erase(it);
    }
}

void Console::selectAll() {
    const std::size_t n = live(SELECT_LIST).size();
    SELECT_LIST.clear();
    // A toggle on live counts: 3 of 5 selected selects all 5, while 5 of 5 clears the selection.
    if (n != live(SCREEN_LIST).size()) SELECT_LIST = SCREEN_LIST;
    renderEntities();
}

void Console::startDragging() {
    _dragging = true;
    // Game-pixel pointer coordinates, so drag offsets are in game pixels.
    _entRect.x = Input::get_mouseX();
    _entRect.y = Input::get_mouseY();
}

void Console::updateDragging() {
    // The pointer's movement since the last step, truncated to whole pixels.
    moveSelected(static_cast<int>(Input::get_mouseX() - _entRect.x), static_cast<int>(Input::get_mouseY() - _entRect.y));
    _entRect.x = Input::get_mouseX();
    _entRect.y = Input::get_mouseY();
    // The release step's movement is still applied before the drag ends.
    if (Input::mouseReleased) _dragging = false;
}

void Console::moveSelected(int dx, int dy) {
    for (Entity* e : live(SELECT_LIST)) {
        e->set_x(e->get_x() + dx);
        e->set_y(e->get_y() + dy);
    }
    renderGame();
    renderEntities();
    // Refetched after the render, since moves can change what is on camera.
    updateEntityLists(true);
}

void Console::updateKeyMoving() {
    // pressed(): one pixel per key press.
    const int dx = (Input::pressed(kRight) ? 1 : 0) - (Input::pressed(kLeft) ? 1 : 0);
    const int dy = (Input::pressed(kDown) ? 1 : 0) - (Input::pressed(kUp) ? 1 : 0);
    if (dx != 0 || dy != 0) moveSelected(dx, dy);
}

void Console::startPanning() {
    _panning = true;
    _entRect.x = Input::get_mouseX();
    _entRect.y = Input::get_mouseY();
}

void Console::updatePanning() {
    if (Input::mouseReleased) _panning = false;
    // The camera moves against the pointer: a 5-pixel drag to the right moves the camera 5 to the
    // left.
    panCamera(static_cast<int>(_entRect.x - Input::get_mouseX()), static_cast<int>(_entRect.y - Input::get_mouseY()));
    _entRect.x = Input::get_mouseX();
    _entRect.y = Input::get_mouseY();
}

void Console::panCamera(int dx, int dy) {
    Core::camera->x += dx;
    Core::camera->y += dy;
    renderGame();
    updateEntityLists(true);
    renderEntities();
}

void Console::setCamera(int x, int y) {
    Core::camera->x = x;
    Core::camera->y = y;
    renderGame();
    updateEntityLists(true);
    renderEntities();
}

void Console::updateKeyPanning() {
    // check(): one pixel each step while held.
    const int dx = (Input::check(kRight) ? 1 : 0) - (Input::check(kLeft) ? 1 : 0);
    const int dy = (Input::check(kDown) ? 1 : 0) - (Input::check(kUp) ? 1 : 0);
    if (dx != 0 || dy != 0) panCamera(dx, dy);
}


FieldValue Console::entitiesValue(const EntityRefs& list) { return property_detail::toValue(live(list)); }

// The toggle key is a plain store that update() reads; the debug-draw flag, the
// paused mode, the debug panel and the visibility write through their setters (the
// modes are refused before enable()); whether the overlay is on the stage writes
// through show() and hide(); the log's scroll position takes a value from 0
// to 1, which the next log drawing shows. The rest is read only: the display objects
// and text format are the console's own overlay; enable(), show(), hide() and the
// layout keep the mode flags and sizes; the pointer gestures set and end their flags
// and rectangles; the log, the watch list and the entity lists grow or are fetched by
// the console itself (an entity in a list is borrowed, valid while in its scene).
const PropertyTable& Console::propertyTable() const {
    static const PropertyTable table(Object::propertyTable(), {
        field("toggleKey", &Console::toggleKey),
        computed<Console>("debugDraw", [](const Console& c) { return c.debugDraw; },
                          [](Console& c, bool v) { c.set_debugDraw(v); }),
        readOnlyField("_enabled", &Console::_enabled),
        computed<Console>("_visible", [](const Console& c) { return c._visible; },
                          [](Console& c, bool v) { v ? c.show() : c.hide(); }),
        property("_paused", &Console::get_paused, &Console::set_paused),
        property("_debug", &Console::get_debug, &Console::set_debug),
        readOnlyField("_scrolling", &Console::_scrolling),
        readOnlyField("_selecting", &Console::_selecting),
        readOnlyField("_dragging", &Console::_dragging),
        readOnlyField("_panning", &Console::_panning),
        valueReadOnlyField("_sprite", &Console::_sprite),
        computed<Console>("_format", [](const Console& c) { return graphics::formatToValue(c._format); }),
        valueReadOnlyField("_back", &Console::_back),
        valueReadOnlyField("_fpsRead", &Console::_fpsRead),
        valueReadOnlyField("_fpsReadText", &Console::_fpsReadText),
        valueReadOnlyField("_fpsInfo", &Console::_fpsInfo),
        valueReadOnlyField("_fpsInfoText0", &Console::_fpsInfoText0),
        valueReadOnlyField("_fpsInfoText1", &Console::_fpsInfoText1),
        valueReadOnlyField("_memReadText", &Console::_memReadText),
        valueReadOnlyField("_layerList", &Console::_layerList),
        valueReadOnlyField("_logRead", &Console::_logRead),
        valueReadOnlyField("_logReadText0", &Console::_logReadText0),
        valueReadOnlyField("_logReadText1", &Console::_logReadText1),
        readOnlyField("_logHeight", &Console::_logHeight),
        valueReadOnlyField("_logBar", &Console::_logBar),
        valueReadOnlyField("_logBarGlobal", &Console::_logBarGlobal),
        computed<Console>("_logScroll", [](const Console& c) { return c._logScroll; },
                          [](Console& c, double v) {
                              // Rejects values outside 0 to 1, and NaN, which fails both
                              // comparisons.
                              if (!(v >= 0 && v <= 1)) property_detail::invalidValue("_logScroll");
                              c._logScroll = v;
                          }),
        valueReadOnlyField("_entRead", &Console::_entRead),
        valueReadOnlyField("_entReadText", &Console::_entReadText),
        valueReadOnlyField("_debRead", &Console::_debRead),
        valueReadOnlyField("_debReadText0", &Console::_debReadText0),
        valueReadOnlyField("_debReadText1", &Console::_debReadText1),
        valueReadOnlyField("_butRead", &Console::_butRead),
        valueReadOnlyField("_butDebug", &Console::_butDebug),
        valueReadOnlyField("_butOutput", &Console::_butOutput),
        valueReadOnlyField("_butPlay", &Console::_butPlay),
        valueReadOnlyField("_butPause", &Console::_butPause),
        valueReadOnlyField("_butStep", &Console::_butStep),
        valueReadOnlyField("_bmpLogo", &Console::_bmpLogo),
        valueReadOnlyField("_entScreen", &Console::_entScreen),
        valueReadOnlyField("_entSelect", &Console::_entSelect),
        valueReadOnlyField("_entRect", &Console::_entRect),
        readOnlyField("_logLines", &Console::_logLines),
        valueReadOnlyField("LOG", &Console::LOG),
        valueReadOnlyField("LAYER_LIST", &Console::LAYER_LIST),
        computed<Console>("ENTITY_LIST", [](const Console& c) { return entitiesValue(c.ENTITY_LIST); }),
        computed<Console>("SCREEN_LIST", [](const Console& c) { return entitiesValue(c.SCREEN_LIST); }),
        computed<Console>("SELECT_LIST", [](const Console& c) { return entitiesValue(c.SELECT_LIST); }),
        valueReadOnlyField("WATCH_LIST", &Console::WATCH_LIST),
        property("visible", &Console::get_visible, &Console::set_visible),
        property("paused", &Console::get_paused, &Console::set_paused),
        property("debug", &Console::get_debug, &Console::set_debug),
        readOnly("width", &Console::get_width),
        readOnly("height", &Console::get_height),
    });
    return table;
}
} // namespace engine::debug
