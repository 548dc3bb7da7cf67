/*
 * Draws an arrangement code into the card strip slot by slot, taking each face index from one
 * digit of the code's text form. Each slot also gets a spoken name from FaceName, so a screen
 * reader can tell the faces apart.
 */
#include "display/card_strip.h"

#include <QString>

#include "catalogue/arrangement_code.h"
#include "platform/runtime.h"
#include "platform/timage.h"
#include "platform/timagelist.h"

namespace display {

QString FaceName(int faceIndex) {
    static constexpr std::array<const char16_t*, SlotCount> names = {u"く", u"た",     u"ま", u"の",
                                                                     u"る", u"うさぎ", u"？"};
    // An index outside the seven names gets an empty string instead of a read past the end of the
    // array.
    if (faceIndex < 0 || faceIndex >= SlotCount) {
        return {};
    }
    return QString::fromUtf16(names[static_cast<std::size_t>(faceIndex)]);
}

void DrawArrangement(const CardSlots& cardSlots, const platform::TImageList& faces,
                     std::int32_t code) {
    const catalogue::ArrangementCodeForm form(code);
    const std::string_view text = form.view();
    // The loop stops at whichever is shorter, the seven slots or the code's text, so a short form
    // leaves the later slots as they were.
    for (std::size_t slot = 0; slot < cardSlots.size() && slot < text.size(); ++slot) {
        platform::TImage& image = *cardSlots[slot];
        const int faceIndex = platform::StrToInt(QString(QChar::fromLatin1(text[slot])));
        // A screen reader hears of the slots whose face changed, and only of those.
        if (faces.GetBitmap(faceIndex, image) && image.accessibleName() != FaceName(faceIndex)) {
            image.setAccessibleName(FaceName(faceIndex));
        }
        image.Repaint();
    }
}

}  // namespace display
