/*
 * Fills the host's menu items from a fixed table of texts and shortcut indexes, joined by position
 * with the caller's callbacks. The items hold raw pointers to shortcut keys that the table object
 * owns, so both are rebuilt and released together. The lookups translate between menu indexes and
 * the command ids held in the items, which building leaves untouched.
 */
#include "host/CommandTable.h"

#include <cwchar>

namespace {

struct Entry {
    const wchar_t* text;
    int shortcut;  // index into shortcutKeys, -1 for none
};

// Texts in menu order; an empty text is a separator or the sample-menu placeholder.
constexpr std::array<Entry, command::count> entries{{
    {L"Show Tavrel &Viewer Panel", 0},
    {L"Configure &File Types", -1},
    {L"Configure Color &Themes", -1},
    {L"", -1},
    {L"&Jump to Field", 1},
    {L"Hop to &Left edge of the Field", 2},
    {L"Hop to &Right edge of the Field", 3},
    {L"Field &Copy", 4},
    {L"Field &Paste", 5},
    {L"&Data Extraction", -1},
    {L"", -1},
    {L"", -1},
    {L"", -1},
    {L"A&bout", -1},
    {L"&New File Type from This Document", -1},
    {L"Define Fold &Structures", -1},
    {L"Define Field T&ypes", -1},
    {L"", -1},
    {L"Validate Doc&ument", -1},
    {L"Ne&xt Error", 6},
    {L"Previ&ous Error", 7},
}};

// Ctrl+F9, Ctrl+Alt+Left, Alt+Left, Alt+Right, Alt+comma, Alt+full stop, Alt+F8, Alt+Shift+F8
// (Notepad++ gives F8 to the view switch but no command to Alt+F8 or Alt+Shift+F8).
constexpr std::array<npp::ShortcutKey, CommandTable::shortcutCount> shortcutKeys{{
    {true, false, false, 0x78},
    {true, true, false, 0x25},
    {false, true, false, 0x25},
    {false, true, false, 0x27},
    {false, true, false, 0xBC},
    {false, true, false, 0xBE},
    {false, true, false, 0x77},
    {false, true, true, 0x77},
}};

}  // namespace

void CommandTable::build(const Callbacks& callbacks, bool panelVisible) {
    // Clears the items' pointers before the keys they point to are replaced below.
    freeShortcuts();
    for (size_t i = 0; i < shortcuts_.size(); ++i) {
        shortcuts_[i] = std::make_unique<npp::ShortcutKey>(shortcutKeys[i]);
    }
    for (size_t i = 0; i < items_.size(); ++i) {
        npp::FuncItem& item = items_[i];
        const Entry& entry = entries[i];
        std::wcsncpy(item._itemName, entry.text, npp::menuItemSize - 1);
        // wcsncpy writes no terminator when the text fills the whole limit, so the last element is
        // set here.
        item._itemName[npp::menuItemSize - 1] = L'\0';
        bool separator = entry.text[0] == L'\0';
        // An empty text gets no function even if callbacks holds one at that index; this covers
        // entries 3, 10, 11, 12 and 17.
        item._pFunc = separator ? nullptr : callbacks[i];
        item._init2Check = false;
        // Entry 19 has shortcut 6, for example, and so points to the Alt+F8 key.
        item._pShKey = entry.shortcut >= 0 ? shortcuts_[static_cast<size_t>(entry.shortcut)].get() : nullptr;
    }
    items_[command::ShowPanel]._init2Check = panelVisible;
}

void CommandTable::freeShortcuts() {
    for (npp::FuncItem& item : items_) item._pShKey = nullptr;
    for (auto& key : shortcuts_) key.reset();
}

int CommandTable::commandId(int index) const {
    if (index < 0 || index >= command::count) return 0;
    return items_[static_cast<size_t>(index)]._cmdID;
}

int CommandTable::indexOfCommandId(int id) const {
    // 0 is commandId's answer for an index outside the table, so it must not match an item whose
    // id is 0.
    if (id == 0) return -1;
    for (int i = 0; i < command::count; ++i) {
        if (items_[static_cast<size_t>(i)]._cmdID == id) return i;
    }
    return -1;
}
