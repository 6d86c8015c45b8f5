#include "tools/assetgen/Biquad.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {

Biquad::Biquad(Kind kind, double frequency, double q, double sampleRate) : _kind(kind), _q(q), _rate(sampleRate) {
    tune(frequency);
}

void Biquad::tune(double frequency) {
    // Clamped to the range 10 Hz to 0.45 x rate; at 44100 Hz, a request for 30000 Hz becomes 19845
    // Hz.
    const double f = std::clamp(frequency, 10.0, _rate * 0.45);
    const double w = 2.0 * std::numbers::pi * f / _rate;
    const double cw = std::cos(w), alpha = std::sin(w) / (2.0 * _q);
    const double a0 = 1.0 + alpha;
    double b0 = 0, b1 = 0, b2 = 0;
    switch (_kind) {
    case Kind::LowPass: b0 = (1 - cw) / 2; b1 = 1 - cw; b2 = (1 - cw) / 2; break;
    case Kind::HighPass: b0 = (1 + cw) / 2; b1 = -(1 + cw); b2 = (1 + cw) / 2; break;
    case Kind::BandPass: b0 = alpha; b1 = 0; b2 = -alpha; break;
    }
    // Every coefficient is divided by a0 here, so process needs no division per sample.
    _b0 = b0 / a0; _b1 = b1 / a0; _b2 = b2 / a0;
    _a1 = -2 * cw / a0; _a2 = (1 - alpha) / a0;
}

double Biquad::process(double x) {
    const double y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
    _x2 = _x1; _x1 = x;
    _y2 = _y1; _y1 = y;
    return y;
}

} // namespace assetgen
