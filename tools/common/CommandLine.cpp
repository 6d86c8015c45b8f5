/*
 * Reads a tool's arguments strictly. parse first scans for a help request, then walks the
 * arguments with a cursor (_at) and calls the tool's callback at each one. The typed readers move
 * that cursor past an option's value, so the loop resumes after it. Every problem is thrown as a
 * UsageError, which parse catches and turns into a message, the short usage and exit code 2.
 * Numbers go through std::from_chars, which must consume the whole text, and the result must lie
 * in the given range.
 */
#include "tools/common/CommandLine.hpp"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "platform/Trace.hpp"

namespace tools {

namespace {

std::string wholeRange(long long min, long long max) { return std::to_string(min) + " to " + std::to_string(max); }

std::string realRange(double min, double max) {
    std::ostringstream text;
    text << min << " to " << max;
    return text.str();
}

} // namespace

CommandLine::CommandLine(int argc, char** argv, std::string tool, std::string usage)
    : _tool(std::move(tool)), _usage(std::move(usage)) {
    // argv[0] may be missing or may end in a separator; only a non-empty last path part replaces
    // the fallback name.
    if (argc > 0 && argv[0]) {
        const std::string called = std::filesystem::path(argv[0]).filename().string();
        if (!called.empty()) _tool = called;
    }
    for (int i = 1; i < argc; ++i) _args.emplace_back(argv[i]);
    // A final line feed is added so that printed usage always ends its line.
    if (!_usage.empty() && _usage.back() != '\n') _usage += '\n';
}

std::optional<int> CommandLine::parse(const std::function<void()>& each) {
    for (const std::string& a : _args) {
        // Help is looked for only before "--", so a "--help" passed on after it reaches the tool.
        // This scan runs before any callback, so help wins even over arguments that would be
        // refused.
        if (a == "--") break;
        if (a == "--help" || a == "-h") {
            printUsage(stdout, true);
            return 0;
        }
    }
    try {
        // Readers called inside each() move _at forward, and the loop's ++_at then steps past the
        // value they took.
        for (_at = 0; _at < _args.size(); ++_at) each();
    } catch (const UsageError& e) {
        return fail(e.what());
    }
    return std::nullopt;
}

std::pair<std::string, std::string> CommandLine::value(const char* expected) {
    const std::string option = arg();
    // For example, "--frames" as the last argument throws "--frames needs a value (...)".
    if (_at + 1 >= _args.size()) throw UsageError(option + " needs a value (" + expected + ")");
    return {option, _args[++_at]};
}

std::string CommandLine::text() { return value("a text").second; }

std::string CommandLine::path() {
    const auto [option, given] = value("a file or folder");
    if (given.empty()) throw UsageError(option + " needs a value (a file or folder), not an empty one");
    // A lone "-" is let through as a value; only longer texts that start with '-' are taken for
    // the next option.
    if (given.size() > 1 && given[0] == '-')
        throw UsageError(option + " needs a value (a file or folder) before " + given);
    return given;
}

long long CommandLine::whole(long long min, long long max) {
    const auto [option, given] = value(("a whole number from " + wholeRange(min, max)).c_str());
    return parseWhole(given, min, max, option + " " + given);
}

double CommandLine::real(double min, double max) {
    const auto [option, given] = value(("a number from " + realRange(min, max)).c_str());
    return parseReal(given, min, max, option + " " + given);
}

std::pair<int, int> CommandLine::size(int min, int max) {
    const std::string expected = "WIDTHxHEIGHT, each a whole number from " + wholeRange(min, max);
    const auto [option, given] = value(expected.c_str());
    const auto x = given.find('x');
    if (x == std::string::npos) throw UsageError(option + " " + given + ": expected " + expected);
    const std::string what = option + " " + given;
    try {
        // Both sides are read strictly, so "640x" gives an empty height and "64x48x2" fails on
        // "48x2"; either failure is rethrown naming the expected form.
        return {static_cast<int>(parseWhole(std::string_view(given).substr(0, x), min, max, what)),
                static_cast<int>(parseWhole(std::string_view(given).substr(x + 1), min, max, what))};
    } catch (const UsageError&) {
        throw UsageError(what + ": expected " + expected);
    }
}

std::vector<std::string> CommandLine::rest() {
    std::vector<std::string> after(_args.begin() + static_cast<std::ptrdiff_t>(_at + 1), _args.end());
    // Leaves _at on the last argument, so the loop's ++_at ends the walk and no later argument
    // reaches the callback.
    _at = _args.size() - 1;
    return after;
}

void CommandLine::refuse() const {
    throw UsageError((isOption() ? "unknown option " : "unexpected argument ") + arg());
}

void CommandLine::refuse(const std::string& reason) const { throw UsageError(arg() + ": " + reason); }

int CommandLine::fail(const std::string& message) const {
    report(message);
    printUsage(stderr, false);
    return 2;
}

void CommandLine::report(const std::string& message) const {
    const std::string line = platform::escapeControls(_tool + ": " + message) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

long long CommandLine::parseWhole(std::string_view text, long long min, long long max, const std::string& what) {
    long long v = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, v);
    // from_chars accepts no leading space or plus sign and stops at the first character it cannot
    // use, so " 12" sets an error and "12abc" leaves stop short of end.
    if (text.empty() || error != std::errc() || stop != end || v < min || v > max)
        throw UsageError(what + ": expected a whole number from " + wholeRange(min, max));
    return v;
}

double CommandLine::parseReal(std::string_view text, double min, double max, const std::string& what) {
    double v = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, v);
    // NaN lies in no range.
    if (text.empty() || error != std::errc() || stop != end || !(v >= min && v <= max))
        throw UsageError(what + ": expected a number from " + realRange(min, max));
    return v;
}

void CommandLine::printUsage(std::FILE* out, bool whole) const {
    const auto paragraph = _usage.find("\n\n");
    // A refusal shows the text up to the blank line, keeping the first paragraph's closing line
    // feed.
    const std::string shown = whole || paragraph == std::string::npos ? _usage : _usage.substr(0, paragraph + 1);
    std::fputs(shown.c_str(), out);
}

} // namespace tools
