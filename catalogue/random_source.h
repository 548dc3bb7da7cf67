#pragma once

#include <cstdint>

namespace catalogue {

// The program's one pseudo-random generator.

// Seeds the generator; the program does this once at start-up from the clock.
void Randomize(std::uint32_t seed);

// An integer drawn uniformly from 0 to bound - 1; 0 for a bound below 1.
std::int32_t Random(std::int32_t bound);

}  // namespace catalogue
