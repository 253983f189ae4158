/*
 * Maps a field label to its type's configured style text, then to an editor style number, defining
 * a new style only for a text not yet seen.
 */
#include "model/FieldTypeStyleTable.h"

#include "config/ConfigStore.h"
#include "config/StyleValue.h"
#include "host/Editor.h"
#include "model/FieldTypes.h"

int FieldTypeStyleTable::styleForLabel(std::wstring_view label, const Editor& editor) {
    std::optional<std::wstring> name = fieldTypeOfLabel(label);
    if (!name) return -1;
    return styleForText(ConfigStore::readFieldTypeStyle(std::wstring_view(*name)), editor);
}

int FieldTypeStyleTable::styleForText(const std::string& styleText, const Editor& editor) {
    StyleValue style;
    if (!parseStyle(styleText, style)) return sci::STYLE_DEFAULT;
    // Searched before the limit test, so known texts still resolve when the numbers have run out.
    for (const auto& [number, text] : defined) {
        if (text == styleText) return number;
    }
    // 76 itself is still given out; only 75 stops.
    if (nextStyle < kLastStyle) return -1;
    editor.styleSetBack(nextStyle, style.back);
    editor.styleSetFore(nextStyle, style.fore);
    editor.styleSetBold(nextStyle, style.bold != 0);
    editor.styleSetItalic(nextStyle, style.italics != 0);
    defined.emplace_back(nextStyle, styleText);
    return nextStyle--;
}
