// ScriptedServices: EditorServices for tests and the command-line tool. Every call is
// recorded; confirmations, colours and files are answered from queues, and an empty queue
// answers as a person pressing Escape would (No, cancelled).
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "host/EditorServices.h"

class ScriptedServices : public EditorServices {
public:
    enum class Kind { Confirm, Message, Colour, File, BalloonTip };
    struct Call {
        Kind kind;
        std::wstring caption;  // the title of a balloon tip or file dialog
        std::wstring text;
        MessageIcon icon = MessageIcon::Information;
        int control = 0;
        bool operator==(const Call&) const = default;
    };

    bool confirm(const std::wstring& caption, const std::wstring& text) override;
    void message(const std::wstring& caption, const std::wstring& text, MessageIcon icon) override;
    std::optional<Colour> chooseColour(Colour initial, CustomColours& custom) override;
    std::optional<std::wstring> chooseFile(const std::wstring& title, const std::wstring& folder,
                                           const std::wstring& pattern, bool forSaving) override;
    void balloonTip(int control, const std::wstring& title, const std::wstring& text) override;

    std::deque<bool> confirmAnswers;
    std::deque<std::optional<Colour>> colourAnswers;
    std::deque<std::optional<std::wstring>> fileAnswers;
    std::vector<Call> calls;
};
