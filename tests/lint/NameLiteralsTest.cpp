// Event, state, action, sound and door names are constants shared by the side
// that sends or sets them and the side that listens or compares, so a misspelt
// name does not compile. This lint keeps it so: no source of the program may
// write such a name as a string literal where it is sent, listened for, set or
// compared. Write the constant of the sender's class or of the family's header
// instead (LevelEvents, LevelState, ActorState, PadAction, Direction, ButtonLook,
// the classes' own constants).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Rule {
    const char* what;
    std::regex pattern;
};

const std::vector<Rule>& rules() {
    static const std::vector<Rule> all = {
        {"an event listened for by a literal name", std::regex(R"((add|remove|has)EventListener(<\w+>)?\(\s*")")},
        {"an event listened for by a literal name", std::regex(R"(\blisten\([^;]*?,\s*")")},
        {"an event sent by a literal name", std::regex(R"(\bEvent>?\s*\(\s*")")},
        {"an event sent by a literal name", std::regex(R"(\b(send|endAttempt|sendRoll)\((\*\w+,\s*)?")")},
        {"a sound named by a literal", std::regex(R"(\b(play|stop|request)Sound\(\s*")")},
        {"a pad action named by a literal", std::regex(R"(\b(HasButton|HasNewButton|findButton)\(\s*")")},
        {"a state, action or type compared with a literal",
         std::regex(R"(\b(State|Action|ButtonType|DoorType|EnemyType|PlatformType|direction|Name)\s*(==|!=)\s*")")},
        {"a state set to a literal", std::regex(R"((->|\.|^\s*)(State|DoorType|EnemyType|direction)\s*=\s*")")},
        {"a door set by a literal type", std::regex(R"(\bsetDoor\(\s*")")},
        {"an animation named by a literal", std::regex(R"(\b(updateMode|play)\(\s*")")},
    };
    return all;
}

// The line without a trailing // comment (a // inside a string is rare enough in
// these folders to be ignored).
std::string code(const std::string& line) {
    const std::size_t comment = line.find("//");
    return comment == std::string::npos ? line : line.substr(0, comment);
}

std::vector<std::string> findings(const fs::path& root) {
    std::vector<std::string> out;
    for (const char* folder : {"app", "engine", "game", "platform", "tools/mapviewer"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".hpp") continue;
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                const std::string c = code(line);
                for (const Rule& rule : rules())
                    if (std::regex_search(c, rule.pattern))
                        out.push_back(fs::relative(entry.path(), root).string() + ":" + std::to_string(number) + ": " +
                                      rule.what + ": " + line);
            }
        }
    }
    return out;
}

TEST(NameLiterals, NoNameIsWrittenAsALiteralWhereItIsSentOrRead) {
    for (const std::string& finding : findings(EF_SOURCE_DIR)) ADD_FAILURE() << finding;
}

// The rules find what they are for (and leave the constants alone).
TEST(NameLiterals, RulesCatchTheLiteralForms) {
    struct Case { const char* line; bool caught; };
    const Case cases[] = {
        {R"(listen(menu, "Restrat", &BaseLevel::onPauseRestart);)", true},
        {R"(listen(menu, PauseMenu::RESTART, &BaseLevel::onPauseRestart);)", false},
        {R"(EndEvent = std::make_shared<platform::Event>("LevelRestart");)", true},
        {R"(dispatchEvent(platform::Event("SoundToggle"));)", true},
        {R"(endAttempt("NextLevel");)", true},
        {R"(button->addEventListener("mouseUp", handler);)", true},
        {R"(if (State == "Winning") return;)", true},
        {R"(State = "Lose";)", true},
        {R"(if (pad->Action == "Start") PressPause();)", true},
        {R"(pad.jumpNew = info->HasNewButton("ButtonDown");)", true},
        {R"(Constants::SoundPlay->playSound("Haze");)", true},
        {R"(door->setDoor("Blue", start);)", true},
        {R"(if (State == LevelState::Winning) return;)", false},
        {R"(options.font = "assets/Chunkfive.ttf";)", false},
    };
    for (const Case& c : cases) {
        bool caught = false;
        for (const Rule& rule : rules()) caught = caught || std::regex_search(code(c.line), rule.pattern);
        EXPECT_EQ(caught, c.caught) << c.line;
    }
}

} // namespace
