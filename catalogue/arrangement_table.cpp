#include "catalogue/arrangement_table.h"

#include <array>
#include <string_view>

#include "catalogue/arrangement_code.h"

namespace catalogue {

ArrangementCodes ArrangementTable{};
std::int32_t CandidateCode = 0;

namespace {

constexpr int FaceCount = 7;

std::optional<int> RejectingDigitOf(std::string_view form) {
    // One pass tallies every digit of the form; the tallies are then read in the counting
    // order "0" to "6", so the same digit rejects the candidate as counting each in turn.
    std::array<unsigned char, 10> counts{};
    for (const char c : form) {
        if (c >= '0' && c <= '9') {
            ++counts[static_cast<std::size_t>(c - '0')];
        }
    }
    for (int digit = 0; digit < FaceCount; ++digit) {
        if (counts[static_cast<std::size_t>(digit)] > 1) {
            return digit;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<int> RejectingDigit(std::int32_t candidate) {
    return RejectingDigitOf(ArrangementCodeForm(candidate).view());
}

void BuildArrangementTable() {
    ArrangementTable.fill(0);
    std::size_t storedCount = 0;

    // Seven nested loops over the digits 0 to 6, the first digit outermost: the candidates come
    // in increasing numeric order. A candidate's text form is just its seven digits, so the
    // counting rule rejects it exactly when one of its digits occurs twice. Each loop level
    // therefore keeps what the outer loops already know about the candidate: the set of digits
    // its first k digits hold (bit d for digit d), whether those already hold one twice, and
    // their part of the code. The innermost loop judges each candidate from that in one step.
    const auto bit = [](int digit) { return 1U << static_cast<unsigned>(digit); };
    for (int d1 = 0; d1 < FaceCount; ++d1) {
        const unsigned used1 = bit(d1);
        const std::int32_t code1 = d1 * 1000000;
        for (int d2 = 0; d2 < FaceCount; ++d2) {
            const bool distinct2 = (used1 & bit(d2)) == 0;
            const unsigned used2 = used1 | bit(d2);
            const std::int32_t code2 = code1 + d2 * 100000;
            for (int d3 = 0; d3 < FaceCount; ++d3) {
                const bool distinct3 = distinct2 && (used2 & bit(d3)) == 0;
                const unsigned used3 = used2 | bit(d3);
                const std::int32_t code3 = code2 + d3 * 10000;
                for (int d4 = 0; d4 < FaceCount; ++d4) {
                    const bool distinct4 = distinct3 && (used3 & bit(d4)) == 0;
                    const unsigned used4 = used3 | bit(d4);
                    const std::int32_t code4 = code3 + d4 * 1000;
                    for (int d5 = 0; d5 < FaceCount; ++d5) {
                        const bool distinct5 = distinct4 && (used4 & bit(d5)) == 0;
                        const unsigned used5 = used4 | bit(d5);
                        const std::int32_t code5 = code4 + d5 * 100;
                        for (int d6 = 0; d6 < FaceCount; ++d6) {
                            const bool distinct6 = distinct5 && (used5 & bit(d6)) == 0;
                            const unsigned used6 = used5 | bit(d6);
                            const std::int32_t code6 = code5 + d6 * 10;
                            if (!distinct6) {
                                // The first six digits already hold one twice: each candidate
                                // they begin is rejected whatever its last digit.
                                for (int d7 = 0; d7 < FaceCount; ++d7) {
                                    CandidateCode = code6 + d7;
                                }
                                continue;
                            }
                            for (int d7 = 0; d7 < FaceCount; ++d7) {
                                CandidateCode = code6 + d7;
                                if ((used6 & bit(d7)) != 0) {
                                    continue;
                                }
                                ArrangementTable[storedCount] = CandidateCode;
                                ++storedCount;
                            }
                        }
                    }
                }
            }
        }
    }
}

}  // namespace catalogue
