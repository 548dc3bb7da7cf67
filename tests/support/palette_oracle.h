#pragma once

#include <QImage>
#include <QList>
#include <QRgb>

// The slot palette's rule, worked out apart from the program: a colour takes the first of the
// palette's entries whose grey is nearest to its own, so that of two equal entries the lower
// one is taken.
int NearestPaletteEntry(QRgb colour, const QList<QRgb>& palette);

// The picture with every pixel replaced by its nearest palette entry, opaque, in true colour.
QImage NearestPaletteGreys(const QImage& picture, const QList<QRgb>& palette);
