#include "platform/tapplication.h"

#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QMessageBox>
#include <QStyle>
#include <QStyleFactory>
#include <cstdio>
#include <cstdlib>

#include "platform/exception.h"
#include "platform/guard.h"

namespace platform {

TApplication* Application = nullptr;

namespace {

// The family that the forms ask for and the metric-compatible family that stands in for it.
constexpr auto RequestedFontFamily = u"ＭＳ Ｐゴシック";
constexpr auto SubstituteFontFamily = u"IPAPGothic";

// While the display is being opened, the toolkit's own messages are held back: when it cannot
// open one, the user gets one clear line instead of its warnings and an abort.
QtMessageHandler previousMessageHandler = nullptr;

void DisplayOpeningMessageHandler(QtMsgType type, const QMessageLogContext&, const QString&) {
    if (type == QtFatalMsg) {
        std::fputs(
            "merivo: cannot open a display. Start it from a desktop session, or under a virtual "
            "display such as: xvfb-run merivo\n",
            stderr);
        std::_Exit(EXIT_FAILURE);
    }
}

int& RememberingMessageHandler(int& argc) {
    previousMessageHandler = qInstallMessageHandler(DisplayOpeningMessageHandler);
    return argc;
}

}  // namespace

TApplication::TApplication(int& argc, char** argv)
    : QApplication(RememberingMessageHandler(argc), argv) {
    qInstallMessageHandler(previousMessageHandler);
    Application = this;
}

TApplication::~TApplication() {
    delete mainForm_.data();
    Application = nullptr;
}

void TApplication::Initialize() {
    // The plain, unthemed look the layout was made for.
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows"))) {
        setStyle(style);
        setPalette(style->standardPalette());
    }
    // The program's own icon, where it carries one, stands for the whole application.
    if (const QIcon icon(QStringLiteral(":/MAINICON")); !icon.isNull()) {
        setWindowIcon(icon);
    }
    QFont::insertSubstitution(QString::fromUtf16(RequestedFontFamily),
                              QString::fromUtf16(SubstituteFontFamily));
}

void TApplication::AdoptForm(TForm* form) {
    form->Loaded();
    if (mainForm_.isNull()) {
        form->winId();  // creates the window, still hidden
        mainForm_ = form;
    }
}

int TApplication::Run() {
    if (mainForm_ != nullptr) {
        mainForm_->show();
    }
    if (terminated_) {
        return 0;
    }
    return exec();
}

void TApplication::ProcessMessages() {
    processEvents(QEventLoop::AllEvents);
}

void TApplication::Terminate() {
    terminated_ = true;
    quit();
}

void TApplication::HandleException(const Exception& error) const {
    QMessageBox box(QMessageBox::Critical, Title(), error.Message() + u'.', QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

QString TApplication::Title() const {
    const QString name = QFileInfo(applicationFilePath()).completeBaseName();
    return name.left(1) + name.mid(1).toLower();
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    // A last line of defence: the controls guard their handlers themselves.
    bool handled = false;
    Guard([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

void ShowException(const Exception& error) {
    if (Application != nullptr) {
        Application->HandleException(error);
    } else {
        std::fprintf(stderr, "%s.\n", error.what());
    }
}

}  // namespace platform
