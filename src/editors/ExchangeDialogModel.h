// ExchangeDialogModel: the state and commands of the exchange dialog (EximFileTypeDialog,
// template 9400), which carries configuration text out of an editor (extract) and into it
// (append), free of Win32.
//
// The window renders state(): caption, label, which buttons show, the text of the box and
// the text of button 8 ("&Close" after an extract opening, "&Cancel" after an append opening).
// It hands every change of the text box to edit(), so the state always holds the box's whole
// text (the box has no length limit). Commands that need a person or a file get
// EditorServices and ConfigFiles; every failure is reported in a message box with the path
// concerned, and the dialog stays open with its text.
//
// Append: the text goes into a new temporary file "Brask_*.tmp" in the backup folder; the
// dialog hides; deliver() hands the file's path to the editor that opened the dialog (the
// window sends it the append request, which the editor handles before it returns) and says
// whether the editor took anything; the file is removed afterwards. When the editor took
// nothing (the person kept pending edits, no item fitted; the editor said why) the dialog
// shows again with its text. A text without any section header, a temporary file that cannot
// be made or written, sends nothing.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "config/ConfigFiles.h"
#include "editors/ExchangeKind.h"
#include "host/EditorServices.h"

class ExchangeDialogModel {
public:
    using Path = std::filesystem::path;
    // True when the editor appended at least one item.
    using Deliver = std::function<bool(const Path&)>;

    static constexpr const char* kTemporaryPrefix = "Brask_";

    struct State {
        bool shown = false;
        bool extract = true;
        ExchangeKind kind = ExchangeKind::FileTypes;
        std::wstring text;

        std::wstring caption() const;
        std::wstring label() const;
        std::wstring appendButton() const;
        std::wstring closeButton() const { return extract ? L"&Close" : L"&Cancel"; }
        bool showsLoad() const { return !extract; }
        bool showsSave() const { return extract; }
        bool showsAppend() const { return !extract; }
        // The documentation page that the information button opens.
        std::wstring documentationPage() const {
            return extract ? L"extract-config.html" : L"append-config.html";
        }
        bool operator==(const State&) const = default;
    };

    struct Effects {
        bool focusText = false;
        bool operator==(const Effects&) const = default;
    };

    const State& state() const { return state_; }

    // Opens for kind in extract or append mode with an empty text box. The editor then puts
    // the extracted text in with setText (extract mode).
    Effects open(ExchangeKind kind, bool extract);
    // The editor's extracted text, with CR LF line ends.
    void setText(std::wstring text);
    // The box's text as the person changed it.
    void edit(std::wstring text) { state_.text = std::move(text); }
    // The editor could not render its item: the dialog hides again.
    void hide() { state_.shown = false; }

    // "&Load from a File": a file chosen on the Desktop, its encoding cleaned up, its whole text
    // (UTF-8, cut at a zero byte, lines ended by CR LF) into the box.
    Effects loadFromFile(EditorServices& services, ConfigFiles& files);
    // "&Save to a File": the box's text into a file chosen on the Desktop, as UTF-8.
    Effects saveToFile(EditorServices& services, ConfigFiles& files);
    // The append button: see the protocol above.
    Effects append(EditorServices& services, ConfigFiles& files, const Deliver& deliver);
    // "&Close"/"&Cancel" and the window's close command.
    Effects close();

private:
    void report(EditorServices& services, const std::wstring& text, const Path& path) const;

    State state_;
};
