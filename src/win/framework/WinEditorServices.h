// WinEditorServices: EditorServices over the platform: message boxes owned by a dialog, the
// colour chooser, the open and save dialogs and balloon tips at a control of that dialog. One
// object per dialog window; the owner is set once the window exists.
#pragma once

#include <windows.h>

#include "host/EditorServices.h"

class WinEditorServices : public EditorServices {
public:
    void setOwner(HWND owner) { owner_ = owner; }

    bool confirm(const std::wstring& caption, const std::wstring& text) override;
    void message(const std::wstring& caption, const std::wstring& text, MessageIcon icon) override;
    std::optional<Colour> chooseColour(Colour initial, CustomColours& custom) override;
    std::optional<std::wstring> chooseFile(const std::wstring& title, const std::wstring& folder,
                                           const std::wstring& pattern, bool forSaving) override;
    void balloonTip(int control, const std::wstring& title, const std::wstring& text) override;

    static UINT iconFlag(MessageIcon icon);

private:
    HWND owner_ = nullptr;
};
