// The plug-in in the real Notepad++: what a user meets first, checked from outside the
// editor's process through window messages, the clipboard and screenshots. One editor runs
// for the whole suite (it takes seconds to start) with the installed Apollo sample open;
// the checks run in the order written, each within its own time limits, and the last one
// closes the editor.
//
// Known faults are written as DISABLED_ checks, so that they are seen in every run and can
// be switched on with --gtest_also_run_disabled_tests (scripts/npp-tests passes it through);
// there are none at present.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ConfigureIds.h"
#include "DataExtractIds.h"
#include "EximFileTypeDialogIds.h"
#include "FoldStructIds.h"
#include "NppProcess.h"
#include "PanelIds.h"
#include "PreferencesIds.h"
#include "RemoteWindows.h"
#include "ThemeIds.h"
#include "ValidationIds.h"
#include "Wait.h"
#include "host/CommandIndex.h"
#include "host/CommandTable.h"
#include "host/NppApi.h"
#include "host/ScintillaApi.h"
#include "host/Screenshot.h"
#include "host/WinPath.h"
#include "model/FieldTypeStyleTable.h"
#include "model/ReadableForeground.h"

namespace {

// Scintilla messages the plug-in itself does not send.
constexpr UINT SCI_SETSAVEPOINT = 2014;
constexpr UINT SCI_CANUNDO = 2174;
constexpr UINT SCI_UNDO = 2176;
constexpr UINT SCI_PASTE = 2179;
constexpr UINT SCI_FOLDALL = 2662;
constexpr UINT SCI_SETSEL = 2160;
constexpr UINT SCI_POINTXFROMPOSITION = 2164;
constexpr UINT SCI_POINTYFROMPOSITION = 2165;
constexpr UINT SCI_TEXTHEIGHT = 2279;
// The viewer's squiggle under invalid fields: indicator 18, drawn orange-red (0x00BBGGRR).
constexpr int invalidFieldIndicator = 18;
constexpr LRESULT invalidFieldColour = 0x1E50F0;
// Notepad++'s own menu commands.
constexpr int IDM_FILE_NEW = 41001;
constexpr int IDM_FILE_CLOSE = 41003;
constexpr WPARAM SC_FOLDACTION_EXPAND = 1;

// The id Notepad++ gives an entry of our command table: it numbers the entries that have a
// function from 22000 in menu order; separators and the sample-menu placeholder get none.
int commandId(int index) {
    static CommandTable table;
    static const bool built = [] {
        CommandTable::Callbacks callbacks;
        callbacks.fill([] {});
        table.build(callbacks, false);
        return true;
    }();
    (void)built;
    int id = 22000;
    for (int entry = 0; entry < index; ++entry)
        if (table.item(entry)._pFunc) ++id;
    return id;
}

// Generous limits for a loaded two-core machine; polling ends each wait as soon as it can.
constexpr DWORD startLimitMs = 60000;
constexpr DWORD reactLimitMs = 10000;
constexpr DWORD closeLimitMs = 30000;

const wchar_t* const sampleName = L"ApolloMissions-pipe.dsv";
const wchar_t* const sampleFileType = L"Apollo Missions - Crewed (Pipe)";
// Line 1 of the sample, a Mission record: "MSN|Apollo 7|1968-10-11|Saturn IB|...".
constexpr sci::Position missionLine = 1;

std::string narrow(const std::wstring& text) {
    std::string result;
    for (wchar_t c : text) result += c < 0x80 ? static_cast<char>(c) : '?';
    return result;
}

std::string describe(const RECT& rect) {
    std::ostringstream out;
    out << "(" << rect.left << "," << rect.top << ")-(" << rect.right << "," << rect.bottom << ") "
        << rect.right - rect.left << "x" << rect.bottom - rect.top;
    return out.str();
}

}  // namespace

class RealEditor : public ::testing::Test {
protected:
    static std::unique_ptr<NppProcess> npp;
    static std::filesystem::path root;  // the prepared copy, a Windows path
    static ULONGLONG startedInMs;

    static void SetUpTestSuite() {
        const char* dir = std::getenv("TAVREL_NPP_DIR");
        if (!dir || !*dir) return;
        root = WinPath::fromUnix(dir);
        npp = std::make_unique<NppProcess>();
        ULONGLONG begin = GetTickCount64();
        std::filesystem::path sample = root / L"plugins" / L"Tavrel" / L"Samples" / sampleName;
        if (!npp->start(root / L"notepad++.exe", {sample})) return;
        // A box shown while starting (a plug-in that fails to load) holds the main window back.
        Wait::until([] { return npp->findMainWindow() || !dialogs().empty() || !npp->running(); },
                    startLimitMs);
        // Started means: the main window is there and the sample is loaded into a view.
        Wait::until([] { return view() && send(view(), sci::SCI_GETLENGTH) > 0; }, startLimitMs);
        startedInMs = GetTickCount64() - begin;
    }
    static void TearDownTestSuite() {
        if (npp && npp->running() && !npp->close(closeLimitMs)) npp->terminate();
        npp.reset();
    }

    void SetUp() override {
        if (root.empty()) GTEST_SKIP() << "TAVREL_NPP_DIR is not set: run this through scripts/npp-tests";
        ASSERT_TRUE(npp && npp->mainWindow())
            << narrow(npp ? npp->error() : L"") << " no Notepad++ main window; shown:\n" << describeDialogs();
        ASSERT_TRUE(npp->running()) << "Notepad++ is not running (exit code " << npp->exitCode() << ")";
    }

    static HWND main() { return npp ? npp->mainWindow() : nullptr; }
    // The editing view on screen: the largest visible Scintilla window of the main window.
    static HWND view() { return RemoteWindows::largestVisible(main(), L"Scintilla"); }
    // A message to a window of the editor; -1 when it does not answer in time.
    static LRESULT send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return RemoteWindows::send(window, message, wParam, lParam).value_or(-1);
    }
    static LRESULT sci(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return send(view(), message, wParam, lParam);
    }
    // Menu commands are posted: some open modal windows, and the editor must not hold us.
    static void command(int id) {
        PostMessageW(main(), WM_COMMAND, static_cast<WPARAM>(id), 0);
    }

    // The viewer panel: the dialog among the main window's descendants that holds the
    // cursor-data box.
    static HWND panel() { return RemoteWindows::dialogWithControl(main(), IDC_VIZ_CURSOR_DATA); }
    static HWND control(int id) { return GetDlgItem(panel(), id); }
    static bool panelShown() { return panel() && IsWindowVisible(panel()); }
    static void showPanel() {
        if (panelShown()) return;
        command(commandId(command::ShowPanel));
        Wait::until(panelShown, reactLimitMs);
    }
    static std::wstring cursorData() { return RemoteWindows::text(control(IDC_VIZ_CURSOR_DATA)); }

    // Visible top-level dialogs of the editor ("#32770"): message boxes and our dialogs.
    static std::vector<HWND> dialogs() {
        std::vector<HWND> shown;
        for (HWND window : RemoteWindows::topLevel(npp->id(), L"#32770"))
            if (IsWindowVisible(window)) shown.push_back(window);
        return shown;
    }
    static HWND dialog(const std::wstring& caption) {
        for (HWND window : dialogs())
            if (RemoteWindows::text(window) == caption) return window;
        return nullptr;
    }
    // What the shown dialogs say, for failure messages.
    static std::string describeDialogs() {
        std::string text;
        for (HWND window : dialogs()) text += RemoteWindows::describeTree(window);
        return text;
    }

    // Document text through SCI_GETCHARAT, one byte at a time (no pointers across processes).
    static std::string textAt(sci::Position from, sci::Position length) {
        std::string text;
        for (sci::Position pos = from; pos < from + length; ++pos)
            text += static_cast<char>(sci(sci::SCI_GETCHARAT, static_cast<WPARAM>(pos)));
        return text;
    }
    static sci::Position lineStart(sci::Position line) {
        return sci(sci::SCI_POSITIONFROMLINE, static_cast<WPARAM>(line));
    }
    // The document position where field `field` (0-based) of a "|" line starts.
    static sci::Position fieldStart(sci::Position line, int field) {
        sci::Position pos = lineStart(line);
        for (int seen = 0; seen < field; ++pos)
            if (sci(sci::SCI_GETCHARAT, static_cast<WPARAM>(pos)) == '|') ++seen;
        return pos;
    }
    static sci::Position caret() { return sci(sci::SCI_GETCURRENTPOS); }
    // Moves the caret to a byte of a field of a "|" line and waits until the panel has seen
    // it: the cursor data then names the field's number and the caret's column in it.
    static bool placeCaret(sci::Position line, int field, sci::Position offset = 0) {
        sci(sci::SCI_GOTOPOS, static_cast<WPARAM>(fieldStart(line, field) + offset));
        std::wstring number = L"Record Field#: " + std::to_wstring(field + 1) + L"/";
        std::wstring column = L"Field Column: " + std::to_wstring(offset + 1) + L"\r\n";
        return Wait::until(
            [&] {
                std::wstring data = cursorData();
                return data.find(number) != std::wstring::npos && data.find(column) != std::wstring::npos;
            },
            reactLimitMs);
    }

    // Undoes until the document reads text at pos again, a few steps at most.
    static bool undoUntil(sci::Position pos, const std::string& text) {
        for (int step = 0; step < 4 && textAt(pos, static_cast<sci::Position>(text.size())) != text; ++step)
            if (sci(SCI_CANUNDO) == 1) sci(SCI_UNDO);
        return textAt(pos, static_cast<sci::Position>(text.size())) == text;
    }

    static bool setClipboardText(const std::wstring& text) {
        if (!OpenClipboard(nullptr)) return false;
        EmptyClipboard();
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
        bool done = false;
        if (memory) {
            std::memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
            GlobalUnlock(memory);
            done = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
            if (!done) GlobalFree(memory);
        }
        CloseClipboard();
        return done;
    }

    static int foldLevel(sci::Position line) {
        return static_cast<int>(sci(sci::SCI_GETFOLDLEVEL, static_cast<WPARAM>(line)));
    }
    static bool isFoldHeader(sci::Position line) { return (foldLevel(line) & sci::SC_FOLDLEVELHEADERFLAG) != 0; }
    static bool lineVisible(sci::Position line) {
        return sci(sci::SCI_GETLINEVISIBLE, static_cast<WPARAM>(line)) != 0;
    }
    static void click(HWND button) { PostMessageW(button, BM_CLICK, 0, 0); }
    // A pop-up menu of the editor on screen (class "#32768").
    static HWND popupMenu() {
        for (HWND window : RemoteWindows::topLevel(npp->id(), L"#32768"))
            if (IsWindowVisible(window)) return window;
        return nullptr;
    }
    // The editor's window with the keyboard focus, and its active window (another process
    // asks the editor's thread).
    static GUITHREADINFO guiThread() {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        if (!GetGUIThreadInfo(GetWindowThreadProcessId(main(), nullptr), &info)) return GUITHREADINFO{};
        return info;
    }
    static HWND focused() { return guiThread().hwndFocus; }
    static HWND active() { return guiThread().hwndActive; }
    // A visible dialog of the editor other than the one given (a message box over it, which
    // carries the same caption).
    static HWND dialogOver(HWND window) {
        for (HWND shown : dialogs())
            if (shown != window) return shown;
        return nullptr;
    }
    // What a message box says: the texts of its static controls.
    static std::wstring boxText(HWND box) {
        std::wstring text;
        for (HWND child : RemoteWindows::descendants(box))
            if (RemoteWindows::className(child) == L"Static") text += RemoteWindows::text(child);
        return text;
    }
    // Typing into an edit of the editor: a click gives it the focus (the editors take typing
    // only from the focused edit), then WM_SETTEXT, which the system copies across and which
    // makes the edit notify its dialog as typing does.
    static void typeInto(HWND edit, const std::wstring& text) {
        PostMessageW(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        PostMessageW(edit, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
        Wait::until([&] { return focused() == edit; }, reactLimitMs);
        DWORD_PTR result = 0;
        SendMessageTimeoutW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG,
                            RemoteWindows::sendLimitMs, &result);
    }
    static std::string fileBytes(const std::filesystem::path& file) {
        std::string text;
        if (FILE* in = _wfopen(file.c_str(), L"rb")) {
            char buffer[4096];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) text.append(buffer, n);
            std::fclose(in);
        }
        return text;
    }
    static std::filesystem::path configFile(const wchar_t* name) {
        return root / L"plugins" / L"Config" / L"Tavrel" / name;
    }
    static HWND openFileTypeEditor() {
        placeCaret(missionLine, 0);
        command(commandId(command::ConfigureFileTypes));
        HWND editor = nullptr;
        Wait::until([&] { return (editor = dialog(L"File Type Metadata Editor")) != nullptr; }, reactLimitMs);
        return editor;
    }
    // Presses the keys in order and lets them go in reverse, as real input to the foreground window.
    static void typeKeys(std::initializer_list<WORD> keys) {
        std::vector<INPUT> inputs;
        for (WORD key : keys) {
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            input.ki.wVk = key;
            inputs.push_back(input);
        }
        for (auto it = keys.end(); it != keys.begin();) {
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            input.ki.wVk = *--it;
            input.ki.dwFlags = KEYEVENTF_KEYUP;
            inputs.push_back(input);
        }
        SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    }
    static void postKey(HWND window, WPARAM key) {
        PostMessageW(window, WM_KEYDOWN, key, 1);
        PostMessageW(window, WM_KEYUP, key, 0xC0000001);
    }

    // The installed bank statement sample pasted into a new document and detected by Clear; its
    // deliberate error is the amount "40O000" of line 11. False (with the reason) when it fails.
    static ::testing::AssertionResult showBankSample() {
        const std::filesystem::path file = root / L"plugins" / L"Tavrel" / L"Samples" / L"BankStatement-bai2.txt";
        std::wstring text;
        if (FILE* in = _wfopen(file.c_str(), L"rb")) {
            for (int c; (c = std::fgetc(in)) != EOF;) text += static_cast<wchar_t>(c);  // ASCII
            std::fclose(in);
        }
        if (text.empty()) return ::testing::AssertionFailure() << "the sample is not installed";
        command(IDM_FILE_NEW);
        if (!Wait::until([] { return sci(sci::SCI_GETLENGTH) == 0; }, reactLimitMs))
            return ::testing::AssertionFailure() << "no new document";
        if (!setClipboardText(text)) return ::testing::AssertionFailure() << "no clipboard";
        sci(SCI_PASTE);
        if (!Wait::until([&] { return sci(sci::SCI_GETLENGTH) == static_cast<LRESULT>(text.size()); }, reactLimitMs))
            return ::testing::AssertionFailure() << "not pasted";
        click(control(IDC_VIZ_CLEAR_BTN));
        if (!Wait::until([] { return RemoteWindows::text(control(IDC_VIZ_FILE_TYPE_LIST)) == L"Bank Statement (BAI2)"; },
                         reactLimitMs))
            return ::testing::AssertionFailure()
                   << "file type shown: " << narrow(RemoteWindows::text(control(IDC_VIZ_FILE_TYPE_LIST)));
        return ::testing::AssertionSuccess();
    }
    static bool marked(sci::Position pos) {
        return sci(sci::SCI_INDICATORVALUEAT, invalidFieldIndicator, static_cast<LPARAM>(pos)) == 1;
    }
    // The pixels of the indicator's colour (within a small tolerance, for the edges the editor
    // blends) below the text of [from, to) on the view's screenshot.
    static std::size_t squigglePixels(const ScreenImage& image, sci::Position from, sci::Position to) {
        const int left = static_cast<int>(sci(SCI_POINTXFROMPOSITION, 0, static_cast<LPARAM>(from)));
        const int right = static_cast<int>(sci(SCI_POINTXFROMPOSITION, 0, static_cast<LPARAM>(to)));
        const int top = static_cast<int>(sci(SCI_POINTYFROMPOSITION, 0, static_cast<LPARAM>(from)));
        const int line = static_cast<int>(sci(sci::SCI_LINEFROMPOSITION, static_cast<WPARAM>(from)));
        const int bottom = top + static_cast<int>(sci(SCI_TEXTHEIGHT, static_cast<WPARAM>(line)));
        auto alike = [](std::uint32_t a, std::uint32_t b) {
            for (int shift = 0; shift < 24; shift += 8) {
                const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
                if (d > 0x30 || d < -0x30) return false;
            }
            return true;
        };
        std::size_t count = 0;
        for (int y = std::max(top, 0); y < std::min(bottom, image.height); ++y)
            for (int x = std::max(left, 0); x < std::min(right, image.width); ++x)
                count += alike(image.pixel(x, y), static_cast<std::uint32_t>(invalidFieldColour));
        return count;
    }
    // The deliberate error of the bank sample as Scintilla holds and draws it: indicator 18 on
    // exactly the amount's bytes (read back four ways), drawn under it and under no valid amount,
    // the field's own colours kept, and the cursor data in the field saying why. The document is
    // closed unsaved at the end, so that the Apollo sample is current again.
    static void expectTheBankSamplesErrorMarked(const std::wstring& shot) {
        showPanel();
        ASSERT_TRUE(showBankSample());
        const sci::Position line = lineStart(10), amount = line + 7, amountEnd = line + 13;
        ASSERT_EQ(textAt(line, 13), "16,495,40O000");
        ASSERT_TRUE(Wait::until([&] { return marked(amount); }, reactLimitMs)) << "the amount is not marked";
        std::string marks;
        for (sci::Position pos = lineStart(9); pos < lineStart(12); ++pos)
            if (marked(pos) != (pos >= amount && pos < amountEnd)) marks += " " + std::to_string(pos - line);
        EXPECT_EQ(marks, "") << "wrongly marked or unmarked, as columns of line 11";
        const LRESULT bit = LRESULT{1} << invalidFieldIndicator;
        EXPECT_EQ(sci(sci::SCI_INDICATORALLONFOR, static_cast<WPARAM>(amount)) & bit, bit);
        EXPECT_EQ(sci(sci::SCI_INDICATORALLONFOR, static_cast<WPARAM>(amountEnd)) & bit, 0);
        EXPECT_EQ(sci(sci::SCI_INDICATORSTART, invalidFieldIndicator, static_cast<LPARAM>(amount + 2)), amount);
        EXPECT_EQ(sci(sci::SCI_INDICATOREND, invalidFieldIndicator, static_cast<LPARAM>(amount + 2)), amountEnd);
        EXPECT_EQ(sci(sci::SCI_INDICGETSTYLE, invalidFieldIndicator), sci::INDIC_SQUIGGLEPIXMAP);
        EXPECT_EQ(sci(sci::SCI_INDICGETFORE, invalidFieldIndicator), invalidFieldColour);
        const sci::Position validAmount = lineStart(9) + 7;  // 16,195,1200000,... the line above
        EXPECT_EQ(sci(sci::SCI_GETSTYLEAT, static_cast<WPARAM>(amount)) & 0xFF,
                  sci(sci::SCI_GETSTYLEAT, static_cast<WPARAM>(validAmount)) & 0xFF)
            << "the field keeps the Amount field type's colours";

        sci(sci::SCI_GOTOPOS, static_cast<WPARAM>(amount + 2));
        EXPECT_TRUE(Wait::until(
            [] { return cursorData().find(L"Invalid: does not match [+-]?\\d+(\\.\\d+)?") != std::wstring::npos; },
            reactLimitMs))
            << narrow(cursorData());
        EXPECT_NE(cursorData().find(L"Field Label: Amount:Amount"), std::wstring::npos) << narrow(cursorData());
        // The caret line's highlight and the caret are drawn over the line: the pixels are read
        // with the caret on the line below.
        sci(sci::SCI_GOTOPOS, static_cast<WPARAM>(lineStart(12)));
        Wait::until([] { return cursorData().find(L"Invalid:") == std::wstring::npos; }, reactLimitMs);
        Sleep(300);
        const ScreenImage image = Screenshot::capture(view());
        const std::size_t under = squigglePixels(image, amount, amountEnd);
        const std::size_t underValid = squigglePixels(image, validAmount, validAmount + 7);
        std::printf("[  FIGURE  ] squiggle pixels under the invalid amount: %zu, under the valid one above: %zu\n",
                    under, underValid);
        EXPECT_GE(under, 6u) << "indicator 18 is not drawn";
        EXPECT_EQ(underValid, 0u);
        sci(sci::SCI_GOTOPOS, static_cast<WPARAM>(amount + 2));
        Wait::until([] { return cursorData().find(L"Invalid:") != std::wstring::npos; }, reactLimitMs);
        Sleep(300);
        // The reason stands second, under the record type, in view at the box's default height.
        const std::wstring box = cursorData();
        EXPECT_EQ(box.find(L"Invalid:"), box.find(L"\r\n") + 2) << "the reason on the box's second line";
        Screenshot::save(main(), shot);

        sci(SCI_SETSAVEPOINT);
        command(IDM_FILE_CLOSE);
        EXPECT_TRUE(Wait::until([] { return textAt(0, 4) == "HDR|"; }, reactLimitMs)) << "the sample is not current again";
    }

    // A new document: a contacts export with two dates the installed Date field type refuses
    // (line 3 "2026-13-02", line 5 "yesterday"), detected by Clear, then Validate Document.
    // Returns its list's window once it counts the two errors; null otherwise.
    static HWND validateContactsWithBadDates() {
        showPanel();
        command(IDM_FILE_NEW);
        if (!Wait::until([] { return sci(sci::SCI_GETLENGTH) == 0; }, reactLimitMs)) return nullptr;
        const std::wstring typed = L"Id,Name,Company,Address,Note,Updated\r\n"
                                   L"1001,Ann Lee,Acme,1 Main St,ok,2026-11-02\r\n"
                                   L"1002,Bo Ng,Acme,2 Main St,month 13,2026-13-02\r\n"
                                   L"1003,Cy Orr,Acme,3 Main St,ok,2026-11-03\r\n"
                                   L"1004,Di Poe,Acme,4 Main St,a word,yesterday\r\n";
        if (!setClipboardText(typed)) return nullptr;
        sci(SCI_PASTE);
        if (!Wait::until([&] { return sci(sci::SCI_GETLENGTH) == static_cast<LRESULT>(typed.size()); }, reactLimitMs))
            return nullptr;
        click(control(IDC_VIZ_CLEAR_BTN));
        if (!Wait::until(
                [] { return RemoteWindows::text(control(IDC_VIZ_FILE_TYPE_LIST)) == L"Contacts Export (Quoted CSV)"; },
                reactLimitMs))
            return nullptr;
        command(commandId(command::ValidateDocument));
        HWND list = nullptr;
        Wait::until([&] { return (list = dialog(L"Validate Document: 2 errors")) != nullptr; }, reactLimitMs);
        return list;
    }
    // Closes the current document without saving; the sample is current again.
    static bool closeNewDocument() {
        sci(SCI_SETSAVEPOINT);
        command(IDM_FILE_CLOSE);
        return Wait::until([] { return textAt(0, 4) == "HDR|"; }, reactLimitMs);
    }
};

std::unique_ptr<NppProcess> RealEditor::npp;
std::filesystem::path RealEditor::root;
ULONGLONG RealEditor::startedInMs = 0;

TEST_F(RealEditor, StartsWithThePluginAndNoErrorBox) {
    std::printf("   Notepad++ started with the sample loaded in %llu ms\n", startedInMs);
    EXPECT_TRUE(dialogs().empty()) << "a box is shown at start:\n" << describeDialogs();
    Screenshot::save(main(), L"npp-started");
}

TEST_F(RealEditor, MenuCommandsHaveTheIdsNotepadGivesThem) {
    // The first entry shows and hides the panel; the fourteenth opens About.
    command(commandId(command::ShowPanel));
    ASSERT_TRUE(Wait::until(panelShown, reactLimitMs)) << "the first entry (22000) did not show the panel";
    command(commandId(command::ShowPanel));
    EXPECT_TRUE(Wait::until([] { return !panelShown(); }, reactLimitMs)) << "the first entry did not hide it again";

    command(commandId(command::About));
    HWND about = nullptr;
    ASSERT_TRUE(Wait::until([&] { return (about = dialog(L"About")) != nullptr; }, reactLimitMs))
        << "the fourteenth entry (" << commandId(command::About) << ") opened no About box; shown:\n" << describeDialogs();
    Screenshot::save(about, L"npp-about");
    PostMessageW(about, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(Wait::until([] { return dialog(L"About") == nullptr; }, reactLimitMs));
}

// The menu as a user opens it: Plugins (Alt+P), then its first entry, our submenu. Another
// process cannot read the editor's menus under Wine, so what it lists is seen on the
// screenshots; the check is that the submenu opens.
TEST_F(RealEditor, PluginsMenuOpensOurSubmenu) {
    PostMessageW(main(), WM_SYSCOMMAND, SC_KEYMENU, 'p');
    std::vector<HWND> menus;
    auto shownMenus = [&] {
        menus.clear();
        for (HWND window : RemoteWindows::topLevel(npp->id(), L"#32768"))
            if (IsWindowVisible(window)) menus.push_back(window);
        return menus.size();
    };
    ASSERT_TRUE(Wait::until([&] { return shownMenus() == 1; }, reactLimitMs)) << "Alt+P opened no Plugins menu";
    Screenshot::save(menus.front(), L"npp-menu-plugins");
    HWND plugins = menus.front();
    // Opened from the keyboard, the menu has its first entry selected: ours.
    postKey(plugins, VK_RIGHT);
    EXPECT_TRUE(Wait::until([&] { return shownMenus() == 2; }, reactLimitMs)) << "no submenu opened";
    for (HWND menu : menus)
        if (menu != plugins) Screenshot::save(menu, L"npp-menu-tavrel");
    for (int level = 0; level < 3 && shownMenus() > 0; ++level) {
        postKey(menus.back(), VK_ESCAPE);
        Wait::until([&, before = menus.size()] { return shownMenus() < before; }, reactLimitMs);
    }
    EXPECT_EQ(shownMenus(), 0u) << "the menus did not close";
}

TEST_F(RealEditor, PanelFillsTheDockNotepadGivesIt) {
    showPanel();
    ASSERT_TRUE(panelShown()) << "the panel did not show";
    HWND dock = GetParent(panel());
    RECT panelRect = RemoteWindows::screenRect(panel());
    RECT dockClient = RemoteWindows::clientScreenRect(dock);
    std::printf("   panel %s in %s %s, whose container is %s %s\n", describe(panelRect).c_str(),
                narrow(RemoteWindows::className(dock)).c_str(), describe(dockClient).c_str(),
                narrow(RemoteWindows::className(GetParent(dock))).c_str(),
                describe(RemoteWindows::screenRect(GetParent(dock))).c_str());
    EXPECT_TRUE(EqualRect(&panelRect, &dockClient))
        << "panel " << describe(panelRect) << ", dock client " << describe(dockClient);
    EXPECT_GT(panelRect.right - panelRect.left, 0);
    EXPECT_GT(panelRect.bottom - panelRect.top, 0);
    Screenshot::save(GetParent(dock), L"npp-panel");
}

// Notepad++ docks a new panel 200 pixels wide: the panel lays itself out for that width.
TEST_F(RealEditor, EveryPanelControlLiesInsideThePanel) {
    showPanel();
    ASSERT_TRUE(panelShown());
    RECT inside = RemoteWindows::clientScreenRect(panel());
    std::string outside;
    for (HWND child = GetWindow(panel(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child)) continue;
        RECT rect = RemoteWindows::screenRect(child);
        if (rect.left < inside.left || rect.top < inside.top || rect.right > inside.right ||
            rect.bottom > inside.bottom)
            outside += "  id " + std::to_string(GetDlgCtrlID(child)) + " \"" +
                       narrow(RemoteWindows::text(child)) + "\" " + describe(rect) + "\n";
    }
    EXPECT_TRUE(outside.empty()) << "controls outside the panel " << describe(inside) << ":\n" << outside;
}

TEST_F(RealEditor, SampleIsDetectedAndColouredFieldByField) {
    showPanel();
    ASSERT_TRUE(panelShown());
    EXPECT_TRUE(Wait::until([] { return RemoteWindows::text(control(IDC_VIZ_FILE_TYPE_LIST)) == sampleFileType; },
                            reactLimitMs))
        << "file type shown: " << narrow(RemoteWindows::text(control(IDC_VIZ_FILE_TYPE_LIST)));
    // The first three fields of the Mission line: each styled by the theme, each its own style.
    std::vector<LRESULT> styles;
    for (int field = 0; field < 3; ++field)
        // Scintilla answers with a signed byte: styles from 128 up come back negative.
        styles.push_back(sci(sci::SCI_GETSTYLEAT, static_cast<WPARAM>(fieldStart(missionLine, field))) & 0xFF);
    for (LRESULT style : styles) EXPECT_GE(style, 40) << "a field left in a lexer or default style";
    EXPECT_NE(styles[0], styles[1]);
    EXPECT_NE(styles[1], styles[2]);
    Screenshot::save(main(), L"npp-coloured");
}

TEST_F(RealEditor, CursorDataDescribesTheCaretField) {
    showPanel();
    ASSERT_TRUE(placeCaret(missionLine, 1, 2)) << narrow(cursorData());
    std::wstring data = cursorData();
    EXPECT_NE(data.find(L"Record Type: Mission"), std::wstring::npos) << narrow(data);
    EXPECT_NE(data.find(L"Record Field#: 2/11"), std::wstring::npos) << narrow(data);
    EXPECT_NE(data.find(L"Field Label: Mission"), std::wstring::npos) << narrow(data);
    EXPECT_NE(data.find(L"Field Column: 3"), std::wstring::npos) << narrow(data);
}

TEST_F(RealEditor, HopRightGoesToTheFieldsLastByteThenTheNextOnes) {
    showPanel();
    sci::Position mission = fieldStart(missionLine, 1);  // "Apollo 7"
    ASSERT_TRUE(placeCaret(missionLine, 1));
    command(commandId(command::HopRight));
    EXPECT_TRUE(Wait::until([&] { return caret() == mission + 7; }, reactLimitMs)) << "caret at " << caret();
    command(commandId(command::HopRight));
    sci::Position launch = fieldStart(missionLine, 2);  // "1968-10-11"
    EXPECT_TRUE(Wait::until([&] { return caret() == launch + 9; }, reactLimitMs)) << "caret at " << caret();
}

TEST_F(RealEditor, FieldPasteReplacesTheCaretField) {
    showPanel();
    sci::Position mission = fieldStart(missionLine, 1);
    ASSERT_EQ(textAt(mission, 9), "Apollo 7|");
    ASSERT_TRUE(placeCaret(missionLine, 1, 1));
    ASSERT_TRUE(setClipboardText(L"Apollo 99"));
    command(commandId(command::FieldPaste));
    EXPECT_TRUE(Wait::until([&] { return textAt(mission, 10) == "Apollo 99|"; }, reactLimitMs))
        << "field now reads " << textAt(mission, 10);
    // Undone as often as the paste needs, so that the next checks see the sample as shipped.
    EXPECT_TRUE(undoUntil(mission, "Apollo 7|"));
}

// The deletion and the insertion of Field Paste are one undo step: one undo gives the field
// back whole.
TEST_F(RealEditor, OneUndoTakesBackFieldPaste) {
    showPanel();
    sci::Position mission = fieldStart(missionLine, 1);
    ASSERT_EQ(textAt(mission, 9), "Apollo 7|");
    ASSERT_TRUE(placeCaret(missionLine, 1, 1));
    ASSERT_TRUE(setClipboardText(L"Apollo 99"));
    command(commandId(command::FieldPaste));
    ASSERT_TRUE(Wait::until([&] { return textAt(mission, 10) == "Apollo 99|"; }, reactLimitMs));
    sci(SCI_UNDO);
    EXPECT_EQ(textAt(mission, 9), "Apollo 7|") << "after one undo";
    undoUntil(mission, "Apollo 7|");
}

TEST_F(RealEditor, JumpToFieldMovesTheCaretToTheChosenField) {
    showPanel();
    ASSERT_TRUE(placeCaret(missionLine, 0));
    command(commandId(command::JumpToField));
    HWND jump = nullptr;
    ASSERT_TRUE(Wait::until([&] { return (jump = dialog(L"Jump to Field")) != nullptr; }, reactLimitMs))
        << "no Jump to Field dialog; shown:\n" << describeDialogs();
    HWND list = GetDlgItem(jump, IDC_JUMP_FIELD_LIST);
    EXPECT_EQ(send(list, CB_GETCOUNT), 11) << "the Mission record's eleven fields";
    Screenshot::save(jump, L"npp-jump-to-field");
    // Field 9 is the duration; choosing it as a user does: the list changes, then notifies.
    send(list, CB_SETCURSEL, 8);
    send(jump, WM_COMMAND, MAKEWPARAM(IDC_JUMP_FIELD_LIST, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    click(GetDlgItem(jump, IDC_JUMP_JUMP_BTN));
    sci::Position duration = fieldStart(missionLine, 8);
    EXPECT_TRUE(Wait::until([&] { return caret() == duration; }, reactLimitMs))
        << "caret at " << caret() << ", the duration starts at " << duration;
    if (dialog(L"Jump to Field")) click(GetDlgItem(jump, IDC_JUMP_CANCEL_BTN));
    EXPECT_TRUE(Wait::until([] { return dialog(L"Jump to Field") == nullptr; }, reactLimitMs));
}

TEST_F(RealEditor, FoldingAppliesAndFoldsLevelOne) {
    showPanel();
    click(control(IDC_FOLD_REMOVE_BTN));
    EXPECT_TRUE(Wait::until([] { return !isFoldHeader(missionLine); }, reactLimitMs)) << "Remove left the headers";
    click(control(IDC_FOLD_APPLY_BTN));
    ASSERT_TRUE(Wait::until([] { return isFoldHeader(missionLine); }, reactLimitMs))
        << "Apply made no header of the Mission line; its level is " << std::hex << foldLevel(missionLine);
    EXPECT_FALSE(isFoldHeader(missionLine + 1)) << "a crew line is no header";

    click(control(IDC_FOLD_FOLD_BTN));
    HWND menu = nullptr;
    ASSERT_TRUE(Wait::until([&] { return (menu = popupMenu()) != nullptr; }, reactLimitMs))
        << "Fold » showed no level menu";
    Screenshot::save(menu, L"npp-fold-menu");
    // "All Levels", a separator, "Level 1", ...: two steps down reach Level 1.
    postKey(menu, VK_DOWN);
    postKey(menu, VK_DOWN);
    postKey(menu, VK_RETURN);
    EXPECT_TRUE(Wait::until([] { return !lineVisible(missionLine + 1); }, reactLimitMs))
        << "Level 1 left the Mission's crew lines shown";
    EXPECT_TRUE(lineVisible(missionLine)) << "the folded header itself is shown";
    Screenshot::save(main(), L"npp-folded");
    if (popupMenu()) postKey(popupMenu(), VK_ESCAPE);
    sci(SCI_FOLDALL, SC_FOLDACTION_EXPAND);
}

// A new document typed in, which no file type describes: the command opens the File Type
// Metadata Editor with the proposal, Save colours the document; the document is then closed
// unsaved, so that the sample is current again.
TEST_F(RealEditor, NewFileTypeFromThisDocumentColoursItAfterSave) {
    showPanel();
    command(IDM_FILE_NEW);
    ASSERT_TRUE(Wait::until([] { return sci(sci::SCI_GETLENGTH) == 0; }, reactLimitMs)) << "no new document";
    const std::wstring typed = L"LOAN|B01|Book one\r\nLOAN|B02|Book two\r\nHLD|B01\r\nTRL|3\r\n";
    ASSERT_TRUE(setClipboardText(typed));
    sci(SCI_PASTE);
    ASSERT_TRUE(Wait::until([&] { return sci(sci::SCI_GETLENGTH) == static_cast<LRESULT>(typed.size()); },
                            reactLimitMs))
        << "the document holds " << sci(sci::SCI_GETLENGTH) << " bytes";
    command(commandId(command::NewFileTypeFromDocument));
    HWND editor = nullptr;
    ASSERT_TRUE(Wait::until([&] { return (editor = dialog(L"File Type Metadata Editor")) != nullptr; }, reactLimitMs))
        << "no File Type Metadata Editor; shown:\n" << describeDialogs();
    const std::wstring label = RemoteWindows::text(GetDlgItem(editor, IDC_FTE_FILE_LABEL));
    EXPECT_FALSE(label.empty());
    EXPECT_EQ(RemoteWindows::text(GetDlgItem(editor, IDC_FTE_RECORD_LABEL)), L"LOAN");
    EXPECT_EQ(RemoteWindows::text(GetDlgItem(editor, IDC_FTE_REGEX_KEY)), L"^LOAN\\|");
    EXPECT_EQ(send(GetDlgItem(editor, IDC_FTE_RECORD_LIST), LB_GETCOUNT), 3) << "LOAN, HLD, TRL";
    Screenshot::save(editor, L"npp-new-file-type-from-document");

    click(GetDlgItem(editor, IDC_FTE_SAVE));
    EXPECT_TRUE(Wait::until([&] { return RemoteWindows::text(control(IDC_VIZ_FILE_TYPE_LIST)) == label; },
                            reactLimitMs))
        << "file type shown: " << narrow(RemoteWindows::text(control(IDC_VIZ_FILE_TYPE_LIST)));
    const LRESULT first = sci(sci::SCI_GETSTYLEAT, 0) & 0xFF;
    const LRESULT second = sci(sci::SCI_GETSTYLEAT, 5) & 0xFF;  // "B01"
    EXPECT_GE(first, 40) << "the record code is coloured";
    EXPECT_NE(first, second) << "and the next field in a style of its own";
    Screenshot::save(main(), L"npp-new-file-type-saved");

    click(GetDlgItem(editor, IDC_FTE_CLOSE));
    EXPECT_TRUE(Wait::until([] { return dialog(L"File Type Metadata Editor") == nullptr; }, reactLimitMs))
        << "the editor asked something: " << describeDialogs();
    sci(SCI_SETSAVEPOINT);
    command(IDM_FILE_CLOSE);
    EXPECT_TRUE(Wait::until([] { return textAt(0, 4) == "HDR|"; }, reactLimitMs)) << "the sample is not current again";
}

// A quoted CSV typed into a new document and detected by Clear (detection is on): a field
// whose quotes hold a line break is coloured on both lines, the continuation line's cursor
// data names its record, and Field Paste quotes a value that holds the delimiter. The
// document is then closed unsaved, so that the sample is current again.
TEST_F(RealEditor, QuotedFieldsAreColouredAcrossALineBreakAndPastedQuoted) {
    showPanel();
    command(IDM_FILE_NEW);
    ASSERT_TRUE(Wait::until([] { return sci(sci::SCI_GETLENGTH) == 0; }, reactLimitMs)) << "no new document";
    const std::wstring typed = L"Id,Name,Company,Address,Note,Updated\r\n"
                               L"1001,\"Smith, John\",\"Acme\",\"12 Long Road\r\nSpringfield\",\"x\",2026-11-02\r\n"
                               L"1002,\"Okafor, Ngozi\",\"Okafor\",\"4 Harbour Street\",\"y\",2026-11-05\r\n";
    ASSERT_TRUE(setClipboardText(typed));
    sci(SCI_PASTE);
    ASSERT_TRUE(Wait::until([&] { return sci(sci::SCI_GETLENGTH) == static_cast<LRESULT>(typed.size()); },
                            reactLimitMs));
    click(control(IDC_VIZ_CLEAR_BTN));
    EXPECT_TRUE(Wait::until(
        [] { return RemoteWindows::text(control(IDC_VIZ_FILE_TYPE_LIST)) == L"Contacts Export (Quoted CSV)"; },
        reactLimitMs))
        << "file type shown: " << narrow(RemoteWindows::text(control(IDC_VIZ_FILE_TYPE_LIST)));
    const sci::Position record = lineStart(1);
    const sci::Position address = record + static_cast<sci::Position>(std::string("1001,\"Smith, John\",\"Acme\",").size());
    const sci::Position continued = lineStart(2);  // Springfield","x",2026-11-02
    ASSERT_EQ(textAt(continued, 12), "Springfield\"");
    const LRESULT addressStyle = sci(sci::SCI_GETSTYLEAT, static_cast<WPARAM>(address)) & 0xFF;
    EXPECT_GE(addressStyle, 40);
    EXPECT_EQ(sci(sci::SCI_GETSTYLEAT, static_cast<WPARAM>(continued)) & 0xFF, addressStyle) << "the address goes on";
    EXPECT_NE(sci(sci::SCI_GETSTYLEAT, static_cast<WPARAM>(continued + 13)) & 0xFF, addressStyle) << "the note";
    EXPECT_EQ(sci(sci::SCI_GETSTYLEAT, static_cast<WPARAM>(record + 8)) & 0xFF,
              sci(sci::SCI_GETSTYLEAT, static_cast<WPARAM>(record + 5)) & 0xFF)
        << "the comma inside \"Smith, John\" cuts nothing";

    sci(sci::SCI_GOTOPOS, static_cast<WPARAM>(continued + 2));
    EXPECT_TRUE(Wait::until([] { return cursorData().find(L"Continued: from line 2") != std::wstring::npos; },
                            reactLimitMs))
        << narrow(cursorData());
    EXPECT_NE(cursorData().find(L"Record Type: Contact"), std::wstring::npos) << narrow(cursorData());
    EXPECT_NE(cursorData().find(L"Field Label: Address"), std::wstring::npos) << narrow(cursorData());
    Screenshot::save(main(), L"npp-quoted-continuation");

    const sci::Position company = record + static_cast<sci::Position>(std::string("1001,\"Smith, John\",").size());
    sci(sci::SCI_GOTOPOS, static_cast<WPARAM>(company + 2));
    ASSERT_TRUE(Wait::until([] { return cursorData().find(L"Field Label: Company") != std::wstring::npos; },
                            reactLimitMs))
        << narrow(cursorData());
    ASSERT_TRUE(setClipboardText(L"Bolt, Nut & \"Co\""));
    command(commandId(command::FieldPaste));
    const std::string pasted = "\"Bolt, Nut & \"\"Co\"\"\",";
    EXPECT_TRUE(Wait::until([&] { return textAt(company, static_cast<sci::Position>(pasted.size())) == pasted; },
                            reactLimitMs))
        << "field now reads " << textAt(company, static_cast<sci::Position>(pasted.size()));

    sci(SCI_SETSAVEPOINT);
    command(IDM_FILE_CLOSE);
    EXPECT_TRUE(Wait::until([] { return textAt(0, 4) == "HDR|"; }, reactLimitMs)) << "the sample is not current again";
}

// A stray quote opens a field that no quote closes: it is closed at the line limit (100
// lines), the cursor data says so on that line, and the next line is a record of its own.
TEST_F(RealEditor, AStrayQuoteIsClosedAtTheLineLimitAndSaidSo) {
    showPanel();
    command(IDM_FILE_NEW);
    ASSERT_TRUE(Wait::until([] { return sci(sci::SCI_GETLENGTH) == 0; }, reactLimitMs)) << "no new document";
    std::wstring typed = L"Id,Name,Company,Address,Note,Updated\r\n1001,\"Stray quote,x,y,z,2026-11-02\r\n";
    for (int i = 0; i < 110; ++i) typed += std::to_wstring(2000 + i) + L",Name,Company,Address,Note,2026-11-02\r\n";
    ASSERT_TRUE(setClipboardText(typed));
    sci(SCI_PASTE);
    ASSERT_TRUE(Wait::until([&] { return sci(sci::SCI_GETLENGTH) == static_cast<LRESULT>(typed.size()); },
                            reactLimitMs));
    click(control(IDC_VIZ_CLEAR_BTN));
    ASSERT_TRUE(Wait::until(
        [] { return RemoteWindows::text(control(IDC_VIZ_FILE_TYPE_LIST)) == L"Contacts Export (Quoted CSV)"; },
        reactLimitMs));
    sci(sci::SCI_GOTOPOS, static_cast<WPARAM>(lineStart(100) + 1));  // line 101: the field's 100th line
    EXPECT_TRUE(Wait::until(
        [] { return cursorData().find(L"Quote Error: field closed at the line limit") != std::wstring::npos; },
        reactLimitMs))
        << narrow(cursorData());
    // Marked as an invalid field is (the viewer's squiggle indicator, 18).
    EXPECT_EQ(sci(sci::SCI_INDICATORVALUEAT, 18, static_cast<LPARAM>(lineStart(100) + 1)), 1);
    EXPECT_EQ(sci(sci::SCI_INDICATORVALUEAT, 18, static_cast<LPARAM>(lineStart(101) + 1)), 0);
    Screenshot::save(main(), L"npp-quoted-capped");
    sci(sci::SCI_GOTOPOS, static_cast<WPARAM>(lineStart(101) + 1));
    EXPECT_TRUE(Wait::until([] { return cursorData().find(L"Field Label: Id") != std::wstring::npos; }, reactLimitMs))
        << narrow(cursorData());
    EXPECT_EQ(cursorData().find(L"Continued"), std::wstring::npos) << narrow(cursorData());

    sci(SCI_SETSAVEPOINT);
    command(IDM_FILE_CLOSE);
    EXPECT_TRUE(Wait::until([] { return textAt(0, 4) == "HDR|"; }, reactLimitMs)) << "the sample is not current again";
}

// About as the keyboard meets it: the focus starts on OK, and Enter closes the box.
TEST_F(RealEditor, AboutStartsOnOkAndEnterClosesIt) {
    command(commandId(command::About));
    HWND about = nullptr;
    ASSERT_TRUE(Wait::until([&] { return (about = dialog(L"About")) != nullptr; }, reactLimitMs));
    EXPECT_TRUE(Wait::until([&] { return focused() == GetDlgItem(about, IDOK); }, reactLimitMs))
        << "focus on " << narrow(RemoteWindows::text(focused()));
    postKey(focused(), VK_RETURN);
    EXPECT_TRUE(Wait::until([] { return dialog(L"About") == nullptr; }, reactLimitMs)) << "Enter left it open";
}

// Opening the File Type Metadata Editor again while it is shown brings it to the front and
// keeps what was typed; its exchange dialog, closed, gives the keyboard back to it.
TEST_F(RealEditor, AShownEditorOpenedAgainKeepsWhatWasTypedAndGetsTheKeyboardBackFromItsExchangeDialog) {
    showPanel();
    HWND editor = openFileTypeEditor();
    ASSERT_NE(editor, nullptr) << describeDialogs();
    HWND label = GetDlgItem(editor, IDC_FTE_FILE_LABEL);
    typeInto(label, L"Typed, not accepted");
    ASSERT_TRUE(Wait::until([&] { return RemoteWindows::text(GetDlgItem(editor, IDC_FTE_FILE_ACCEPT)) == L"Accept*"; },
                            reactLimitMs));
    SetForegroundWindow(main());
    Wait::until([] { return active() == main(); }, reactLimitMs);
    command(commandId(command::ConfigureFileTypes));
    EXPECT_TRUE(Wait::until([&] { return active() == editor; }, reactLimitMs)) << "not brought to the front";
    EXPECT_EQ(dialog(L"File Type Metadata Editor"), editor);
    EXPECT_EQ(RemoteWindows::text(label), L"Typed, not accepted");

    click(GetDlgItem(editor, IDC_FTE_FILE_RESET));
    ASSERT_TRUE(Wait::until([&] { return RemoteWindows::text(GetDlgItem(editor, IDC_FTE_FILE_ACCEPT)) == L"Accept"; },
                            reactLimitMs));
    click(GetDlgItem(editor, IDC_FTE_EXTRACT));
    HWND exchange = nullptr;
    ASSERT_TRUE(Wait::until([&] { return (exchange = dialog(L"Extract File Type Metadata")) != nullptr; }, reactLimitMs));
    click(GetDlgItem(exchange, 8));
    EXPECT_TRUE(Wait::until([&] { return !IsWindowVisible(exchange) && active() == editor; }, reactLimitMs))
        << "active: " << narrow(RemoteWindows::text(active()));
    click(GetDlgItem(editor, IDC_FTE_CLOSE));
    EXPECT_TRUE(Wait::until([] { return dialogs().empty(); }, reactLimitMs)) << describeDialogs();
}

// A save that would add a problem (a theme named like the [Base] section, in any case) is
// refused with the problem named, and Themes.ini stays as it was.
TEST_F(RealEditor, ASaveThatWouldAddAProblemIsRefusedAndNamesIt) {
    showPanel();
    const std::string before = fileBytes(configFile(L"Themes.ini"));
    ASSERT_FALSE(before.empty());
    command(commandId(command::ConfigureThemes));
    HWND editor = nullptr;
    ASSERT_TRUE(Wait::until([&] { return (editor = dialog(L"Viewer Theme Editor")) != nullptr; }, reactLimitMs));
    click(GetDlgItem(editor, IDC_THEME_CLONE));
    typeInto(GetDlgItem(editor, IDC_THEME_LABEL_EDIT), L"bASE");
    ASSERT_TRUE(Wait::until([&] { return RemoteWindows::text(GetDlgItem(editor, IDC_THEME_ACCEPT)) == L"Accept*"; },
                            reactLimitMs))
        << "the clone's label is not pending";
    click(GetDlgItem(editor, IDC_THEME_ACCEPT));
    click(GetDlgItem(editor, IDC_THEME_SAVE));
    HWND box = nullptr;
    ASSERT_TRUE(Wait::until([&] { return (box = dialogOver(editor)) != nullptr; }, reactLimitMs)) << "no message";
    const std::wstring said = boxText(box);
    Screenshot::save(box, L"npp-save-refused");
    EXPECT_NE(said.find(L"Nothing was saved"), std::wstring::npos) << narrow(said);
    EXPECT_NE(said.find(L"bASE"), std::wstring::npos) << narrow(said);
    click(GetDlgItem(box, IDOK));
    ASSERT_TRUE(Wait::until([&] { return dialogOver(editor) == nullptr; }, reactLimitMs));
    EXPECT_EQ(fileBytes(configFile(L"Themes.ini")), before);

    click(GetDlgItem(editor, IDC_THEME_CLOSE));
    ASSERT_TRUE(Wait::until([&] { return (box = dialogOver(editor)) != nullptr; }, reactLimitMs)) << "no question";
    EXPECT_NE(boxText(box).find(L"Discard changes?"), std::wstring::npos) << narrow(boxText(box));
    click(GetDlgItem(box, IDYES));
    EXPECT_TRUE(Wait::until([] { return dialogs().empty(); }, reactLimitMs)) << describeDialogs();
}

// Load Backup in the File Type Metadata Editor: the backup is shown (with the save
// button's "*") only until the editor is closed; opened again, it shows the primary file.
// The backup is the newest of Viewer.ini, made by the save of a new file type above.
TEST_F(RealEditor, ABackupIsShownOnlyUntilTheEditorIsClosed) {
    showPanel();
    std::filesystem::path backup;
    for (const auto& entry : std::filesystem::directory_iterator(configFile(L"Backup")))
        if (entry.path().filename().wstring().rfind(L"Viewer", 0) == 0 && entry.path() > backup)
            backup = entry.path();  // the newest: the names carry the time
    ASSERT_FALSE(backup.empty()) << "no backup of Viewer.ini";
    HWND editor = openFileTypeEditor();
    ASSERT_NE(editor, nullptr);
    HWND fileTypes = GetDlgItem(editor, IDC_FTE_FILE_TYPE_LIST);
    const LRESULT primaryCount = send(fileTypes, LB_GETCOUNT);
    const std::wstring saveText = L"&Save as Primary Configuration";

    click(GetDlgItem(editor, IDC_FTE_LOAD_BACKUP));
    HWND chooser = nullptr;
    ASSERT_TRUE(Wait::until([&] { return (chooser = dialog(L"Open Backup Configuration File")) != nullptr; },
                            reactLimitMs));
    HWND name = RemoteWindows::findDescendant(chooser, L"Edit");
    ASSERT_NE(name, nullptr) << RemoteWindows::describeTree(chooser);
    typeInto(name, backup.wstring());
    click(GetDlgItem(chooser, IDOK));
    EXPECT_TRUE(Wait::until([&] { return RemoteWindows::text(GetDlgItem(editor, IDC_FTE_SAVE)) == saveText + L"*"; },
                            reactLimitMs))
        << "save button: " << narrow(RemoteWindows::text(GetDlgItem(editor, IDC_FTE_SAVE))) << "\n" << describeDialogs();
    EXPECT_EQ(send(fileTypes, LB_GETCOUNT), primaryCount - 1) << "the backup lacks the new file type";

    click(GetDlgItem(editor, IDC_FTE_CLOSE));
    HWND box = nullptr;
    ASSERT_TRUE(Wait::until([&] { return (box = dialogOver(editor)) != nullptr; }, reactLimitMs)) << "Close asked nothing";
    EXPECT_NE(boxText(box).find(L"Discard changes?"), std::wstring::npos) << narrow(boxText(box));
    click(GetDlgItem(box, IDYES));
    ASSERT_TRUE(Wait::until([] { return dialogs().empty(); }, reactLimitMs)) << describeDialogs();

    editor = openFileTypeEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(send(GetDlgItem(editor, IDC_FTE_FILE_TYPE_LIST), LB_GETCOUNT), primaryCount);
    EXPECT_EQ(RemoteWindows::text(GetDlgItem(editor, IDC_FTE_SAVE)), saveText);
    click(GetDlgItem(editor, IDC_FTE_CLOSE));
    EXPECT_TRUE(Wait::until([] { return dialogs().empty(); }, reactLimitMs)) << describeDialogs();
}

// An append the editor takes nothing from keeps the exchange dialog and its text, and says
// why. A Starts With is escaped only where the expression engine needs it ("|" but not ",").
// With no record type, the field-labels box takes no typing.
TEST_F(RealEditor, ARefusedAppendKeepsItsTextAStartsWithIsEscapedSparinglyAndNoRecordTypeGreysTheLabels) {
    showPanel();
    HWND editor = openFileTypeEditor();
    ASSERT_NE(editor, nullptr);
    click(GetDlgItem(editor, IDC_FTE_APPEND));
    HWND exchange = nullptr;
    ASSERT_TRUE(Wait::until([&] { return (exchange = dialog(L"Append File Type Metadata")) != nullptr; }, reactLimitMs));
    const std::wstring pasted = L"[Notes]\r\nNothing=here\r\n";
    typeInto(GetDlgItem(exchange, IDC_EXIM_TEXT), pasted);
    click(GetDlgItem(exchange, IDC_EXIM_APPEND_BTN));
    HWND box = nullptr;
    ASSERT_TRUE(Wait::until(
        [&] {
            for (HWND shown : dialogs())
                if (shown != editor && shown != exchange) box = shown;
            return box != nullptr && !boxText(box).empty();
        },
        reactLimitMs))
        << describeDialogs();
    EXPECT_NE(boxText(box).find(L"Nothing was appended"), std::wstring::npos) << narrow(boxText(box));
    click(GetDlgItem(box, IDOK));
    EXPECT_TRUE(Wait::until([&] { return IsWindowVisible(exchange) && dialogs().size() == 2; }, reactLimitMs))
        << describeDialogs();
    EXPECT_EQ(RemoteWindows::text(GetDlgItem(exchange, IDC_EXIM_TEXT)), pasted);
    click(GetDlgItem(exchange, IDC_EXIM_CLOSE_BTN));
    ASSERT_TRUE(Wait::until([&] { return !IsWindowVisible(exchange); }, reactLimitMs));

    // A Starts With ending in the delimiter keys the record type on those very characters.
    typeInto(GetDlgItem(editor, IDC_FTE_STARTS_WITH), L"01|");
    EXPECT_TRUE(Wait::until([&] { return RemoteWindows::text(GetDlgItem(editor, IDC_FTE_REGEX_KEY)) == L"^01\\|"; },
                            reactLimitMs))
        << narrow(RemoteWindows::text(GetDlgItem(editor, IDC_FTE_REGEX_KEY)));
    typeInto(GetDlgItem(editor, IDC_FTE_STARTS_WITH), L"01,");
    EXPECT_TRUE(Wait::until([&] { return RemoteWindows::text(GetDlgItem(editor, IDC_FTE_REGEX_KEY)) == L"^01,"; },
                            reactLimitMs))
        << narrow(RemoteWindows::text(GetDlgItem(editor, IDC_FTE_REGEX_KEY)));
    click(GetDlgItem(editor, IDC_FTE_RECORD_RESET));
    EXPECT_TRUE(Wait::until([&] { return RemoteWindows::text(GetDlgItem(editor, IDC_FTE_STARTS_WITH)) == L"HDR"; },
                            reactLimitMs));

    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(editor, IDC_FTE_FIELD_LABELS))) << "a record type is selected";
    // A new file type comes with one blank record type; deleted, none is left.
    click(GetDlgItem(editor, IDC_FTE_FILE_NEW));
    ASSERT_TRUE(Wait::until([&] { return send(GetDlgItem(editor, IDC_FTE_RECORD_LIST), LB_GETCOUNT) == 1; },
                            reactLimitMs));
    click(GetDlgItem(editor, IDC_FTE_RECORD_DELETE));
    if (Wait::until([&] { return (box = dialogOver(editor)) != nullptr; }, reactLimitMs / 5)) click(GetDlgItem(box, IDYES));
    ASSERT_TRUE(Wait::until([&] { return send(GetDlgItem(editor, IDC_FTE_RECORD_LIST), LB_GETCOUNT) == 0; },
                            reactLimitMs));
    EXPECT_TRUE(Wait::until([&] { return !IsWindowEnabled(GetDlgItem(editor, IDC_FTE_FIELD_LABELS)); }, reactLimitMs))
        << "the field-labels box takes typing without a record type";
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(editor, IDC_FTE_FIELD_ACCEPT)));
    click(GetDlgItem(editor, IDC_FTE_CLOSE));
    if (Wait::until([&] { return (box = dialogOver(editor)) != nullptr; }, reactLimitMs / 5)) click(GetDlgItem(box, IDYES));
    EXPECT_TRUE(Wait::until([] { return dialogs().empty(); }, reactLimitMs)) << describeDialogs();
}

// A file type made from a new document and then deleted again: after the second save the
// document is uncoloured and the panel's theme list is off. The document is closed unsaved,
// so that the sample is current again.
TEST_F(RealEditor, DeletingTheDocumentsFileTypeUncoloursIt) {
    showPanel();
    command(IDM_FILE_NEW);
    ASSERT_TRUE(Wait::until([] { return sci(sci::SCI_GETLENGTH) == 0; }, reactLimitMs)) << "no new document";
    const std::wstring typed = L"ZQX;1;one\r\nZQX;2;two\r\nEND;2\r\n";
    ASSERT_TRUE(setClipboardText(typed));
    sci(SCI_PASTE);
    ASSERT_TRUE(Wait::until([&] { return sci(sci::SCI_GETLENGTH) == static_cast<LRESULT>(typed.size()); },
                            reactLimitMs));
    command(commandId(command::NewFileTypeFromDocument));
    HWND editor = nullptr;
    ASSERT_TRUE(Wait::until([&] { return (editor = dialog(L"File Type Metadata Editor")) != nullptr; }, reactLimitMs));
    click(GetDlgItem(editor, IDC_FTE_SAVE));
    ASSERT_TRUE(Wait::until([] { return (sci(sci::SCI_GETSTYLEAT, 0) & 0xFF) >= 40; }, reactLimitMs))
        << "the saved file type does not colour the document";
    EXPECT_TRUE(IsWindowEnabled(control(IDC_VIZ_THEME_LIST)));

    click(GetDlgItem(editor, IDC_FTE_FILE_DELETE));
    HWND box = nullptr;
    if (Wait::until([&] { return (box = dialogOver(editor)) != nullptr; }, reactLimitMs / 5)) click(GetDlgItem(box, IDYES));
    click(GetDlgItem(editor, IDC_FTE_SAVE));
    // The save may ask or tell about the deleted file type's references: yes to each.
    for (int asked = 0; asked < 3 && Wait::until([&] { return (box = dialogOver(editor)) != nullptr; }, reactLimitMs / 5);
         ++asked) {
        std::printf("   the save said: %s\n", narrow(boxText(box)).c_str());
        click(GetDlgItem(box, GetDlgItem(box, IDYES) ? IDYES : IDOK));
        Wait::until([&] { return !IsWindowVisible(box); }, reactLimitMs);
    }
    EXPECT_TRUE(Wait::until([] { return (sci(sci::SCI_GETSTYLEAT, 0) & 0xFF) < 40; }, reactLimitMs))
        << "the document keeps the deleted file type's colours";
    EXPECT_TRUE(Wait::until([] { return !IsWindowEnabled(control(IDC_VIZ_THEME_LIST)); }, reactLimitMs))
        << "the theme list stays on";
    Screenshot::save(main(), L"npp-file-type-deleted");
    click(GetDlgItem(editor, IDC_FTE_CLOSE));
    EXPECT_TRUE(Wait::until([] { return dialogs().empty(); }, reactLimitMs)) << describeDialogs();
    sci(SCI_SETSAVEPOINT);
    command(IDM_FILE_CLOSE);
    EXPECT_TRUE(Wait::until([] { return textAt(0, 4) == "HDR|"; }, reactLimitMs)) << "the sample is not current again";
}

// A theme renamed in the Viewer Theme Editor while the File Type Metadata Editor is open:
// Viewer.ini is pointed at the new name and the open editor shows it. The theme gets its
// name back at the end, the same way.
TEST_F(RealEditor, AnOpenFileTypeEditorFollowsAThemeRenamedMeanwhile) {
    showPanel();
    HWND fileTypes = openFileTypeEditor();
    ASSERT_NE(fileTypes, nullptr);
    HWND fileTheme = GetDlgItem(fileTypes, IDC_FTE_FILE_THEME);
    const std::wstring theme = RemoteWindows::text(fileTheme);
    ASSERT_FALSE(theme.empty());
    // The Theme Editor opens on the document's theme; it is renamed, saved, and the question
    // whether to point the file types at the new name answered Yes.
    auto rename = [&](const std::wstring& from, const std::wstring& to) {
        command(commandId(command::ConfigureThemes));
        HWND themes = nullptr;
        ASSERT_TRUE(Wait::until([&] { return (themes = dialog(L"Viewer Theme Editor")) != nullptr; }, reactLimitMs));
        ASSERT_EQ(RemoteWindows::text(GetDlgItem(themes, IDC_THEME_LABEL_EDIT)), from);
        typeInto(GetDlgItem(themes, IDC_THEME_LABEL_EDIT), to);
        click(GetDlgItem(themes, IDC_THEME_ACCEPT));
        click(GetDlgItem(themes, IDC_THEME_SAVE));
        HWND box = nullptr;
        for (int asked = 0; asked < 3; ++asked) {
            if (!Wait::until(
                    [&] {
                        for (HWND shown : dialogs())
                            if (shown != themes && shown != fileTypes) box = shown;
                        return box != nullptr && IsWindowVisible(box);
                    },
                    reactLimitMs / 2))
                break;
            const std::wstring said = boxText(box);
            click(GetDlgItem(box, GetDlgItem(box, IDYES) ? IDYES : IDOK));
            Wait::until([&] { return !IsWindowVisible(box); }, reactLimitMs);
            box = nullptr;
            if (said.find(L"Point those") == std::wstring::npos) ADD_FAILURE() << "asked: " << narrow(said);
        }
        EXPECT_TRUE(Wait::until([&] { return RemoteWindows::text(fileTheme) == to; }, reactLimitMs))
            << "the open File Type Metadata Editor shows " << narrow(RemoteWindows::text(fileTheme));
        EXPECT_NE(fileBytes(configFile(L"Viewer.ini")).find("FileTheme=" + narrow(to) + "\r\n"), std::string::npos);
        click(GetDlgItem(themes, IDC_THEME_CLOSE));
        ASSERT_TRUE(Wait::until([&] { return !IsWindowVisible(themes); }, reactLimitMs));
    };
    rename(theme, theme + L" Two");
    rename(theme + L" Two", theme);
    click(GetDlgItem(fileTypes, IDC_FTE_CLOSE));
    EXPECT_TRUE(Wait::until([] { return dialogs().empty(); }, reactLimitMs)) << describeDialogs();
}

// The Fold Structures Editor's list scrolls to its longest label, and Data Extraction's row
// buttons carry their images.
TEST_F(RealEditor, ListsScrollToLongLabelsAndRowButtonsShowImages) {
    showPanel();
    command(commandId(command::DefineFoldStructures));
    HWND fold = nullptr;
    ASSERT_TRUE(Wait::until([&] { return (fold = dialog(L"Fold Structures Editor")) != nullptr; }, reactLimitMs));
    HWND list = GetDlgItem(fold, IDC_FS_STRUCT_LIST);
    const RECT client = RemoteWindows::clientScreenRect(list);
    EXPECT_GT(send(list, LB_GETHORIZONTALEXTENT), client.right - client.left) << "no extent past the list's width";
    click(GetDlgItem(fold, 8));
    ASSERT_TRUE(Wait::until([] { return dialogs().empty(); }, reactLimitMs));

    placeCaret(missionLine, 0);
    command(commandId(command::DataExtraction));
    HWND extraction = nullptr;
    ASSERT_TRUE(Wait::until([&] { return (extraction = dialog(L"Tavrel Data Extraction")) != nullptr; }, reactLimitMs));
    EXPECT_NE(send(GetDlgItem(extraction, IDC_EXT_INSERT), BM_GETIMAGE, IMAGE_BITMAP), 0);
    EXPECT_NE(send(GetDlgItem(extraction, IDC_EXT_DELETE), BM_GETIMAGE, IMAGE_BITMAP), 0);
    // The template filter keeps a typed line item.
    typeInto(GetDlgItem(extraction, IDC_EXT_PREFIX), L"typed");
    click(GetDlgItem(extraction, IDC_EXT_ONLY_CURRENT));
    Wait::until([&] { return send(GetDlgItem(extraction, IDC_EXT_ONLY_CURRENT), BM_GETCHECK) == BST_UNCHECKED; },
                reactLimitMs);
    EXPECT_EQ(RemoteWindows::text(GetDlgItem(extraction, IDC_EXT_PREFIX)), L"typed");
    click(GetDlgItem(extraction, IDC_EXT_ONLY_CURRENT));
    Wait::until([&] { return send(GetDlgItem(extraction, IDC_EXT_ONLY_CURRENT), BM_GETCHECK) == BST_CHECKED; },
                reactLimitMs);
    typeInto(GetDlgItem(extraction, IDC_EXT_PREFIX), L"");
    // An item inserted under one with a record type starts with that record type.
    HWND firstRecord = GetDlgItem(extraction, IDC_EXT_RECORD);
    send(firstRecord, CB_SETCURSEL, 1);
    send(extraction, WM_COMMAND, MAKEWPARAM(IDC_EXT_RECORD, CBN_SELCHANGE), reinterpret_cast<LPARAM>(firstRecord));
    const std::wstring recordType = RemoteWindows::text(firstRecord);
    ASSERT_NE(recordType, L"-");
    click(GetDlgItem(extraction, IDC_EXT_INSERT + 1));
    EXPECT_TRUE(Wait::until([&] { return RemoteWindows::text(GetDlgItem(extraction, IDC_EXT_RECORD + 1)) == recordType; },
                            reactLimitMs))
        << "the inserted item shows " << narrow(RemoteWindows::text(GetDlgItem(extraction, IDC_EXT_RECORD + 1)));
    click(GetDlgItem(extraction, IDC_EXT_DELETE + 1));
    send(firstRecord, CB_SETCURSEL, 0);
    send(extraction, WM_COMMAND, MAKEWPARAM(IDC_EXT_RECORD, CBN_SELCHANGE), reinterpret_cast<LPARAM>(firstRecord));
    click(GetDlgItem(extraction, 8));
    EXPECT_TRUE(Wait::until([] { return dialogs().empty(); }, reactLimitMs)) << describeDialogs();
}

TEST_F(RealEditor, TheBankSamplesInvalidAmountIsSquiggledAndExplained) {
    expectTheBankSamplesErrorMarked(L"npp-invalid-amount");
}

// Notepad++'s own marks leave indicator 18 alone: a selected word is highlighted at its other
// places (smart highlighting) with an indicator of the editor's, and the viewer's mark stays.
TEST_F(RealEditor, SmartHighlightingUsesAnotherIndicatorThanTheSquiggle) {
    showPanel();
    ASSERT_TRUE(showBankSample());
    const sci::Position amount = lineStart(10) + 7;
    ASSERT_TRUE(Wait::until([&] { return marked(amount); }, reactLimitMs));
    const sci::Position currency = lineStart(2) + 14, other = lineStart(8) + 14;  // "USD" of two accounts
    ASSERT_EQ(textAt(currency, 3), "USD");
    ASSERT_EQ(textAt(other, 3), "USD");
    sci(SCI_SETSEL, static_cast<WPARAM>(currency), static_cast<LPARAM>(currency + 3));
    const bool highlighted = Wait::until([&] { return sci(sci::SCI_INDICATORALLONFOR, static_cast<WPARAM>(other)) != 0; },
                                         reactLimitMs);
    const LRESULT bits = sci(sci::SCI_INDICATORALLONFOR, static_cast<WPARAM>(other));
    std::printf("[  FIGURE  ] indicators on the other \"USD\" after selecting one: 0x%llx\n",
                static_cast<unsigned long long>(bits));
    EXPECT_TRUE(highlighted) << "Notepad++ highlighted nothing";
    EXPECT_EQ(bits & (LRESULT{1} << invalidFieldIndicator), 0);
    EXPECT_TRUE(marked(amount)) << "the viewer's mark was taken away";
    EXPECT_FALSE(marked(other));
    sci(SCI_SETSAVEPOINT);
    command(IDM_FILE_CLOSE);
    EXPECT_TRUE(Wait::until([] { return textAt(0, 4) == "HDR|"; }, reactLimitMs)) << "the sample is not current again";
}

// Validate Document lists the invalid dates of a pasted contacts export (the installed Date
// field type's expression); Next and Previous Error select them in turn.
TEST_F(RealEditor, ValidateDocumentListsTheErrorsAndNextErrorSelectsThem) {
    HWND list = validateContactsWithBadDates();
    ASSERT_NE(list, nullptr) << "no list with two errors; shown:\n" << describeDialogs();
    EXPECT_EQ(send(GetDlgItem(list, IDC_VAL_LIST), LVM_GETITEMCOUNT), 2);
    EXPECT_EQ(RemoteWindows::text(GetDlgItem(list, IDC_VAL_STATUS)), L"2 errors in 6 lines.");
    Screenshot::save(list, L"npp-validation-list");

    const sci::Position month = lineStart(2) + static_cast<sci::Position>(std::string("1002,Bo Ng,Acme,2 Main St,month 13,").size());
    const sci::Position word = lineStart(4) + static_cast<sci::Position>(std::string("1004,Di Poe,Acme,4 Main St,a word,").size());
    auto selected = [](sci::Position from, sci::Position to) {
        return Wait::until([&] { return sci(sci::SCI_GETSELECTIONSTART) == from && sci(sci::SCI_GETSELECTIONEND) == to; },
                           reactLimitMs);
    };
    sci(sci::SCI_GOTOPOS, 0);
    command(commandId(command::NextError));
    EXPECT_TRUE(selected(month, month + 10)) << "selection " << sci(sci::SCI_GETSELECTIONSTART) << "-"
                                              << sci(sci::SCI_GETSELECTIONEND);
    EXPECT_TRUE(Wait::until(
        [] { return cursorData().find(L"Invalid: does not match") != std::wstring::npos; }, reactLimitMs))
        << narrow(cursorData());
    Screenshot::save(main(), L"npp-validation-next-error");
    command(commandId(command::NextError));
    EXPECT_TRUE(selected(word, word + 9));
    command(commandId(command::PreviousError));
    EXPECT_TRUE(selected(month, month + 10));

    click(GetDlgItem(list, IDC_VAL_CLOSE_BTN));
    EXPECT_TRUE(Wait::until([&] { return !IsWindowVisible(list); }, reactLimitMs));
    // The default keys reach the commands (no command of the editor's takes them first).
    SetForegroundWindow(main());
    ASSERT_TRUE(Wait::until([] { return active() == main(); }, reactLimitMs));
    typeKeys({VK_MENU, VK_F8});
    EXPECT_TRUE(selected(word, word + 9)) << "Alt+F8: selection " << sci(sci::SCI_GETSELECTIONSTART) << "-"
                                          << sci(sci::SCI_GETSELECTIONEND);
    typeKeys({VK_MENU, VK_SHIFT, VK_F8});
    EXPECT_TRUE(selected(month, month + 10)) << "Alt+Shift+F8";
    EXPECT_TRUE(closeNewDocument()) << "the sample is not current again";
}

// A jump from the list while another document is in front brings the validated one back (the
// editor's own answers to the position and activation messages); once it is closed, the list's
// title says so.
TEST_F(RealEditor, AJumpFromTheValidationListBringsTheValidatedDocumentBack) {
    HWND list = validateContactsWithBadDates();
    ASSERT_NE(list, nullptr) << "no list with two errors; shown:\n" << describeDialogs();
    const LRESULT contactsLength = sci(sci::SCI_GETLENGTH);
    const sci::Position month = lineStart(2) + static_cast<sci::Position>(std::string("1002,Bo Ng,Acme,2 Main St,month 13,").size());
    command(IDM_FILE_NEW);
    ASSERT_TRUE(Wait::until([] { return sci(sci::SCI_GETLENGTH) == 0; }, reactLimitMs)) << "another document in front";
    const LRESULT empty = send(main(), npp::NPPM_GETCURRENTBUFFERID);

    HWND rows = GetDlgItem(list, IDC_VAL_LIST);
    postKey(rows, VK_HOME);  // the first row, the bad month, selected and double-clicked
    const RECT header = RemoteWindows::screenRect(RemoteWindows::findDescendant(rows, L"SysHeader32"));
    const RECT client = RemoteWindows::clientScreenRect(rows);
    const LPARAM onRow = MAKELPARAM(12, header.bottom - client.top + 4);
    PostMessageW(rows, WM_LBUTTONDBLCLK, MK_LBUTTON, onRow);
    PostMessageW(rows, WM_LBUTTONUP, 0, onRow);
    EXPECT_TRUE(Wait::until([&] { return sci(sci::SCI_GETLENGTH) == contactsLength; }, reactLimitMs))
        << "the validated document is not in front";
    EXPECT_TRUE(Wait::until([&] { return sci(sci::SCI_GETSELECTIONSTART) == month && sci(sci::SCI_GETSELECTIONEND) == month + 10; },
                            reactLimitMs))
        << "selection " << sci(sci::SCI_GETSELECTIONSTART) << "-" << sci(sci::SCI_GETSELECTIONEND);
    Screenshot::save(main(), L"npp-validation-jump-back");

    sci(SCI_SETSAVEPOINT);
    command(IDM_FILE_CLOSE);
    EXPECT_TRUE(Wait::until([&] { return RemoteWindows::text(list).find(L"document closed") != std::wstring::npos; },
                            reactLimitMs))
        << narrow(RemoteWindows::text(list));
    click(GetDlgItem(list, IDC_VAL_CLOSE_BTN));
    EXPECT_TRUE(Wait::until([&] { return !IsWindowVisible(list); }, reactLimitMs));
    // The empty document in front, then closed: the sample is current again.
    const LRESULT place = send(main(), npp::NPPM_GETPOSFROMBUFFERID, static_cast<WPARAM>(empty), 0);
    ASSERT_NE(place, -1) << "the empty document is not open";
    send(main(), npp::NPPM_ACTIVATEDOC, static_cast<WPARAM>((place >> npp::positionViewShift) & 1),
         static_cast<LPARAM>(place & npp::positionIndexMask));
    EXPECT_TRUE(closeNewDocument()) << "the sample is not current again";
}

// Validated, the bank sample's account trailer says in the cursor data that its control total
// cannot be computed: the amount above it is no number. Before the validation it does not.
TEST_F(RealEditor, AfterValidateDocumentTheCursorDataGivesTheControlTotalOfTheCaretsField) {
    showPanel();
    ASSERT_TRUE(showBankSample());
    const sci::Position total = lineStart(12) + 3;  // 49,1689250,5/: the control total
    sci(sci::SCI_GOTOPOS, static_cast<WPARAM>(total + 1));
    ASSERT_TRUE(Wait::until([] { return cursorData().find(L"Field Label: Account Control Total") != std::wstring::npos; },
                            reactLimitMs))
        << narrow(cursorData());
    EXPECT_EQ(cursorData().find(L"Control total"), std::wstring::npos) << "nothing validated yet";
    command(commandId(command::ValidateDocument));
    HWND list = nullptr;
    ASSERT_TRUE(Wait::until([&] { return (list = dialog(L"Validate Document: 2 errors")) != nullptr; }, reactLimitMs))
        << "shown:\n" << describeDialogs();
    Screenshot::save(list, L"npp-validation-bank-list");
    const std::wstring said = L"Control total F2=sum(REC003.F5,REC004.F3): Transaction \"Amount:Amount\" on line 11 is "
                              L"not a number: \"40O000\"";
    sci(sci::SCI_GOTOPOS, static_cast<WPARAM>(total));
    EXPECT_TRUE(Wait::until([&] { return cursorData().find(said) != std::wstring::npos; }, reactLimitMs))
        << narrow(cursorData());
    Screenshot::save(main(), L"npp-validation-control-total");
    click(GetDlgItem(list, IDC_VAL_CLOSE_BTN));
    EXPECT_TRUE(Wait::until([&] { return !IsWindowVisible(list); }, reactLimitMs));
    EXPECT_TRUE(closeNewDocument()) << "the sample is not current again";
}

// Last: the editor closes at the user's request, without a question or a crash.
TEST_F(RealEditor, NotepadExitsWithoutACrash) {
    sci(SCI_SETSAVEPOINT);  // the checks above undid their edits; no save question
    EXPECT_TRUE(dialogs().empty()) << "a box is shown before closing:\n" << describeDialogs();
    ULONGLONG begin = GetTickCount64();
    ASSERT_TRUE(npp->close(closeLimitMs)) << "Notepad++ still runs " << closeLimitMs / 1000
                                         << " s after WM_CLOSE; shown:\n" << describeDialogs();
    std::printf("   Notepad++ closed in %llu ms\n", GetTickCount64() - begin);
    EXPECT_EQ(npp->exitCode(), 0u) << "exit code 0x" << std::hex << npp->exitCode();
}

// The same editor started again in dark mode (its config.xml, written when the first editor
// closed, switched to dark). Every dialog of ours must stay dark whichever was closed before:
// a link or track bar control that was handed the editor's one dark brush deletes it, and
// every dialog the editor themes afterwards draws white.
class RealEditorDark : public RealEditor {
protected:
    static void SetUpTestSuite() {
        const char* dir = std::getenv("TAVREL_NPP_DIR");
        if (!dir || !*dir) return;
        root = WinPath::fromUnix(dir);
        if (!switchConfigToDark(root / L"config.xml")) return;
        npp = std::make_unique<NppProcess>();
        std::filesystem::path sample = root / L"plugins" / L"Tavrel" / L"Samples" / sampleName;
        if (!npp->start(root / L"notepad++.exe", {sample})) return;
        Wait::until([] { return npp->findMainWindow() || !dialogs().empty() || !npp->running(); }, startLimitMs);
        Wait::until([] { return view() && send(view(), sci::SCI_GETLENGTH) > 0; }, startLimitMs);
    }
    static void TearDownTestSuite() { RealEditor::TearDownTestSuite(); }

    static bool switchConfigToDark(const std::filesystem::path& file) {
        std::string text;
        {
            FILE* in = _wfopen(file.c_str(), L"rb");
            if (!in) return false;
            char buffer[4096];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) text.append(buffer, n);
            std::fclose(in);
        }
        const std::string light = "name=\"DarkMode\" enable=\"no\"";
        const std::size_t at = text.find(light);
        if (at == std::string::npos) return text.find("name=\"DarkMode\" enable=\"yes\"") != std::string::npos;
        text.replace(at, light.size(), "name=\"DarkMode\" enable=\"yes\"");
        FILE* out = _wfopen(file.c_str(), L"wb");
        if (!out) return false;
        const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
        return std::fclose(out) == 0 && written;
    }

    // A dialog's look in dark mode: the share of its client pixels that are light (every
    // channel above 0xC8: text, borders; most of a white dialog) and its commonest colour,
    // the background. The frame and title bar are Wine's.
    struct Look {
        double lightShare = 1.0;
        std::uint32_t background = 0xFFFFFF;
        bool dark() const {
            return lightShare < 0.4 && (background & 0xFF) < 0x80 && ((background >> 8) & 0xFF) < 0x80 &&
                   ((background >> 16) & 0xFF) < 0x80;
        }
    };
    static Look look(HWND window) {
        const ScreenImage image = Screenshot::capture(window);
        const RECT frame = RemoteWindows::screenRect(window), client = RemoteWindows::clientScreenRect(window);
        const int left = client.left - frame.left, top = client.top - frame.top;
        const int right = std::min<int>(image.width, client.right - frame.left);
        const int bottom = std::min<int>(image.height, client.bottom - frame.top);
        if (right <= left || bottom <= top) return {};
        std::map<std::uint32_t, std::size_t> counts;
        std::size_t light = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                const std::uint32_t c = image.pixel(x, y);
                ++counts[c];
                light += (c & 0xFF) > 0xC8 && ((c >> 8) & 0xFF) > 0xC8 && ((c >> 16) & 0xFF) > 0xC8;
            }
        Look result;
        result.lightShare = static_cast<double>(light) / (static_cast<double>(right - left) * (bottom - top));
        std::size_t most = 0;
        for (const auto& [colour, count] : counts)
            if (count > most) most = count, result.background = colour;
        return result;
    }
    static HWND waitForDialog(const std::wstring& caption) {
        HWND found = nullptr;
        Wait::until([&] { return (found = dialog(caption)) != nullptr; }, reactLimitMs);
        return found;
    }
    // The Preferences colour swatch shows the fold line colour (the installed default, #3C70A0).
    static void expectFoldLineSwatch(HWND preferences) {
        const ScreenImage image = Screenshot::capture(preferences);
        const RECT frame = RemoteWindows::screenRect(preferences);
        const RECT swatch = RemoteWindows::screenRect(GetDlgItem(preferences, IDC_PREF_FOLD_LINE_COLOR));
        const int x = (swatch.left + swatch.right) / 2 - frame.left, y = (swatch.top + swatch.bottom) / 2 - frame.top;
        ASSERT_TRUE(x >= 0 && y >= 0 && x < image.width && y < image.height) << "the swatch lies outside";
        EXPECT_EQ(image.pixel(x, y), 0xA0703Cu) << "the fold line colour swatch";
    }

    static constexpr int closeButtonId = 8;  // "&Close" or "&Cancel" of our dialogs
};

// Every dialog of the plug-in, opened and closed in turn, twice round: in the second round
// each one is checked after every other one was closed at least once. The exchange dialog,
// Define Field Types and the backup file chooser are opened from the File Type Metadata
// Editor, as a user opens them. Each of ours lies inside the monitor's work area. The
// chooser is the system's own dialog (on Windows it follows the system's theme, as the
// editor's own file dialogs do): its screenshot is saved and its light share printed.
TEST_F(RealEditorDark, EveryDialogIsDarkOpenedAndClosedInTurn) {
    showPanel();
    ASSERT_TRUE(panelShown());
    struct Step {
        const char* name;
        std::wstring caption;
        std::function<void()> open;
        std::function<void(HWND)> close;
        bool ours = true;
    };
    auto closeWith = [](int button) { return [button](HWND window) { click(GetDlgItem(window, button)); }; };
    auto fromFileTypeEditor = [](int button) {
        return [button] {
            placeCaret(missionLine, 0);
            command(commandId(command::ConfigureFileTypes));
            if (HWND editor = waitForDialog(L"File Type Metadata Editor")) click(GetDlgItem(editor, button));
        };
    };
    auto thenCloseFileTypeEditor = [](std::function<void(HWND)> first) {
        return [first](HWND window) {
            first(window);
            Wait::until([&] { return !IsWindowVisible(window); }, reactLimitMs);
            if (HWND editor = dialog(L"File Type Metadata Editor")) click(GetDlgItem(editor, closeButtonId));
        };
    };
    const Step steps[] = {
        {"preferences", L"Preferences", [] { click(control(IDC_VIZ_PREFERENCES_BTN)); }, closeWith(closeButtonId)},
        {"about", L"About", [] { command(commandId(command::About)); }, closeWith(IDOK)},
        {"jump", L"Jump to Field",
         [] {
             placeCaret(missionLine, 0);
             command(commandId(command::JumpToField));
         },
         closeWith(closeButtonId)},
        {"extraction", L"Tavrel Data Extraction",
         [] {
             placeCaret(missionLine, 0);
             command(commandId(command::DataExtraction));
         },
         closeWith(closeButtonId)},
        {"file-types", L"File Type Metadata Editor",
         [] {
             placeCaret(missionLine, 0);
             command(commandId(command::ConfigureFileTypes));
         },
         closeWith(closeButtonId)},
        {"exchange", L"Extract File Type Metadata", fromFileTypeEditor(IDC_FTE_EXTRACT),
         thenCloseFileTypeEditor(closeWith(closeButtonId))},
        {"field-types", L"Define Field Types", fromFileTypeEditor(IDC_FTE_FIELD_TYPES),
         thenCloseFileTypeEditor(closeWith(closeButtonId))},
        {"field-types-menu", L"Define Field Types", [] { command(commandId(command::DefineFieldTypes)); },
         closeWith(closeButtonId)},
        {"themes", L"Viewer Theme Editor", [] { command(commandId(command::ConfigureThemes)); },
         closeWith(closeButtonId)},
        {"fold-structures", L"Fold Structures Editor", [] { command(commandId(command::DefineFoldStructures)); },
         closeWith(closeButtonId)},
        {"validation", L"Validate Document: 2 errors", [] { validateContactsWithBadDates(); },
         [](HWND window) {
             click(GetDlgItem(window, IDC_VAL_CLOSE_BTN));
             Wait::until([&] { return !IsWindowVisible(window); }, reactLimitMs);
             closeNewDocument();
         }},
        {"backup-chooser", L"Open Backup Configuration File", fromFileTypeEditor(IDC_FTE_LOAD_BACKUP),
         thenCloseFileTypeEditor(closeWith(IDCANCEL)), false},
    };
    for (int round = 1; round <= 2; ++round) {
        for (const Step& step : steps) {
            SCOPED_TRACE(std::string(step.name) + ", round " + std::to_string(round));
            step.open();
            HWND window = waitForDialog(step.caption);
            ASSERT_NE(window, nullptr) << "no dialog; shown:\n" << describeDialogs();
            const Look seen = look(window);
            const double share = seen.lightShare;
            const std::wstring name(step.name, step.name + std::strlen(step.name));
            Screenshot::save(window, L"npp-dark-" + name + L"-" + std::to_wstring(round));
            if (round == 2)
                std::printf("   %s%s: %.0f%% light, background #%06X\n", step.name,
                            step.ours ? "" : " (the system's dialog)", share * 100,
                            static_cast<unsigned>(((seen.background & 0xFF) << 16) | (seen.background & 0xFF00) |
                                                  ((seen.background >> 16) & 0xFF)));
            if (step.ours) {
                EXPECT_TRUE(seen.dark()) << share * 100 << "% light, background 0x" << std::hex << seen.background;
                MONITORINFO monitor{};
                monitor.cbSize = sizeof monitor;
                GetMonitorInfoW(MonitorFromWindow(main(), MONITOR_DEFAULTTONEAREST), &monitor);
                const RECT frame = RemoteWindows::screenRect(window);
                RECT inside{};
                IntersectRect(&inside, &frame, &monitor.rcWork);
                EXPECT_TRUE(EqualRect(&inside, &frame))
                    << describe(frame) << " leaves the work area " << describe(monitor.rcWork);
            }
            if (step.caption == L"Preferences") expectFoldLineSwatch(window);
            step.close(window);
            ASSERT_TRUE(Wait::until([] { return dialogs().empty(); }, reactLimitMs))
                << "still shown:\n" << describeDialogs();
        }
    }
}

// With Notepad++ dark and "Default Background" ticked, every theme style the sample's lines
// use is drawn on the editor's dark background with a foreground that reads (contrast
// 4.5:1); field-type styles keep their own background and read on it.
TEST_F(RealEditorDark, DefaultBackgroundKeepsEveryForegroundReadable) {
    showPanel();
    ASSERT_TRUE(Wait::until([] { return (sci(sci::SCI_GETSTYLEAT, static_cast<WPARAM>(fieldStart(missionLine, 1))) & 0xFF) >= 40; },
                            reactLimitMs));
    const int editorBack = static_cast<int>(sci(sci::SCI_STYLEGETBACK, sci::STYLE_DEFAULT));
    std::vector<WPARAM> styles;
    for (sci::Position pos = 0; pos < lineStart(7); ++pos) {  // header, mission, crew, note
        const WPARAM style = static_cast<WPARAM>(sci(sci::SCI_GETSTYLEAT, static_cast<WPARAM>(pos)) & 0xFF);
        if (style >= 40 && std::find(styles.begin(), styles.end(), style) == styles.end()) styles.push_back(style);
    }
    ASSERT_GE(styles.size(), 3u);
    HWND tick = control(IDC_VIZ_DEFAULT_BACKGROUND);
    const bool wasTicked = send(tick, BM_GETCHECK) == BST_CHECKED;
    if (!wasTicked) click(tick);
    std::sort(styles.begin(), styles.end());  // theme styles first
    ASSERT_LT(styles.front(), static_cast<WPARAM>(FieldTypeStyleTable::kLastStyle));
    ASSERT_TRUE(Wait::until([&] { return sci(sci::SCI_STYLEGETBACK, styles.front()) == editorBack; }, reactLimitMs))
        << "the styles keep their own background";
    for (WPARAM style : styles) {
        const int fore = static_cast<int>(sci(sci::SCI_STYLEGETFORE, style));
        const int back = static_cast<int>(sci(sci::SCI_STYLEGETBACK, style));
        // Field-type styles (numbered down from 240) keep their own background.
        if (style < static_cast<WPARAM>(FieldTypeStyleTable::kLastStyle)) {
            EXPECT_EQ(back, editorBack) << "style " << style;
        }
        EXPECT_GE(ReadableForeground::contrast(fore, back), ReadableForeground::kMinimumContrast - 0.01)
            << "style " << style << ": fore 0x" << std::hex << fore << " on 0x" << back;
    }
    Screenshot::save(main(), L"npp-dark-default-background");
    if (!wasTicked) click(tick);
    EXPECT_TRUE(Wait::until([&] { return wasTicked || sci(sci::SCI_STYLEGETBACK, styles.front()) != editorBack; },
                            reactLimitMs));
}

TEST_F(RealEditorDark, TheBankSamplesInvalidAmountIsSquiggledAndExplained) {
    expectTheBankSamplesErrorMarked(L"npp-dark-invalid-amount");
}

// The list of Validate Document is dark too, its rows included (the editor themes the list).
TEST_F(RealEditorDark, ValidateDocumentsListIsDark) {
    HWND list = validateContactsWithBadDates();
    ASSERT_NE(list, nullptr) << "no list with two errors; shown:\n" << describeDialogs();
    const Look seen = look(list);
    EXPECT_TRUE(seen.dark()) << seen.lightShare * 100 << "% light, background 0x" << std::hex << seen.background;
    Screenshot::save(list, L"npp-dark-validation-list");
    click(GetDlgItem(list, IDC_VAL_CLOSE_BTN));
    EXPECT_TRUE(Wait::until([&] { return !IsWindowVisible(list); }, reactLimitMs));
    EXPECT_TRUE(closeNewDocument());
}

TEST_F(RealEditorDark, NotepadExitsWithoutACrash) {
    sci(SCI_SETSAVEPOINT);
    ASSERT_TRUE(npp->close(closeLimitMs)) << "Notepad++ still runs; shown:\n" << describeDialogs();
    EXPECT_EQ(npp->exitCode(), 0u) << "exit code 0x" << std::hex << npp->exitCode();
}
