#include "game/levels/Level6.hpp"

#include "engine/PropertyTable.hpp"
#include "game/foundation/TypingText.hpp"
#include "game/levels/LevelHooks.hpp"

#include <array>

namespace game {

namespace {

constexpr std::array<StoryText, 2> Texts{{
    {"What a joke...'The Organization'...none of them can finish their inventions.\n"
     "                                              ...and then they FIRE ME?!",
     35, 175, 20, TextEra::Past, true},
    {"That gave me a huge headache...",
     248, 205, 20, TextEra::Present, false},
}};

} // namespace

Level6::Level6() : TabledLevel({.win = WinRule::RightEdge, .texts = Texts}) {}

void Level6::LevelData() {
    LevelTiles = LevelHooks::loadMap(6);
    StartPnt = platform::Point(15, 19);
    StartInPresent = false;
    EnableEpochflip = false;
    FadeOut = true;
}

void Level6::AddText() {
    TabledLevel::AddText();
    PastText = StoryTexts.at(0);
    PresentText = StoryTexts.at(1);
    TextFinished = 0;
}

void Level6::update(bool flag) {
    BaseLevel::update(flag);
    if (!Loaded || isPaused) return;
    if (PastText && PastText->Finished) ++TextFinished;
    // Back to the present once read; where the present has a solid in his place, as
    // soon as he stands clear of it.
    if (TextFinished > ReadingSteps && !Present) swapEra();
}

// The two texts are read only: AddText puts them in the scene and the script follows
// them.
const engine::PropertyTable& Level6::propertyTable() const {
    static const engine::PropertyTable table(BaseLevel::propertyTable(), {
        engine::field("TextFinished", &Level6::TextFinished),
        engine::valueReadOnlyField("PresentText", &Level6::PresentText),
        engine::valueReadOnlyField("PastText", &Level6::PastText),
    });
    return table;
}

} // namespace game
