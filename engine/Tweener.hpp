#pragma once
// Owner of a list of tweens that it advances once per step; base of Entity and
// Scene, and the engine-wide Core::tweener.
//
// Ownership: a tweener holds every tween in its list (see Scene.hpp for the
// scheme); removeTween hands that reference back to the caller.

#include <cstddef>
#include <memory>

#include "engine/Object.hpp"
#include "engine/OwnedRefs.hpp"
#include "engine/Tween.hpp"

namespace engine {

class Tweener : public Object {
    EF_CLASS(Tweener, "engine.Tweener")
public:
    Tweener() = default;
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;
    // Removes every tween still in the list.
    ~Tweener() override;

    // Whether the owner runs: the engine and the scene advance its tweens and
    // call update() only while it is true.
    bool active = true;
    // When true, the tweens are cleared when an entity leaves its scene or the
    // engine switches away from a scene.
    bool autoClear = false;

    bool get_hasTween() const { return _tween != nullptr; }

    // Links t in at the head of the list (newest first) and starts it when asked.
    // Throws std::logic_error "Cannot add a Tween object more than once." when t
    // already has an owner; nothing changes then.
    template <class T>
    std::shared_ptr<T> addTween(std::shared_ptr<T> t, bool start = false) {
        linkTween(t, start);
        return t;
    }
    // Unlinks t, deactivated and without an owner, and returns the reference the
    // list held. Throws std::logic_error "Core object does not contain Tween."
    // when this tweener does not own t; nothing changes then.
    virtual std::shared_ptr<Tween> removeTween(Tween* t);
    virtual void clearTweens();
    // Advances the active tweens once, newest first; a tween that completes
    // runs its life cycle (Tween::finish) right after its update.
    virtual void updateTweens();
    // Per-step hook; empty here.
    virtual void update() {}

    const PropertyTable& propertyTable() const override;

private:
    void linkTween(std::shared_ptr<Tween> t, bool start);

    using TweenList = IntrusiveList<Tween, &Tween::_prev, &Tween::_next>;
    Tween* _tween = nullptr; // head: the newest tween
    OwnedRefs<Tween, &Tween::_slot> _tweens;
};

} // namespace engine
