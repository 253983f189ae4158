/*
 * Fills a run of editor style numbers with the themes of a document, read from the configuration
 * store. loadDocumentThemes resets the slots, selects the set of the file type and calls
 * loadThemeStyles for each theme. That method places its block by totalStyles, so the total must
 * be raised before the next call. defineStyle swaps in the editor's own background when the
 * preference asks for it.
 */
#include "model/LoadedThemes.h"

#include <algorithm>
#include <cstdio>

#include "config/ConfigStore.h"
#include "config/Preferences.h"
#include "config/StyleValue.h"
#include "config/TextConvert.h"
#include "host/Host.h"
#include "model/FileTypes.h"
#include "model/ReadableForeground.h"

namespace {

// On the editor's default background a foreground meant for the theme's own background is
// drawn lighter or darker until it reads.
void defineStyle(const Editor& editor, int number, const StyleValue& style, bool defaultBackground,
                 std::uint32_t hostBackground) {
    const int back = static_cast<int>(hostBackground);
    editor.styleSetBack(number, defaultBackground ? back : style.back);
    editor.styleSetFore(number, defaultBackground ? ReadableForeground::on(style.fore, back) : style.fore);
    editor.styleSetBold(number, style.bold != 0);
    editor.styleSetItalic(number, style.italics != 0);
}

}  // namespace

void LoadedThemes::defineCallTipStyle(const Editor& editor) {
    if (editor.empty()) return;
    editor.styleSetFont(sci::STYLE_CALLTIP, "Consolas");
    editor.styleSetWeight(sci::STYLE_CALLTIP, 550);
    editor.styleSetFore(sci::STYLE_CALLTIP, 0x3F5FAF);
    editor.styleSetBack(sci::STYLE_CALLTIP, 0xFFFFFF);
    // Scintilla draws call tips with STYLE_CALLTIP only after this call; 3 is the tab width in
    // pixels.
    editor.callTipUseStyle(3);
}

int LoadedThemes::loadDocumentThemes(Host& host, std::string_view fileType, std::wstring_view documentTheme) {
    // Reset before the early returns, so a document without a file type or theme keeps no slot of
    // the previous one.
    totalStyles = 0;
    slots.clear();
    defineCallTipStyle(host.currentEditor());
    if (fileType.empty()) return 0;
    ConfigStore::selectSetForFileType(fileType);
    if (documentTheme.empty()) return 0;
    // Without an editor loadThemeStyles answers -1: nothing was taken, so nothing is added
    // (a negative total would move the next theme below style 40).
    auto add = [&](std::wstring_view theme) { totalStyles += std::max(0, loadThemeStyles(host, theme)); };
    add(documentTheme);
    for (const std::string& recordType : FileTypes::recordTypeList(fileType)) {
        std::wstring theme = FileTypes::recordTypeTheme(fileType, recordType);
        if (!theme.empty() && !find(theme)) add(theme);
    }
    return static_cast<int>(slots.size());
}

int LoadedThemes::loadThemeStyles(Host& host, std::wstring_view name) {
    Editor editor = host.currentEditor();
    if (editor.empty()) return -1;
    bool defaultBackground = getPrefBool(PrefKey::DefaultBackground, false);
    std::uint32_t hostBackground = host.defaultBackgroundColour();
    std::string section = wideToUtf8(name);
    int count = toInt(std::wstring_view(ConfigStore::readThemeText(section, "Count")), 10);
    // Compared without the sum: a Count near the 32-bit limit must not wrap around.
    if (count >= kMaxThemeStyles - totalStyles) count = kMaxThemeStyles - 1 - totalStyles;
    // With 195 numbers taken, a Count of 10 was cut to 4: the end-of-line style gets 235, the
    // rotating ones 236 to 239. With 199 taken it was cut to 0, as one number cannot hold both
    // kinds.
    if (count < 1) return 0;
    int base = kFirstThemeStyle + totalStyles;
    slots.push_back(ThemeSlot{std::wstring(name), count, base + 1});
    StyleValue style;
    ConfigStore::readStyle(section, "EOL", {}, style, host);
    defineStyle(editor, base, style, defaultBackground, hostBackground);
    for (int i = 0; i < count; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "BFBI_%02i", i);
        ConfigStore::readStyle(section, key, {}, style, host);
        defineStyle(editor, base + 1 + i, style, defaultBackground, hostBackground);
    }
    return count + 1;
}

// The pointer leads into slots, so loading another theme or clearing the slots can invalidate it.
const ThemeSlot* LoadedThemes::find(std::wstring_view name) const {
    for (const ThemeSlot& slot : slots) {
        if (slot.name == name) return &slot;
    }
    return nullptr;
}
