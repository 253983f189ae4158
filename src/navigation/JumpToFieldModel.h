// JumpToFieldModel: the state and commands of the "Jump to Field" dialog, free of Win32.
//
// The dialog remembers, from the moment it opens, the document's file type, the caret line's
// record type and its field labels; its list shows the labels (numbered "%02d. " when sequence
// numbers are on) and its track bar the caret-flash seconds (1 to 10). The window renders
// state() and hands each control event to one command; the command's Effects say what the
// window must do besides rendering (write a preference, hand a jump to the viewer).
#pragma once

#include <optional>
#include <string>
#include <vector>

// What the viewer knows when the dialog opens.
struct JumpToFieldContext {
    std::string fileType;                   // the document's file type; empty: do not open
    int recordType = -1;                    // the caret line's record type
    std::vector<std::wstring> fieldLabels;  // that record type's labels
    int currentField = -1;                  // entry to select; -1 keeps the previous one
};

class JumpToFieldModel {
public:
    static constexpr int kMinFlashSeconds = 1;
    static constexpr int kMaxFlashSeconds = 10;

    struct State {
        bool shown = false;
        std::string fileType;
        int recordType = -1;
        std::vector<std::wstring> fieldLabels;
        bool sequenceNumbers = false;
        int selected = -1;  // index into fieldLabels; -1 when the list is empty
        int flashSeconds = 5;

        // The list's entries, derived from the labels and the sequence-number check box.
        std::vector<std::wstring> entries() const;
        bool operator==(const State&) const = default;
    };

    struct Jump {
        std::string fileType;
        int recordType = -1;
        int field = -1;
        bool operator==(const Jump&) const = default;
    };

    struct Effects {
        bool writeSequenceNumbers = false;  // store state().sequenceNumbers
        bool writeFlashSeconds = false;     // store state().flashSeconds
        bool focusList = false;
        std::optional<Jump> jump;  // hand to the viewer, after hiding the dialog
        bool operator==(const Effects&) const = default;
    };

    const State& state() const { return state_; }

    // Opens with the viewer's context and the stored preferences; nothing (not shown) when the
    // document has no file type. The selection is the context's field, else the entry selected
    // before, else the first; an index beyond the list selects the first.
    Effects open(const JumpToFieldContext& context, bool sequenceNumbers, int flashSeconds);
    Effects select(int index);
    Effects setSequenceNumbers(bool on);
    // The track bar: clamped to 1..10.
    Effects setFlashSeconds(int seconds);
    // Jump: hides the dialog and asks for the jump to the selected field.
    Effects jump();
    Effects cancel();

private:
    State state_;
};
