#include "engine/Tweener.hpp"

#include <stdexcept>

#include "engine/PropertyTable.hpp"

namespace engine {

Tweener::~Tweener() {
    // Unlink without the owner's checks: the tweens may outlive the owner.
    while (_tween) {
        Tween* t = _tween;
        TweenList::unlink(_tween, t);
        t->_parent = nullptr;
        t->active = false;
        _tweens.release(t);
    }
}

void Tweener::linkTween(std::shared_ptr<Tween> t, bool start) {
    if (t->_parent) throw std::logic_error("Cannot add a Tween object more than once.");
    Tween* raw = t.get();
    raw->_parent = this;
    TweenList::pushFront(_tween, raw);
    _tweens.hold(std::move(t));
    if (start) raw->start();
}

std::shared_ptr<Tween> Tweener::removeTween(Tween* t) {
    if (!t || t->_parent != this) throw std::logic_error("Core object does not contain Tween.");
    TweenList::unlink(_tween, t);
    t->_parent = nullptr;
    t->active = false;
    return _tweens.release(t);
}

void Tweener::clearTweens() {
    for (Tween* t = _tween; t;) {
        Tween* next = t->_next;
        removeTween(t);
        t = next;
    }
}

void Tweener::updateTweens() {
    // The pass keeps the current and the next tween alive, since a tween's
    // listeners may cancel either of them.
    std::shared_ptr<Tween> t = _tween ? _tween->shared_from_this() : nullptr;
    while (t) {
        std::shared_ptr<Tween> next = t->_next ? t->_next->shared_from_this() : nullptr;
        if (t->active) {
            t->update();
            if (t->_finish) t->finish();
        }
        t = std::move(next);
    }
}

const PropertyTable& Tweener::propertyTable() const {
    static const PropertyTable table(Object::propertyTable(), {
        field("active", &Tweener::active),
        field("autoClear", &Tweener::autoClear),
        readOnly("hasTween", &Tweener::get_hasTween),
        // The head of the list: addTween and removeTween keep it.
        valueReadOnlyField("_tween", &Tweener::_tween),
    });
    return table;
}

} // namespace engine
