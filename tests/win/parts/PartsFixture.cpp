/*
 * Drives modal dialogs from inside their own message loops and records what an editor window is
 * sent. A test registers a caption and an action, then opens a dialog; a thread timer polls from
 * whatever loop is running and hands the matching window to the action. The pending caption,
 * action and answered flag are shared by the whole program, so one wait can be outstanding at a
 * time and a second registration replaces the first.
 */
#include <windows.h>

#include "parts/PartsFixture.h"

#include <fstream>
#include <iterator>

namespace {

const wchar_t* kEditorClass = L"TavrelPartsRecordingEditor";

std::wstring pendingCaption;
std::function<void(HWND)> pendingAction;
bool pendingAnswered = false;

struct Search {
    const std::wstring* caption;
    HWND found;
};

BOOL CALLBACK findVisible(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<Search*>(parameter);
    wchar_t buffer[256] = {};
    GetWindowTextW(window, buffer, 256);
    // The buffer holds 255 characters plus the terminator, so a longer caption is cut and cannot
    // match.
    if (IsWindowVisible(window) && *search->caption == buffer) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK lookForWindow(HWND, UINT, UINT_PTR timer, DWORD) {
    // An emptied action is the signal to stop: a timer left over from a replaced or abandoned wait
    // ends itself at its next tick.
    if (!pendingAction) {
        KillTimer(nullptr, timer);
        return;
    }
    Search search{&pendingCaption, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), findVisible, reinterpret_cast<LPARAM>(&search));
    if (!search.found) return;
    // Timer and pending state are cleared before the action runs, because the action may pump
    // messages or register the next wait, which clearing afterwards would wipe out.
    KillTimer(nullptr, timer);
    auto action = std::move(pendingAction);
    pendingAction = nullptr;
    pendingAnswered = true;
    action(search.found);
}

}  // namespace

RecordingEditor::RecordingEditor(HINSTANCE module, HWND host) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = module;
    windowClass.lpszClassName = kEditorClass;
    RegisterClassW(&windowClass);
    instance_ = module;
    parent_ = host;
    window_ = CreateWindowExW(0, kEditorClass, L"Recording Editor", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                              nullptr, module, nullptr);
    // Messages sent during creation arrive before this pointer is set, so procedure() passes them
    // to DefWindowProcW.
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

RecordingEditor::~RecordingEditor() {
    if (window_) DestroyWindow(window_);
}

LRESULT CALLBACK RecordingEditor::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<RecordingEditor*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self && message == 0x1001) {
        Request request;
        request.wParam = wParam;
        request.path = reinterpret_cast<const wchar_t*>(lParam);
        std::ifstream in(std::filesystem::path(request.path), std::ios::binary);
        // Tells a missing file from an empty one, since both leave text empty.
        request.existed = static_cast<bool>(in);
        request.text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        self->requests.push_back(std::move(request));
        return self->answer;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

PartsFixture::PartsFixture() {
    // nppHost was constructed while handles was still zeroed, so handles is filled before nppHost
    // is first used.
    handles = host.nppData();
    ConfigStore::initialize(nppHost);
    darkMode().setHostWindow(host.window());
    darkMode().start();
    MessageBoxHook::install(GetModuleHandleW(nullptr));
    MessageBoxHook::clear();
    MessageBoxHook::setDefaultAnswer(IDOK);
}

PartsFixture::~PartsFixture() {
    // Drops the action so that a late tick cannot call into a finished test's captured variables.
    pendingAction = nullptr;
    host.pump(20);
}

void PartsFixture::whenShown(const std::wstring& caption, std::function<void(HWND)> action) {
    pendingCaption = caption;
    pendingAction = std::move(action);
    pendingAnswered = false;
    SetTimer(nullptr, 0, 50, lookForWindow);
}

bool PartsFixture::answered() { return pendingAnswered; }

void PartsFixture::chooseInFileDialog(HWND dialog, const std::wstring& path) {
    // The file name box: a combo box (cmb13) in the explorer-style dialog, an edit (edt1) in
    // the old one.
    HWND name = GetDlgItem(dialog, 0x47C);
    if (!name) name = GetDlgItem(dialog, 0x480);
    SetWindowTextW(name, path.c_str());
    // Posted, not sent, so the caller returns before the dialog acts on OK.
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
}

void PartsFixture::setDarkMode(bool on) {
    host.options().darkMode = on;
    // A host without the dark-mode service: the dialogs are drawn dark by the plug-in's own
    // colour answers, which a screenshot then shows.
    host.options().minorVersion = on ? 530 : 970;
    darkMode().changed();
    host.pump(20);
}
