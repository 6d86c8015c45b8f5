/*
 * Holds an entity's position, hit box, scene indices, graphic and mask, and answers collision,
 * distance and movement queries. Every collision test follows one path: the entity is moved to the
 * test spot with placeAt, boxes are compared, then masks, and a PositionGuard puts the stored
 * position back with restorePosition. moveBy reaches that path through moveAxis, collideTypes,
 * collide and collideWalk. Shared state lives in Core: the spare entity for rectangle and point
 * tests, and the scratch points Core::point and Core::point2 that render overwrites. Because
 * placeAt saves into a single pair (_x, _y), tests on one entity must not nest.
 */
#include "engine/Entity.hpp"

#include <cmath>
#include <limits>

#include "engine/Core.hpp"
#include "engine/PropertyTable.hpp"
#include "engine/Scene.hpp"
#include "engine/graphics/Graphiclist.hpp"

namespace engine {

namespace {

// Converts numbers read by name into the int hit box fields with the property layer's own number
// conversion.
int toInt(double v) { return property_detail::fromNumber<int>(v); }

// Puts an entity back where a collision test found it, on every way out.
class PositionGuard {
public:
    // The destructor runs the restore action, so an early return (the first hit in collideWalk) or
    // an exception from a mask test still puts the entity back. Copying is deleted so the action
    // runs only once.
    explicit PositionGuard(std::function<void()> restore) : _restore(std::move(restore)) {}
    ~PositionGuard() { _restore(); }
    PositionGuard(const PositionGuard&) = delete;
    PositionGuard& operator=(const PositionGuard&) = delete;

private:
    std::function<void()> _restore;
};

// The spare entity that mask tests against rectangles and points use.
Entity& spareEntity() {
    // Made on first use and kept in Core::entity for all entities. collideRect and collidePoint
    // set its position and size before each use, so nothing from an earlier test carries over.
    if (!Core::entity) Core::entity = std::make_shared<Entity>();
    return *Core::entity;
}

} // namespace

// The position fields are written directly rather than through the virtual setters, which a
// subclass could not override from here anyway.
Entity::Entity(double x, double y, std::shared_ptr<Graphic> graphic, std::shared_ptr<Mask> mask)
    : DisplayX(x), DisplayY(y), _storedX(x), _storedY(y) {
    HITBOX = std::make_shared<Mask>();
    set_layer(0);
    if (graphic) set_graphic(std::move(graphic));
    if (mask) set_mask(std::move(mask));
    // HITBOX is linked last and stays linked to this entity until the destructor.
    HITBOX->assignTo(this);
}

Entity::~Entity() {
    // The mask is shared, and set_mask on another entity may have relinked it there, so it is
    // detached only if it still points back here.
    if (_mask && _mask->parent == this) _mask->assignTo(nullptr);
    HITBOX->parent = nullptr;
}

// ---- Position and geometry --------------------------------------------------------

double Entity::get_x() const { return followCamera ? _storedX + Core::camera->x : _storedX; }
// Only the read adds the camera (Core::camera, not the scene's); the stored value is unchanged.
double Entity::get_y() const { return followCamera ? _storedY + Core::camera->y : _storedY; }

// Each write also resets the display position, so any offset a subclass drew through Interlop
// lasts only until the next write.
double Entity::set_x(double v) {
    _storedX = v;
    DisplayX = v;
    return v;
}

double Entity::set_y(double v) {
    _storedY = v;
    DisplayY = v;
    return v;
}

bool Entity::get_onCamera() const {
    if (!_scene) return false;
    // collideRect moves the entity only for a mask test and puts it back.
    auto& self = const_cast<Entity&>(*this);
    // Uses the scene's camera and the size in Core::width and Core::height. For example, x 10,
    // originX 0, width 16, camera at 0 and a width of 320 gives 0 <= 26 and 10 <= 320, so the
    // result is true. const_cast is needed because collideRect moves the entity and puts it back.
    return self.collideRect(get_x(), get_y(), _scene->camera.x, _scene->camera.y, Core::width, Core::height);
}

void Entity::setHitbox(int w, int h, int ox, int oy) {
    width = w;
    height = h;
    originX = ox;
    originY = oy;
}

void Entity::setHitboxTo(const Object* o) {
    if (!o) {
        setHitbox();
        return;
    }
    // Both origin fields must exist; with only one, both come from the negated position. For
    // example, x -8 and y -4 give originX 8 and originY 4.
    width = toInt(o->getField("width"));
    height = toInt(o->getField("height"));
    if (o->hasField("originX") && o->hasField("originY")) {
        originX = toInt(o->getField("originX"));
        originY = toInt(o->getField("originY"));
    } else {
        originX = -toInt(o->getField("x"));
        originY = -toInt(o->getField("y"));
    }
}

void Entity::setOrigin(int x, int y) {
    originX = x;
    originY = y;
}

void Entity::centerOrigin() {
    // A width of 15 gives 7.5, which truncates to 7.
    originX = static_cast<int>(width * 0.5);
    originY = static_cast<int>(height * 0.5);
}

void Entity::centerGraphicInRect() {
    if (!_graphic) return;
    _graphic->x = width * 0.5;
    _graphic->y = height * 0.5;
}

// ---- Indexed properties ---------------------------------------------------------------

const std::string& Entity::set_type(const std::string& value) {
    // An empty type means the entity is in no type list. In a scene, the entity leaves the old
    // list before joining the new one. An unchanged value returns early, so nothing is relinked.
    if (value == _type) return _type;
    if (!_scene) return _type = value;
    if (!_type.empty()) _scene->removeType(this);
    _type = value;
    if (!_type.empty()) _scene->addType(this);
    return _type;
}

int Entity::set_layer(int value) {
    if (value == _layer) return _layer;
    // Every layer is in the render list, so a change always unlinks and relinks without an
    // emptiness check. Outside a scene, the value is only stored.
    if (!_scene) return _layer = value;
    _scene->removeRender(this);
    _layer = value;
    _scene->addRender(this);
    return _layer;
}

const std::string& Entity::set_name(const std::string& value) {
    if (value == _name) return _name;
    if (!_scene) return _name = value;
    // An empty name is never registered with the scene, so clearing a name only unregisters it.
    if (!_name.empty()) _scene->unregisterName(this);
    _name = value;
    if (!_name.empty()) _scene->registerName(this);
    return _name;
}

// ---- Graphic and mask -------------------------------------------------------------------

const std::shared_ptr<Graphic>& Entity::set_graphic(std::shared_ptr<Graphic> value) {
    if (value != _graphic) _graphic = std::move(value);
    return _graphic;
}

const std::shared_ptr<Mask>& Entity::set_mask(std::shared_ptr<Mask> value) {
    // Setting the same mask again returns early, since detaching it would unlink it from this
    // entity. Null is accepted and leaves the entity without a mask.
    if (value == _mask) return _mask;
    if (_mask) _mask->assignTo(nullptr);
    _mask = std::move(value);
    if (_mask) _mask->assignTo(this);
    return _mask;
}

// The first graphic is stored as it is, and an existing Graphiclist grows in place. Any other
// graphic is wrapped with g in a new list, the old one first. The return value is g, not the list.
std::shared_ptr<Graphic> Entity::addGraphic(std::shared_ptr<Graphic> g) {
    if (!_graphic) {
        set_graphic(g);
    } else if (auto* list = dynamic_cast<graphics::Graphiclist*>(_graphic.get())) {
        list->add(g);
    } else {
        auto gathered = std::make_shared<graphics::Graphiclist>();
        gathered->add(_graphic);
        gathered->add(g);
        set_graphic(std::move(gathered));
    }
    return g;
}

void Entity::render() {
    if (!_graphic || !_graphic->get_visible()) return;
    platform::Point& point = Core::point;
    platform::Point& camera = Core::point2;
    // A relative graphic is drawn at the display position; any other graphic is drawn at 0, 0. The
    // camera comes from the scene, or from Core::camera outside one.
    if (_graphic->relative) point.setTo(DisplayX, DisplayY);
    else point.setTo(0, 0);
    const platform::Point& source = _scene ? _scene->camera : *Core::camera;
    camera.setTo(source.x, source.y);
    if (_graphic->get_blit()) {
        // No bitmap to draw into (HARDWARE mode has no buffer): nothing to draw.
        platform::BitmapData* target = renderTarget ? renderTarget.get() : Core::buffer.get();
        if (target) _graphic->render(*target, point, camera);
    } else {
        // The non-blit path draws by layer through renderAtlas and ignores renderTarget.
        _graphic->renderAtlas(_layer, point, camera);
    }
}

// ---- Collision tests ----------------------------------------------------------------------

void Entity::placeAt(double x, double y) {
    // Saves the stored position, not get_x(), so a camera offset is not saved and then added again
    // on restore.
    _x = _storedX;
    _y = _storedY;
    set_x(x);
    set_y(y);
}

// Writes through the setters, so the display position equals the logical one after a test.
void Entity::restorePosition() {
    set_x(_x);
    set_y(_y);
}

bool Entity::boxesOverlap(const Entity& e, double x, double y) const {
    const double left = x - originX;
    const double top = y - originY;
    // The comparisons are strict, so touching edges do not overlap. For example, a box with left 0
    // and width 10 against e with left 10 fails at 10 < 10.
    return left < e.get_right() && e.get_left() < left + width && top < e.get_bottom() && e.get_top() < top + height;
}

bool Entity::masksHit(Entity& e) {
    // Neither entity has a mask: box overlap already decided the hit. Only e has one: e's mask is
    // tested against this entity's HITBOX. Otherwise this entity's mask is tested against e's
    // mask, or against e's HITBOX.
    if (!_mask) return !e._mask || e._mask->collide(*HITBOX);
    return _mask->collide(e._mask ? *e._mask : *e.HITBOX);
}

Entity* Entity::collideWalk(std::string_view type, double x, double y, std::vector<Entity*>* into) {
    // The early returns come before placeAt, so the entity is not moved when there is nothing to
    // test. With `into` set, every hit is appended and the result is null.
    if (!_scene) return nullptr;
    Entity* first = _scene->typeFirst(type);
    if (!collidable || !first) return nullptr;
    placeAt(x, y);
    PositionGuard guard([this] { restorePosition(); });
    for (Entity* e = first; e; e = e->_typeNext) {
        if (!e->collidable || e == this || !boxesOverlap(*e, x, y) || !masksHit(*e)) continue;
        if (!into) return e;
        into->push_back(e);
    }
    return nullptr;
}

Entity* Entity::collide(std::string_view type, double x, double y) { return collideWalk(type, x, y, nullptr); }

Entity* Entity::collideTypes(const CollisionTypes& types, double x, double y) {
    if (!_scene) return nullptr;
    // Types are tried in the given order, and the first type with a hit decides which entity is
    // returned.
    for (const auto& type : types.types)
        if (Entity* e = collide(type, x, y)) return e;
    return nullptr;
}

void Entity::collideInto(std::string_view type, double x, double y, std::vector<Entity*>& into) {
    collideWalk(type, x, y, &into);
}

void Entity::collideTypesInto(const CollisionTypes& types, double x, double y, std::vector<Entity*>& into) {
    if (!_scene) return;
    // A type listed twice in `types` appends its hits twice.
    for (const auto& type : types.types) collideInto(type, x, y, into);
}

Entity* Entity::collideWith(Entity* e, double x, double y) {
    if (!e) return nullptr;
    placeAt(x, y);
    PositionGuard guard([this] { restorePosition(); });
    // Uses the same rules as one step of collideWalk, but without the scene or type lookup.
    if (collidable && e->collidable && boxesOverlap(*e, x, y) && masksHit(*e)) return e;
    return nullptr;
}

bool Entity::collideRect(double x, double y, double rX, double rY, double rWidth, double rHeight) {
    const double left = x - originX;
    const double top = y - originY;
    // Touching edges count here: a box with left 0 and width 10 meets a rectangle at rX 10 because
    // 10 <= 10. Without a mask the box check is the answer, and the entity is never moved.
    if (!(rX <= left + width && rY <= top + height && left <= rX + rWidth && top <= rY + rHeight)) return false;
    if (!_mask) return true;
    placeAt(x, y);
    PositionGuard guard([this] { restorePosition(); });
    Entity& spare = spareEntity();
    spare.set_x(rX);
    spare.set_y(rY);
    spare.width = toInt(rWidth);
    spare.height = toInt(rHeight);
    // The spare's HITBOX covers the rectangle, with origin 0, 0.
    return _mask->collide(*spare.HITBOX);
}

bool Entity::collidePoint(double x, double y, double pX, double pY) {
    const double left = x - originX;
    const double top = y - originY;
    // The interval is half-open: with left 0 and width 10, pX 9.9 is inside and pX 10 is not. The
    // mask test then uses a 1 by 1 spare box at the point.
    if (!(left <= pX && pX < left + width && top <= pY && pY < top + height)) return false;
    if (!_mask) return true;
    placeAt(x, y);
    PositionGuard guard([this] { restorePosition(); });
    Entity& spare = spareEntity();
    spare.set_x(pX);
    spare.set_y(pY);
    spare.width = 1;
    spare.height = 1;
    return _mask->collide(*spare.HITBOX);
}

// ---- Distances ------------------------------------------------------------------------------

double Entity::distanceFrom(const Entity* e, bool byBox) const {
    // Without byBox, measures between the two (x, y) positions, not the box centres. e must not be
    // null.
    if (!byBox) return Core::distance(get_x(), get_y(), e->get_x(), e->get_y());
    return Core::distanceRects(get_left(), get_top(), width, height, e->get_left(), e->get_top(), e->width, e->height);
}

double Entity::distanceToPoint(double px, double py, bool byBox) const {
    if (!byBox) return Core::distance(get_x(), get_y(), px, py);
    return Core::distanceRectPoint(px, py, get_left(), get_top(), width, height);
}

double Entity::distanceToRect(double rx, double ry, double rwidth, double rheight) const {
    // The rectangle is passed first and this entity's box second.
    return Core::distanceRects(rx, ry, rwidth, rheight, get_left(), get_top(), width, height);
}

// ---- Movement -------------------------------------------------------------------------------

void Entity::moveBy(double dx, double dy, const CollisionTypes& solids, bool stepwise) {
    // A NaN or infinite request would poison the remainders (and stepping
    // towards it would never end): that component is ignored.
    if (!std::isfinite(dx)) dx = 0;
    if (!std::isfinite(dy)) dy = 0;
    // The remainders collect fractions, and floor(v + 0.5) rounds half up. For example, 1.3 moves
    // 1 and leaves 0.3; then 0.3 + 0.3 = 0.6 moves 1 and leaves -0.4. A remainder always stays in
    // [-0.5, 0.5).
    _moveX += dx;
    _moveY += dy;
    const double mx = std::floor(_moveX + 0.5);
    const double my = std::floor(_moveY + 0.5);
    _moveX -= mx;
    _moveY -= my;
    // Without solids, the entity moves directly with no collision test, whether or not it is
    // collidable.
    if (solids.empty()) {
        set_x(get_x() + mx);
        set_y(get_y() + my);
        return;
    }
    moveAxis(mx, true, solids, stepwise);
    moveAxis(my, false, solids, stepwise);
}

void Entity::moveAxis(double amount, bool horizontal, const CollisionTypes& solids, bool stepwise) {
    if (amount == 0) return;
    auto at = [&](double d) {
        return horizontal ? collideTypes(solids, get_x() + d, get_y()) : collideTypes(solids, get_x(), get_y() + d);
    };
    auto step = [&](double d) {
        if (horizontal) set_x(get_x() + d);
        else set_y(get_y() + d);
    };
    // One jump happens when the entity is not collidable, or when stepwise is off and the
    // destination is free. Obstacles between the start and the destination are then passed over.
    // stepwise forces the walk even when the destination is free.
    if (!collidable || !(stepwise || at(amount))) {
        step(amount);
        return;
    }
    const double sign = amount > 0 ? 1 : -1;
    // Counted in whole pixels, so the walk ends even where the float amount
    // would no longer change when a pixel is taken off.
    const double pixels = std::fabs(amount);
    // The clamp keeps the conversion to long long defined for huge amounts. amount is already
    // whole, since moveBy rounded it.
    const auto count = pixels >= static_cast<double>(std::numeric_limits<long long>::max())
                           ? std::numeric_limits<long long>::max()
                           : static_cast<long long>(pixels);
    for (long long i = 0; i < count; ++i) {
        Entity* e = at(sign);
        // A hit whose hook returns false does not stop the walk; the entity steps into it.
        if (e && (horizontal ? moveCollideX(e) : moveCollideY(e))) break;
        step(sign);
    }
}

void Entity::moveTo(double x, double y, const CollisionTypes& solids, bool stepwise) {
    moveBy(x - get_x(), y - get_y(), solids, stepwise);
}

void Entity::moveTowards(double x, double y, double maxStep, const CollisionTypes& solids, bool stepwise) {
    double px = x - get_x();
    double py = y - get_y();
    const double squared = px * px + py * py;
    // A target within maxStep is reached in full. For example, a target at (30, 40) with maxStep
    // 10 gives squared 2500 > 100 and scale 10 / 50 = 0.2, so the move is (6, 8).
    if (maxStep * maxStep < squared) {
        // squared > 0 here, so the length is never 0.
        const double scale = maxStep / std::sqrt(squared);
        px *= scale;
        py *= scale;
    }
    moveBy(px, py, solids, stepwise);
}

void Entity::moveAtAngle(double angle, double length, const CollisionTypes& solids, bool stepwise) {
    // Core::RAD turns the degrees into radians for cos and sin.
    const double a = angle * Core::RAD;
    moveBy(std::cos(a) * length, std::sin(a) * length, solids, stepwise);
}

void Entity::clampHorizontal(double left, double right, double margin) {
    // The right-hand check runs second, so a box wider than the range ends up against the right
    // side. For example, with a range of 0 to 100, width 10, originX 0 and x 95, 95 + 10 > 100
    // sets x to 90.
    if (get_x() - originX < left + margin) set_x(left + originX + margin);
    if (get_x() - originX + width > right - margin) set_x(right - width + originX - margin);
}

void Entity::clampVertical(double top, double bottom, double margin) {
    if (get_y() - originY < top + margin) set_y(top + originY + margin);
    if (get_y() - originY + height > bottom - margin) set_y(bottom - height + originY - margin);
}

// ---- Members by name ------------------------------------------------------------------------

namespace {
double moveRemainder(double v, std::string_view name) {
    // The negated range test also sends NaN to invalidValue.
    if (!(v >= -0.5 && v < 0.5)) property_detail::invalidValue(name);
    return v;
}
} // namespace

// The storage behind the indexed properties (type, layer, name, mask) writes through
// their setters, so the scene's indices and the mask's link follow. The class name,
// the scene and the scene's list links are read only: the scene alone keeps them.
// HITBOX stays assigned to its entity for the entity's whole life. A move remainder
// takes a value within half a pixel (-0.5 up to 0.5, as moveBy leaves it); a larger
// one would walk that many pixels at the next move and is refused. _point and _camera
// are the engine's two scratch points, which every entity shares.
const PropertyTable& Entity::propertyTable() const {
    // Built once, on first call, on top of Tweener's table. Some names share one accessor (layer
    // and _layer, type and _type, name and _name, mask and _mask, scene and world), so a write
    // through either name runs the same setter.
    static const PropertyTable table(Tweener::propertyTable(), {
        field("visible", &Entity::visible),
        field("collidable", &Entity::collidable),
        field("DisplayX", &Entity::DisplayX),
        field("DisplayY", &Entity::DisplayY),
        property("x", &Entity::get_x, &Entity::set_x),
        property("y", &Entity::get_y, &Entity::set_y),
        field("followCamera", &Entity::followCamera),
        field("width", &Entity::width),
        field("height", &Entity::height),
        field("originX", &Entity::originX),
        field("originY", &Entity::originY),
        valueField("renderTarget", &Entity::renderTarget),
        valueReadOnly("_class", &Entity::toString),
        valueReadOnlyField("_scene", &Entity::_scene),
        valueProperty("_type", &Entity::get_type, &Entity::set_type),
        property("_layer", &Entity::get_layer, &Entity::set_layer),
        valueProperty("_name", &Entity::get_name, &Entity::set_name),
        valueReadOnlyField("_updatePrev", &Entity::_updatePrev),
        valueReadOnlyField("_updateNext", &Entity::_updateNext),
        valueReadOnlyField("_renderPrev", &Entity::_renderPrev),
        valueReadOnlyField("_renderNext", &Entity::_renderNext),
        valueReadOnlyField("_typePrev", &Entity::_typePrev),
        valueReadOnlyField("_typeNext", &Entity::_typeNext),
        valueReadOnlyField("_recycleNext", &Entity::_recycleNext),
        valueReadOnlyField("HITBOX", &Entity::HITBOX),
        valueProperty("_mask", &Entity::get_mask, &Entity::set_mask),
        field("_x", &Entity::_x),
        field("_y", &Entity::_y),
        computed<Entity>("_moveX", [](const Entity& e) { return e._moveX; },
                         [](Entity& e, double v) { e._moveX = moveRemainder(v, "_moveX"); }),
        computed<Entity>("_moveY", [](const Entity& e) { return e._moveY; },
                         [](Entity& e, double v) { e._moveY = moveRemainder(v, "_moveY"); }),
        valueField("_graphic", &Entity::_graphic),
        sharedValue("_point", &Core::point),
        sharedValue("_camera", &Core::point2),
        property("layer", &Entity::get_layer, &Entity::set_layer),
        valueProperty("type", &Entity::get_type, &Entity::set_type),
        valueProperty("mask", &Entity::get_mask, &Entity::set_mask),
        valueProperty("graphic", &Entity::get_graphic, &Entity::set_graphic),
        valueProperty("name", &Entity::get_name, &Entity::set_name),
        readOnly("onCamera", &Entity::get_onCamera),
        valueReadOnly("world", &Entity::get_world),
        valueReadOnly("scene", &Entity::get_scene),
        readOnly("halfWidth", &Entity::get_halfWidth),
        readOnly("halfHeight", &Entity::get_halfHeight),
        readOnly("centerX", &Entity::get_centerX),
        readOnly("centerY", &Entity::get_centerY),
        readOnly("left", &Entity::get_left),
        readOnly("right", &Entity::get_right),
        readOnly("top", &Entity::get_top),
        readOnly("bottom", &Entity::get_bottom),
    });
    return table;
}

} // namespace engine
