#pragma once
// Names of the pad layouts the engine knows. They carry nothing: the game's
// own button and axis numbers per layout live in its controller binding model.

namespace engine {

struct PS3_GAMEPAD {};
struct XBOX_GAMEPAD {};
struct OUYA_GAMEPAD {};

} // namespace engine
