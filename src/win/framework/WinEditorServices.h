// WinEditorServices: EditorServices for a dialog window: message boxes owned by the dialog,
// the system colour chooser (fully open, with the caller's sixteen custom colours), the
// open and save dialogs, and the error balloon tip of an edit control with the default beep.
// Copying is deleted: the balloon window belongs to one object.
//
// Protocol: one object per dialog, told its window once the window exists (setOwner); every
// call is modal and returns when the person has answered.
#pragma once

#include <windows.h>

#include "host/EditorServices.h"

class WinEditorServices : public EditorServices {
public:
    static constexpr int kPathCharacters = 520;  // the file dialogs' path buffer

    explicit WinEditorServices(HWND owner = nullptr) : owner_(owner) {}
    WinEditorServices(const WinEditorServices&) = delete;
    WinEditorServices& operator=(const WinEditorServices&) = delete;

    void setOwner(HWND owner) { owner_ = owner; }
    HWND owner() const { return owner_; }

    bool confirm(const std::wstring& caption, const std::wstring& text) override;
    void message(const std::wstring& caption, const std::wstring& text, MessageIcon icon) override;
    std::optional<Colour> chooseColour(Colour initial, CustomColours& custom) override;
    // Filters "All" (*.*) and "Ini Files" (pattern), the second selected, default extension
    // "ini". Opening needs an existing file in an existing folder; saving asks before it
    // overwrites. An empty folder starts in the Desktop folder.
    std::optional<std::wstring> chooseFile(const std::wstring& title, const std::wstring& folder,
                                           const std::wstring& pattern, bool forSaving) override;
    void balloonTip(int control, const std::wstring& title, const std::wstring& text) override;

    static UINT iconFlag(MessageIcon icon);

private:
    // Where the edit control has no balloon of its own (EM_SHOWBALLOONTIP refused, as older
    // common controls do): a tracking balloon tool tip under the edit, hidden after 5 s.
    void showTrackingBalloon(HWND edit, const std::wstring& title, const std::wstring& text);

    HWND owner_;
    HWND balloon_ = nullptr;  // owned by the owner dialog, destroyed with it
};
