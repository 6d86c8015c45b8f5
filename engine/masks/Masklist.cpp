#include "engine/masks/Masklist.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/FieldArguments.hpp"
#include "engine/masks/CellIndex.hpp"

namespace engine::masks {

namespace {
constexpr const char* INVALID_CAST = "Invalid Cast";
} // namespace

Masklist::Masklist(std::vector<std::shared_ptr<Mask>> masks) {
    for (auto& mask : masks) add(std::move(mask));
}

Masklist::~Masklist() {
    for (auto& mask : _masks)
        if (mask && mask->list == this) mask->list = nullptr;
}

const char* Masklist::refusal(const Mask* mask) const {
    if (!mask) return "A mask list cannot hold a null mask.";
    if (!dynamic_cast<const Hitbox*>(mask)) return INVALID_CAST;
    for (const Mask* holder = this; holder; holder = holder->list)
        if (holder == mask) return "A mask list cannot contain itself.";
    return nullptr;
}

std::shared_ptr<Mask> Masklist::add(std::shared_ptr<Mask> mask) {
    if (const char* why = refusal(mask.get())) throw std::invalid_argument(why);
    _masks.push_back(mask);
    ++_count;
    mask->list = this;
    mask->parent = parent;
    update();
    return mask;
}

std::shared_ptr<Mask> Masklist::remove(const std::shared_ptr<Mask>& mask) {
    if (std::find(_masks.begin(), _masks.end(), mask) == _masks.end()) return mask;
    _temp.clear();
    for (auto& entry : _masks) {
        if (entry == mask) {
            mask->list = nullptr;
            mask->parent = nullptr;
            --_count;
        } else {
            _temp.push_back(std::move(entry));
        }
    }
    _masks.swap(_temp);
    _temp.clear();
    update();
    return mask;
}

void Masklist::removeAt(int index) {
    const int n = static_cast<int>(_masks.size());
    if (n == 0) return;
    const int position = index % n;
    if (position < 0) return;
    _masks[position]->list = nullptr;
    _masks.erase(_masks.begin() + position);
    --_count;
    update();
}

void Masklist::removeAll() {
    for (auto& mask : _masks) mask->list = nullptr;
    _count = 0;
    _masks.clear();
    _temp.clear();
    update();
}

std::shared_ptr<Mask> Masklist::getMask(int index) const {
    const int n = static_cast<int>(_masks.size());
    if (n == 0) return nullptr;
    const int position = index % n;
    return position < 0 ? nullptr : _masks[position];
}

void Masklist::update() {
    // Sums in 64 bits: boxes near the int range must not overflow.
    long long left = 0, top = 0, right = 0, bottom = 0;
    for (const auto& entry : _masks) {
        const auto* box = dynamic_cast<const Hitbox*>(entry.get());
        if (!box) throw std::logic_error(INVALID_CAST);
        const long long x = box->get_x(), y = box->get_y();
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x + box->get_width());
        bottom = std::max(bottom, y + box->get_height());
    }
    _x = static_cast<int>(left);
    _y = static_cast<int>(top);
    _width = saturateInt(right - left);
    _height = saturateInt(bottom - top);
    Hitbox::update();
}

void Masklist::assignTo(Entity* owner) {
    for (auto& mask : _masks) mask->assignTo(owner);
    Mask::assignTo(owner);
}

bool Masklist::collide(Mask& mask) {
    for (auto& member : _masks)
        if (member->collide(mask)) return true;
    return false;
}

bool Masklist::collideMasklist(Mask& other) {
    auto* otherList = dynamic_cast<Masklist*>(&other);
    if (!otherList) return collide(other);
    for (auto& a : _masks)
        for (auto& b : otherList->_masks)
            if (a->collide(*b)) return true;
    return false;
}

void Masklist::debugDraw(platform::Graphics& graphics, double scaleX, double scaleY) {
    for (auto& mask : _masks) mask->debugDraw(graphics, scaleX, scaleY);
}

// "collideMasklist": the test as a function value bound to this list, taking the
// other mask and giving a Bool (1 or 0). Called after the list is gone, it throws.
PropertyTable::Property Masklist::collideMasklistByName() {
    PropertyTable::Property p{"collideMasklist", {}, {}, {}, {}};
    p.getValue = [](const Object& o) -> FieldValue {
        auto* self = const_cast<Masklist*>(static_cast<const Masklist*>(&o));
        std::weak_ptr<const void> alive = o.lifetime();
        return namedFunction("collideMasklist", 1, [self, alive](const FieldArguments& a) {
            if (alive.expired()) throw std::logic_error("collideMasklist: the mask list no longer exists");
            return self->collideMasklist(*a.object<Mask>(0)) ? 1.0 : 0.0;
        });
    };
    return p;
}

const PropertyTable& Masklist::propertyTable() const {
    static const PropertyTable table(Hitbox::propertyTable(), {
        // The box is the members' bounds, which update() computes again: read only.
        derivedBox("width"), derivedBox("height"), derivedBox("x"), derivedBox("y"),
        derivedBox("_width"), derivedBox("_height"), derivedBox("_x"), derivedBox("_y"),
        readOnly("count", &Masklist::get_count),
        // The members written replace the list's as removeAll and an add of each
        // would (the count, each member's list and parent links and the bounds
        // follow); a list with a member add refuses is refused whole. The spare list
        // and the count are read only: add and remove keep them.
        computed<Masklist>(
            "_masks", [](const Masklist& l) { return l._masks; },
            [](Masklist& l, const std::vector<std::shared_ptr<Mask>>& masks) {
                for (const auto& mask : masks)
                    if (l.refusal(mask.get())) property_detail::invalidValue("_masks");
                l.removeAll();
                for (const auto& mask : masks) l.add(mask);
            }),
        valueReadOnlyField("_temp", &Masklist::_temp),
        readOnlyField("_count", &Masklist::_count),
        collideMasklistByName(),
    });
    return table;
}

} // namespace engine::masks
