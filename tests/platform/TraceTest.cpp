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
