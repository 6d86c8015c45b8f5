/*
 * Wraps std::regex. The constructor maps option letters to flags, and match keeps a copy of the
 * subject together with the search result. The matched accessors read that stored result, while
 * replace uses only the pattern and the g flag.
 */
#include "platform/RegExp.hpp"

#include <stdexcept>

namespace platform {

RegExp::RegExp(const std::string& pattern, const std::string& options) {
    auto flags = std::regex::ECMAScript;
    // Only 'i' and 'g' are looked for; any other letter is ignored.
    if (options.find('i') != std::string::npos) flags |= std::regex::icase;
    _global = options.find('g') != std::string::npos;
    _re = std::regex(pattern, flags);
}

bool RegExp::match(const std::string& text) {
    _subject = text;  // the match refers into our own copy
    _matched = std::regex_search(_subject, _match, _re);
    return _matched;
}

std::string RegExp::matched(int n) const {
    if (!_matched || n < 0 || static_cast<std::size_t>(n) >= _match.size())
        throw std::out_of_range("RegExp::matched: no such group");
    // Group 0 is the whole match.
    return _match[static_cast<std::size_t>(n)].str();
}

std::size_t RegExp::matchedPos() const {
    if (!_matched) throw std::out_of_range("RegExp::matchedPos: no match");
    return static_cast<std::size_t>(_match.position(0));
}

std::size_t RegExp::matchedLength() const {
    if (!_matched) throw std::out_of_range("RegExp::matchedLength: no match");
    return static_cast<std::size_t>(_match.length(0));
}

std::string RegExp::replace(const std::string& text, const std::string& by) const {
    // Without g, format_first_only makes regex_replace change only the first match.
    const auto flags = _global ? std::regex_constants::format_default : std::regex_constants::format_first_only;
    return std::regex_replace(text, _re, by, flags);
}

} // namespace platform
