// Every trace is one line: what could break or rewrite a line is escaped, the rest of
// a name (other scripts, backslashes) is kept as it is.

#include <gtest/gtest.h>

#include <string>

#include "platform/Trace.hpp"

namespace {

TEST(Trace, ControlCharactersAreEscaped) {
    using namespace std::string_literals;
    struct Case {
        std::string text;
        std::string written;
    };
    const Case cases[] = {
        {"assets/UI/Title.png", "assets/UI/Title.png"},
        {"a\nb\rc\td", "a\\nb\\rc\\td"},
        {"nul\0 bell\a esc\x1b[2J del\x7f"s, "nul\\x00 bell\\x07 esc\\x1b[2J del\\x7f"},
        // The C1 controls and the Unicode line breaks, as UTF-8.
        {"next\xC2\x85line \xE2\x80\xA8 \xE2\x80\xA9", "next\\u0085line \\u2028 \\u2029"},
        // Bytes that are no UTF-8 character: alone, or a sequence cut short.
        {"\xFF lone \x85 cut \xE2\x80", "\\xff lone \\x85 cut \\xe2\\x80"},
        // Sequences that are not well-formed, each byte escaped on its own: overlong forms
        // (a line feed, an escape, a slash, a three-byte NUL, a four-byte A), surrogates, code
        // points above U+10FFFF, lead bytes no character starts with, and a cut-short
        // sequence before a character that is kept.
        {"lf\xC0\x8A esc\xC0\x9B \xC1\xBF \xE0\x80\x80 \xF0\x80\x81\x81",
         "lf\\xc0\\x8a esc\\xc0\\x9b \\xc1\\xbf \\xe0\\x80\\x80 \\xf0\\x80\\x81\\x81"},
        {"\xED\xA0\x80 \xED\xBF\xBF \xF4\x90\x80\x80 \xF5\x80\x80\x80 \xF8\x88\x80\x80\x80",
         "\\xed\\xa0\\x80 \\xed\\xbf\\xbf \\xf4\\x90\\x80\\x80 \\xf5\\x80\\x80\\x80 \\xf8\\x88\\x80\\x80\\x80"},
        {"\xE2\x82\xC3\xA9 \xF0\x9F\x8E\n", "\\xe2\\x82\xC3\xA9 \\xf0\\x9f\\x8e\\n"},
        // The bounds of the well-formed ranges are kept: the least three- and four-byte
        // characters (U+0800, U+10000), those either side of the surrogates (U+D7FF,
        // U+E000), and the last (U+10FFFF).
        {"\xE0\xA0\x80 \xF0\x90\x80\x80 \xED\x9F\xBF \xEE\x80\x80 \xF4\x8F\xBF\xBF",
         "\xE0\xA0\x80 \xF0\x90\x80\x80 \xED\x9F\xBF \xEE\x80\x80 \xF4\x8F\xBF\xBF"},
        {"Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB5 C:\\n\\path", "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB5 C:\\n\\path"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(platform::escapeControls(c.text), c.written);
    }
    std::string seen;
    const platform::TraceSink previous =
        platform::setTraceSink([&](std::string_view, int, std::string_view message) { seen = message; });
    platform::trace("Test", 1, "two\nlines");
    platform::setTraceSink(previous);
    EXPECT_EQ(seen, "two\\nlines");
}

} // namespace
