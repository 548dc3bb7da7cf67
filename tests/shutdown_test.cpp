// Ends the program one way, as a user would; CTest checks the exit code and that it ended.

#include <QTimer>
#include <cstring>

#include "platform/sleep.h"
#include "platform/tapplication.h"
#include "ui/merivo_card_finder.h"

using namespace MerivoCardFinder;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::TApplication application(argc, argv);
    application.Initialize();
    application.CreateForm(MerivoCardFinderMainForm);
    const char* way = argc > 1 ? argv[1] : "";
    auto* form = MerivoCardFinderMainForm;

    const auto exitButton = [form] { form->Button1->click(); };
    const auto closeBox = [form] { form->close(); };
    const bool duringRun = std::strstr(way, "during-run") != nullptr;
    const auto end = std::strncmp(way, "exit-button", 11) == 0 ? std::function<void()>(exitButton)
                                                               : std::function<void()>(closeBox);
    if (duringRun) {
        // The ending comes in the first pause of a run, and the run must not outlive it.
        platform::SetSleepFunction([end](std::uint32_t) { QTimer::singleShot(0, end); });
        QTimer::singleShot(0, form, [form] { form->Button4->click(); });
    } else {
        QTimer::singleShot(0, form, end);
    }
    return application.Run();
}
