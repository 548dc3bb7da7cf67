/*
 * Moves the shared browsing position CurrentSerial by a step, at random or in the automatic order,
 * and each move returns the new serial. CurrentArrangementCode reads the table at that serial, so
 * it gives zero until BuildArrangementTable has run.
 */
#include "catalogue/browsing_cursor.h"

#include "catalogue/arrangement_table.h"
#include "catalogue/random_source.h"

namespace catalogue {

std::int32_t CurrentSerial = 0;

std::int32_t StepSerial(std::int32_t delta) {
    std::int32_t serial = CurrentSerial + delta;
    // One correction suffices: no step is longer than the cycle.
    if (serial > LastSerial) {
        // From 5030, a step of +20 gives 5050, which becomes 10; from 5, a step of -20 gives -15,
        // which becomes 5025.
        serial -= LastSerial + 1;
    } else if (serial < 0) {
        serial += LastSerial + 1;
    }
    CurrentSerial = serial;
    return CurrentSerial;
}

std::int32_t RandomSerial() {
    CurrentSerial = Random(LastSerial + 1);
    return CurrentSerial;
}

std::int32_t AutoStepSerial(std::int32_t orderIndex) {
    switch (orderIndex) {
        case IncreasingOrder:
            return StepSerial(+1);
        case DecreasingOrder:
            return StepSerial(-1);
        case RandomOrder:
            return RandomSerial();
        default:
            return CurrentSerial;
    }
}

std::int32_t CurrentArrangementCode() {
    return ArrangementTable[static_cast<std::size_t>(CurrentSerial)];
}

}  // namespace catalogue
