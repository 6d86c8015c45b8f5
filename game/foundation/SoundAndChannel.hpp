#pragma once
// One running named sound effect that the sound player follows.

#include "engine/Object.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/SoundChannel.hpp"

#include <memory>
#include <string>

namespace game {

struct SoundAndChannel : engine::Object {
    EF_CLASS(SoundAndChannel, "game.foundation.SoundAndChannel")
    SoundAndChannel(std::string name, std::shared_ptr<platform::SoundChannel> channel)
        : Name(std::move(name)), ch(std::move(channel)) {}

    std::string Name;
    std::shared_ptr<platform::SoundChannel> ch;

    const engine::PropertyTable& propertyTable() const override;
};

} // namespace game
