// Every text of the window legible in GNOME's colours, as Qt's platform theme for GNOME (gtk3)
// gives them with the GTK theme that MERIVO_GTK_THEME names: each label, field text, button
// caption, order item and group caption stands at a contrast of at least 4.5:1 to the
// background it is written on, measured from the pixels drawn, in the active window and in an
// inactive one. Runs on an X desktop (tests/on_desktop.sh), which GTK needs and which makes a
// window inactive as a desktop does.
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLibraryInfo>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "support/main_form_fixture.h"

using namespace Qt::StringLiterals;

namespace {

constexpr double LeastContrast = 4.5;

// The relative luminance and contrast ratio of the Web Content Accessibility Guidelines.
double Luminance(QColor colour) {
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double Contrast(QColor one, QColor other) {
    const double a = Luminance(one);
    const double b = Luminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// A text as drawn: its background is the commonest colour of its area, and it stands out by its
// strongest pixel, which smoothed edges only weaken.
struct DrawnText {
    QColor background;
    QColor strongest;
    double contrast = 0;
};

DrawnText Measure(const QImage& picture, const QRect& area) {
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            ++counts[picture.pixel(x, y)];
        }
    }
    DrawnText text;
    int commonest = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > commonest) {
            commonest = it.value();
            text.background = QColor(it.key());
        }
    }
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (const double contrast = Contrast(QColor(it.key()), text.background);
            contrast > text.contrast) {
            text.contrast = contrast;
            text.strongest = QColor(it.key());
        }
    }
    return text;
}

}  // namespace

class GnomeColoursTest : public ShownMainFormTest {
    Q_OBJECT

private:
    // Where each text is written, in the window's coordinates, named by its control.
    QList<std::pair<QString, QRect>> TextAreas() const {
        const auto* ui = form_->ui.get();
        QList<std::pair<QString, QRect>> areas;
        const auto add = [&](const QWidget* control, const QRect& area, const QString& what) {
            areas.append({what, QRect(control->mapTo(form_, area.topLeft()), area.size())});
        };
        for (const QLabel* label : form_->findChildren<QLabel*>()) {
            add(label, label->rect(), label->objectName());
        }
        // Inside the frames, which are no text.
        for (const QWidget* field :
             {static_cast<QWidget*>(ui->Edit1), static_cast<QWidget*>(ui->Edit2)}) {
            add(field, field->rect().adjusted(3, 3, -3, -3), field->objectName());
        }
        for (const platform::TButton* button : form_->findChildren<platform::TButton*>()) {
            add(button, button->rect().adjusted(4, 4, -4, -4), button->objectName());
        }
        for (int i = 0; i < 3; ++i) {
            const QRadioButton* item = ui->RadioGroup1->Button(i);
            QStyleOptionButton option;
            option.initFrom(item);
            option.text = item->text();
            add(item, item->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, item),
                item->text());
        }
        for (const QGroupBox* group : form_->findChildren<QGroupBox*>()) {
            QStyleOptionGroupBox option;
            option.initFrom(group);
            option.text = group->title();
            option.textAlignment = group->alignment();
            option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            add(group,
                group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                               QStyle::SC_GroupBoxLabel, group),
                group->objectName());
        }
        return areas;
    }

    // Every text of the window as it is drawn now.
    void ExpectLegibleTexts(const QString& window) {
        const QImage drawn = form_->grab().toImage();
        QStringList failures;
        for (const auto& [what, area] : TextAreas()) {
            if (const DrawnText text = Measure(drawn, area); text.contrast < LeastContrast) {
                failures << u"%1 in %2 stands at %3:1 (%4 on %5)"_s.arg(what, window)
                                .arg(text.contrast, 0, 'f', 2)
                                .arg(text.strongest.name(), text.background.name());
            }
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u"; "_s)));
    }

private slots:
    void initTestCase() {
        const QString plugin =
            QLibraryInfo::path(QLibraryInfo::PluginsPath) + u"/platformthemes/libqgtk3.so"_s;
        if (!QFile::exists(plugin)) {
            QSKIP(
                "Qt's GTK platform theme is not installed (apt-get install qt6-gtk-platformtheme)");
        }
    }

    void textsOfTheActiveWindow() {
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_));
        ExpectLegibleTexts(u"the active window"_s);
    }

    void textsOfAnInactiveWindow() {
        QWidget other;
        other.resize(100, 100);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QTRY_VERIFY(!form_->isActiveWindow());
        ExpectLegibleTexts(u"an inactive window"_s);
    }
};

int main(int argc, char** argv) {
    const QByteArray theme = qgetenv("MERIVO_GTK_THEME");
    if (theme.isEmpty()) {
        std::fputs("MERIVO_GTK_THEME names no GTK theme\n", stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORMTHEME", "gtk3");
    qputenv("GTK_THEME", theme);
    platform::TApplication application(argc, argv);
    application.Initialize();
    GnomeColoursTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "gnome_colours_test.moc"
