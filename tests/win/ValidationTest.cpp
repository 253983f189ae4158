// Validate Document in the test host: the command and the panel's button open the list of
// data errors, a double-click and Enter jump to an error's field, Next and Previous Error
// validate first and then move from error to error, an edit makes the list out of date, and
// the window in light and dark mode.
#include "../../resources/ValidationIds.h"
#include "PanelTestSupport.h"
#include "host/CommandIndex.h"

namespace {

// People whose Code must be one lower-case letter, checked by the field type Letter.
constexpr const char* codedViewerIni =
    "[Base]\r\nFileTypes=FT001_PEOPLE\r\n\r\n[FT001_PEOPLE]\r\nFileLabel=People\r\nDelimiter=|\r\n"
    "FileTheme=Spectrum\r\nRecordTypes=REC001,REC002\r\nREC001_Label=Person\r\nREC001_Marker=^[0-9]\r\n"
    "REC001_FieldLabels=Id,Name,Code:Letter\r\nREC002_Label=Note\r\nREC002_Marker=^N\r\n"
    "REC002_FieldLabels=Kind,Text\r\n";
// The pattern has to match the whole value: "x" passes, while "yy" fails although each of its
// letters is in the range, and "1" fails outright.
constexpr const char* letterFieldTypes = "[Styles]\r\nLetter=FFFFFF 000000 00\r\n[Validations]\r\nLetter=[a-z]\r\n";
// Errors: "yy" on line 2 (bytes 13-14), "1" on line 4 (byte 36).
constexpr const char* codedText = "17|Ann|x\r\n18|Bob|yy\r\nN|hello\r\n19|Cy|1\r\n";

// Runs the validation on a small document with two known errors and follows them through the list
// window into the editor's selection. SetUp only writes the configuration; viewCoded starts the
// plug-in, so a test can still change the host's options in between. The pass runs on a timer, so
// tests wait with listWindowWhen for the caption to give the count before they read cells or jump.
// Jumps are checked with selection, as byte positions in the host's current view.
class ValidationTest : public PanelFixture {
protected:
    void SetUp() override {
        // Turns off the fixture's own People configuration, so that the files written here are the
        // ones in use.
        withPeopleConfig = false;
        const std::filesystem::path config = host.configFolder() / L"Tavrel";
        std::filesystem::create_directories(config);
        std::ofstream(config / L"Viewer.ini", std::ios::binary) << codedViewerIni;
        std::ofstream(config / L"FieldTypes.ini", std::ios::binary) << letterFieldTypes;
    }
    // The order matters: the document has to be open before its file type can be chosen, and the
    // type is found by the FileLabel in codedViewerIni.
    void viewCoded() {
        startPlugin();
        showPanel();
        openText(codedText);
        choose(IDC_VIZ_FILE_TYPE_LIST, fileTypeIndex(L"People"));
    }
    static std::wstring caption(HWND window) {
        wchar_t buffer[256] = {};
        GetWindowTextW(window, buffer, 256);
        return buffer;
    }
    // The list's window once its caption starts with prefix (the pass runs on a timer).
    HWND listWindowWhen(const std::wstring& prefix) {
        // Pumps messages while it waits, since the timer needs them to run, and returns null after
        // about five seconds. Only the start of the caption is compared, so "2 errors" also
        // matches once " – out of date" has been added, and a caption that matches already returns
        // at once.
        const ULONGLONG end = GetTickCount64() + 5000;
        for (;;) {
            for (HWND dialog : host.modelessDialogs())
                if (caption(dialog).rfind(prefix, 0) == 0) return dialog;
            if (GetTickCount64() > end) return nullptr;
            host.pump(10);
        }
    }
    static std::wstring cell(HWND dialog, int row, int column) {
        wchar_t buffer[512] = {};
        LVITEMW item{};
        item.iSubItem = column;
        item.pszText = buffer;
        item.cchTextMax = 512;
        // This works for a virtual list too: the control holds no text and asks its parent for the
        // cell.
        SendDlgItemMessageW(dialog, IDC_VAL_LIST, LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                            reinterpret_cast<LPARAM>(&item));
        return buffer;
    }
    static void selectRow(HWND list, int row) {
        LVITEMW state{};
        // The mask names the bits that may change; state bits outside it are ignored. Focus moves
        // along with the selection, so that a key press acts on this row.
        state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        state.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
    }
    std::pair<sci::Position, sci::Position> selection() {
        HWND view = host.view(host.currentView());
        // The end is one past the last selected byte, so a one-byte field at 36 gives 36 and 37.
        // With nothing selected both are the caret.
        return {SendMessageW(view, sci::SCI_GETSELECTIONSTART, 0, 0), SendMessageW(view, sci::SCI_GETSELECTIONEND, 0, 0)};
    }
    using Range = std::pair<sci::Position, sci::Position>;
};

}  // namespace

TEST_F(ValidationTest, TheListShowsTheErrorsSortedByLineAndJumpsToTheirFields) {
    viewCoded();
    host.runCommand(command::ValidateDocument);
    HWND dialog = listWindowWhen(L"Validate Document: 2 errors");
    ASSERT_NE(dialog, nullptr) << "the caption gives the count";
    EXPECT_TRUE(IsWindowVisible(dialog));
    HWND list = GetDlgItem(dialog, IDC_VAL_LIST);
    EXPECT_TRUE(GetWindowLongPtrW(list, GWL_STYLE) & LVS_OWNERDATA) << "a virtual list";
    ASSERT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 2);
    const std::vector<std::wstring> first{cell(dialog, 0, 0), cell(dialog, 0, 1), cell(dialog, 0, 2), cell(dialog, 0, 3),
                                          cell(dialog, 0, 4)};
    EXPECT_EQ(first, (std::vector<std::wstring>{L"2", L"Person", L"Code:Letter", L"yy", L"Invalid: does not match [a-z]"}));
    EXPECT_EQ(cell(dialog, 1, 0), L"4");
    wchar_t status[256] = {};
    GetDlgItemTextW(dialog, IDC_VAL_STATUS, status, 256);
    // Four line ends make five lines, as the empty line after the last one counts.
    EXPECT_STREQ(status, L"2 errors in 5 lines.");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_VAL_CANCEL_BTN))) << "nothing runs";
    Screenshot::save(dialog, L"validation-list");

    // A double-click on the second row: its field is selected in the editor.
    selectRow(list, 1);
    // LVM_GETITEMRECT reads from left which part of the row is wanted, then overwrites the whole
    // rectangle with the answer in the list's client coordinates.
    RECT row{LVIR_BOUNDS, 0, 0, 0};
    SendMessageW(list, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
    // The point is just inside the row's left edge and halfway down it, so it hits the row
    // whatever the font height.
    SendMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(row.left + 4, (row.top + row.bottom) / 2));
    host.pump();
    EXPECT_EQ(selection(), (Range{36, 37}));
    // Enter on the first row.
    selectRow(list, 0);
    SendMessageW(list, WM_KEYDOWN, VK_RETURN, 0);
    host.pump();
    EXPECT_EQ(selection(), (Range{17, 19}));
    EXPECT_TRUE(MessageBoxHook::records().empty());

    // The panel's button validates again; Close hides the window.
    click(IDC_VIZ_VALIDATE_BTN);
    EXPECT_EQ(listWindowWhen(L"Validate Document: 2 errors"), dialog) << "one window, shown again";
    click(dialog, IDC_VAL_CLOSE_BTN);
    EXPECT_FALSE(IsWindowVisible(dialog));
}

TEST_F(ValidationTest, NextAndPreviousErrorValidateFirstThenMoveFromErrorToError) {
    viewCoded();
    moveCaret(0);
    host.runCommand(command::NextError);
    HWND dialog = listWindowWhen(L"Validate Document: 2 errors");
    ASSERT_NE(dialog, nullptr) << "nothing validated yet: the list is shown and filled first";
    // The caption may give the count before the move has been made, so the selection gets up to 50
    // further pumps of 10 ms to arrive.
    for (int i = 0; i < 50 && selection() != Range{17, 19}; ++i) host.pump(10);
    EXPECT_EQ(selection(), (Range{17, 19})) << "then the move asked for";
    // Each step starts from the selection the one before it left, so the order is part of the
    // test. With two errors, Next from the last and Previous from the first both wrap round.
    const struct {
        int command;
        Range selected;
    } steps[] = {
        {command::NextError, {36, 37}},
        {command::NextError, {17, 19}},  // round to the first
        {command::PreviousError, {36, 37}},
        {command::PreviousError, {17, 19}},
    };
    for (const auto& step : steps) {
        host.runCommand(step.command);
        host.pump();
        EXPECT_EQ(selection(), step.selected);
    }

    // An edit: the list says so, and the next move validates again.
    HWND view = host.view(host.currentView());
    SendMessageW(view, sci::SCI_INSERTTEXT, 0, reinterpret_cast<LPARAM>("16|Di|zz\r\n"));
    // The plug-in learns of the edit from this notification, which the test fills in and sends
    // itself; hwndFrom names the view that was edited.
    sci::SCNotification modified{};
    modified.nmhdr.hwndFrom = view;
    modified.nmhdr.code = sci::SCN_MODIFIED;
    modified.modificationType = sci::SC_MOD_INSERTTEXT;
    modified.linesAdded = 1;
    host.notify(modified);
    host.pump();
    // The old count stays in the caption until the next pass, which is why the wait below for "3
    // errors" cannot be met by the old list.
    EXPECT_EQ(caption(dialog), L"Validate Document: 2 errors \u2013 out of date");
    // Back to the start, so that the next error from the caret is the one in the new first line.
    moveCaret(0);
    host.runCommand(command::NextError);
    EXPECT_EQ(listWindowWhen(L"Validate Document: 3 errors"), dialog);
    for (int i = 0; i < 50 && selection() != Range{6, 8}; ++i) host.pump(10);
    // "16|Di|" takes bytes 0 to 5, so "zz" is 6 and 7. The older errors have moved on by the ten
    // bytes inserted.
    EXPECT_EQ(selection(), (Range{6, 8})) << "the new line's zz";
    EXPECT_TRUE(MessageBoxHook::records().empty());
}

TEST_F(ValidationTest, ADocumentWithoutFileTypeIsRefusedWithAMessage) {
    startPlugin();
    showPanel();
    // No file type is chosen after the text is opened, so the command has nothing to validate
    // against and answers with a single message.
    openText("no file type here\r\n");
    host.runCommand(command::ValidateDocument);
    ASSERT_EQ(MessageBoxHook::records().size(), 1u);
    EXPECT_EQ(MessageBoxHook::records()[0].caption, L"Validate Document");
}

// Without the host's theming service the plug-in colours the list itself.
TEST_F(ValidationTest, DarkModeColoursTheList) {
    // Both options are set before viewCoded, because that is where the plug-in starts.
    host.options().darkMode = true;
    host.options().minorVersion = 500;
    viewCoded();
    host.notify(npp::NPPN_DARKMODECHANGED);
    host.runCommand(command::ValidateDocument);
    HWND dialog = listWindowWhen(L"Validate Document: 2 errors");
    ASSERT_NE(dialog, nullptr);
    HWND list = GetDlgItem(dialog, IDC_VAL_LIST);
    EXPECT_EQ(SendMessageW(list, LVM_GETBKCOLOR, 0, 0), static_cast<LRESULT>(host.options().darkColours.softerBackground));
    EXPECT_EQ(SendMessageW(list, LVM_GETTEXTCOLOR, 0, 0), static_cast<LRESULT>(host.options().darkColours.text));
    Screenshot::save(dialog, L"validation-list-dark");

    // The window stays open through the change back, so this checks that an existing list is
    // coloured again and not only a new one.
    host.options().darkMode = false;
    host.notify(npp::NPPN_DARKMODECHANGED);
    host.pump();
    EXPECT_EQ(SendMessageW(list, LVM_GETBKCOLOR, 0, 0), static_cast<LRESULT>(GetSysColor(COLOR_WINDOW)));
}

TEST_F(ValidationTest, TheWindowCanBeResizedAndTheListTakesTheRoomGained) {
    viewCoded();
    host.runCommand(command::ValidateDocument);
    HWND dialog = listWindowWhen(L"Validate Document: 2 errors");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(GetWindowLongPtrW(dialog, GWL_STYLE) & WS_THICKFRAME) << "a sizing border";
    // Gives a control's place in the dialog's client coordinates, so the values can be compared
    // before and after a resize. The rectangle is converted as two points, its top left and bottom
    // right corners.
    const auto place = [dialog](int id) {
        RECT rect{};
        GetWindowRect(GetDlgItem(dialog, id), &rect);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    };
    const auto problemWidth = [dialog] {
        // Columns count from zero, so 4 is the fifth, the one that holds the Problem text.
        return SendDlgItemMessageW(dialog, IDC_VAL_LIST, LVM_GETCOLUMNWIDTH, 4, 0);
    };
    RECT window{};
    GetWindowRect(dialog, &window);
    const int width = window.right - window.left, height = window.bottom - window.top;
    const RECT list = place(IDC_VAL_LIST), status = place(IDC_VAL_STATUS), info = place(IDC_VAL_README_BTN),
               close = place(IDC_VAL_CLOSE_BTN), again = place(IDC_VAL_VALIDATE_BTN);
    const LRESULT problem = problemWidth();

    // SWP_NOMOVE makes the two zeros count for nothing. The width and height grow by different
    // amounts, so a mix-up of the two directions would show.
    SetWindowPos(dialog, nullptr, 0, 0, width + 200, height + 120, SWP_NOMOVE | SWP_NOZORDER);
    host.pump();
    const RECT grownList = place(IDC_VAL_LIST), grownStatus = place(IDC_VAL_STATUS),
               grownInfo = place(IDC_VAL_README_BTN), grownClose = place(IDC_VAL_CLOSE_BTN),
               grownAgain = place(IDC_VAL_VALIDATE_BTN);
    EXPECT_EQ(grownList.right - grownList.left, list.right - list.left + 200);
    EXPECT_EQ(grownList.bottom - grownList.top, list.bottom - list.top + 120) << "the list takes the height";
    EXPECT_EQ(grownStatus.top, status.top + 120);
    EXPECT_EQ(grownStatus.right, status.right + 200);
    EXPECT_EQ(grownInfo.left, info.left) << "the info button stays in the left corner";
    EXPECT_EQ(grownInfo.top, info.top + 120);
    EXPECT_EQ(grownClose.left, close.left + 200) << "the buttons keep to the right corner";
    EXPECT_EQ(grownClose.top, close.top + 120);
    EXPECT_EQ(grownAgain.left, again.left + 200);
    EXPECT_EQ(problemWidth(), problem + 200) << "the Problem column takes the width";

    // Never smaller than the template, never bigger than the work area.
    MINMAXINFO limits{};
    // Asks for the limits directly, as Windows does during a resize. The smallest size has to
    // equal the one measured before the window was enlarged.
    SendMessageW(dialog, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_EQ(limits.ptMinTrackSize.x, width);
    EXPECT_EQ(limits.ptMinTrackSize.y, height);
    MONITORINFO monitor{};
    // GetMonitorInfoW fails unless cbSize is set beforehand.
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(dialog, MONITOR_DEFAULTTONEAREST), &monitor);
    EXPECT_EQ(limits.ptMaxTrackSize.x, monitor.rcWork.right - monitor.rcWork.left);
    Screenshot::save(dialog, L"validation-list-resized");

    // Closed and shown again: the size the user gave it, inside the work area.
    click(dialog, IDC_VAL_CLOSE_BTN);
    host.runCommand(command::ValidateDocument);
    ASSERT_EQ(listWindowWhen(L"Validate Document: 2 errors"), dialog);
    GetWindowRect(dialog, &window);
    EXPECT_EQ(window.right - window.left, width + 200);
    EXPECT_EQ(window.bottom - window.top, height + 120);
    EXPECT_GE(window.left, monitor.rcWork.left);
    EXPECT_GE(window.top, monitor.rcWork.top);
    // The column keeps its share as well: hiding and showing the window must neither reset the
    // width nor add the 200 a second time.
    EXPECT_EQ(problemWidth(), problem + 200);
}

TEST_F(ValidationTest, AJumpFromTheListShowsTheValidatedDocumentFirst) {
    viewCoded();
    // Kept to tell later which document is shown, since the jump has to find its way back to this
    // one.
    const BufferIdValue coded = host.currentDocument().id();
    host.runCommand(command::ValidateDocument);
    HWND dialog = listWindowWhen(L"Validate Document: 2 errors");
    ASSERT_NE(dialog, nullptr);
    HWND list = GetDlgItem(dialog, IDC_VAL_LIST);

    host.newDocument("another document\r\n");  // in the same view
    ASSERT_NE(host.currentDocument().id(), coded);
    selectRow(list, 1);
    SendMessageW(list, WM_KEYDOWN, VK_RETURN, 0);
    host.pump();
    EXPECT_EQ(host.currentDocument().id(), coded) << "the validated document is shown again";
    EXPECT_EQ(selection(), (Range{36, 37}));

    // Now the validated document is still shown in view 0 but is not the current one, so the jump
    // has to change views and not documents.
    host.setCurrentView(1);  // the second view's document is current
    selectRow(list, 0);
    SendMessageW(list, WM_KEYDOWN, VK_RETURN, 0);
    host.pump();
    EXPECT_EQ(host.currentView(), 0) << "back to the view that shows it";
    EXPECT_EQ(selection(), (Range{17, 19}));
    EXPECT_TRUE(MessageBoxHook::records().empty());

    // Once the host closes it, a jump says so and offers to validate the current document.
    host.setCurrentView(1);
    host.notify(npp::NPPN_FILEBEFORECLOSE, coded);
    // Queued before the key press, because the question is asked while that message is being
    // handled.
    MessageBoxHook::queueAnswers({IDNO});
    SendMessageW(list, WM_KEYDOWN, VK_RETURN, 0);
    host.pump();
    ASSERT_EQ(MessageBoxHook::records().size(), 1u);
    EXPECT_NE(MessageBoxHook::records()[0].text.find(L"was closed"), std::wstring::npos);
    EXPECT_EQ(MessageBoxHook::records()[0].buttons(), static_cast<UINT>(MB_YESNO));
    EXPECT_EQ(host.currentView(), 1) << "nothing was switched";
    EXPECT_EQ(caption(dialog), L"Validate Document: 2 errors \u2013 document closed");
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 2) << "the list stays";

    MessageBoxHook::queueAnswers({IDYES});  // the second view's document has no file type
    SendMessageW(list, WM_KEYDOWN, VK_RETURN, 0);
    host.pump();
    // The records add up: the question answered No, the same question answered Yes, and then the
    // refusal for the current document, at index 2.
    ASSERT_EQ(MessageBoxHook::records().size(), 3u);
    EXPECT_NE(MessageBoxHook::records()[2].text.find(L"no File Type"), std::wstring::npos);
}
