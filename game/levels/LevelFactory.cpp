/*
 * Maps a zero-based level index to a freshly created level. Each entry of Makers is a plain
 * function pointer to an instantiation of make, so the table is fixed at compile time. createLevel
 * only checks the range and calls the entry, and no level class is constructed until that call.
 */
#include "game/levels/LevelFactory.hpp"

#include "game/levels/Level1.hpp"
#include "game/levels/Level10.hpp"
#include "game/levels/Level11.hpp"
#include "game/levels/Level12.hpp"
#include "game/levels/Level13.hpp"
#include "game/levels/Level14.hpp"
#include "game/levels/Level15.hpp"
#include "game/levels/Level16.hpp"
#include "game/levels/Level17.hpp"
#include "game/levels/Level18.hpp"
#include "game/levels/Level19.hpp"
#include "game/levels/Level2.hpp"
#include "game/levels/Level20.hpp"
#include "game/levels/Level21.hpp"
#include "game/levels/Level22.hpp"
#include "game/levels/Level23.hpp"
#include "game/levels/Level24.hpp"
#include "game/levels/Level25.hpp"
#include "game/levels/Level26.hpp"
#include "game/levels/Level27.hpp"
#include "game/levels/Level28.hpp"
#include "game/levels/Level29.hpp"
#include "game/levels/Level3.hpp"
#include "game/levels/Level30.hpp"
#include "game/levels/Level31.hpp"
#include "game/levels/Level32.hpp"
#include "game/levels/Level33.hpp"
#include "game/levels/Level34.hpp"
#include "game/levels/Level35.hpp"
#include "game/levels/Level36.hpp"
#include "game/levels/Level37.hpp"
#include "game/levels/Level38.hpp"
#include "game/levels/Level39.hpp"
#include "game/levels/Level4.hpp"
#include "game/levels/Level40.hpp"
#include "game/levels/Level5.hpp"
#include "game/levels/Level6.hpp"
#include "game/levels/Level7.hpp"
#include "game/levels/Level8.hpp"
#include "game/levels/Level9.hpp"

#include <array>

namespace game {

namespace {

// One function per level class, all with the same signature so they fit the Maker pointer type.
// Each goes through BaseLevel::create rather than constructing T directly.
template <class T> std::shared_ptr<BaseLevel> make() { return BaseLevel::create<T>(); }

using Maker = std::shared_ptr<BaseLevel> (*)();

// By index: Level1 first.
constexpr std::array<Maker, LevelCount> Makers{
    &make<Level1>,
    &make<Level2>,
    &make<Level3>,
    &make<Level4>,
    &make<Level5>,
    &make<Level6>,
    &make<Level7>,
    &make<Level8>,
    &make<Level9>,
    &make<Level10>,
    &make<Level11>,
    &make<Level12>,
    &make<Level13>,
    &make<Level14>,
    &make<Level15>,
    &make<Level16>,
    &make<Level17>,
    &make<Level18>,
    &make<Level19>,
    &make<Level20>,
    &make<Level21>,
    &make<Level22>,
    &make<Level23>,
    &make<Level24>,
    &make<Level25>,
    &make<Level26>,
    &make<Level27>,
    &make<Level28>,
    &make<Level29>,
    &make<Level30>,
    &make<Level31>,
    &make<Level32>,
    &make<Level33>,
    &make<Level34>,
    &make<Level35>,
    &make<Level36>,
    &make<Level37>,
    &make<Level38>,
    &make<Level39>,
    &make<Level40>,
};

} // namespace

std::shared_ptr<BaseLevel> createLevel(int index) {
    // Negative indices are rejected before the cast to size_t, which would otherwise turn -1 into
    // a huge index. For example, createLevel(4) calls make<Level5>, and any index of LevelCount or
    // more returns null.
    if (index < 0 || index >= LevelCount) return nullptr;
    return Makers[static_cast<std::size_t>(index)]();
}

} // namespace game
