// ConfigureDialog: the modeless "File Type Metadata Editor" (template 9100), a thin window
// over FileTypeEditorModel. It renders the model's state, sending the controls only what
// changed, and turns control events into model commands.
//
// Protocol: one object, owned by PluginDialogs; the window is created by the first open() and
// then shown and hidden. Every save's old -> new names go to the observers added with
// addSavedObserver (the viewer hub, and any editor holding its own copy of names that refer to
// file types), in the order they were added, before the save button returns.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "config/ConfigFiles.h"
#include "editors/FileTypeEditorModel.h"
#include "model/FileTypeRenames.h"
#include "viewer/ViewerHub.h"
#include "win/dialogs/ConfigFileButtonColumn.h"
#include "win/dialogs/EximFileTypeDialog.h"
#include "win/framework/DialogOpener.h"
#include "win/framework/StaticDialog.h"
#include "win/framework/WinEditorServices.h"

class ConfigureDialog : public StaticDialog {
public:
    using SavedObserver = std::function<void(const FileTypeRenames&)>;

    static constexpr const wchar_t* kAdftTipTitle = L"ADFT in a Nutshell";
    static constexpr const wchar_t* kAdftTip =
        L"1. Line Numbers begin at '1', counting forwards from the start of file. Negative line numbers will "
        L"count backwards from the end of file. Zero and numbers (+ve or -ve) beyond file line count will fail "
        L"ADFT matching.\r\n\r\n2. ADFT Regexes with no terminating '$' will be used as *starts-with* match. "
        L"Whereas, those with terminating '$' will be used as *full-line* match. ADFT Regexes will have an "
        L"implicit caret(^) at the start if it has not been explicitly included.\r\n\r\nClick the (i) icon to "
        L"view the online ADFT documentation.";
    static constexpr const wchar_t* kFromDocumentCaption = L"New File Type from This Document";
    static constexpr const wchar_t* kRecordThemeTipTitle = L"Record-type Theme";
    static constexpr const wchar_t* kRecordThemeTip =
        L"Specify a different color theme than the file-type theme for select-few record types to make them "
        L"distinctive.\r\n\r\nFor an example, see: 'Planet' records inside the Samples \u00BB Planets and Moons "
        L"Sampler file.\r\n\r\nClick the (i) icon to view the online documentation.";

    ConfigureDialog(ViewerHub& hub, DialogOpener& dialogs, ConfigFiles& files, EximFileTypeDialog& exchange);
    ~ConfigureDialog() override;

    // showFileTypeEditor: the primary Viewer.ini cleaned of a byte-order mark first (nothing
    // opens when that fails), then the show sequence, loaded and filled afresh every time.
    void open();
    // "New File Type from This Document" (the menu command): opened as by open() when it is not
    // shown, then the file type proposed for the current document is added as a new entry.
    void openFromDocument();
    // "&Close": asks before pending edits are dropped; false when the person keeps them.
    bool close();
    void addSavedObserver(SavedObserver observer) { savedObservers_.push_back(std::move(observer)); }
    // The Viewer Theme Editor saved: see FileTypeEditorModel::themesSaved.
    void themesSaved(const std::map<std::wstring, std::wstring>& renames, bool pointed);
    // Define Field Types renamed a field type: see FileTypeEditorModel::fieldTypeRenamed.
    void fieldTypeRenamed(const std::wstring& from, const std::wstring& to);
    INT_PTR handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    const FileTypeEditorModel::State& state() const { return model_.state(); }

private:
    void setUpControls();
    void apply(const FileTypeEditorModel::Effects& effects);
    void render();
    void renderFileTypePane(const FileTypeEditorModel::State& state, const FileTypeEditorModel::State* last);
    void renderRecordTypePane(const FileTypeEditorModel::State& state, const FileTypeEditorModel::State* last);
    void renderButtons(const FileTypeEditorModel::State& state);
    void setText(int control, const std::wstring& text);
    std::wstring text(int control) const;
    void setCaption(int control, const MarkedCaption& caption);
    bool onCommand(int control, int code);
    bool onEditChange(int control);
    bool onSelectionChange(int control);
    bool onFileButton(int control);
    void extract();
    void proposeFromDocument();
    void tellNothingProposed(const FileTypeGuess& guess);
    static LRESULT CALLBACK filterProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                            DWORD_PTR data);
    bool filterLineNumber(HWND edit, UINT message, WPARAM wParam);

    ViewerHub& hub_;
    DialogOpener& dialogs_;
    ConfigFiles& files_;
    EximFileTypeDialog& exchange_;
    WinEditorServices services_;
    FileTypeEditorModel model_{services_, files_};
    ConfigFileButtonColumn fileButtons_;
    std::optional<FileTypeEditorModel::State> rendered_;
    std::vector<SavedObserver> savedObservers_;
    bool rendering_ = false;
    bool setUp_ = false;
    HBITMAP upBitmap_ = nullptr;
    HBITMAP downBitmap_ = nullptr;
};
