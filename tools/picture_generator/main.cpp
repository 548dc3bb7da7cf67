// generate-pictures OUTPUT_DIR
//
// Draws the seven card faces (at 48x48, twice and three times that), the slot
// placeholder picture, the window icon, the larger application icons, the
// Windows icon file and the Windows installer's pictures, and writes them with
// the desktop entry into OUTPUT_DIR
// (normally the source tree's resources/ folder; the larger icons go into its
// icons/ folder). Each picture is measured after drawing; the program fails if
// a face misses its extent by more than a pixel of the 48x48 face.

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "pictures.h"

namespace {

using pictures::Extent;

// The glyphs are IPA P Gothic (Debian's fonts-ipafont-gothic), a plain Gothic
// whose strokes are about 3 pixels at 40 pixels; stroking its outlines with a
// 1-pixel pen makes the bold of 4-pixel strokes.
constexpr char kFontFamily[] = "IPAPGothic";
constexpr int kGlyphPixelSize = 40;
constexpr double kEmboldening = 1.0;

struct FaceDescription {
    int index;
    QString glyph;  // empty for the rabbit, which is drawn rather than set
    Extent extent;  // left, top, right, bottom
    bool centred;   // glyphs sit with the centre of their extent at (23, 23)
};

const FaceDescription kFaces[] = {
    {0, QStringLiteral("く"), {12, 4, 32, 42}, true},
    {1, QStringLiteral("た"), {6, 5, 41, 41}, true},
    {2, QStringLiteral("ま"), {7, 5, 40, 42}, true},
    {3, QStringLiteral("の"), {5, 7, 41, 40}, true},
    {4, QStringLiteral("る"), {8, 5, 39, 42}, true},
    {5, QString(), {2, 3, 43, 45}, false},
    {6, QStringLiteral("？"), {12, 9, 36, 38}, true},
};

[[noreturn]] void fail(const QString& message) {
    std::fprintf(stderr, "generate-pictures: %s\n", qPrintable(message));
    std::exit(EXIT_FAILURE);
}

QFont glyphFont() {
    QFont font(QString::fromLatin1(kFontFamily));
    font.setPixelSize(kGlyphPixelSize);
    font.setStyleStrategy(QFont::NoFontMerging);
    const QFontInfo info(font);
    if (info.family() != QLatin1String(kFontFamily)) {
        fail(QStringLiteral("font \"%1\" not found (got \"%2\"); install fonts-ipafont-gothic")
                 .arg(QLatin1String(kFontFamily), info.family()));
    }
    const QFontMetrics metrics(font);
    for (const FaceDescription& face : kFaces) {
        for (QChar c : face.glyph) {
            if (!metrics.inFont(c)) {
                fail(QStringLiteral("font lacks %1").arg(c));
            }
        }
    }
    return font;
}

void writeFile(const QDir& dir, const QString& name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        fail(QStringLiteral("cannot write %1").arg(file.fileName()));
    }
}

void saveImage(const QDir& dir, const QString& name, const QImage& image) {
    if (!image.save(dir.filePath(name), "PNG")) {
        fail(QStringLiteral("cannot write %1").arg(dir.filePath(name)));
    }
}

// The installer takes its pictures as Windows bitmaps.
void saveBitmap(const QDir& dir, const QString& name, const QImage& image) {
    if (!image.save(dir.filePath(name), "BMP")) {
        fail(QStringLiteral("cannot write %1").arg(dir.filePath(name)));
    }
}

QString describe(const Extent& e) {
    return QStringLiteral("x %1..%2 y %3..%4").arg(e.left).arg(e.right).arg(e.top).arg(e.bottom);
}

// The extent of a 48x48 face at `scale` times the size: every pixel becomes a
// square of scale x scale pixels.
Extent scaled(const Extent& extent, int scale) {
    return {extent.left * scale, extent.top * scale, (extent.right + 1) * scale - 1,
            (extent.bottom + 1) * scale - 1};
}

// Reports the face's extent and grey levels; returns false when the extent
// misses `wanted` by more than a pixel of the 48x48 face on any side, or the
// centre of a glyph lies more than such a pixel off the centre of pixel
// (23, 23).
bool checkFace(const FaceDescription& description, const QImage& face, int scale,
               const Extent& want) {
    const Extent e = pictures::measureExtent(face);
    std::set<int> greys;
    for (int y = 0; y < face.height(); ++y) {
        for (int x = 0; x < face.width(); ++x) {
            greys.insert(qGray(face.pixel(x, y)));
        }
    }
    const bool extentOk =
        std::abs(e.left - want.left) <= scale && std::abs(e.right - want.right) <= scale &&
        std::abs(e.top - want.top) <= scale && std::abs(e.bottom - want.bottom) <= scale;
    const double cx = (e.left + e.right) / 2.0;
    const double cy = (e.top + e.bottom) / 2.0;
    const double centre = 23.5 * scale - 0.5;
    const bool centreOk =
        !description.centred || (std::abs(cx - centre) <= scale && std::abs(cy - centre) <= scale);
    const bool levelsOk = greys.size() <= 15;
    std::printf("face %d at %dx: %s (wanted %s), centre (%.1f, %.1f), %zu grey levels%s\n",
                description.index, scale, qPrintable(describe(e)), qPrintable(describe(want)), cx,
                cy, greys.size(), extentOk && centreOk && levelsOk ? "" : "  <-- off");
    return extentOk && centreOk && levelsOk;
}

// Qt reads each XPM file back as the picture it was written from, palette
// and pixels.
void checkXpm(const QByteArray& xpm, const QImage& picture, const QString& name) {
    QImage image;
    if (!image.loadFromData(xpm, "XPM") || image.format() != QImage::Format_Indexed8 ||
        image.colorTable() != picture.colorTable() || image != picture) {
        fail(QStringLiteral("%1 does not read back as the picture written").arg(name));
    }
}

// Writes NAME.xpm, defining the array NAME; a picture at a larger scale is
// NAME@2x.xpm, Qt's naming, with the array NAME_2x.
void writeXpm(const QDir& dir, const QString& name, const QImage& indexed, int scale = 1) {
    const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
    const QString arrayName = scale == 1 ? name : QStringLiteral("%1_%2x").arg(name).arg(scale);
    const QByteArray xpm = pictures::encodeXpm(indexed, arrayName.toLatin1());
    checkXpm(xpm, indexed, name + suffix);
    writeFile(dir, name + suffix + QStringLiteral(".xpm"), xpm);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: generate-pictures OUTPUT_DIR\n");
        return EXIT_FAILURE;
    }
    const QDir out(args.at(1));
    if (!out.exists() && !QDir().mkpath(out.path())) {
        fail(QStringLiteral("cannot create %1").arg(out.path()));
    }

    const QFont font = glyphFont();
    bool allOk = true;
    QImage rabbit;
    for (const FaceDescription& description : kFaces) {
        // The 48x48 face keeps to the description; each larger one is the same drawing, so
        // it keeps to the 48x48 face's extent (the rabbit's soft edge falls a little
        // differently at every size).
        Extent drawn;
        for (int scale : pictures::kFaceScales) {
            const QImage face = description.glyph.isEmpty()
                                    ? pictures::renderRabbitFace(scale)
                                    : pictures::renderGlyphFace(font, description.glyph,
                                                                scaled(description.extent, scale),
                                                                kEmboldening * scale, scale);
            const Extent wanted = scale == 1 ? description.extent : scaled(drawn, scale);
            allOk = checkFace(description, face, scale, wanted) && allOk;
            writeXpm(out, QStringLiteral("face%1").arg(description.index),
                     pictures::indexedGreys(face), scale);
            if (scale == 1) {
                drawn = pictures::measureExtent(face);
                if (description.glyph.isEmpty()) {
                    rabbit = face;
                }
            }
        }
    }

    writeXpm(out, QStringLiteral("placeholder"), pictures::placeholderPicture(rabbit));
    const QImage windowIcon = pictures::renderWindowIcon();
    writeXpm(out, QStringLiteral("merivo"), windowIcon);
    const QDir icons(out.filePath(QStringLiteral("icons")));
    if (!icons.exists() && !QDir().mkpath(icons.path())) {
        fail(QStringLiteral("cannot create %1").arg(icons.path()));
    }
    saveImage(icons, QStringLiteral("merivo-%1.png").arg(pictures::kIconSize), windowIcon);
    for (int size : pictures::kAppIconSizes) {
        saveImage(icons, QStringLiteral("merivo-%1.png").arg(size), pictures::renderAppIcon(size));
    }
    QVector<QImage> windowsIcons;
    for (int size : pictures::kWindowsIconSizes) {
        windowsIcons.append(pictures::renderAppIcon(size));
    }
    writeFile(out, QStringLiteral("merivo.ico"), pictures::encodeIco(windowsIcons));
    saveBitmap(out, QStringLiteral("installer-side.bmp"), pictures::renderInstallerSidePicture());
    saveBitmap(out, QStringLiteral("installer-header.bmp"), pictures::renderInstallerHeader());
    writeFile(out, QLatin1String(pictures::kAppId) + QStringLiteral(".desktop"),
              pictures::desktopEntry());

    if (!allOk) {
        fail(QStringLiteral("some faces miss their description (see above)"));
    }
    return EXIT_SUCCESS;
}
