/*
 * Builds the fixed scenery of a level into start, past and present images. addImage sends each
 * cell to every image it belongs to, or records it while an era image is still undrawn. _drawEra
 * replays the recorded cells when updatePresent first shows that era. FinalizeImage closes the
 * drawn canvases and shows the start image.
 */
#include "game/tiles/BackgroundCollab.hpp"

#include "engine/PropertyTable.hpp"
#include "game/foundation/Constants.hpp"
#include "platform/Assets.hpp"

namespace game {

BackgroundCollab::BackgroundCollab(bool erasWhenShown) : TileModel() {
    PastSource = platform::Assets::getBitmapData("assets/Sheet2.png");
    PresentSource = platform::Assets::getBitmapData("assets/Sheet.png");
    // Era images stay on 1 x 1 placeholders with their drawn flags false, so addImage records
    // cells for a later draw; the start image gets a full canvas of its own.
    if (erasWhenShown) {
        PastScreen = std::make_shared<CollabImage>(PastSource, 1, 1);
        PresentScreen = std::make_shared<CollabImage>(PresentSource, 1, 1);
        StartScreen = std::make_shared<CollabImage>(PresentSource, Constants::stageWidth, Constants::stageHeight);
        _startMixed = true; // drawn cell by cell, on its own canvas
        _pastDrawn = _presentDrawn = false;
        return;
    }
    PastScreen = std::make_shared<CollabImage>(PastSource, Constants::stageWidth, Constants::stageHeight);
    PresentScreen = std::make_shared<CollabImage>(PresentSource, Constants::stageWidth, Constants::stageHeight);
    // Starts on the present image's canvas; addImage moves it to the past one if the first cell
    // starts in the past.
    StartScreen = std::make_shared<CollabImage>(PresentSource, PresentScreen->Bit);
}

void BackgroundCollab::addImage(double x, double y, const TileInfo& tile, bool startPresent, bool past, bool present,
                                int width, int height) {
    // Cells are kept only while some era image still waits to be drawn.
    if (!_pastDrawn || !_presentDrawn) _cells.push_back({x, y, tile, past, present, width, height});
    if (!_startEra) {
        _startEra = startPresent;
        if (!startPresent && !_startMixed) StartScreen->useCanvas(PastScreen->Bit);
    } else if (!_startMixed && *_startEra != startPresent) {
        StartScreen->ownCopy();
        _startMixed = true;
    }
    if (_startMixed) {
        // Drawn only when the cell exists in its own start era, using that era's sheet.
        if (startPresent && present) StartScreen->addImage(x, y, tile, width, height);
        else if (!startPresent && past) StartScreen->addImage(x, y, tile, width, height, PastSource);
    }
    // A waiting image is not drawn here; its cells replay in _drawEra.
    if (present && _presentDrawn) PresentScreen->addImage(x, y, tile, width, height);
    if (past && _pastDrawn) PastScreen->addImage(x, y, tile, width, height);
}

void BackgroundCollab::_drawEra(bool present) {
    const auto& image = present ? PresentScreen : PastScreen;
    // Replaces the placeholder with a full-size canvas before the replay.
    image->newCanvas(Constants::stageWidth, Constants::stageHeight);
    for (const Cell& c : _cells)
        if (present ? c.present : c.past) image->addImage(c.x, c.y, c.tile, c.width, c.height);
    image->Finalize();
    (present ? _presentDrawn : _pastDrawn) = true;
    // Once neither era waits, the recorded cells are freed.
    if (_pastDrawn && _presentDrawn) _cells = {};
}

void BackgroundCollab::FinalizeImage() {
    StartScreen->Finalize();
    set_graphic(StartScreen);
    // Undrawn images are finalized in _drawEra instead.
    if (_pastDrawn) PastScreen->Finalize();
    if (_presentDrawn) PresentScreen->Finalize();
}

void BackgroundCollab::updatePresent(bool present) {
    // Drawn at its first showing only; after Destory both flags are true, so nothing is redrawn.
    if (!(present ? _presentDrawn : _pastDrawn) && PastScreen && PresentScreen) _drawEra(present);
    set_graphic(present ? PresentScreen : PastScreen);
}

void BackgroundCollab::Destory() {
    if (StartScreen) StartScreen->Destory();
    if (PastScreen) PastScreen->Destory();
    if (PresentScreen) PresentScreen->Destory();
    PastSource = nullptr;
    PresentSource = nullptr;
    _cells = {};
    _pastDrawn = _presentDrawn = true; // nothing left to draw
    set_graphic(nullptr);
}

const engine::PropertyTable& BackgroundCollab::propertyTable() const {
    using T = BackgroundCollab;
    static const engine::PropertyTable table(TileModel::propertyTable(), {
        engine::valueReadOnlyField("StartScreen", &T::StartScreen),
        engine::valueReadOnlyField("PastScreen", &T::PastScreen),
        engine::valueReadOnlyField("PresentScreen", &T::PresentScreen),
        engine::valueField("PastSource", &T::PastSource),
        engine::valueField("PresentSource", &T::PresentSource),
    });
    return table;
}

} // namespace game
