#pragma once
// The web pages the game can open in the user's browser. Each page is one fixed https
// address held here; nothing from outside (no saved value, no event field, no text)
// ever becomes an address, and the address goes to SDL's own URL call, never to a
// shell. A failure to open is reported by the return value and otherwise ignored.

#include <functional>
#include <string>
#include <string_view>

namespace game {

class WebLink {
public:
    enum class Page {
        JamEvent,      // the game-jam event's page (the credit line)
        PortalAccount, // the studio's account page on the web game portal
        SponsorSocial, // the sponsor's page on a social network
        SponsorGames,  // the sponsor's more-games page (the intro)
    };

    // The fixed addresses (settings of the build).
    static constexpr std::string_view JamEventAddress = "https://torvenfest.example.com/";
    static constexpr std::string_view JamEventDomain = "torvenfest.example.com";
    static constexpr std::string_view PortalAccountAddress = "https://zentrova.example.com/profile/nordvale";
    static constexpr std::string_view SponsorSocialAddress = "https://social.example.com/quillfern";
    static constexpr std::string_view SponsorGamesAddress = "https://quillfern.example.com/games";

    // What opens an address; SDL_OpenURL unless a test replaced it. True on success.
    using Opener = std::function<bool(const std::string& address)>;

    WebLink() = delete;

    static std::string_view address(Page page);
    // Opens the page's address. False, and nothing opened, when the opener fails or the
    // address is not a plain https address.
    static bool open(Page page);
    // An https address of printable ASCII without blanks, quotes or backslashes.
    static bool isSafeAddress(std::string_view address);
    // Replaces the opener (null restores SDL's); for tests.
    static void setOpener(Opener opener);
};

} // namespace game
