#include <qt_windows.h>

#include <QString>
#include <QWidget>

#include "platform/stop_box.h"

namespace platform {

void ShowStopBox(QWidget* owner, const QString& caption, const QString& text) {
    // The system disables the owner while its box is up, as it does for its own dialogs; a box
    // without an owner disables every window of the thread instead.
    const HWND ownerWindow = owner != nullptr ? reinterpret_cast<HWND>(owner->winId()) : nullptr;
    const UINT modality = ownerWindow != nullptr ? MB_APPLMODAL : MB_TASKMODAL;
    MessageBoxW(ownerWindow, reinterpret_cast<LPCWSTR>(text.utf16()),
                reinterpret_cast<LPCWSTR>(caption.utf16()), MB_OK | MB_ICONSTOP | modality);
}

}  // namespace platform
