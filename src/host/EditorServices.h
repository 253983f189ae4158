// EditorServices: what a dialog's flow needs of a person: a confirmation, a message, a colour
// or a file chosen, a balloon tip on a refused key. The Win32 layer implements it with
// message boxes and the common dialogs, owned by the dialog concerned; native tests use a
// scripted version (headless/ScriptedServices) that records each call and answers from a
// queue.
#pragma once

#include <array>
#include <optional>
#include <string>

enum class MessageIcon { Error, Warning, Information, Question };

class EditorServices {
public:
    using Colour = unsigned;  // 0x00BBGGRR
    using CustomColours = std::array<Colour, 16>;

    virtual ~EditorServices() = default;

    // Yes/No with No preselected and the question icon; true for Yes.
    virtual bool confirm(const std::wstring& caption, const std::wstring& text) = 0;
    // OK only.
    virtual void message(const std::wstring& caption, const std::wstring& text, MessageIcon icon) = 0;
    // The system colour chooser, starting at initial, with the sixteen custom colours (which
    // the chooser may change); nothing when cancelled.
    virtual std::optional<Colour> chooseColour(Colour initial, CustomColours& custom) = 0;
    // The open or save dialog, in folder, for files matching pattern ("*.ini"); nothing when
    // cancelled.
    virtual std::optional<std::wstring> chooseFile(const std::wstring& title, const std::wstring& folder,
                                                   const std::wstring& pattern, bool forSaving) = 0;
    // A balloon tip with the error icon and the default beep, at the control.
    virtual void balloonTip(int control, const std::wstring& title, const std::wstring& text) = 0;
};
