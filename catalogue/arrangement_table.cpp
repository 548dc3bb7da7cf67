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
    // in increasing numeric order. Each loop also keeps its character of the candidate's
    // seven-character form, so the form is at hand without converting the number.
    std::array<char, ArrangementCodeWidth> form{};
    const auto digitChar = [](int digit) { return static_cast<char>('0' + digit); };
    for (int d1 = 0; d1 < FaceCount; ++d1) {
        form[0] = digitChar(d1);
        for (int d2 = 0; d2 < FaceCount; ++d2) {
            form[1] = digitChar(d2);
            for (int d3 = 0; d3 < FaceCount; ++d3) {
                form[2] = digitChar(d3);
                for (int d4 = 0; d4 < FaceCount; ++d4) {
                    form[3] = digitChar(d4);
                    for (int d5 = 0; d5 < FaceCount; ++d5) {
                        form[4] = digitChar(d5);
                        for (int d6 = 0; d6 < FaceCount; ++d6) {
                            form[5] = digitChar(d6);
                            for (int d7 = 0; d7 < FaceCount; ++d7) {
                                form[6] = digitChar(d7);
                                CandidateCode = d1 * 1000000 + d2 * 100000 + d3 * 10000 +
                                                d4 * 1000 + d5 * 100 + d6 * 10 + d7;
                                if (RejectingDigitOf({form.data(), form.size()})) {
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
