// The installer's pictures: the application icon's rabbit, drawn again from its outlines, on
// the pages of the Windows installer.

#include <QLinearGradient>
#include <QPainter>

#include "pictures.h"

namespace pictures {

namespace {

// The classic dialog face colour, as the program's window uses it, and white.
const QColor kFace(212, 208, 200);
const QColor kWhite(255, 255, 255);

// `background` with the application icon drawn at `iconSize` pixels, its top-left corner at
// `at`; opaque, as the installer's bitmaps are.
QImage withIcon(QImage background, int iconSize, QPoint at) {
    QPainter painter(&background);
    painter.drawImage(at, renderAppIcon(iconSize));
    painter.end();
    return background.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

QImage renderInstallerSidePicture() {
    QImage side(kInstallerSideSize, QImage::Format_RGB32);
    QPainter painter(&side);
    // White at the top, where the rabbit sits, fading into the window's face colour.
    QLinearGradient fade(0, 0, 0, side.height());
    fade.setColorAt(0.0, kWhite);
    fade.setColorAt(1.0, kFace);
    painter.fillRect(side.rect(), fade);
    painter.end();
    const int iconSize = 128;
    return withIcon(side, iconSize, {(side.width() - iconSize) / 2, 48});
}

QImage renderInstallerHeader() {
    QImage header(kInstallerHeaderSize, QImage::Format_RGB32);
    header.fill(kWhite);
    const int iconSize = 48;
    return withIcon(header, iconSize, {6, (header.height() - iconSize) / 2});
}

}  // namespace pictures
