#include "game/foundation/HelperMethods.hpp"

#include "engine/HXP.hpp"
#include "engine/graphics/Image.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace game {

int HelperMethods::Sign(double x) { return x < 0 ? -1 : 1; }

double HelperMethods::Normalize(double angle) {
    double r = std::fmod(angle, 360.0);
    if (r > 180) r -= 360;
    else if (r <= -180) r += 360;
    return r;
}

bool HelperMethods::BetweenAngle(double a, double b, double c) {
    double d1 = Normalize(b - a);
    double d2 = Normalize(c - a);
    if (d1 == 0 || d2 == 0) return true;
    return Sign(d1) != Sign(d2) && std::abs(d1) + std::abs(d2) <= 180;
}

std::string HelperMethods::numberText(double x) {
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x < 0 ? "-Infinity" : "Infinity";
    if (x == std::trunc(x) && std::abs(x) < 1e15) {
        long long whole = static_cast<long long>(x);
        return std::to_string(whole);
    }
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, x);
    return error == std::errc() ? std::string(buffer, end) : std::to_string(x);
}

std::string HelperMethods::formatInt(double x, int width) {
    std::string text = numberText(x);
    if (width > static_cast<int>(text.size())) text.insert(0, width - text.size(), '0');
    return text;
}

namespace {

std::uint32_t withAlpha(std::uint32_t rgb, double alpha) {
    auto a = static_cast<std::uint32_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
    return (a << 24) | (rgb & 0xFFFFFF);
}

} // namespace

std::shared_ptr<engine::graphics::Image> HelperMethods::createBoxGraphic(int width, int height, std::uint32_t colour,
                                                                         double alpha, double thickness,
                                                                         std::uint32_t outlineColour) {
    if (width <= 0 || height <= 0) return nullptr;
    auto bitmap = engine::HXP::createBitmap(width, height, true, 0);
    bitmap->fillRect(bitmap->rect(), withAlpha(colour, alpha));
    if (thickness > 0) {
        // Only the inner half of a line centred on the edge falls inside the box.
        int band = static_cast<int>(std::lround(thickness / 2));
        std::uint32_t line = withAlpha(outlineColour, 1);
        bitmap->fillRect(platform::Rectangle(0, 0, width, band), line);
        bitmap->fillRect(platform::Rectangle(0, height - band, width, band), line);
        bitmap->fillRect(platform::Rectangle(0, 0, band, height), line);
        bitmap->fillRect(platform::Rectangle(width - band, 0, band, height), line);
    }
    return std::make_shared<engine::graphics::Image>(bitmap);
}

} // namespace game
