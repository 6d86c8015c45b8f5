#include "game/foundation/SaveData.hpp"

#include "game/foundation/JoyStickConfig.hpp"
#include "game/foundation/SerialItems.hpp"
#include "platform/Serializer.hpp"
#include "platform/Trace.hpp"

#include <limits>

namespace game {

namespace {

void reject(const std::string& key, const std::string& why) {
    EF_TRACE("Saved record: \"" + key + "\" " + why + "; keeping its start value");
}

// A stored level number in 0..LevelCount, or nothing (traced).
bool readLevel(const platform::SharedObject& stored, const std::string& key, int& into) {
    const platform::SerialValue* value = stored.get(key);
    if (!value) return false;
    int level = SerialItems::toInt(*value, -1);
    if (level < 0 || level > LevelCount) {
        reject(key, "is not a level number from 0 to " + std::to_string(LevelCount));
        return false;
    }
    into = level;
    return true;
}

std::shared_ptr<JoyStickButtonInfo> defaultMovement() {
    return JoyStickConfig().MovementStick;
}

} // namespace

SaveData::SaveData() { Init(); }

void SaveData::Init() {
    MaxLevel = 0;
    LastLevel = 0;
    Scores.clear();
    Buttons = std::make_shared<JoyStickButtonInfoList>();
    ControllerType.clear();
    MovementStick = nullptr;
}

void SaveData::Load() {
    SavedInfo = platform::SharedObject::getLocal(StorageName);
    const platform::SharedObject& stored = *SavedInfo;

    readLevel(stored, "MaxLevel", MaxLevel);
    if (const auto* value = stored.get("Scores")) {
        if (const auto* list = value->as<platform::SerialArray>()) {
            Scores.clear();
            for (const auto& element : *list) {
                constexpr int kNotANumber = std::numeric_limits<int>::min();
                int score = SerialItems::toInt(element, kNotANumber);
                if (score != kNotANumber) Scores.push_back(score);
            }
        } else {
            reject("Scores", "is not a list");
        }
    }
    readLevel(stored, "LastLevel", LastLevel);
    if (const auto* value = stored.get("ControllerType")) {
        const auto* type = value->as<std::string>();
        if (!type || (!type->empty() && !JoyStickConfig::isLayoutName(*type))) {
            reject("ControllerType", "names no controller layout");
        } else {
            ControllerType = *type;
            readBindings();
        }
    }
}

void SaveData::readBindings() {
    // The layout's own bindings stand in for stored ones that cannot be used.
    JoyStickConfig defaults;
    if (!ControllerType.empty()) defaults.SetLayout(ControllerType);

    Buttons = std::make_shared<JoyStickButtonInfoList>();
    const platform::SerialValue* storedButtons = SavedInfo->get("Buttons");
    const auto* list = storedButtons ? storedButtons->as<platform::SerialCustom>() : nullptr;
    if (!list || list->className != "JoyStickButtonInfoList") {
        if (storedButtons) reject("Buttons", "is not a binding list");
    } else {
        for (const auto& element : list->items) {
            if (Buttons->size() >= MaxStoredButtons) break;
            auto binding = JoyStickButtonInfo::unserialize(element);
            if (binding && binding->isValidAction()) {
                Buttons->push(std::move(binding));
                continue;
            }
            std::string name = binding ? binding->Name : std::string();
            if (!binding) {
                if (const auto* record = element.as<platform::SerialCustom>()) name = SerialItems(*record).text(0);
            }
            auto fallback = defaults.findButton(name);
            EF_TRACE("Saved record: a binding of \"" + name + "\" cannot be used; " +
                     (fallback ? "using the layout's default" : "left out"));
            if (fallback) Buttons->push(JoyStickButtonInfo::copyOf(fallback.get()));
        }
    }

    if (ControllerType.empty()) return;
    MovementStick = nullptr;
    if (const auto* value = SavedInfo->get("MovementStick")) {
        const auto* text = value->as<std::string>();
        try {
            if (text) MovementStick = JoyStickButtonInfo::unserialize(platform::Unserializer::run(*text));
        } catch (const platform::SerialError&) {
            MovementStick = nullptr;
        }
    }
    if (!MovementStick || !MovementStick->isValidMovement()) {
        EF_TRACE("Saved record: no usable \"MovementStick\"; using the default stick");
        MovementStick = defaultMovement();
    }
}

void SaveData::Save() {
    if (!SavedInfo) SavedInfo = platform::SharedObject::getLocal(StorageName);
    platform::SerialArray scores(Scores.begin(), Scores.end());
    SavedInfo->set("MaxLevel", MaxLevel);
    SavedInfo->set("LastLevel", LastLevel);
    SavedInfo->set("Scores", std::move(scores));
    SavedInfo->set("ControllerType", ControllerType);
    SavedInfo->set("Buttons", Buttons ? Buttons->serialize() : JoyStickButtonInfoList().serialize());
    SavedInfo->set("MovementStick",
                   platform::Serializer::run(MovementStick ? MovementStick->serialize() : platform::SerialValue()));
    SavedInfo->flush();
}

std::string SaveData::saveError() const { return SavedInfo ? SavedInfo->flushError() : std::string(); }

std::string SaveData::loadProblem() const { return SavedInfo ? SavedInfo->readProblem() : std::string(); }

void SaveData::Reset() {
    Init();
    Save();
}

void SaveData::storeBindings(const JoyStickConfig& config) {
    ControllerType = config.ControllerType;
    MovementStick = JoyStickButtonInfo::copyOf(config.MovementStick.get());
    Buttons = JoyStickButtonInfoList::copyOf(config.Buttons.get());
}

bool SaveData::applyBindings(JoyStickConfig& config) const {
    if (ControllerType.empty() || !config.SetLayout(ControllerType)) return false;
    config.ControllerType = ControllerType;
    if (MovementStick) config.MovementStick = JoyStickButtonInfo::copyOf(MovementStick.get());
    config.Buttons = JoyStickButtonInfoList::copyOf(Buttons.get());
    return true;
}

} // namespace game
