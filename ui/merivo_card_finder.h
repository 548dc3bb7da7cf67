#pragma once

#include <cstdint>
#include <memory>

#include "platform/tform.h"

class QObject;

namespace Ui {
class TMerivoCardFinderMainForm;
}

namespace MerivoCardFinder {

// The main window. Its one field holds its components, as the form description makes them;
// all program state lives at unit level below.
class TMerivoCardFinderMainForm : public platform::TForm {
    Q_OBJECT

public:
    explicit TMerivoCardFinderMainForm(QWidget* parent = nullptr);
    ~TMerivoCardFinderMainForm() override;

    // Creates the components from the form description and binds each event to its handler.
    void ApplyFormDescription();

    // The components: Image1 to Image7, Button1 to Button12, Edit1, Edit2 and the others.
    const std::unique_ptr<Ui::TMerivoCardFinderMainForm> ui;

    // Shows an arrangement code in the card strip.
    void disphints(std::int32_t code);

public slots:
    void FormCreate(QObject* Sender);
    void Button1Click(QObject* Sender);
    void Button3Click(QObject* Sender);
    void Button2Click(QObject* Sender);
    void Button6Click(QObject* Sender);
    void Button7Click(QObject* Sender);
    void Button8Click(QObject* Sender);
    void Button9Click(QObject* Sender);
    void Button4Click(QObject* Sender);
    void Button5Click(QObject* Sender);
    void Edit2Change(QObject* Sender);
    void Edit2KeyPress(QObject* Sender, char& Key);
    void Button10Click(QObject* Sender);
    void Button11Click(QObject* Sender);
    void Button12Click(QObject* Sender);

private:
    // The arrangement at the current serial number into the strip, the number into Edit1.
    void ShowCurrentSerial();
    // One manual command: a step of the cursor, then the new arrangement on show.
    void StepAndShow(std::int32_t delta);
};

// The one instance, created by the application object.
extern TMerivoCardFinderMainForm* MerivoCardFinderMainForm;

// The automatic display's pause after each step, in milliseconds.
extern std::int32_t DisplayInterval;

// Set once every running automatic display is to end after its current pass.
extern bool StopFlag;

// How many automatic displays are running, one nested in the other.
extern int RunningDisplays;

// The most automatic displays that may run nested; a click on start beyond it steps once.
inline constexpr int MaximumNestedDisplays = 128;

}  // namespace MerivoCardFinder
