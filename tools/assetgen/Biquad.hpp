#pragma once
// A second-order IIR filter (RBJ cookbook forms) for the synthesiser.
// Frequencies in hertz, the sample rate given at construction.

namespace assetgen {

class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass };

    Biquad(Kind kind, double frequency, double q, double sampleRate);

    // Changes the corner frequency, keeping the filter's memory (for sweeps).
    void tune(double frequency);
    double process(double x);
    void reset() { _x1 = _x2 = _y1 = _y2 = 0.0; }

private:
    Kind _kind;
    double _q, _rate;
    double _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
    double _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

} // namespace assetgen
