#pragma once

#include <QTest>

#include "platform/tapplication.h"

// A Qt Test main that runs on the offscreen platform under the program's own application
// object, set up as the program sets it up.
#define MERIVO_WIDGET_TEST_MAIN(TestClass)              \
    int main(int argc, char** argv) {                   \
        qputenv("QT_QPA_PLATFORM", "offscreen");        \
        platform::TApplication application(argc, argv); \
        application.Initialize();                       \
        TestClass test;                                 \
        return QTest::qExec(&test, argc, argv);         \
    }
