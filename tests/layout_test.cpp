#include <QAccessible>
#include <QFontDatabase>
#include <QInputMethodEvent>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>

#include "support/main_form_fixture.h"
#include "support/widget_test_main.h"

using namespace Qt::StringLiterals;
using namespace MerivoCardFinder;

namespace {

// The object names of the accessibles below `parent` that have no name.
QStringList UnnamedBelow(QAccessibleInterface* parent) {
    QStringList unnamed;
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface* child = parent->child(i);
        if (child->text(QAccessible::Name).isEmpty()) {
            unnamed << child->object()->objectName();
        }
        unnamed << UnnamedBelow(child);
    }
    return unnamed;
}

QString ClassName(const QObject* object) {
    return QString::fromLatin1(object->metaObject()->className()).section(u"::"_s, -1);
}

// Whether the form description connected one of sender's events to a handler of the form,
// found by taking the connection away: every test function has a form of its own. Which
// handler it is shows in what each control does, in the browsing and automatic display tests.
template <class Sender, class Signal>
bool IsBound(const Sender* sender, Signal signal, const QObject* form) {
    return QObject::disconnect(sender, signal, form, nullptr);
}

}  // namespace

class LayoutTest : public QObject {
    Q_OBJECT

private:
    TMerivoCardFinderMainForm* form_ = nullptr;

    QWidget* Control(const QString& name) const {
        return name == form_->objectName() ? form_ : form_->findChild<QWidget*>(name);
    }

    void Activate() {
        form_->show();
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_));
    }

    QScrollBar* HorizontalBar() const { return form_->findChild<QScrollBar*>(u"HorzScrollBar"_s); }
    QScrollBar* VerticalBar() const { return form_->findChild<QScrollBar*>(u"VertScrollBar"_s); }

    // The window at 250 x 180, active, both bars shown.
    void ShowShrunk() {
        Activate();
        form_->resize(250, 180);
        QVERIFY(HorizontalBar()->isVisible() && VerticalBar()->isVisible());
    }

    // The window as it is drawn, shown and exposed.
    QImage Drawn() const {
        form_->show();
        if (!QTest::qWaitForWindowExposed(form_)) {
            return {};
        }
        return form_->grab().toImage();
    }

    // The part of the window that the bars leave for the controls.
    QRect View() const {
        return {0, 0, form_->width() - VerticalBar()->width(),
                form_->height() - HorizontalBar()->height()};
    }

    // The middle of one part of a scroll bar: an arrow or the trough beside the thumb.
    static QPoint SubControlCentre(const QScrollBar* bar, QStyle::SubControl part) {
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = bar->orientation();
        if (bar->orientation() == Qt::Horizontal) {
            option.state |= QStyle::State_Horizontal;
        }
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        option.singleStep = bar->singleStep();
        option.pageStep = bar->pageStep();
        option.subControls = QStyle::SC_All;
        return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar).center();
    }

private slots:
    void init() { form_ = CreateMainForm(); }
    void cleanup() { DestroyMainForm(); }

    void window() {
        QCOMPARE(form_->windowTitle(), QStringLiteral("Merivoさんのカード探し支援システム"));
        QCOMPARE(form_->size(), QSize(401, 321));
        QCOMPARE(form_->designedPosition(), QPoint(210, 114));
        // The metric-compatible family stands in for the one the window asks for, which is not
        // installed here, and is named directly.
        QVERIFY(!QFontDatabase::families().contains(u"ＭＳ Ｐゴシック"_s));
        QCOMPARE(form_->font().family(), QStringLiteral("IPAPGothic"));
        QCOMPARE(QFontInfo(form_->font()).family(), QStringLiteral("IPAPGothic"));
        QCOMPARE(QFontInfo(form_->font()).pixelSize(), 12);
        QVERIFY(!form_->windowIcon().isNull());
        QCOMPARE(QApplication::windowIcon().pixmap(32).toImage(),
                 form_->windowIcon().pixmap(32).toImage());
        QVERIFY(IsBound(form_, &platform::TForm::OnCreate, form_));
    }

    void controls_data() {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("caption");
        const auto row = [](const char* name, const char* cls, const char* parent, QRect rect,
                            const QString& caption = {}) {
            QTest::newRow(name) << QString::fromLatin1(cls) << QString::fromLatin1(parent) << rect
                                << caption;
        };
        for (int k = 1; k <= 7; ++k) {
            row(qPrintable(QStringLiteral("Image%1").arg(k)), "TImage", "MerivoCardFinderMainForm",
                QRect(8 + 56 * (k - 1), 8, 48, 48));
        }
        const char* form = "MerivoCardFinderMainForm";
        row("Label1", "QLabel", form, {8, 68, 93, 12}, u"組合せの通し番号"_s);
        row("Label3", "QLabel", form, {8, 110, 50, 12}, u"(0～5039)"_s);
        row("Bevel1", "TBevel", form, {112, 96, 281, 9});
        row("Bevel2", "TBevel", form, {8, 136, 385, 9});
        row("Button1", "TButton", form, {8, 288, 81, 25}, u"終了"_s);
        row("Edit1", "TEdit", form, {8, 84, 97, 20}, u"0"_s);
        row("Button2", "TButton", form, {112, 104, 65, 25}, u"前の組合せ"_s);
        row("Button3", "TButton", form, {112, 64, 65, 25}, u"次の組合せ"_s);
        row("GroupBox1", "QGroupBox", form, {96, 144, 297, 169}, u"自動連続表示"_s);
        row("Label2", "QLabel", "GroupBox1", {88, 16, 89, 12}, u"表示間隔（ミリ秒）"_s);
        row("Label4", "QLabel", "GroupBox1", {88, 56, 203, 12},
            u"(大きくすると動作が遅くなるので注意！)"_s);
        row("Button4", "TButton", "GroupBox1", {8, 16, 75, 25}, u"開始"_s);
        row("Button5", "TButton", "GroupBox1", {8, 48, 75, 25}, u"停止"_s);
        row("Edit2", "TEdit", "GroupBox1", {88, 32, 89, 20}, u"1000"_s);
        row("RadioGroup1", "TRadioGroup", "GroupBox1", {8, 80, 225, 81}, u"表示順"_s);
        row("Button6", "TButton", form, {184, 64, 65, 25}, u"次(10毎)"_s);
        row("Button7", "TButton", form, {256, 64, 65, 25}, u"次(100毎)"_s);
        row("Button8", "TButton", form, {184, 104, 65, 25}, u"前(10毎)"_s);
        row("Button9", "TButton", form, {256, 104, 65, 25}, u"前(100毎)"_s);
        row("Button10", "TButton", form, {328, 64, 65, 25}, u"次(1000毎)"_s);
        row("Button11", "TButton", form, {328, 104, 65, 25}, u"前(1000毎)"_s);
        row("Button12", "TButton", form, {8, 144, 81, 25}, u"ランダム表示"_s);
        row("ImageList1", "TImageList", form, {8, 248, 48, 48});
    }
    // A desktop font with a style of its own, as a desktop's font setting gives it: the window
    // keeps its plain style, whether the style was there before the window or comes while it
    // is up, and is drawn exactly as under the plain font.
    void aStyledDesktopFontLeavesTheWindowAsItIs_data() {
        QTest::addColumn<bool>("beforeTheWindow");
        QTest::newRow("before the window is made") << true;
        QTest::newRow("changed while it is up") << false;
    }
    void aStyledDesktopFontLeavesTheWindowAsItIs() {
        QFETCH(bool, beforeTheWindow);
        const QImage plain = Drawn();
        const QFont desktop = QApplication::font();
        const auto restore = qScopeGuard([&] { QApplication::setFont(desktop); });
        QFont styled = desktop;
        styled.setBold(true);
        styled.setItalic(true);
        styled.setUnderline(true);
        styled.setStrikeOut(true);
        styled.setStyleName(u"Bold Italic"_s);
        QApplication::setFont(styled);
        if (beforeTheWindow) {
            DestroyMainForm();
            form_ = CreateMainForm();
        }
        QVERIFY(!QFontInfo(form_->ui->Label1->font()).bold());
        QCOMPARE(Drawn(), plain);
    }

    void controls() {
        QFETCH(QString, className);
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        QWidget* control = Control(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(control != nullptr);
        QCOMPARE(ClassName(control), className);
        QCOMPARE(control->parentWidget()->objectName(), parent);
        if (className == u"QLabel") {
            // Labels size themselves to their captions, as wide as the font in use lays the
            // caption out (whole pixels per character with GDI), and still fit between their
            // neighbours inside their parent.
            QCOMPARE(control->pos(), geometry.topLeft());
            QCOMPARE(control->height(), geometry.height());
            QCOMPARE(control->width(), QFontMetrics(control->font()).horizontalAdvance(caption));
            QVERIFY(control->parentWidget()->rect().contains(control->geometry()));
            for (const QWidget* other :
                 control->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                QVERIFY2(other == control || !other->isVisibleTo(form_) ||
                             !other->geometry().intersects(control->geometry()),
                         qPrintable(u"overlaps "_s + other->objectName()));
            }
        } else {
            QCOMPARE(control->geometry(), geometry);
        }
        const QVariant text = control->property("text");
        const QVariant title = control->property("title");
        QCOMPARE(text.isValid() ? text.toString() : title.toString(), caption);
        if (className == u"TButton") {
            // The caption's ink stays clear of the button's outer edge. (The stand-in's digits
            // are wider than those of the font the layout was made for: the longest captions
            // reach the inner line of the bevel.)
            const QRect ink = QFontMetrics(control->font()).tightBoundingRect(caption);
            QVERIFY2(ink.width() <= control->width() - 2,
                     qPrintable(u"%1 pixels of ink"_s.arg(ink.width())));
            QVERIFY(IsBound(qobject_cast<platform::TButton*>(control), &platform::TButton::OnClick,
                            form_));
        }
        QCOMPARE(control->isVisibleTo(form_), className != u"TImageList");
    }

    void editFieldsAndOrderChoice() {
        QVERIFY(form_->ui->Edit1->isReadOnly());
        QCOMPARE(form_->ui->Edit1->focusPolicy(), Qt::ClickFocus);
        QCOMPARE(form_->ui->Edit1->color(), platform::TEdit::clBtnFace);
        QVERIFY(IsBound(form_->ui->Edit2, &platform::TEdit::OnChange, form_));
        QVERIFY(IsBound(form_->ui->Edit2, &platform::TEdit::OnKeyPress, form_));
        QCOMPARE(
            form_->ui->RadioGroup1->items(),
            QStringList({u"通し番号の増加する方向"_s, u"通し番号の減少する方向"_s, u"ランダム"_s}));
        QCOMPARE(form_->ui->RadioGroup1->itemIndex(), 0);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(form_->ui->RadioGroup1->Button(i)->geometry(), QRect(8, 13 + 21 * i, 215, 21));
        }
        form_->ui->RadioGroup1->setItemIndex(-1);
        QCOMPARE(form_->ui->RadioGroup1->itemIndex(), -1);
    }

    void tabWalksFourteenStopsBothWays() {
        Activate();
        QCOMPARE(QApplication::focusWidget(), form_->ui->Button3);
        const QList<QWidget*> forward = {
            form_->ui->Button6,  form_->ui->Button7,  form_->ui->Button10,
            form_->ui->Button2,  form_->ui->Button8,  form_->ui->Button9,
            form_->ui->Button11, form_->ui->Button12, form_->ui->Button4,
            form_->ui->Button5,  form_->ui->Edit2,    form_->ui->RadioGroup1->Button(0),
            form_->ui->Button1,  form_->ui->Button3};
        for (QWidget* expected : forward) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), expected);
        }
        for (auto it = forward.crbegin() + 1; it != forward.crend(); ++it) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), *it);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), form_->ui->Button3);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), form_->ui->Button1);
    }

    void tabReachesTheSelectedOrderItem() {
        Activate();
        form_->ui->RadioGroup1->setItemIndex(2);
        form_->ui->Edit2->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form_->ui->Edit2, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form_->ui->RadioGroup1->Button(2));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form_->ui->Button1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), form_->ui->RadioGroup1->Button(2));
    }

    // Return and the keypad's Enter are one key on Windows; Escape presses nothing.
    void enterAndSpacePressTheFocusedButton_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("serial");
        QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << "1";
        QTest::newRow("keypad Enter")
            << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << "1";
        QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers() << "1";
        QTest::newRow("Escape") << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << "0";
        QTest::newRow("Ctrl+Return")
            << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier) << "0";
    }
    void enterAndSpacePressTheFocusedButton() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, serial);
        Activate();
        QTest::keyClick(form_->ui->Button3, Qt::Key(key), modifiers);
        QCOMPARE(form_->ui->Edit1->text(), serial);
    }

    // As in a Windows radio group: Down and Right select the next item, Up and Left the
    // previous one, round and round; the focus goes with the selection.
    void arrowKeysCycleThroughTheOrderChoice_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QList<int>>("selected");
        QTest::newRow("Down") << int(Qt::Key_Down) << QList<int>{1, 2, 0, 1};
        QTest::newRow("Right") << int(Qt::Key_Right) << QList<int>{1, 2, 0, 1};
        QTest::newRow("Up") << int(Qt::Key_Up) << QList<int>{2, 1, 0, 2};
        QTest::newRow("Left") << int(Qt::Key_Left) << QList<int>{2, 1, 0, 2};
    }
    void arrowKeysCycleThroughTheOrderChoice() {
        QFETCH(int, key);
        QFETCH(QList<int>, selected);
        Activate();
        platform::TRadioGroup* order = form_->ui->RadioGroup1;
        order->Button(0)->setFocus(Qt::TabFocusReason);
        for (int expected : selected) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
            QCOMPARE(order->itemIndex(), expected);
            QCOMPARE(QApplication::focusWidget(), order->Button(expected));
        }
        // Still one stop in the tab order, at the selected item.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form_->ui->Button1);
    }

    void serialFieldIsSelectableButNotEditable() {
        Activate();
        QTest::mouseClick(form_->ui->Edit1, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), form_->ui->Edit1);
        QTest::keyClicks(form_->ui->Edit1, QStringLiteral("5"));
        QTest::keyClick(form_->ui->Edit1, Qt::Key_Backspace);
        QTest::keyClick(form_->ui->Edit1, Qt::Key_H, Qt::ControlModifier);
        QCOMPARE(form_->ui->Edit1->text(), QStringLiteral("0"));
        form_->ui->Edit1->selectAll();
        QCOMPARE(form_->ui->Edit1->selectedText(), QStringLiteral("0"));
    }

    // Nor does an input method change it, whatever it commits or composes: the field shows the
    // serial number on show, and nothing else, all along.
    void serialFieldTakesNoInputMethodText_data() {
        QTest::addColumn<QString>("preedit");
        QTest::addColumn<QString>("commit");
        QTest::addColumn<int>("replacedFrom");
        QTest::addColumn<int>("replacedLength");
        QTest::newRow("kana and a full-width digit") << "" << u"あ１"_s << 0 << 0;
        QTest::newRow("half-width digits") << ""
                                           << "12" << 0 << 0;
        QTest::newRow("a composition") << u"あ"_s << "" << 0 << 0;
        QTest::newRow("a commit over the serial number") << ""
                                                         << "7" << -1 << 1;
        QTest::newRow("a commit beside a composition") << u"か"_s << "5" << 0 << 0;
    }
    void serialFieldTakesNoInputMethodText() {
        QFETCH(QString, preedit);
        QFETCH(QString, commit);
        QFETCH(int, replacedFrom);
        QFETCH(int, replacedLength);
        Activate();
        form_->ui->Button6->click();
        QLineEdit* serial = form_->ui->Edit1;
        QTest::mouseClick(serial, Qt::LeftButton);
        const QImage before = serial->grab().toImage();
        QInputMethodEvent event(preedit, {});
        event.setCommitString(commit, replacedFrom, replacedLength);
        QCoreApplication::sendEvent(serial, &event);
        QCOMPARE(serial->text(), u"10"_s);
        QCOMPARE(serial->grab().toImage(), before);
    }

    void tabbingIntoTheIntervalFieldSelectsItsText() {
        Activate();
        form_->ui->Button5->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form_->ui->Button5, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form_->ui->Edit2);
        QCOMPARE(form_->ui->Edit2->selectedText(), QStringLiteral("1000"));
    }

    void scrollBarsWhenSmallerNothingMovesWhenLarger() {
        form_->show();
        QScrollBar* horizontal = HorizontalBar();
        QScrollBar* vertical = VerticalBar();
        QVERIFY(horizontal && vertical);
        QVERIFY(!horizontal->isVisible() && !vertical->isVisible());

        form_->resize(300, 200);
        QVERIFY(horizontal->isVisible() && vertical->isVisible());
        // The square between the two bars shows the face colour, whatever was scrolled past it:
        // what the window shows is its backing store, into which scrolling moves the pixels.
        const QColor face = form_->palette().color(QPalette::Button);
        const auto cornerIsFaceColoured = [&] {
            QTest::qWait(30);
            const QImage shown = form_->screen()->grabWindow(form_->winId()).toImage();
            const qreal scale = shown.devicePixelRatio();
            const QRect corner(QPoint(vertical->x(), horizontal->y()) * scale,
                               QSize(vertical->width(), horizontal->height()) * scale);
            for (int y = corner.top(); y <= corner.bottom(); ++y) {
                for (int x = corner.left(); x <= corner.right(); ++x) {
                    if (shown.pixelColor(x, y) != face) {
                        return false;
                    }
                }
            }
            return true;
        };
        for (const QPoint offset : {QPoint(0, 0), QPoint(17, 0), QPoint(17, 13), QPoint(34, 13),
                                    QPoint(34, 26), QPoint(5, 60), QPoint(80, 60)}) {
            horizontal->setValue(offset.x());
            vertical->setValue(offset.y());
            QVERIFY2(cornerIsFaceColoured(),
                     qPrintable(u"scrolled to %1, %2"_s.arg(offset.x()).arg(offset.y())));
        }
        vertical->setValue(vertical->maximum());
        QCOMPARE(form_->ui->Button1->y(), 288 - vertical->maximum());

        form_->resize(800, 600);
        QVERIFY(!horizontal->isVisible() && !vertical->isVisible());
        QCOMPARE(form_->ui->Button1->geometry(), QRect(8, 288, 81, 25));
        QCOMPARE(form_->ui->GroupBox1->geometry(), QRect(96, 144, 297, 169));
    }

    // Shrunk, the window scrolls by 8 pixels for a click on an arrow, as a form's bars step,
    // again and again while the arrow is held, and by a page for a click in the trough.
    void scrollBarsStepAsAFormsDo() {
        ShowShrunk();
        for (QScrollBar* bar : {HorizontalBar(), VerticalBar()}) {
            const bool horizontal = bar->orientation() == Qt::Horizontal;
            const auto place = [&] {
                const QPoint at = form_->ui->Button1->pos();
                return horizontal ? at.x() : at.y();
            };
            const int before = place();
            QTest::mouseClick(bar, Qt::LeftButton, {},
                              SubControlCentre(bar, QStyle::SC_ScrollBarAddLine));
            QCOMPARE(bar->value(), 8);
            QCOMPARE(place(), before - 8);
            QTest::mouseClick(bar, Qt::LeftButton, {},
                              SubControlCentre(bar, QStyle::SC_ScrollBarSubLine));
            QCOMPARE(bar->value(), 0);
            QCOMPARE(place(), before);
            QTest::mouseClick(bar, Qt::LeftButton, {},
                              SubControlCentre(bar, QStyle::SC_ScrollBarAddPage));
            QCOMPARE(bar->value(), std::min(bar->maximum(), bar->pageStep()));
            bar->setValue(0);
        }
        QScrollBar* vertical = VerticalBar();
        QTest::mousePress(vertical, Qt::LeftButton, {},
                          SubControlCentre(vertical, QStyle::SC_ScrollBarAddLine));
        QTRY_VERIFY(vertical->value() >= 24);
        QTest::mouseRelease(vertical, Qt::LeftButton, {},
                            SubControlCentre(vertical, QStyle::SC_ScrollBarAddLine));
        QCOMPARE(vertical->value() % 8, 0);
    }

    // The wheel over the window scrolls it, a notch as many steps of 8 pixels as the desktop's
    // lines per notch: down the vertical bar, or along the horizontal one for a sideways wheel
    // or when that is the only bar. (Over a control that takes no wheel, Qt hands the user's
    // wheel on to the window; an event made here is not handed on, so it goes to the window.)
    void wheelScrollsTheWindow_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("delta");
        QTest::addColumn<QPoint>("notches");
        const int notch = QWheelEvent::DefaultDeltasPerStep;
        QTest::newRow("down") << QSize(250, 180) << QPoint(0, -notch) << QPoint(0, 1);
        QTest::newRow("sideways") << QSize(250, 180) << QPoint(-notch, 0) << QPoint(1, 0);
        QTest::newRow("only the horizontal bar")
            << QSize(250, 400) << QPoint(0, -notch) << QPoint(1, 0);
        QTest::newRow("up at the top") << QSize(250, 180) << QPoint(0, notch) << QPoint(0, 0);
    }
    void wheelScrollsTheWindow() {
        QFETCH(QSize, size);
        QFETCH(QPoint, delta);
        QFETCH(QPoint, notches);
        Activate();
        form_->resize(size);
        const QPoint at = form_->ui->Label1->geometry().center();
        QWheelEvent wheel(at, form_->mapToGlobal(at), {}, delta, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(form_, &wheel);
        const QPoint expected = notches * 8 * QApplication::wheelScrollLines();
        QCOMPARE(QPoint(HorizontalBar()->value(), VerticalBar()->value()), expected);
    }

    // From a control scrolled into view first; the edges of the view that the control then
    // lies against: the one it came in at, or its start for one longer than the view.
    void focusScrollsTheControlIntoView_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QString>("edges");
        const QSize shrunk(250, 180);
        QTest::newRow("次(1000毎)") << shrunk << "Button7"
                                    << "Button10" << QPoint(328, 64) << "right";
        QTest::newRow("前(1000毎)") << shrunk << "Button9"
                                    << "Button11" << QPoint(328, 104) << "right";
        QTest::newRow("ランダム表示") << shrunk << "Button11"
                                      << "Button12" << QPoint(8, 144) << "left bottom";
        QTest::newRow("終了") << shrunk << ""
                              << "Button1" << QPoint(8, 288) << "left bottom";
        QTest::newRow("次の組合せ, from below") << shrunk << "Button1"
                                                << "Button3" << QPoint(112, 64) << "top";
        QTest::newRow("order item wider than the view") << QSize(100, 100) << "Edit2"
                                                        << "" << QPoint(112, 237) << "left bottom";
    }
    void focusScrollsTheControlIntoView() {
        QFETCH(QSize, size);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QPoint, place);
        QFETCH(QString, edges);
        Activate();
        form_->resize(size);
        QWidget* firstItem = form_->ui->RadioGroup1->Button(0);
        QWidget* start = from.isEmpty() ? firstItem : Control(from);
        start->setFocus(Qt::TabFocusReason);
        QTest::keyClick(start, Qt::Key_Tab);
        QWidget* target = to.isEmpty() ? firstItem : Control(to);
        QCOMPARE(QApplication::focusWidget(), target);
        const QRect view = View();
        const QRect shown(target->mapTo(form_, QPoint(0, 0)), target->size());
        QStringList touching;
        if (shown.left() == 0 && HorizontalBar()->value() > 0) {
            touching << u"left"_s;
        }
        if (shown.right() == view.right()) {
            touching << u"right"_s;
        }
        if (shown.top() == 0 && VerticalBar()->value() > 0) {
            touching << u"top"_s;
        }
        if (shown.bottom() == view.bottom()) {
            touching << u"bottom"_s;
        }
        QCOMPARE(touching.join(u' '), edges);
        QVERIFY2(shown.width() > view.width() || view.contains(shown),
                 qPrintable(u"%1,%2 %3x%4 outside the view"_s.arg(shown.x())
                                .arg(shown.y())
                                .arg(shown.width())
                                .arg(shown.height())));
        // The bars say where the view is.
        QCOMPARE(shown.topLeft(), place - QPoint(HorizontalBar()->value(), VerticalBar()->value()));
    }

    // A click lands on the control where the pointer is, and the focus that comes back when the
    // window is activated again leaves the view where the user left it.
    void clickedOrReturningFocusLeavesTheView() {
        ShowShrunk();
        QWidget* partlyShown = form_->ui->Button12;
        QVERIFY(!View().contains(partlyShown->geometry()));
        QTest::mouseClick(partlyShown, Qt::LeftButton, {}, QPoint(40, 5));
        QCOMPARE(QApplication::focusWidget(), partlyShown);
        QCOMPARE(VerticalBar()->value(), 0);

        form_->ui->Button1->setFocus(Qt::TabFocusReason);
        HorizontalBar()->setValue(0);
        VerticalBar()->setValue(0);
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        other.hide();
        Activate();
        QCOMPARE(QApplication::focusWidget(), form_->ui->Button1);
        QCOMPARE(QPoint(HorizontalBar()->value(), VerticalBar()->value()), QPoint(0, 0));
    }

    void focusWithinTheViewLeavesTheViewAlone() {
        ShowShrunk();
        HorizontalBar()->setValue(100);
        form_->ui->Button6->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form_->ui->Button6, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form_->ui->Button7);
        QCOMPARE(HorizontalBar()->value(), 100);
        QCOMPARE(VerticalBar()->value(), 0);
    }

    // What a screen reader reads: the fields by their labels, the two groups by their own
    // captions, the card slots as pictures named after their faces.
    void screenReaderNamesAndRoles_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("role");
        QTest::newRow("window") << "MerivoCardFinderMainForm"
                                << u"Merivoさんのカード探し支援システム"_s
                                << int(QAccessible::Window);
        QTest::newRow("serial number field")
            << "Edit1" << u"組合せの通し番号"_s << int(QAccessible::EditableText);
        QTest::newRow("interval field")
            << "Edit2" << u"表示間隔（ミリ秒）"_s << int(QAccessible::EditableText);
        QTest::newRow("automatic display")
            << "GroupBox1" << u"自動連続表示"_s << int(QAccessible::Grouping);
        QTest::newRow("order choice") << "RadioGroup1" << u"表示順"_s << int(QAccessible::Grouping);
        const QStringList faces = {u"く"_s, u"た"_s,     u"ま"_s, u"の"_s,
                                   u"る"_s, u"うさぎ"_s, u"？"_s};
        for (int k = 1; k <= 7; ++k) {
            QTest::addRow("slot %d", k)
                << u"Image%1"_s.arg(k) << faces[k - 1] << int(QAccessible::Graphic);
        }
    }
    void screenReaderNamesAndRoles() {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(int, role);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(Control(control));
        QVERIFY(accessible != nullptr);
        QCOMPARE(accessible->text(QAccessible::Name), name);
        QCOMPARE(int(accessible->role()), role);
    }

    // Nothing a screen reader meets among the controls is unnamed: the etched lines are drawn
    // on the window, and the hidden image list and scroll bars are not met.
    void screenReaderMeetsNothingUnnamed() {
        Activate();
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form_);
        QCOMPARE(UnnamedBelow(window), QStringList());
        for (QWidget* bevel : {Control(u"Bevel1"_s), Control(u"Bevel2"_s)}) {
            QCOMPARE(window->indexOfChild(QAccessible::queryAccessibleInterface(bevel)), -1);
        }
    }

    // A new arrangement renames the slots whose face changed (the events that a screen reader
    // hears of it need an accessibility bridge, which the offscreen platform has not).
    void slotsAreRenamedForANewArrangement() {
        form_->disphints(123465);  // faces 5 and 6 swap places
        QCOMPARE(form_->ui->Image6->accessibleName(), u"？"_s);
        QCOMPARE(form_->ui->Image7->accessibleName(), u"うさぎ"_s);
        QCOMPARE(form_->ui->Image1->accessibleName(), u"く"_s);
    }

    // Each item of the order choice fills its row, for the pointer and for a screen reader.
    void orderItemsFillTheirRows() {
        Activate();
        for (int i = 0; i < 3; ++i) {
            QRadioButton* item = form_->ui->RadioGroup1->Button(i);
            QCOMPARE(item->geometry(), QRect(8, 13 + 21 * i, 215, 21));
            const QRect row(item->mapToGlobal(QPoint(0, 0)), item->size());
            QCOMPARE(QAccessible::queryAccessibleInterface(item)->rect(), row);
        }
        QRadioButton* second = form_->ui->RadioGroup1->Button(1);
        QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(second->width() - 3, 10));
        QCOMPARE(form_->ui->RadioGroup1->itemIndex(), 1);
    }
};

MERIVO_WIDGET_TEST_MAIN(LayoutTest)
#include "layout_test.moc"
