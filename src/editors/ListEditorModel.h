// ListEditorModel: one list pane of a configuration editor (file types, record types, themes,
// styles, fold structures, fold blocks, ...): the entries, the selection, the edit copy that
// the pane's controls show, Accept/Reset/New/Clone/Delete and the moves.
//
// Protocol. The window renders state() and hands every control change to edit(); the pane is
// then not clean until Accept or Reset. While the pane, or a pane nested below it
// (setLowerClean), holds edits that are not accepted, the pane is not editable: selecting,
// New, Clone and the moves are refused, so an edit is always accepted or reset before the
// person moves on. Delete, Accept and Reset stay available.
//
// Entries made by New (or by a Clone that the caller wants accepted first) are marked as never
// accepted; Reset of such an entry removes it again. The mark is kept per entry, so an entry
// whose label is legitimately empty is not lost by a Reset.
//
// `modified` says that the entries differ from the file they were loaded from (the save
// button's "*"). A Reset that only shows the stored entry again changes nothing in memory and
// leaves it alone. A nested pane writes its entries back into the selected entry of the pane
// above with amendSelected().
//
// Commands return Effects: whether they were refused, and the message box to show (the limit
// message). Nothing here shows anything or touches a file.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editors/ListEditorEffects.h"

template <class Entry>
class ListEditorModel {
public:
    // How many entries the list may hold and what to say when it is full ("%i" is replaced
    // by the maximum): "Only %i File Types can be defined."
    struct Limit {
        std::size_t maximum = 999;
        std::wstring message;
    };

    // A new entry (New) or a clone either starts accepted (the pane stays clean) or waits for
    // an Accept (the pane is not clean, and Reset removes the entry again).
    enum class Added { Accepted, Pending };

    using Effects = ListEditorEffects;

    struct State {
        std::vector<Entry> entries;
        std::vector<bool> neverAccepted;  // one per entry
        int selected = -1;                // -1: nothing selected (the list may be empty)
        Entry edit{};                     // what the pane's controls show
        bool clean = true;                // edit shows the selected entry as accepted
        bool lowerClean = true;           // the panes nested below hold no pending edits
        bool modified = false;            // entries differ from the file

        int count() const { return static_cast<int>(entries.size()); }
        bool hasSelection() const { return selected >= 0 && selected < count(); }
        // The list, New, Clone, the moves (and the editor's extract and append) are enabled.
        bool editable() const { return clean && lowerClean; }
        // New and Reset share one place: New shows while the pane is clean.
        bool showsNew() const { return clean; }
        bool canDelete() const { return hasSelection(); }
        bool canMoveUp() const { return editable() && hasSelection() && selected > 0; }
        bool canMoveDown() const { return editable() && hasSelection() && selected + 1 < count(); }
        const Entry* selectedEntry() const { return hasSelection() ? &entries[selected] : nullptr; }
        bool operator==(const State&) const = default;
    };

    ListEditorModel(Limit limit, Entry blank = Entry{}) : limit_(std::move(limit)), blank_(std::move(blank)) {
        state_.edit = blank_;
    }

    const State& state() const { return state_; }
    const Limit& limit() const { return limit_; }
    const Entry& blank() const { return blank_; }

    // The limit message with the maximum put in.
    std::wstring limitText() const {
        std::wstring text = limit_.message;
        const auto at = text.find(L"%i");
        if (at != std::wstring::npos) text.replace(at, 2, std::to_wstring(limit_.maximum));
        return text;
    }

    // Entries as read from the file: the first selected, everything clean, nothing modified.
    void load(std::vector<Entry> entries) {
        State fresh;
        fresh.entries = std::move(entries);
        fresh.neverAccepted.assign(fresh.entries.size(), false);
        state_ = std::move(fresh);
        showSelection(state_.entries.empty() ? -1 : 0);
    }

    Effects select(int index) {
        if (!state_.editable() || index < 0 || index >= state_.count()) return refused();
        showSelection(index);
        return {};
    }

    // A control of the pane changed: the edit copy takes the change and the pane is not clean.
    Effects edit(const std::function<void(Entry&)>& change) {
        change(state_.edit);
        state_.clean = false;
        return {};
    }

    // The edit copy becomes the selected entry; with nothing selected it is appended as a new
    // entry and selected. The caller checks the edit copy (a regular expression, a required
    // choice) before and does not call Accept when it fails.
    Effects accept(const std::wstring& limitCaption = {}) {
        if (state_.clean) return refused();
        if (!state_.hasSelection()) {
            if (full()) return limitReached(limitCaption);
            state_.entries.push_back(state_.edit);
            state_.neverAccepted.push_back(false);
            state_.selected = state_.count() - 1;
        } else {
            state_.entries[state_.selected] = state_.edit;
            state_.neverAccepted[state_.selected] = false;
        }
        state_.clean = true;
        state_.modified = true;
        return {};
    }

    // Shows the selected entry again; an entry that was never accepted is removed instead.
    Effects reset() {
        if (state_.clean) return refused();
        if (state_.hasSelection() && state_.neverAccepted[state_.selected]) return remove();
        showSelection(state_.selected);
        return {};
    }

    // Appends the blank entry and selects it.
    Effects addNew(const std::wstring& limitCaption, Added added = Added::Pending) {
        return add(blank_, limitCaption, added);
    }

    // Appends a copy of the selected entry, changed by `adapt` (a "_clone" suffix, parts that
    // are not copied), and selects it.
    Effects clone(const std::wstring& limitCaption, const std::function<void(Entry&)>& adapt,
                  Added added = Added::Accepted) {
        if (!state_.hasSelection()) return refused();
        Entry copy = state_.entries[state_.selected];
        if (adapt) adapt(copy);
        return add(std::move(copy), limitCaption, added);
    }

    // Removes the selected entry without asking and selects the one now at its place, or the
    // new last one.
    Effects remove() {
        if (!state_.hasSelection()) return refused();
        const auto at = static_cast<std::size_t>(state_.selected);
        state_.entries.erase(state_.entries.begin() + static_cast<std::ptrdiff_t>(at));
        state_.neverAccepted.erase(state_.neverAccepted.begin() + static_cast<std::ptrdiff_t>(at));
        state_.modified = true;
        showSelection(std::min(state_.selected, state_.count() - 1));
        return {};
    }

    Effects moveUp() { return state_.canMoveUp() ? swapWith(state_.selected - 1) : refused(); }
    Effects moveDown() { return state_.canMoveDown() ? swapWith(state_.selected + 1) : refused(); }

    // An entry handed over by the exchange dialog: appended as accepted, the selection stays.
    // Refused with the limit message when the list is full; the caller stops appending then.
    Effects append(Entry entry, const std::wstring& limitCaption) {
        if (full()) return limitReached(limitCaption);
        state_.entries.push_back(std::move(entry));
        state_.neverAccepted.push_back(false);
        state_.modified = true;
        return {};
    }

    // Changes the selected entry and the edit copy alike, without touching the pane's clean
    // flag: a nested pane writing its entries back, or a part that the pane does not edit.
    Effects amendSelected(const std::function<void(Entry&)>& change) {
        if (!state_.hasSelection()) return refused();
        change(state_.entries[state_.selected]);
        change(state_.edit);
        state_.modified = true;
        return {};
    }

    // Changes every entry and the edit copy alike (names renamed in another file), leaving
    // the selection and every flag as they are.
    void amendEach(const std::function<void(Entry&)>& change) {
        for (Entry& entry : state_.entries) change(entry);
        change(state_.edit);
    }

    // Removes every entry drop names (their parts gone from another file). The selection
    // stays on its entry with its edit; when that entry goes, the one now at its place (or the
    // new last one) is shown as clean. False when nothing was removed.
    bool removeEach(const std::function<bool(const Entry&)>& drop) {
        int selected = state_.selected;
        bool selectedGone = false, removed = false;
        for (int i = state_.count() - 1; i >= 0; --i) {
            if (!drop(state_.entries[static_cast<std::size_t>(i)])) continue;
            state_.entries.erase(state_.entries.begin() + i);
            state_.neverAccepted.erase(state_.neverAccepted.begin() + i);
            removed = true;
            if (i == selected) selectedGone = true;
            if (i <= selected && selected > 0) --selected;
        }
        if (!removed) return false;
        state_.modified = true;
        if (selectedGone)
            showSelection(std::min(std::max(selected, 0), state_.count() - 1));
        else
            state_.selected = selected;
        return true;
    }

    void setLowerClean(bool clean) { state_.lowerClean = clean; }
    void markSaved() { state_.modified = false; }
    void markModified() { state_.modified = true; }

private:
    static Effects refused() { return Effects{true, std::nullopt}; }

    bool full() const { return state_.entries.size() >= limit_.maximum; }

    Effects limitReached(const std::wstring& caption) const {
        return Effects{true, EditorReport{caption, limitText(), MessageIcon::Error}};
    }

    Effects add(Entry entry, const std::wstring& limitCaption, Added added) {
        if (!state_.editable()) return refused();
        if (full()) return limitReached(limitCaption);
        state_.entries.push_back(std::move(entry));
        state_.neverAccepted.push_back(added == Added::Pending);
        state_.modified = true;
        showSelection(state_.count() - 1);
        state_.clean = added == Added::Accepted;
        return {};
    }

    Effects swapWith(int other) {
        std::swap(state_.entries[state_.selected], state_.entries[other]);
        const bool mark = state_.neverAccepted[state_.selected];
        state_.neverAccepted[state_.selected] = state_.neverAccepted[other];
        state_.neverAccepted[other] = mark;
        state_.selected = other;
        state_.modified = true;
        return {};
    }

    // Selects index (-1 for none) and shows its entry, or the blank one, as clean.
    void showSelection(int index) {
        state_.selected = index;
        state_.edit = state_.hasSelection() ? state_.entries[index] : blank_;
        state_.clean = true;
    }

    Limit limit_;
    Entry blank_;
    State state_;
};
