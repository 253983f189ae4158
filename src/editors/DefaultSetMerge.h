// DefaultSetMerge: what a save does with entries loaded from the default set. The entries the
// person changed or added there (those equal to no entry as loaded) go into the user's own
// entries: one whose name the user already has replaces that entry in its place, the others
// are appended. Nothing of the user's is removed. The person is asked first, with the names.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "host/EditorServices.h"

template <class Entry>
struct DefaultSetMerge {
    using Name = std::function<std::wstring(const Entry&)>;
    using Same = std::function<bool(const std::wstring&, const std::wstring&)>;

    std::vector<Entry> merged;
    std::vector<std::wstring> added;     // appended to the user's entries
    std::vector<std::wstring> replaced;  // the user's entries of those names replaced

    static DefaultSetMerge of(const std::vector<Entry>& loaded, const std::vector<Entry>& edited,
                              std::vector<Entry> user, const Name& name, const Same& same) {
        DefaultSetMerge merge;
        merge.merged = std::move(user);
        for (const Entry& entry : edited) {
            if (std::find(loaded.begin(), loaded.end(), entry) != loaded.end()) continue;
            const std::wstring entryName = name(entry);
            auto found = std::find_if(merge.merged.begin(), merge.merged.end(),
                                      [&](const Entry& mine) { return same(name(mine), entryName); });
            if (found != merge.merged.end()) {
                *found = entry;
                merge.replaced.push_back(entryName);
            } else {
                merge.merged.push_back(entry);
                merge.added.push_back(entryName);
            }
        }
        return merge;
    }

    bool empty() const { return added.empty() && replaced.empty(); }

    // The question, naming what is added and what is replaced; false when the person says No.
    bool confirm(EditorServices& services, const std::wstring& caption, const std::wstring& what) const {
        std::wstring text = L"The editor shows the default configuration. Your own " + what +
                            L" stay as they are; the save adds the default entries you edited:\r\n";
        for (const std::wstring& n : added) text += L"\r\n  " + n + L" (added)";
        for (const std::wstring& n : replaced) text += L"\r\n  " + n + L" (replaces yours of that name)";
        text += L"\r\n\r\nSave them into your configuration?";
        return services.confirm(caption, text);
    }
};
