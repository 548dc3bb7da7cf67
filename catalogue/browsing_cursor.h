#pragma once

#include <cstdint>

namespace catalogue {

// The serial number on show, always within 0 to LastSerial.
extern std::int32_t CurrentSerial;

// The order of the automatic display, as the order choice gives it.
enum OrderIndex : std::int32_t { IncreasingOrder = 0, DecreasingOrder = 1, RandomOrder = 2 };

// Moves CurrentSerial by delta (at most 1000 either way), wrapping around both ends.
std::int32_t StepSerial(std::int32_t delta);

// Moves CurrentSerial to a serial number drawn uniformly at random (possibly the same one).
std::int32_t RandomSerial();

// One step of the automatic display in the given order; any other order index stays put.
std::int32_t AutoStepSerial(std::int32_t orderIndex);

// The arrangement code at CurrentSerial.
std::int32_t CurrentArrangementCode();

}  // namespace catalogue
