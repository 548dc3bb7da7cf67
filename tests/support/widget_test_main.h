#pragma once

#include <QTest>

#include "platform/tapplication.h"
#include "support/test_platform.h"

// A Qt Test main that runs on the test platform under the program's own application object, set
// up as the program sets it up.
#define MERIVO_WIDGET_TEST_MAIN(TestClass)              \
    int main(int argc, char** argv) {                   \
        UseTestPlatform();                              \
        platform::TApplication application(argc, argv); \
        application.Initialize();                       \
        TestClass test;                                 \
        return QTest::qExec(&test, argc, argv);         \
    }
