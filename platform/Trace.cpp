/*
 * Turns each trace message into one line and hands it to the replaceable sink, or, when no sink is
 * set, writes "file:line: message" and a line feed to standard output. escapeControls returns the
 * text unchanged when every byte is printable ASCII. Otherwise it walks the text one character at
 * a time, using utf8::wellFormedLength to keep valid characters and escape everything else.
 */
#include "platform/Trace.hpp"

#include <cstdio>
#include <utility>

#include "platform/Utf8.hpp"

namespace platform {

namespace {
// A function-local static, built on first use, so a sink can be set before or after main starts.
TraceSink& sink() {
    static TraceSink current;
    return current;
}

// Writes exactly `digits` lowercase hex digits, most significant first, and drops higher bits;
// 0x1b with 2 digits appends "1b".
void appendHex(std::string& out, const char* prefix, unsigned value, int digits) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.append(prefix);
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out.push_back(kHex[(value >> shift) & 0xF]);
}

} // namespace

std::string escapeControls(std::string_view text) {
    bool plain = true;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b >= 0x7F) {
            plain = false;
            break;
        }
    }
    if (plain) return std::string(text);
    std::string out;
    out.reserve(text.size() + 16);
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // Bytes from 0x80 up are not escaped here; they go to the UTF-8 check below.
        if (b < 0x20 || b == 0x7F) {
            if (b == '\n') out.append("\\n");
            else if (b == '\r') out.append("\\r");
            else if (b == '\t') out.append("\\t");
            else appendHex(out, "\\x", b, 2);
            ++i;
            continue;
        }
        // A byte that is not part of a well-formed character (alone, cut short, an
        // overlong form, a surrogate, past U+10FFFF) is escaped on its own: a lenient
        // reader could take an overlong form for a line feed or an escape.
        const std::size_t length = utf8::wellFormedLength(text, i);
        if (length == 0) {
            appendHex(out, "\\x", b, 2);
            ++i;
            continue;
        }
        if (length == 1) {
            out.push_back(static_cast<char>(b));
            ++i;
            continue;
        }
        char32_t code = length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
        for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        if (((code >= 0x80 && code <= 0x9F) || code == 0x2028 || code == 0x2029))
            appendHex(out, "\\u", static_cast<unsigned>(code), 4);
        else
            out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

std::string formatTrace(std::string_view file, int line, std::string_view message) {
    std::string text;
    text.reserve(file.size() + message.size() + 16);
    text.append(file).append(":").append(std::to_string(line)).append(": ").append(message);
    return text;
}

void trace(std::string_view file, int line, std::string_view message) {
    // Escaping comes before the sink check, so a custom sink also gets the one-line text.
    const std::string oneLine = escapeControls(message);
    if (auto& s = sink()) {
        s(file, line, oneLine);
        return;
    }
    std::string text = formatTrace(file, line, oneLine);
    text.push_back('\n');
    // Written and flushed at once, so the trace is not left sitting in the buffer.
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

TraceSink setTraceSink(TraceSink next) {
    return std::exchange(sink(), std::move(next));
}

} // namespace platform
