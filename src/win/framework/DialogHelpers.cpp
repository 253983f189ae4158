#include <windows.h>

#include "win/framework/DialogHelpers.h"

#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "TavrelIds.h"
#include "config/ConfigStore.h"
#include "config/DocumentationAddress.h"
#include "config/Preferences.h"
#include "editors/AppendRequest.h"
#include "win/framework/DPIManagerV2.h"

namespace {

// Fonts made for dialog controls, keyed by (dialog, control). A replaced font is deleted
// after the control has taken the new one.
class DialogFonts {
public:
    DialogFonts() = default;
    DialogFonts(const DialogFonts&) = delete;
    DialogFonts& operator=(const DialogFonts&) = delete;
    ~DialogFonts() {
        for (auto& entry : fonts_) DeleteObject(entry.second);
    }

    // Takes ownership of font. WM_SETFONT comes first because a control uses the font handle
    // without owning it, so the old font may be deleted only once the control has let go of it.
    void assign(HWND dialog, int control, HFONT font) {
        SendDlgItemMessageW(dialog, control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        auto key = std::make_pair(dialog, control);
        auto found = fonts_.find(key);
        if (found != fonts_.end()) {
            DeleteObject(found->second);
            found->second = font;
        } else {
            fonts_.emplace(key, font);
        }
    }

    // Walks the whole map, since the controls of a dialog are not known here. erase returns the
    // next iterator, which keeps the walk valid after a removal.
    void release(HWND dialog) {
        for (auto it = fonts_.begin(); it != fonts_.end();) {
            if (it->first.first == dialog) {
                DeleteObject(it->second);
                it = fonts_.erase(it);
            } else {
                ++it;
            }
        }
    }

private:
    std::map<std::pair<HWND, int>, HFONT> fonts_;
};

DialogFonts& dialogFonts() {
    static DialogFonts fonts;
    return fonts;
}

// Falls back to the stock GUI font when WM_GETFONT answers null, which means the control draws
// with the system font. Success requires a full LOGFONTW from GetObjectW, so callers change a
// complete description.
bool controlFont(HWND dialog, int control, LOGFONTW& font) {
    HWND item = dialog ? GetDlgItem(dialog, control) : nullptr;
    if (!item) return false;
    auto current = reinterpret_cast<HFONT>(SendMessageW(item, WM_GETFONT, 0, 0));
    if (!current) current = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    return current && GetObjectW(current, sizeof(font), &font) == sizeof(font);
}

// The new font belongs to the DialogFonts record from assign on. If it cannot be created, the
// control keeps its present font and the record is unchanged.
bool applyFont(HWND dialog, int control, const LOGFONTW& font) {
    HFONT made = CreateFontIndirectW(&font);
    if (!made) return false;
    dialogFonts().assign(dialog, control, made);
    return true;
}

// Finds the module by the address of this function, which gives the library holding this code and
// not the program that loaded it. The reference count is left alone, so callers must not free the
// handle.
HMODULE thisModule() {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&thisModule), &module);
    return module;
}

// The one tool of a control's tool tip: the control's window, sub-classed so that the tip
// follows the mouse over it. text must outlive the call that uses the record.
TTTOOLINFOW controlTool(HWND dialog, HWND item, const std::wstring& text) {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = dialog;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    // TTF_IDISHWND makes uId a window handle. Together with hwnd it identifies the tool, so an
    // update must be built from the same dialog and control as the add.
    tool.uId = reinterpret_cast<UINT_PTR>(item);
    tool.lpszText = const_cast<wchar_t*>(text.c_str());
    return tool;
}

// A message box owned by the dialog, captioned with its caption, with the error icon.
void reportPageNotOpened(HWND owner, const std::wstring& what, const std::wstring& reason) {
    wchar_t caption[256] = {};
    if (owner) GetWindowTextW(owner, caption, 256);
    const std::wstring text = L"The documentation page could not be opened:\r\n" + what + L"\r\n\r\n" + reason;
    MessageBoxW(owner, text.c_str(), caption[0] ? caption : L"Tavrel Viewer", MB_OK | MB_ICONERROR);
}

}  // namespace

bool setFontStyle(HWND dialog, int control, FontKind kind) {
    LOGFONTW font{};
    if (!controlFont(dialog, control, font)) return false;
    // Clearing all three attributes first keeps kinds from piling up: Bold followed by Italic ends
    // as italic at normal weight. Face, height and the other fields stay as the control had them.
    font.lfWeight = FW_NORMAL;
    font.lfItalic = FALSE;
    font.lfUnderline = FALSE;
    switch (kind) {
        case FontKind::Bold:
            font.lfWeight = FW_BOLD;
            break;
        case FontKind::Italic:
            font.lfItalic = TRUE;
            break;
        case FontKind::Underline:
            font.lfUnderline = TRUE;
            break;
        case FontKind::Normal:
            break;
    }
    return applyFont(dialog, control, font);
}

// Unlike setFontStyle with Bold, this leaves italics and underline as they were.
bool setBoldFont(HWND dialog, int control) {
    LOGFONTW font{};
    if (!controlFont(dialog, control, font)) return false;
    font.lfWeight = FW_BOLD;
    return applyFont(dialog, control, font);
}

bool setFont(HWND dialog, int control, const std::wstring& face, int points, int weight, bool underline) {
    if (!dialog || !GetDlgItem(dialog, control)) return false;
    LOGFONTW font{};
    int dpi = DPIManagerV2::verticalDpi(dialog);
    // A negative height asks for the character height without internal leading, which is what
    // point sizes measure. For example, 9 points at 96 DPI give 9 * 96 / 72 = 12, so -12, and 10
    // points give 13.33, rounded to -13.
    font.lfHeight = -static_cast<LONG>(std::lround(points * static_cast<double>(dpi) / 72.0));
    font.lfWeight = weight;
    font.lfUnderline = underline ? TRUE : FALSE;
    font.lfItalic = FALSE;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = CLEARTYPE_QUALITY;
    // Copies at most LF_FACESIZE - 1 characters and adds the terminator, so a longer face name is
    // cut and does not overrun the field.
    lstrcpynW(font.lfFaceName, face.c_str(), LF_FACESIZE);
    return applyFont(dialog, control, font);
}

void releaseDialogFonts(HWND dialog) { dialogFonts().release(dialog); }

void initDialogFonts() { dialogFonts(); }

HWND addTooltip(HWND dialog, int control, const std::wstring& title, const std::wstring& text, bool balloon) {
    if (control == 0 || !dialog || text.empty()) return nullptr;
    HWND item = GetDlgItem(dialog, control);
    if (!item) return nullptr;
    DWORD style = WS_POPUP | TTS_ALWAYSTIP | (balloon ? TTS_BALLOON : 0);
    HWND tooltip =
        CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, dialog, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!tooltip) return nullptr;
    TTTOOLINFOW tool = controlTool(dialog, item, text);
    // A tip window without a tool would never appear, so it is destroyed here and the caller gets
    // null, as for the earlier failures.
    if (!SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool))) {
        DestroyWindow(tooltip);
        return nullptr;
    }
    SendMessageW(tooltip, TTM_SETTITLEW, TTI_INFO, reinterpret_cast<LPARAM>(title.c_str()));
    // Setting a maximum width also turns on multi-line tips: longer text wraps, and line breaks in
    // it take effect.
    SendMessageW(tooltip, TTM_SETMAXTIPWIDTH, 0, 400);
    return tooltip;
}

void updateTooltip(HWND dialog, int control, HWND tooltip, const std::wstring& text) {
    HWND item = dialog ? GetDlgItem(dialog, control) : nullptr;
    if (!item || !tooltip) return;
    TTTOOLINFOW tool = controlTool(dialog, item, text);
    SendMessageW(tooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

std::wstring windowText(HWND window) {
    const int length = window ? GetWindowTextLengthW(window) : 0;
    std::vector<wchar_t> text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, L'\0');
    if (window) GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    return text.data();
}

std::wstring listBoxSelectedText(HWND listBox) {
    if (!listBox) return {};
    LRESULT index = SendMessageW(listBox, LB_GETCURSEL, 0, 0);
    if (index == LB_ERR) return {};
    LRESULT length = SendMessageW(listBox, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == LB_ERR || length < 0) return {};
    // LB_GETTEXTLEN leaves out the terminator that LB_GETTEXT writes, hence the extra element: a
    // length of 5 needs 6.
    std::vector<wchar_t> text(static_cast<size_t>(length) + 1, L'\0');
    LRESULT copied =
        SendMessageW(listBox, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    if (copied == LB_ERR || copied < 0) return {};
    // The reported length may exceed the real one, so the smaller of the two counts decides how
    // much is kept.
    return std::wstring(text.data(), static_cast<size_t>(std::min(copied, length)));
}

// text is emptied first, so it holds nothing old after a false answer. An empty string on the
// clipboard still counts as found and gives true.
bool clipboardText(HWND owner, std::wstring& text) {
    text.clear();
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(owner)) return false;
    bool found = false;
    // The handle stays the property of the clipboard: it is locked and unlocked but not freed. A
    // failed read or lock falls through to CloseClipboard, because other programs cannot open the
    // clipboard until then.
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            // GlobalSize counts bytes, and the block may be larger than its text. The scan
            // therefore stops at the terminator or at the end of the block, whichever comes first.
            size_t limit = GlobalSize(data) / sizeof(wchar_t);
            size_t length = 0;
            while (length < limit && chars[length] != L'\0') ++length;
            text.assign(chars, length);
            found = true;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return found;
}

// Reads the resource from the library's own file, in two lookups: the translation table names the
// language block, and key is then looked up inside that block. Both results point into block, so
// the value is copied before it goes.
std::wstring versionString(const std::wstring& key) {
    wchar_t path[MAX_PATH] = {};
    if (!GetModuleFileNameW(thisModule(), path, MAX_PATH)) return {};
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    if (size == 0) return {};
    std::vector<unsigned char> block(size);
    if (!GetFileVersionInfoW(path, 0, size, block.data())) return {};
    struct Translation {
        WORD language;
        WORD codePage;
    };
    Translation* translations = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations),
                        &length) ||
        length < sizeof(Translation)) {
        return {};
    }
    wchar_t query[128];
    // Language and code page become four hexadecimal digits each: 0x0409 and 0x04B0 give
    // \StringFileInfo\040904B0\, to which key is appended.
    wsprintfW(query, L"\\StringFileInfo\\%04X%04X\\", translations[0].language, translations[0].codePage);
    std::wstring subBlock = query + key;
    wchar_t* value = nullptr;
    UINT valueLength = 0;
    if (!VerQueryValueW(block.data(), subBlock.c_str(), reinterpret_cast<void**>(&value), &valueLength) ||
        !value) {
        return {};
    }
    // For string values the length is in characters and can include the terminator, so trailing
    // nulls are removed afterwards.
    std::wstring result(value, valueLength);
    while (!result.empty() && result.back() == L'\0') result.pop_back();
    return result;
}

std::wstring desktopFolder() {
    wchar_t path[MAX_PATH] = {};
    // CSIDL_DESKTOPDIRECTORY is the folder on disk, not the virtual desktop, and
    // SHGFP_TYPE_CURRENT follows a redirected folder instead of the default location.
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, SHGFP_TYPE_CURRENT, path)))
        return {};
    return path;
}

std::wstring libraryFileName(HMODULE module) {
    wchar_t path[MAX_PATH] = {};
    DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
    // A failed call returns length 0, which makes an empty name. Otherwise the part after the last
    // separator is kept: in C:\Tools\Tavrel.dll that is index 8, so the name starts at 9.
    std::wstring full(path, length);
    size_t slash = full.find_last_of(L"\\/");
    return slash == std::wstring::npos ? full : full.substr(slash + 1);
}

std::wstring lastErrorText(DWORD error) {
    if (error == 0) return {};
    wchar_t* buffer = nullptr;
    // The system allocates the text and stores its address in buffer, which is why the address of
    // the pointer is passed and LocalFree follows. No arguments are supplied, so inserts are
    // ignored and a text can still contain a literal %1.
    DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = buffer && length ? std::wstring(buffer, length) : std::wstring();
    if (buffer) LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r')) text.pop_back();
    return text;
}

bool openDocumentationPage(HWND owner, const std::wstring& page) {
    std::wstring base = ConfigStore::readWString(kPreferencesSection, documentationAddressKey, "",
                                                 ConfigStore::primaryPath(ConfigFile::Preferences));
    auto target = documentationTarget(base, ConfigStore::installFolder(), page);
    if (!target) {
        // This text is only for the message: the expected file under docs when no base address is
        // set, otherwise the address and page side by side. The same test on base picks the
        // matching reason.
        const std::wstring what =
            base.empty() ? (ConfigStore::installFolder() / L"docs" / page).wstring() : base + L" \u00BB " + page;
        reportPageNotOpened(owner, what,
                            base.empty() ? L"The page is not installed."
                                         : L"The preference \"DocumentationAddress\" is not an http:// or "
                                           L"https:// address.");
        return false;
    }
    SHELLEXECUTEINFOW request{};
    request.cbSize = sizeof(request);
    // The shell shows no box of its own (which would leave the user to guess at the page):
    // its failure is reported below.
    request.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    request.hwnd = owner;
    request.lpVerb = L"open";
    request.lpFile = target->c_str();
    request.nShow = SW_SHOWNORMAL;
    if (ShellExecuteExW(&request)) return true;
    // Read at once, before a later call can overwrite the thread's error code.
    const DWORD error = GetLastError();
    std::wstring reason = lastErrorText(error);
    // Some texts name their file as "%1".
    if (auto insert = reason.find(L"%1"); insert != std::wstring::npos)
        reason.replace(insert, 2, std::filesystem::path(*target).filename().wstring());
    if (reason.empty()) reason = L"The shell could not open it.";
    reportPageNotOpened(owner, *target, reason);
    return false;
}

void fillList(HWND list, const std::vector<std::wstring>& items, bool combo) {
    if (!list) return;
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, combo ? CB_RESETCONTENT : LB_RESETCONTENT, 0, 0);
    for (const std::wstring& item : items)
        SendMessageW(list, combo ? CB_ADDSTRING : LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    if (!combo) {
        HDC dc = GetDC(list);
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0)));
        int widest = 0;
        for (const std::wstring& item : items) {
            SIZE size{};
            GetTextExtentPoint32W(dc, item.c_str(), static_cast<int>(item.size()), &size);
            widest = std::max<int>(widest, size.cx);
        }
        SelectObject(dc, old);
        ReleaseDC(list, dc);
        // A few pixels for the item's margins, as the list draws them.
        SendMessageW(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest > 0 ? widest + 6 : 0), 0);
    }
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

void answerAppend(HWND editor, bool appended) {
    SetWindowLongPtrW(editor, DWLP_MSGRESULT, appended ? AppendRequest::kAppended : 0);
}

HWND setUpInfoButton(HWND dialog, int control) {
    HWND button = dialog ? GetDlgItem(dialog, control) : nullptr;
    if (!button) return nullptr;
    // 144 DPI is 150% scaling and still takes the normal bitmap; 168 DPI, or 175%, takes the large
    // one.
    bool large = DPIManagerV2::windowDpi(dialog) > 144;
    // Bitmaps belong to the module for its lifetime; loaded once each.
    static HBITMAP normal = nullptr;
    static HBITMAP twice = nullptr;
    // The reference makes the load below fill the static of the chosen size. A failed load leaves
    // it null, so the next call tries again, and the button still gets its tool tip.
    HBITMAP& bitmap = large ? twice : normal;
    if (!bitmap) {
        bitmap =
            static_cast<HBITMAP>(LoadImageW(thisModule(), MAKEINTRESOURCEW(large ? IDB_INFO_200 : IDB_INFO),
                                            IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
    }
    if (bitmap) SendMessageW(button, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
    return addTooltip(dialog, control, L"", L"View Readme Online", false);
}
