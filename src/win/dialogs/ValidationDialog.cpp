// ValidationDialog: the Validate Document window.
#include <windows.h>

#include "win/dialogs/ValidationDialog.h"

#include <commctrl.h>

#include <array>

#include "ValidationIds.h"
#include "win/framework/DialogHelpers.h"
#include "win/framework/PluginContext.h"

namespace {

constexpr const wchar_t* kCaption = L"Validate Document";
constexpr const wchar_t* kNoFileType =
    L"The current document has no File Type.\r\n\r\nChoose one in the Tavrel Viewer panel, then validate the "
    L"document.";
constexpr const wchar_t* kDocumentClosed =
    L"The validated document was closed.\r\n\r\nValidate the current document?";

struct ListColumn {
    const wchar_t* title;
    int width;  // dialog units
};
constexpr std::array<ListColumn, ValidationRun::kColumnCount> kColumns{{
    {L"Line", 28},
    {L"Record Type", 58},
    {L"Field", 64},
    {L"Value", 56},
    {L"Problem", 214},
}};

}  // namespace

void ValidationDialog::open() {
    startPass();
}

bool ValidationDialog::startPass() {
    if (!hub_.startValidation()) {
        MessageBoxW(hasWindow() && isShown() ? window_ : plugin::hostWindow(), kNoFileType, kCaption,
                    MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (!openWindow(plugin::module(), plugin::hostWindow(), IDD_VALIDATION)) {
        hub_.validation().cancel();
        return false;
    }
    setUpList();
    if (!isShown()) presentWindow();
    render();
    if (hub_.validation().state().status == ValidationRun::Status::Running) {
        SetTimer(window_, kStepTimer, USER_TIMER_MINIMUM, nullptr);
    } else {
        passEnded();
    }
    return true;
}

void ValidationDialog::moveToError(bool forward) {
    switch (hub_.moveToError(forward)) {
        case ViewerHub::ErrorMove::Moved:
            break;
        case ViewerHub::ErrorMove::NoErrors:
            // The list says there are none.
            if (openWindow(plugin::module(), plugin::hostWindow(), IDD_VALIDATION)) {
                setUpList();
                if (!isShown()) presentWindow();
            }
            break;
        case ViewerHub::ErrorMove::NeedsValidation:
            if (startPass()) {
                hub_.validation().setPendingMove(forward);
                if (hub_.validation().state().status != ValidationRun::Status::Running) passEnded();
            }
            break;
    }
    render();
}

void ValidationDialog::hide() {
    if (window_) KillTimer(window_, kStepTimer);
    if (hasWindow()) recordedRect_ = windowRect();  // shown again at the size the user gave it
    hub_.validation().cancel();
    render();
    if (hasWindow() && isShown()) show(false);
}

void ValidationDialog::refresh() {
    if (hasWindow()) render();
}

// Slices until the time is up: a timer message is the last a window gets, after input and
// painting, so the pass runs only while the editor has nothing else to do.
void ValidationDialog::runSlices() {
    const ULONGLONG until = GetTickCount64() + kStepMilliseconds;
    bool more = true;
    do {
        more = hub_.validationStep();
    } while (more && GetTickCount64() < until);
    if (!more) {
        KillTimer(window_, kStepTimer);
        passEnded();
    }
    render();
}

// A move asked for before the results is made now; the cursor data shows the new results.
void ValidationDialog::passEnded() {
    const std::optional<bool> move = hub_.validation().takePendingMove();
    if (move) hub_.moveToError(*move);
    hub_.refreshView();
}

void ValidationDialog::setUpList() {
    if (listSetUp_ || !window_) return;
    listSetUp_ = true;
    HWND list = GetDlgItem(window_, IDC_VAL_LIST);
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER | LVS_EX_INFOTIP);
    for (std::size_t i = 0; i < kColumns.size(); ++i) {
        RECT units{0, 0, kColumns[i].width, 0};
        MapDialogRect(window_, &units);
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM | LVCF_FMT;
        column.fmt = i == 0 ? LVCFMT_RIGHT : LVCFMT_LEFT;
        column.cx = units.right;
        column.pszText = const_cast<wchar_t*>(kColumns[i].title);
        column.iSubItem = static_cast<int>(i);
        SendMessageW(list, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
    }
    problemWidth_ = static_cast<int>(
        SendMessageW(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(ValidationRun::Column::Problem), 0));
    layOut();
    SendDlgItemMessageW(window_, IDC_VAL_PROGRESS, PBM_SETRANGE32, 0, 1000);
    setUpInfoButton(window_, IDC_VAL_README_BTN);
}

void ValidationDialog::recordLayout() {
    RECT client{};
    GetClientRect(window_, &client);
    layout_.emplace(client.right, client.bottom);
    using A = AnchoredLayout;
    const struct {
        int id;
        unsigned anchors;
    } controls[] = {
        {IDC_VAL_LIST, A::Left | A::Top | A::Right | A::Bottom},
        {IDC_VAL_PROGRESS, A::Left | A::Right | A::Bottom},
        {IDC_VAL_STATUS, A::Left | A::Right | A::Bottom},
        {IDC_VAL_README_BTN, A::Left | A::Bottom},
        {IDC_VAL_VALIDATE_BTN, A::Right | A::Bottom},
        {IDC_VAL_CANCEL_BTN, A::Right | A::Bottom},
        {IDC_VAL_CLOSE_BTN, A::Right | A::Bottom},
    };
    for (const auto& control : controls) {
        RECT place{};
        GetWindowRect(GetDlgItem(window_, control.id), &place);
        MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&place), 2);
        layout_->add(control.id, {place.left, place.top, place.right, place.bottom}, control.anchors);
    }
    minimumSize_ = {recordedRect_.right - recordedRect_.left, recordedRect_.bottom - recordedRect_.top};
}

void ValidationDialog::layOut() {
    if (!layout_) return;
    RECT client{};
    GetClientRect(window_, &client);
    const auto placed = layout_->arrange(client.right, client.bottom);
    HDWP moves = BeginDeferWindowPos(static_cast<int>(placed.size()));
    for (const auto& [id, rect] : placed) {
        if (!moves) break;
        moves = DeferWindowPos(moves, GetDlgItem(window_, id), nullptr, rect.left, rect.top, rect.width(),
                               rect.height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (moves) EndDeferWindowPos(moves);
    if (listSetUp_)
        SendDlgItemMessageW(window_, IDC_VAL_LIST, LVM_SETCOLUMNWIDTH,
                            static_cast<WPARAM>(ValidationRun::Column::Problem),
                            problemWidth_ + layout_->widthGained(client.right));
    InvalidateRect(window_, nullptr, TRUE);
}

// At least the template's size, at most the work area of the monitor the window is on.
void ValidationDialog::limitSize(MINMAXINFO& limits) const {
    if (minimumSize_.cx > 0) limits.ptMinTrackSize = {minimumSize_.cx, minimumSize_.cy};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (!GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor)) return;
    limits.ptMaxTrackSize = {monitor.rcWork.right - monitor.rcWork.left, monitor.rcWork.bottom - monitor.rcWork.top};
}

void ValidationDialog::render() {
    if (!window_) return;
    const ValidationRun& run = hub_.validation();
    const ValidationRun::State& state = run.state();
    const std::wstring title = run.title();
    if (title != renderedTitle_) {
        SetWindowTextW(window_, title.c_str());
        renderedTitle_ = title;
    }
    const std::size_t rows = run.errors().size();
    const bool changed = !rendered_ || *rendered_ != state;
    if (changed || rows != renderedRows_) {
        HWND list = GetDlgItem(window_, IDC_VAL_LIST);
        // A late error may have gone in before the rows shown: every visible row is drawn again.
        SendMessageW(list, LVM_SETITEMCOUNT, rows, LVSICF_NOSCROLL);
        InvalidateRect(list, nullptr, FALSE);
        renderedRows_ = rows;
    }
    if (!changed) return;
    SetDlgItemTextW(window_, IDC_VAL_STATUS, run.statusText().c_str());
    SendDlgItemMessageW(window_, IDC_VAL_PROGRESS, PBM_SETPOS, static_cast<WPARAM>(run.progressPerMille()), 0);
    const bool running = state.status == ValidationRun::Status::Running;
    EnableWindow(GetDlgItem(window_, IDC_VAL_CANCEL_BTN), running);
    EnableWindow(GetDlgItem(window_, IDC_VAL_VALIDATE_BTN), !running);
    rendered_ = state;
}

void ValidationDialog::jumpToSelected() {
    HWND list = GetDlgItem(window_, IDC_VAL_LIST);
    const LRESULT row = SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
    if (row < 0) return;
    switch (hub_.selectError(static_cast<std::size_t>(row))) {
        case ViewerHub::ErrorJump::Selected:
            break;
        case ViewerHub::ErrorJump::NoSuchError:
            MessageBeep(MB_ICONWARNING);
            break;
        case ViewerHub::ErrorJump::DocumentClosed:
            render();  // the caption says so
            if (MessageBoxW(window_, kDocumentClosed, kCaption, MB_YESNO | MB_ICONQUESTION) == IDYES) startPass();
            break;
    }
}

LRESULT ValidationDialog::onNotify(const NMHDR& header) {
    if (header.idFrom != IDC_VAL_LIST) return 0;
    switch (header.code) {
        case LVN_GETDISPINFOW: {
            auto& info = const_cast<NMLVDISPINFOW&>(reinterpret_cast<const NMLVDISPINFOW&>(header));
            if (!(info.item.mask & LVIF_TEXT) || info.item.iSubItem < 0 ||
                info.item.iSubItem >= ValidationRun::kColumnCount)
                return 0;
            cell_ = hub_.validation().cellText(static_cast<std::size_t>(info.item.iItem),
                                               static_cast<ValidationRun::Column>(info.item.iSubItem));
            info.item.pszText = cell_.data();
            return 0;
        }
        case LVN_GETINFOTIPW: {
            // A row's whole problem (and value), which its cells may cut short.
            auto& tip = const_cast<NMLVGETINFOTIPW&>(reinterpret_cast<const NMLVGETINFOTIPW&>(header));
            if (!tip.pszText || tip.cchTextMax <= 0) return 0;
            const auto row = static_cast<std::size_t>(tip.iItem);
            const ValidationRun& run = hub_.validation();
            const std::wstring text = run.cellText(row, ValidationRun::Column::Problem) + L"\r\n" +
                                      run.cellText(row, ValidationRun::Column::Value);
            lstrcpynW(tip.pszText, text.c_str(), tip.cchTextMax);
            return 0;
        }
        case NM_DBLCLK:
        case NM_RETURN:
            jumpToSelected();
            return 0;
        default:
            return 0;
    }
}

INT_PTR ValidationDialog::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            recordLayout();
            return TRUE;
        case WM_SIZE:
            layOut();
            return TRUE;
        case WM_GETMINMAXINFO:
            limitSize(*reinterpret_cast<MINMAXINFO*>(lParam));
            return TRUE;
        case WM_TIMER:
            if (wParam != kStepTimer) return FALSE;
            runSlices();
            return TRUE;
        case WM_NOTIFY:
            if (reinterpret_cast<const NMHDR*>(lParam)->idFrom != IDC_VAL_LIST) return FALSE;
            SetWindowLongPtrW(window_, DWLP_MSGRESULT, onNotify(*reinterpret_cast<const NMHDR*>(lParam)));
            return TRUE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDOK:  // Enter: the dialog manager does not give it to the list
                    if (GetFocus() == GetDlgItem(window_, IDC_VAL_LIST)) jumpToSelected();
                    return TRUE;
                case IDC_VAL_VALIDATE_BTN:
                    startPass();
                    return TRUE;
                case IDC_VAL_CANCEL_BTN:
                    KillTimer(window_, kStepTimer);
                    hub_.validation().cancel();
                    render();
                    return TRUE;
                case IDC_VAL_CLOSE_BTN:
                case IDCANCEL:
                    hide();
                    return TRUE;
                case IDC_VAL_README_BTN:
                    openDocumentationPage(window_, L"validation.html");
                    return TRUE;
                default:
                    return FALSE;
            }
        default:
            return FALSE;
    }
}
