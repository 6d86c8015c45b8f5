/*
 * Turns replay script text into a ReplayScript value and checks it. The Parser reads the text line
 * by line, skipping blank and '#' lines, and requires the header first. Each other line goes to
 * one statement handler, which fills the script or throws a ReplayError at the first bad line.
 * After the required "end" marker, rules that concern the whole script are checked and the events
 * are put in step order. load reads a size-bounded file, parses it with the file's folder as the
 * base for map paths, and adds the path to any error.
 */
#include "tools/replay/ReplayScript.hpp"

#include "game/foundation/LevelCount.hpp"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace replay {

namespace {
std::string located(int line, const std::string& message, const std::string& file) {
    std::string where = file.empty() ? (line > 0 ? "line " + std::to_string(line) : "")
                                     : (line > 0 ? file + ":" + std::to_string(line) : file);
    return where.empty() ? message : where + ": " + message;
}
} // namespace

// The line and the bare message are kept apart, so load can rebuild the error with the path
// without doubling the prefix.
ReplayError::ReplayError(int line, const std::string& message, const std::string& file)
    : std::runtime_error(located(line, message, file)), _line(line), _message(message) {}

const char* outcomeName(Outcome outcome) {
    switch (outcome) {
    case Outcome::Win: return "win";
    case Outcome::Loss: return "loss";
    case Outcome::Limit: return "limit";
    }
    // Reached only for a value outside the three enumerators.
    return "?";
}

// Names are compared exactly and case-sensitively, so "idle" is refused.
bool isPlayerState(std::string_view name) {
    for (std::string_view state : {"Idle", "Moving", "Jumping", "Dying", "Dead"})
        if (name == state) return true;
    return false;
}

// A single letter or digit is an offset from SDLK_a or SDLK_0 ('c' gives SDLK_a + 2); any other
// single character, uppercase included, gives nothing. Longer names are looked up case-sensitively
// in the table.
std::optional<std::int32_t> keyFromName(std::string_view name) {
    if (name.size() == 1) {
        const char c = name[0];
        if (c >= 'a' && c <= 'z') return SDLK_a + (c - 'a');
        if (c >= '0' && c <= '9') return SDLK_0 + (c - '0');
        return std::nullopt;
    }
    static const std::pair<std::string_view, std::int32_t> named[] = {
        {"left", SDLK_LEFT}, {"right", SDLK_RIGHT}, {"up", SDLK_UP},         {"down", SDLK_DOWN},
        {"enter", SDLK_RETURN}, {"space", SDLK_SPACE}, {"escape", SDLK_ESCAPE}};
    for (const auto& [n, key] : named)
        if (n == name) return key;
    return std::nullopt;
}

namespace {

// Any run of spaces or tabs separates words, so the result has no empty words.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The whole text must be consumed: "12x", " 12" and "+12" give nothing, as does a value out of the
// type's range.
template <class T> std::optional<T> number(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

class Parser {
public:
    Parser(const std::string& baseDir) : _baseDir(baseDir) {}

    // _line counts every physical line, comments included, so messages point at the file's own
    // lines.
    ReplayScript run(std::string_view text) {
        std::istringstream in{std::string(text)};
        bool header = false, ended = false;
        std::string raw;
        while (std::getline(in, raw)) {
            ++_line;
            // Strips the carriage return of CRLF files before splitting.
            if (!raw.empty() && raw.back() == '\r') raw.pop_back();
            const auto w = words(raw);
            // w[0] is never empty here, so w[0][0] is in bounds.
            if (w.empty() || w[0][0] == '#') continue;
            if (ended) fail("nothing may follow \"end\"");
            if (!header) {
                if (w.size() != 2 || w[0] != "epochflip-replay") fail("expected the header \"epochflip-replay 1\"");
                // An unreadable version leaves the optional empty, which compares unequal to
                // Version.
                if (number<int>(w[1]) != ReplayScript::Version) fail("unsupported version \"" + w[1] + "\"");
                header = true;
                continue;
            }
            if (w[0] == "end") {
                expectCount(w, 1);
                ended = true;
            } else {
                statement(w);
            }
        }
        if (!header) throw ReplayError(0, "empty script: no header \"epochflip-replay 1\"");
        if (!ended) throw ReplayError(0, "no \"end\" marker");
        if (_s.level == 0 && _s.map.empty()) throw ReplayError(0, "neither \"level\" nor \"map\" given");
        if (_s.limit == 0) throw ReplayError(0, "no \"limit\" given");
        // A step equal to the limit is allowed, because checks of step N look at the game after N
        // steps.
        auto late = [&](int step, int line) {
            if (step > _s.limit) throw ReplayError(line, "step " + std::to_string(step) + " is beyond the limit");
        };
        for (const auto& e : _s.events) late(e.step, e.line);
        for (const auto& c : _s.checks) late(c.step, c.line);
        // stable_sort keeps file order within one step: events at 45, 0 and 0 come out as the two
        // step-0 events in file order, then 45.
        std::stable_sort(_s.events.begin(), _s.events.end(),
                         [](const ReplayEvent& a, const ReplayEvent& b) { return a.step < b.step; });
        // Moves the script out, so each Parser serves one run.
        return std::move(_s);
    }

private:
    [[noreturn]] void fail(const std::string& message) const { throw ReplayError(_line, message); }

    void expectCount(const std::vector<std::string>& w, std::size_t n) const {
        // With n counting the keyword, expectCount(w, 3) for "start" reads "\"start\" takes 2
        // values".
        if (w.size() != n)
            fail("\"" + w[0] + "\" takes " + std::to_string(n - 1) + " value" + (n == 2 ? "" : "s"));
    }

    // A number in min..max (NaN is in no range); `what` names it in the message.
    template <class T> T num(const std::string& text, T min, T max, const char* what) const {
        auto v = number<T>(text);
        // Written as !(in range) so that NaN, for which both comparisons are false, is refused
        // too.
        if (!v || !(*v >= min && *v <= max)) {
            std::ostringstream range;
            range << min << " to " << max;
            fail("bad " + std::string(what) + " \"" + text + "\": expected a number from " + range.str());
        }
        return *v;
    }
    int step(const std::string& text) const { return num<int>(text, 0, ReplayScript::MaxSteps, "step"); }
    int cell(const std::string& text) const { return num<int>(text, 0, ReplayScript::MaxCells - 1, "cell"); }
    double pixels(const std::string& text) const {
        return num<double>(text, -ReplayScript::MaxPixels, ReplayScript::MaxPixels, "pixel position");
    }

    // Map-only lines must come after the "map" line in the file, not merely anywhere in it.
    void requireMap(const std::string& what) const {
        if (_s.map.empty()) fail("\"" + what + "\" needs a \"map\" line before it");
    }

    void statement(const std::vector<std::string>& w) {
        const std::string& k = w[0];
        if (k == "seed") {
            expectCount(w, 2);
            _s.seed = num<std::uint32_t>(w[1], 1, 2147483646u, "seed");
        } else if (k == "level") {
            expectCount(w, 2);
            // level stays 0 until set, so a nonzero level or a non-empty map means one of the two
            // lines was already given.
            if (_s.level || !_s.map.empty()) fail("only one \"level\" or \"map\" line");
            _s.level = num<int>(w[1], 1, game::LevelCount, "level number");
        } else if (k == "map") {
            expectCount(w, 2);
            if (_s.level || !_s.map.empty()) fail("only one \"level\" or \"map\" line");
            std::filesystem::path p(w[1]);
            // An absolute path is kept as it is; a relative one is joined to the script's folder,
            // or left relative to the working directory when no folder is known. lexically_normal
            // folds "a/../b" to "b".
            if (p.is_relative() && !_baseDir.empty()) p = std::filesystem::path(_baseDir) / p;
            _s.map = p.lexically_normal().string();
            _s.mapLine = _line;
        } else if (k == "start") {
            expectCount(w, 3);
            requireMap(k);
            _s.start = std::make_pair(cell(w[1]), cell(w[2]));
            _s.startLine = _line;
        } else if (k == "past") {
            expectCount(w, 1);
            requireMap(k);
            _s.startInPast = true;
        } else if (k == "moving") {
            expectCount(w, 6);
            requireMap(k);
            MovingPath m;
            m.column = cell(w[1]);
            m.row = cell(w[2]);
            if (w[3] != "x" && w[3] != "y") fail("the axis of \"moving\" is x or y");
            // The axis was checked to be "x" or "y", so its first character is the whole of it.
            m.axis = w[3][0];
            // The line gives END before START.
            m.end = pixels(w[4]);
            m.start = pixels(w[5]);
            _s.moving.push_back(m);
        } else if (k == "unlocked") {
            expectCount(w, 2);
            _s.unlocked = num<int>(w[1], 1, game::LevelCount, "number of open levels");
        } else if (k == "limit") {
            expectCount(w, 2);
            _s.limit = num<int>(w[1], 1, ReplayScript::MaxSteps, "step limit");
        } else if (k == "expect") {
            if (w.size() != 2 && w.size() != 3) fail("\"expect\" takes an outcome and an optional step count");
            if (w[1] == "win") _s.expect = Outcome::Win;
            else if (w[1] == "loss") _s.expect = Outcome::Loss;
            else if (w[1] == "limit") _s.expect = Outcome::Limit;
            else fail("unknown outcome \"" + w[1] + "\" (win, loss or limit)");
            if (w.size() == 3) _s.expectSteps = step(w[2]);
        } else if (k == "check") {
            check(w);
        } else if (k == "screenshot") {
            expectCount(w, 3);
            _s.shots.push_back({step(w[1]), w[2], _line});
        } else if (number<int>(k)) {
            event(w);
        } else {
            fail("unknown line \"" + k + "\"");
        }
    }

    void check(const std::vector<std::string>& w) {
        ReplayCheck c;
        c.line = _line;
        if (w.size() < 2) fail("\"check\" needs a step");
        c.step = step(w[1]);
        // The form is chosen by the word count together with the third word, so "check 40 x 100"
        // falls through to the usage message.
        if (w.size() == 4 && w[2] == "era") {
            if (w[3] != "present" && w[3] != "past") fail("the era is present or past");
            c.kind = ReplayCheck::Kind::Era;
            c.present = w[3] == "present";
        } else if (w.size() == 4 && w[2] == "state") {
            if (!isPlayerState(w[3])) fail("the state is Idle, Moving, Jumping, Dying or Dead");
            c.kind = ReplayCheck::Kind::State;
            c.state = w[3];
        } else if (w.size() == 5 && (w[2] == "x" || w[2] == "y")) {
            c.kind = w[2] == "x" ? ReplayCheck::Kind::X : ReplayCheck::Kind::Y;
            c.min = pixels(w[3]);
            c.max = pixels(w[4]);
            // A range with min equal to max is allowed.
            if (c.min > c.max) fail("the range of \"check\" is empty");
        } else {
            fail("\"check\" is STEP x|y MIN MAX, STEP era present|past or STEP state NAME");
        }
        _s.checks.push_back(c);
    }

    void event(const std::vector<std::string>& w) {
        expectCount(w, 4);
        ReplayEvent e;
        e.line = _line;
        e.step = step(w[0]);
        // Keeps "key right" or "pad button0" for later messages.
        e.text = w[1] + " " + w[2];
        if (w[3] == "down") e.down = true;
        else if (w[3] == "up") e.down = false;
        else fail("expected down or up, not \"" + w[3] + "\"");
        if (w[1] == "key") {
            auto key = keyFromName(w[2]);
            if (!key) fail("unknown key \"" + w[2] + "\"");
            e.key = *key;
        } else if (w[1] == "pad") {
            e.pad = true;
            e.control = padControl(w[2]);
        } else {
            fail("expected key or pad, not \"" + w[1] + "\"");
        }
        _s.events.push_back(std::move(e));
    }

    PadControl padControl(const std::string& name) const {
        using K = PadControl::Kind;
        // Stick directions carry button 0, which is read only for Kind::Button.
        if (name == "left") return {K::StickLeft, 0};
        if (name == "right") return {K::StickRight, 0};
        if (name == "up") return {K::StickUp, 0};
        if (name == "down") return {K::StickDown, 0};
        // rfind with position 0 tests for the prefix "button"; "button" alone leaves an empty
        // suffix, which number refuses, while "button03" reads as 3.
        if (name.rfind("button", 0) == 0) {
            auto n = number<int>(std::string_view(name).substr(6));
            if (n && *n >= 0 && *n < ReplayScript::PadButtons) return {K::Button, *n};
        }
        // fail never returns, so no value is needed after it.
        fail("unknown pad control \"" + name + "\": expected button0 to button" +
             std::to_string(ReplayScript::PadButtons - 1) + ", left, right, up or down");
    }

    std::string _baseDir;
    ReplayScript _s;
    int _line = 0;
};

} // namespace

// A fresh Parser per call, so no line count or partial script carries over.
ReplayScript ReplayScript::parse(std::string_view text, const std::string& baseDir) {
    return Parser(baseDir).run(text);
}

ReplayScript ReplayScript::load(const std::string& path) {
    std::error_code error;
    // The error_code keeps is_directory from throwing, so a path that cannot be inspected goes on
    // to the open below.
    if (std::filesystem::is_directory(path, error)) throw ReplayError(0, "is a folder", path);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ReplayError(0, "cannot be read", path);
    // At most one byte past the limit, so that an endless file ends the read.
    std::string text(MaxScriptBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A short read sets failbit but not badbit, so only bad() counts as a read error.
    if (in.bad()) throw ReplayError(0, "cannot be read", path);
    // gcount gives the bytes actually read, which trims the zero padding.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > MaxScriptBytes)
        throw ReplayError(0, "is larger than " + std::to_string(MaxScriptBytes >> 20) + " MB", path);
    // The folder is made absolute here, so map paths stay valid after main changes the working
    // directory to the run-time tree.
    const auto dir = std::filesystem::absolute(path).parent_path().string();
    try {
        ReplayScript script = parse(text, dir);
        script.file = path;
        return script;
    } catch (const ReplayError& e) {
        // Rethrows with the same line and bare message, now prefixed with the path.
        throw ReplayError(e.line(), e.message(), path);
    }
}

bool ReplayScript::needsPad() const {
    for (const auto& e : events)
        if (e.pad) return true;
    return false;
}

} // namespace replay
