// The members every engine class lists, reached by name on a real object of the class:
// one row per class with the names it reads only and the names it also writes (each
// declared, the read-only ones refusing a write), the values the fixture knows, and
// values written and read back. The static classes answer through their statics
// objects. The rows name every member; the classes whose own tests read and write each
// member by value (Graphic, Entity, Image, Spritemap, Animation, Text, Canvas) give
// their names here and their values there.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core.hpp"
#include "engine/Engine.hpp"
#include "engine/Entity.hpp"
#include "engine/FieldValue.hpp"
#include "engine/PropertyTable.hpp"
#include "engine/Scene.hpp"
#include "engine/Screen.hpp"
#include "engine/Tween.hpp"
#include "engine/Tweener.hpp"
#include "engine/debug/Console.hpp"
#include "engine/debug/LayerList.hpp"
#include "engine/graphics/Canvas.hpp"
#include "engine/graphics/Graphiclist.hpp"
#include "engine/graphics/Image.hpp"
#include "engine/graphics/Spritemap.hpp"
#include "engine/graphics/Stamp.hpp"
#include "engine/graphics/Text.hpp"
#include "engine/graphics/atlas/AtlasData.hpp"
#include "engine/graphics/atlas/AtlasRegion.hpp"
#include "engine/graphics/atlas/TextureAtlas.hpp"
#include "engine/graphics/atlas/TileAtlas.hpp"
#include "engine/masks/Circle.hpp"
#include "engine/masks/Grid.hpp"
#include "engine/masks/Hitbox.hpp"
#include "engine/masks/Masklist.hpp"
#include "engine/masks/Pixelmask.hpp"
#include "engine/masks/Polygon.hpp"
#include "engine/masks/SlopedGrid.hpp"
#include "engine/math/Projection.hpp"
#include "engine/tweens/misc/Alarm.hpp"
#include "engine/tweens/misc/ColorTween.hpp"
#include "engine/tweens/misc/MultiVarTween.hpp"
#include "engine/utils/Draw.hpp"
#include "engine/utils/Ease.hpp"
#include "engine/utils/Input.hpp"
#include "engine/utils/Joystick.hpp"
#include "platform/FakeClock.hpp"
#include "platform/Stage.hpp"
#include "tests/common/MembersByName.hpp"

namespace {

using engine::Core;
using engine::FieldFunction;
using engine::FieldList;
using engine::FieldMap;
using engine::FieldValue;
using engine::Object;
using testrig::MemberCase;
using Names = std::vector<std::string>;

// One class's members on a real object.
struct Probe {
    // Type-erased owner that keeps the object and its helpers alive until the probe is dropped. It
    // is null for the rows whose object belongs to Core or to a class's statics, because those
    // outlive the probe.
    std::shared_ptr<void> keep; // the object and what it needs, alive for the checks
    // Points into what keep holds, or at a static object. The test asserts it is non-null before
    // any check.
    Object* object = nullptr;
    Names readOnly;                // listed members read by name only
    Names writable;                // listed members read and written by name
    // Each case is compared with getValue by FieldValue equality. Booleans are written as 1.0 and
    // 0.0, and members with nothing in them as an empty FieldValue.
    std::vector<MemberCase> reads; // values read where the fixture knows them
    // A name may appear more than once with different values: Tween writes _callback twice and
    // Console writes _visible twice.
    std::vector<MemberCase> writes;   // values written and read back
    std::vector<MemberCase> refused;  // values of the right kind that the member refuses
};

// The factory is stored rather than called, so each probe is built inside the test body after
// EngineOnStage::SetUp. Rows that reach Core::screen, Core::engine or the console depend on that
// order.
struct Row {
    const char* cls;
    std::function<Probe()> make;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the class name for a
// failing parameter instead of its raw bytes.
void PrintTo(const Row& row, std::ostream* out) { *out << row.cls; }

// The helpers below wrap engine objects as FieldValues in the forms the members return. shared
// gives an owning pointer; borrowed gives a plain Object*, casting away const only so the value
// can be built for comparison.
FieldValue shared(std::shared_ptr<Object> o) { return o; }
FieldValue borrowed(const Object* o) { return const_cast<Object*>(o); }
// The value of a shared member for an object the test reaches only by reference.
FieldValue sharedAt(const Object* o) { return std::shared_ptr<Object>(std::shared_ptr<Object>{}, const_cast<Object*>(o)); }
// The same cast as borrowed, for the event-dispatcher members such as the sprites.
FieldValue dispatcher(const platform::EventDispatcher* d) { return const_cast<platform::EventDispatcher*>(d); }
// Wraps a bitmap handle so bitmap-valued members compare against the very BitmapData the row
// built.
FieldValue bitmap(std::shared_ptr<platform::BitmapData> b) { return b; }
// Builds a named function value whose body ignores its arguments and returns an empty FieldValue.
// Rows use it to write members that take a function.
FieldFunction noop(const char* name) {
    return FieldFunction(name, [](const FieldList&) { return FieldValue{}; });
}
// Packs the given pointers into one heap vector owned by a single shared_ptr<void>. With T =
// Object, each entity, tween or mask converts to shared_ptr<Object>, and all of them die together
// with the probe.
template <class T> std::shared_ptr<void> keepAll(std::initializer_list<std::shared_ptr<T>> parts) {
    return std::make_shared<std::vector<std::shared_ptr<T>>>(parts);
}

// A w by h bitmap from BitmapData::create with a fixed fill. The rows use it where only the size
// matters to the expected values, such as 16 by 8 atlases or a 5 by 3 pixel mask.
std::shared_ptr<platform::BitmapData> opaque(int w, int h) { return platform::BitmapData::create(w, h, true, 0xFF336699); }

// Every row for a class derived from Graphic starts from these two lists and then adds its own
// names.
const Names kGraphicReadOnly = {"blit"};
const Names kGraphicWritable = {"active", "visible", "x", "y", "scrollX", "scrollY", "relative", "_point"};
// Written on an image of its own picture, read only on a sheet or a text.
const Names kImageSource = {"_source", "_sourceRect"};
// Shared by Image, Spritemap and Text. Spritemap and Text also put kImageSource on the read-only
// side.
const Names kImageReadOnly = {"clipRect", "_buffer", "_bufferRect", "_bitmap", "_region",
                              "_class", "_flip", "width", "height", "_flips"};
const Names kImageWritable = {"angle", "scaleX", "scaleY", "originX", "originY", "blend", "smooth", "_alpha",
                              "_color", "_tint", "_colorTransform", "_matrix", "_red", "_green", "_blue",
                              "_flipped", "_scale", "scale", "alpha", "color", "flipped", "scaledWidth",
                              "scaledHeight"};
// Shared by Tween and the rows for its subclasses Alarm, ColorTween and MultiVarTween, which
// extend one side or the other.
const Names kTweenReadOnly = {"scale", "_parent", "_prev", "_next"};
const Names kTweenWritable = {"active", "percent", "_type", "_ease", "_t", "_time", "_target", "_callback", "_finish"};
// Every mask row starts its read-only list from these names.
const Names kMaskReadOnly = {"parent", "list", "_class", "_check"};
// Hitbox, Grid and SlopedGrid keep their whole box writable.
const Names kHitboxWritable = {"_width", "_height", "_x", "_y", "width", "height", "x", "y"};
// The box of a kind that derives it from its shape: the size (or the whole box) read only.
const Names kBoxSize = {"_width", "_height", "width", "height"};
// Pixelmask, Circle and Polygon leave this offset writable while their size is read only. Masklist
// puts both the offset and the size on the read-only side.
const Names kBoxOffset = {"_x", "_y", "x", "y"};

// Concatenates the lists in order without removing duplicates, so a name given twice would be
// listed twice.
Names join(std::initializer_list<Names> lists) {
    Names all;
    for (const auto& l : lists) all.insert(all.end(), l.begin(), l.end());
    return all;
}

// The table is a function-local static, built once on first use. INSTANTIATE_TEST_SUITE_P calls
// this during test registration, but the lambdas inside run only when a test body calls make.
const std::vector<Row>& rows() {
    using namespace engine;
    using namespace engine::graphics;
    using namespace engine::graphics::atlas;
    using namespace engine::masks;
    static const std::vector<Row> table = {
        {"Tweener", [] {
             // One Alarm of five is added, so it is the only tween the Tweener holds.
             auto t = std::make_shared<Tweener>();
             auto alarm = t->addTween(std::make_shared<tweens::misc::Alarm>(5));
             // hasTween reads 1.0 because a tween is present, and _tween is the added alarm
             // itself.
             return Probe{t, t.get(), {"hasTween", "_tween"}, {"active", "autoClear"},
                          {{"hasTween", 1.0}, {"_tween", borrowed(alarm.get())}},
                          {{"active", 0.0}, {"autoClear", 1.0}}, {}};
         }},
        {"Tween", [] {
             // Both tweens share one Tweener, so their link fields point at each other.
             auto owner = std::make_shared<Tweener>();
             auto first = owner->addTween(std::make_shared<Tween>(8.0, TweenType::Looping));
             auto second = owner->addTween(std::make_shared<Tween>(4.0));
             // first is added before second, yet first's _prev is second and its _next is empty,
             // so the newer tween sits ahead in the chain. _type reads 1.0 for Looping, _target
             // holds the duration 8, and scale is 0 before any start.
             return Probe{keepAll<Object>({owner, first, second}), first.get(), kTweenReadOnly, kTweenWritable,
                          {{"_parent", borrowed(owner.get())}, {"_prev", borrowed(second.get())}, {"_next", {}},
                           {"_type", 1.0}, {"_ease", {}}, {"_callback", {}}, {"_target", 8.0}, {"scale", 0.0}},
                          {{"_type", 2.0}, {"_ease", noop("ease")}, {"_t", 0.25}, {"_time", 3.0}, {"_target", 6.0},
                           {"percent", 0.5}, {"_callback", noop("done")}, {"_callback", {}}, {"_finish", 1.0},
                           {"active", 1.0}},
                          {{"_type", 3.0}, {"_type", -1.0}}};
         }},
        {"Alarm", [] {
             // The time is set directly to 2 of the 5, giving elapsed 2 and remaining 5 - 2 = 3.
             auto alarm = std::make_shared<tweens::misc::Alarm>(5);
             alarm->setField("_time", 2);
             // Alarm adds only read-only names and writes nothing beyond what the Tween row
             // already covers.
             return Probe{alarm, alarm.get(), join({kTweenReadOnly, {"elapsed", "duration", "remaining"}}),
                          kTweenWritable, {{"elapsed", 2.0}, {"duration", 5.0}, {"remaining", 3.0}}, {}, {}};
         }},
        {"ColorTween", [] {
             auto tween = std::make_shared<tweens::misc::ColorTween>();
             // Duration 10, from black to the second colour, alpha 0.5 to 1. The alpha start is
             // therefore 0.5 and its range 1 - 0.5 = 0.5.
             tween->tween(10, 0x000000, 0xFF8000, 0.5, 1);
             // Channels are kept as fractions of 255: red ranges by 1.0, green by 128/255 and blue
             // by 0, each the end channel minus the start channel.
             return Probe{tween, tween.get(), kTweenReadOnly,
                          join({kTweenWritable, {"color", "alpha", "red", "green", "blue", "_startA", "_startR",
                                                 "_startG", "_startB", "_rangeA", "_rangeR", "_rangeG", "_rangeB"}}),
                          {{"_startA", 0.5}, {"_rangeA", 0.5}, {"_startR", 0.0}, {"_rangeR", 1.0},
                           {"_rangeG", 128.0 / 255}, {"_rangeB", 0.0}},
                          {{"_startG", 0.25}, {"_rangeB", 0.5}, {"red", 7.0}}, {}};
         }},
        {"MultiVarTween", [] {
             // The entity sits at x 4, and the tween drives its x to 10 over 5.
             auto target = std::make_shared<Entity>(4, 0);
             auto tween = std::make_shared<tweens::misc::MultiVarTween>();
             tween->tween(target.get(), {{"x", 10}}, 5);
             // _start records 4 from the target when tween is called, and _range is 10 - 4 = 6.
             // Both are lists that follow the order of _vars.
             return Probe{keepAll<Object>({target, tween}), tween.get(),
                          join({kTweenReadOnly, {"_object", "_vars", "_start", "_range"}}), kTweenWritable,
                          {{"_object", borrowed(target.get())}, {"_vars", FieldList{std::string("x")}},
                           {"_start", FieldList{4.0}}, {"_range", FieldList{6.0}}},
                          {}, {}};
         }},
        {"Scene", [] {
             // Builds a scene with both committed and pending changes, so the lists of added and
             // removed entities are not empty.
             auto scene = std::make_shared<Scene>();
             auto a = std::make_shared<Entity>();
             a->set_type("solid");
             a->set_name("a");
             a->set_layer(1);
             auto b = std::make_shared<Entity>();
             b->set_layer(2);
             // a and b are committed by updateLists. c is then only queued in _add, and b only
             // queued in _remove, because no second updateLists runs.
             scene->add(a);
             scene->add(b);
             scene->updateLists();
             auto c = std::make_shared<Entity>();
             scene->add(c);
             scene->remove(b.get());
             std::vector<Entity*> none;
             // _count and count stay 2 because the pending add and removal are not applied yet.
             // _updateFirst and first are b, the later of the two committed entities. Layers 1 and
             // 2 hold one entity each, so each layer's first and last entries are the same entity.
             return Probe{
                 keepAll<Object>({scene, a, b, c}), scene.get(),
                 {"sprite", "_add", "_remove", "_recycle", "_updateFirst", "_count", "_layerSort", "_layerList",
                  "_layerCount", "_renderFirst", "_renderLast", "_classCount", "_typeFirst", "_typeCount",
                  "_recycled", "_entityNames", "count", "first", "layers", "uniqueTypes", "nearest", "farthest",
                  "layerNearest", "layerFarthest", "mouseX", "mouseY", "hasTween", "_tween"},
                 {"visible", "camera", "_layerDisplay", "active", "autoClear"},
                 {{"sprite", dispatcher(scene->sprite.get())},
                  {"_add", FieldList{shared(c)}},
                  {"_remove", FieldList{shared(b)}},
                  {"_recycle", FieldList{}},
                  {"_updateFirst", borrowed(b.get())},
                  {"_count", 2.0},
                  {"_layerSort", 1.0},
                  {"_layerCount", FieldMap{{"1", 1.0}, {"2", 1.0}}},
                  {"_renderFirst", FieldMap{{"1", borrowed(a.get())}, {"2", borrowed(b.get())}}},
                  {"_renderLast", FieldMap{{"1", borrowed(a.get())}, {"2", borrowed(b.get())}}},
                  {"_classCount", FieldMap{{"engine.Entity", 2.0}}},
                  {"_typeFirst", FieldMap{{"solid", borrowed(a.get())}}},
                  {"_typeCount", FieldMap{{"solid", 1.0}}},
                  {"_recycled", FieldMap{}},
                  {"_entityNames", FieldMap{{"a", borrowed(a.get())}}},
                  {"count", 2.0},
                  {"first", borrowed(b.get())},
                  {"nearest", borrowed(scene->get_nearest())},
                  {"farthest", borrowed(scene->get_farthest())}},
                 {{"visible", 0.0}, {"camera", platform::Point(3, -4)}, {"_layerDisplay", FieldMap{{"2", 0.0}}}},
                 {}};
         }},
        {"Graphic", [] {
             // A bare Graphic listing only the base names. Its values are checked in the Graphic
             // tests.
             auto g = std::make_shared<Graphic>();
             return Probe{g, g.get(), kGraphicReadOnly, kGraphicWritable, {}, {}, {}};
         }},
        {"Entity", [] {
             // e and f both take type "t" and are committed to the scene, so e has real neighbours
             // in its update and type lists.
             auto scene = std::make_shared<Scene>();
             auto e = std::make_shared<Entity>();
             auto f = std::make_shared<Entity>();
             for (const auto& x : {e, f}) {
                 x->set_type("t");
                 scene->add(x);
             }
             scene->updateLists();
             auto box = std::make_shared<Hitbox>(4, 4);
             // f was added after e, so it sits before e: both _updatePrev and _typePrev of e read
             // f. The Hitbox is kept alive here because it is written into _mask.
             return Probe{
                 keepAll<Object>({scene, e, f, box}), e.get(),
                 {"_class", "_scene", "_updatePrev", "_updateNext", "_renderPrev", "_renderNext", "_typePrev",
                  "_typeNext", "_recycleNext", "HITBOX", "onCamera", "world", "scene", "halfWidth", "halfHeight",
                  "centerX", "centerY", "left", "right", "top", "bottom", "hasTween", "_tween"},
                 {"visible", "collidable", "DisplayX", "DisplayY", "x", "y", "followCamera", "width", "height",
                  "originX", "originY", "renderTarget", "_type", "_layer", "_name", "_mask", "_x", "_y", "_moveX",
                  "_moveY", "_graphic", "_point", "_camera", "layer", "type", "mask", "graphic", "name", "active",
                  "autoClear"},
                 {{"_class", std::string("engine.Entity")}, {"_scene", borrowed(scene.get())},
                  {"_updatePrev", borrowed(f.get())}, {"_typePrev", borrowed(f.get())}, {"_tween", {}}},
                 {{"_type", std::string("u")}, {"_layer", 4.0}, {"_name", std::string("m")}, {"_mask", shared(box)},
                  {"_moveX", 0.25}, {"_moveY", -0.5}},
                 {{"_moveX", 0.5}, {"_moveY", std::nan("")}, {"_moveX", -3.0}}};
         }},
        {"Mask", [] {
             auto e = std::make_shared<Entity>();
             // HITBOX is the entity's own mask member, held by reference. Keeping the entity alive
             // is therefore enough to keep the mask alive.
             const std::shared_ptr<Mask>& m = e->HITBOX;
             // A mask without a list has an empty list value, and _class names the base mask
             // class.
             return Probe{e, m.get(), kMaskReadOnly, {},
                          {{"parent", borrowed(e.get())}, {"list", {}}, {"_class", std::string("engine.Mask")}}, {},
                          {}};
         }},
        {"Screen", [] {
             // The screen belongs to Core. keep shares Core::screen, and the 800 by 600 size reads
             // back from the fixture's engine.
             Screen& s = *Core::screen;
             return Probe{Core::screen, &s,
                          {"fullScaleX", "fullScaleY", "width", "height", "mouseX", "mouseY", "_sprite", "_bitmap",
                           "_current", "_matrix"},
                          {"x", "y", "originX", "originY", "scaleX", "scaleY", "scale", "needsResize", "_angle",
                           "_color", "color", "angle", "smoothing"},
                          {{"_sprite", dispatcher(s.sprite().get())}, {"_bitmap", FieldList{}}, {"_current", 0.0},
                           {"_matrix", s.matrix()}, {"width", 800.0}, {"height", 600.0}},
                          {{"x", 5.0}, {"originY", 2.0}, {"scaleX", 2.0}, {"_angle", 0.5}, {"_color", 0xFF101010 * 1.0},
                           {"needsResize", 0.0}},
                          {}};
         }},
        {"Joystick", [] {
             auto j = std::make_shared<Joystick>();
             // A new joystick reads as not connected. Every member is writable, and connected is
             // written to 1.0.
             return Probe{j, j.get(), {}, {"buttons", "axis", "hat", "ball", "_timeout", "connected"},
                          {{"connected", 0.0}},
                          {{"buttons", FieldMap{{"3", 2.0}, {"12", 0.0}}}, {"axis", FieldList{0.5, -1.0}},
                           {"hat", platform::Point(1, 0)}, {"ball", platform::Point(0, -2)}, {"_timeout", 1.5},
                           {"connected", 1.0}},
                          {{"buttons", FieldMap{{"1", 4.0}}}, {"buttons", FieldMap{{"x", 0.0}}},
                           {"_timeout", std::numeric_limits<double>::infinity()}}};
         }},
        {"Touch", [] {
             // The touch is built at 3, 4 with id 7. It reads as pressed with time 0, and sceneX
             // follows the given x.
             auto t = std::make_shared<Touch>(3, 4, 7);
             return Probe{t, t.get(), {"id", "time", "sceneX", "sceneY", "pressed"}, {"x", "y"},
                          {{"id", 7.0}, {"time", 0.0}, {"pressed", 1.0}, {"sceneX", 3.0}},
                          {{"x", 10.0}, {"y", -1.0}}, {}};
         }},
        {"Image", [] {
             // Images list names only; their values are checked in the Image tests.
             auto i = std::make_shared<Image>(opaque(8, 8));
             return Probe{i, i.get(), join({kGraphicReadOnly, kImageReadOnly}),
                          join({kGraphicWritable, kImageWritable, kImageSource}), {}, {}, {}};
         }},
        {"Spritemap", [] {
             // A 64 by 32 sheet cut into 32 by 32 frames.
             auto s = std::make_shared<Spritemap>(opaque(64, 32), 32, 32);
             return Probe{s, s.get(),
                          join({kGraphicReadOnly, kImageReadOnly, kImageSource,
                                {"frameCount", "columns", "rows", "currentAnim", "_rect", "_width", "_height",
                                 "_columns", "_rows", "_frameCount", "_atlas"}}),
                          join({kGraphicWritable, kImageWritable,
                                {"complete", "callbackFunc", "rate", "_anims", "_anim", "_index", "_frame", "_timer",
                                 "frame", "index"}}),
                          {}, {}, {}};
         }},
        {"Animation", [] {
             // Built with the name "walk" and frames 0 and 1. _parent is the only read-only name.
             auto a = std::make_shared<Animation>("walk", std::vector<int>{0, 1});
             return Probe{a, a.get(), {"_parent"}, {"parent", "name", "frames", "frameRate", "frameCount", "loop"},
                          {}, {}, {}};
         }},
        {"Stamp", [] {
             // The stamp draws from an atlas region of a 6 by 4 bitmap, so _source reads empty and
             // _sourceRect covers the whole 6 by 4.
             auto region = Atlas::loadImageAsRegion(opaque(6, 4));
             auto s = std::make_shared<Stamp>(region);
             return Probe{s, s.get(), join({kGraphicReadOnly, {"_source", "_sourceRect", "_region", "width", "height"}}),
                          kGraphicWritable,
                          {{"_source", {}}, {"_sourceRect", platform::Rectangle(0, 0, 6, 4)},
                           {"_region", shared(region)}, {"width", 6.0}},
                          {}, {}};
         }},
        {"AtlasData", [] {
             // Creating atlas data registers it in AtlasData's static pools.
             // EngineOnStage::TearDown clears those pools after each test.
             auto d = AtlasData::create(opaque(16, 8));
             return Probe{
                 d, d.get(),
                 {"width", "height", "_name", "_refCount", "_layerIndex", "_renderFlags", "_flagRGB", "_flagAlpha",
                  "_tilesheet", "_data", "_dataIndex", "_scene", "_lastAtlas", "_dataPool", "_atlases"},
                 {"blend", "rgb", "alpha"},
                 {{"width", 16.0}, {"height", 8.0}, {"_name", {}}, {"_refCount", 1.0}, {"_layerIndex", -1.0},
                  {"_renderFlags", 28.0}, {"_flagRGB", 1.0}, {"_flagAlpha", 1.0}, {"_tilesheet", bitmap(d->bitmap())},
                  {"_dataIndex", 0.0}},
                 {{"rgb", 0.0}, {"alpha", 0.0}, {"blend", static_cast<double>(AtlasData::BLEND_ADD)}}, {}};
         }},
        {"TileAtlas", [] {
             // A 16 by 8 bitmap cut into 8 by 8 tiles gives exactly two regions, indices 0 and 1,
             // listed in that order.
             auto a = std::make_shared<TileAtlas>(opaque(16, 8), 8, 8);
             return Probe{a, a.get(), {"_data", "width", "height", "_regions"}, {"smooth"},
                          {{"_data", shared(a->data())}, {"width", 16.0},
                           {"_regions", FieldList{shared(a->getRegion(0)), shared(a->getRegion(1))}}},
                          {{"smooth", 0.0}}, {}};
         }},
        {"TextureAtlas", [] {
             // The single named region makes _regions a map with the one key "left".
             auto a = std::make_shared<TextureAtlas>(opaque(16, 8));
             auto left = a->defineRegion("left", platform::Rectangle(0, 0, 8, 8));
             return Probe{a, a.get(), {"_data", "width", "height", "_regions"}, {"smooth"},
                          {{"_regions", FieldMap{{"left", shared(left)}}}, {"height", 8.0}}, {}, {}};
         }},
        {"AtlasRegion", [] {
             // Region 1 is the second 8 by 8 tile of the 16 by 8 sheet, so its rect starts at x 8.
             // Its parent is the atlas's data, not the atlas.
             auto a = std::make_shared<TileAtlas>(opaque(16, 8), 8, 8);
             auto r = a->getRegion(1);
             // tileIndex is compared with the region's own field rather than a fixed number.
             return Probe{keepAll<Object>({a, r}), r.get(), {"tileIndex", "width", "height", "_rect", "_parent"},
                          {"rotated"},
                          {{"tileIndex", static_cast<double>(r->tileIndex)}, {"width", 8.0},
                           {"_rect", platform::Rectangle(8, 0, 8, 8)}, {"_parent", shared(a->data())}},
                          {{"rotated", 1.0}}, {}};
         }},
        {"Graphiclist", [] {
             // other is not in the list at first. It is written in front of child to check that
             // _graphics takes a new order.
             auto child = std::make_shared<Graphic>();
             auto other = std::make_shared<Graphic>();
             auto list = std::make_shared<Graphiclist>(std::vector<std::shared_ptr<Graphic>>{child});
             return Probe{keepAll<Object>({list, child, other}), list.get(),
                          join({kGraphicReadOnly, {"_temp", "_count", "count", "children"}}),
                          join({kGraphicWritable, {"_graphics", "_camera"}}),
                          {{"_graphics", FieldList{shared(child)}}, {"_temp", FieldList{}}, {"_count", 1.0},
                           {"children", FieldList{shared(child)}}},
                          {{"_camera", platform::Point(2, 3)}, {"_graphics", FieldList{shared(other), shared(child)}}},
                          {{"_graphics", FieldList{FieldValue{}}}, {"_graphics", FieldList{shared(list)}}}};
         }},
        {"Text", [] {
             // Text lists names only; its values are checked in the Text tests.
             auto t = std::make_shared<Text>("Hi");
             return Probe{t, t.get(), join({kGraphicReadOnly, kImageReadOnly, kImageSource, {"_field"}}),
                          join({kGraphicWritable, kImageWritable,
                                {"resizable", "textWidth", "textHeight", "font", "size", "align", "leading",
                                 "wordWrap", "_width", "_height", "_text", "_richText", "_format", "_styles", "text",
                                 "richText"}}),
                          {}, {}, {}};
         }},
        {"Canvas", [] {
             // A 20 by 10 canvas listing names only; its values are checked in the Canvas tests.
             auto c = std::make_shared<Canvas>(20, 10);
             return Probe{c, c.get(),
                          join({kGraphicReadOnly,
                                {"_buffers", "_midBuffers", "_maxWidth", "_maxHeight", "_ref", "_refWidth",
                                 "_refHeight", "_graphics", "width", "height"}}),
                          join({kGraphicWritable,
                                {"blend", "angle", "scale", "scaleX", "scaleY", "_redrawBuffers", "_width", "_height",
                                 "_color", "_alpha", "_tint", "_colorTransform", "_matrix", "_red", "_green", "_blue",
                                 "_rect", "color", "alpha"}}),
                          {}, {}, {}};
         }},
        {"Hitbox", [] {
             auto e = std::make_shared<Entity>();
             // Width 10, height 6, offset -2, -3. Attaching the box to the entity sets its parent.
             auto h = std::make_shared<Hitbox>(10, 6, -2, -3);
             e->set_mask(h);
             return Probe{keepAll<Object>({e, h}), h.get(), kMaskReadOnly, kHitboxWritable,
                          {{"_width", 10.0}, {"_height", 6.0}, {"_x", -2.0}, {"_y", -3.0}, {"parent", borrowed(e.get())}},
                          {{"_width", 12.0}, {"_height", 7.0}, {"_x", 1.0}, {"_y", 2.0}}, {}};
         }},
        {"Grid", [] {
             // A 40 by 20 grid of 10 by 10 tiles has 40 / 10 = 4 columns and 20 / 10 = 2 rows.
             // Tile 1, 0 is set before the reads.
             auto g = std::make_shared<Grid>(40, 20, 10, 10);
             g->setTile(1, 0);
             return Probe{g, g.get(), join({kMaskReadOnly, {"tileWidth", "tileHeight"}}),
                          join({kHitboxWritable, {"usePositions", "columns", "rows", "data", "_tile", "_rect",
                                                  "_point", "_point2"}}),
                          {{"_tile", platform::Rectangle(0, 0, 10, 10)}, {"columns", 4.0}, {"rows", 2.0},
                           {"data", FieldList{FieldList{0.0, 1.0}, FieldList{}}}},
                          {{"data", FieldList{FieldList{1.0}, FieldList{0.0, 0.0, 1.0}}}, {"columns", 8.0},
                           {"_tile", platform::Rectangle(0, 0, 5, 4)}},
                          {{"columns", 0.0}, {"_width", 0.0}, {"rows", 1e10}, {"_tile", platform::Rectangle(0, 0, 0, 5)},
                           {"_tile", platform::Rectangle(1, 0, 5, 5)}, {"_tile", platform::Rectangle(0, 0, 2.5, 5)}}};
         }},
        {"Pixelmask", [] {
             // The source is captured in the read below, so only the mask needs keeping. The 5 by
             // 3 box comes from the bitmap's size.
             auto source = opaque(5, 3);
             auto p = std::make_shared<Pixelmask>(source);
             return Probe{keepAll<Object>({p}), p.get(), join({kMaskReadOnly, kBoxSize}),
                          join({kBoxOffset, {"threshold", "_data", "data", "_rect", "_point", "_point2"}}),
                          {{"_data", bitmap(source)}, {"_width", 5.0}, {"height", 3.0}},
                          {{"_data", bitmap(opaque(2, 2))}, {"threshold", 4.0}, {"_x", 2.0}},
                          {{"_data", FieldValue{}}, {"data", FieldValue{}}}};
         }},
        {"Masklist", [] {
             // A default Hitbox and a circle of radius 2. The reads expect the list's box to be 4
             // by 4 at x 0, which is the circle's diameter of 2 * 2.
             auto a = std::make_shared<Hitbox>();
             auto b = std::make_shared<Circle>(2);
             auto list = std::make_shared<Masklist>(std::vector<std::shared_ptr<Mask>>{a, b});
             return Probe{keepAll<Object>({list, a, b}), list.get(),
                          join({kMaskReadOnly, kBoxSize, kBoxOffset, {"_temp", "_count", "count"}}), {"_masks"},
                          {{"_masks", FieldList{shared(a), shared(b)}}, {"_temp", FieldList{}}, {"_count", 2.0},
                           {"width", 4.0}, {"_height", 4.0}, {"x", 0.0}},
                          {{"_masks", FieldList{shared(b)}}},
                          {{"_masks", FieldList{FieldValue{}}}, {"_masks", FieldList{shared(list)}}}};
         }},
        {"SlopedGrid", [] {
             // 20 by 10 with 10 by 10 tiles gives 2 columns and 1 row.
             auto g = std::make_shared<SlopedGrid>(20, 10, 10, 10);
             // The 0.2 offset reads back as yOffset 2.0, which is 0.2 of the 10-pixel tile height.
             // The tile's type reads as 3.0.
             g->setTile(1, 0, TileType::BelowSlope, 0.5, 0.2);
             // Every field of an unset tile is 0. Tile 0, 0 and _emptyTile both read as this map.
             const FieldMap empty{{"type", 0.0}, {"slope", 0.0}, {"yOffset", 0.0}};
             return Probe{g, g.get(),
                          join({kMaskReadOnly, {"data", "_tile", "tileWidth", "tileHeight", "_emptyTile"}}),
                          join({kHitboxWritable, {"usePositions", "columns", "rows", "_rect", "_point", "_point2"}}),
                          {{"data", FieldList{FieldList{empty, FieldMap{{"type", 3.0}, {"slope", 0.5},
                                                                         {"yOffset", 2.0}}}}},
                           {"_emptyTile", empty}},
                          {{"rows", 3.0}}, {{"rows", 0.0}, {"height", 0.0}}};
         }},
        {"Circle", [] {
             // A radius of 3 gives _squaredRadius 3 * 3 = 9 and a box 2 * 3 = 6 wide.
             auto c = std::make_shared<Circle>(3);
             return Probe{c, c.get(), join({kMaskReadOnly, kBoxSize, {"_squaredRadius"}}),
                          join({kBoxOffset, {"_radius", "radius"}}),
                          {{"_radius", 3.0}, {"_squaredRadius", 9.0}, {"_width", 6.0}},
                          {{"_radius", 4.0}, {"radius", 5.0}, {"_x", 1.0}}, {}};
         }},
        {"Polygon", [] {
             // The right triangle spans 4 along x and 3 along y, so its derived box is 4 wide and
             // 3 high.
             auto p = std::make_shared<Polygon>(std::vector<platform::Point>{{0, 0}, {4, 0}, {0, 3}});
             return Probe{p, p.get(),
                          join({kMaskReadOnly, kBoxSize,
                                {"_axes", "_fakeEntity", "_fakeTileHitbox", "_indicesToRemove", "firstProj",
                                 "secondProj", "vertical", "horizontal"}}),
                          join({kBoxOffset, {"origin", "_angle", "_points", "points", "angle"}}),
                          {{"_angle", 0.0}, {"vertical", platform::Point(0, 1)}, {"horizontal", platform::Point(1, 0)},
                           {"_indicesToRemove", FieldList{}}, {"_fakeEntity", {}}, {"_width", 4.0}, {"height", 3.0}},
                          {{"origin", platform::Point(1, 1)}, {"y", -2.0},
                           {"_points", FieldList{platform::Point(0, 0), platform::Point(2, 0), platform::Point(2, 2)}},
                           {"_angle", 30.0}},
                          {{"_points", FieldList{platform::Point(0, 0)}}, {"points", FieldList{}}}};
         }},
        {"Projection", [] {
             auto p = std::make_shared<math::Projection>(-1, 2);
             // Both bounds are writable and read back as given, min -1 and max 2.
             return Probe{p, p.get(), {}, {"max", "min"}, {{"min", -1.0}, {"max", 2.0}}, {{"max", 7.5}}, {}};
         }},
        {"Console", [] {
             // The console is built on first use by Core. The fixture resets Core::_console before
             // and after each test, so every test gets a fresh one.
             Console& c = Core::get_console();
             return Probe{
                 nullptr, &c,
                 {"_enabled", "_scrolling", "_selecting", "_dragging", "_panning", "_sprite",
                  "_format", "_back", "_fpsRead", "_fpsReadText", "_fpsInfo", "_fpsInfoText0", "_fpsInfoText1",
                  "_memReadText", "_layerList", "_logRead", "_logReadText0", "_logReadText1", "_logHeight",
                  "_logBar", "_logBarGlobal", "_entRead", "_entReadText", "_debRead", "_debReadText0",
                  "_debReadText1", "_butRead", "_butDebug", "_butOutput", "_butPlay", "_butPause", "_butStep",
                  "_bmpLogo", "_entScreen", "_entSelect", "_entRect", "_logLines", "LOG", "LAYER_LIST",
                  "ENTITY_LIST", "SCREEN_LIST", "SELECT_LIST", "WATCH_LIST", "width", "height"},
                 {"toggleKey", "debugDraw", "_visible", "_paused", "_debug", "_logScroll", "visible", "paused",
                  "debug"},
                 {{"_enabled", 0.0}, {"_logLines", 33.0}, {"_sprite", dispatcher(&c.sprite())},
                  {"_layerList", sharedAt(&c.layerList())},
                  {"WATCH_LIST", FieldList{std::string("x"), std::string("y")}}, {"LOG", FieldList{}},
                  {"SELECT_LIST", FieldList{}}},
                 {{"toggleKey", 65.0}, {"debugDraw", 0.0}, {"_logScroll", 0.5}, {"_visible", 1.0},
                  {"_visible", 0.0}},
                 {{"_logScroll", 1.5}}};
         }},
        {"VisibleLabel", [] {
             // The row is named VisibleLabel but builds a debug::MaskLabel. Its label is the
             // dispatcher it holds.
             auto l = std::make_shared<debug::MaskLabel>(platform::TextFormat());
             return Probe{l, l.get(), {"active", "inactive", "label"}, {"display"},
                          {{"label", dispatcher(l->label.get())}}, {{"display", 0.0}}, {}};
         }},
        {"LayerLabel", [] {
             // The layer number given to the constructor reads back as 4, and count is empty
             // before any entities are counted.
             auto l = std::make_shared<debug::LayerLabel>(4, platform::TextFormat());
             return Probe{l, l.get(), {"active", "inactive", "label", "layer"}, {"display", "count"},
                          {{"layer", 4.0}, {"count", {}}}, {}, {}};
         }},
        {"LayerList", [] {
             auto l = std::make_shared<debug::LayerList>();
             // One pair, for layer 1, yields one label keyed "1". The mask label is compared
             // through an aliased pointer because the list returns it by reference.
             l->set({{1, 2}});
             return Probe{l, l.get(), {"_labels", "_maskLabel", "_textFormat"}, {},
                          {{"_labels", FieldMap{{"1", shared(l->labels().at(1))}}},
                           {"_maskLabel", sharedAt(l->maskLabel())}},
                          {}, {}};
         }},
        {"Engine", [] {
             // The fixture's unique_ptr owns the engine and Core::engine points at it, so the
             // probe keeps nothing.
             Engine& e = *Core::engine;
             return Probe{nullptr, &e,
                          {"tickRate", "_delta", "_time", "_last", "_timer", "_rate", "_skip", "_prev", "_updateTime",
                           "_renderTime", "_gameTime", "_systemTime", "_frameLast", "_frameListSum", "_frameList"},
                          {"paused", "maxElapsed", "maxFrameSkip"},
                          {{"tickRate", 4.0}, {"_rate", 1000.0 / 30}, {"_skip", 1000.0 / 30 * 6}},
                          {{"paused", 1.0}, {"maxElapsed", 0.05}, {"maxFrameSkip", 2.0}, {"paused", 0.0}},
                          {{"maxFrameSkip", -1.0}}};
         }},
        {"Core", [] {
             // Core's static members are reached through its statics object. The expected values
             // follow from the fixture's Engine::create(800, 600, 30, true).
             return Probe{
                 nullptr, &Core::statics(),
                 {"width", "height", "windowWidth", "windowHeight", "fixed", "frameRate", "assignedFrameRate",
                  "elapsed", "screen", "buffer", "bounds", "tweener", "focused", "halfWidth", "halfHeight", "choose",
                  "random", "log", "watch", "_scene", "_goto", "_console", "_updateTime", "_renderTime", "_gameTime",
                  "_systemTime", "_bitmap", "_seed", "_soundTransform", "stage", "engine", "zero", "sprite",
                  "entity", "console", "DEG", "RAD", "NUMBER_MAX_VALUE"},
                 {"rate", "defaultFont", "camera", "renderMode", "orientations", "randomSeed", "time", "_time",
                  "_volume", "_pan", "point", "point2", "rect", "matrix", "scene", "world", "fullscreen", "volume",
                  "pan"},
                 {{"width", 800.0}, {"fixed", 1.0}, {"assignedFrameRate", 30.0}, {"screen", shared(Core::screen)},
                  {"tweener", shared(Core::tweener)}, {"_scene", shared(Core::_scene)},
                  {"engine", borrowed(Core::engine)}, {"entity", shared(Core::entity)},
                  {"_soundTransform", FieldMap{{"volume", 1.0}, {"pan", 0.0}}}, {"DEG", Core::DEG}},
                 {{"rate", 1.0}, {"camera", platform::Point(5, 6)}, {"renderMode", 1.0}, {"randomSeed", 42.0},
                  {"volume", 0.5}, {"_pan", -0.25}, {"orientations", FieldList{1.0}}, {"orientations", FieldList{}},
                  {"scene", shared(Core::_scene)}},
                 {{"renderMode", 2.0}}};
         }},
        {"Input", [] {
             // Requesting joystick 2 creates it first, so _joysticks has exactly the key "2" when
             // the probe reads.
             Input::joystick(2);
             return Probe{nullptr, &Input::statics(),
                          {"multiTouchSupported", "mouseWheelDelta", "mouseX", "mouseY", "mouseStageX", "mouseStageY",
                           "touches", "joysticks", "_enabled", "_touchNum", "_key", "_keyNum", "_press", "_pressNum",
                           "_release", "_releaseNum", "_mouseWheelDelta", "_touches", "_joysticks",
                           "_nativeCorrection"},
                          {"keyString", "lastKey", "mouseDown", "mouseUp", "mousePressed", "mouseReleased",
                           "rightMouseDown", "rightMouseUp", "rightMousePressed", "rightMouseReleased",
                           "middleMouseDown", "middleMouseUp", "middleMousePressed", "middleMouseReleased",
                           "mouseWheel", "_control"},
                          {{"_joysticks", FieldMap{{"2", borrowed(&Input::joystick(2))}}}, {"_pressNum", 0.0},
                           {"touches", FieldMap{}}},
                          {{"keyString", std::string("abc")}, {"mouseDown", 1.0}, {"mouseDown", 0.0},
                           {"_control", FieldMap{{"jump", FieldList{38.0, 87.0}}}}},
                          {{"keyString", std::string(102, 'a')}}};
         }},
        {"Draw", [] {
             // blend takes a named mode or an empty value, while an unknown name is refused.
             return Probe{nullptr, &utils::Draw::statics(), {"_target", "_camera", "_graphics"},
                          {"blend", "_rect", "_matrix"}, {},
                          {{"blend", std::string("add")}, {"blend", {}}, {"_matrix", platform::Matrix(2, 0, 0, 2, 1, 1)}},
                          {{"blend", std::string("sparkle")}}};
         }},
        {"Ease", [] {
             // Each constant is compared with Ease's own getter rather than with a literal.
             return Probe{nullptr, &utils::Ease::statics(), {"PI", "PI2", "EL"}, {},
                          {{"PI", utils::Ease::get_PI()}, {"PI2", utils::Ease::get_PI2()}, {"EL", utils::Ease::get_EL()}},
                          {}, {}};
         }},
    };
    // Returned by reference, since the static table lives for the whole process.
    return table;
}

// An 800 by 600 engine on the process's stage, as the game runs it.
class EngineOnStage : public ::testing::Test {
protected:
    // A fake clock is installed and the previous clock saved for TearDown. Input, the scene, the
    // goto target and the console state from earlier tests are cleared.
    void SetUp() override {
        _previousClock = platform::Clock::install(std::make_shared<platform::FakeClock>(1000));
        platform::Stage::current().setSize(800, 600);
        engine::Input::reset();
        Core::_scene = std::make_shared<engine::Scene>();
        Core::_goto.reset();
        // The camera points at the start camera, and the size is zeroed, while Engine::create
        // runs. Only afterwards does the camera follow the fixture's scene.
        Core::camera = &Core::_startCamera;
        Core::width = Core::height = 0;
        _engine = engine::Engine::create<engine::Engine>(800, 600, 30, true);
        Core::camera = &Core::_scene->camera;
        Core::_console.reset();
    }
    // The atlas pools and last atlas are static, so they are emptied here or atlases from one row
    // would remain for the next. The console goes before the engine, and the clock installed
    // before SetUp comes back last.
    void TearDown() override {
        engine::graphics::atlas::AtlasData::endScene();
        engine::graphics::atlas::AtlasData::_dataPool.clear();
        engine::graphics::atlas::AtlasData::_atlases.clear();
        engine::graphics::atlas::AtlasData::_lastAtlas.reset();
        Core::_console.reset();
        _engine.reset();
        engine::Input::reset();
        Core::stage = nullptr;
        Core::camera = &Core::_startCamera;
        platform::Clock::install(_previousClock);
    }

private:
    // Held so TearDown can reinstall the clock that was active before SetUp.
    std::shared_ptr<platform::Clock> _previousClock;
    // Owning the engine here keeps Core::engine valid from SetUp to TearDown.
    std::unique_ptr<engine::Engine> _engine;
};

// Gives each row the same fresh engine through EngineOnStage.
class ListedMembersTest : public EngineOnStage, public ::testing::WithParamInterface<Row> {};

TEST_P(ListedMembersTest, EachListedMemberIsReachableByName) {
    // The row's factory runs here, after SetUp, so the globals it reaches already exist.
    Probe probe = GetParam().make();
    ASSERT_NE(probe.object, nullptr);
    Object& o = *probe.object;
    // Checks that each listed name is declared, and that the read-only ones refuse a write.
    testrig::expectListed(o, probe.readOnly, probe.writable);
    for (const auto& c : probe.reads) {
        SCOPED_TRACE(c.name);
        // SCOPED_TRACE names the member in a failure message, since one row checks many reads.
        EXPECT_EQ(o.getValue(c.name), c.value);
    }
    testrig::expectWritable(o, probe.writes);
    testrig::expectRefused(o, probe.refused);
    // An unknown name reads as an empty value rather than failing, for every class.
    EXPECT_EQ(o.getValue("noSuchMember"), FieldValue{});
}

// Each instance is named after its row's class, so the cls strings must stay unique and made only
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(EngineClasses, ListedMembersTest, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<Row>& row) { return std::string(row.param.cls); });

// Writes by name run what the class's own setters run: the scene re-files an entity
// written a new layer, type or name; a mask written attaches to it; a box written
// reaches the owner; a callback and an easing written drive the tween; the screen's
// rotation re-derives the view; the catch-up limit re-derives the backlog kept.
TEST_F(EngineOnStage, WritesByNameRunTheSetters) {
    using namespace engine;
    // A scene on the stack with one committed entity. Before the writes, that entity sits on layer
    // 0, as the expectations below show.
    Scene scene;
    auto e = std::make_shared<Entity>();
    scene.add(e);
    scene.updateLists();
    // Writing _layer moves the entity from layer 0 to layer 5, which is why layer 0 ends up empty.
    e->setValue("_layer", 5.0);
    e->setValue("_type", std::string("wall"));
    e->setValue("_name", std::string("hero"));
    EXPECT_EQ(scene.layerCount(5), 1);
    EXPECT_EQ(scene.layerCount(0), 0);
    EXPECT_EQ(scene.typeFirst("wall"), e.get());
    EXPECT_EQ(scene.getInstance("hero"), e.get());
    auto box = std::make_shared<masks::Hitbox>(6, 4);
    // Writing a mask attaches it to the entity, making the entity its parent.
    e->setValue("_mask", box);
    EXPECT_EQ(box->parent, e.get());
    // The box is 6 wide before this write; the owner's width then reads 9.
    box->setValue("_width", 9.0);
    EXPECT_EQ(e->width, 9) << "the owner's box follows";
    auto circle = std::make_shared<masks::Circle>(2);
    // A radius of 4 gives a box 2 * 4 = 8 wide and a squared radius of 16.
    circle->setValue("_radius", 4.0);
    EXPECT_EQ(circle->getValue("_width"), FieldValue(8.0));
    EXPECT_EQ(circle->getValue("_squaredRadius"), FieldValue(16.0));

    Tweener owner;
    // A tween of 2 with a squaring easing, so its shape shows in the scale.
    auto tween = owner.addTween(std::make_shared<Tween>(2.0));
    int done = 0;
    tween->setValue("_callback", FieldFunction("done", [&done](const FieldList&) {
                        ++done;
                        return FieldValue{};
                    }));
    tween->setValue("_ease", FieldFunction("square", [](const FieldList& a) {
                        const double t = std::get<double>(a.items.at(0));
                        return FieldValue(t * t);
                    }));
    tween->start();
    // The first update leaves the progress at half, and the easing written turns that into 0.5 *
    // 0.5 = 0.25.
    owner.updateTweens();
    EXPECT_EQ(tween->get_scale(), 0.25) << "the easing written shapes the progress";
    owner.updateTweens();
    // The tween is run to completion again. done stays 1 and _callback reads empty afterward, so
    // the callback is cleared after it runs.
    tween->start();
    owner.updateTweens();
    owner.updateTweens();
    EXPECT_EQ(done, 1) << "the callback written runs on the first completion only";
    EXPECT_EQ(tween->getValue("_callback"), FieldValue{});

    // The written rotation is checked through the b term of the view matrix.
    Core::screen->setValue("_angle", 0.5);
    EXPECT_NE(Core::screen->matrix().b, 0) << "the view turned";
    Core::engine->setValue("maxFrameSkip", 2.0);
    // With a limit of two skipped frames, the backlog kept is three steps.
    EXPECT_EQ(Core::engine->getValue("_skip"), FieldValue(Core::engine->stepLength() * 3));
}

} // namespace
