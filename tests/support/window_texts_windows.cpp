// window_texts TITLE
//
// Prints the texts of the controls of every visible top-level window titled TITLE, one line
// each as "Class: text" in UTF-8, with an empty line after each window; exits with 1 if there is
// no such window. The installer tests read a message box with it as a person would: the system
// draws the box's text itself, so it is not on the X side.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    return bytes;
}

std::wstring WindowText(HWND window) {
    std::wstring text(GetWindowTextLengthW(window) + 1, L'\0');
    text.resize(GetWindowTextW(window, text.data(), static_cast<int>(text.size())));
    return text;
}

std::wstring ClassName(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

BOOL CALLBACK PrintControl(HWND control, LPARAM) {
    if (IsWindowVisible(control)) {
        std::printf("%s: %s\n", Utf8(ClassName(control)).c_str(),
                    Utf8(WindowText(control)).c_str());
    }
    return TRUE;
}

struct Search {
    std::wstring title;
    int found = 0;
};

BOOL CALLBACK PrintWindowIfTitled(HWND window, LPARAM search_address) {
    auto* search = reinterpret_cast<Search*>(search_address);
    if (IsWindowVisible(window) && WindowText(window) == search->title) {
        EnumChildWindows(window, PrintControl, 0);
        std::printf("\n");
        ++search->found;
    }
    return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_texts TITLE\n");
        return 2;
    }
    Search search{argv[1]};
    EnumWindows(PrintWindowIfTitled, reinterpret_cast<LPARAM>(&search));
    std::fflush(stdout);
    return search.found > 0 ? 0 : 1;
}
