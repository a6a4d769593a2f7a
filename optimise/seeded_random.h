#pragma once
// A random generator whose numbers depend on the seed alone: the same seed
// gives the same numbers with every compiler and standard library, so a
// tolerance run can be repeated anywhere. (The standard distributions are
// not specified bit for bit and differ between libraries.)
//
// xoshiro256** by D. Blackman and S. Vigna ("Scrambled linear pseudorandom
// number generators", ACM TOMS 47, 2021), its state filled from the seed by
// splitmix64 as the authors advise (prng.di.unimi.it).

#include <cstdint>

namespace elemira {

class SeededRandom {
public:
    explicit SeededRandom(uint64_t seed) {
        uint64_t x = seed;
        for (uint64_t& word : state_) word = SplitMix64(x);
    }

    // The generator in a given state, as the reference implementation's
    // published test vectors start it (a seed goes through splitmix64).
    static SeededRandom FromState(uint64_t s0, uint64_t s1, uint64_t s2, uint64_t s3) {
        SeededRandom r(0);
        r.state_[0] = s0;
        r.state_[1] = s1;
        r.state_[2] = s2;
        r.state_[3] = s3;
        return r;
    }

    uint64_t Next() {
        const uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
        const uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = RotateLeft(state_[3], 45);
        return result;
    }

    // Uniform on [-1, 1): the top 53 bits as a double in [0, 1), doubled
    // and shifted; exact in binary, so the same on every machine.
    double Symmetric() {
        const double unit = static_cast<double>(Next() >> 11) * 0x1.0p-53;
        return 2.0 * unit - 1.0;
    }

    static uint64_t SplitMix64(uint64_t& x) {
        uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

private:
    static uint64_t RotateLeft(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t state_[4];
};

}  // namespace elemira
