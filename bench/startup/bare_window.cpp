// The start-up floor: a bare Qt window holding 30 plain controls, no pictures, no styling.
// On its first paint it prints how long after MERIVO_PROBE_T0 (CLOCK_MONOTONIC nanoseconds, set
// by the probe) that paint came, so the probe's outside view can be checked against it.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    BareWindow window;
    window.setWindowTitle(QStringLiteral("bare window"));
    window.setGeometry(210, 114, 401, 321);
    window.setAutoFillBackground(true);
    for (int k = 0; k < 10; ++k) {
        auto* button = new QPushButton(QStringLiteral("Button %1").arg(k), &window);
        button->setGeometry(8, 8 + k * 30, 81, 25);
        auto* edit = new QLineEdit(QStringLiteral("%1").arg(k * 100), &window);
        edit->setGeometry(100, 8 + k * 30, 89, 20);
        auto* label = new QLabel(QStringLiteral("Label %1").arg(k), &window);
        label->setGeometry(200, 8 + k * 30, 120, 20);
    }
    window.show();
    return application.exec();
}
