// The rabbit's head: the card face drawn as a soft grey outline, the same head
// redrawn at icon size in the standard 16 colours, and that icon's drawing at
// the larger sizes of the application icon.

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "pictures.h"

namespace pictures {

namespace {

// Coordinates are in pixel-edge units: pixel (x, y) covers the square from
// (x, y) to (x + 1, y + 1), so a line centred on y = 20.0 with a 2.5 pixel pen
// darkens rows 19 and 20.

// The outline of the head: from the outer foot of the left ear down the left
// cheek, along the chin and up the right cheek to the outer foot of the right
// ear.
QPainterPath faceHeadOutline() {
    QPainterPath path(QPointF(12.4, 21.0));
    path.cubicTo(10.0, 22.8, 8.3, 25.5, 8.3, 29.6);
    path.lineTo(8.3, 35.4);
    path.cubicTo(8.3, 40.2, 12.0, 43.0, 17.5, 43.0);
    path.lineTo(31.0, 43.0);
    path.cubicTo(36.5, 43.0, 40.7, 40.2, 40.7, 35.4);
    path.lineTo(40.7, 29.6);
    path.cubicTo(40.7, 25.5, 39.0, 22.8, 36.6, 21.0);
    return path;
}

// The crown of the head between the ears.
QPainterPath faceCrown() {
    QPainterPath path(QPointF(19.6, 20.0));
    path.lineTo(26.6, 20.0);
    return path;
}

// An ear as an elongated loop from its inner foot up to the tip and back down
// the outer side.
QPainterPath faceLeftEar() {
    QPainterPath path(QPointF(19.6, 21.3));
    path.cubicTo(19.6, 13.5, 15.5, 5.5, 10.4, 5.5);
    path.cubicTo(5.4, 5.5, 5.0, 11.5, 6.4, 15.0);
    path.cubicTo(7.6, 18.0, 10.0, 20.0, 12.4, 21.3);
    return path;
}

QPainterPath faceRightEar() {
    QPainterPath path(QPointF(26.6, 21.3));
    path.cubicTo(26.6, 13.5, 30.0, 5.5, 34.6, 5.5);
    path.cubicTo(39.4, 5.5, 39.9, 11.5, 38.8, 15.0);
    path.cubicTo(37.9, 18.0, 36.6, 20.0, 36.6, 21.3);
    return path;
}

QPainterPath faceInnerEars() {
    QPainterPath path(QPointF(11.8, 13.8));
    path.cubicTo(12.5, 16.5, 14.0, 19.0, 15.6, 21.2);
    path.moveTo(34.6, 13.8);
    path.cubicTo(34.0, 16.5, 33.0, 18.5, 31.6, 20.6);
    return path;
}

// A pen stroke layer: wider, lighter layers go down first so that the line
// fades from its dark core through lighter greys into the white.
struct PenLayer {
    double width;
    int grey;
};

// Outline and inner-ear layers, widest and lightest first.
constexpr int kLayerCount = 3;
constexpr PenLayer kOutlineLayers[kLayerCount] = {{5.0, 235}, {3.8, 176}, {2.5, 70}};
constexpr PenLayer kInnerEarLayers[kLayerCount] = {{4.6, 235}, {3.4, 176}, {2.2, 70}};

void stroke(QPainter& painter, const QPainterPath& path, const PenLayer& layer) {
    QPen pen(QColor(layer.grey, layer.grey, layer.grey), layer.width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.strokePath(path, pen);
}

int nearestPlaceholderGrey(int grey) {
    int best = kPlaceholderGreys[0];
    for (int candidate : kPlaceholderGreys) {
        if (std::abs(candidate - grey) < std::abs(best - grey)) {
            best = candidate;
        }
    }
    return best;
}

constexpr QPointF kFaceEyeCentres[] = {{18.5, 30.5}, {29.5, 30.5}};

}  // namespace

QImage renderRabbitFace(int scale) {
    const int size = kFaceSize * scale;
    QImage canvas(size, size, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);

    const QPainterPath outlines[] = {faceHeadOutline(), faceCrown(), faceLeftEar(), faceRightEar()};
    const QPainterPath innerEars = faceInnerEars();
    // Each layer goes over every line before the next, darker one, so that no
    // halo lightens a core where two lines meet.
    for (int layer = 0; layer < kLayerCount; ++layer) {
        for (const QPainterPath& path : outlines) {
            stroke(painter, path, kOutlineLayers[layer]);
        }
        stroke(painter, innerEars, kInnerEarLayers[layer]);
    }

    // Eyes: dark round dots about three pixels across with a soft rim.
    painter.setPen(Qt::NoPen);
    for (const QPointF& centre : kFaceEyeCentres) {
        painter.setBrush(QColor(176, 176, 176));
        painter.drawEllipse(centre, 2.4, 2.4);
        painter.setBrush(QColor(46, 46, 46));
        painter.drawEllipse(centre, 1.6, 1.6);
    }

    // Nose: a small horizontal bar, x 22 to 26 and y 37 to 38.
    painter.setBrush(QColor(203, 203, 203));
    painter.drawRoundedRect(QRectF(21.4, 36.5, 6.2, 3.0), 1.2, 1.2);
    painter.setBrush(QColor(58, 58, 58));
    painter.drawRoundedRect(QRectF(22.0, 37.0, 5.0, 2.0), 0.6, 0.6);
    painter.end();

    QImage face(size, size, QImage::Format_Grayscale8);
    for (int y = 0; y < size; ++y) {
        uchar* line = face.scanLine(y);
        for (int x = 0; x < size; ++x) {
            line[x] = static_cast<uchar>(nearestPlaceholderGrey(qRed(canvas.pixel(x, y))));
        }
    }
    // Only the very centres of the eyes are black: the one pixel each covers at 48x48, as
    // many as that pixel becomes at a larger scale.
    for (const QPointF& centre : kFaceEyeCentres) {
        const int left = static_cast<int>(centre.x()) * scale;
        const int top = static_cast<int>(centre.y()) * scale;
        for (int y = top; y < top + scale; ++y) {
            std::fill_n(face.scanLine(y) + left, scale, uchar{0});
        }
    }
    return face;
}

QVector<QRgb> standardSixteenColours() {
    return {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
            qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
            qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
            qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
}

namespace {

constexpr int kBlack = 0;
constexpr int kSilver = 7;
constexpr int kGrey = 8;
constexpr int kWhite = 15;

// Head: from the foot of the left ear down the left cheek, along the chin and
// up the right cheek to the foot of the right ear.
void addIconHead(QPainterPath& path) {
    path.moveTo(9.0, 14.0);
    path.cubicTo(6.5, 15.5, 5.5, 17.5, 5.5, 20.5);
    path.lineTo(5.5, 23.5);
    path.cubicTo(5.5, 26.5, 8.0, 28.5, 11.5, 28.5);
    path.lineTo(20.5, 28.5);
    path.cubicTo(24.0, 28.5, 26.5, 26.5, 26.5, 23.5);
    path.lineTo(26.5, 20.5);
    path.cubicTo(26.5, 17.5, 25.5, 15.5, 23.0, 14.0);
}

// Each ear from its inner foot up round the tip and down to its outer foot.
void addIconLeftEar(QPainterPath& path) {
    path.moveTo(13.5, 14.5);
    path.cubicTo(13.5, 9.0, 11.0, 2.7, 8.0, 2.7);
    path.cubicTo(5.0, 2.7, 4.5, 7.5, 5.3, 10.0);
    path.cubicTo(6.0, 12.0, 7.3, 13.5, 9.0, 14.5);
}

void addIconRightEar(QPainterPath& path) {
    path.moveTo(18.5, 14.5);
    path.cubicTo(18.5, 9.0, 21.0, 2.7, 24.0, 2.7);
    path.cubicTo(27.0, 2.7, 27.5, 7.5, 26.7, 10.0);
    path.cubicTo(26.0, 12.0, 24.7, 13.5, 23.0, 14.5);
}

void addIconInnerEars(QPainterPath& path) {
    path.moveTo(8.5, 7.5);
    path.lineTo(10.5, 12.5);
    path.moveTo(23.5, 7.5);
    path.lineTo(21.5, 12.5);
}

// The head at 32x32: ears y 2 to 15, head y 13 to 29. The lines run through
// pixel centres so that each is one full pixel of grey with a silver edge.
QPainterPath iconOutlines() {
    QPainterPath path;
    addIconHead(path);
    // Crown between the ears.
    path.moveTo(13.5, 13.5);
    path.lineTo(18.5, 13.5);
    addIconLeftEar(path);
    addIconRightEar(path);
    addIconInnerEars(path);
    return path;
}

// The inside of the head and of both ears: the outlines closed along the
// crown and across the feet of the ears. The right ear runs the other way
// round from the head, so the three are joined as areas rather than added to
// one path, where their overlap would cancel out.
QPainterPath iconSilhouette() {
    QPainterPath head;
    addIconHead(head);
    head.lineTo(18.5, 13.5);
    head.lineTo(13.5, 13.5);
    head.closeSubpath();
    QPainterPath leftEar;
    addIconLeftEar(leftEar);
    leftEar.closeSubpath();
    QPainterPath rightEar;
    addIconRightEar(rightEar);
    rightEar.closeSubpath();
    return head.united(leftEar).united(rightEar);
}

// The eyes and the nose of the 32x32 icon as pixel rectangles, in the same
// units as the outlines.
constexpr QRectF kIconEyes[] = {{11.0, 19.0, 3.0, 2.0}, {18.0, 19.0, 3.0, 2.0}};
constexpr QRectF kIconNose{14.0, 24.0, 5.0, 2.0};

// A rectangle of the 32-unit drawing at `scale`, its edges moved to whole
// pixels so that the eyes and the nose stay sharp at every size. Edges are
// rounded as distances from the centre line, so that the two eyes, which
// mirror each other, stay mirrored when the scale puts an edge on a half pixel.
QRectF snappedRect(const QRectF& rect, double scale) {
    const double centre = kIconSize / 2.0;
    const auto snap = [&](double unit) {
        return centre * scale + std::round((unit - centre) * scale);
    };
    const double left = snap(rect.left());
    const double top = snap(rect.top());
    const double right = snap(rect.right());
    const double bottom = snap(rect.bottom());
    return {left, top, right - left, bottom - top};
}

int iconColourFor(int grey) {
    if (grey < 160) {
        return kGrey;
    }
    if (grey < 232) {
        return kSilver;
    }
    return kWhite;
}

}  // namespace

QImage renderWindowIcon() {
    QImage canvas(kIconSize, kIconSize, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(128, 128, 128), 1.6);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.strokePath(iconOutlines(), pen);
    painter.end();

    QImage icon(kIconSize, kIconSize, QImage::Format_Indexed8);
    icon.setColorTable(standardSixteenColours());
    for (int y = 0; y < kIconSize; ++y) {
        for (int x = 0; x < kIconSize; ++x) {
            icon.setPixel(x, y, iconColourFor(qRed(canvas.pixel(x, y))));
        }
    }
    // Eyes, 3x2 and black: x 11 to 13 and 18 to 20 on y 19 to 20.
    // Nose, 5x2 in grey: x 14 to 18 on y 24 to 25.
    for (int y = 19; y <= 20; ++y) {
        for (int x = 11; x <= 13; ++x) {
            icon.setPixel(x, y, kBlack);
            icon.setPixel(x + 7, y, kBlack);
        }
    }
    for (int y = 24; y <= 25; ++y) {
        for (int x = 14; x <= 18; ++x) {
            icon.setPixel(x, y, kGrey);
        }
    }
    return icon;
}

QImage renderAppIcon(int size) {
    const double scale = size / static_cast<double>(kIconSize);
    QImage icon(size, size, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);

    // The same shapes as the 32x32 icon, scaled as vectors: the head white and
    // everything outside the rabbit transparent. The line goes round the
    // outside of head and ears as one closed outline, so that where an ear
    // meets the head the line turns a corner, which at this size shows,
    // instead of ending in a round cap, and the inner ears go on top; the line
    // keeps the 32x32 icon's width relative to the size.
    const QTransform toPixels = QTransform::fromScale(scale, scale);
    const QPainterPath silhouette = toPixels.map(iconSilhouette());
    QPainterPath innerEars;
    addIconInnerEars(innerEars);
    painter.fillPath(silhouette, Qt::white);
    QPen pen(QColor(128, 128, 128), 1.6 * scale);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.strokePath(silhouette, pen);
    painter.strokePath(toPixels.map(innerEars), pen);

    // Eyes in black and the nose in grey, with corners rounded a little once
    // there are pixels enough to show it.
    const double radius = 0.4 * scale >= 1.0 ? 0.4 * scale : 0.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const QRectF& eye : kIconEyes) {
        painter.drawRoundedRect(snappedRect(eye, scale), radius, radius);
    }
    painter.setBrush(QColor(128, 128, 128));
    painter.drawRoundedRect(snappedRect(kIconNose, scale), radius, radius);
    painter.end();
    return icon;
}

}  // namespace pictures
