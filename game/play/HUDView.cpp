/*
 * Builds a heads-up panel: a transparent bitmap of PanelWidth by PanelHeight with a text field
 * over it, both display children. Each update event from the character model runs draw, which
 * refills the bitmap, and create does one draw right after construction. A listener on its own
 * added-to-stage event subscribes the removal handler.
 */
#include "game/play/HUDView.hpp"

#include "engine/PropertyTable.hpp"
#include "game/play/MainCharacterModel.hpp"

namespace game {

HUDView::HUDView(std::shared_ptr<MainCharacterModel> model_) : model(std::move(model_)) {
    x = 0;
    y = 0;
    if (model)
        _changeId = model->addEventListener(EntityWrapper::UPDATE, [this](platform::Event& e) { changeHandler(e); });
    // This listener is the only place the removal handler gets subscribed.
    _addedId = addEventListener(platform::Event::ADDED_TO_STAGE, [this](platform::Event& e) { addedToStagHandler(e); });

    // The bitmap is transparent and starts filled with 0.
    _foregroundBitmapData = platform::BitmapData::create(PanelWidth, PanelHeight, true, 0);
    _foregroundBitmap = std::make_shared<platform::Bitmap>(_foregroundBitmapData);
    addChild(_foregroundBitmap);

    Text = std::make_shared<platform::TextField>();
    Text->x = 11;
    Text->y = 11;
    Text->embedFonts = true;
    Text->selectable = false; // (our text fields take no mouse input)
    Text->setWidth(150);
    addChild(Text);
}

HUDView::~HUDView() {
    // Only the model subscription is removed here; the stage listeners sit on this object's own
    // dispatcher.
    if (model && _changeId) model->removeEventListener(EntityWrapper::UPDATE, _changeId);
}

std::shared_ptr<HUDView> HUDView::create(std::shared_ptr<MainCharacterModel> model) {
    auto hud = std::make_shared<HUDView>(std::move(model));
    // The first draw runs once the object is fully built, before any model update arrives.
    hud->draw();
    return hud;
}

// Filling the whole rect with 0 makes every pixel fully transparent, erasing whatever was drawn.
void HUDView::draw() { _foregroundBitmapData->fillRect(_foregroundBitmapData->rect(), 0); }

void HUDView::changeHandler(platform::Event&) { draw(); }

void HUDView::addedToStagHandler(platform::Event&) {
    _removedId = addEventListener(platform::Event::REMOVED_FROM_STAGE,
                                  [this](platform::Event& e) { removedFromStageHandler(e); });
}

void HUDView::removedFromStageHandler(platform::Event&) {
    // After the first removal both stage listeners are gone, so a later re-add subscribes nothing
    // again.
    removeEventListener(platform::Event::ADDED_TO_STAGE, _addedId);
    removeEventListener(platform::Event::REMOVED_FROM_STAGE, _removedId);
    _addedId = _removedId = 0;
}

// Read only: the HUD listens to its model, and the panel's bitmap, its display and the
// text field are its display children.
const engine::PropertyTable& HUDView::propertyTable() const {
    // Built on the first call and shared by every HUD.
    static const engine::PropertyTable table(engine::Object::propertyTable(), {
        engine::valueReadOnlyField("model", &HUDView::model),
        engine::valueReadOnlyField("_foregroundBitmapData", &HUDView::_foregroundBitmapData),
        engine::valueReadOnlyField("_foregroundBitmap", &HUDView::_foregroundBitmap),
        engine::valueReadOnlyField("Text", &HUDView::Text),
    });
    return table;
}

} // namespace game
