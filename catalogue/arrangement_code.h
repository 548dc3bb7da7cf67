#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace catalogue {

// Width of an arrangement code's text form: one character per card slot.
inline constexpr std::size_t ArrangementCodeWidth = 7;

// The text form of a code held in a fixed buffer, so that forming it allocates nothing.
// Big enough for any 32-bit value ("-2147483648"), which is never cut to seven characters.
class ArrangementCodeForm {
public:
    explicit ArrangementCodeForm(std::int32_t code);

    std::string_view view() const { return {chars_.data(), length_}; }

private:
    std::array<char, 11> chars_{};
    std::size_t length_ = 0;
};

// The code's decimal text right-aligned in seven characters, every space then turned into "0":
// 123456 gives "0123456". A longer text (a negative or an eight-digit value) is kept whole.
std::string ArrangementCodeText(std::int32_t code);

}  // namespace catalogue
