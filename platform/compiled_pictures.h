#pragma once

#include <QImage>
#include <QStringView>
#include <span>

namespace platform {

// A picture carried in the program file as XPM: C source that the compiler takes in as it is,
// and that QImage reads with its built-in reader, which asks no image plugin.
struct CompiledPicture {
    const char* name;
    const char* const* xpm;
};

// Makes the program's pictures known under the names the form description gives them. The
// pictures stay where they are; they are read each time they are asked for.
void RegisterPictures(std::span<const CompiledPicture> pictures);

// The picture registered under `name`, or a null image, with a warning naming it, where there
// is none.
QImage ReadPicture(QStringView name);

}  // namespace platform
