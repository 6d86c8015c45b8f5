#pragma once
// Diagnostic traces: "File:line: message" on standard output, through one
// replaceable sink so tests (and the debug console) can capture them. Every trace is
// one line: a message's control characters are written as escapes before any sink
// sees it, so that a name from outside (a manifest's path, a file found on disk, a
// saved record's key) cannot begin a line of its own.

#include <functional>
#include <string>
#include <string_view>

namespace platform {

using TraceSink = std::function<void(std::string_view file, int line, std::string_view message)>;

// Writes one trace through the current sink, its message as escapeControls gives it.
void trace(std::string_view file, int line, std::string_view message);

// The text with what could break or rewrite a line written as escapes: the C0 controls
// and DEL ("\n", "\r", "\t", else "\x1b"), the C1 controls and the Unicode line and
// paragraph separators ("\u0085", "\u2028"), and each byte that is not part of a
// well-formed UTF-8 character ("\xff"): a lone or cut-short byte, an overlong form (C0 8A
// would be a line feed), a surrogate, a code point above U+10FFFF. Everything else,
// backslashes too, is kept as it is.
std::string escapeControls(std::string_view text);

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
