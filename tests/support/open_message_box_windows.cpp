#include <qt_windows.h>

#include <QGuiApplication>
#include <QWindow>

#include "support/open_message_box.h"

namespace {

// The dialog class of the system's message box, and the identifier of its text's control.
constexpr wchar_t DialogClass[] = L"#32770";
constexpr int TextControl = 0xffff;

HWND AsWindow(quintptr window) {
    return reinterpret_cast<HWND>(window);
}

bool HasClass(HWND window, const wchar_t* name) {
    wchar_t className[16] = {};
    GetClassNameW(window, className, static_cast<int>(std::size(className)));
    return _wcsicmp(className, name) == 0;
}

BOOL CALLBACK FindVisibleDialog(HWND window, LPARAM found) {
    if (IsWindowVisible(window) && HasClass(window, DialogClass)) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

QString WindowText(HWND window) {
    if (window == nullptr) {
        return {};
    }
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    return QString::fromWCharArray(text.data(), length);
}

// The static control that shows an icon (its identifier differs between Windows and Wine).
BOOL CALLBACK FindIconControl(HWND window, LPARAM found) {
    if (HasClass(window, L"Static") &&
        (GetWindowLongW(window, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK CountButtons(HWND window, LPARAM count) {
    if (IsWindowVisible(window) && HasClass(window, L"Button")) {
        ++*reinterpret_cast<int*>(count);
    }
    return TRUE;
}

// The key's message parameter as the keyboard driver fills it: repeat count and scan code, and
// for a release the previous-state and transition bits.
LPARAM KeyParameter(UINT virtualKey, bool release) {
    const auto scanCode = static_cast<LPARAM>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    return 1 | (scanCode << 16) | (release ? (LPARAM(1) << 30) | (LPARAM(1) << 31) : 0);
}

UINT VirtualKey(Qt::Key key) {
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return VK_RETURN;
        case Qt::Key_Space:
            return VK_SPACE;
        case Qt::Key_Escape:
            return VK_ESCAPE;
        default:
            qFatal("OpenMessageBox::PressKey: no virtual key for Qt key %d", key);
    }
}

}  // namespace

std::optional<OpenMessageBox> OpenMessageBox::Find() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindVisibleDialog, reinterpret_cast<LPARAM>(&found));
    if (found == nullptr) {
        return std::nullopt;
    }
    return OpenMessageBox(reinterpret_cast<quintptr>(found));
}

bool OpenMessageBox::IsOpen() const {
    return IsWindow(AsWindow(window_)) && IsWindowVisible(AsWindow(window_));
}

QString OpenMessageBox::Title() const {
    return WindowText(AsWindow(window_));
}

QString OpenMessageBox::Text() const {
    return WindowText(GetDlgItem(AsWindow(window_), TextControl));
}

bool OpenMessageBox::HasStopIcon() const {
    HWND icon = nullptr;
    EnumChildWindows(AsWindow(window_), FindIconControl, reinterpret_cast<LPARAM>(&icon));
    // The system's icons are shared: the box shows the very handle that loading the stop
    // icon gives.
    return icon != nullptr && reinterpret_cast<HICON>(SendMessageW(icon, STM_GETICON, 0, 0)) ==
                                  LoadIconW(nullptr, IDI_HAND);
}

int OpenMessageBox::ButtonCount() const {
    int count = 0;
    EnumChildWindows(AsWindow(window_), CountButtons, reinterpret_cast<LPARAM>(&count));
    return count;
}

QWindow* OpenMessageBox::Owner() const {
    const HWND owner = GetWindow(AsWindow(window_), GW_OWNER);
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->handle() != nullptr && reinterpret_cast<HWND>(window->winId()) == owner) {
            return window;
        }
    }
    return nullptr;
}

bool OpenMessageBox::BlocksOtherWindows() const {
    // The system disables the windows a modal box stands over.
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible() && window->handle() != nullptr &&
            IsWindowEnabled(reinterpret_cast<HWND>(window->winId()))) {
            return false;
        }
    }
    return true;
}

void OpenMessageBox::PressKey(Qt::Key key) const {
    // To the control with the focus (the OK button), through the box's own message loop, which
    // reads the dialog keys as a keyboard's.
    HWND focus = GetFocus();
    if (focus == nullptr || !IsChild(AsWindow(window_), focus)) {
        focus = GetDlgItem(AsWindow(window_), IDOK);
    }
    const UINT virtualKey = VirtualKey(key);
    PostMessageW(focus, WM_KEYDOWN, virtualKey, KeyParameter(virtualKey, false));
    PostMessageW(focus, WM_KEYUP, virtualKey, KeyParameter(virtualKey, true));
}

void OpenMessageBox::ClickOk() const {
    const HWND ok = GetDlgItem(AsWindow(window_), IDOK);
    RECT area{};
    GetClientRect(ok, &area);
    const LPARAM centre = MAKELPARAM((area.right - area.left) / 2, (area.bottom - area.top) / 2);
    PostMessageW(ok, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    PostMessageW(ok, WM_LBUTTONUP, 0, centre);
}

void OpenMessageBox::Dismiss() const {
    // Sent, not posted: the box is closed when this returns, as a Qt box's done() closes it.
    SendMessageW(AsWindow(window_), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(AsWindow(window_), IDOK)));
}
