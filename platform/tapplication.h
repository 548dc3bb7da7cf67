#pragma once

#include <QApplication>
#include <QPointer>

#include "platform/tform.h"

namespace platform {

class Exception;

// The application object: creates the forms, runs the message loop and shows the errors that
// leave a handler.
class TApplication : public QApplication {
    Q_OBJECT

public:
    // Opens the window system. Where it cannot, it prints why and ends the process with a
    // non-zero exit code, instead of aborting.
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // Sets up the look, the application's icon, the fonts the forms ask for and Qt's own texts
    // in the desktop's language.
    void Initialize();

    // Constructs a form, stores it in reference, applies its form description and raises its
    // creation event; the first form created becomes the main form.
    template <class FormClass>
    void CreateForm(FormClass*& reference) {
        auto* form = new FormClass;
        reference = form;
        form->ApplyFormDescription();
        AdoptForm(form);
    }

    // Shows the main form, minimised or maximised where the program's starter asks for it, and
    // runs the message loop until the application is terminating.
    int Run();

    // Handles every event that is waiting, then returns without waiting for more.
    void ProcessMessages();

    // Marks the application as terminating; the message loop ends once it has control again.
    void Terminate();
    bool Terminated() const { return terminated_; }

    // The default exception display: a modal stop box with the message and a full stop, over
    // the active window (the main form when no other is open).
    void HandleException(const Exception& error) const;

    // The program file's name without folder or extension, all but its first letter in lower
    // case.
    QString Title() const;

    TForm* MainForm() const { return mainForm_.data(); }

private:
    void InstallToolkitTranslation();
    void AdoptForm(TForm* form);

    bool eventFilter(QObject* watched, QEvent* event) override;

    QPointer<TForm> mainForm_;
    bool terminated_ = false;
};

// The one application object, or null before it exists.
extern TApplication* Application;

}  // namespace platform
