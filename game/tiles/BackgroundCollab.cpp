#include "game/tiles/BackgroundCollab.hpp"

#include "game/foundation/Constants.hpp"
#include "platform/Assets.hpp"

namespace game {

BackgroundCollab::BackgroundCollab() : TileModel() {
    PastSource = platform::Assets::getBitmapData("assets/Sheet2.png");
    PastScreen = std::make_shared<CollabImage>(PastSource, Constants::stageWidth, Constants::stageHeight);
    PresentSource = platform::Assets::getBitmapData("assets/Sheet.png");
    PresentScreen = std::make_shared<CollabImage>(PresentSource, Constants::stageWidth, Constants::stageHeight);
    StartScreen = std::make_shared<CollabImage>(PresentSource, PresentScreen->Bit);
}

void BackgroundCollab::addImage(double x, double y, const TileInfo& tile, bool startPresent, bool past, bool present,
                                int width, int height) {
    if (!_startEra) {
        _startEra = startPresent;
        if (!startPresent) StartScreen->useCanvas(PastScreen->Bit);
    } else if (!_startMixed && *_startEra != startPresent) {
        StartScreen->ownCopy();
        _startMixed = true;
    }
    if (_startMixed) {
        if (startPresent && present) StartScreen->addImage(x, y, tile, width, height);
        else if (!startPresent && past) StartScreen->addImage(x, y, tile, width, height, PastSource);
    }
    if (present) PresentScreen->addImage(x, y, tile, width, height);
    if (past) PastScreen->addImage(x, y, tile, width, height);
}

void BackgroundCollab::FinalizeImage() {
    StartScreen->Finalize();
    set_graphic(StartScreen);
    PastScreen->Finalize();
    PresentScreen->Finalize();
}

void BackgroundCollab::updatePresent(bool present) { set_graphic(present ? PresentScreen : PastScreen); }

void BackgroundCollab::Destory() {
    if (StartScreen) StartScreen->Destory();
    if (PastScreen) PastScreen->Destory();
    if (PresentScreen) PresentScreen->Destory();
    PastSource = nullptr;
    PresentSource = nullptr;
    set_graphic(nullptr);
}

} // namespace game
