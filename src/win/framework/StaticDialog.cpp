#include <windows.h>

#include "win/framework/StaticDialog.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "host/DialogTemplate.h"
#include "host/NppApi.h"
#include "win/framework/DarkMode.h"
#include "win/framework/DialogHelpers.h"

namespace {

// The library's own manifest (resource 2: common controls 6), activated while a dialog is
// created so that its link and themed controls exist whatever manifest the host process has.
class CommonControlsContext {
public:
    CommonControlsContext() {
        HMODULE module = nullptr;
        // An address inside this module finds its handle, so the manifest comes from the library
        // and not from the host's executable. The lookup takes no reference, so there is nothing
        // to free afterwards.
        GetModuleHandleExW(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            reinterpret_cast<LPCWSTR>(&StaticDialog::dialogProcedure), &module);
        ACTCTXW description{};
        description.cbSize = sizeof(description);
        description.dwFlags = ACTCTX_FLAG_HMODULE_VALID | ACTCTX_FLAG_RESOURCE_NAME_VALID;
        description.hModule = module;
        description.lpResourceName = MAKEINTRESOURCEW(2);
        // CreateActCtxW also reports failure as INVALID_HANDLE_VALUE, so one test covers a missing
        // module and a failed creation. A null test would miss both.
        context_ = module ? CreateActCtxW(&description) : INVALID_HANDLE_VALUE;
    }
    CommonControlsContext(const CommonControlsContext&) = delete;
    CommonControlsContext& operator=(const CommonControlsContext&) = delete;
    ~CommonControlsContext() {
        if (context_ != INVALID_HANDLE_VALUE) ReleaseActCtx(context_);
    }
    HANDLE handle() const { return context_; }

private:
    HANDLE context_ = INVALID_HANDLE_VALUE;
};

class ActivationScope {
public:
    ActivationScope() {
        // Built on the first dialog creation and shared by later ones, so the manifest is read
        // once.
        static CommonControlsContext context;
        if (context.handle() != INVALID_HANDLE_VALUE)
            active_ = ActivateActCtx(context.handle(), &cookie_) != FALSE;
    }
    ActivationScope(const ActivationScope&) = delete;
    ActivationScope& operator=(const ActivationScope&) = delete;
    ~ActivationScope() {
        // The cookie has a meaning only after a successful activation. Contexts form a stack per
        // thread, and leaving the scope pops the one pushed by the constructor.
        if (active_) DeactivateActCtx(0, cookie_);
    }

private:
    ULONG_PTR cookie_ = 0;
    bool active_ = false;
};

}  // namespace

StaticDialog::StaticDialog() {
    darkMode();
    initDialogFonts();
}

// During destruction the virtual call resolves to this class's tearDown; an override in a derived
// class does not run from here.
StaticDialog::~StaticDialog() { tearDown(); }

void StaticDialog::attach(HINSTANCE instance, HWND parent) {
    instance_ = instance;
    parent_ = parent;
}

void StaticDialog::tearDown() {
    if (!window_) return;
    HWND window = window_;
    // With the user data cleared, dialogProcedure finds no object for the messages DestroyWindow
    // sends. The handler is therefore not called on a dying object, and WM_NCDESTROY does not run
    // forgetWindow a second time.
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    // This nulls window_, which is why the handle was copied to a local for DestroyWindow.
    forgetWindow();
    DestroyWindow(window);
}

// Invariant: window_ is null or a live window of this object. Called before the window goes,
// by tearDown or when something else destroys it (the host closing with its owned windows).
void StaticDialog::forgetWindow() {
    // The three releases need the handle, so window_ is nulled last; registerModeless would do
    // nothing with a null window_.
    registerModeless(npp::MODELESSDIALOGREMOVE);
    darkMode().forget(window_);
    releaseDialogFonts(window_);
    window_ = nullptr;
}

void StaticDialog::show(bool visible) {
    if (window_) ShowWindow(window_, visible ? SW_SHOW : SW_HIDE);
}

void StaticDialog::moveTo(int x, int y, int width, int height) {
    if (!window_) return;
    // MoveWindow is told not to repaint; the call below marks the whole client area instead, and
    // it is painted with the next WM_PAINT.
    MoveWindow(window_, x, y, width, height, FALSE);
    repaint(false);
}

void StaticDialog::moveToRect(const RECT& rect) {
    moveTo(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

void StaticDialog::repaint(bool now) {
    if (!window_) return;
    InvalidateRect(window_, nullptr, TRUE);
    // UpdateWindow sends WM_PAINT at once instead of waiting for the message queue to run empty.
    if (now) UpdateWindow(window_);
}

RECT StaticDialog::clientRect() const {
    RECT rect{};
    if (window_) GetClientRect(window_, &rect);
    return rect;
}

RECT StaticDialog::windowRect() const {
    RECT rect{};
    if (window_) GetWindowRect(window_, &rect);
    return rect;
}

// Unlike clientHeight, this still gives the real width of a hidden window; without a window the
// zeroed rectangle makes it 0.
int StaticDialog::clientWidth() const {
    RECT rect = clientRect();
    return rect.right - rect.left;
}

int StaticDialog::clientHeight() const {
    if (!isShown()) return 0;
    RECT rect = clientRect();
    return rect.bottom - rect.top;
}

bool StaticDialog::isShown() const { return window_ && IsWindowVisible(window_); }

bool StaticDialog::hasWindow() const { return window_ != nullptr && IsWindow(window_); }

HWND StaticDialog::hostWindow() const { return parent_; }

void StaticDialog::registerModeless(int action) const {
    // The target may already be gone when the host closes, so it is checked before a message is
    // sent to it.
    if (modelessTarget_ && window_ && IsWindow(modelessTarget_)) {
        SendMessageW(modelessTarget_, npp::NPPM_MODELESSDIALOG, static_cast<WPARAM>(action),
                     reinterpret_cast<LPARAM>(window_));
    }
}

bool StaticDialog::create(int templateId, bool rightToLeft, bool notifyParent) {
    if (hasWindow()) return true;
    ActivationScope commonControls;
    HWND created = nullptr;
    auto param = reinterpret_cast<LPARAM>(this);
    if (rightToLeft) {
        HRSRC resource =
            FindResourceW(instance_, MAKEINTRESOURCEW(templateId), MAKEINTRESOURCEW(5));  // RT_DIALOG
        HGLOBAL loaded = resource ? LoadResource(instance_, resource) : nullptr;
        const void* data = loaded ? LockResource(loaded) : nullptr;
        DWORD size = resource ? SizeofResource(instance_, resource) : 0;
        if (data && size >= 12) {
            // DWORD-aligned copy of our own: the resource memory is read-only.
            std::vector<DWORD> copy((size + sizeof(DWORD) - 1) / sizeof(DWORD));
            // The element count is rounded up: a 45-byte resource gets (45 + 3) / 4 = 12 DWORDs,
            // or 48 bytes, so the last bytes fit too.
            std::memcpy(copy.data(), data, size);
            DialogTemplate::markRightToLeft(copy.data(), size);
            created = CreateDialogIndirectParamW(instance_, reinterpret_cast<LPCDLGTEMPLATEW>(copy.data()),
                                                 parent_, dialogProcedure, param);
        } else {
            // Sets an error code for the shared failure branch below, which reads GetLastError.
            SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        }
    } else {
        created =
            CreateDialogParamW(instance_, MAKEINTRESOURCEW(templateId), parent_, dialogProcedure, param);
    }
    if (!created) {
        reportCreateFailure(GetLastError());
        // WM_INITDIALOG may have stored a handle before the creation failed.
        window_ = nullptr;
        return false;
    }
    window_ = created;
    darkMode().applyTitleBar(window_);
    dpiManager_.readScreenDpi(window_);
    // The target is remembered so that the later removal goes to the same window as this
    // registration. It has to be set, like window_, before registerModeless is called.
    modelessTarget_ = notifyParent ? parent_ : GetParent(parent_);
    registerModeless(npp::MODELESSDIALOGADD);
    return true;
}

void StaticDialog::reportCreateFailure(DWORD error) {
    std::wstring text = L"CreateDialogParam() return NULL.\rGetLastError(): ";
    text += lastErrorText(error);
    MessageBoxW(nullptr, text.c_str(), L"In StaticDialog::create()", MB_OK);
}

void StaticDialog::centerOnParent() {
    if (!window_) return;
    RECT parentRect{};
    if (parent_) GetClientRect(parent_, &parentRect);
    POINT centre{(parentRect.left + parentRect.right) / 2, (parentRect.top + parentRect.bottom) / 2};
    if (parent_) ClientToScreen(parent_, &centre);
    int width = recordedRect_.right - recordedRect_.left;
    int height = recordedRect_.bottom - recordedRect_.top;
    bool keepSize = IsRectEmpty(&parentRect) != FALSE;
    // A minimised parent sits at (-32000, -32000) on Windows; other window managers park it
    // elsewhere, so the parent's own state is asked as well.
    bool keepPosition = (centre.x == -32000 && centre.y == -32000) || (parent_ && IsIconic(parent_));
    UINT flags = SWP_SHOWWINDOW | SWP_NOZORDER;
    if (keepSize) flags |= SWP_NOSIZE;
    if (keepPosition) flags |= SWP_NOMOVE;
    RECT placed{centre.x - width / 2, centre.y - height / 2, 0, 0};
    placed.right = placed.left + width;
    placed.bottom = placed.top + height;
    if (!keepPosition) keepInsideWorkArea(placed);
    SetWindowPos(window_, nullptr, placed.left, placed.top, width, height, flags);
}

// Moved (never resized) so that it lies inside the work area of the monitor it is mostly on:
// a dialog wider than the host window must not open partly off the screen. One larger than
// the work area keeps its top left corner, with the caption, inside.
void StaticDialog::keepInsideWorkArea(RECT& rect) const {
    HMONITOR monitor = MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST);
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!monitor || !GetMonitorInfoW(monitor, &info)) return;
    const RECT& area = info.rcWork;
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    const int left = std::max<int>(area.left, std::min<int>(rect.left, area.right - width));
    const int top = std::max<int>(area.top, std::min<int>(rect.top, area.bottom - height));
    rect = {left, top, left + width, top + height};
}

bool StaticDialog::openWindow(HINSTANCE module, HWND hostWindow, int templateId) {
    // An existing window keeps its instance and parent; the new arguments count only when a window
    // has to be made.
    if (!hasWindow()) {
        attach(module, hostWindow);
        create(templateId, false, true);
    }
    return hasWindow();
}

void StaticDialog::presentWindow() {
    centerOnParent();
    if (parent_) SendMessageW(parent_, npp::NPPM_DMMSHOW, 0, reinterpret_cast<LPARAM>(window_));
}

INT_PTR CALLBACK StaticDialog::dialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Nothing thrown may leave a window procedure: the platform and the host sit above it.
    try {
        if (message == WM_INITDIALOG) {
            auto* dialog = reinterpret_cast<StaticDialog*>(lParam);
            darkMode().applyTitleBar(window);
            if (!dialog) return TRUE;
            // Set before the handler runs, because the creation call has not returned yet and the
            // handler may need its own window.
            dialog->window_ = window;
            SetWindowLongPtrW(window, GWLP_USERDATA, static_cast<LONG_PTR>(lParam));
            // Taken before the handler can resize anything; centerOnParent uses this size later.
            GetWindowRect(window, &dialog->recordedRect_);
            dialog->handleMessage(message, wParam, lParam);
            darkMode().initDialog(window, dialog->isDocked());
            return TRUE;
        }
        auto* dialog = reinterpret_cast<StaticDialog*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        // Messages sent before WM_INITDIALOG, such as WM_SETFONT, and those sent after tearDown
        // cleared the pointer get the default dialog processing.
        if (!dialog) return FALSE;
        INT_PTR result = dialog->handleMessage(message, wParam, lParam);
        // This is the last message a window receives. The handler has seen it above, so the object
        // can now drop the handle; after tearDown this point is not reached.
        if (message == WM_NCDESTROY) {
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            if (dialog->window_ == window) dialog->forgetWindow();
            return result;
        }
        // Colour messages a dialog leaves unanswered get the dark-mode answer (a brush from the
        // host's colours while dark mode is on and the host does not draw the controls).
        if (result == 0 && message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
            // For colour messages a dialog procedure returns the brush itself as its result, not
            // through DWLP_MSGRESULT.
            result = reinterpret_cast<INT_PTR>(
                darkMode().ctlColor(message, reinterpret_cast<HDC>(wParam), dialog->isDocked()));
        }
        return result;
    } catch (...) {
        return FALSE;
    }
}
