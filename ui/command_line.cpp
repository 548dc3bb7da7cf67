#include "ui/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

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

void Print(std::FILE* stream, const QString& text) {
    std::fputs(qUtf8Printable(text), stream);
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
        "Qt's own options, such as -platform NAME and -style NAME, are passed on to Qt."));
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

    const bool understood = parser.parse(arguments_);
    const bool unexpected = understood && !parser.positionalArguments().isEmpty();
    if (understood && !unexpected && !parser.isSet(help) && !parser.isSet(version)) {
        return std::nullopt;
    }

    // Needs no display; it names the program in the usage line as it was started.
    const QCoreApplication core(argc_, argv_);
    QCoreApplication::setApplicationName(QStringLiteral("merivo"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MERIVO_VERSION));
    if (!understood || unexpected) {
        const QString error = understood ? QStringLiteral("Unexpected argument '%1'.")
                                               .arg(parser.positionalArguments().constFirst())
                                         : parser.errorText();
        Print(stderr, QStringLiteral("merivo: %1\n").arg(error) + parser.helpText());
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
