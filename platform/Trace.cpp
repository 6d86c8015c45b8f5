#include "platform/Trace.hpp"

#include <cstdio>
#include <utility>

namespace platform {

namespace {
TraceSink& sink() {
    static TraceSink current;
    return current;
}
} // namespace

std::string formatTrace(std::string_view file, int line, std::string_view message) {
    std::string text;
    text.reserve(file.size() + message.size() + 16);
    text.append(file).append(":").append(std::to_string(line)).append(": ").append(message);
    return text;
}

void trace(std::string_view file, int line, std::string_view message) {
    if (auto& s = sink()) {
        s(file, line, message);
        return;
    }
    std::string text = formatTrace(file, line, message);
    text.push_back('\n');
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

TraceSink setTraceSink(TraceSink next) {
    return std::exchange(sink(), std::move(next));
}

} // namespace platform
