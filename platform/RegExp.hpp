#pragma once
// Regular expressions (ECMAScript grammar of std::regex) with the options
// "i" (ignore case) and "g" (replace every match, else the first only).

#include <regex>
#include <string>

namespace platform {

class RegExp {
public:
    // Throws std::regex_error for a malformed pattern.
    explicit RegExp(const std::string& pattern, const std::string& options = "");

    // Finds the first match in the text; false when there is none.
    bool match(const std::string& text);
    // Group n of the last match ("" for a group that took no part). Throws
    // std::out_of_range when there is no such group or no match.
    std::string matched(int n) const;
    // Start and length of the last match in the text.
    std::size_t matchedPos() const;
    std::size_t matchedLength() const;
    // Replaces the first match (every match with "g") by `by`, in which $1,
    // $2... stand for the groups and $$ for a dollar sign.
    std::string replace(const std::string& text, const std::string& by) const;

private:
    std::regex _re;
    bool _global = false;
    bool _matched = false;
    std::smatch _match;
    std::string _subject;
};

} // namespace platform
