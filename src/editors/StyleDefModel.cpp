/*
 * Keeps the texts of two colour edits, the colours painted from them and two style flags in step,
 * and converts between them and a StyleValue. Each colour change goes through setColour, and the
 * callers decide whether the edit text is rewritten and whether the style still counts as clean.
 * Reading the style back goes through the texts, not the painted colours.
 */
#include "editors/StyleDefModel.h"

#include <cwchar>

#include "config/TextConvert.h"

namespace {

constexpr const wchar_t* kSamples[StyleDefModel::kSampleCount] = {
    L"SPHINX OF BLACK QUARTZ,\r\nJUDGE MY VOW.",
    L"A QUART JAR OF OIL\r\nMIXED WITH ZINC OXIDE\r\nMAKES A VERY BRIGHT PAINT.",
    L"A WIZARD'S JOB IS TO\r\nVEX CHUMPS QUICKLY IN FOG.",
    L"AMAZINGLY FEW DISCOTHEQUES\r\nPROVIDE JUKEBOXES.",
    L"PACK MY BOX WITH\r\nFIVE DOZEN LIQUOR JUGS.",
    L"THE LAZY MAJOR WAS FIXING\r\nCUPID'S BROKEN QUIVER.",
    L"MY FAXED JOKE WON A PAGER\r\nIN THE CABLE TV QUIZ SHOW.",
    L"THE FIVE BOXING WIZARDS\r\nJUMP QUICKLY.",
    L"FEW BLACK TAXIS\r\nDRIVE UP MAJOR ROADS\r\nON QUIET HAZY NIGHTS.",
    L"WE PROMPTLY JUDGED\r\nANTIQUE IVORY BUCKLES\r\nFOR THE NEXT PRIZE.",
};

bool isHexDigit(wchar_t c) { return (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'F') || (c >= L'a' && c <= L'f'); }

}  // namespace

const wchar_t* StyleDefModel::State::sampleText() const {
    // An index outside the table falls back to the first sample instead of reading past the array.
    return kSamples[sample >= 0 && sample < kSampleCount ? sample : 0];
}

StyleDefModel::Colour StyleDefModel::readColour(const std::wstring& text) {
    // The mask drops everything above 24 bits, so the result always fits the six digits that
    // colourText writes.
    return static_cast<Colour>(toInt(text, 16)) & 0xFFFFFFu;
}

std::wstring StyleDefModel::colourText(Colour colour) {
    // Six digits and the terminator fit easily; 0xFF becomes "0000FF".
    wchar_t text[16];
    std::swprintf(text, 16, L"%06X", colour & 0xFFFFFFu);
    return text;
}

void StyleDefModel::showStyle(const StyleValue& style) {
    state_.bold = style.bold != 0;
    state_.italics = style.italics != 0;
    setColour(true, static_cast<Colour>(style.back), true);
    setColour(false, static_cast<Colour>(style.fore), true);
    state_.styleClean = true;
}

StyleValue StyleDefModel::style() const {
    return StyleValue{static_cast<int>(readColour(state_.backText)), static_cast<int>(readColour(state_.foreText)),
                      state_.bold ? 1 : 0, state_.italics ? 1 : 0};
}

void StyleDefModel::typeColour(bool back, const std::wstring& text) {
    (back ? state_.backText : state_.foreText) = text;
    // The text is not rewritten here: a typed "ab" would otherwise turn into "0000AB" under the
    // person's hands.
    setColour(back, readColour(text), false);
    state_.styleClean = false;
}

void StyleDefModel::setBold(bool on) {
    state_.bold = on;
    state_.styleClean = false;
}

void StyleDefModel::setItalics(bool on) {
    state_.italics = on;
    state_.styleClean = false;
}

void StyleDefModel::chooseColour(bool back, EditorServices& services) {
    const auto chosen = services.chooseColour(readColour(back ? state_.backText : state_.foreText), custom_);
    if (!chosen) return;
    setColour(back, *chosen & 0xFFFFFFu, true);
    state_.styleClean = false;
}

bool StyleDefModel::acceptKey(wchar_t key, int control, EditorServices& services) const {
    if (key == L'\b' || isHexDigit(key)) return true;
    services.balloonTip(control, kFilterTitle, kFilterText);
    return false;
}

bool StyleDefModel::acceptPaste(const std::wstring& clipboard, int control, EditorServices& services) const {
    // Length and digits must both pass: "12AB" is accepted, "#12AB" is refused for its first
    // character. An empty text passes, as the loop finds nothing to object to.
    bool hex = clipboard.size() <= static_cast<std::size_t>(kColourDigits);
    for (wchar_t c : clipboard) hex = hex && isHexDigit(c);
    if (hex) return true;
    services.balloonTip(control, kFilterTitle, kFilterText);
    return false;
}

void StyleDefModel::setColour(bool back, Colour colour, bool writeText) {
    (back ? state_.backColour : state_.foreColour) = colour;
    if (writeText) (back ? state_.backText : state_.foreText) = colourText(colour);
    // Set on the first colour from any source and not cleared again in this class.
    state_.coloursShown = true;
}
