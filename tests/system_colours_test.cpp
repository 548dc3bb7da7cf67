// The window in the system's own colours: the palette is the one the system gives, every part
// of the window is drawn in the role that stands for its system colour, and a change of the
// system's colours while the program runs is followed.
//
// Where the colours come from is the system's own setting, read here without Qt: on Windows
// GetSysColor (the scheme is set in the registry before the test starts, by
// at_windows_colours.sh); on Linux the colour scheme of qt6ct, the desktop's palette that this
// test sets up itself from MERIVO_COLOUR_SCHEME before the application starts.
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QMetaEnum>
#include <QRadioButton>
#include <QSettings>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "support/main_form_fixture.h"
#include "support/test_platform.h"

using namespace Qt::StringLiterals;

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// The roles that stand for the system colours the window uses: the face colour, the window
// (field) colour, their text colours, the buttons' text, and the two colours of an etched line.
constexpr QPalette::ColorRole SystemRoles[] = {
    QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Text,
    QPalette::Button, QPalette::ButtonText, QPalette::Dark, QPalette::Light,
};

QString RoleName(QPalette::ColorRole role) {
    return QString::fromLatin1(QMetaEnum::fromType<QPalette::ColorRole>().valueToKey(role));
}

#ifdef Q_OS_WIN

QColor SystemColour(int index) {
    const COLORREF colour = GetSysColor(index);
    return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

// Each role with the system colour that Qt's Windows platform takes for it.
QList<std::pair<QPalette::ColorRole, int>> SystemColourIndices() {
    return {{QPalette::Window, COLOR_BTNFACE}, {QPalette::WindowText, COLOR_WINDOWTEXT},
            {QPalette::Base, COLOR_WINDOW},    {QPalette::Text, COLOR_WINDOWTEXT},
            {QPalette::Button, COLOR_BTNFACE}, {QPalette::ButtonText, COLOR_BTNTEXT},
            {QPalette::Dark, COLOR_BTNSHADOW}, {QPalette::Light, COLOR_BTNHIGHLIGHT}};
}

QPalette SystemPalette() {
    QPalette colours;
    for (const auto& [role, index] : SystemColourIndices()) {
        colours.setColor(role, SystemColour(index));
    }
    return colours;
}

using SystemColours = QList<std::pair<int, QColor>>;

// A dark scheme in which each of the window's system colours is a colour of its own.
const SystemColours DistinctDarkColours = {
    {COLOR_BTNFACE, QColor(0x20, 0x20, 0x20)},    {COLOR_WINDOW, QColor(0x00, 0x00, 0x40)},
    {COLOR_WINDOWTEXT, QColor(0x00, 0xff, 0x00)}, {COLOR_BTNTEXT, QColor(0xff, 0xff, 0x00)},
    {COLOR_BTNSHADOW, QColor(0xff, 0x80, 0x00)},  {COLOR_BTNHIGHLIGHT, QColor(0xe0, 0xe0, 0xff)}};

SystemColours CurrentColours(const SystemColours& of) {
    SystemColours current;
    for (const auto& [index, colour] : of) {
        current.append({index, SystemColour(index)});
    }
    return current;
}

// Sets the system's colours as the control panel does, which tells every window of the session.
void SetSystemColours(const SystemColours& colours) {
    QList<int> indices;
    QList<COLORREF> values;
    for (const auto& [index, colour] : colours) {
        indices << index;
        values << RGB(colour.red(), colour.green(), colour.blue());
    }
    SetSysColors(static_cast<int>(indices.size()), indices.constData(), values.constData());
}

#else

// The desktop's palette, as qt6ct reads it: its configuration names a colour scheme file, whose
// active colours are listed in the order of the roles.
std::unique_ptr<QTemporaryDir> configurationHome;

QString Qt6ctConfiguration() {
    return configurationHome->filePath(u"qt6ct/qt6ct.conf"_s);
}

void UseColourScheme(const QString& schemeFile) {
    QSettings configuration(Qt6ctConfiguration(), QSettings::IniFormat);
    configuration.setValue(u"Appearance/custom_palette"_s, true);
    configuration.setValue(u"Appearance/color_scheme_path"_s, schemeFile);
}

QPalette SchemePalette(const QString& schemeFile) {
    const QStringList active = QSettings(schemeFile, QSettings::IniFormat)
                                   .value(u"ColorScheme/active_colors"_s)
                                   .toStringList();
    QPalette colours;
    for (const QPalette::ColorRole role : SystemRoles) {
        colours.setColor(role, QColor::fromString(active.value(role).trimmed()));
    }
    return colours;
}

QPalette SystemPalette() {
    return SchemePalette(QSettings(Qt6ctConfiguration(), QSettings::IniFormat)
                             .value(u"Appearance/color_scheme_path"_s)
                             .toString());
}

// Sets the desktop's colours up before the application starts, which reads them then.
bool SetUpDesktopColours() {
    const QString scheme = qEnvironmentVariable("MERIVO_COLOUR_SCHEME");
    if (scheme.isEmpty()) {
        return false;
    }
    configurationHome = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configurationHome->path()));
    qputenv("QT_QPA_PLATFORMTHEME", "qt6ct");
    UseColourScheme(scheme);
    return true;
}

#endif

// How text of one colour on a background of another shows: each pixel of it blends the two,
// channel by channel (smoothed edges, also where each channel of a pixel is blended on its
// own), so each of its channels lies between theirs.
struct Ink {
    // Pixels that are no such blend: text or lines in some other colour.
    int strayPixels = 0;
    // How near the strongest pixel comes to the text colour, 0 to 1.
    double strongest = 0;
};

Ink InkIn(const QImage& picture, const QRect& area, QColor background, QColor text) {
    constexpr int Tolerance = 8;
    const int from[] = {background.red(), background.green(), background.blue()};
    const int to[] = {text.red(), text.green(), text.blue()};
    Ink ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            const int channels[] = {pixel.red(), pixel.green(), pixel.blue()};
            double nearness = 1;
            for (int c = 0; c < 3; ++c) {
                if (channels[c] < std::min(from[c], to[c]) - Tolerance ||
                    channels[c] > std::max(from[c], to[c]) + Tolerance) {
                    ++ink.strayPixels;
                    nearness = 0;
                    break;
                }
                if (std::abs(to[c] - from[c]) >= 32) {
                    nearness =
                        std::min(nearness, double(channels[c] - from[c]) / (to[c] - from[c]));
                }
            }
            ink.strongest = std::max(ink.strongest, nearness);
        }
    }
    return ink;
}

}  // namespace

class SystemColoursTest : public ShownMainFormTest {
    Q_OBJECT

private:
    QStringList failures_;

    QRect InForm(const QWidget* control, const QRect& area) const {
        return {control->mapTo(form_, area.topLeft()), area.size()};
    }

    void ExpectPixel(const QImage& drawn, const QString& what, QPoint place, QColor colour) {
        if (drawn.pixelColor(place) != colour) {
            failures_
                << u"%1 at %2, %3 is %4, not %5"_s.arg(what).arg(place.x()).arg(place.y()).arg(
                       drawn.pixelColor(place).name(), colour.name());
        }
    }

    // A text is written in its own colour on its background, and in no other colour.
    void ExpectText(const QImage& drawn, const QString& what, const QRect& area,
                    QPalette::ColorRole background, QPalette::ColorRole text,
                    const QPalette& colours) {
        const Ink ink = InkIn(drawn, area, colours.color(background), colours.color(text));
        if (ink.strayPixels > 0 || ink.strongest < 0.7) {
            failures_ << u"%1 is not written in %2 (%3) on %4 (%5): %6 stray pixels, the "
                         "strongest %7 of the way"_s
                             .arg(what, RoleName(text), colours.color(text).name(),
                                  RoleName(background), colours.color(background).name())
                             .arg(ink.strayPixels)
                             .arg(ink.strongest, 0, 'f', 2);
        }
    }

    // The face behind the controls, and in the read-only serial number field; the interval
    // field in the window colour.
    void ExpectFaces(const QImage& drawn, const QPalette& colours) {
        ExpectPixel(drawn, u"the margin"_s, {4, 4}, colours.color(QPalette::Window));
        ExpectPixel(drawn, u"below the random button"_s, {40, 220},
                    colours.color(QPalette::Window));
        const auto* ui = form_->ui.get();
        for (const auto& [field, role] :
             {std::pair(ui->Edit1, QPalette::Window), std::pair(ui->Edit2, QPalette::Base)}) {
            ExpectPixel(drawn, field->objectName(),
                        field->mapTo(form_, QPoint(field->width() - 5, field->height() / 2)),
                        colours.color(role));
        }
    }

    // Labels, order items and group captions in the window's text colour.
    void ExpectWindowTexts(const QImage& drawn, const QPalette& colours) {
        const auto* ui = form_->ui.get();
        for (const QLabel* label : {ui->Label1, ui->Label2, ui->Label3, ui->Label4}) {
            ExpectText(drawn, label->objectName(), InForm(label, label->rect()), QPalette::Window,
                       QPalette::WindowText, colours);
        }
        for (int i = 0; i < 3; ++i) {
            const QRadioButton* item = ui->RadioGroup1->Button(i);
            QStyleOptionButton option;
            option.initFrom(item);
            option.text = item->text();
            const QRect text =
                item->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, item);
            ExpectText(drawn, item->text(), InForm(item, text), QPalette::Window,
                       QPalette::WindowText, colours);
        }
        for (const QGroupBox* group :
             std::initializer_list<QGroupBox*>{ui->GroupBox1, ui->RadioGroup1}) {
            QStyleOptionGroupBox option;
            option.initFrom(group);
            option.text = group->title();
            option.textAlignment = group->alignment();
            option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            const QRect caption = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                                 QStyle::SC_GroupBoxLabel, group);
            ExpectText(drawn, group->objectName(), InForm(group, caption), QPalette::Window,
                       QPalette::WindowText, colours);
        }
    }

    // Buttons in the face colour of buttons, with its text colour.
    void ExpectButtons(const QImage& drawn, const QPalette& colours) {
        for (const platform::TButton* button : form_->findChildren<platform::TButton*>()) {
            ExpectPixel(drawn, button->objectName(), button->mapTo(form_, QPoint(4, 4)),
                        colours.color(QPalette::Button));
            ExpectText(drawn, button->objectName(),
                       InForm(button, button->rect().adjusted(4, 4, -4, -4)), QPalette::Button,
                       QPalette::ButtonText, colours);
        }
    }

    // An unselected order item's circle filled with the window colour, and an etched line in
    // the shadow colour with the highlight colour below it.
    void ExpectCircleAndLine(const QImage& drawn, const QPalette& colours) {
        const QRadioButton* unselected = form_->ui->RadioGroup1->Button(1);
        QStyleOptionButton option;
        option.initFrom(unselected);
        const QRect circle = unselected->style()->subElementRect(QStyle::SE_RadioButtonIndicator,
                                                                 &option, unselected);
        ExpectPixel(drawn, u"the circle"_s, unselected->mapTo(form_, circle.center()),
                    colours.color(QPalette::Base));
        const QWidget* line = form_->ui->Bevel1;
        for (int x = 0; x < line->width(); x += 20) {
            ExpectPixel(drawn, u"Bevel1"_s, line->mapTo(form_, QPoint(x, 0)),
                        colours.color(QPalette::Dark));
            ExpectPixel(drawn, u"Bevel1"_s, line->mapTo(form_, QPoint(x, 1)),
                        colours.color(QPalette::Light));
        }
    }

    // The whole window as it is drawn, checked part by part against the system's colours.
    bool IsDrawnIn(const QPalette& colours) {
        failures_.clear();
        const QImage drawn = form_->grab().toImage();
        ExpectFaces(drawn, colours);
        ExpectWindowTexts(drawn, colours);
        ExpectButtons(drawn, colours);
        ExpectCircleAndLine(drawn, colours);
        return failures_.isEmpty();
    }

    void CompareDrawnWindow(const QPalette& colours) {
        QVERIFY2(IsDrawnIn(colours), qPrintable(failures_.join(u"; "_s)));
    }

private slots:
    void initTestCase() {
#ifndef Q_OS_WIN
        const QString plugin =
            QLibraryInfo::path(QLibraryInfo::PluginsPath) + u"/platformthemes/libqt6ct.so"_s;
        if (!QFile::exists(plugin)) {
            QSKIP("qt6ct is not installed (apt-get install qt6ct)");
        }
#endif
        // The scheme the registration set is the one in use, on Windows the registry's.
        const QString face = qEnvironmentVariable("MERIVO_EXPECTED_FACE");
        if (!face.isEmpty()) {
            QCOMPARE(SystemPalette().color(QPalette::Window).name(), face);
        }
    }

    void paletteIsTheSystems() {
        const QPalette system = SystemPalette();
        for (const QPalette::ColorRole role : SystemRoles) {
            QVERIFY2(QApplication::palette().color(role) == system.color(role),
                     qPrintable(u"%1 is %2, the system's %3"_s.arg(
                         RoleName(role), QApplication::palette().color(role).name(),
                         system.color(role).name())));
        }
    }

    void windowIsDrawnInTheSystemsColours() {
        CompareDrawnWindow(SystemPalette());
    }

    void followsAChangeOfTheSystemsColours() {
        const QPalette before = SystemPalette();
#ifdef Q_OS_WIN
        const SystemColours saved = CurrentColours(DistinctDarkColours);
        SetSystemColours(DistinctDarkColours);
        const auto restore = qScopeGuard([&] { SetSystemColours(saved); });
        const QPalette after = SystemPalette();
#else
        const QString second = qEnvironmentVariable("MERIVO_SECOND_COLOUR_SCHEME");
        QVERIFY(!second.isEmpty());
        const QPalette after = SchemePalette(second);
        UseColourScheme(second);
        const auto restore =
            qScopeGuard([] { UseColourScheme(qEnvironmentVariable("MERIVO_COLOUR_SCHEME")); });
#endif
        QVERIFY(after.color(QPalette::Window) != before.color(QPalette::Window));
        // The window gets the new palette through posted events, the face colour's field last;
        // a theme may give the rest of the window its palette a little later (qt6ct with Qt 6.8
        // on a busy machine), so the picture is waited for too.
        QTRY_COMPARE_WITH_TIMEOUT(form_->ui->Edit1->palette().color(QPalette::Base),
                                  after.color(QPalette::Window), 10000);
        QVERIFY2(QTest::qWaitFor([&] { return IsDrawnIn(after); }, 10000),
                 qPrintable(failures_.join(u"; "_s)));
    }
};

int main(int argc, char** argv) {
    UseTestPlatform();
#ifndef Q_OS_WIN
    if (!SetUpDesktopColours()) {
        std::fputs("MERIVO_COLOUR_SCHEME names no colour scheme\n", stderr);
        return 2;
    }
#endif
    platform::TApplication application(argc, argv);
    application.Initialize();
    SystemColoursTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "system_colours_test.moc"
