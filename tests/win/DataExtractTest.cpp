// The Data Extraction dialog in the test host: opened from the panel and the menu, rows typed
// into, a page added, a template saved, loaded and deleted, and Extract Data making the new
// document.
#include "../../resources/DataExtractIds.h"
#include "PanelTestSupport.h"

namespace {

// Each test starts with the plug-in running, the People sample viewed and the caret moved, and
// then opens the dialog itself. The helpers address a line item's controls as base id plus row, so
// IDC_EXT_PREFIX + 3 is the fourth row of the page shown.
class DataExtractTest : public PanelFixture {
protected:
    void SetUp() override {
        startPlugin();
        viewPeople();
        moveCaret(4);
    }
    // Finds the window by its caption after the click, so each test checks the result for null
    // before using it.
    HWND openDialog() {
        click(IDC_VIZ_EXTRACT_BTN);
        return findDialog(L"Tavrel Data Extraction");
    }
    // Typing into a box: the edit changes and notifies its dialog.
    void type(HWND dialog, int id, const wchar_t* text) {
        // This replaces the whole text of the box, so a second call for the same id does not
        // append. The pump then lets queued messages run before the test looks at the result.
        SetDlgItemTextW(dialog, id, text);
        host.pump();
    }
    std::wstring boxText(HWND dialog, int id) const {
        // Holds 511 characters and the terminator; longer text is cut. It starts zeroed, so an
        // empty box gives an empty string.
        wchar_t buffer[512] = {};
        GetDlgItemTextW(dialog, id, buffer, 512);
        return buffer;
    }
    // Row 0: "Name: " + Person.Name + "\n"; row 1: Note.Text after "note=".
    void composeItems(HWND dialog) {
        type(dialog, IDC_EXT_PREFIX, L"Name: ");
        // Index 0 is the "-" entry, so 1 is Person and 2 is Note. The record comes before the
        // field because the field list offers only "-" until a record is chosen.
        choose(dialog, IDC_EXT_RECORD, 1);
        choose(dialog, IDC_EXT_FIELD, 2);
        // The box receives two characters, a backslash and an n. The extraction turns them into a
        // line end.
        type(dialog, IDC_EXT_SUFFIX, L"\\n");
        type(dialog, IDC_EXT_PREFIX + 1, L"note=");
        choose(dialog, IDC_EXT_RECORD + 1, 2);
        choose(dialog, IDC_EXT_FIELD + 1, 2);
    }
    // The whole file, closed again at once (an open file cannot be replaced on Windows).
    static std::string fileText(const std::filesystem::path& path) {
        // Binary mode keeps "\r\n" as stored, which the template test searches for.
        std::ifstream file(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }
    std::filesystem::path extractsIni() const { return host.configFolder() / L"Tavrel" / L"Extracts.ini"; }
};

}  // namespace

TEST_F(DataExtractTest, ComposesItemsAndExtractsIntoANewDocument) {
    HWND dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(entries(dialog, IDC_EXT_RECORD), (std::vector<std::wstring>{L"-", L"Person", L"Note"}));
    EXPECT_EQ(entries(dialog, IDC_EXT_FIELD), std::vector<std::wstring>{L"-"});
    EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_EXT_ONLY_CURRENT, BM_GETCHECK, 0, 0), BST_CHECKED);
    // Saving needs a template name; the template test sees this button enabled once one is typed.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_EXT_SAVE_TEMPLATE)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_EXT_PREVIOUS_PAGE)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_EXT_ADD_PAGE)));

    composeItems(dialog);
    // The first row's field list now follows its record, Person. Field index 2 is therefore Name.
    EXPECT_EQ(entries(dialog, IDC_EXT_FIELD), (std::vector<std::wstring>{L"-", L"Id", L"Name", L"Code"}));
    EXPECT_EQ(boxText(dialog, IDC_EXT_PREFIX), L"Name: ") << "typed text is not sent back";
    Screenshot::save(dialog, L"data-extraction");

    // Taken before the click, so the check below proves that exactly one document was added.
    const std::size_t documentsBefore = host.documents().size();
    click(dialog, IDC_EXT_EXTRACT);
    EXPECT_EQ(host.documents().size(), documentsBefore + 1);
    // Row 0 runs once for each Person: "Name: Ann", the line end from the suffix, then one more
    // that closes the item, which leaves a blank line. Row 1 has no suffix, so "note=hello" gets
    // only the closing one.
    EXPECT_EQ(document().text(), "Name: Ann\n\nName: Bob\n\nnote=hello\n")
        << "\\n typed in a suffix is a line end";
    EXPECT_TRUE(MessageBoxHook::records().empty());
}

TEST_F(DataExtractTest, PagesAddAndDeleteWithTheRowNumbersFollowing) {
    HWND dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    type(dialog, IDC_EXT_PREFIX + 3, L"on page one");
    click(dialog, IDC_EXT_ADD_PAGE);
    // A page holds ten line items, so the first row of page two is number 11.
    EXPECT_EQ(boxText(dialog, IDC_EXT_ROW_NUMBER), L"11");
    // The same controls serve each page, so the text of page one must be cleared from them here.
    EXPECT_EQ(boxText(dialog, IDC_EXT_PREFIX + 3), L"");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_EXT_PREVIOUS_PAGE)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_EXT_DELETE_PAGE)));
    type(dialog, IDC_EXT_PREFIX, L"on page two");
    click(dialog, IDC_EXT_PREVIOUS_PAGE);
    EXPECT_EQ(boxText(dialog, IDC_EXT_ROW_NUMBER), L"1");
    // Typed text is kept per page: the box was empty on page two and gets its old text back.
    EXPECT_EQ(boxText(dialog, IDC_EXT_PREFIX + 3), L"on page one");
    click(dialog, IDC_EXT_NEXT_PAGE);
    EXPECT_EQ(boxText(dialog, IDC_EXT_PREFIX), L"on page two");
    // Page two is on show when it is deleted, so the dialog has to fall back to page one.
    click(dialog, IDC_EXT_DELETE_PAGE);
    EXPECT_EQ(boxText(dialog, IDC_EXT_ROW_NUMBER), L"1");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_EXT_NEXT_PAGE)));
    // Inserting at row 3 pushes that row and its text down to row 4.
    click(dialog, IDC_EXT_INSERT + 3);
    EXPECT_EQ(boxText(dialog, IDC_EXT_PREFIX + 4), L"on page one") << "inserted above it";
}

TEST_F(DataExtractTest, TemplatesAreSavedLoadedAndDeleted) {
    HWND dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    composeItems(dialog);
    type(dialog, IDC_EXT_TEMPLATE_NAME, L"People notes");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_EXT_SAVE_TEMPLATE)));
    click(dialog, IDC_EXT_SAVE_TEMPLATE);
    EXPECT_EQ(entries(dialog, IDC_EXT_TEMPLATE_LIST), (std::vector<std::wstring>{L"-", L"People notes"}));
    // The template just saved becomes the selected one, at index 1 behind the "-" entry.
    EXPECT_EQ(selected(dialog, IDC_EXT_TEMPLATE_LIST), 1);
    wchar_t stored[64] = {};
    GetPrivateProfileStringW(L"People notes", L"00_Prefix", L"", stored, 64, extractsIni().c_str());
    EXPECT_STREQ(stored, L"Name: ") << "Windows' own reader takes the enclosing quotes away, as ours does";
    // The raw bytes are searched because the profile reader above strips the quotes and so cannot
    // show whether they were written.
    EXPECT_NE(fileText(extractsIni()).find("00_Prefix=\"Name: \"\r\n"), std::string::npos)
        << "the blank at the end is kept by quoting";

    // Clears the boxes first, so that what appears after the choice below can only come from the
    // saved template.
    click(dialog, IDC_EXT_NEW_TEMPLATE);
    EXPECT_EQ(boxText(dialog, IDC_EXT_PREFIX), L"");
    EXPECT_EQ(selected(dialog, IDC_EXT_TEMPLATE_LIST), 0);
    choose(dialog, IDC_EXT_TEMPLATE_LIST, 1);
    EXPECT_EQ(boxText(dialog, IDC_EXT_PREFIX), L"Name: ");
    EXPECT_EQ(selected(dialog, IDC_EXT_RECORD + 1), 2);
    EXPECT_EQ(selected(dialog, IDC_EXT_FIELD + 1), 2);
    EXPECT_EQ(boxText(dialog, IDC_EXT_TEMPLATE_NAME), L"People notes");

    // The answer must be queued before the click, because the question is asked while the click is
    // being handled.
    MessageBoxHook::queueAnswers({IDYES});
    click(dialog, IDC_EXT_DELETE_TEMPLATE);
    ASSERT_EQ(MessageBoxHook::records().size(), 1u);
    EXPECT_EQ(MessageBoxHook::records()[0].text, L"Delete Template \"People notes\"?");
    // The second button is the default, so pressing Enter without reading does not confirm the
    // deletion.
    EXPECT_EQ(MessageBoxHook::records()[0].defaultButton(), static_cast<UINT>(MB_DEFBUTTON2));

    EXPECT_EQ(entries(dialog, IDC_EXT_TEMPLATE_LIST), std::vector<std::wstring>{L"-"});
    // The default text comes back only when the section or key is missing, which shows the
    // template has left the file.
    GetPrivateProfileStringW(L"People notes", L"FileType", L"<gone>", stored, 64, extractsIni().c_str());
    EXPECT_STREQ(stored, L"<gone>");
}

TEST_F(DataExtractTest, TheMenuCommandOpensItAndHidingThePanelHidesIt) {
    host.runCommand(9);
    host.pump();
    HWND dialog = findDialog(L"Tavrel Data Extraction");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(IsWindowVisible(dialog));
    host.runCommand(0);  // the panel's command hides the panel
    host.pump();
    EXPECT_FALSE(IsWindowVisible(dialog));
}

// The line-item buttons are bitmap buttons with an image each (under Wine a text button
// showed "..."), and say what they do in a tool tip.
TEST_F(DataExtractTest, TheLineItemButtonsShowImagesAndToolTips) {
    HWND dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    // Tool tip controls are top-level windows, so this walks through them all and asks each for
    // the button's text. One that does not know the button leaves the buffer empty and the search
    // goes on; an empty result means none knew it.
    auto tip = [&](HWND button) {
        for (HWND window = FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr); window;
             window = FindWindowExW(nullptr, window, TOOLTIPS_CLASSW, nullptr)) {
            wchar_t buffer[256] = {};
            TTTOOLINFOW tool{};
            tool.cbSize = sizeof tool;
            tool.hwnd = dialog;
            // A tool is identified by its owner window together with this id, here the button's
            // own handle.
            tool.uId = reinterpret_cast<UINT_PTR>(button);
            tool.lpszText = buffer;
            SendMessageW(window, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
            if (buffer[0]) return std::wstring(buffer);
        }
        return std::wstring();
    };
    // The first and the last row of a page.
    for (int row : {0, 9}) {
        SCOPED_TRACE(row);
        for (int id : {IDC_EXT_INSERT + row, IDC_EXT_DELETE + row}) {
            HWND button = GetDlgItem(dialog, id);
            EXPECT_EQ(GetWindowLongW(button, GWL_STYLE) & BS_BITMAP, BS_BITMAP);
            EXPECT_NE(SendMessageW(button, BM_GETIMAGE, IMAGE_BITMAP, 0), 0);
            EXPECT_EQ(boxText(dialog, id), L"") << "no text beside the image";
        }
        // (The platform's tool tip hands back the text before its tab.)
        EXPECT_EQ(tip(GetDlgItem(dialog, IDC_EXT_INSERT + row)).rfind(L"Insert Line Item", 0), 0u);
        // rfind from position 0 can match only at the start, so a result of 0 means "begins with"
        // and text after the label is ignored.
        EXPECT_EQ(tip(GetDlgItem(dialog, IDC_EXT_DELETE + row)).rfind(L"Delete Line Item", 0), 0u);
    }
    Screenshot::save(dialog, L"data-extraction-row-buttons");
}
