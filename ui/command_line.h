#pragma once

#include <QStringList>
#include <optional>

// The program's command line, read before the window system is opened, so that the help, the
// version and mistakes are answered without a display. Qt's own options (-platform, -style and
// the rest) are left for the application object, which takes them out of the arguments itself.
class CommandLine {
public:
    CommandLine(int argc, char** argv);

    // The exit code to end with at once, after printing the help or the version (0) or, on
    // Linux, after telling what was not understood, with the usage, on standard error (2); on
    // Windows in a message box where there is nowhere to print. Nothing when the window is to
    // open, which on Windows it does whatever other arguments it is given.
    std::optional<int> Answer();

private:
    int argc_;
    char** argv_;
    QStringList arguments_;
};
