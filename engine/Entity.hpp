#pragma once
// The engine's game object: a position in a scene, a rectangular hit box, a
// collision type, a render layer, an optional name, one graphic and an optional
// collision mask. Base of every game entity.
//
// Ownership: entities are made with std::make_shared and owned by their scene
// once the addition is applied (Scene.hpp states the scheme). `_scene` is a
// borrowed back link written only by the scene.
//
// Position: `x` and `y` are the logical position; DisplayX and DisplayY are
// where a relative graphic is drawn. Every write of x or y writes the display
// position too; Interlop (called before each render with the step fraction)
// lets a subclass draw ahead of the logical position.
//
// Class registration: a subclass registers its name with EF_CLASS (needed for
// Scene::create and the per-class counts) and its members by name as
// PropertyTable.hpp shows.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/CollisionTypes.hpp"
#include "engine/Graphic.hpp"
#include "engine/Mask.hpp"
#include "engine/Tweener.hpp"
#include "platform/BitmapData.hpp"
#include "platform/Point.hpp"

namespace engine {

class Scene;

class Entity : public Tweener, public std::enable_shared_from_this<Entity> {
    EF_CLASS(Entity, "engine.Entity")
public:
    explicit Entity(double x = 0, double y = 0, std::shared_ptr<Graphic> graphic = nullptr,
                    std::shared_ptr<Mask> mask = nullptr);
    ~Entity() override;

    // ---- State ----------------------------------------------------------------
    // The scene draws the entity only while true.
    bool visible = true;
    // Collision tests consider the entity, and let it test, only while true.
    bool collidable = true;
    // Where a relative graphic is drawn (pixels).
    double DisplayX = 0;
    double DisplayY = 0;
    // When true, reading x and y adds the camera's position.
    bool followCamera = false;
    // Hit box: from (x - originX, y - originY), width by height pixels.
    int width = 0;
    int height = 0;
    int originX = 0;
    int originY = 0;
    // Target of the bitmap draw path; null means Core::buffer.
    std::shared_ptr<platform::BitmapData> renderTarget;
    // Stands for the entity's own rectangle where a mask is needed and none is set.
    std::shared_ptr<Mask> HITBOX;

    // ---- Hooks for subclasses -------------------------------------------------
    // The scene has just applied the addition (the entity is in every list).
    virtual void added() {}
    // The scene is about to take the entity out (it still sees its scene).
    virtual void removed() {}
    // Called by the scene's render pass with the fraction of a step left over,
    // right before render(), while the entity and its scene are active.
    virtual void Interlop(double t) {}
    // Draws the graphic at the display position.
    virtual void render();
    // Called by moveBy when a step would run into e; true stops that axis.
    virtual bool moveCollideX(Entity* e) { return true; }
    virtual bool moveCollideY(Entity* e) { return true; }

    // ---- Position and geometry (pixels) ---------------------------------------
    virtual double get_x() const;
    virtual double set_x(double v);
    virtual double get_y() const;
    virtual double set_y(double v);
    double get_left() const { return get_x() - originX; }
    double get_right() const { return get_x() - originX + width; }
    double get_top() const { return get_y() - originY; }
    double get_bottom() const { return get_y() - originY + height; }
    double get_centerX() const { return get_x() - originX + width * 0.5; }
    double get_centerY() const { return get_y() - originY + height * 0.5; }
    double get_halfWidth() const { return width * 0.5; }
    double get_halfHeight() const { return height * 0.5; }
    // Whether the hit box touches the screen rectangle seen by the scene's
    // camera (edges count); false in no scene.
    bool get_onCamera() const;
    Scene* get_scene() const { return _scene; }
    Scene* get_world() const { return _scene; }

    void setHitbox(int w = 0, int h = 0, int ox = 0, int oy = 0);
    // Copies "width", "height" and "originX"/"originY" (or minus "x"/"y" when
    // the origin fields are absent) from any object by name; null gives zeros.
    void setHitboxTo(const Object* o);
    void setOrigin(int x = 0, int y = 0);
    // Origin at the middle of the box, truncated toward zero.
    void centerOrigin();
    // Puts the graphic's offset at the middle of the box.
    void centerGraphicInRect();

    // ---- Indexed properties (the scene's lists follow a change) --------------
    const std::string& get_type() const { return _type; }
    const std::string& set_type(const std::string& value);
    int get_layer() const { return _layer; }
    int set_layer(int value);
    const std::string& get_name() const { return _name; }
    const std::string& set_name(const std::string& value);

    // ---- Graphic and mask -------------------------------------------------------
    const std::shared_ptr<Graphic>& get_graphic() const { return _graphic; }
    const std::shared_ptr<Graphic>& set_graphic(std::shared_ptr<Graphic> value);
    // Adds g beside the current graphic, gathering both in a graphic list.
    std::shared_ptr<Graphic> addGraphic(std::shared_ptr<Graphic> g);
    const std::shared_ptr<Mask>& get_mask() const { return _mask; }
    // Detaches the old mask, attaches the new one (running its update).
    const std::shared_ptr<Mask>& set_mask(std::shared_ptr<Mask> value);

    // ---- Collision tests --------------------------------------------------------
    // The entity is placed at (x, y) for the duration of a test and put back
    // through the setters, so the display position equals the logical one after.
    // First entity of `type` hit at (x, y); null in no scene or when not collidable.
    Entity* collide(std::string_view type, double x, double y);
    Entity* collideTypes(const CollisionTypes& types, double x, double y);
    // Appends every hit, in the order of the scene's type list.
    void collideInto(std::string_view type, double x, double y, std::vector<Entity*>& into);
    void collideTypesInto(const CollisionTypes& types, double x, double y, std::vector<Entity*>& into);
    // e when the entity at (x, y) hits e (both collidable); needs no scene.
    Entity* collideWith(Entity* e, double x, double y);
    // The box at (x, y) against a rectangle, edges included; then the mask, if any.
    bool collideRect(double x, double y, double rX, double rY, double rWidth, double rHeight);
    // The point inside the box at (x, y), right and bottom edges excluded; then the mask.
    bool collidePoint(double x, double y, double pX, double pY);

    // ---- Distances (pixels) ------------------------------------------------------
    double distanceFrom(const Entity* e, bool byBox = false) const;
    double distanceToPoint(double px, double py, bool byBox = false) const;
    double distanceToRect(double rx, double ry, double rwidth, double rheight) const;

    // ---- Movement ------------------------------------------------------------------
    // Moves by whole pixels, keeping the sub-pixel rest for the next call;
    // against `solids`, horizontal before vertical, stopping where a hook says
    // so. A component that is not a finite number is ignored.
    virtual void moveBy(double dx, double dy, const CollisionTypes& solids = {}, bool stepwise = false);
    virtual void moveTo(double x, double y, const CollisionTypes& solids = {}, bool stepwise = false);
    // Towards (x, y) by at most maxStep pixels.
    virtual void moveTowards(double x, double y, double maxStep, const CollisionTypes& solids = {},
                             bool stepwise = false);
    // Along an angle in degrees (0 right, 90 up).
    virtual void moveAtAngle(double angle, double length, const CollisionTypes& solids = {},
                             bool stepwise = false);
    virtual void clampHorizontal(double left, double right, double margin = 0);
    virtual void clampVertical(double top, double bottom, double margin = 0);

    // The class name.
    std::string toString() const { return std::string(className()); }

    const PropertyTable& propertyTable() const override;

private:
    friend class Scene;

    // Saves the stored position and places the entity at (x, y); restoreAt puts it back.
    void placeAt(double x, double y);
    void restorePosition();
    // The hit rule between this entity and e once their boxes overlap.
    bool masksHit(Entity& e);
    // Whether the box at (x, y) overlaps e's box strictly.
    bool boxesOverlap(const Entity& e, double x, double y) const;
    // Walks the type's list from the entity at (x, y); stops at the first hit
    // unless `into` is given.
    Entity* collideWalk(std::string_view type, double x, double y, std::vector<Entity*>* into);
    // One axis of moveBy.
    void moveAxis(double amount, bool horizontal, const CollisionTypes& solids, bool stepwise);

    double _storedX = 0;
    double _storedY = 0;
    Scene* _scene = nullptr;
    std::string _type;
    int _layer = 0;
    std::string _name;

    // Links of the scene's lists (written by the scene only).
    Entity* _updatePrev = nullptr;
    Entity* _updateNext = nullptr;
    Entity* _renderPrev = nullptr;
    Entity* _renderNext = nullptr;
    Entity* _typePrev = nullptr;
    Entity* _typeNext = nullptr;
    std::shared_ptr<Entity> _recycleNext; // the pool owns its entities
    bool _pooled = false;                 // in a recycle pool
    std::size_t _slot = 0;                // in the scene's OwnedRefs

    std::shared_ptr<Mask> _mask;
    // Position saved while a collision test has moved the entity.
    double _x = 0;
    double _y = 0;
    // Sub-pixel remainders of moveBy.
    double _moveX = 0;
    double _moveY = 0;
    std::shared_ptr<Graphic> _graphic;
};

} // namespace engine
