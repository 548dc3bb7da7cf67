#include "platform/tapplication.h"

#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/bundled_font.h"
#include "platform/classic_style.h"
#include "platform/compiled_pictures.h"
#include "platform/exception.h"
#include "platform/installed_family.h"
#include "platform/startup_show_state.h"
#include "platform/stop_box.h"

namespace platform {

TApplication* Application = nullptr;

namespace {

// The family that the forms ask for and the metric-compatible family that stands in for it.
constexpr auto RequestedFontFamily = u"ＭＳ Ｐゴシック";
constexpr auto SubstituteFontFamily = u"IPAPGothic";
// Where the Windows packages put the stand-in's font file, beside the program.
constexpr auto BundledFontFile = u"/fonts/ipagp.ttf";

// While the window system is being opened, the toolkit's own messages are held back. When it
// opens, they go on as usual; when it cannot, the user gets one clear line where there is no
// display at all, and otherwise the toolkit's reasons followed by a hint.
QtMessageHandler previousMessageHandler = nullptr;

QStringList& HeldMessages() {
    // Filled through the reference it returns.
    // cppcheck-suppress unassignedVariable
    static QStringList messages;
    return messages;
}

void PrintLines(const QStringList& lines) {
    for (const QString& line : lines) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(line));
    }
}

// Only X11 and Wayland can be missing at start. Windows always has its window system, and a
// GUI program there has no console to print to.
#ifdef Q_OS_LINUX
bool NoDisplayAtAll() {
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// The command the program was started by, as it was typed: a path works from the folder it
// was started in, and a bare name is found on PATH, so the no-display hint names a command that
// works there.
const char* startCommand = "merivo";

// A word the shell takes as it is: quoted where it holds anything but letters, digits and
// "_./-+,:@%".
std::string ShellWord(const char* word) {
    const std::string text(word);
    const bool plain = !text.empty() && text.find_first_not_of(
                                            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                            "0123456789_./-+,:@%") == std::string::npos;
    if (plain) {
        return text;
    }
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

void WindowSystemOpeningMessageHandler(QtMsgType type, const QMessageLogContext& context,
                                       const QString& message) {
    if (type != QtFatalMsg) {
        HeldMessages() += qFormatLogMessage(type, context, message);
        return;
    }
    if (NoDisplayAtAll()) {
        std::fprintf(stderr,
                     "merivo: cannot open a display. Start it from a desktop session, or under a "
                     "virtual display such as: xvfb-run %s (Debian package xvfb)\n",
                     ShellWord(startCommand).c_str());
    } else {
        HeldMessages() += message.section(u'\n', 0, 0);
        PrintLines(HeldMessages());
        std::fputs(
            "merivo: no window system could be opened, for the reasons above. A Wayland session "
            "needs the package qt6-wayland; QT_QPA_PLATFORM=xcb chooses X11.\n",
            stderr);
    }
    std::_Exit(EXIT_FAILURE);
}

#endif

int& HoldingMessages(int& argc, [[maybe_unused]] char** argv) {
#ifdef Q_OS_LINUX
    if (argc > 0 && argv[0] != nullptr && argv[0][0] != '\0') {
        startCommand = argv[0];
    }
    previousMessageHandler = qInstallMessageHandler(WindowSystemOpeningMessageHandler);
#endif
    return argc;
}

}  // namespace

TApplication::TApplication(int& argc, char** argv)
    : QApplication(HoldingMessages(argc, argv), argv) {
    qInstallMessageHandler(previousMessageHandler);
    PrintLines(std::exchange(HeldMessages(), {}));
    Application = this;
}

TApplication::~TApplication() {
    delete mainForm_.data();
    Application = nullptr;
}

void TApplication::Initialize() {
    // Names the desktop entry, so that a Wayland compositor matches the windows to it.
    setDesktopFileName(QStringLiteral("io.github.merivo.merivo"));
    // The classic look in the system's own colours: no palette is set, so Qt keeps the one the
    // platform gives (Windows' system colours, the desktop's scheme) and follows its changes.
    setStyle(new ClassicStyle);
    // The program's own icon stands for the whole application, its windows included.
    setWindowIcon(QIcon(QPixmap::fromImage(ReadPicture(u"MAINICON"))));
    const QString requested = QString::fromUtf16(RequestedFontFamily);
    QFont::insertSubstitution(requested, QString::fromUtf16(SubstituteFontFamily));
    // Where the requested family is missing (a Windows without Japanese fonts), the stand-in's
    // font file that the Windows packages carry is registered, so that the lookup below finds it.
    AddFontWhereFamilyMissing(
        requested, QCoreApplication::applicationDirPath() + QString::fromUtf16(BundledFontFile));
    // Where the stand-in serves, it is the application's font as well: a control lays out its
    // first text before it takes the form's font, and the error box writes in it too. So the
    // one font the window shows is the only one looked up.
    if (const QString standIn = InstalledFamily(requested);
        !standIn.isEmpty() && standIn != requested) {
        QFont standInFont = font();
        standInFont.setFamily(standIn);
#ifdef Q_OS_WIN
        // GDI rounds every glyph's advance to whole pixels, and the stand-in's digits are 7.55
        // pixels wide at the window's size: "次(1000毎)" would grow by two pixels and run into
        // its button's bevel. Hinted only vertically, the text keeps its fractional advances,
        // as FreeType lays the stand-in out on Linux (Qt draws such text with DirectWrite).
        standInFont.setHintingPreference(QFont::PreferVerticalHinting);
#endif
        setFont(standInFont);
    }
    // The forms are laid out left to right, and so is everything drawn on them, in every
    // language: Qt's Hebrew, Arabic and Persian translations would turn the application round,
    // and with it the way its painters lay out text, mirroring half a form. (-reverse, which
    // asks for the same, is thereby passed over.)
    setLayoutDirection(Qt::LeftToRight);
    InstallToolkitTranslation();
}

void TApplication::InstallToolkitTranslation() {
    // Qt's own texts (the edit fields' context menu, the message box's buttons) in the
    // desktop's language; the window's captions are no translation's business and stay as
    // they are. In the C locale, or where Qt has no translation, Qt's English stays.
    auto* translator = new QTranslator(this);
    if (translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        installTranslator(translator);
    } else {
        delete translator;
    }
}

void TApplication::AdoptForm(TForm* form) {
    form->Loaded();
    if (mainForm_.isNull()) {
        form->winId();  // creates the window, still hidden
        mainForm_ = form;
        form->installEventFilter(this);
    }
}

bool TApplication::eventFilter(QObject* watched, QEvent* event) {
    // The type first: a form being destroyed still sends its events here, when it is no
    // longer a TForm and the pointer to it must not be read as one.
    if (event->type() == QEvent::Close && watched == mainForm_.data()) {
        // The main window stays as it is; the application ends once no handler runs.
        event->ignore();
        Terminate();
        return true;
    }
    return QApplication::eventFilter(watched, event);
}

int TApplication::Run() {
    if (mainForm_ != nullptr) {
        // As the starter asks; restored, the window has its designed place and size.
        mainForm_->setWindowState(StartupShowState());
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
    QWidget* owner = activeWindow();
    if (owner == nullptr) {
        owner = mainForm_.data();
    }
    ShowStopBox(owner, Title(), error.Message() + u'.');
}

QString TApplication::Title() const {
    const QString name = QFileInfo(applicationFilePath()).completeBaseName();
    return name.left(1) + name.mid(1).toLower();
}

}  // namespace platform
