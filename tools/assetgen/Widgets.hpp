#pragma once
// The shared look of the user interface: panels, push buttons in their three
// states and key caps, so every screen is drawn in one style (slate panels,
// a teal neon edge, warm amber highlights).

#include <cstdint>
#include <string>

#include "tools/assetgen/Canvas.hpp"
#include "tools/assetgen/Font.hpp"

namespace assetgen {

class Widgets {
public:
    enum class State { Normal, Down, Over, Locked };

    static constexpr std::uint32_t kInk = 0xFF0B1018;
    static constexpr std::uint32_t kSlate = 0xFF1E2B3A;
    static constexpr std::uint32_t kSlateLight = 0xFF2E4258;
    static constexpr std::uint32_t kTeal = 0xFF22C7C0;
    static constexpr std::uint32_t kTealGlow = 0xFF8CFFF6;
    static constexpr std::uint32_t kAmber = 0xFFE8A93A;
    static constexpr std::uint32_t kAmberGlow = 0xFFFFE0A0;
    static constexpr std::uint32_t kPaper = 0xFFF2F6FA;

    // A rounded panel with a dark rim, a lit top edge and a neon border.
    static void panel(Canvas& c, int x, int y, int w, int h, int radius, std::uint32_t fill, std::uint32_t border);
    // A push button face in one state (Down is pressed in by one pixel).
    static void button(Canvas& c, int x, int y, int w, int h, State state);
    // A labelled push button.
    static void labelButton(Canvas& c, int x, int y, int w, int h, State state, const Font& font,
                            const std::string& label);
    // A keyboard key cap with its legend centred on (cx, cy).
    static void keycap(Canvas& c, int cx, int cy, int w, int h, const Font& font, const std::string& legend);
};

} // namespace assetgen
