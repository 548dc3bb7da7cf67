/*
 * Tests the main form's start-up, its digit faces and its error box. `init` leaves the shared
 * globals in values that start-up must overwrite, and `cleanup` destroys the form after each test.
 * One test builds the form by hand so the change handler can be counted, and another answers the
 * error box while clicks aimed at the main window are sent. The last two tests run without a main
 * form and check the box's owner and the program's title.
 */
#include <QSignalSpy>
#include <QTest>

#include "catalogue/arrangement_table.h"
#include "catalogue/browsing_cursor.h"
#include "display/card_strip.h"
#include "platform/exception.h"
#include "platform/exception_display.h"
#include "support/main_form_fixture.h"
#include "support/message_box_answerer.h"
#include "support/widget_test_main.h"
#include "support/window_system_click.h"

using namespace Qt::StringLiterals;
using namespace MerivoCardFinder;

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    // Every value set here differs from what start-up sets, so the checks in stateAfterStartUp
    // cannot pass on leftovers.
    void init() {
        catalogue::ArrangementTable.fill(0);
        DisplayInterval = 0;
        StopFlag = true;
        catalogue::CurrentSerial = 17;
    }
    void cleanup() { DestroyMainForm(); }

    void stateAfterStartUp() {
        MessageBoxAnswerer boxes;
        auto* form = CreateMainForm();
        QCOMPARE(ShownFaces(*form), QStringLiteral("0123456"));
        QCOMPARE(form->ui->Edit1->text(), QStringLiteral("0"));
        QCOMPARE(form->ui->Edit2->text(), QStringLiteral("1000"));
        QCOMPARE(DisplayInterval, 1000);
        QCOMPARE(catalogue::CurrentSerial, 0);
        QCOMPARE(StopFlag, false);
        // The table runs from 123456 to 6543210, and the search for 0 shows that every entry was
        // filled.
        QCOMPARE(catalogue::ArrangementTable.front(), 123456);
        QCOMPARE(catalogue::ArrangementTable.back(), 6543210);
        QVERIFY(std::find(catalogue::ArrangementTable.begin(), catalogue::ArrangementTable.end(),
                          0) == catalogue::ArrangementTable.end());
        QVERIFY(boxes.shown().empty());
        QCOMPARE(platform::Application->MainForm(), form);
    }

    // The design text "Edit2" is in place before the change handler is attached; "1000" runs it.
    void changeHandlerRunsOnlyForTheStartText() {
        MessageBoxAnswerer boxes;
        auto* form = new TMerivoCardFinderMainForm;
        MerivoCardFinderMainForm = form;
        form->ApplyFormDescription();
        QCOMPARE(form->ui->Edit2->text(), QStringLiteral("Edit2"));
        // The spy is attached after the design text "Edit2" is in place, so only Loaded's change
        // to "1000" is counted, once.
        QSignalSpy changes(form->ui->Edit2, &platform::TEdit::OnChange);
        form->Loaded();
        QCOMPARE(changes.count(), 1);
        QVERIFY(boxes.shown().empty());
        QCOMPARE(DisplayInterval, 1000);
    }

    void disphintsDrawsEachDigitsFace_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("faces");
        QTest::newRow("last") << 6543210 << "6543210";
        // A code with six digits is drawn as seven faces with a leading face 0.
        QTest::newRow("leading face 0") << 654321 << "0654321";
        QTest::newRow("first") << 123456 << "0123456";
    }
    void disphintsDrawsEachDigitsFace() {
        QFETCH(int, code);
        QFETCH(QString, faces);
        auto* form = CreateMainForm();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        form->disphints(code);
        QCOMPARE(ShownFaces(*form), faces);
        // The picture's accessible name follows the face of the first digit.
        QCOMPARE(form->ui->Image1->accessibleName(), display::FaceName(faces.at(0).digitValue()));
    }

    void handlerExceptionReachesTheDisplayAndProcessingGoesOn() {
        auto* form = CreateMainForm();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        MessageBoxAnswerer boxes;
        // A click on the main window while the box is up goes nowhere.
        boxes.whileShown = [form] {
            ClickAsTheWindowSystemDoes(form->ui->Button3);
            QTest::qWait(100);
        };
        // "12a" is not an integer, so the change handler raises the box and DisplayInterval keeps
        // 1000.
        form->ui->Edit2->setText(QStringLiteral("12a"));
        QTRY_COMPARE(boxes.shown().size(), std::size_t{1});
        const auto& box = boxes.shown().front();
        QCOMPARE(box.text, QStringLiteral("'12a' は整数ではありません."));
        QCOMPARE(box.title, platform::Application->Title());
        QVERIFY(box.stopIcon);
        QCOMPARE(box.buttonCount, 1);
        QVERIFY(box.blocksOtherWindows);
        // The box belongs to the window whose field caused it: centred over it, never behind.
        QCOMPARE(box.owner, form->windowHandle());
        QTest::qWait(100);
        QCOMPARE(form->ui->Edit1->text(), QStringLiteral("0"));
        QCOMPARE(DisplayInterval, 1000);
        QCOMPARE(form->ui->Edit2->text(), QStringLiteral("12a"));
        // After the box is answered, clicks work again: Button3 moves Edit1 from "0" to "1".
        form->ui->Button3->click();
        QCOMPARE(form->ui->Edit1->text(), QStringLiteral("1"));
    }

    // Run once as built and once as a copy named with capitals (see the CMake file), which
    // says what title it expects.
    void withoutAMainFormTheBoxStandsAlone() {
        QVERIFY(platform::Application->MainForm() == nullptr);
        MessageBoxAnswerer boxes;
        // The exception is raised from a timer, so it is shown inside the event loop that
        // QTRY_COMPARE runs. The shown text gains a final period.
        QTimer::singleShot(0, [] { platform::ShowException(platform::Exception(u"failed"_s)); });
        QTRY_COMPARE(boxes.shown().size(), std::size_t{1});
        QCOMPARE(boxes.shown().front().text, u"failed."_s);
        QCOMPARE(boxes.shown().front().owner, nullptr);
    }

    void titleIsTheProgramFileName() {
        // When the variable is unset, the expected title is the test's own file name,
        // "startup_test".
        const QString expected = qEnvironmentVariable("MERIVO_EXPECTED_TITLE", u"startup_test"_s);
        QCOMPARE(platform::Application->Title(), expected);
    }
};

MERIVO_WIDGET_TEST_MAIN(StartupTest)
#include "startup_test.moc"
