// uia_tree TITLE [SECONDS]
//
// Prints the UI Automation tree of the top-level window titled TITLE as a screen reader on
// Windows reads it, through the system's UI Automation client: one line per element of the
// control view, indented two spaces per level,
//
//     control type "name"
//
// in UTF-8. Waits up to SECONDS (10) for the window. Exits 77 when the system serves no UI
// Automation client or no control view, 1 when the window does not appear. Wine 10 has no
// tree walkers, so the children are found by the control view's condition.

#include <windows.h>

#include <uiautomation.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cwchar>
#include <map>
#include <string>

namespace {

const std::map<CONTROLTYPEID, const char*> ControlTypeNames = {
    {UIA_ButtonControlTypeId, "button"},
    {UIA_CheckBoxControlTypeId, "check box"},
    {UIA_EditControlTypeId, "edit"},
    {UIA_GroupControlTypeId, "group"},
    {UIA_ImageControlTypeId, "image"},
    {UIA_ListControlTypeId, "list"},
    {UIA_MenuBarControlTypeId, "menu bar"},
    {UIA_PaneControlTypeId, "pane"},
    {UIA_RadioButtonControlTypeId, "radio button"},
    {UIA_ScrollBarControlTypeId, "scroll bar"},
    {UIA_TextControlTypeId, "text"},
    {UIA_TitleBarControlTypeId, "title bar"},
    {UIA_WindowControlTypeId, "window"},
    {UIA_CustomControlTypeId, "custom"},
};

std::string Utf8(const wchar_t* text) {
    if (text == nullptr || *text == L'\0') {
        return {};
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string converted(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, converted.data(), size, nullptr, nullptr);
    converted.resize(static_cast<size_t>(size - 1));
    return converted;
}

std::string ControlType(IUIAutomationElement* element) {
    CONTROLTYPEID type = 0;
    element->get_CurrentControlType(&type);
    const auto known = ControlTypeNames.find(type);
    return known != ControlTypeNames.end() ? known->second : "type " + std::to_string(type);
}

std::string Name(IUIAutomationElement* element) {
    BSTR value = nullptr;
    if (FAILED(element->get_CurrentName(&value))) {
        return "(unreadable)";
    }
    std::string text = Utf8(value);
    SysFreeString(value);
    return text;
}

// Prints the element and, below it, its children that the condition lets through.
void PrintTree(IUIAutomationCondition* condition, IUIAutomationElement* element, int depth) {
    const std::string name = Name(element);
    std::string line = std::string(2 * static_cast<size_t>(depth), ' ') + ControlType(element) +
                       " \"" + name + "\"\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    IUIAutomationElementArray* children = nullptr;
    if (depth >= 20 || FAILED(element->FindAll(TreeScope_Children, condition, &children)) ||
        children == nullptr) {
        return;
    }
    int count = 0;
    children->get_Length(&count);
    for (int i = 0; i < count; ++i) {
        IUIAutomationElement* child = nullptr;
        if (SUCCEEDED(children->GetElement(i, &child)) && child != nullptr) {
            PrintTree(condition, child, depth + 1);
            child->Release();
        }
    }
    children->Release();
}

HWND WaitForWindow(const wchar_t* title, int seconds) {
    for (int waited = 0; waited < seconds * 10; ++waited) {
        if (HWND window = FindWindowW(nullptr, title)) {
            // The window's controls are made before it is shown; give its first layout a moment.
            Sleep(500);
            return window;
        }
        Sleep(100);
    }
    return nullptr;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fputs("usage: uia_tree TITLE [SECONDS]\n", stderr);
        return 2;
    }
    // Lines end in LF, as on the Linux side that reads them.
    _setmode(_fileno(stdout), _O_BINARY);
    const int seconds = argc > 2 ? static_cast<int>(std::wcstol(argv[2], nullptr, 10)) : 10;
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    IUIAutomation* automation = nullptr;
    if (FAILED(CoCreateInstance(CLSID_CUIAutomation, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IUIAutomation, reinterpret_cast<void**>(&automation)))) {
        std::fputs("uia_tree: the system serves no UI Automation client\n", stderr);
        return 77;
    }
    const HWND window = WaitForWindow(argv[1], seconds);
    IUIAutomationElement* root = nullptr;
    if (window == nullptr || FAILED(automation->ElementFromHandle(window, &root)) ||
        root == nullptr) {
        std::fputs("uia_tree: no such window\n", stderr);
        return 1;
    }
    IUIAutomationCondition* controlView = nullptr;
    if (FAILED(automation->get_ControlViewCondition(&controlView)) || controlView == nullptr) {
        std::fputs("uia_tree: the system's UI Automation has no control view\n", stderr);
        return 77;
    }
    PrintTree(controlView, root, 0);
    std::fflush(stdout);
    controlView->Release();
    root->Release();
    automation->Release();
    CoUninitialize();
    return 0;
}
