#pragma once
// The strong references an owner keeps to the members of its intrusive lists
// (a scene to its entities, a tweener to its tweens). Each member remembers
// its slot here, so holding and releasing are constant time.

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class T, std::size_t T::*Slot>
class OwnedRefs {
public:
    void hold(std::shared_ptr<T> p) {
        (*p).*Slot = _refs.size();
        _refs.push_back(std::move(p));
    }
    // Hands the reference back to the caller, who decides whether the member lives on.
    std::shared_ptr<T> release(T* p) {
        const std::size_t i = p->*Slot;
        std::shared_ptr<T> out = std::move(_refs[i]);
        if (i + 1 != _refs.size()) {
            _refs[i] = std::move(_refs.back());
            (*_refs[i]).*Slot = i;
        }
        _refs.pop_back();
        return out;
    }
    std::size_t size() const { return _refs.size(); }

private:
    std::vector<std::shared_ptr<T>> _refs;
};

} // namespace engine
