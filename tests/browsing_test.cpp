/*
 * Checks browsing through the serial numbers and the drawing of faces into pictures. The step
 * buttons and the random jump must leave CurrentSerial, Edit1's text and the faces shown in
 * agreement with ArrangementTable, wrapping at 5040. ImageList1's GetBitmap must draw each of its
 * seven faces over a placeholder so that no earlier pixel remains, map colours to the slot's
 * palette as Qt's own conversion does, leave the picture alone for an index outside the list, and
 * give a true-colour target the face as stored.
 */
#include <QTest>

#include "catalogue/arrangement_code.h"
#include "catalogue/arrangement_table.h"
#include "catalogue/browsing_cursor.h"
#include "platform/timagelist.h"
#include "support/main_form_fixture.h"
#include "support/palette_oracle.h"
#include "support/widget_test_main.h"

using namespace Qt::StringLiterals;
using namespace MerivoCardFinder;

namespace {

// Read anew on each call; an indexed picture with its own palette, which faces are drawn into.
QImage Placeholder() {
    return platform::ReadPicture(u"placeholder");
}

// The faces of a serial number as text, in the form ShownFaces gives.
QString FacesOfSerial(int serial) {
    return QString::fromStdString(catalogue::ArrangementCodeText(
        catalogue::ArrangementTable[static_cast<std::size_t>(serial)]));
}

}  // namespace

class BrowsingTest : public ShownMainFormTest {
    Q_OBJECT

    // Puts the window at a serial number as a user reaches it: through the commands.
    void ShowSerial(int serial) {
        // All three are set together so the click starts from a serial, field and display that
        // agree.
        catalogue::CurrentSerial = serial;
        form_->ui->Edit1->setText(QString::number(serial));
        form_->disphints(catalogue::CurrentArrangementCode());
    }

private slots:
    void buttonsStepTheSerialNumber_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        // Steps wrap modulo 5040: 5035 + 10 = 5045 gives 5, 50 - 100 = -50 gives 4990, 4500 + 1000
        // = 5500 gives 460.
        QTest::newRow("+1 wraps") << "Button3" << 5039 << 0;
        QTest::newRow("-1 wraps") << "Button2" << 0 << 5039;
        QTest::newRow("+10 wraps") << "Button6" << 5035 << 5;
        QTest::newRow("-10 wraps") << "Button8" << 5 << 5035;
        QTest::newRow("+100 wraps") << "Button7" << 5000 << 60;
        QTest::newRow("-100 wraps") << "Button9" << 50 << 4990;
        QTest::newRow("+1000 wraps") << "Button10" << 4500 << 460;
        QTest::newRow("-1000 wraps") << "Button11" << 300 << 4340;
        QTest::newRow("+1") << "Button3" << 17 << 18;
        QTest::newRow("-1") << "Button2" << 17 << 16;
        QTest::newRow("+10") << "Button6" << 17 << 27;
        QTest::newRow("-10") << "Button8" << 17 << 7;
        QTest::newRow("+100") << "Button7" << 17 << 117;
        QTest::newRow("-100") << "Button9" << 170 << 70;
        QTest::newRow("+1000") << "Button10" << 17 << 1017;
        QTest::newRow("-1000") << "Button11" << 1017 << 17;
    }
    void buttonsStepTheSerialNumber() {
        QFETCH(QString, button);
        QFETCH(int, from);
        QFETCH(int, to);
        ShowSerial(from);
        // A real mouse click on the button found by object name, so its own handler runs.
        QTest::mouseClick(form_->findChild<QWidget*>(button), Qt::LeftButton);
        QCOMPARE(catalogue::CurrentSerial, to);
        QCOMPARE(form_->ui->Edit1->text(), QString::number(to));
        QCOMPARE(ShownFaces(*form_), FacesOfSerial(to));
    }

    void randomJumpShowsTheSerialItLandsOn() {
        // Fifty jumps, each checked for range and for a field and faces that agree with it.
        for (int jump = 0; jump < 50; ++jump) {
            QTest::mouseClick(form_->ui->Button12, Qt::LeftButton);
            const int serial = catalogue::CurrentSerial;
            QVERIFY(serial >= 0 && serial <= catalogue::LastSerial);
            QCOMPARE(form_->ui->Edit1->text(), QString::number(serial));
            QCOMPARE(ShownFaces(*form_), FacesOfSerial(serial));
        }
    }

    void faceFiveIntoAPlaceholderLeavesItUnchanged() {
        const QImage placeholder = Placeholder();
        QImage slot = placeholder;
        // Face 5 drawn into the placeholder leaves it as it was, format and palette included.
        QVERIFY(form_->ui->ImageList1->GetBitmap(5, slot));
        QCOMPARE(slot, placeholder);
        QCOMPARE(slot.format(), QImage::Format_Indexed8);
        QCOMPARE(slot.colorTable(), placeholder.colorTable());
    }

    void aFaceReplacesEveryPixelOfTheOneBefore() {
        // Every ordered pair of the seven faces: what is drawn second must match it drawn alone.
        for (int before = 0; before < 7; ++before) {
            for (int after = 0; after < 7; ++after) {
                QImage slot = Placeholder();
                form_->ui->ImageList1->GetBitmap(before, slot);
                QVERIFY(form_->ui->ImageList1->GetBitmap(after, slot));
                QCOMPARE(slot, ExpectedSlotPicture(*form_, after));
            }
        }
    }

    void indexOutsideTheListDrawsNothing_data() {
        QTest::addColumn<int>("index");
        QTest::newRow("seven") << 7;
        QTest::newRow("minus one") << -1;
    }
    void indexOutsideTheListDrawsNothing() {
        QFETCH(int, index);
        QImage slot = Placeholder();
        form_->ui->ImageList1->GetBitmap(2, slot);
        // A deep copy, so the comparison is with the picture as it was before the call.
        const QImage before = slot.copy();
        QVERIFY(!form_->ui->ImageList1->GetBitmap(index, slot));
        QCOMPARE(slot, before);
    }

    // Each grey of a face becomes the first of the slot palette's entries nearest to it, so
    // that of two equal entries (the palette has white twice) the lower one is taken.
    void facesTakeTheNearestPaletteGreyInTheSlot() {
        for (int face = 0; face < 7; ++face) {
            const QImage stored = platform::ReadPicture(u"face%1"_s.arg(face));
            QImage slot = Placeholder();
            QVERIFY(form_->ui->ImageList1->GetBitmap(face, slot));
            const QList<QRgb> palette = slot.colorTable();
            // Faces are 48 by 48 pixels.
            for (int y = 0; y < 48; ++y) {
                for (int x = 0; x < 48; ++x) {
                    QCOMPARE(slot.pixelIndex(x, y),
                             NearestPaletteEntry(stored.pixel(x, y), palette));
                }
            }
        }
    }

    // Whatever colours a picture holds, each takes the palette entry Qt's own conversion
    // gives it: indexed pictures (every grey, or 256 colours, here) and true-colour ones alike.
    void everyColourTakesThePaletteEntryQtGivesIt_data() {
        QTest::addColumn<QImage>("picture");
        QImage greys(16, 16, QImage::Format_Indexed8);
        QImage colours(16, 16, QImage::Format_Indexed8);
        // Pixel k sits at row k / 16, column k % 16 and holds the value k.
        for (int k = 0; k < 256; ++k) {
            // The palettes run backwards, so that an entry's index is not its pixel's value.
            greys.setColor(255 - k, qRgb(k, k, k));
            colours.setColor(255 - k, qRgb(k, (k * 7) % 256, 255 - k));
            greys.scanLine(k / 16)[k % 16] = static_cast<uchar>(k);
            colours.scanLine(k / 16)[k % 16] = static_cast<uchar>(k);
        }
        QTest::newRow("all 256 greys, indexed") << greys;
        QTest::newRow("256 colours, indexed") << colours;
        QTest::newRow("colours, true colour") << colours.convertToFormat(QImage::Format_RGB32);
    }
    void everyColourTakesThePaletteEntryQtGivesIt() {
        QFETCH(QImage, picture);
        platform::TImageList list;
        // A list of one picture, at the picture's own size.
        list.resize(picture.size());
        list.Add(picture);
        const QList<QRgb> palette = Placeholder().colorTable();
        QImage bitmap(picture.size(), QImage::Format_Indexed8);
        // The target takes the placeholder's palette and starts with every pixel at index 0.
        bitmap.setColorTable(palette);
        bitmap.fill(0);
        QVERIFY(list.GetBitmap(0, bitmap));
        // Qt's conversion to true colour and then to that palette is the expected result.
        QCOMPARE(bitmap, picture.convertToFormat(QImage::Format_RGB32)
                             .convertToFormat(QImage::Format_Indexed8, palette));
    }

    void aTrueColourBitmapTakesTheFaceAsItIs() {
        for (int face = 0; face < 7; ++face) {
            const QImage stored = platform::ReadPicture(u"face%1"_s.arg(face));
            // A null target: GetBitmap gives it a 48 by 48 picture.
            QImage drawn;
            QVERIFY(form_->ui->ImageList1->GetBitmap(face, drawn));
            QCOMPARE(drawn.size(), QSize(48, 48));
            QCOMPARE(drawn, stored.convertToFormat(drawn.format()));
        }
    }
};

MERIVO_WIDGET_TEST_MAIN(BrowsingTest)
#include "browsing_test.moc"
