// Glyph faces: a character of a bold Gothic face, fitted into the 48x48 card.

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <map>

#include "pictures.h"

namespace pictures {

Extent measureExtent(const QImage& image) {
    Extent extent{image.width(), image.height(), -1, -1};
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == qRgb(255, 255, 255)) {
                continue;
            }
            extent.left = std::min(extent.left, x);
            extent.top = std::min(extent.top, y);
            extent.right = std::max(extent.right, x);
            extent.bottom = std::max(extent.bottom, y);
        }
    }
    return extent;
}

namespace {

constexpr int kRampStep = 17;
constexpr int kMaxGreyLevels = 15;

// Fills `outline` black on white with anti-aliasing, mapping the outline's
// bounding box onto `box` (in pixel-edge coordinates) of a `size` x `size`
// face. The outline is also stroked with a pen of `emboldening` pixels, which
// thickens every stroke by that much and grows the box by half of it on each
// side.
QImage fillOutline(const QPainterPath& outline, const QRectF& box, double emboldening, int size) {
    const QRectF bounds = outline.boundingRect();
    const QRectF inner =
        box.adjusted(emboldening / 2, emboldening / 2, -emboldening / 2, -emboldening / 2);
    QTransform transform;
    transform.translate(inner.left(), inner.top());
    transform.scale(inner.width() / bounds.width(), inner.height() / bounds.height());
    transform.translate(-bounds.left(), -bounds.top());

    QImage canvas(size, size, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    if (emboldening > 0) {
        painter.setPen(QPen(Qt::black, emboldening, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    } else {
        painter.setPen(Qt::NoPen);
    }
    painter.setBrush(Qt::black);
    painter.drawPath(transform.map(outline));
    painter.end();

    QImage grey(size, size, QImage::Format_Grayscale8);
    for (int y = 0; y < size; ++y) {
        uchar* line = grey.scanLine(y);
        for (int x = 0; x < size; ++x) {
            line[x] = static_cast<uchar>(qRed(canvas.pixel(x, y)));
        }
    }
    return grey;
}

// Rounds every grey to the ramp of multiples of 17 and, should all 16 ramp
// greys occur, folds the rarest intermediate one into its lighter neighbour so
// that at most 15 remain.
void quantiseToRamp(QImage& grey) {
    std::map<int, int> counts;
    for (int y = 0; y < grey.height(); ++y) {
        uchar* line = grey.scanLine(y);
        for (int x = 0; x < grey.width(); ++x) {
            const int level = (line[x] + kRampStep / 2) / kRampStep * kRampStep;
            line[x] = static_cast<uchar>(level);
            ++counts[level];
        }
    }
    while (static_cast<int>(counts.size()) > kMaxGreyLevels) {
        auto rarest = counts.end();
        for (auto it = counts.begin(); it != counts.end(); ++it) {
            if (it->first == 0 || it->first == 255) {
                continue;
            }
            if (rarest == counts.end() || it->second < rarest->second) {
                rarest = it;
            }
        }
        const int from = rarest->first;
        const int to = std::next(rarest)->first;
        for (int y = 0; y < grey.height(); ++y) {
            uchar* line = grey.scanLine(y);
            std::replace(line, line + grey.width(), static_cast<uchar>(from),
                         static_cast<uchar>(to));
        }
        counts[to] += rarest->second;
        counts.erase(rarest);
    }
}

int distance(const Extent& a, const Extent& b) {
    return std::abs(a.left - b.left) + std::abs(a.top - b.top) + std::abs(a.right - b.right) +
           std::abs(a.bottom - b.bottom);
}

// Moves one edge of the box a little towards where the measured edge should
// be. `measured` and `wanted` are pixel indices.
double nudge(double edge, int measured, int wanted, double step) {
    if (measured < wanted) {
        return edge + step;
    }
    if (measured > wanted) {
        return edge - step;
    }
    return edge;
}

}  // namespace

QImage renderGlyphFace(const QFont& font, const QString& text, const Extent& target,
                       double emboldening, int scale) {
    QPainterPath outline;
    outline.addText(0, 0, font, text);
    outline.setFillRule(Qt::WindingFill);

    // The box starts at the centres of the target's outermost pixels: an edge
    // there leaves those pixels about half covered. Anti-aliasing and the
    // rounding to the ramp then decide which pixels stay grey, so the box is
    // nudged edge by edge until the measured extent is the target.
    double left = target.left + 0.5;
    double top = target.top + 0.5;
    double right = target.right + 0.5;
    double bottom = target.bottom + 0.5;
    constexpr double kStep = 0.125;
    constexpr int kAttempts = 64;

    QImage best;
    int bestDistance = 0;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        QImage face = fillOutline(outline, QRectF(QPointF(left, top), QPointF(right, bottom)),
                                  emboldening, kFaceSize * scale);
        quantiseToRamp(face);
        const Extent extent = measureExtent(face);
        const int d = distance(extent, target);
        if (best.isNull() || d < bestDistance) {
            best = face;
            bestDistance = d;
        }
        if (d == 0) {
            break;
        }
        left = nudge(left, extent.left, target.left, kStep);
        top = nudge(top, extent.top, target.top, kStep);
        right = nudge(right, extent.right, target.right, kStep);
        bottom = nudge(bottom, extent.bottom, target.bottom, kStep);
    }
    return best;
}

}  // namespace pictures
