/*
 * address maps each Page to its fixed constant. open checks that address with isSafeAddress and
 * then hands it to the current opener. The opener lives in a function-local static, starts as the
 * SDL call and can be swapped by setOpener.
 */
#include "game/menus/WebLink.hpp"

#include <SDL.h>

namespace game {

namespace {

// SDL_OpenURL returns 0 on success and a negative value on failure.
bool sdlOpen(const std::string& address) { return SDL_OpenURL(address.c_str()) == 0; }

WebLink::Opener& opener() {
    static WebLink::Opener current = sdlOpen;
    return current;
}

} // namespace

std::string_view WebLink::address(Page page) {
    switch (page) {
    case Page::JamEvent: return JamEventAddress;
    case Page::PortalAccount: return PortalAccountAddress;
    case Page::SponsorSocial: return SponsorSocialAddress;
    case Page::SponsorGames: return SponsorGamesAddress;
    }
    // This is reached only for a value outside the enum. The empty view is then refused by
    // isSafeAddress's length check, so open returns false.
    return {};
}

bool WebLink::isSafeAddress(std::string_view address) {
    constexpr std::string_view scheme = "https://";
    if (address.size() <= scheme.size() || address.size() > 2048 || address.substr(0, scheme.size()) != scheme)
        return false;
    for (char c : address) {
        // This rejects control characters, the space, DEL and every non-ASCII byte, whether char
        // is signed or unsigned.
        if (c <= 0x20 || c >= 0x7F) return false;
        if (c == '"' || c == '\'' || c == '\\' || c == '`' || c == '<' || c == '>') return false;
    }
    return true;
}

bool WebLink::open(Page page) {
    const std::string_view fixed = address(page);
    if (!isSafeAddress(fixed)) return false;
    try {
        return opener()(std::string(fixed));
    } catch (const std::exception&) {
        // Opening a page is a courtesy: the game carries on without it.
        return false;
    }
}

// Null restores the SDL opener, so opener() never holds an empty function.
void WebLink::setOpener(Opener replacement) { opener() = replacement ? std::move(replacement) : Opener(sdlOpen); }

} // namespace game
