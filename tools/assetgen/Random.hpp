#pragma once
// Deterministic pseudo-random numbers for the generator (xorshift32): the
// same seed always gives the same sequence, on every machine.

#include <cstdint>

namespace assetgen {

class Random {
public:
    explicit Random(std::uint32_t seed) : _state(seed ? seed : 0x9E3779B9u) {}

    std::uint32_t next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return _state;
    }
    // Uniform in [0, 1).
    double unit() { return double(next() >> 8) / double(1u << 24); }
    // Uniform in [-1, 1).
    double signedUnit() { return unit() * 2.0 - 1.0; }
    // Uniform integer in [0, n).
    int below(int n) { return n <= 0 ? 0 : int(next() % std::uint32_t(n)); }

private:
    std::uint32_t _state;
};

} // namespace assetgen
