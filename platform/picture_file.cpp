#include "platform/picture_file.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace platform {

QImage ReadPicture(const QString& fileName, const QByteArray& format) {
    QImageReader reader(fileName,
                        format.isEmpty() ? QFileInfo(fileName).suffix().toLatin1() : format);
    reader.setAutoDetectImageFormat(false);
    QImage picture = reader.read();
    if (picture.isNull()) {
        qWarning("Cannot read the picture %s: %s", qUtf8Printable(fileName),
                 qUtf8Printable(reader.errorString()));
    }
    return picture;
}

}  // namespace platform
