#pragma once

#include <QtGlobal>

// The platform the tests with windows run on: offscreen, except in the Windows build, which has
// only the real Windows platform (its tests run under Wine in a virtual display).
inline void UseTestPlatform() {
#ifndef Q_OS_WIN
    qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
}
