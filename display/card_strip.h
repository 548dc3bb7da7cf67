#pragma once

#include <array>
#include <cstdint>

class QString;

namespace platform {
class TImage;
class TImageList;
}  // namespace platform

namespace display {

inline constexpr int SlotCount = 7;

// The card slots from left to right.
using CardSlots = std::array<platform::TImage*, SlotCount>;

// Shows an arrangement code in the strip: slot k gets the face whose index is digit k of the
// code's seven-character form, and is repainted at once, before the next slot is drawn.
void DrawArrangement(const CardSlots& cardSlots, const platform::TImageList& faces,
                     std::int32_t code);

// What a face shows, as a screen reader should say it.
QString FaceName(int faceIndex);

}  // namespace display
