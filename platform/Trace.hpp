#pragma once
// Diagnostic traces: "File:line: message" on standard output, through one
// replaceable sink so tests (and the debug console) can capture them.

#include <functional>
#include <string>
#include <string_view>

namespace platform {

using TraceSink = std::function<void(std::string_view file, int line, std::string_view message)>;

// Writes one trace through the current sink.
void trace(std::string_view file, int line, std::string_view message);

// Replaces the sink; an empty function restores standard output.
// Returns the previous sink so a caller can restore it.
TraceSink setTraceSink(TraceSink sink);

// Formats the standard "File:line: message" text.
std::string formatTrace(std::string_view file, int line, std::string_view message);

} // namespace platform

// Trace from the calling source: the file's base name without its extension.
#define EF_TRACE(message) ::platform::trace(::platform::traceFileName(__FILE__), __LINE__, (message))

namespace platform {
constexpr std::string_view traceFileName(std::string_view path) {
    auto slash = path.find_last_of("/\\");
    if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
    auto dot = path.find_last_of('.');
    if (dot != std::string_view::npos) path = path.substr(0, dot);
    return path;
}
} // namespace platform
