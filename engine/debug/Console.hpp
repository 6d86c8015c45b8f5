#pragma once
// The in-game debug console. Made only through HXP::get_console() on first
// use; the game never makes one. For now it only keeps its log lines and
// watch list: the overlay comes later.

#include <string>
#include <vector>

namespace engine {

class Console {
public:
    Console();
    virtual ~Console() = default;

    // Joins the texts with single blanks; every line of the result becomes one log line.
    virtual void log(const std::vector<std::string>& data);
    // Appends the property names to the watch list.
    virtual void watch(const std::vector<std::string>& properties);
    // Per-step update, run by the engine after each step's update.
    virtual void update();

    const std::vector<std::string>& logLines() const { return _log; }
    const std::vector<std::string>& watchList() const { return _watch; }

private:
    std::vector<std::string> _log;
    std::vector<std::string> _watch;
};

} // namespace engine
