// Build step: turns a picture file of the source tree (PNG, BMP) into the pixel form the
// program compiles in, so that the program itself never decodes a picture.
//
//   picture_pixels INPUT OUTPUT

#include <QByteArray>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>
#include <cstdio>

#include "platform/picture_file.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: picture_pixels INPUT OUTPUT\n");
        return 2;
    }
    const QString input = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);
    // The format is the one the file name gives: a file that does not hold it is an error.
    QImageReader reader(input, QFileInfo(input).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        std::fprintf(stderr, "picture_pixels: cannot read %s: %s\n", argv[1],
                     qUtf8Printable(reader.errorString()));
        return 1;
    }
    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly) || file.write(platform::PicturePixels(picture)) < 0 ||
        !file.commit()) {
        std::fprintf(stderr, "picture_pixels: cannot write %s: %s\n", argv[2],
                     qUtf8Printable(file.errorString()));
        return 1;
    }
    return 0;
}
