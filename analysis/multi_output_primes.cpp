#include "analysis/multi_output_primes.h"

#include <limits>

namespace {
// Per cube, by ternary index (digit k: 0 column k false, 1 true, 2 free):
// the outputs of which it is an implicant, and those that must cover one
// of its rows, in the narrowest word that holds every output, since there
// are 3^n of them.
template <class Set>
struct CubeSets {
    std::vector<Set> implicant;
    std::vector<Set> needed;
};

// Steps the digits of a ternary index to the next one.
void Next(std::vector<std::uint8_t>& digits) {
    for (std::size_t k = 0; k < digits.size() && ++digits[k] == 3; ++k) digits[k] = 0;
}

template <class Set>
CubeSets<Set> Tabulate(const OutputSets& rows, const std::uint32_t* power, std::size_t n) {
    CubeSets<Set> sets{std::vector<Set>(power[n]), std::vector<Set>(power[n])};
    std::vector<std::uint8_t> digits(n, 0);
    for (std::uint32_t t = 0; t < power[n]; ++t, Next(digits)) {
        std::size_t free = n;
        std::uint32_t assignment = 0;
        for (std::size_t k = n; k-- > 0;) {
            if (digits[k] == 2) free = k;
            if (digits[k] == 1) assignment |= std::uint32_t{1} << k;
        }
        if (free == n) {
            sets.implicant[t] = static_cast<Set>(rows.may[assignment]);
            sets.needed[t] = static_cast<Set>(rows.must[assignment]);
        } else {
            const std::uint32_t low = t - 2 * power[free], high = t - power[free];
            sets.implicant[t] = static_cast<Set>(sets.implicant[low] & sets.implicant[high]);
            sets.needed[t] = static_cast<Set>(sets.needed[low] | sets.needed[high]);
        }
    }
    return sets;
}

template <class Set>
std::vector<MultiOutputPrime> PrimesOf(const OutputSets& rows, std::size_t n) {
    std::uint32_t power[MaxPrimeColumns + 1] = {1};
    for (std::size_t k = 0; k < n; ++k) power[k + 1] = power[k] * 3;
    const CubeSets<Set> sets = Tabulate<Set>(rows, power, n);

    std::vector<MultiOutputPrime> primes;
    std::vector<std::uint8_t> digits(n, 0);
    for (std::uint32_t t = 0; t < power[n]; ++t, Next(digits)) {
        const std::uint64_t outputs = sets.implicant[t];
        if ((outputs & sets.needed[t]) == 0) continue;
        Cube cube;
        bool prime = true;
        for (std::size_t k = 0; k < n && prime; ++k) {
            if (digits[k] == 2) continue;
            const std::uint32_t bit = std::uint32_t{1} << k;
            cube.mask |= bit;
            if (digits[k] == 1) cube.value |= bit;
            // Dropping literal k keeps every output: the cube is not prime.
            prime = (sets.implicant[t + (2 - digits[k]) * power[k]] & outputs) != outputs;
        }
        if (prime) primes.push_back({cube, outputs});
    }
    return primes;
}
}  // namespace

std::vector<MultiOutputPrime> MultiOutputPrimes(const OutputSets& rows, std::size_t n) {
    std::uint64_t outputs = 0;
    for (std::uint64_t may : rows.may) outputs |= may;
    return outputs <= std::numeric_limits<std::uint8_t>::max() ? PrimesOf<std::uint8_t>(rows, n)
                                                               : PrimesOf<std::uint64_t>(rows, n);
}
