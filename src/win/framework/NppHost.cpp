/*
 * Puts the plug-in's questions and commands to the Notepad++ window as messages and turns the
 * replies into paths, colours, flags and ids. Host messages go through send, which answers 0
 * without a host window, so callers mostly treat 0 as no answer. The current view, buffer and path
 * are asked through answers_, which can hand back a reply it has kept; operations that may change
 * the active document or view therefore call forget once their message has returned. Scintilla
 * access is kept apart from that, in one editors_ slot per view.
 */
#include <windows.h>

#include "win/framework/NppHost.h"

#include <string>
#include <vector>

#include "host/ScintillaApi.h"

namespace {

// Converts in two passes: the first call only measures, the second writes into a string of that
// size. The length is passed explicitly, so no terminator is counted: L"é" is one unit in and two
// bytes out. Empty text returns early because the API treats a zero length as an error.
std::string wideToUtf8Text(const std::wstring& text) {
    if (text.empty()) return {};
    int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                   nullptr, nullptr);
    if (size <= 0) return {};
    std::string result(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size, nullptr,
                        nullptr);
    return result;
}

}  // namespace

// handles_ is a reference, so window handles filled in after construction take effect at the next
// call.
LRESULT NppHost::send(UINT message, WPARAM wParam, LPARAM lParam) const {
    HWND host = hostWindow();
    return host ? SendMessageW(host, message, wParam, lParam) : 0;
}

HWND NppHost::viewWindow(int view) const {
    return static_cast<HWND>(view == 0 ? handles_._scintillaMainHandle : handles_._scintillaSecondHandle);
}

long NppHost::hostVersion() const { return static_cast<long>(send(npp::NPPM_GETNPPVERSION, TRUE)); }

// Folds every non-zero reply to 1, which keeps the result a valid view index.
int NppHost::askCurrentView() const { return send(npp::NPPM_GETCURRENTVIEW) == 0 ? 0 : 1; }

int NppHost::currentView() {
    return answers_.currentView([this] { return askCurrentView(); });
}

Editor NppHost::viewEditor(int view) {
    HWND window = viewWindow(view);
    if (!window) return {};
    CachedEditor& cached = editors_[view == 0 ? 0 : 1];
    // A slot counts only while the view still has the same window, since the direct pointer
    // belongs to that window.
    if (cached.window == window && cached.editor) return cached.editor;
    auto function =
        reinterpret_cast<sci::DirectFunction>(SendMessageW(window, sci::SCI_GETDIRECTFUNCTION, 0, 0));
    auto pointer = static_cast<sci::sptr_t>(SendMessageW(window, sci::SCI_GETDIRECTPOINTER, 0, 0));
    // Leaves the slot untouched on failure, so the next call asks again.
    if (!function) return {};
    cached = {window, Editor(function, pointer)};
    return cached.editor;
}

BufferId NppHost::currentBufferId() {
    return answers_.currentBuffer([this] { return static_cast<BufferId>(send(npp::NPPM_GETCURRENTBUFFERID)); });
}

std::filesystem::path NppHost::currentDocumentPath() {
    return answers_.currentPath([this]() -> std::filesystem::path {
        wchar_t buffer[MAX_PATH + 1] = {};
        // The host builds the path in a MAX_PATH buffer; the capacity is always given.
        if (!send(npp::NPPM_GETFULLCURRENTPATH, MAX_PATH, reinterpret_cast<LPARAM>(buffer))) return {};
        buffer[MAX_PATH] = L'\0';
        return std::filesystem::path(buffer);
    });
}

std::filesystem::path NppHost::bufferPath(BufferId buffer) {
    // No bounds check on the host's side: ask the length first, then copy into room for it.
    LRESULT length = send(npp::NPPM_GETFULLPATHFROMBUFFERID, static_cast<WPARAM>(buffer), 0);
    if (length <= 0) return {};
    // One extra element holds the terminator: a 20-character path gets room for 21.
    std::vector<wchar_t> text(static_cast<size_t>(length) + 1, L'\0');
    LRESULT copied = send(npp::NPPM_GETFULLPATHFROMBUFFERID, static_cast<WPARAM>(buffer),
                          reinterpret_cast<LPARAM>(text.data()));
    // The path could change between the two messages; a reply longer than the measured length is
    // dropped, not read past the buffer.
    if (copied <= 0 || copied > length) return {};
    return std::filesystem::path(std::wstring(text.data(), static_cast<size_t>(copied)));
}

std::filesystem::path NppHost::pluginHomeFolder() {
    wchar_t buffer[MAX_PATH + 1] = {};
    if (send(npp::NPPM_GETPLUGINHOMEPATH, MAX_PATH, reinterpret_cast<LPARAM>(buffer)) <= 0) return {};
    buffer[MAX_PATH] = L'\0';
    return std::filesystem::path(buffer);
}

std::filesystem::path NppHost::pluginConfigFolder() {
    wchar_t buffer[MAX_PATH + 1] = {};
    if (!send(npp::NPPM_GETPLUGINSCONFIGDIR, MAX_PATH, reinterpret_cast<LPARAM>(buffer))) return {};
    buffer[MAX_PATH] = L'\0';
    return std::filesystem::path(buffer);
}

std::uint32_t NppHost::defaultForegroundColour() {
    return static_cast<std::uint32_t>(send(npp::NPPM_GETEDITORDEFAULTFOREGROUNDCOLOR)) & 0xFFFFFF;
}

std::uint32_t NppHost::defaultBackgroundColour() {
    return static_cast<std::uint32_t>(send(npp::NPPM_GETEDITORDEFAULTBACKGROUNDCOLOR)) & 0xFFFFFF;
}

bool NppHost::darkModeEnabled() { return send(npp::NPPM_ISDARKMODEENABLED) != 0; }

int NppHost::windowsVersion() { return static_cast<int>(send(npp::NPPM_GETWINDOWSVERSION)); }

int NppHost::toolbarIconSet() {
    // Older hosts answer the unknown message with 0, which would read as a Fluent set.
    if (hostVersion() < npp::hostVersionToolbarIconSet) return npp::ICONSET_STANDARD_SMALL;
    auto choice = static_cast<int>(send(npp::NPPM_GETTOOLBARICONSETCHOICE));
    // A choice outside the known range, negative ones included, becomes the small standard set.
    return choice >= 0 && choice <= npp::ICONSET_STANDARD_SMALL ? choice : npp::ICONSET_STANDARD_SMALL;
}

bool NppHost::openFile(const std::filesystem::path& path) {
    std::wstring text = path.wstring();
    if (text.empty()) return false;
    const bool opened = send(npp::NPPM_DOOPEN, 0, reinterpret_cast<LPARAM>(text.c_str())) != 0;
    // Forgets even when opening failed, so the next question reaches the host again.
    answers_.forget();
    return opened;
}

void NppHost::newDocument() {
    send(npp::NPPM_MENUCOMMAND, 0, npp::IDM_FILE_NEW);
    answers_.forget();
}

bool NppHost::activateDocument(BufferId buffer) {
    const auto place = static_cast<long long>(
        send(npp::NPPM_GETPOSFROMBUFFERID, static_cast<WPARAM>(buffer), static_cast<LPARAM>(currentView())));
    if (place == npp::positionNotFound) return false;
    // The position packs two values: the bits above positionViewShift give the view, the masked
    // low bits the tab index.
    send(npp::NPPM_ACTIVATEDOC, static_cast<WPARAM>((place >> npp::positionViewShift) & 1),
         static_cast<LPARAM>(place & npp::positionIndexMask));
    answers_.forget();
    // Success is judged by asking for the active buffer after the forget, not by the reply to the
    // activation.
    return currentBufferId() == buffer;
}

void NppHost::switchToOtherView() {
    send(npp::NPPM_MENUCOMMAND, 0, npp::IDM_VIEW_SWITCHTO_OTHER_VIEW);
    answers_.forget();
}

void NppHost::setMenuItemCheck(int commandIndex, bool checked) {
    int id = commands_.commandId(commandIndex);
    // An id of 0 means there is no menu command to address, so nothing is sent.
    if (id != 0) send(npp::NPPM_SETMENUITEMCHECK, static_cast<WPARAM>(id), checked ? TRUE : FALSE);
}

void NppHost::enableMenuItem(int commandIndex, bool enabled) {
    int id = commands_.commandId(commandIndex);
    auto menu = reinterpret_cast<HMENU>(send(npp::NPPM_GETMENUHANDLE, npp::NPPPLUGINMENU));
    if (id == 0 || !menu) return;
    EnableMenuItem(menu, static_cast<UINT>(id), MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

std::string NppHost::clipboardText() {
    std::string result;
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(hostWindow())) return result;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (auto* text = static_cast<const wchar_t*>(GlobalLock(data))) {
            // The block's size bounds the search for the terminator: 10 bytes allow at most 5
            // characters, even if no terminator is found.
            size_t limit = GlobalSize(data) / sizeof(wchar_t);
            size_t length = 0;
            while (length < limit && text[length] != L'\0') ++length;
            result = wideToUtf8Text(std::wstring(text, length));
            GlobalUnlock(data);
        }
    }
    // Reached on every path after a successful OpenClipboard; otherwise other programs could not
    // open the clipboard. The data handle stays the clipboard's, so it is unlocked but not freed.
    CloseClipboard();
    return result;
}
