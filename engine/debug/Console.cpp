#include "engine/debug/Console.hpp"

#include <sstream>

#include "engine/utils/Input.hpp"

namespace engine {

Console::Console() {
    _watch = {"x", "y"};
    Input::define("_ARROWS", {39, 37, 40, 38});
}

void Console::log(const std::vector<std::string>& data) {
    std::string text;
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (i > 0) text += ' ';
        text += data[i];
    }
    if (text.find('\n') == std::string::npos) {
        _log.push_back(text);
        return;
    }
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) _log.push_back(line);
}

void Console::watch(const std::vector<std::string>& properties) {
    if (properties.size() <= 1) {
        if (!properties.empty()) _watch.push_back(properties.front());
        return;
    }
    _watch.insert(_watch.end(), properties.begin(), properties.end());
}

void Console::update() {}

} // namespace engine
