/*
 * Runs the main window. At creation it fills the arrangement table, shows the first arrangement,
 * sets the interval to 1000 ms and seeds the random source. The step and random buttons change the
 * current serial and redraw the seven images with its number. The automatic display loops inside
 * its own click handler, stepping, showing, pausing and pumping events until StopFlag is set or
 * the application terminates.
 */
#include "ui/merivo_card_finder.h"

#include "catalogue/arrangement_table.h"
#include "catalogue/browsing_cursor.h"
#include "catalogue/random_source.h"
#include "display/card_strip.h"
#include "platform/runtime.h"
#include "platform/sleep.h"
#include "platform/tapplication.h"
#include "ui_merivo_card_finder.h"

namespace MerivoCardFinder {

using namespace catalogue;

TMerivoCardFinderMainForm* MerivoCardFinderMainForm = nullptr;
std::int32_t DisplayInterval = 0;
bool StopFlag = false;
// Counts automatic displays in progress; because the loop pumps events, a further start click
// re-enters Button4Click inside the running one.
int RunningDisplays = 0;

namespace {

constexpr char Backspace = '\b';

// The pause for an interval: a negative one (only a pasted sign gets there) pauses not at all.
std::uint32_t PauseLength(std::int32_t interval) {
    // For example, 250 gives a 250 ms pause and -5 gives none.
    return interval > 0 ? static_cast<std::uint32_t>(interval) : 0;
}

}  // namespace

TMerivoCardFinderMainForm::TMerivoCardFinderMainForm(QWidget* parent)
    : platform::TForm(parent), ui(std::make_unique<Ui::TMerivoCardFinderMainForm>()) {}

TMerivoCardFinderMainForm::~TMerivoCardFinderMainForm() = default;

void TMerivoCardFinderMainForm::ApplyFormDescription() {
    ui->setupUi(this);
    // Stop and exit take effect within a moment, however long the interval: a click on either
    // ends the automatic display's pause in progress.
    ui->Button5->setEndsPause(true);
    ui->Button1->setEndsPause(true);
}

void TMerivoCardFinderMainForm::FormCreate(QObject*) {
    BuildArrangementTable();
    disphints(ArrangementTable[0]);
    ui->Edit1->setText(QStringLiteral("0"));
    ui->Edit2->setText(QStringLiteral("1000"));
    DisplayInterval = 1000;
    CurrentSerial = 0;
    StopFlag = false;
    // Seeded from the clock, so random picks differ from run to run.
    Randomize(platform::ClockSeed());
}

void TMerivoCardFinderMainForm::Button1Click(QObject*) {
    // Set before closing, so that a running display loop ends at its next check instead of
    // carrying on.
    StopFlag = true;
    Close();
}

void TMerivoCardFinderMainForm::disphints(std::int32_t code) {
    display::DrawArrangement(
        {ui->Image1, ui->Image2, ui->Image3, ui->Image4, ui->Image5, ui->Image6, ui->Image7},
        *ui->ImageList1, code);
}

void TMerivoCardFinderMainForm::ShowCurrentSerial() {
    disphints(CurrentArrangementCode());
    ui->Edit1->setText(platform::IntToStr(CurrentSerial));
}

void TMerivoCardFinderMainForm::StepAndShow(std::int32_t delta) {
    StepSerial(delta);
    ShowCurrentSerial();
}

void TMerivoCardFinderMainForm::Button3Click(QObject*) {
    StepAndShow(+1);
}
void TMerivoCardFinderMainForm::Button6Click(QObject*) {
    StepAndShow(+10);
}
void TMerivoCardFinderMainForm::Button7Click(QObject*) {
    StepAndShow(+100);
}
void TMerivoCardFinderMainForm::Button10Click(QObject*) {
    StepAndShow(+1000);
}
void TMerivoCardFinderMainForm::Button2Click(QObject*) {
    StepAndShow(-1);
}
void TMerivoCardFinderMainForm::Button8Click(QObject*) {
    StepAndShow(-10);
}
void TMerivoCardFinderMainForm::Button9Click(QObject*) {
    StepAndShow(-100);
}
void TMerivoCardFinderMainForm::Button11Click(QObject*) {
    StepAndShow(-1000);
}

void TMerivoCardFinderMainForm::Button12Click(QObject*) {
    RandomSerial();
    ShowCurrentSerial();
}

void TMerivoCardFinderMainForm::Button4Click(QObject*) {
    // Cleared so that a stop requested before this click does not end the new display at its first
    // check.
    StopFlag = false;
    // Once MaximumNestedDisplays loops are nested, a further click only steps once, so the call
    // stack stops growing.
    if (RunningDisplays >= MaximumNestedDisplays) {
        // Deep enough: this click makes its step, and the running display carries on.
        AutoStepSerial(ui->RadioGroup1->itemIndex());
        ShowCurrentSerial();
        return;
    }
    ++RunningDisplays;
    do {
        AutoStepSerial(ui->RadioGroup1->itemIndex());
        ShowCurrentSerial();
        platform::Sleep(PauseLength(DisplayInterval));
        // Without this, stop, exit and the interval edit could not run while the loop does, and
        // StopFlag would never change.
        platform::Application->ProcessMessages();
        // A close by the window's own controls ends the display as the exit button does.
    } while (!StopFlag && !platform::Application->Terminated());
    --RunningDisplays;
}

void TMerivoCardFinderMainForm::Button5Click(QObject*) {
    StopFlag = true;
}

void TMerivoCardFinderMainForm::Edit2Change(QObject*) {
    const QString text = ui->Edit2->text();
    // Clearing the field keeps the last interval. Typing 500 afterwards sets 5, then 50, then 500.
    if (text.isEmpty()) {
        return;
    }
    DisplayInterval = platform::StrToInt(text);
}

void TMerivoCardFinderMainForm::Edit2KeyPress(QObject*, char& Key) {
    if (Key != Backspace && (Key < '0' || Key > '9')) {
        // A zero key drops the character, so only digits and backspace get through.
        Key = 0;
    }
}

}  // namespace MerivoCardFinder
