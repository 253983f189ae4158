/*
 * Puts the system's message boxes, colour chooser, file dialogs and edit balloons behind the
 * EditorServices interface, with owner_ as their owner. The choosers copy between the caller's
 * types and the platform's structures and return an empty optional when nothing was chosen. A
 * balloon is first requested from the edit control itself; if that is refused, one tooltip window
 * kept in balloon_ is created or reused, and a timer hides it.
 */
#include <windows.h>

#include "win/framework/WinEditorServices.h"

#include <commctrl.h>
#include <commdlg.h>

#include <vector>

#include "win/framework/DialogHelpers.h"

// Information leaves the switch by its break and shares the final return, which also catches a
// value outside the enumeration.
UINT WinEditorServices::iconFlag(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Error:
            return MB_ICONERROR;
        case MessageIcon::Warning:
            return MB_ICONWARNING;
        case MessageIcon::Question:
            return MB_ICONQUESTION;
        case MessageIcon::Information:
            break;
    }
    return MB_ICONINFORMATION;
}

bool WinEditorServices::confirm(const std::wstring& caption, const std::wstring& text) {
    // The second button makes No the default, so a hasty Enter confirms nothing. A failed message
    // box returns 0 and counts as No as well.
    return MessageBoxW(owner_, text.c_str(), caption.c_str(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

void WinEditorServices::message(const std::wstring& caption, const std::wstring& text, MessageIcon icon) {
    MessageBoxW(owner_, text.c_str(), caption.c_str(), MB_OK | iconFlag(icon));
}

std::optional<EditorServices::Colour> WinEditorServices::chooseColour(Colour initial, CustomColours& custom) {
    COLORREF colours[16];
    // ChooseColorW reads and writes sixteen entries, so custom has to hold sixteen for the two
    // loops to cover the array.
    for (std::size_t i = 0; i < custom.size(); ++i) colours[i] = custom[i];
    CHOOSECOLORW chooser{};
    chooser.lStructSize = sizeof(chooser);
    chooser.hwndOwner = owner_;
    // A COLORREF keeps its top byte zero: 0xFF102030 goes in as 0x102030. CC_RGBINIT below is what
    // makes the chooser start from this value.
    chooser.rgbResult = initial & 0xFFFFFF;
    chooser.lpCustColors = colours;
    chooser.Flags = CC_FULLOPEN | CC_RGBINIT;
    const BOOL chosen = ChooseColorW(&chooser);
    // The person may have edited the custom colours even when cancelling: keep them.
    for (std::size_t i = 0; i < custom.size(); ++i) custom[i] = colours[i] & 0xFFFFFF;
    if (!chosen) return std::nullopt;
    return static_cast<Colour>(chooser.rgbResult & 0xFFFFFF);
}

std::optional<std::wstring> WinEditorServices::chooseFile(const std::wstring& title, const std::wstring& folder,
                                                          const std::wstring& pattern, bool forSaving) {
    // The filter is a list of label and pattern pairs, each string ended by a null and the list by
    // one more. The nulls are pushed singly because appending a literal stops at its first null.
    std::wstring filter = L"All";
    filter.push_back(L'\0');
    filter += L"*.*";
    filter.push_back(L'\0');
    filter += L"Ini Files";
    filter.push_back(L'\0');
    filter += pattern.empty() ? L"*.ini" : pattern;
    filter.push_back(L'\0');
    filter.push_back(L'\0');
    const std::wstring start = folder.empty() ? desktopFolder() : folder;
    // The dialogs read this buffer as the initial file name, so it must start with a null to mean
    // none.
    std::vector<wchar_t> path(kPathCharacters, L'\0');

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner_;
    dialog.lpstrFilter = filter.c_str();
    // The index counts from 1, so 2 selects the Ini Files pair.
    dialog.nFilterIndex = 2;
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<DWORD>(path.size());
    dialog.lpstrInitialDir = start.empty() ? nullptr : start.c_str();
    dialog.lpstrTitle = title.c_str();
    dialog.lpstrDefExt = L"ini";
    // The current directory belongs to the whole host process, so the dialog is asked to leave it
    // as it was.
    dialog.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_HIDEREADONLY |
                   (forSaving ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST);
    const BOOL chosen = forSaving ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
    // Cancelling and failing, for instance on a name longer than the buffer, look the same to the
    // caller.
    if (!chosen) return std::nullopt;
    return std::wstring(path.data());
}

void WinEditorServices::balloonTip(int control, const std::wstring& title, const std::wstring& text) {
    // The beep comes before the lookup, so it sounds even when the control does not exist.
    MessageBeep(MB_OK);
    HWND edit = GetDlgItem(owner_, control);
    if (!edit) return;
    EDITBALLOONTIP tip{};
    tip.cbStruct = sizeof(tip);
    tip.pszTitle = title.c_str();
    tip.pszText = text.c_str();
    tip.ttiIcon = TTI_ERROR;
    if (SendMessageW(edit, EM_SHOWBALLOONTIP, 0, reinterpret_cast<LPARAM>(&tip))) return;
    showTrackingBalloon(edit, title, text);
}

namespace {

constexpr UINT_PTR kBalloonTimer = 0x7B01;
constexpr UINT kBalloonMilliseconds = 5000;

void CALLBACK hideBalloon(HWND balloon, UINT, UINT_PTR timer, DWORD) {
    // A window timer repeats until it is killed; stopping it first makes this a single hide.
    KillTimer(balloon, timer);
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    // The callback gets no object, so it asks the balloon for its first tool; the tool's window
    // and id tell TTM_TRACKACTIVATE what to hide.
    if (SendMessageW(balloon, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&tool)))
        SendMessageW(balloon, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace

void WinEditorServices::showTrackingBalloon(HWND edit, const std::wstring& title, const std::wstring& text) {
    // The balloon goes away with its owner dialog, leaving a stale handle here; IsWindow notices
    // that and a new balloon is made.
    if (!balloon_ || !IsWindow(balloon_)) {
        balloon_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                   WS_POPUP | TTS_BALLOON | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner_, nullptr,
                                   reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(owner_, GWLP_HINSTANCE)), nullptr);
        if (!balloon_) return;
    }
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    // Index 0 is right each time because a deletion moves the remaining tools down. One tool at
    // most is left behind per call, and hideBalloon relies on finding the current one first.
    while (SendMessageW(balloon_, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&tool)))
        SendMessageW(balloon_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    tool = TTTOOLINFOW{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE | TTF_IDISHWND;
    tool.hwnd = owner_;
    tool.uId = reinterpret_cast<UINT_PTR>(edit);
    // lpszText wants a writable pointer, hence the copy, which stays alive until the messages
    // below have returned.
    std::wstring body = text;
    tool.lpszText = body.data();
    SendMessageW(balloon_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    // Setting a maximum width also turns on line wrapping and line breaks in the tip.
    SendMessageW(balloon_, TTM_SETMAXTIPWIDTH, 0, 400);
    SendMessageW(balloon_, TTM_SETTITLEW, TTI_ERROR, reinterpret_cast<LPARAM>(title.c_str()));
    RECT area{};
    GetWindowRect(edit, &area);
    // Screen coordinates: an edit reaching from x 100 to 300 with its bottom at 250 puts the
    // balloon's tip at (200, 250).
    SendMessageW(balloon_, TTM_TRACKPOSITION, 0, MAKELPARAM((area.left + area.right) / 2, area.bottom));
    SendMessageW(balloon_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    // The same timer id replaces a timer still running, so a new balloon gets its full 5000 ms.
    SetTimer(balloon_, kBalloonTimer, kBalloonMilliseconds, hideBalloon);
}
