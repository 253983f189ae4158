#include <windows.h>

#include "win/framework/WinEditorServices.h"

#include <commctrl.h>
#include <commdlg.h>

#include <vector>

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
    return MessageBoxW(owner_, text.c_str(), caption.c_str(), MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) ==
           IDYES;
}

void WinEditorServices::message(const std::wstring& caption, const std::wstring& text, MessageIcon icon) {
    MessageBoxW(owner_, text.c_str(), caption.c_str(), MB_OK | iconFlag(icon));
}

std::optional<EditorServices::Colour> WinEditorServices::chooseColour(Colour initial, CustomColours& custom) {
    CHOOSECOLORW choice{};
    choice.lStructSize = sizeof(choice);
    choice.hwndOwner = owner_;
    choice.rgbResult = initial & 0xFFFFFFu;
    choice.lpCustColors = reinterpret_cast<COLORREF*>(custom.data());
    choice.Flags = CC_FULLOPEN | CC_RGBINIT;
    static_assert(sizeof(COLORREF) == sizeof(Colour));
    if (!ChooseColorW(&choice)) return std::nullopt;
    return static_cast<Colour>(choice.rgbResult & 0xFFFFFFu);
}

std::optional<std::wstring> WinEditorServices::chooseFile(const std::wstring& title,
                                                          const std::wstring& folder,
                                                          const std::wstring& pattern, bool forSaving) {
    // The filter: "pattern\0pattern\0\0".
    std::wstring filter = pattern + L'\0' + pattern + L'\0' + L'\0';
    std::vector<wchar_t> file(MAX_PATH * 4, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner_;
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    dialog.lpstrTitle = title.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
                   (forSaving ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST);
    const BOOL chosen = forSaving ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
    if (!chosen) return std::nullopt;
    return std::wstring(file.data());
}

void WinEditorServices::balloonTip(int control, const std::wstring& title, const std::wstring& text) {
    HWND item = owner_ ? GetDlgItem(owner_, control) : nullptr;
    MessageBeep(MB_OK);
    if (!item) return;
    EDITBALLOONTIP tip{};
    tip.cbStruct = sizeof(tip);
    tip.pszTitle = title.c_str();
    tip.pszText = text.c_str();
    tip.ttiIcon = TTI_ERROR;
    SendMessageW(item, EM_SHOWBALLOONTIP, 0, reinterpret_cast<LPARAM>(&tip));
}
