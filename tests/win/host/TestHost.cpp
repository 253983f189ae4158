#include "host/TestHost.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <cwctype>
#include <fstream>
#include <iterator>
#include <sstream>

#include "host/CrashReport.h"
#include "host/MessageBoxHook.h"
#include "host/WinPath.h"

namespace {

constexpr const wchar_t* hostClass = L"TavrelTestHost";
constexpr const wchar_t* dockClass = L"TavrelTestDock";
constexpr int dockBorder = 4;  // the container's client edge, both sides together
constexpr int dockCaption = 22;
constexpr int pluginsAdminId = 46001;

// The lambda runs on the first call only; later hosts in the same process reuse the classes and
// the first result.
bool registerClasses(WNDPROC hostProcedure) {
    static const bool registered = [hostProcedure] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = hostProcedure;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = hostClass;
        bool host = RegisterClassExW(&wc) != 0;
        WNDCLASSEXW dock{};
        dock.cbSize = sizeof(dock);
        dock.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
            if (message == WM_PAINT) {
                // The caption bar of the container, as the host draws one above a panel.
                PAINTSTRUCT ps;
                HDC dc = BeginPaint(window, &ps);
                RECT bar;
                GetClientRect(window, &bar);
                // Cuts the rectangle down to the caption strip at the top. The panel is placed
                // below it by layout().
                bar.bottom = dockCaption;
                FillRect(dc, &bar, GetSysColorBrush(COLOR_ACTIVECAPTION));
                wchar_t text[128] = {};
                GetWindowTextW(window, text, 128);
                SetBkMode(dc, TRANSPARENT);
                SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
                bar.left += 6;
                DrawTextW(dc, text, -1, &bar, DT_SINGLELINE | DT_VCENTER);
                EndPaint(window, &ps);
                return 0;
            }
            return DefWindowProcW(window, message, wParam, lParam);
        };
        dock.hInstance = GetModuleHandleW(nullptr);
        dock.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        dock.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        dock.lpszClassName = dockClass;
        return host && RegisterClassExW(&dock) != 0;
    }();
    return registered;
}

// Process id and counter keep the folders of parallel programs and of several hosts in one program
// apart. A process id can come round again, so whatever is left under the name is removed first.
std::filesystem::path makeRoot() {
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH, temp);
    static int counter = 0;
    std::wstringstream name;
    name << L"tavrel-host-" << GetCurrentProcessId() << L"-" << ++counter;
    std::filesystem::path root = std::filesystem::path(temp) / name.str();
    std::error_code error;
    std::filesystem::remove_all(root, error);
    std::filesystem::create_directories(root, error);
    return root;
}

std::wstring keyName(unsigned char key) {
    // Function keys are numbered from VK_F1, so VK_F1 + 4 gives "F5".
    if (key >= VK_F1 && key <= VK_F24) return L"F" + std::to_wstring(key - VK_F1 + 1);
    switch (key) {
        case VK_LEFT:
            return L"Left";
        case VK_RIGHT:
            return L"Right";
        case VK_UP:
            return L"Up";
        case VK_DOWN:
            return L"Down";
        case VK_OEM_COMMA:
            return L",";
        case VK_OEM_PERIOD:
            return L".";
        default:
            break;
    }
    // The virtual key codes of digits and capital letters are their ASCII codes, so the code is
    // the text. Other keys show their number: VK_TAB, 9, gives "VK9".
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        return std::wstring(1, static_cast<wchar_t>(key));
    return L"VK" + std::to_wstring(key);
}

// The order is Ctrl, Alt, Shift, then the key, for example "Ctrl+Shift+K", whatever the order of
// the flags in the structure.
std::wstring shortcutText(const npp::ShortcutKey& key) {
    std::wstring text;
    if (key._isCtrl) text += L"Ctrl+";
    if (key._isAlt) text += L"Alt+";
    if (key._isShift) text += L"Shift+";
    return text + keyName(key._key);
}

std::wstring lower(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

std::wstring copyString(const wchar_t* text) { return text ? std::wstring(text) : std::wstring(); }

}  // namespace

// The steps depend on each other: the window class comes before the window, the menu bar is handed
// to CreateWindowExW, and the views need the window as their parent and a document to show.
TestHost::TestHost(HostOptions options) : options_(options), root_(makeRoot()) {
    CrashReport::install();
    std::error_code error;
    std::filesystem::create_directories(pluginFolder(), error);
    std::filesystem::create_directories(configFolder(), error);
    registerClasses(&TestHost::windowProcedure);
    buildMenus();
    window_ = CreateWindowExW(0, hostClass, L"Tavrel test host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 10,
                              10, 1500, 900, nullptr, menuBar_, GetModuleHandleW(nullptr), nullptr);
    // From here on messages reach handle(). Those sent during creation went to DefWindowProcW,
    // because handle() relies on members that were not set yet.
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // Created without WS_VISIBLE; layout() shows the dock once a registered panel is to be shown.
    dock_ = CreateWindowExW(WS_EX_CLIENTEDGE, dockClass, L"", WS_CHILD | WS_CLIPCHILDREN, 0, 0,
                            options_.dockWidth + dockBorder, 100, window_, nullptr, GetModuleHandleW(nullptr), nullptr);
    for (int v = 0; v < 2; ++v) {
        // Each document is allocated on its own, so the pointers held in shown_ and by the views
        // stay valid when documents_ grows.
        documents_.push_back(std::make_unique<HostDocument>());
        documents_.back()->path = L"new " + std::to_wstring(++newCounter_);
        shown_[v] = documents_.back().get();
        views_[v] = ViewWindow::create(window_, 100 + v, &shown_[v]->document);
    }
    ShowWindow(window_, SW_SHOW);
    layout();
    UpdateWindow(window_);
    pump();
}

namespace {

LRESULT CALLBACK hostThemeSubclass(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                   DWORD_PTR host) {
    auto* self = reinterpret_cast<TestHost*>(host);
    if (message == WM_CTLCOLORSTATIC && self->options().darkMode) {
        SetTextColor(reinterpret_cast<HDC>(wParam), self->options().darkColours.text);
        SetBkColor(reinterpret_cast<HDC>(wParam), self->options().darkColours.pureBackground);
        return reinterpret_cast<LRESULT>(self->hostDarkBrush());
    }
    return DefSubclassProc(dialog, message, wParam, lParam);
}

}  // namespace

void TestHost::themeLikeTheHost(HWND dialog) {
    if (!hostDarkBrush_) hostDarkBrush_ = CreateSolidBrush(options_.darkColours.pureBackground);
    SetWindowSubclass(dialog, hostThemeSubclass, 0x4E505044, reinterpret_cast<DWORD_PTR>(this));
}

TestHost::~TestHost() {
    // Goes through a copy, since a dialog that is being destroyed may unregister itself with
    // NPPM_MODELESSDIALOG and so change modeless_ during the loop.
    for (HWND dialog : std::vector<HWND>(modeless_.begin(), modeless_.end()))
        if (IsWindow(dialog)) DestroyWindow(dialog);
    if (module_) {
        // The host sends NPPN_SHUTDOWN, destroys its windows (the panels with them), then
        // unloads the plug-in.
        notify(npp::NPPN_SHUTDOWN);
    }
    views_[0].reset();
    views_[1].reset();
    if (window_) {
        // The views are gone by now and handle() uses them. Clearing the pointer sends the
        // messages of the window's destruction to DefWindowProcW instead.
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
    pump();
    // Comes after the windows are destroyed and the queue is drained, because window procedures of
    // the panels live in the DLL. Setting the environment variable is enough to keep it loaded.
    if (module_ && !std::getenv("TAVREL_KEEP_PLUGIN_LOADED")) FreeLibrary(module_);
    // The tab icons are copies that the host made when the panels were registered, so it has to
    // destroy them.
    for (const DockedPanel& panel : panels_)
        if (panel.tabIcon) DestroyIcon(panel.tabIcon);
    if (!std::getenv("TAVREL_KEEP_HOST_DIR")) {
        std::error_code error;
        std::filesystem::remove_all(root_, error);
    }
}

// Documents and views ---------------------------------------------------------------------

HostDocument* TestHost::findDocument(BufferIdValue id) {
    for (auto& document : documents_)
        if (document->id() == id) return document.get();
    return nullptr;
}

// Shows the document in the view and makes that view current. The notification comes last, so a
// plug-in that asks for the current buffer or view while handling it already gets the new one.
// Only the lowest bit of view counts.
void TestHost::activate(HostDocument& document, int view) {
    view &= 1;
    shown_[view] = &document;
    views_[view]->setDocument(&document.document);
    currentView_ = view;
    SetFocus(views_[view]->handle());
    notify(npp::NPPN_BUFFERACTIVATED, document.id());
}

// Moves the focus between the views without changing what they show. Whether the plug-in hears of
// it depends on notifyOnViewSwitch.
void TestHost::setCurrentView(int view) {
    currentView_ = view & 1;
    SetFocus(views_[currentView_]->handle());
    if (options_.notifyOnViewSwitch) notify(npp::NPPN_BUFFERACTIVATED, shown_[currentView_]->id());
}

// Looks for the file in three places: a document already shown activates its own view, one that is
// open but hidden comes up in the current view, and otherwise the file is read from disk. Paths
// are compared without regard to case. Returns null when there is no readable regular file.
HostDocument* TestHost::openFile(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(path, error);
    for (int v = 0; v < 2; ++v)
        if (lower(shown_[v]->path) == lower(full.wstring())) {
            activate(*shown_[v], v);
            return shown_[v];
        }
    for (auto& document : documents_)
        if (lower(document->path) == lower(full.wstring())) {
            activate(*document, currentView_);
            return document.get();
        }
    if (!std::filesystem::is_regular_file(full, error)) return nullptr;
    std::ifstream in(full, std::ios::binary);
    if (!in) return nullptr;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A UTF-8 byte order mark is dropped, so position 0 is the first byte of the actual text.
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);
    documents_.push_back(std::make_unique<HostDocument>());
    HostDocument& document = *documents_.back();
    document.path = full.wstring();
    document.document.setText(bytes);
    // At this moment the previous document is still the current one, but the new one is already in
    // documents_, so its path can be asked for by the id sent here.
    notify(npp::NPPN_FILEOPENED, document.id());
    activate(document, currentView_);
    return &document;
}

HostDocument& TestHost::newDocument(std::string_view text) {
    documents_.push_back(std::make_unique<HostDocument>());
    HostDocument& document = *documents_.back();
    document.path = L"new " + std::to_wstring(++newCounter_);
    activate(document, currentView_);
    // The text is set after activation, so the plug-in is told of a document that is still empty.
    if (!text.empty()) document.document.setText(text);
    return document;
}

LRESULT TestHost::documentPosition(BufferIdValue id, int priorityView) const {
    for (std::size_t i = 0; i < documents_.size(); ++i) {
        if (documents_[i]->id() != id) continue;
        int view = priorityView & 1;
        if (shown_[1 - view] == documents_[i].get()) view = 1 - view;
        return (static_cast<LRESULT>(view) << npp::positionViewShift) | static_cast<LRESULT>(i);
    }
    return npp::positionNotFound;
}

void TestHost::switchView() { setCurrentView(1 - currentView_); }

// The plug-in --------------------------------------------------------------------------------

bool TestHost::loadPlugin(const std::filesystem::path& dll, const std::filesystem::path& installDir) {
    // Copies the files, loads the DLL, resolves its exports, calls them and builds the menu. A
    // step that fails leaves its reason in error_ and returns false.
    std::error_code error;
    if (!std::filesystem::is_regular_file(dll, error)) {
        error_ = L"no plug-in DLL at " + dll.wstring();
        return false;
    }
    if (std::filesystem::is_directory(installDir, error))
        std::filesystem::copy(
            installDir, pluginFolder(),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
            error);
    // Copied after the install folder, so this DLL replaces one of the same name from there. The
    // copy is what gets loaded, which leaves the build's own file free to be overwritten.
    std::filesystem::path target = pluginFolder() / L"Tavrel.dll";
    std::filesystem::copy_file(dll, target, std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
        error_ = L"cannot copy the DLL: " + std::filesystem::path(error.message()).wstring();
        return false;
    }
    module_ = LoadLibraryW(target.c_str());
    if (!module_) {
        error_ = L"LoadLibrary failed with error " + std::to_wstring(GetLastError());
        return false;
    }
    // Done before any export is called, so that a message box raised in one of them is recorded
    // and does not block the test.
    MessageBoxHook::install(module_);
    // Looks up one export and stores it with the type of the slot it is given.
    auto find = [this](auto& slot, const char* name) {
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(
            reinterpret_cast<void*>(GetProcAddress(module_, name)));
        if (!slot) error_ += L" missing export " + std::filesystem::path(name).wstring();
        return slot != nullptr;
    };
    // find() stands left of "&& all", so it runs even after an earlier miss and error_ ends up
    // naming each missing export.
    bool all = find(exports_.isUnicode, "isUnicode");
    all = find(exports_.setInfo, "setInfo") && all;
    all = find(exports_.getName, "getName") && all;
    all = find(exports_.getFuncsArray, "getFuncsArray") && all;
    all = find(exports_.beNotified, "beNotified") && all;
    all = find(exports_.messageProc, "messageProc") && all;
    if (!all) return false;

    // The host's order: isUnicode, getName (before setInfo), setInfo, getFuncsArray.
    exportCalls_.push_back("isUnicode");
    if (!exports_.isUnicode()) {
        error_ = L"isUnicode returned FALSE: an ANSI plug-in is refused";
        return false;
    }
    exportCalls_.push_back("getName");
    // Kept as a copy, since the returned pointer belongs to the plug-in.
    pluginName_ = copyString(exports_.getName());
    exportCalls_.push_back("setInfo");
    exports_.setInfo(nppData());
    exportCalls_.push_back("getFuncsArray");
    funcCount_ = 0;
    // The array stays the plug-in's own. buildSubmenu() writes the command ids into it, which is
    // how the plug-in learns them.
    funcItems_ = exports_.getFuncsArray(&funcCount_);
    if (!funcItems_ || funcCount_ <= 0) {
        error_ = L"getFuncsArray returned no commands";
        return false;
    }
    buildSubmenu();
    return true;
}

bool TestHost::start() {
#if defined(TAVREL_PLUGIN_DLL) && defined(TAVREL_INSTALL_DIR)
    return start(WinPath::fromUnix(TAVREL_PLUGIN_DLL), WinPath::fromUnix(TAVREL_INSTALL_DIR));
#else
    error_ = L"this build has no Tavrel.dll";
    return false;
#endif
}

bool TestHost::start(const std::filesystem::path& dll, const std::filesystem::path& installDir) {
    if (!loadPlugin(dll, installDir)) return false;
    // The command ids are already assigned when this arrives, so the plug-in can use them for its
    // toolbar icons. NPPN_READY follows once that is done.
    notify(npp::NPPN_TBMODIFICATION);
    notify(npp::NPPN_READY);
    pump();
    return true;
}

// Returns 0 for an index out of range, for a separator and before a plug-in is loaded; the callers
// treat 0 as "no such command".
int TestHost::commandId(int index) const {
    if (!funcItems_ || index < 0 || index >= funcCount_ || !funcItems_[index]._pFunc) return 0;
    return funcItems_[index]._cmdID;
}

// Menus --------------------------------------------------------------------------------------

void TestHost::buildMenus() {
    // Runs before the window exists. The Plugins menu starts with a separator and one entry;
    // buildSubmenu() later inserts the plug-in's submenu above them.
    menuBar_ = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, npp::IDM_FILE_NEW, L"&New\tCtrl+N");
    AppendMenuW(menuBar_, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&File");
    pluginsMenu_ = CreatePopupMenu();
    AppendMenuW(pluginsMenu_, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(pluginsMenu_, MF_STRING, pluginsAdminId, L"Plugins Admin...");
    AppendMenuW(menuBar_, MF_POPUP, reinterpret_cast<UINT_PTR>(pluginsMenu_), L"&Plugins");
}

void TestHost::buildSubmenu() {
    pluginSubmenu_ = CreatePopupMenu();
    int nextId = firstPluginCommandId;
    for (int i = 0; i < funcCount_; ++i) {
        npp::FuncItem& item = funcItems_[i];
        if (!item._pFunc) {
            AppendMenuW(pluginSubmenu_, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        // Separators use up no id: for command, separator, command the ids are
        // firstPluginCommandId and the one after it.
        item._cmdID = nextId++;
        // The length is bounded because a name may fill its array to the end without a terminator.
        std::wstring text(item._itemName, wcsnlen(item._itemName, npp::menuItemSize));
        // The text after the tab is shown as the shortcut, as in "Name\tCtrl+K". A shortcut whose
        // key is 0 counts as none.
        if (item._pShKey && item._pShKey->_key) text += L"\t" + shortcutText(*item._pShKey);
        AppendMenuW(pluginSubmenu_, MF_STRING | (item._init2Check ? MF_CHECKED : 0),
                    static_cast<UINT_PTR>(item._cmdID), text.c_str());
    }
    InsertMenuW(pluginsMenu_, 0, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(pluginSubmenu_),
                pluginName_.c_str());
    DrawMenuBar(window_);
}

bool TestHost::isChecked(int index) const {
    int id = commandId(index);
    return id && (GetMenuState(pluginSubmenu_, static_cast<UINT>(id), MF_BYCOMMAND) & MF_CHECKED) != 0;
}

bool TestHost::isEnabled(int index) const {
    int id = commandId(index);
    if (!id) return false;
    UINT state = GetMenuState(pluginSubmenu_, static_cast<UINT>(id), MF_BYCOMMAND);
    // GetMenuState answers -1 when the menu has no such item.
    return state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED)) == 0;
}

std::vector<std::wstring> TestHost::submenuTexts() const {
    // Each plug-in function has one menu item, so entry i of the result belongs to function i. A
    // separator gives an empty string.
    std::vector<std::wstring> texts;
    if (!pluginSubmenu_) return texts;
    for (int i = 0, n = GetMenuItemCount(pluginSubmenu_); i < n; ++i) {
        wchar_t text[300] = {};
        GetMenuStringW(pluginSubmenu_, static_cast<UINT>(i), text, 300, MF_BYPOSITION);
        texts.emplace_back(text);
    }
    return texts;
}

// Driving the plug-in ------------------------------------------------------------------------

void TestHost::runCommand(int index) {
    // Takes the road of a real menu click, through WM_COMMAND and handle(), and does not call the
    // function directly. Without a valid id only the queue is drained.
    int id = commandId(index);
    if (id) SendMessageW(window_, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    pump();
}

void TestHost::notify(unsigned code, BufferIdValue idFrom) {
    sci::SCNotification notification{};
    notification.nmhdr.hwndFrom = window_;
    notification.nmhdr.idFrom = idFrom;
    notification.nmhdr.code = code;
    notify(notification);
}

// Taken by value: the plug-in gets the address of this copy, so nothing it changes reaches the
// caller. Does nothing until the exports are resolved.
void TestHost::notify(sci::SCNotification notification) {
    if (exports_.beNotified) exports_.beNotified(&notification);
}

// Lets the view send the notification, so it arrives by WM_NOTIFY and passes through handle() like
// one caused by scrolling.
void TestHost::updateUI(int view, int updated) {
    views_[view & 1]->notifyUpdateUI(updated);
    pump();
}

LRESULT TestHost::messageProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return exports_.messageProc ? exports_.messageProc(message, wParam, lParam) : 0;
}

// Handles queued messages, once for 0 milliseconds and otherwise until the time is over.
// Registered modeless dialogs are asked first, since IsDialogMessageW supplies their keyboard
// handling; a message that one of them takes is not dispatched again.
void TestHost::pump(int milliseconds) {
    DWORD until = GetTickCount() + static_cast<DWORD>(milliseconds);
    do {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            bool dialog = false;
            for (HWND modeless : modeless_)
                if (IsWindow(modeless) && IsDialogMessageW(modeless, &msg)) {
                    dialog = true;
                    break;
                }
            if (!dialog) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
        // The signed difference in the loop condition survives the wrap of the tick counter: with
        // until at 5 and the counter at 0xFFFFFFFB it is -10, so the loop goes on.
        if (milliseconds > 0) Sleep(5);
    } while (milliseconds > 0 && static_cast<LONG>(GetTickCount() - until) < 0);
}

std::vector<HostCall> TestHost::callsOf(UINT message) const {
    std::vector<HostCall> found;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(found),
                 [message](const HostCall& call) { return call.message == message; });
    return found;
}

std::vector<HWND> TestHost::windowsWithCaption(const std::wstring& caption, bool all) {
    struct Search {
        const std::wstring* caption;
        bool all;
        std::vector<HWND> found;
    } search{&caption, all, {}};
    // Finds only top-level windows of the calling thread. The lambda captures nothing, so the
    // search state travels through lParam.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM lParam) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lParam);
            wchar_t text[256] = {};
            GetWindowTextW(window, text, 256);
            if (*s->caption == text && (s->all || IsWindowVisible(window))) s->found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::wstring TestHost::controlText(HWND dialog, int controlId) {
    HWND control = GetDlgItem(dialog, controlId);
    if (!control) return {};
    int length = GetWindowTextLengthW(control);
    // One more character than the text, because GetWindowTextW writes a terminator; the resize
    // below cuts it off again. "abc" needs 4 and ends up as 3.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(control, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

DockedPanel* TestHost::panel(HWND client) {
    for (DockedPanel& panel : panels_)
        if (panel.record.hClient == client) return &panel;
    return nullptr;
}

// Acts as a click on the panel's close button: the panel gets DMN_CLOSE and answers through
// DWLP_MSGRESULT. That value is cleared first so that an earlier answer is not taken for this one.
LRESULT TestHost::closePanel(HWND client) {
    NMHDR header{window_, 0, npp::DMN_CLOSE};
    SetWindowLongPtrW(client, DWLP_MSGRESULT, 0);
    SendMessageW(client, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
    LRESULT answer = GetWindowLongPtrW(client, DWLP_MSGRESULT);
    // 0 lets the host hide the panel; any other answer leaves it as it is. The hide is done by a
    // direct call, so it does not show up in calls_.
    if (answer == 0) {
        bool handled = false;
        answerDocking(npp::NPPM_DMMHIDE, 0, reinterpret_cast<LPARAM>(client), handled);
    }
    pump();
    return answer;
}

// Window -------------------------------------------------------------------------------------

void TestHost::layout() {
    if (!window_) return;
    RECT client;
    GetClientRect(window_, &client);
    bool docked = false;
    for (const DockedPanel& panel : panels_) docked = docked || panel.shown;
    int right = client.right;
    if (docked) {
        // The views keep at least 200 pixels. With a client width of 1480 and a dockWidth of 400,
        // right is 1076, the dock takes 404 and the panel inside its border gets the full 400.
        right = std::max<int>(200, client.right - options_.dockWidth - dockBorder);
        MoveWindow(dock_, right, 0, client.right - right, client.bottom, TRUE);
        ShowWindow(dock_, SW_SHOW);
        // Shown panels share the same rectangle, and the last of them in panels_ gives the dock
        // its caption.
        for (const DockedPanel& panel : panels_) {
            HWND hwnd = static_cast<HWND>(panel.record.hClient);
            if (panel.shown && IsWindow(hwnd)) {
                MoveWindow(hwnd, 0, dockCaption, client.right - right - dockBorder,
                           client.bottom - dockCaption - dockBorder, TRUE);
                SetWindowTextW(dock_, panel.name.c_str());
            }
        }
    } else {
        ShowWindow(dock_, SW_HIDE);
    }
    // The second view takes what the first leaves, so no pixel is lost when the width is odd: 1077
    // splits into 538 and 539.
    int half = right / 2;
    if (views_[0]) MoveWindow(views_[0]->handle(), 0, 0, half, client.bottom, TRUE);
    if (views_[1]) MoveWindow(views_[1]->handle(), half, 0, right - half, client.bottom, TRUE);
    InvalidateRect(dock_, nullptr, TRUE);
}

void TestHost::setDockWidth(int width) {
    options_.dockWidth = width;
    layout();
    pump();
}

LRESULT CALLBACK TestHost::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null before the constructor has stored the pointer and after the destructor has cleared it.
    auto* host = reinterpret_cast<TestHost*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!host) return DefWindowProcW(window, message, wParam, lParam);
    return host->handle(message, wParam, lParam);
}

LRESULT TestHost::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    bool handled = false;
    // The host's own messages are tried first; what they do not cover goes on to the switch below.
    LRESULT result = answerHostMessage(message, wParam, lParam, handled);
    if (handled) {
        // Recorded after the answer, so view and call counts are those left behind by it. Messages
        // the plug-in sends while this one is being answered therefore stand before it in calls_,
        // for example its queries during an NPPM_DOOPEN.
        HostCall call{message, wParam,       lParam,
                      result,  currentView_, {views_[0]->directCalls(), views_[1]->directCalls()}};
        calls_.push_back(call);
        return result;
    }
    switch (message) {
        case WM_SIZE:
            layout();
            return 0;
        case WM_NOTIFY: {
            // Scintilla's notifications from the views go to the plug-in as they are; the
            // plug-in gets its own copy.
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            // From the two views only SCN_UPDATEUI is passed on. Other codes and other senders are
            // answered with 0.
            if (header && (header->hwndFrom == view(0) || header->hwndFrom == view(1))) {
                if (header->code == sci::SCN_UPDATEUI) {
                    sci::SCNotification copy = *reinterpret_cast<const sci::SCNotification*>(lParam);
                    notify(copy);
                }
                return 0;
            }
            return 0;
        }
        case WM_COMMAND: {
            int id = LOWORD(wParam);
            // The range check sorts out foreign ids quickly; the match itself is made on the id
            // stored with each function.
            if (funcItems_ && id >= firstPluginCommandId && id < firstPluginCommandId + funcCount_ + 1) {
                for (int i = 0; i < funcCount_; ++i)
                    if (funcItems_[i]._pFunc && funcItems_[i]._cmdID == id) {
                        funcItems_[i]._pFunc();
                        return 0;
                    }
            }
            if (id == npp::IDM_FILE_NEW) {
                newDocument();
                return 0;
            }
            // Ids that belong to no menu function of the plug-in, such as those handed out by
            // NPPM_ALLOCATECMDID, reach it through its messageProc.
            messageProc(WM_COMMAND, wParam, lParam);
            return 0;
        }
        case WM_CLOSE:
            return 0;  // the tests close the host by destroying it
        default:
            return DefWindowProcW(window_, message, wParam, lParam);
    }
}

// Without a buffer the answer is the length, terminator not counted. The capacity has to include
// the terminator: a path of 10 characters needs 11, and with less nothing is written and the
// result is 0. On success it is the length or TRUE, as the message requires.
LRESULT TestHost::copyPath(const std::wstring& path, WPARAM capacity, LPARAM buffer, bool lengthOnSuccess) {
    auto* out = reinterpret_cast<wchar_t*>(buffer);
    if (!out) return static_cast<LRESULT>(path.size());
    if (capacity <= path.size()) return 0;
    std::copy(path.begin(), path.end(), out);
    out[path.size()] = L'\0';
    return lengthOnSuccess ? static_cast<LRESULT>(path.size()) : TRUE;
}

LRESULT TestHost::menuCommand(int command) {
    if (command == npp::IDM_FILE_NEW)
        newDocument();
    else if (command == npp::IDM_VIEW_SWITCHTO_OTHER_VIEW)
        switchView();
    // Commands the host does not carry out are answered with TRUE as well; calls_ still shows that
    // they were sent.
    return TRUE;
}

LRESULT TestHost::answerHostMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    handled = true;
    switch (message) {
        case npp::NPPM_GETCURRENTSCINTILLA:
            if (lParam) *reinterpret_cast<int*>(lParam) = currentView_;
            return TRUE;
        case npp::NPPM_GETCURRENTVIEW:
            return currentView_;
        case npp::NPPM_GETFULLCURRENTPATH: {
            const std::wstring& path = currentDocument().path;
            if (!lParam) return FALSE;
            if (wParam != 0 && wParam <= path.size()) return FALSE;
            copyPath(path, path.size() + 1, lParam, false);
            return TRUE;
        }
        case npp::NPPM_GETFULLPATHFROMBUFFERID: {
            HostDocument* document = findDocument(static_cast<BufferIdValue>(wParam));
            if (!document) return -1;
            // No bounds check, as in the host: the caller asked for the length first.
            if (lParam) copyPath(document->path, document->path.size() + 1, lParam, true);
            return static_cast<LRESULT>(document->path.size());
        }
        case npp::NPPM_GETCURRENTBUFFERID:
            return static_cast<LRESULT>(currentDocument().id());
        case npp::NPPM_GETPOSFROMBUFFERID:
            return documentPosition(static_cast<BufferIdValue>(wParam), static_cast<int>(lParam));
        case npp::NPPM_ACTIVATEDOC:
            if (lParam < 0 || static_cast<std::size_t>(lParam) >= documents_.size()) return FALSE;
            activate(*documents_[static_cast<std::size_t>(lParam)], static_cast<int>(wParam));
            return TRUE;
        case npp::NPPM_DOOPEN: {
            if (!lParam) return FALSE;
            return openFile(reinterpret_cast<const wchar_t*>(lParam)) ? TRUE : FALSE;
        }
        case npp::NPPM_MENUCOMMAND:
            return menuCommand(static_cast<int>(lParam));
        case npp::NPPM_GETMENUHANDLE:
            if (wParam == static_cast<WPARAM>(npp::NPPPLUGINMENU))
                return reinterpret_cast<LRESULT>(pluginsMenu_);
            if (wParam == static_cast<WPARAM>(npp::NPPMAINMENU)) return reinterpret_cast<LRESULT>(menuBar_);
            return 0;
        case npp::NPPM_SETMENUITEMCHECK:
            CheckMenuItem(pluginsMenu_, static_cast<UINT>(wParam),
                          MF_BYCOMMAND | (lParam ? MF_CHECKED : MF_UNCHECKED));
            return TRUE;
        case npp::NPPM_ALLOCATESUPPORTED:
            return TRUE;
        case npp::NPPM_ALLOCATECMDID: {
            auto* out = reinterpret_cast<int*>(lParam);
            int wanted = static_cast<int>(wParam);
            if (!out) return FALSE;
            if (options_.refuseCommandIds || wanted <= 0 ||
                nextDynamicId_ + wanted - 1 > lastDynamicCommandId) {
                *out = 0;
                return FALSE;
            }
            *out = nextDynamicId_;
            nextDynamicId_ += wanted;
            return TRUE;
        }
        case npp::NPPM_MODELESSDIALOG: {
            HWND dialog = reinterpret_cast<HWND>(lParam);
            if (wParam == static_cast<WPARAM>(npp::MODELESSDIALOGADD))
                return modeless_.insert(dialog).second ? reinterpret_cast<LRESULT>(dialog) : 0;
            // Removal answers NULL when the dialog was registered, as the host does.
            return modeless_.erase(dialog) ? 0 : reinterpret_cast<LRESULT>(dialog);
        }
        case npp::NPPM_GETPLUGINHOMEPATH:
            return copyPath(pluginHome().wstring(), wParam, lParam, true);
        case npp::NPPM_GETPLUGINSCONFIGDIR:
            return copyPath(configFolder().wstring(), wParam, lParam, false);
        case npp::NPPM_GETEDITORDEFAULTFOREGROUNDCOLOR:
            return options_.defaultForeground;
        case npp::NPPM_GETEDITORDEFAULTBACKGROUNDCOLOR:
            return options_.defaultBackground;
        case npp::NPPM_ISDARKMODEENABLED:
            return options_.darkMode ? TRUE : FALSE;
        case npp::NPPM_GETDARKMODECOLORS:
            if (wParam != sizeof(npp::DarkModeColors) || !lParam) return FALSE;
            *reinterpret_cast<npp::DarkModeColors*>(lParam) = options_.darkColours;
            return TRUE;
        case npp::NPPM_DARKMODESUBCLASSANDTHEME: {
            HWND target = reinterpret_cast<HWND>(lParam);
            darkModeRequests_.emplace_back(target, static_cast<ULONG>(wParam));
            if (options_.themeLikeTheHost && target && (wParam & 0x1)) themeLikeTheHost(target);
            return target ? static_cast<LRESULT>(wParam & 0x1F) : 0;
        }
        case npp::NPPM_GETTOOLBARICONSETCHOICE:
            return options_.toolbarIconSet;
        case npp::NPPM_ADDTOOLBARICON_FORDARKMODE:
            if (lParam)
                toolbarIcons_.push_back(
                    {static_cast<int>(wParam), *reinterpret_cast<npp::ToolbarIconsWithDarkMode*>(lParam)});
            return TRUE;
        case npp::NPPM_GETWINDOWSVERSION:
            return options_.windowsVersion;
        case npp::NPPM_GETNPPVERSION:
            return (8 << 16) | (wParam ? options_.minorVersion : options_.minorVersion / 10);
        default:
            return answerDocking(message, wParam, lParam, handled);
    }
}

LRESULT TestHost::answerDocking(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    // Called for messages that answerHostMessage() does not know, and by closePanel() to hide a
    // panel.
    handled = true;
    switch (message) {
        case npp::NPPM_DMMREGASDCKDLG: {
            const auto* record = reinterpret_cast<const npp::DockingData*>(lParam);
            if (!record || !IsWindow(static_cast<HWND>(record->hClient))) return FALSE;
            // A window that registers again updates its entry and raises the count instead of
            // adding a second panel.
            DockedPanel* existing = panel(static_cast<HWND>(record->hClient));
            if (!existing) {
                panels_.emplace_back();
                existing = &panels_.back();
            }
            // Copies the structure but not the strings it points to, which stay the plug-in's.
            // NPPM_DMMUPDATEDISPINFO reads them again through these pointers, so they have to
            // remain valid while the panel is registered.
            existing->record = *record;
            existing->name = copyString(record->pszName);
            existing->addInfo = copyString(record->pszAddInfo);
            existing->moduleName = copyString(record->pszModuleName);
            ++existing->registrations;
            if ((record->uMask & npp::DWS_ICONTAB) && record->hIconTab) {
                // The host keeps its own copy and destroys the icon it was given.
                if (existing->tabIcon) DestroyIcon(existing->tabIcon);
                existing->tabIcon = CopyIcon(static_cast<HICON>(record->hIconTab));
                DestroyIcon(static_cast<HICON>(record->hIconTab));
            }
            HWND client = static_cast<HWND>(record->hClient);
            // The host draws the caption itself: the panel becomes a plain child of the dock.
            LONG_PTR style = GetWindowLongPtrW(client, GWL_STYLE);
            style = (style & ~static_cast<LONG_PTR>(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME)) | WS_CHILD;
            SetWindowLongPtrW(client, GWL_STYLE, style);
            // SetParent leaves the style bits alone, so WS_POPUP has to be replaced by WS_CHILD
            // before it.
            SetParent(client, dock_);
            // SWP_FRAMECHANGED makes the window recompute its frame; without it the removed
            // caption and border could still take up space.
            SetWindowPos(client, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
            existing->shown = true;
            ShowWindow(client, SW_SHOW);
            layout();
            return TRUE;
        }
        case npp::NPPM_DMMSHOW:
        case npp::NPPM_DMMHIDE: {
            DockedPanel* docked = panel(reinterpret_cast<HWND>(lParam));
            if (!docked) return FALSE;
            docked->shown = message == npp::NPPM_DMMSHOW;
            ShowWindow(reinterpret_cast<HWND>(lParam), docked->shown ? SW_SHOW : SW_HIDE);
            layout();
            return TRUE;
        }
        case npp::NPPM_DMMUPDATEDISPINFO: {
            DockedPanel* docked = panel(reinterpret_cast<HWND>(lParam));
            // Only a panel that is shown takes over the changed strings, and layout() then puts
            // the new name into the caption. The answer is TRUE in either case.
            if (docked && docked->shown) {
                docked->name = copyString(docked->record.pszName);
                docked->addInfo = copyString(docked->record.pszAddInfo);
                layout();
            }
            return TRUE;
        }
        default:
            // Tells handle() to treat the message as an ordinary window message and not to record
            // it.
            handled = false;
            return 0;
    }
}
