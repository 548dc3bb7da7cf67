// The start-up floor: the main window's controls, at the same places with the same texts, the
// same font file and the same style, built directly with plain Qt widgets. The seven card slots
// show a white 48x48 image filled here, so the floor reads no picture files and loads no image
// plugins; nothing else of the program (table, faces, handlers) is there.
// On its first paint it prints how long after MERIVO_PROBE_T0 (CLOCK_MONOTONIC nanoseconds, set
// by the probe) that paint came, so the probe's outside view can be checked against it.

#include <QApplication>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

class BareWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent* event) override {
        QWidget::paintEvent(event);
        if (reported_) {
            return;
        }
        reported_ = true;
        if (const char* start = std::getenv("MERIVO_PROBE_T0")) {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            const long long ns = now.tv_sec * 1000000000LL + now.tv_nsec - std::atoll(start);
            std::fprintf(stderr, "bare_window: first paintEvent %.1f ms after start\n", ns / 1e6);
        }
    }

private:
    bool reported_ = false;
};

// A card slot: an opaque widget that blits its picture, here one filled in code.
class Slot : public QWidget {
public:
    explicit Slot(QWidget* parent) : QWidget(parent), image_(48, 48, QImage::Format_RGB32) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        image_.fill(Qt::white);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, image_); }

private:
    QImage image_;
};

template <typename Control>
Control* Place(Control* control, int x, int y, int width, int height) {
    control->setGeometry(x, y, width, height);
    return control;
}

QPushButton* Button(const char* text, QWidget* parent, int x, int y, int width = 65) {
    return Place(new QPushButton(QString::fromUtf8(text), parent), x, y, width, 25);
}

QLabel* Label(const char* text, QWidget* parent, int x, int y) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->move(x, y);
    label->adjustSize();
    return label;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // The classic style in the system's colours, as the program shows it.
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows"))) {
        QApplication::setStyle(style);
    }
    // The family named directly: the one font match any program showing this text makes.
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(12);
#ifdef Q_OS_WIN
    // Drawn as the program draws it there: hinted only vertically, which Qt does with DirectWrite.
    font.setHintingPreference(QFont::PreferVerticalHinting);
#endif
    QApplication::setFont(font);

    BareWindow window;
    window.setWindowTitle(QString::fromUtf8("Merivoさんのカード探し支援システム"));
    window.setGeometry(210, 114, 401, 321);
    window.setAutoFillBackground(true);

    for (int k = 0; k < 7; ++k) {
        Place(new Slot(&window), 8 + 56 * k, 8, 48, 48);
    }
    Label("組合せの通し番号", &window, 8, 68);
    Label("(0～5039)", &window, 8, 110);
    for (const QRect line : {QRect(112, 96, 281, 2), QRect(8, 136, 385, 2)}) {
        auto* frame = new QFrame(&window);
        frame->setFrameShape(QFrame::HLine);
        frame->setFrameShadow(QFrame::Sunken);
        frame->setGeometry(line);
    }
    Button("終了", &window, 8, 288, 81);
    Button("前の組合せ", &window, 112, 104);
    Button("次の組合せ", &window, 112, 64);
    Button("次(10毎)", &window, 184, 64);
    Button("次(100毎)", &window, 256, 64);
    Button("次(1000毎)", &window, 328, 64);
    Button("前(10毎)", &window, 184, 104);
    Button("前(100毎)", &window, 256, 104);
    Button("前(1000毎)", &window, 328, 104);
    Button("ランダム表示", &window, 8, 144, 81);
    auto* serial = Place(new QLineEdit(QStringLiteral("0"), &window), 8, 84, 97, 20);
    serial->setReadOnly(true);
    QPalette greyed = serial->palette();  // the read-only field shows the face colour
    greyed.setBrush(QPalette::Base, greyed.brush(QPalette::Window));
    serial->setPalette(greyed);

    auto* automatic =
        Place(new QGroupBox(QString::fromUtf8("自動連続表示"), &window), 96, 144, 297, 169);
    Label("表示間隔（ミリ秒）", automatic, 88, 16);
    Label("(大きくすると動作が遅くなるので注意！)", automatic, 88, 56);
    Button("開始", automatic, 8, 16, 75);
    Button("停止", automatic, 8, 48, 75);
    Place(new QLineEdit(QStringLiteral("1000"), automatic), 88, 32, 89, 20);
    auto* order = Place(new QGroupBox(QString::fromUtf8("表示順"), automatic), 8, 80, 225, 81);
    const char* const orders[] = {"通し番号の増加する方向", "通し番号の減少する方向", "ランダム"};
    for (int k = 0; k < 3; ++k) {
        auto* choice =
            Place(new QRadioButton(QString::fromUtf8(orders[k]), order), 8, 13 + 21 * k, 215, 21);
        choice->setChecked(k == 0);
    }

    window.show();
    return application.exec();
}
