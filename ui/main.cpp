// The program Merivo: one window for browsing the 5040 orderings of seven cards.

#include "platform/tapplication.h"
#include "ui/command_line.h"
#include "ui/merivo_card_finder.h"

int main(int argc, char** argv) {
    if (const std::optional<int> exitCode = CommandLine(argc, argv).Answer()) {
        return *exitCode;
    }
    platform::TApplication application(argc, argv);
    application.Initialize();
    application.CreateForm(MerivoCardFinder::MerivoCardFinderMainForm);
    return application.Run();
}
