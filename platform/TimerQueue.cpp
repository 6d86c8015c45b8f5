/*
 * Holds the running timers as plain pointers, without duplicates and in the order they were added;
 * timers add and remove themselves. runDue picks the due timers at one clock reading, fires them
 * earliest first and skips any that a listener removed meanwhile.
 */
#include "platform/TimerQueue.hpp"

#include <algorithm>

#include "platform/Clock.hpp"
#include "platform/Timer.hpp"

namespace platform {

TimerQueue& TimerQueue::current() {
    // One queue for the process, created on first use.
    static TimerQueue queue;
    return queue;
}

void TimerQueue::add(Timer* timer) {
    if (!has(timer)) _timers.push_back(timer);
}

void TimerQueue::remove(Timer* timer) { std::erase(_timers, timer); }

bool TimerQueue::has(const Timer* timer) const {
    return std::find(_timers.begin(), _timers.end(), timer) != _timers.end();
}

int TimerQueue::runDue() {
    const double now = Clock::current().now();
    std::vector<Timer*> due;
    for (Timer* t : _timers)
        if (t->_due <= now) due.push_back(t);
    // A stable sort keeps start order among timers due at the same time.
    std::stable_sort(due.begin(), due.end(), [](const Timer* a, const Timer* b) { return a->_due < b->_due; });
    int fired = 0;
    for (Timer* t : due) {
        // A listener may have stopped or destroyed a later timer.
        if (!has(t)) continue;
        t->fire(now);
        ++fired;
    }
    return fired;
}

std::optional<double> TimerQueue::nextDue() const {
    if (_timers.empty()) return std::nullopt;
    // Timers not yet due count too; the result is empty only when no timer is queued.
    double earliest = _timers.front()->_due;
    for (const Timer* t : _timers) earliest = std::min(earliest, t->_due);
    return earliest;
}

} // namespace platform

