// The main window on the offscreen platform: one card strip update, and the automatic display
// at an interval of 0, each beside a floor made of plain Qt widgets doing the least work that
// gives the same visible outcome.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <QWindow>
#include <array>
#include <cstdlib>
#include <cstring>

#include "catalogue/arrangement_table.h"
#include "platform/compiled_pictures.h"
#include "platform/sleep.h"
#include "platform/tapplication.h"
#include "ui/merivo_card_finder.h"
#include "ui_merivo_card_finder.h"

using namespace MerivoCardFinder;

namespace {

constexpr int SlotSide = 48;
constexpr int SlotCount = 7;

// A slot that only shows its picture, as a card slot does.
class FloorSlot : public QWidget {
public:
    explicit FloorSlot(QWidget* parent)
        : QWidget(parent), picture(SlotSide, SlotSide, QImage::Format_RGB32) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        picture.fill(Qt::white);
    }
    QImage picture;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(QPoint(0, 0), picture);
    }
};

// A window with seven cells in a row and nothing else.
struct FloorWindow {
    QWidget window;
    std::array<FloorSlot*, SlotCount> cells{};
    std::array<QImage, SlotCount> faces;

    FloorWindow() {
        window.resize(401, 321);
        for (int k = 0; k < SlotCount; ++k) {
            cells[k] = new FloorSlot(&window);
            cells[k]->setGeometry(8 + k * 56, 8, SlotSide, SlotSide);
            faces[k] = platform::ReadPicture(QStringLiteral("face%1").arg(k))
                           .convertToFormat(QImage::Format_RGB32)
                           .scaled(SlotSide, SlotSide);
        }
        window.show();
    }

    // Copies the faces of a code's digits into the cells and repaints each slot at once.
    void Draw(std::int32_t code) {
        int divisor = 1000000;
        for (int k = 0; k < SlotCount; ++k, divisor /= 10) {
            const int face = (code / divisor) % 10;
            std::memcpy(cells[k]->picture.bits(), faces[face].constBits(),
                        static_cast<std::size_t>(faces[face].sizeInBytes()));
            cells[k]->repaint();
        }
    }
};

FloorWindow* floorWindow = nullptr;

void WaitUntilExposed(QWidget& widget) {
    for (int round = 0;
         round < 2000 && !(widget.windowHandle() && widget.windowHandle()->isExposed()); ++round) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

void BM_Disphints(benchmark::State& state) {
    std::size_t serial = 0;
    for (auto _ : state) {
        MerivoCardFinderMainForm->disphints(catalogue::ArrangementTable[serial]);
        serial = (serial + 1) % catalogue::ArrangementTable.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Disphints)->Unit(benchmark::kMicrosecond);

void BM_Floor_SevenSlotCopiesAndRepaints(benchmark::State& state) {
    std::size_t serial = 0;
    for (auto _ : state) {
        floorWindow->Draw(catalogue::ArrangementTable[serial]);
        serial = (serial + 1) % catalogue::ArrangementTable.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Floor_SevenSlotCopiesAndRepaints)->Unit(benchmark::kMicrosecond);

// One benchmark iteration is one automatic display of state.range(0) steps, ended from the
// installed pause once the last step is made.
void BM_AutomaticDisplayInterval0(benchmark::State& state) {
    const auto steps = static_cast<std::int64_t>(state.range(0));
    std::int64_t made = 0;
    const auto previous = platform::SetSleepFunction([&made, steps](std::uint32_t) {
        if (++made >= steps) {
            StopFlag = true;
        }
    });
    MerivoCardFinderMainForm->ui->Edit2->setText(QStringLiteral("0"));
    for (auto _ : state) {
        made = 0;
        MerivoCardFinderMainForm->ui->Button4->click();
        if (made != steps || RunningDisplays != 0) {
            state.SkipWithError("the automatic display did not make the steps asked for");
            break;
        }
    }
    platform::SetSleepFunction(previous);
    state.SetItemsProcessed(state.iterations() * steps);
}
BENCHMARK(BM_AutomaticDisplayInterval0)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_Floor_ProcessEventsAndRepaint(benchmark::State& state) {
    const auto steps = static_cast<std::int64_t>(state.range(0));
    FloorSlot* slot = floorWindow->cells[0];
    for (auto _ : state) {
        for (std::int64_t step = 0; step < steps; ++step) {
            slot->repaint();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
    }
    state.SetItemsProcessed(state.iterations() * steps);
}
BENCHMARK(BM_Floor_ProcessEventsAndRepaint)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Offscreen unless a platform is asked for (QT_QPA_PLATFORM=xcb under Xvfb, say).
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    benchmark::Initialize(&argc, argv);
    platform::TApplication application(argc, argv);
    application.Initialize();
    application.CreateForm(MerivoCardFinderMainForm);
    MerivoCardFinderMainForm->show();
    WaitUntilExposed(*MerivoCardFinderMainForm);
    FloorWindow floor;
    floorWindow = &floor;
    WaitUntilExposed(floor.window);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    floorWindow = nullptr;
    delete MerivoCardFinderMainForm;
    MerivoCardFinderMainForm = nullptr;
    return EXIT_SUCCESS;
}
