// The window on a screen of more device pixels per pixel: as Qt is asked for it
// (QT_SCALE_FACTOR) or, on Windows, as the system's display setting gives it (LogPixels); each
// registration of this test names the ratio it expects in MERIVO_EXPECTED_SCALE. Every slot
// shows its face drawn from a larger face, one that divides exactly onto the slot's device size
// where there is one (1.5: the 144x144, halved), else the smallest larger one (1.25: the 96x96),
// smoothly scaled down, in the slot's 16 greys; never the 48x48 face enlarged. The text is
// drawn at the screen's resolution and the controls keep their places.
#include <QScreen>
#include <QTest>
#include <cmath>

#include "support/main_form_fixture.h"
#include "support/palette_oracle.h"
#include "support/widget_test_main.h"

using namespace Qt::StringLiterals;

namespace {

// What a slot should show of `face` on a screen of `ratio`.
QImage ExpectedSlot(int face, qreal ratio, const QList<QRgb>& palette) {
    // The picture that halves onto a 1.5 screen; for the others the smallest larger one.
    const int scale = qFuzzyCompare(ratio, 1.5) ? 3 : 2;
    const QImage larger = platform::ReadPicture(u"face%1@%2x"_s.arg(face).arg(scale));
    const QSize deviceSize = (QSizeF(48, 48) * ratio).toSize();
    return NearestPaletteGreys(
        larger.size() == deviceSize
            ? larger
            : larger.scaled(deviceSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
        palette);
}

}  // namespace

class DenseScreenTest : public ShownMainFormTest {
    Q_OBJECT

private:
    // Slot k (0 to 6) as the screen shows it, in device pixels.
    QImage Shown(int k) const {
        return CardSlots(*form_)[k]->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    void CompareSlots(const QString& faces) {
        const qreal ratio = form_->devicePixelRatioF();
        const QList<QRgb> palette = form_->ui->Image1->Picture().colorTable();
        QCOMPARE(palette.size(), 16);
        for (int k = 0; k < 7; ++k) {
            const int face = faces.at(k).digitValue();
            const QImage shown = Shown(k);
            QCOMPARE(shown.size(), (QSizeF(48, 48) * ratio).toSize());
            const QImage enlarged = NearestPaletteGreys(
                form_->ui->Image1->Picture().scaled(shown.size(), Qt::IgnoreAspectRatio,
                                                    Qt::SmoothTransformation),
                palette);
            QVERIFY2(shown == ExpectedSlot(face, ratio, palette),
                     qPrintable(u"slot %1 (face %2) at %3x"_s.arg(k + 1).arg(face).arg(ratio)));
            if (k == 0) {
                QVERIFY(shown != enlarged);
            }
        }
    }

private slots:
    void screenIsDense() {
        const qreal wanted = qEnvironmentVariable("MERIVO_EXPECTED_SCALE").toDouble();
        QVERIFY(wanted > 1);
        QCOMPARE(form_->devicePixelRatioF(), wanted);
    }

    // The window's pixels on the screen are the window drawn at the screen's resolution, text
    // and all, not a smaller drawing enlarged; in its own pixels nothing has moved.
    void windowIsDrawnAtTheScreensResolution() {
        if (QGuiApplication::platformName() == u"offscreen") {
            QSKIP("The offscreen platform's screen grabs are in pixels, not device pixels");
        }
        const qreal ratio = form_->devicePixelRatioF();
        QTest::qWait(100);
        const QImage onScreen = form_->screen()->grabWindow(form_->winId()).toImage();
        const QSize deviceSize = (QSizeF(form_->size()) * ratio).toSize();
        QVERIFY2(std::abs(onScreen.width() - deviceSize.width()) <= 1 &&
                     std::abs(onScreen.height() - deviceSize.height()) <= 1,
                 qPrintable(u"%1x%2 on screen"_s.arg(onScreen.width()).arg(onScreen.height())));
        const QImage drawn = form_->grab().toImage();
        QCOMPARE(drawn.devicePixelRatio(), ratio);
        const QRect common(QPoint(0, 0), onScreen.size().boundedTo(drawn.size()));
        QCOMPARE(onScreen.copy(common).convertToFormat(QImage::Format_RGB32),
                 drawn.copy(common).convertToFormat(QImage::Format_RGB32));
        QCOMPARE(form_->size(), QSize(401, 321));
        QCOMPARE(form_->ui->Button1->geometry(), QRect(8, 288, 81, 25));
        QCOMPARE(form_->ui->Edit2->geometry(), QRect(88, 32, 89, 20));
        QCOMPARE(form_->ui->Image7->geometry(), QRect(344, 8, 48, 48));
    }

    void slotsShowTheFacesSharp() { CompareSlots(u"0123456"_s); }

    void aNewArrangementIsSharpToo() {
        form_->ui->Button3->click();  // serial number 1: faces 5 and 6 swap places
        CompareSlots(u"0123465"_s);
    }
};

MERIVO_WIDGET_TEST_MAIN(DenseScreenTest)
#include "dense_screen_test.moc"
