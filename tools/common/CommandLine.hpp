#pragma once
// A tool's command line, read strictly: the tool walks its arguments in its own
// loop and takes each option's value through a typed reader. A number must be
// the whole argument ("12abc", " 12" and "1e3" are no whole numbers) and lie in
// the tool's range; an unknown option or a stray argument is refused. A refusal
// names the argument and what is wrong with it, then shows the usage, all on
// standard error ("ef_gfxdemo: --frames abc: expected a whole number from 0 to
// 100000"; the argument escaped, so that it cannot begin a line of its own); "--help" or "-h" anywhere before "--" prints the whole usage text on
// standard output instead.
//
//     tools::CommandLine args("ef_tool", "usage: ef_tool [--frames N]\n");
//     if (auto exit = args.parse([&] {
//             if (args.is("--frames")) frames = args.whole(0, 100000);
//             else args.refuse();
//         }))
//         return *exit;

#include <cstdio>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tools {

// A command line that cannot be used; what() says why, naming the argument.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CommandLine {
public:
    // `usage` is printed whole for --help; a refusal shows its first paragraph
    // (up to the first blank line), so option notes may follow that. Messages
    // name the tool as it was called (argv[0]'s last part), `tool` when argv[0]
    // gives no name.
    CommandLine(int argc, char** argv, std::string tool, std::string usage);

    // The name the tool's messages begin with ("ef_mapviewer: ...").
    const std::string& tool() const { return _tool; }

    // Calls `each` for every argument not yet read (an option's values are read
    // inside it). Returns the code the tool should exit with, its message
    // printed: 0 after --help, 2 after a refusal; nothing when the tool goes on.
    std::optional<int> parse(const std::function<void()>& each);

    // The argument at hand.
    const std::string& arg() const { return _args[_at]; }
    bool is(std::string_view option) const { return arg() == option; }
    // Whether the argument at hand is an option (starts with '-'; "-" alone is
    // the usual name of standard input and counts as a plain argument).
    bool isOption() const { return arg().size() > 1 && arg()[0] == '-'; }
    // Whether it is a plain argument: neither an option nor empty.
    bool isPlain() const { return !arg().empty() && !isOption(); }

    // The option's value, the next argument, taken as it is (any text).
    std::string text();
    // The option's value as a file or folder: one that starts with '-' is taken
    // for a forgotten value followed by another option, and refused.
    std::string path();
    long long whole(long long min, long long max);
    double real(double min, double max);
    // "WIDTHxHEIGHT", each side from min to max.
    std::pair<int, int> size(int min, int max);
    // Every argument after the one at hand, which is then the last read (what a
    // tool passes on after "--").
    std::vector<std::string> rest();

    // Refuses the argument at hand: an unknown option or an unexpected argument;
    // with a reason, "ARG: reason".
    [[noreturn]] void refuse() const;
    [[noreturn]] void refuse(const std::string& reason) const;

    // After parse(): refuses the command as a whole ("no map given"). Prints the
    // message (as report() does) and the usage and returns 2.
    int fail(const std::string& message) const;
    // Prints "TOOL: message" on standard error as one line: what the message holds
    // of the command line or of a file's name (a line feed, an escape, bytes that
    // are no UTF-8) is written escaped, as the log writes it.
    void report(const std::string& message) const;
    // What `work` returns, or nothing once the reason it threw (a std::exception)
    // has been reported.
    template <class Work>
    auto reportFailure(Work work) const -> std::optional<decltype(work())> {
        try {
            return work();
        } catch (const std::exception& e) {
            report(e.what());
            return std::nullopt;
        }
    }

    // Strict readers of a number in a text, for values inside an argument
    // ("STEP:PATH"). `what` names the text in the UsageError.
    static long long parseWhole(std::string_view text, long long min, long long max, const std::string& what);
    static double parseReal(std::string_view text, double min, double max, const std::string& what);

private:
    // The option at hand and its value, moving past the value.
    std::pair<std::string, std::string> value(const char* expected);
    void printUsage(std::FILE* out, bool whole) const;

    std::vector<std::string> _args;
    std::string _tool, _usage;
    std::size_t _at = 0;
};

} // namespace tools
