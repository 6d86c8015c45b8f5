#pragma once
// The one place where the engine's intrusive lists are relinked. A list is
// threaded through two link members of its elements (Prev towards the head,
// Next towards the tail); its owner keeps the head, and the tail where the
// list has one. Every operation is constant time and allocates nothing.
// The links never own: whoever holds the list keeps its elements alive
// (see OwnedRefs).
//
//     using UpdateList = IntrusiveList<Entity, &Entity::_updatePrev, &Entity::_updateNext>;
//     UpdateList::pushFront(_updateFirst, e);

namespace engine {

template <class T, T* T::*Prev, T* T::*Next>
struct IntrusiveList {
    // Links e in as the new head.
    static void pushFront(T*& head, T* e) {
        e->*Prev = nullptr;
        e->*Next = head;
        if (head) head->*Prev = e;
        head = e;
    }
    static void pushFront(T*& head, T*& tail, T* e) {
        if (!head) tail = e;
        pushFront(head, e);
    }
    // Links e in as the new tail.
    static void pushBack(T*& head, T*& tail, T* e) {
        e->*Next = nullptr;
        e->*Prev = tail;
        if (tail) tail->*Next = e;
        else head = e;
        tail = e;
    }
    // Unlinks e and clears both of its links.
    static void unlink(T*& head, T* e) {
        T* prev = e->*Prev;
        T* next = e->*Next;
        if (head == e) head = next;
        if (next) next->*Prev = prev;
        if (prev) prev->*Next = next;
        e->*Prev = nullptr;
        e->*Next = nullptr;
    }
    static void unlink(T*& head, T*& tail, T* e) {
        if (tail == e) tail = e->*Prev;
        unlink(head, e);
    }
    // Swaps e with its neighbour towards the tail; nothing when e is the tail.
    static void swapWithNext(T*& head, T*& tail, T* e) {
        T* n = e->*Next;
        if (!n) return;
        unlink(head, tail, e);
        // e goes right behind n.
        T* after = n->*Next;
        e->*Prev = n;
        e->*Next = after;
        n->*Next = e;
        if (after) after->*Prev = e;
        else tail = e;
    }
    // Swaps e with its neighbour towards the head; nothing when e is the head.
    static void swapWithPrev(T*& head, T*& tail, T* e) {
        if (T* p = e->*Prev) swapWithNext(head, tail, p);
    }
};

} // namespace engine
