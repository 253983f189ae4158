// KeyedChoice: one entry of an editor's selection list (a file type by its section name, a
// record type by its key) and the rule that finds the entry a stored value names: the entry
// with the same key, else the one whose label equals the stored label without regard to case.
// Never a prefix match: "Orders" must not find "Orders v2".
#pragma once

#include <string>
#include <vector>

#include "config/TextConvert.h"

struct KeyedChoice {
    std::string key;
    std::wstring label;
    bool operator==(const KeyedChoice&) const = default;

    // The position of the entry named by key (else label), or -1 when none matches.
    static int find(const std::vector<KeyedChoice>& choices, const std::string& key, const std::wstring& label) {
        if (!key.empty()) {
            for (std::size_t i = 0; i < choices.size(); ++i) {
                if (choices[i].key == key) return static_cast<int>(i);
            }
        }
        if (label.empty()) return -1;
        for (std::size_t i = 0; i < choices.size(); ++i) {
            if (sameIgnoringCase(choices[i].label, label)) return static_cast<int>(i);
        }
        return -1;
    }

    // The configuration store's rule: only ASCII letters fold.
    static bool sameIgnoringCase(const std::wstring& a, const std::wstring& b) { return equalsIgnoreAsciiCase(a, b); }
};
