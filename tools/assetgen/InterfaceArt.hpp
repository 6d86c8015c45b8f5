#pragma once
// The user interface pictures under "assets/UI/" and "assets/Menu/": title
// card, title background, Play button, icon buttons, pause panel and its
// buttons, level buttons, alert mark, popup signs and their progress bars.

#include "tools/assetgen/AssetSink.hpp"
#include "tools/assetgen/Fonts.hpp"

namespace assetgen {

class InterfaceArt {
public:
    static void write(AssetSink& sink, Fonts& fonts);

private:
    static void title(AssetSink& sink, Fonts& fonts);
    static void menuBackground(AssetSink& sink, Fonts& fonts);
    static void buttons(AssetSink& sink, Fonts& fonts);
    static void pausePanel(AssetSink& sink, Fonts& fonts);
    static void popups(AssetSink& sink, Fonts& fonts);
    static void bars(AssetSink& sink);
};

} // namespace assetgen
