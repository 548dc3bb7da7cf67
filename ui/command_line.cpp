#include "ui/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <algorithm>
#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// The options that QApplication and its X11 platform take for themselves, with whether each
// takes a value. Accepted here so that they reach Qt; never listed in the help.
struct ToolkitOption {
    const char* name;
    bool takesValue;
};
constexpr ToolkitOption ToolkitOptions[] = {
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"session", true},
    {"style", true},
    {"stylesheet", true},
    {"qmljsdebugger", true},
    {"reverse", false},
    {"widgetcount", false},
    {"testability", false},
    {"display", true},
    {"geometry", true},
    {"title", true},
    {"name", true},
    {"icon", true},
    {"visual", true},
    {"nograb", false},
    {"dograb", false},
};

// Prints the text to the stream. A Windows program of the GUI subsystem has no standard output
// or error unless its caller redirected them (a console does not give it its own), so there the
// text is shown in a message box instead, as Qt's own command-line parser does.
void Print(std::FILE* stream, const QString& text) {
#ifdef Q_OS_WIN
    const HANDLE handle = GetStdHandle(stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        const UINT icon = stream == stderr ? MB_ICONERROR : MB_ICONINFORMATION;
        MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(text.utf16()),
                    L"" MERIVO_PROGRAM_NAME, MB_OK | icon);
        return;
    }
#endif
    std::fputs(qUtf8Printable(text), stream);
}

// Windows hands a program the files dropped on it, and its users ask for help with /?. There
// the window opens whatever else it is given, as a program that reads no argument does.
#ifdef Q_OS_WIN
constexpr bool LeavesOtherArgumentsAlone = true;
#else
constexpr bool LeavesOtherArgumentsAlone = false;
#endif

QStringList WithWindowsHelp(QStringList arguments) {
    if (LeavesOtherArgumentsAlone && !arguments.isEmpty()) {
        std::replace(arguments.begin() + 1, arguments.end(), QStringLiteral("/?"),
                     QStringLiteral("--help"));
    }
    return arguments;
}

}  // namespace

CommandLine::CommandLine(int argc, char** argv) : argc_(argc), argv_(argv) {
    for (int i = 0; i < argc; ++i) {
        arguments_ << QString::fromLocal8Bit(argv[i]);
    }
}

std::optional<int> CommandLine::Answer() {
    QCommandLineParser parser;
    // Qt's options have one dash and a word (-platform xcb); -h and -v stay single letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "Browse the 5040 orderings of seven picture cards in one window.\n"
        "Qt's own options, such as -platform NAME and -style NAME, are passed on to Qt;\n"
        "the window keeps its look and its left-to-right layout whatever they say\n"
        "(-style, -reverse) and in every language.\n"
        "On Windows, /? shows this help too, and any other argument (a file dropped on\n"
        "Merivo.exe, say) is left alone: the window opens. On Linux, any other argument\n"
        "is a mistake, told with this help, and the program exits with status 2."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    parser.addOptions({help, version});
    for (const ToolkitOption& toolkit : ToolkitOptions) {
        QCommandLineOption option(QString::fromLatin1(toolkit.name), QString(),
                                  toolkit.takesValue ? QStringLiteral("value") : QString());
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    const bool understood = parser.parse(WithWindowsHelp(arguments_));
    const bool unexpected = understood && !parser.positionalArguments().isEmpty();
    // Never true on Windows, where LeavesOtherArgumentsAlone is; cppcheck checks that build too.
    const bool mistaken = !LeavesOtherArgumentsAlone && (!understood || unexpected);
    // cppcheck-suppress knownConditionTrueFalse
    if (!mistaken && !parser.isSet(help) && !parser.isSet(version)) {
        return std::nullopt;
    }

    // Needs no display; it names the program in the usage line as it was started.
    const QCoreApplication core(argc_, argv_);
    QCoreApplication::setApplicationName(QStringLiteral(MERIVO_PROGRAM_NAME));
    QCoreApplication::setApplicationVersion(QStringLiteral(MERIVO_VERSION));
    // cppcheck-suppress knownConditionTrueFalse
    if (mistaken) {
        const QString error = understood ? QStringLiteral("Unexpected argument '%1'.")
                                               .arg(parser.positionalArguments().constFirst())
                                         : parser.errorText();
        Print(stderr, QStringLiteral(MERIVO_PROGRAM_NAME ": %1\n").arg(error) + parser.helpText());
        return 2;
    }
    if (parser.isSet(help)) {
        Print(stdout, parser.helpText());
    } else {
        Print(stdout, QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                                    QCoreApplication::applicationVersion()));
    }
    return 0;
}
