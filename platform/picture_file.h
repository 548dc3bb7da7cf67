#pragma once

#include <QByteArray>
#include <QByteArrayView>

class QImage;
class QString;

namespace platform {

// The program's pictures are compiled in as their pixels, so that showing one decodes nothing
// and asks no image plugin: a short header (size, pixel format, resolution, palette) and then
// the image's rows as they lie in memory, in the byte order of the machine the build is for.

// The picture in that form. Indexed, grey, RGB and ARGB pictures are kept as they are; others
// are converted first, to indexed where they have a palette and to RGB or ARGB otherwise.
QByteArray PicturePixels(const QImage& picture);

// The picture such bytes hold, or a null image with the reason in `error` when they are not a
// whole picture in that form.
QImage PictureFromPixels(QByteArrayView pixels, QString* error = nullptr);

// Reads a picture file (a resource as a rule) in that form; a null image, with a warning
// naming the file, where it cannot.
QImage ReadPicture(const QString& fileName);

}  // namespace platform
