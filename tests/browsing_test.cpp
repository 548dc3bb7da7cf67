#include <QTest>

#include "catalogue/arrangement_code.h"
#include "catalogue/arrangement_table.h"
#include "catalogue/browsing_cursor.h"
#include "support/main_form_fixture.h"
#include "support/widget_test_main.h"

using namespace MerivoCardFinder;

namespace {

QString FacesOfSerial(int serial) {
    return QString::fromStdString(catalogue::ArrangementCodeText(
        catalogue::ArrangementTable[static_cast<std::size_t>(serial)]));
}

}  // namespace

class BrowsingTest : public QObject {
    Q_OBJECT

private:
    TMerivoCardFinderMainForm* form_ = nullptr;

    // Puts the window at a serial number as a user reaches it: through the commands.
    void ShowSerial(int serial) {
        catalogue::CurrentSerial = serial;
        form_->Edit1->setText(QString::number(serial));
        form_->disphints(catalogue::CurrentArrangementCode());
    }

private slots:
    void init() {
        form_ = CreateMainForm();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_));
    }
    void cleanup() { DestroyMainForm(); }

    void buttonsStepTheSerialNumber_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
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
        QTest::mouseClick(form_->findChild<QWidget*>(button), Qt::LeftButton);
        QCOMPARE(catalogue::CurrentSerial, to);
        QCOMPARE(form_->Edit1->text(), QString::number(to));
        QCOMPARE(ShownFaces(*form_), FacesOfSerial(to));
    }

    void randomJumpShowsTheSerialItLandsOn() {
        for (int jump = 0; jump < 50; ++jump) {
            QTest::mouseClick(form_->Button12, Qt::LeftButton);
            const int serial = catalogue::CurrentSerial;
            QVERIFY(serial >= 0 && serial <= catalogue::LastSerial);
            QCOMPARE(form_->Edit1->text(), QString::number(serial));
            QCOMPARE(ShownFaces(*form_), FacesOfSerial(serial));
        }
    }

    void faceFiveIntoAPlaceholderLeavesItUnchanged() {
        platform::TBitmap placeholder;
        QVERIFY(placeholder.LoadFromFile(QStringLiteral(":/merivo/placeholder.bmp")));
        platform::TBitmap slot = placeholder;
        QVERIFY(form_->ImageList1->GetBitmap(5, slot));
        QCOMPARE(slot.Image(), placeholder.Image());
        QCOMPARE(slot.Image().format(), QImage::Format_Indexed8);
        QCOMPARE(slot.Image().colorTable(), placeholder.Image().colorTable());
    }

    void aFaceReplacesEveryPixelOfTheOneBefore() {
        for (int before = 0; before < 7; ++before) {
            for (int after = 0; after < 7; ++after) {
                platform::TBitmap slot;
                QVERIFY(slot.LoadFromFile(QStringLiteral(":/merivo/placeholder.bmp")));
                form_->ImageList1->GetBitmap(before, slot);
                QVERIFY(form_->ImageList1->GetBitmap(after, slot));
                QCOMPARE(slot.Image(), ExpectedSlotPicture(*form_, after));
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
        platform::TBitmap slot;
        QVERIFY(slot.LoadFromFile(QStringLiteral(":/merivo/placeholder.bmp")));
        form_->ImageList1->GetBitmap(2, slot);
        const QImage before = slot.Image();
        QVERIFY(!form_->ImageList1->GetBitmap(index, slot));
        QCOMPARE(slot.Image(), before);
    }

    void masksAreExactlyThePureWhitePixels() {
        // Drawn on a black background, the pure-white pixels (and only they) turn black.
        for (int face = 0; face < 7; ++face) {
            const QImage stored(QStringLiteral(":/merivo/face%1.png").arg(face));
            platform::TBitmap drawn;
            drawn.SetSize(48, 48);
            form_->ImageList1->setBkColor(Qt::black);
            QVERIFY(form_->ImageList1->GetBitmap(face, drawn));
            form_->ImageList1->setBkColor(Qt::white);
            for (int y = 0; y < 48; ++y) {
                for (int x = 0; x < 48; ++x) {
                    const QRgb pixel = stored.pixel(x, y);
                    const QRgb expected = qGray(pixel) == 255 ? qRgb(0, 0, 0) : pixel;
                    QCOMPARE(drawn.Image().pixel(x, y), expected);
                }
            }
        }
    }
};

MERIVO_WIDGET_TEST_MAIN(BrowsingTest)
#include "browsing_test.moc"
