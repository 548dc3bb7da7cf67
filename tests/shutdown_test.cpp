// Ends the program one way, as a user would; CTest checks the exit code and that it ended
// within its time limit.

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>

#include "platform/tapplication.h"
#include "support/open_message_box.h"
#include "support/pause_hook.h"
#include "support/test_platform.h"
#include "support/window_system_click.h"
#include "ui/merivo_card_finder.h"
#include "ui_merivo_card_finder.h"

using namespace MerivoCardFinder;

int main(int argc, char** argv) {
    UseTestPlatform();
    platform::TApplication application(argc, argv);
    application.Initialize();
    application.CreateForm(MerivoCardFinderMainForm);
    const std::string way = argc > 1 ? argv[1] : "";
    auto* form = MerivoCardFinderMainForm;

    const std::function<void()> exitButton = [form] { form->ui->Button1->click(); };
    // A click on the exit button as the user makes one: in a pause, it is held with the rest.
    const std::function<void()> exitClick = [form] {
        ClickAsTheWindowSystemDoes(form->ui->Button1);
    };
    // The window system's close request, as the close box, system menu and Alt+F4 send it.
    const std::function<void()> closeBox = [form] { form->windowHandle()->close(); };
    const auto& end = way.rfind("exit-button", 0) == 0  ? exitButton
                      : way.rfind("exit-click", 0) == 0 ? exitClick
                                                        : closeBox;

    std::optional<PauseHook> pause;  // in place until the program has ended
    if (way.find("during-run") != std::string::npos) {
        // The ending is made during the first pause of a run; the run must not outlive it.
        pause.emplace([&end](std::uint32_t) { QTimer::singleShot(0, end); });
        QTimer::singleShot(0, form, [form] { form->ui->Button4->click(); });
    } else if (way.find("during-long-pause") != std::string::npos) {
        // A minute-long real pause: only an ending that cuts it short ends the program within
        // a second.
        form->ui->Edit2->setText(QStringLiteral("60000"));
        QTimer::singleShot(0, form, [form] { form->ui->Button4->click(); });
        QTimer::singleShot(200, form, end);
        QTimer::singleShot(1200, form, [] {
            std::fputs("still running a second after the ending\n", stderr);
            std::exit(3);
        });
    } else if (way.find("error-box") != std::string::npos) {
        // A text change in a real pause raises the error box there; it is answered with a real
        // Return, then the program ends. Or the close comes while the box is still up.
        form->ui->Edit2->setText(QStringLiteral("1000"));
        QTimer::singleShot(0, form, [form] { form->ui->Button4->click(); });
        QTimer::singleShot(100, form, [form] { form->ui->Edit2->setText(QStringLiteral("12a")); });
        if (way.find("while-error-box-up") != std::string::npos) {
            QTimer::singleShot(400, form, end);
#ifdef Q_OS_WIN
            // The system's box stays up until it is answered, and the program ends after it:
            // a close ends the program only once no handler is running.
            QTimer::singleShot(800, form, [] {
                if (const auto box = OpenMessageBox::Find()) {
                    box->PressKey(Qt::Key_Return);
                } else {
                    std::fputs("the close request took the error box away unanswered\n", stderr);
                    std::exit(3);
                }
            });
#endif
        } else {
            QTimer::singleShot(400, form, [] {
                if (const auto box = OpenMessageBox::Find()) {
                    box->PressKey(Qt::Key_Return);
                }
            });
            QTimer::singleShot(1500, form, [&end] {
                if (OpenMessageBox::Find()) {
                    std::fputs("the error box stayed open after Return\n", stderr);
                    std::exit(3);
                }
                end();
            });
        }
    } else {
        QTimer::singleShot(0, form, end);
    }
    return application.Run();
}
