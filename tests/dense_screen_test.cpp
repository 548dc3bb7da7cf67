// The card slots on a screen of more device pixels per pixel (QT_SCALE_FACTOR, which each
// registration of this test sets): every slot shows its face drawn from a larger face, one that
// divides exactly onto the slot's device size where there is one (1.5: the 144x144, halved),
// else the smallest larger one (1.25: the 96x96), smoothly scaled down, in the slot's 16
// greys; never the 48x48 face enlarged.
#include <QTest>
#include <cmath>

#include "support/main_form_fixture.h"
#include "support/widget_test_main.h"

namespace {

// Each pixel the first of the palette's greys nearest to it, as the slot's palette rule has it.
QImage NearestPaletteGreys(const QImage& picture, const QList<QRgb>& palette) {
    QImage matched = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < matched.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(matched.scanLine(y));
        for (int x = 0; x < matched.width(); ++x) {
            const int grey = qGray(row[x]);
            QRgb best = palette.first();
            for (const QRgb entry : palette) {
                if (std::abs(qGray(entry) - grey) < std::abs(qGray(best) - grey)) {
                    best = entry;
                }
            }
            row[x] = best | 0xff000000U;
        }
    }
    return matched;
}

// What a slot should show of `face` on a screen of `ratio`.
QImage ExpectedSlot(int face, qreal ratio, const QList<QRgb>& palette) {
    // The picture that halves onto a 1.5 screen; for the others the smallest larger one.
    const int scale = qFuzzyCompare(ratio, 1.5) ? 3 : 2;
    const QImage larger = platform::ReadPicture(u"face%1@%2x"_qs.arg(face).arg(scale));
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
        platform::TImage* cardSlots[] = {form_->ui->Image1, form_->ui->Image2, form_->ui->Image3,
                                         form_->ui->Image4, form_->ui->Image5, form_->ui->Image6,
                                         form_->ui->Image7};
        return cardSlots[k]->grab().toImage().convertToFormat(QImage::Format_RGB32);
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
                     qPrintable(u"slot %1 (face %2) at %3x"_qs.arg(k + 1).arg(face).arg(ratio)));
            if (k == 0) {
                QVERIFY(shown != enlarged);
            }
        }
    }

private slots:
    void screenIsDense() {
        const qreal wanted = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
        QVERIFY(wanted > 1);
        QCOMPARE(form_->devicePixelRatioF(), wanted);
    }

    void slotsShowTheFacesSharp() { CompareSlots(u"0123456"_qs); }

    void aNewArrangementIsSharpToo() {
        form_->ui->Button3->click();  // serial number 1: faces 5 and 6 swap places
        CompareSlots(u"0123465"_qs);
    }
};

MERIVO_WIDGET_TEST_MAIN(DenseScreenTest)
#include "dense_screen_test.moc"
