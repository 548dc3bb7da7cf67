/*
 * Holds one Mersenne Twister, created on first use, that Randomize reseeds and Random draws from;
 * until it is seeded, it runs from the engine's default seed.
 */
#include "catalogue/random_source.h"

#include <random>

namespace catalogue {

namespace {

std::mt19937& Generator() {
    static std::mt19937 generator;
    return generator;
}

}  // namespace

void Randomize(std::uint32_t seed) {
    Generator().seed(seed);
}

std::int32_t Random(std::int32_t bound) {
    if (bound < 1) {
        return 0;
    }
    std::uniform_int_distribution<std::int32_t> distribution(0, bound - 1);
    return distribution(Generator());
}

}  // namespace catalogue
