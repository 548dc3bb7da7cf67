#include "catalogue/arrangement_code.h"

#include <algorithm>
#include <charconv>

namespace catalogue {

ArrangementCodeForm::ArrangementCodeForm(std::int32_t code) {
    // Every code and candidate has at most seven digits: written from the right, the zeros of
    // the padding come by themselves. This runs for each of the builder's 823,543 candidates.
    constexpr std::int32_t widest = 9999999;
    if (code >= 0 && code <= widest) {
        for (std::size_t position = ArrangementCodeWidth; position-- > 0;) {
            chars_[position] = static_cast<char>('0' + code % 10);
            code /= 10;
        }
        length_ = ArrangementCodeWidth;
        return;
    }

    std::array<char, 11> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), code).ptr;
    const auto digitCount = static_cast<std::size_t>(end - digits.data());

    // Right-align in the field; the padding spaces become "0" straight away.
    const std::size_t padding =
        digitCount < ArrangementCodeWidth ? ArrangementCodeWidth - digitCount : 0;
    std::fill_n(chars_.begin(), padding, '0');
    std::copy_n(digits.begin(), digitCount, chars_.begin() + static_cast<std::ptrdiff_t>(padding));
    length_ = padding + digitCount;
}

std::string ArrangementCodeText(std::int32_t code) {
    return std::string(ArrangementCodeForm(code).view());
}

}  // namespace catalogue
