#pragma once

#include <QByteArray>

class QImage;
class QString;

namespace platform {

// Reads a picture in the named format, by default the one its file name ends in, without
// guessing: no plugin is asked whether it can read the file. A null image where it cannot be
// read.
QImage ReadPicture(const QString& fileName, const QByteArray& format = {});

}  // namespace platform
