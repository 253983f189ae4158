// CommandTable: the plug-in's twenty-one menu entries in menu order, with their texts and
// the eight default shortcuts. The host keeps a pointer to the table and writes each entry's
// command id into it, so the table lives in static storage for the life of the library.
#pragma once

#include <array>
#include <memory>

#include "host/CommandIndex.h"
#include "host/NppApi.h"

class CommandTable {
public:
    using Callbacks = std::array<npp::PluginCommand, command::count>;
    static constexpr int shortcutCount = 8;

    CommandTable() = default;
    // The host holds pointers into the table and its shortcut records: never copied.
    CommandTable(const CommandTable&) = delete;
    CommandTable& operator=(const CommandTable&) = delete;
    ~CommandTable() = default;

    // Fills every entry: texts, callbacks (null for the separators and the placeholder at 3,
    // 10, 11, 12 and 17, which carry empty names), the initial check of entry 0 and newly
    // allocated shortcut records. Building again replaces the records.
    void build(const Callbacks& callbacks, bool panelVisible);
    // Frees the shortcut records (NPPN_SHUTDOWN); the entries then carry no shortcut.
    void freeShortcuts();

    npp::FuncItem* items() { return items_.data(); }
    const npp::FuncItem& item(int index) const { return items_[static_cast<size_t>(index)]; }
    // The host's command id of an entry; 0 before the host assigned one or for a bad index.
    int commandId(int index) const;
    // The table index of a host command id; -1 when it is none of ours.
    int indexOfCommandId(int id) const;

private:
    std::array<npp::FuncItem, command::count> items_{};
    std::array<std::unique_ptr<npp::ShortcutKey>, shortcutCount> shortcuts_;
};
