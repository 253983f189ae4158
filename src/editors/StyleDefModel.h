// StyleDefModel: the rules of the style definition group (StyleDefComponent) that the Viewer
// Theme Editor and the Define Field Types dialog share, free of Win32: two colour edits of
// six hexadecimal digits with swatches and the colour chooser, "Bold" and "Italics", and a
// sample text drawn in the style.
//
// `styleClean` says that the controls still show the style they were given (showStyle); every
// edit of a colour or a check box and a colour taken from the chooser clears it, and the
// owner updates its buttons from it. `coloursShown` says that the swatches and the sample are
// painted from the two colours (before the first style is shown they are painted as the
// dialog's default). The sixteen custom colours of the chooser live as long as the model.
//
// The window renders state() (edit texts, check boxes, the sample text and its font), turns
// key presses and pastes in the colour edits into acceptKey/acceptPaste (a refused one
// shows the balloon tip through EditorServices and is not passed on), and swatch clicks into
// chooseColour.
#pragma once

#include <string>

#include "config/StyleValue.h"
#include "host/EditorServices.h"

class StyleDefModel {
public:
    using Colour = EditorServices::Colour;

    static constexpr int kSampleCount = 10;
    static constexpr int kColourDigits = 6;
    static constexpr const wchar_t* kFilterTitle = L"Hexadecimal characters only!";
    static constexpr const wchar_t* kFilterText =
        L"This edit field will only accept characters in the following range: 0-9|A-F|a-f";

    struct State {
        bool styleClean = true;
        bool coloursShown = false;
        Colour backColour = 0;
        Colour foreColour = 0;
        std::wstring backText;  // the two colour edits
        std::wstring foreText;
        bool bold = false;
        bool italics = false;
        int sample = 0;  // index of the sample text

        const wchar_t* sampleText() const;
        bool operator==(const State&) const = default;
    };

    const State& state() const { return state_; }
    const EditorServices::CustomColours& customColours() const { return custom_; }

    // The owner is shown: a new sample, picked by the caller's random number.
    void attach(unsigned random) { nextSample(random); }
    // The sample was clicked: another sample, picked by the caller's random number.
    void nextSample(unsigned random) { state_.sample = static_cast<int>(random % kSampleCount); }

    // Shows a style: check boxes, both colours written "%06X", clean.
    void showStyle(const StyleValue& style);
    // What the controls show now, for the owner's Accept or Save.
    StyleValue style() const;

    // The text of a colour edit as the person typed it.
    void typeColour(bool back, const std::wstring& text);
    void setBold(bool on);
    void setItalics(bool on);
    // A click on a swatch: the colour chooser starting at the edit's colour; on OK the colour
    // is written into the edit and the style is no longer clean; Cancel changes nothing.
    void chooseColour(bool back, EditorServices& services);

    // The hexadecimal filter of the colour edits (control: the edit's id, for the balloon).
    // A typed character: backspace, 0-9, A-F and a-f pass; anything else, control characters
    // such as the copy and paste keys included, is refused with the balloon tip.
    bool acceptKey(wchar_t key, int control, EditorServices& services) const;
    // A paste passes only when the whole clipboard text is at most six hexadecimal digits.
    bool acceptPaste(const std::wstring& clipboard, int control, EditorServices& services) const;

    // Base 16; an empty or unreadable text gives 0.
    static Colour readColour(const std::wstring& text);
    static std::wstring colourText(Colour colour);

private:
    void setColour(bool back, Colour colour, bool writeText);

    State state_;
    EditorServices::CustomColours custom_{};
};
