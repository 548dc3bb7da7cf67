#pragma once

// What the soak programs share: the main window set up as the program sets it up, on whatever
// platform QT_QPA_PLATFORM names (offscreen when unset), and resident memory read back.

#include <unistd.h>

#include <QByteArray>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/tapplication.h"
#include "ui/merivo_card_finder.h"
#include "ui_merivo_card_finder.h"

namespace soak {

// Resident memory in bytes, from the second field of /proc/self/statm.
inline long ResidentBytes() {
    long size = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &size, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

inline double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// An unsigned count from argv[index], or the fallback.
inline long long Argument(int argc, char** argv, int index, long long fallback) {
    return argc > index ? std::atoll(argv[index]) : fallback;
}

inline void UseOffscreenUnlessTold() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

// Sets the application up as the program does and shows its main window with an interval of 0.
inline MerivoCardFinder::TMerivoCardFinderMainForm* ShowMainFormAtIntervalZero(
    platform::TApplication& application) {
    application.Initialize();
    application.CreateForm(MerivoCardFinder::MerivoCardFinderMainForm);
    auto* form = MerivoCardFinder::MerivoCardFinderMainForm;
    form->show();
    application.ProcessMessages();
    form->ui->Edit2->setText(QStringLiteral("0"));
    return form;
}

}  // namespace soak
