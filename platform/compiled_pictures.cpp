/*
 * Keeps every registered picture in one list that lasts for the whole program, and looks a picture
 * up by name on each request, building a fresh QImage from its XPM data every time.
 */
#include "platform/compiled_pictures.h"

#include <QLatin1StringView>
#include <algorithm>
#include <vector>

namespace platform {

namespace {

std::vector<CompiledPicture>& Registered() {
    static std::vector<CompiledPicture> pictures;
    return pictures;
}

}  // namespace

void RegisterPictures(std::span<const CompiledPicture> pictures) {
    Registered().insert(Registered().end(), pictures.begin(), pictures.end());
}

QImage ReadPicture(QStringView name) {
    const auto& pictures = Registered();
    // A linear search that stops at the first match, so when two registrations share a name, the
    // earlier one wins.
    const auto found = std::find_if(pictures.begin(), pictures.end(), [&](const auto& picture) {
        return name == QLatin1StringView(picture.name);
    });
    QImage picture = found != pictures.end() ? QImage(found->xpm) : QImage();
    if (picture.isNull()) {
        qWarning("The program carries no picture named %s", qUtf8Printable(name.toString()));
    }
    return picture;
}

}  // namespace platform
